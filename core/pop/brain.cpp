/*
 * Plays the bubble game automatically. worth scores one placement on a copy of the board. choose
 * traces a fan of angles, groups neighbouring angles that land in the same cell, and picks the
 * best-scoring group and colour. step_plan turns that choice into a timed sequence of launcher
 * moves, while skill_at and bounce_preference_at drift with the clock so the play varies over
 * time. Every random draw comes from the Rng passed in, so the same clock, board and Rng state
 * replay the same moves.
 */
#include "core/pop/brain.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace kumiro::pop {

double worth(const Board& board, Spot spot, std::uint8_t color) {
    Board copy = board;
    const Outcome outcome = place(copy, spot, color);
    double s = 0;
    // A pop scores one per bubble plus a bonus of 4, and each dropped bubble adds 2.2: three
    // popped and two dropped give 3 + 4 + 4.4 = 11.4.
    if (outcome.popped.size() >= 3) {
        s = double(outcome.popped.size()) + 4 + 2.2 * double(outcome.dropped.size());
    } else {
        // Without a pop the group holds at most two bubbles (three would have popped), so g - 1 is
        // at most 1, and each touching bubble of another colour costs 0.45.
        const double g = double(group(copy, spot.row, spot.col).size());
        double others = 0;
        for (const Spot n : neighbours(spot.row, spot.col)) {
            if (occupied(copy, n.row, n.col) && copy.grid[n.row][n.col].color != color) ++others;
        }
        s = 1.3 * (g - 1) - 0.45 * others;
    }
    const double d = danger(copy);
    // Danger costs quadratically (6 at danger 1), and a lost board costs another 60; a cleared
    // board gains 30.
    s -= 6 * d * d;
    if (d > lost_above) s -= 60;
    if (empty(copy)) s += 30;
    return s;
}

Choice choose(const Board& board, std::uint8_t color, bool can_swap, std::uint8_t swap_color,
              Rng& rng, Point from, double skill, double bounce_preference) {
    // The sample count grows with skill: skill 0.2 gives n = 76 and 77 angles, skill 0.98 gives
    // 177 and 178.
    const int n = int(std::floor(130 * skill + 50));
    const int samples = std::max(n, 1) + 1;
    struct Run {
        double first_angle;
        double last_angle;
        int first;
        int last;
        Spot cell;
    };
    // Angle i starts at -max_aim for i = 0 and rises in steps of aim_span / n.
    auto angle_of = [&](int i) { return i * aim_span / std::max(n, 1) - max_aim; };

    // Consecutive samples that stick in the same cell form one candidate.
    std::vector<Trace> traces;
    traces.reserve(std::size_t(samples));
    std::vector<Run> runs;
    for (int i = 0; i < samples; ++i) {
        const double angle = angle_of(i);
        traces.push_back(trace(board, from.x, from.y, angle));
        const Spot cell = traces.back().cell;
        // Only adjacent samples merge, so the same cell reached from two separate angle ranges
        // forms two runs.
        if (!runs.empty() && runs.back().cell == cell) {
            runs.back().last = i;
            runs.back().last_angle = angle;
        } else {
            runs.push_back({angle, angle, i, i, cell});
        }
    }

    struct Option {
        std::uint8_t color;
        bool swap;
    };
    Option options[2] = {{color, false}, {swap_color, true}};
    // The waiting colour is tried only when swapping is allowed, it differs from the loaded
    // colour, and skill is above 0.25.
    const int option_count = (can_swap && swap_color != color && skill > 0.25) ? 2 : 1;

    Choice best;
    bool have = false;
    for (const Run& run : runs) {
        // The middle sample stands for the run. Its bounce count is its points minus the start and
        // end, which is 0 for a trace that ran out of steps.
        const Trace& middle = traces[std::size_t((run.first + run.last) / 2)];
        const std::uint32_t b =
            std::uint32_t(std::max<std::ptrdiff_t>(std::ptrdiff_t(middle.points.size()) - 2, 0));
        const double bounce_term = std::min<double>(b, 2) * bounce_preference * 0.7;
        const double width = run.last - run.first + 1;
        // Wider runs are easier to hit. The bonus caps at six samples and weighs more at low
        // skill, for example 6 * 0.12 * 0.6 = 0.432 at skill 0.6.
        const double width_term = std::min(width, 6.0) * 0.12 * (1.2 - skill);
        for (int o = 0; o < option_count; ++o) {
            // Uniform noise of up to ±(1 - skill) * 2.5 is drawn once per run and option, so the
            // number of draws depends on how many runs were found.
            double w = worth(board, run.cell, options[o].color) + bounce_term + width_term +
                       (2 * rng.unit() - 1) * (1 - skill) * 2.5;
            if (options[o].swap) w -= 0.2;
            // The strict comparison keeps the earliest of equal scores; the chosen angle is the
            // run's midpoint.
            if (!have || w > best.score) {
                have = true;
                best = {(run.first_angle + run.last_angle) / 2, run.cell, b, w, options[o].swap};
            }
        }
    }
    return best;
}

