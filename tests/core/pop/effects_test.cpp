/*
 * Checks the effect lists that update_effects advances and start_landing fills: falling pieces
 * that bounce once and burst into sparks, text floaters, bokeh, pushes and pops scheduled after a
 * landing. update_effects takes a game step and a real step separately. Pieces, sparks, rings,
 * pops and pushes follow the game step, while floaters and bokeh follow the real step, so a game
 * step of zero freezes play but not the background.
 */
#include "core/pop/effects.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace kumiro::pop {
namespace {

TEST(Effects, AFallingPieceBouncesOnceThenBursts) {
    Effects fx;
    Rng rng(1);
    FallingPiece piece;
    piece.x = 60;
    piece.y = 200;
    piece.color = 3;
    fx.falling.push_back(piece);
    double speed_at_floor = 0;
    int frames = 0;
    while (!fx.falling.empty() && !fx.falling.front().bounced && frames < 1000) {
        // This is the speed the piece will hit the floor with: its current vy plus one 0.01 step
        // of gravity at 620.
        speed_at_floor = fx.falling.front().vy + 620 * 0.01;
        update_effects(fx, rng, Board{}, 0.01, 0.01, 0);
        ++frames;
    }
    ASSERT_FALSE(fx.falling.empty());
    EXPECT_TRUE(fx.falling.front().bounced);
    // The bounce sends the piece back up at 0.38 of that speed, and no sparks appear yet.
    EXPECT_NEAR(fx.falling.front().vy, -0.38 * speed_at_floor, 1e-9);
    EXPECT_TRUE(fx.sparks.empty());
    while (!fx.falling.empty() && frames < 2000) {
        update_effects(fx, rng, Board{}, 0.01, 0.01, 0);
        ++frames;
    }
    EXPECT_TRUE(fx.falling.empty());
    // The second landing ends the piece in five sparks, all in its bubble's colour.
    ASSERT_EQ(fx.sparks.size(), 5u);
    for (const Spark& s : fx.sparks) EXPECT_EQ(s.color, bubble_rgb[3]);
}

TEST(Effects, PiecesStayBetweenTheWalls) {
    Effects fx;
    Rng rng(2);
    FallingPiece piece;
    piece.x = 120;
    piece.y = 100;
    piece.vx = 400;
    piece.grey = true;
    fx.falling.push_back(piece);
    // From x 120 at 400 per second, one 0.05 step would reach 140. Instead the piece stops at
    // wall_right and turns back at 0.6 of its speed, -240.
    update_effects(fx, rng, Board{}, 0.05, 0.05, 0);
    ASSERT_EQ(fx.falling.size(), 1u);
    EXPECT_EQ(fx.falling[0].x, wall_right);
    EXPECT_DOUBLE_EQ(fx.falling[0].vx, -240);
}

TEST(Effects, FloatersWaitThenRiseAndGo) {
    Effects fx;
    Rng rng(3);
    add_floater(fx, "WOW!", 72, 150, Rgb{255, 240, 200}, 0.2);
    // A delay shows as a negative age, so the floater starts at -0.2.
    EXPECT_DOUBLE_EQ(fx.floaters[0].age, -0.2);
    // Floaters keep their own time even while the game stands still.
    for (int i = 0; i < 13; ++i) update_effects(fx, rng, Board{}, 0, 0.1, 0);
    ASSERT_EQ(fx.floaters.size(), 1u);
    // Thirteen real steps of 0.1, with the game step at 0, bring the age from -0.2 to 1.1. Two
    // more steps remove the floater.
    EXPECT_NEAR(fx.floaters[0].age, 1.1, 1e-9);
    update_effects(fx, rng, Board{}, 0, 0.1, 0);
    update_effects(fx, rng, Board{}, 0, 0.1, 0);
    EXPECT_TRUE(fx.floaters.empty());
}

TEST(Effects, AGameStepOfZeroFreezesTheGameButNotTheBokeh) {
    Effects fx;
    Rng rng(4);
    make_bokeh(fx, rng);
    Board board;
    board.grid[0][0] = {1, 1};
    fx.pushes.push_back({0, 0, 0.01, 5, 5});
    fx.pending.push_back({16, 8, 0.01, 1});
    fx.rings.push_back({16, 24, 0.1, 1});
    fx.sparks.push_back({50, 50, 10, 10, 0, 1, 1, Rgb{}});
    fx.sparkles.push_back({30, 30, 0.1});
    FallingPiece piece;
    piece.y = 100;
    fx.falling.push_back(piece);
    fx.wobble[0] = {1, 1, 3, 3};
    const Effects before = fx;
    // With a game step of 0 and a real step of 0.5, every game-timed list keeps its size and
    // positions, while each bokeh still drifts upwards.
    update_effects(fx, rng, board, 0, 0.5, 1);
    EXPECT_EQ(fx.pushes.size(), 1u);
    EXPECT_EQ(fx.pending.size(), 1u);
    EXPECT_EQ(fx.rings[0].age, before.rings[0].age);
    EXPECT_EQ(fx.sparks[0].x, before.sparks[0].x);
    EXPECT_EQ(fx.sparkles.size(), 1u);
    EXPECT_EQ(fx.sparkles[0].age, before.sparkles[0].age);
    EXPECT_EQ(fx.falling[0].y, before.falling[0].y);
    EXPECT_EQ(fx.wobble[0].x, before.wobble[0].x);
    for (std::size_t i = 0; i < fx.bokeh.size(); ++i) {
        EXPECT_LT(fx.bokeh[i].y, before.bokeh[i].y);
    }
}

TEST(Effects, BokehStartsInItsRanges) {
    for (std::uint64_t seed = 1; seed < 40; ++seed) {
        Effects fx;
        Rng rng(seed);
        make_bokeh(fx, rng);
        for (const Bokeh& b : fx.bokeh) {
            EXPECT_GE(b.x, -10);
            EXPECT_LT(b.x, 192);
            EXPECT_GE(b.y, 0);
            EXPECT_LT(b.y, 288);
            EXPECT_GE(b.speed, 2);
            EXPECT_LT(b.speed, 7);
            EXPECT_GE(b.alpha, 18);
            EXPECT_LT(b.alpha, 46);
        }
    }
}

TEST(Effects, ALandingNudgesNeighboursAndSchedulesPopsOutwards) {
    // A row of three rubies: the shot lands at the left end, pops all three.
    Board after;
    after.grid[0][5] = {1, 2};  // a survivor beside the burst
    after.grid[1][0] = {1, 4};  // two steps from the landing
    Outcome o;
    o.landed = {0, 2};
    o.popped = {{0, 2, 0}, {0, 3, 0}, {0, 4, 0}};
    Effects fx;
    Rng rng(5);
    start_landing(fx, rng, after, o);
    ASSERT_TRUE(fx.squash);
    EXPECT_EQ(fx.squash->cell, (Spot{0, 2}));
    // Pops are scheduled 0.05 apart in the order of popped, starting with the landing.
    ASSERT_EQ(fx.pending.size(), 3u);
    EXPECT_DOUBLE_EQ(fx.pending[0].delay, 0);
    EXPECT_DOUBLE_EQ(fx.pending[1].delay, 0.05);
    EXPECT_DOUBLE_EQ(fx.pending[2].delay, 0.10);
    EXPECT_DOUBLE_EQ(fx.pending[0].y, 8);  // measured from the ceiling
    // (0,5) is three steps away and beside a popped bubble; (1,0) is two steps away.
    int landing_pushes = 0, flinches = 0;
    for (const Push& p : fx.pushes) {
        // Landing pushes wait 0.045 per step away from the landing: 0.135 at three steps and 0.09
        // at two. The push three steps away carries vx 70.4 / 3.
        if (p.row == 0 && p.col == 5 && std::abs(p.delay - 0.135) < 1e-9) {
            ++landing_pushes;
            EXPECT_NEAR(p.vx, 70.4 / 3, 1e-9);  // straight to the right
        }
        // The flinch is a separate push of its own, starting 0.05 after the landing at 60.
        if (p.row == 0 && p.col == 5 && std::abs(p.delay - 0.05) < 1e-9) {
            ++flinches;
            EXPECT_NEAR(p.vx, 60, 1e-9);
        }
        if (p.row == 1 && p.col == 0) {
            EXPECT_NEAR(p.delay, 0.09, 1e-9);
        }
    }
    EXPECT_EQ(landing_pushes, 1);
    EXPECT_EQ(flinches, 1);
}

TEST(Effects, DroppedBubblesFallAfterThePops) {
    Board after;
    Outcome o;
    o.landed = {0, 0};
    o.popped = {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}};
    o.dropped = {{1, 0, 3}, {2, 0, 4}};
    Effects fx;
    Rng rng(6);
    start_landing(fx, rng, after, o);
    ASSERT_EQ(fx.falling.size(), 2u);
    for (const FallingPiece& f : fx.falling) {
        // Dropped bubbles start after the last pop, at 0.1 plus 0.08 with up to 0.08 more at
        // random, and get an upward kick of 20 to 70. They keep the order and colours of dropped.
        EXPECT_GE(f.delay, 0.1 + 0.08);
        EXPECT_LT(f.delay, 0.1 + 0.08 + 0.08);
        EXPECT_GE(f.vy, -70);
        EXPECT_LT(f.vy, -20);
        EXPECT_FALSE(f.grey);
    }
    EXPECT_EQ(fx.falling[1].color, 4);
}

}  // namespace
}  // namespace kumiro::pop
