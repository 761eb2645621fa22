#pragma once
// Everything on the reef that is not a fish or the octopus: slugs and stars creeping over the
// rock, crabs, hermit crabs and a cleaner shrimp, stingrays napping on the sand, squid at night
// and a cuttlefish by day, jellies, morays in their holes, a colony of garden eels, and the
// passers-by (an eagle ray, a shark). `Critters` keeps each kind at its level for the density
// and the hour, moves them, answers clicks and reports the ink and sand puffs to show.
//
// Critters are identified within a frame by their index in `Critters::critters`, and from
// one frame to the next by their id, which no other critter is ever given.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/draw.hpp"
#include "core/reef/fish.hpp"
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
inline constexpr std::size_t plan_count = 13;

// The family a plan's species belongs to (its wardrobe) and its rig; a shark's rig is drawn.
Family plan_family(Plan plan);
std::string_view plan_rig(Plan plan);
std::string_view plan_name(Plan plan);
std::optional<Plan> plan_from_name(std::string_view name);

enum class CritterState : std::uint8_t {
    Moving,
    Still,
    Shy,
    Waving,  // a cuttlefish's flashing, too
    Hiding,
    SizingUp,
    Resting,
    Gliding,
    Hovering,
    Jetting,
    Hopping,
};

struct Critter {
    // Given when the critter is taken in and never given to another critter (0 until then).
    std::uint64_t id = 0;
    bool passing = false;
    double travelled = 0;
    bool friend_ = false;
    std::uint64_t friend_id = 0;
    std::uint32_t closeness = 0;
    KindRef kind;
    Plan plan = Plan::Slug;
    Outfit outfit;
    double x = 0, y = 0;
    double vx = 0, vy = 0;
    double facing = 1;
    CritterState state = CritterState::Still;
    double timer = 0;
    double phase = 0;
    // A moray's lean-out (0..5), a garden eel's rise (0..1); the target slot also holds a
    // crab's scuttle speed and a jelly's drift.
    double level = 2;
    double target = 2;
    double home_x = 0, home_y = 0;
    double cooldown = 0;  // seconds until it reacts again
    std::array<Rgb, 4> colors{};

    static Critter make(Rng& rng, const Wardrobe& wardrobe, KindRef kind, Plan plan, double x,
                        double y);
    // Distance from the click to the critter's middle over its radius: a hit is below 1.
    [[nodiscard]] double hit(double x, double y, double width) const;
    [[nodiscard]] std::string frame() const;
    // A moray's lean in px: 0 while in its hole, else 2, 8, 14, 20 or 26.
    [[nodiscard]] double lean() const;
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

// The two drawing passes: behind the "near" layer (the morays and garden eels, peeping out of
// the rock and the sand), and in front with the others.
enum class CritterPass : std::uint8_t { Behind, Front };

struct Hole {
    double x = 0, y = 0;
    double facing = 1;
};

class Critters {
public:
    std::vector<Critter> critters;
    std::vector<Hole> holes;       // the morays'
    std::vector<Point> burrows;    // the garden eels'
    double shark_timer = 240;
    double ray_timer = 120;
    double turnover_timer = 40;
    // The last critter id handed out.
    std::uint64_t last_id = 0;

    Critters() = default;
    Critters(Rng& rng, const Ground& ground, double den_x, double width);

    void balance(Rng& rng, Maker& maker, const Wardrobes& wardrobes, const Ground& ground,
                 const View& view, std::uint32_t level, bool night);
    CritterFrame update(Rng& rng, Maker& maker, const Wardrobes& wardrobes, const Ground& ground,
                        double dt, const Surroundings& around);
    // Sends a passer-by (an eagle ray or a shark) unless one is already here; its index.
    std::optional<std::size_t> send(Rng& rng, Maker& maker, const Wardrobes& wardrobes, Plan plan,
                                    const View& view);
    std::vector<CritterEffect> poke(std::size_t index, Rng& rng, double x, double width);
    // Where a new critter of the plan may live near x.
    [[nodiscard]] std::optional<Point> spot(Rng& rng, const Ground& ground, Plan plan, double x,
                                            double width) const;
    // Adds a critter of the plan and kind near x; its index, or nothing when there is no room.
    std::optional<std::size_t> place(Rng& rng, const Wardrobe& wardrobe, KindRef kind, Plan plan,
                                     const Ground& ground, double x, double width);
    // The critter under a world point: the nearest hit, the earlier one on a tie.
    [[nodiscard]] std::optional<std::size_t> at(double x, double y, double width) const;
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
    [[nodiscard]] std::size_t count(Plan plan) const;
    // The critter with that id, if it is still here.
    [[nodiscard]] std::optional<std::size_t> index_of(std::uint64_t id) const;
    void draw(DrawList& list, CritterPass pass, const Wardrobes& wardrobes,
              const ReefView& view) const;

private:
    std::uint32_t m_level = 1;
    bool m_night = false;

    // Every critter made since the last call gets its id.
    void take_in();
    void step(Critter& c, Rng& rng, const Ground& ground, double dt, const Surroundings& around,
              std::vector<CritterEffect>& effects);
    void meet_hermits(Rng& rng, double width);
    KindRef turn_over(Rng& rng, Maker& maker, const Wardrobes& wardrobes,
                      const Surroundings& around);
};

// A shark passing through frightens the water around it: a scare where it is as soon as it
// shows and every half second while it stays.
struct SharkScares {
    double timer = 0;  // seconds to the next scare
    // Where to scare this frame, if anywhere.
    std::optional<Point> update(const std::optional<Point>& shark, double dt);
};

// How many critters of a plan the reef keeps at a density level (1..5) and hour.
std::size_t target_count(Plan plan, std::uint32_t level, bool night, std::size_t holes,
                         std::size_t burrows);

}  // namespace kumiro::reef