double skill_at(double clock) {
    // A 300-unit swing of ±0.32 around 0.6 plus a 71-unit ripple of ±0.1, clamped to [0.2, 0.98].
    const double two_pi = 2 * std::numbers::pi;
    return std::clamp(0.6 + 0.32 * std::sin(two_pi * clock / 300 + 1) +
                          0.1 * std::sin(two_pi * clock / 71),
                      0.2, 0.98);
}

// Ranges from 0.1 to 0.8 and repeats every 2π · 97 ≈ 609 clock units.
double bounce_preference_at(double clock) { return 0.45 + 0.35 * std::sin(clock / 97); }

double tempo_for_density(std::uint32_t level) {
    static constexpr double tempo[] = {1.7, 1.3, 1.0, 0.8, 0.6};
    // Levels 1 to 5 index the table, any higher level gets its last entry 0.6, and 0 gets 1.0.
    // Tempo scales every wait and swing in step_plan, so higher levels play faster.
    if (level == 0) return 1.0;
    return tempo[std::min<std::size_t>(level, std::size(tempo)) - 1];
}

double smooth(double q) {
    q = std::clamp(q, 0.0, 1.0);
    // Smoothstep: 0 at 0, 1 at 1, and flat at both ends.
    return 3 * q * q - 2 * q * q * q;
}

double back(double q) {
    // Eases past the target and back: 0 at 0 and 1 at 1, peaking near 1.07 around q ≈ 0.61.
    q = std::clamp(q, 0.0, 1.0) - 1;
    return 1 + 2.4 * q * q * q + 1.4 * q * q;
}

PlanMove step_plan(AimPlan& plan, double dt, double clock, double tempo, const Board& board,
                   Launcher& launcher, Rng& rng) {
    PlanMove move;
    // Each call makes at most one state change: Idle sets a thinking delay, Think chooses once
    // that runs out, Aim or Feint swing the launcher, and Steady waits, jitters and fires.
    switch (plan.state) {
        case PlanState::Idle:
            plan.timer = tempo * (0.4 + 0.6 * rng.unit());
            plan.state = PlanState::Think;
            break;
        case PlanState::Think: {
            // The timer only counts down here; the choice is made on the first call after it
            // reaches zero, and leftover time is not carried over.
            if (plan.timer > 0) {
                plan.timer -= dt;
                break;
            }
            const double skill = skill_at(clock);
            const Choice c = choose(board, launcher.loaded, true, launcher.waiting, rng, launcher_point,
                                    skill, bounce_preference_at(clock));
            // swap is reported only on the call that decides, and fire only on the call that
            // leaves Steady.
            move.swap = c.swap;
            // Feints are likelier at low skill: 0.32 at skill 0.2 and 0.125 at skill 0.98.
            const bool feint = rng.unit() < (1 - skill) * 0.25 + 0.12;
            const double aim = launcher.aim;
            double turn = std::abs(c.angle - aim);
            if (feint) {
                plan.feint = (rng.unit() * aim_span - max_aim) * 0.8;
                turn += std::abs(plan.feint - aim);
            }
            // The duration grows with the total turn, so a feint's detour lengthens the swing.
            plan.duration = tempo * (0.35 * rng.unit() + 0.6 * turn + 0.5);
            plan.start = aim;
            plan.target = c.angle;
            plan.elapsed = 0;
            plan.choice = c;
            plan.state = feint ? PlanState::Feint : PlanState::Aim;
            break;
        }
        case PlanState::Aim:
        case PlanState::Feint: {
            plan.elapsed += dt;
            // A zero duration, as with tempo 0, jumps straight to the target.
            const double r = plan.duration > 0 ? plan.elapsed / plan.duration : 1.0;
            if (r >= 1) {
                launcher.aim = plan.target;
                plan.timer = tempo * (0.15 + 0.3 * rng.unit());
                plan.state = PlanState::Steady;
            } else if (plan.state == PlanState::Aim) {
                launcher.aim = plan.start + (plan.target - plan.start) * back(r);
            } else if (r < 0.45) {
                launcher.aim = plan.start + (plan.feint - plan.start) * smooth(r / 0.45);
            } else {
                launcher.aim = plan.feint + (plan.target - plan.feint) * back((r - 0.45) / 0.55);
            }
            // The easing swings past its target before settling; near the launcher's limit
            // that would lay the guide flat, so the swing stops at the limit.
            launcher.aim = std::clamp(launcher.aim, -max_aim, max_aim);
            break;
        }
        case PlanState::Steady: {
            if (plan.timer > 0) {
                plan.timer -= dt;
                break;
            }
            const double skill = skill_at(clock);
            // The final jitter shrinks with skill: at 0.6 it is up to ±0.4^1.5 · 0.14 ≈ ±0.035.
            launcher.aim = std::clamp(
                launcher.aim + std::pow(1 - skill, 1.5) * (2 * rng.unit() - 1) * 0.14, -max_aim,
                max_aim);
            move.fire = true;
            plan.state = PlanState::Idle;
            break;
        }
    }
    return move;
}

}  // namespace kumiro::pop
