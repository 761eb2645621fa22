#include "core/pop/brain.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/boards.hpp"

namespace kumiro::pop {
namespace {

using boards::column_to;
using boards::with;

TEST(Worth, ScoresPopsDropsDangerClearingAndLosing) {
    // Two reds holding a blue: a red at (0, 2) pops three, drops one and clears the board.
    const Board hanging = with({{0, 0, 1}, {0, 1, 1}, {1, 0, 2}});
    EXPECT_DOUBLE_EQ(worth(hanging, {0, 2}, 1), 3 + 4 + 2.2 * 1 + 30);

    // A red next to one red, with one other colour beside it.
    const Board pair = with({{0, 0, 1}, {0, 2, 3}});
    const double d = 16.0 / 226;
    EXPECT_DOUBLE_EQ(worth(pair, {0, 1}, 1), 1.3 * 1 - 0.45 * 1 - 6 * d * d);

    // Hanging a bubble below row 15 loses the board: marked down by 60 on top of the danger.
    const double lose_d = (14.0 * 16 + 16) / 226;
    EXPECT_DOUBLE_EQ(worth(column_to(15), {16, 0}, 2), -0.45 - 6 * lose_d * lose_d - 60);
}

TEST(Choose, AStrongVorozClearsTheBoardWhenItCan) {
    const Board hanging = with({{0, 0, 1}, {0, 1, 1}, {1, 0, 2}, {2, 0, 2}});
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Rng rng(seed);
        const Choice c = choose(hanging, 1, false, 1, rng, launcher_point, 0.98, 0.8);
        Board after = hanging;
        place(after, c.cell, 1);
        EXPECT_TRUE(empty(after)) << "seed " << seed;
        EXPECT_GT(c.score, 30);
        EXPECT_FALSE(c.swap);
        // The chosen angle really reaches the chosen cell.
        EXPECT_EQ(trace(hanging, 72, 262, c.angle).cell, c.cell) << "seed " << seed;
    }
}

TEST(Choose, OnlyTakesALosingShotWhenEveryShotLoses) {
    const Board deep = column_to(15);
    for (const double skill : {0.2, 0.5, 0.98}) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            Rng rng(seed);
            const Choice c = choose(deep, 0, true, 1, rng, launcher_point, skill, 0.8);
            Board after = deep;
            if (c.swap) {
                place(after, c.cell, 1);
            } else {
                place(after, c.cell, 0);
            }
            EXPECT_FALSE(lost(after)) << "skill " << skill << " seed " << seed;
        }
    }
}

TEST(Choose, SwapsOnlyWhenAllowedAndWorthIt) {
    const Board hanging = with({{0, 0, 1}, {0, 1, 1}, {1, 0, 2}});
    struct Case {
        std::uint8_t loaded, waiting;
        bool can_swap;
        double skill;
        bool may_swap;
    };
    const Case cases[] = {
        {1, 1, true, 0.98, false},   // same colours: no swap option
        {3, 1, true, 0.25, false},   // too weak to think of swapping
        {3, 1, false, 0.98, false},  // not allowed
        {3, 1, true, 0.98, true},
    };
    for (const auto& c : cases) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            Rng rng(seed);
            const Choice choice =
                choose(hanging, c.loaded, c.can_swap, c.waiting, rng, launcher_point, c.skill, 0.4);
            if (!c.may_swap) {
                EXPECT_FALSE(choice.swap) << int(c.loaded) << " " << c.skill;
            } else {
                EXPECT_TRUE(choice.swap) << "the waiting bubble clears the board";
            }
        }
    }
}

TEST(Plan, TempoFollowsTheDensityLevel) {
    const std::pair<std::uint32_t, double> table[] = {{0, 1.0}, {1, 1.7}, {2, 1.3}, {3, 1.0},
                                                      {4, 0.8}, {5, 0.6}, {9, 0.6}};
    for (const auto& [level, tempo] : table) EXPECT_DOUBLE_EQ(tempo_for_density(level), tempo);
}

TEST(Plan, SkillStaysInItsRangeAndDrifts) {
    double lowest = 1, highest = 0;
    for (double t = 0; t < 3000; t += 0.5) {
        const double s = skill_at(t);
        lowest = std::min(lowest, s);
        highest = std::max(highest, s);
        const double b = bounce_preference_at(t);
        EXPECT_GE(b, 0.1 - 1e-12);
        EXPECT_LE(b, 0.8 + 1e-12);
    }
    EXPECT_GE(lowest, 0.2);
    EXPECT_LE(highest, 0.98);
    EXPECT_LT(lowest, 0.3);   // off days
    EXPECT_GT(highest, 0.9);  // good days
}

