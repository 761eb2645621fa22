#pragma once
// Everything on the reef that is not a fish or the octopus: slugs, stars, crabs, shrimp,
// rays, squid, jellies, morays, garden eels and the passers-by. For now the reef has none
// of them: the holder keeps its list empty, and the scene already makes every call it will
// make once they arrive (balancing, moving, drawing in two passes, clicks, passers-by sent on
// request, the passing list for the status line).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/draw.hpp"
#include "core/reef/ground.hpp"
#include "core/reef/kinds.hpp"
#include "core/reef/view.hpp"
#include "core/rng.hpp"
#include "core/wardrobe.hpp"

namespace kumiro::reef {

enum class Plan : std::uint8_t {
    Slug,
    Star,
    Crab,
    Hermit,
    Shrimp,
    Stingray,
    EagleRay,
    Squid,
    Cuttle,
    Jelly,
    Moray,
    GardenEel,
    Shark,
};

struct Critter {
    bool passing = false;
    double travelled = 0;
    bool friend_ = false;
    std::uint64_t friend_id = 0;
    std::uint32_t closeness = 0;
    KindRef kind;
    Plan plan = Plan::Slug;
    Outfit outfit;
    double x = 0, y = 0;
    double facing = 1;
};

struct CritterEffect {
    enum class Puff : std::uint8_t { Ink, Sand };
    Puff puff = Puff::Ink;
    double x = 0;
    double y = 0;
};

// What a frame of critters brought: the newest species made (if any) and the puffs to show.
struct CritterFrame {
    KindRef newest;
    std::vector<CritterEffect> effects;
};

// The two drawing passes: behind the "near" layer, and in front with the others.
enum class CritterPass : std::uint8_t { Behind, Front };

class Critters {
public:
    std::vector<Critter> critters;

    Critters() = default;
    Critters(Rng& /*rng*/, const Ground& /*ground*/, double /*den_x*/, double /*width*/) {}

    void balance(Rng& /*rng*/, Maker& /*maker*/, const Wardrobes& /*wardrobes*/,
                 const Ground& /*ground*/, double /*view_left*/, double /*view_right*/,
                 double /*width*/, std::uint32_t /*level*/, bool /*night*/) {}
    CritterFrame update(Rng& /*rng*/, Maker& /*maker*/, const Wardrobes& /*wardrobes*/,
                        const Ground& /*ground*/, double /*dt*/,
                        const Surroundings& /*around*/) {
        return {};
    }
    // Sends a passer-by ("ray", "shark") unless one is already here; its index.
    std::optional<std::size_t> send(Rng& /*rng*/, Maker& /*maker*/,
                                    const Wardrobes& /*wardrobes*/, Plan /*plan*/,
                                    double /*view_left*/, double /*view_right*/,
                                    double /*width*/) {
        return std::nullopt;
    }
    std::vector<CritterEffect> poke(std::size_t /*index*/, Rng& /*rng*/, double /*x*/,
                                    double /*width*/) {
        return {};
    }
    // The critter under a world point: the nearest hit, the earlier one on a tie.
    [[nodiscard]] std::optional<std::size_t> at(double /*x*/, double /*y*/,
                                                double /*width*/) const {
        return std::nullopt;
    }
    // A shark passing through, if one is: where it is.
    [[nodiscard]] std::optional<Point> shark() const {
        for (const Critter& c : critters)
            if (c.plan == Plan::Shark) return Point{c.x, c.y};
        return std::nullopt;
    }
    // The kind names of the critters passing through, in order.
    [[nodiscard]] std::vector<std::string> passing() const {
        std::vector<std::string> names;
        for (const Critter& c : critters)
            if (c.passing && c.kind) names.push_back(c.kind->name);
        return names;
    }
    void draw(DrawList& /*list*/, CritterPass /*pass*/, const Wardrobes& /*wardrobes*/,
              const ReefView& /*view*/) const {}
};

}  // namespace kumiro::reef
