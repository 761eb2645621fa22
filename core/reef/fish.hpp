#pragma once
// The reef's fish: schools that roam together and loners that each lead a small life
// (grazing, perching, guarding a patch, coming to look, hiding in a crack, sleeping through
// their off shift). The `Shoal` owns them all, keeps the population at the chosen level,
// quietly replaces fish out of sight, and lets them eat the food the user sprinkles.
//
// Fish are identified within a frame by their index in `Shoal::fish`; removing one shifts
// the later ones down, and every target that named the removed fish ends. From one frame to
// the next a fish is known by its id, which no other fish is ever given.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/draw.hpp"
#include "core/reef/ground.hpp"
#include "core/reef/kinds.hpp"
#include "core/rng.hpp"
#include "core/wardrobe.hpp"

namespace kumiro::reef {

enum class FishMode : std::uint8_t { Roam, Inspect, Hide, Graze, Drive, Perch, Sleep, Come };

// What an Inspect or Drive is aimed at.
enum class TargetKind : std::uint8_t { Point, Pointer, Octopus, Fish };

struct Fish {
    // Given by the shoal when the fish is made and never given to another fish: what names
    // it from one frame to the next, when its index may have changed (0 until the shoal
    // takes it in).
    std::uint64_t id = 0;
    std::optional<std::size_t> school;  // none for a loner
    bool friend_ = false;
    std::uint64_t friend_id = 0;  // meaningful while `friend_` is set
    std::uint32_t closeness = 0;  // 0..4
    std::uint32_t flakes_eaten = 0;

    FishMode mode = FishMode::Roam;
    double mode_timer = 0;
    double target_x = 0;
    double target_y = 0;
    TargetKind target = TargetKind::Point;
    std::size_t target_fish = 0;  // with TargetKind::Fish

    KindRef kind;
    Outfit outfit;
    double x = 0, y = 0;
    double vx = 0, vy = 0;
    double facing = 1;  // +1 right, -1 left
    double swim_phase = 0;
    double heading = 0;  // radians, while roaming
    double home_x = 0, home_y = 0;
    double startle = 0;  // darting while > 0
    double puff = 0;     // puffed up while > 0
    double hidden = 0;   // 0..1, how far tucked into the rock
    double arrival = 0;  // seconds left of being a newcomer, from 30
    std::array<Rgb, 4> colors{};

    // Dressed from the kind's wear, colours jittered from the kind's.
    static Fish make(Rng& rng, const Wardrobe& wardrobe, KindRef kind,
                     std::optional<std::size_t> school, double x, double y);
    [[nodiscard]] bool awake(bool night) const;
    [[nodiscard]] bool puffed() const { return puff > 0; }
    // "swim0".."swim3", or "puff0".."puff3" while a puffer is puffed up.
    [[nodiscard]] std::string frame() const;
};

// How close a click must come to hit the fish, by its body.
double hit_radius(const Fish& fish);

struct School {
    KindRef kind;
    double x = 0, y = 0;
    double heading = 0;
    double hurry = 0;  // swims fast while > 0
};

struct Flake {
    double x = 0, y = 0;
    double fall = 0;  // px/s
    double phase = 0;
    bool eaten = false;
};

// A hiding place near column x: the first crack within ±160 px, else x itself.
struct Point {
    double x = 0, y = 0;
};
Point crevice(const Ground& ground, Rng& rng, double x, double width);

class Shoal {
public:
    std::vector<Fish> fish;
    std::vector<School> schools;
    // Seconds to the next turnover of a loner and of a school; the first ones come no sooner
    // than the shortest wait between later ones, so nobody is swapped in the opening frames.
    double loner_timer = 20;
    double school_timer = 150;
    // The last fish id handed out.
    std::uint64_t last_id = 0;

    void populate(std::uint32_t level, Rng& rng, Maker& maker, const Wardrobe& wardrobe,
                  const Ground& ground, const View& view, bool night);
    void update(Rng& rng, const Surroundings& around, std::vector<Flake>& flakes, double dt);
    // The newest species when one was made this frame.
    KindRef turnover(Rng& rng, Maker& maker, const Wardrobe& wardrobe, const Ground& ground,
                     bool night, double dt, const View& view);
    std::size_t arrive(Rng& rng, const Wardrobe& wardrobe, KindRef kind, const Ground& ground,
                       const View& view);
    void pass_by(Rng& rng, const View& view);
    std::size_t add_loner(Rng& rng, const Wardrobe& wardrobe, KindRef kind,
                          const Ground& ground, double x);
    void remove(std::size_t index);
    [[nodiscard]] std::optional<std::size_t> at(double x, double y, double width) const;
    void poke(std::size_t index, Rng& rng, const Ground& ground, double width);
    // Sends a fish over to the pointer (or the view's middle) for `seconds`; a school
    // member leaves its school. It comes out of hiding, stops darting and is not turned over
    // on the way (its arrival timer is raised to `seconds`).
    void come(std::size_t index, double seconds);
    // The fish with that id, if it is still here.
    [[nodiscard]] std::optional<std::size_t> index_of(std::uint64_t id) const;

private:
    // Every fish made since the last call gets its id.
    void take_in();
};

}  // namespace kumiro::reef
