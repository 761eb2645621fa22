#pragma once
// Voroz, the player at the launcher when the user is not: how it judges a shot, how it picks
// one, and how the pick is acted out over time so it looks like someone thinking, glancing,
// aiming and now and then missing.
#include <cstdint>

#include "core/pop/board.hpp"
#include "core/rng.hpp"

namespace kumiro::pop {

enum class Driver : std::uint8_t { Voroz = 0, You = 1 };

inline constexpr double max_aim = 1.36;
inline constexpr double aim_span = 2 * max_aim;  // from the leftmost aim to the rightmost

struct Choice {
    double angle = 0;
    Spot cell;
    std::uint32_t bounces = 0;
    double score = 0;
    bool swap = false;
};

enum class PlanState : std::uint8_t { Idle, Think, Aim, Feint, Steady };

struct AimPlan {
    PlanState state = PlanState::Idle;
    double timer = 0;
    double target = 0;
    double feint = 0;
    double start = 0;
    double elapsed = 0;
    double duration = 0;
    Choice choice;
};

// The value of putting a bubble of `color` at `spot`, judged on a copy of the board.
[[nodiscard]] double worth(const Board& board, Spot spot, std::uint8_t color);

[[nodiscard]] Choice choose(const Board& board, std::uint8_t color, bool can_swap,
                            std::uint8_t swap_color, Rng& rng, Point from, double skill,
                            double bounce_preference);

// Voroz's good days and off days, and its taste for bank shots, from the scene clock.
[[nodiscard]] double skill_at(double clock);
[[nodiscard]] double bounce_preference_at(double clock);
// How long Voroz takes, from the user's "Quieter / busier" level.
[[nodiscard]] double tempo_for_density(std::uint32_t level);

[[nodiscard]] double smooth(double q);
[[nodiscard]] double back(double q);

// What the launcher looks like to the plan, and what the plan asks of it.
struct Launcher {
    std::uint8_t loaded = 0;
    std::uint8_t waiting = 0;
    double aim = 0;
};
struct PlanMove {
    bool swap = false;  // swap before aiming (the scene checks it is allowed)
    bool fire = false;  // fire now, at `Launcher::aim`
};

// Advances the plan by one frame's game time. Runs only while Voroz drives and the launcher
// is ready. Changes `launcher.aim`; a requested swap has not happened yet when this returns.
PlanMove step_plan(AimPlan& plan, double dt, double clock, double tempo, const Board& board,
                   Launcher& launcher, Rng& rng);

}  // namespace kumiro::pop