TEST(Plan, EasingCurves) {
    EXPECT_EQ(smooth(0), 0);
    EXPECT_EQ(smooth(1), 1);
    EXPECT_EQ(smooth(2), 1);
    EXPECT_EQ(back(0), 0);
    EXPECT_EQ(back(1), 1);
    EXPECT_GT(back(0.8), 1.0);  // overshoots before settling
}

TEST(Plan, AFeintTurnsAwayFirstThenOvershootsAndSettlesOnTheTarget) {
    Rng rng(4);
    AimPlan plan;
    plan.state = PlanState::Feint;
    plan.start = 0;
    plan.feint = -0.5;
    plan.target = 0.8;
    plan.duration = 1.0;
    Launcher launcher{0, 1, 0};
    const Board board;
    step_plan(plan, 0.45, 0, 1.0, board, launcher, rng);
    EXPECT_DOUBLE_EQ(launcher.aim, -0.5);
    step_plan(plan, 0.44, 0, 1.0, board, launcher, rng);  // r = 0.89: q = 0.8
    EXPECT_GT(launcher.aim, 0.8);
    EXPECT_EQ(plan.state, PlanState::Feint);
    step_plan(plan, 0.11, 0, 1.0, board, launcher, rng);
    EXPECT_EQ(launcher.aim, 0.8);
    EXPECT_EQ(plan.state, PlanState::Steady);
    EXPECT_GE(plan.timer, 0.15);
    EXPECT_LT(plan.timer, 0.45);
}

TEST(Plan, TheSwingPastTheTargetStopsAtTheLaunchersLimit) {
    // Aiming (or feinting) at the limit from the far side overshoots by the easing's swing;
    // every frame stays inside the limit all the same.
    for (const PlanState state : {PlanState::Aim, PlanState::Feint}) {
        for (const double side : {-1.0, 1.0}) {
            Rng rng(2);
            AimPlan plan;
            plan.state = state;
            plan.start = -side * max_aim;
            plan.feint = -side * max_aim;
            plan.target = side * max_aim;
            plan.duration = 1.0;
            Launcher launcher{0, 1, plan.start};
            const Board board;
            double widest = 0;
            for (int i = 0; i < 70 && plan.state == state; ++i) {
                step_plan(plan, 1.0 / 60, 0, 1.0, board, launcher, rng);
                widest = std::max(widest, std::abs(launcher.aim));
            }
            EXPECT_LE(widest, max_aim);
            EXPECT_DOUBLE_EQ(widest, max_aim);  // it does reach the limit
        }
    }
}

TEST(Plan, RunsIdleThinkAimSteadyFire) {
    const Board board = with({{0, 0, 1}, {0, 1, 1}, {1, 0, 2}});
    for (const double tempo : {0.6, 1.0, 1.7}) {
        Rng rng(11);
        AimPlan plan;
        Launcher launcher{1, 2, 0};
        PlanMove move = step_plan(plan, 0.02, 0, tempo, board, launcher, rng);
        EXPECT_EQ(plan.state, PlanState::Think);
        EXPECT_GE(plan.timer, 0.4 * tempo);
        EXPECT_LT(plan.timer, 1.0 * tempo);
        double t = 0;
        int steps = 0;
        while (!move.fire && steps < 10000) {
            move = step_plan(plan, 1.0 / 60, t, tempo, board, launcher, rng);
            t += 1.0 / 60;
            ++steps;
            EXPECT_LE(std::abs(launcher.aim), max_aim);
        }
        ASSERT_TRUE(move.fire);
        EXPECT_EQ(plan.state, PlanState::Idle);
        // The whole act takes longer when Voroz is told to be quieter.
        EXPECT_GT(t, 0.4 * tempo + 0.5 * tempo + 0.15 * tempo - 0.1);
        // The final jitter is small: the shot still lands where the plan meant it to.
        EXPECT_NEAR(launcher.aim, plan.choice.angle, 0.14);
    }
}

}  // namespace
}  // namespace kumiro::pop
