#pragma once
// The reef's ambient life: a turtle passing now and then, a whale's shadow far out in the
// blue by day, drifting plankton, seahorses by the kelp, bubbles rising from the rock and,
// on a few nights a year, the corals spawning.
#include <cstdint>
#include <span>
#include <vector>

#include "core/reef/ground.hpp"
#include "core/rng.hpp"

namespace kumiro::reef {

struct Turtle {
    bool active = false;
    double x = 0;  // world x
    double y = 0;
    double direction = 1;  // +1 heading right, -1 left
    double age = 0;
    double travelled = 0;
};

struct Whale {
    bool active = false;
    double x = 0;  // relative to the view's left edge: it is far out, it does not scroll
    double y = 0;
    double direction = 1;
    double age = 0;
    double travelled = 0;

    // Come into the blue this frame: no older than a frame and a half of `dt`.
    [[nodiscard]] bool just_appeared(double dt) const { return active && age <= 1.5 * dt; }
};

struct Mote {
    double x = 0, y = 0;
    double vx = 0, vy = 0;
    double phase = 0;
    bool spawn = false;  // coral spawn rising, not plankton
};

struct Seahorse {
    double x = 0, y = 0;
    double phase = 0;
};

struct Bubble {
    double x = 0, y = 0;
    double speed = 0;  // px/s upwards
    double phase = 0;
    std::uint8_t kind = 1;  // 1 small, 2 larger
};

// Where in the world the window looks this frame.
struct LifeView {
    double left = 0;   // world x of the view's edges; right may pass the world's width
    double right = 0;
    double width = 0;  // the world's
    bool night = false;
    bool spawning = false;
};

struct KelpFoot {
    double x = 0;
    double base = 0;
};

struct Life {
    Turtle turtle;
    double turtle_countdown = 0;  // a turtle starts in the first frame
    Whale whale;
    double whale_countdown = 0;
    std::vector<Mote> motes;
    std::vector<Seahorse> seahorses;
    std::vector<double> vents;  // bubble vents, world x
    std::vector<Bubble> bubbles;
    bool spawning = false;

    // 90 motes, a seahorse at each of the first two kelps, seven vents and one by the den.
    static Life make(Rng& rng, double width, std::span<const KelpFoot> kelps, double den_x);

    void update(Rng& rng, const Ground& ground, const LifeView& view, double dt);
    // "A Turtle Swims By" and "Something Big Passes" start one now, the whale even at night.
    void start_turtle(Rng& rng, const LifeView& view);
    void start_whale(Rng& rng, const LifeView& view);
};

// Coral spawns in May, June, November and December, on the first days of the moon's cycle,
// from half past eight at night.
bool spawning_at(std::int32_t month, std::int64_t day, double hour);

}  // namespace kumiro::reef
