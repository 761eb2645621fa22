// The street's moving props: camera, wind, leaves, birds, the train and the feather.
#include "core/street/stage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kumiro::street {
namespace {

// One frame at 30 per second; run and most tests advance by this step.
constexpr double step = 1.0 / 30;

// The seed fixes every random choice, so a test sees the same gusts, birds and speeds on each run.
Stage quiet_stage(std::uint64_t seed = 7) {
    Stage stage;
    stage.rng = Rng(seed);
    // Nothing happens by itself unless a test asks for it.
    stage.next_gust = 1e9;
    stage.next_train = 1e9;
    stage.next_flock = 1e9;
    return stage;
}

// Advances with empty input, one step at a time, for about the given number of seconds.
void run(Stage& stage, double seconds) {
    for (double t = 0; t < seconds; t += step) stage.advance({}, step);
}

// wrapped_distance is the signed shorter way round a world of the given width: going from 10 to
// 950 in 960 is 20 to the left, so -20; at exactly half way, 480, the result comes out positive.
TEST(StreetStage, WrapDistanceAndSnap) {
    struct Case {
        double from, to, world, distance;
    };
    for (const Case& c : {Case{10, 950, 960, -20}, Case{950, 10, 960, 20}, Case{0, 480, 960, 480},
                          Case{100, 100, 960, 0}, Case{5, 300, 960, 295}}) {
        EXPECT_DOUBLE_EQ(wrapped_distance(c.from, c.to, c.world), c.distance)
            << c.from << " -> " << c.to;
    }
    // wrap brings any value into [0, world): -1 becomes 959 and 1920.5 becomes 0.5.
    EXPECT_DOUBLE_EQ(wrap(-1, 960), 959);
    EXPECT_DOUBLE_EQ(wrap(1920.5, 960), 0.5);
    // A hair below zero would round up to the world's width itself, one past the last column.
    EXPECT_LT(wrap(-1e-14, 960), 960);
    // A world of no width never divides by zero; the value comes back.
    EXPECT_DOUBLE_EQ(wrap(12, 0), 12);
    // snap rounds to the nearest 1/n: 1.25 × 2 = 2.5 rounds to 3, which gives 1.5.
    EXPECT_DOUBLE_EQ(snap(1.25, 2), 1.5);
    EXPECT_DOUBLE_EQ(snap(-1.25, 2), -1.5);  // halves away from zero
    EXPECT_DOUBLE_EQ(snap(1.3, 1), 1);
}

// With the camera at 100, street x 70 maps to -30 and stays there, while 50 maps round to 910;
// street_x undoes screen_x.
TEST(StreetStage, ScreenXKeepsSpritesJustPastTheLeftEdge) {
    Stage stage = quiet_stage();
    stage.snapped_camera_x = 100;
    EXPECT_DOUBLE_EQ(stage.screen_x(70), -30);  // just off the left edge stays there
    EXPECT_DOUBLE_EQ(stage.screen_x(50), 910);  // farther left comes round from the right
    EXPECT_DOUBLE_EQ(stage.street_x(-30), 70);
}

// 90 steps are 3 seconds, longer than the 2.5 given, so the glide must be over; the furthest
// distance from 20 never passing 80 shows the camera never took the long way.
TEST(StreetStage, GlideAcrossTheWrapTakesTheShorterWay) {
    Stage stage = quiet_stage();
    stage.camera_x = 20;
    stage.start_glide(900, 2.5);  // 80 pixels to the left, not 880 to the right
    double furthest = 0;
    for (int i = 0; i < 90; ++i) {
        stage.advance({}, step);
        furthest = std::max(furthest, std::abs(wrapped_distance(20, stage.camera_x, 960)));
    }
    EXPECT_FALSE(stage.glide.has_value());
    EXPECT_NEAR(stage.camera_x, 900, 1e-6);
    EXPECT_LE(furthest, 80 + 1e-6);
}

// Setting next_gust to 0 starts a gust on the first advance; across seeds 1 to 20 it must last 4
// to 9 seconds, and the next gust must be due 30 to 90 seconds after it ends.
TEST(StreetStage, GustsLastFourToNineSecondsAndComeBackLater) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Stage stage = quiet_stage(seed);
        stage.next_gust = 0;
        stage.advance({}, step);
        ASSERT_TRUE(stage.gust.has_value());
        const double start = stage.now;
        EXPECT_GE(stage.gust->end - start, 4);
        EXPECT_LT(stage.gust->end - start, 9);
        EXPECT_GE(stage.next_gust - stage.gust->end, 30);
        EXPECT_LT(stage.next_gust - stage.gust->end, 90);
    }
}

// With no wind, a grounded leaf's speed decays by e^-3 over one second, so 30 falls to about 1.49;
// ten more seconds must then neither lift the leaf nor remove it.
TEST(StreetStage, WithoutWindALeafOnTheGroundSlowsAndNeverHops) {
    Stage stage = quiet_stage();
    stage.wind = 0;
    Leaf leaf;
    leaf.x = 100;
    leaf.rest = 185;
    leaf.y = 185;
    leaf.vx = 30;
    stage.leaves.push_back(leaf);
    stage.advance({}, 1.0);
    ASSERT_EQ(stage.leaves.size(), 1u);
    EXPECT_NEAR(stage.leaves[0].vx, 30 * std::exp(-3.0), 1e-9);
    for (int i = 0; i < 300; ++i) {
        stage.advance({}, step);
        ASSERT_EQ(stage.leaves.size(), 1u);
        EXPECT_TRUE(stage.leaves[0].on_ground());
    }
}

// A minute of full, unending wind must bring more than 3 leaves but never more than 14 at once; y
// grows downward, so no leaf may sink below its rest line, and colour stays below 3.
TEST(StreetStage, AStrongWindNeverBringsMoreThanFourteenLeaves) {
    Stage stage = quiet_stage(3);
    stage.gust = Gust{1.0, 1e9};
    stage.wind = 1.0;
    std::size_t most = 0;
    for (int i = 0; i < 30 * 60; ++i) {
        stage.advance({}, step);
        most = std::max(most, stage.leaves.size());
        for (const Leaf& leaf : stage.leaves) {
            ASSERT_LE(leaf.y, leaf.rest + 1e-9);
            ASSERT_LT(leaf.colour, 3u);
        }
    }
    EXPECT_GT(most, 3u);
    EXPECT_LE(most, 14u);
}

// Frames are named leaf<colour>_<n>; at rest, n is 2 when floor(spin) is odd and 0 when it is
// even, so a spin of 8.2 gives leaf2_0.
TEST(StreetStage, LeafFramesTurnInTheAirAndLieFlatAtRest) {
    Leaf leaf;
    leaf.colour = 2;
    leaf.rest = 190;
    leaf.y = 150;
    leaf.spin = 7.5;
    EXPECT_EQ(leaf.frame(), "leaf2_3");
    leaf.y = 190;
    leaf.vx = 0;
    EXPECT_EQ(leaf.frame(), "leaf2_2");  // floor(7.5) is odd: the other flat side
    leaf.spin = 8.2;
    EXPECT_EQ(leaf.frame(), "leaf2_0");
}

// A flock started by setting next_flock to 0 has 2 to 5 birds; scatter_birds alone gives 3 to 5.
TEST(StreetStage, FlocksAndScatteredBirdsHaveTheirSizes) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        Stage stage = quiet_stage(seed);
        stage.next_flock = 0;
        stage.advance({}, step);
        EXPECT_GE(stage.birds.size(), 2u);
        EXPECT_LE(stage.birds.size(), 5u);
        stage.birds.clear();
        stage.scatter_birds(100, 40);
        EXPECT_GE(stage.birds.size(), 3u);
        EXPECT_LE(stage.birds.size(), 5u);
    }
}

// A bird spawned with these values is hidden on the first step, shown and past x 40 after 1.5 more
// seconds, and removed within 1.2 seconds after that.
TEST(StreetStage, BirdsFlyTheirCourseAndLeave) {
    Stage stage = quiet_stage();
    stage.spawn_bird(10, 50, 100, -20, 2, 0.5);
    stage.advance({}, step);
    EXPECT_FALSE(stage.birds[0].visible);  // not yet started
    run(stage, 1.5);
    ASSERT_EQ(stage.birds.size(), 1u);
    EXPECT_TRUE(stage.birds[0].visible);
    EXPECT_GT(stage.birds[0].at.x, 40);
    run(stage, 1.2);
    EXPECT_TRUE(stage.birds.empty());
}

// hold_feather makes a held toy hanging from top; each step moves top and checks that the toy ends
// within 20 of it. Once let go, the toy must be gone within 2 seconds.
TEST(StreetStage, TheFeatherStaysOnItsStringAndLeavesWhenLetGo) {
    Stage stage = quiet_stage();
    stage.hold_feather(100, 60);
    ASSERT_NE(stage.held_toy(), nullptr);
    // Swing it about hard; the string never stretches.
    for (int i = 0; i < 120; ++i) {
        Toy& toy = *stage.held_toy();
        toy.top = {100 + 60 * std::sin(i * 0.4), 60 + 30 * std::cos(i * 0.3)};
        stage.advance({}, step);
        const Toy& after = stage.toys[0];
        EXPECT_LE(std::hypot(after.at.x - after.top.x, after.at.y - after.top.y), 20 + 1e-9);
    }
    // Swinging this hard must have set last_fast.
    EXPECT_GT(stage.toys[0].last_fast, 0);
    stage.toys[0].held = false;
    run(stage, 2.0);
    EXPECT_TRUE(stage.toys.empty());
}

// The gap between at and before is the toy's motion, here right and down into a floor at 193; one
// update must hold y on the floor and move x right, and the next must send x back left.
TEST(StreetStage, TheFeatherRestsOnTheFloorAndBouncesBack) {
    Toy toy;
    toy.top = {10, 175};
    toy.at = {10, 193};
    toy.before = {8, 191};  // moving right and down, into the floor
    toy.held = true;
    const Sheet sheet;
    toy.update(sheet, 0, 1.0 / 240, 193);
    EXPECT_DOUBLE_EQ(toy.at.y, 193);
    const double after_first = toy.at.x;
    EXPECT_GT(after_first, 10);
    toy.update(sheet, 0, 1.0 / 240, 193);
    EXPECT_LT(toy.at.x, after_first);  // it bounced back the way it came
}

// Speed is drawn from [45, 60); waiting 520 / 45 seconds plus one covers 520 pixels even at the
// slowest speed, after which the train must have stopped.
TEST(StreetStage, TrainRunsAcrossAndStopsOnceGone) {
    Stage stage = quiet_stage(11);
    stage.start_train();
    ASSERT_TRUE(stage.train.running);
    const double speed = stage.train.speed;
    EXPECT_GE(speed, 45);
    EXPECT_LT(speed, 60);
    stage.start_train();  // already running: nothing changes
    EXPECT_DOUBLE_EQ(stage.train.speed, speed);
    run(stage, (320 + 200) / 45.0 + 1);
    EXPECT_FALSE(stage.train.running);
}

// drift is drawn from [-4, 4); after 1.7 seconds the heart, left at its default, is gone, while
// zee, given 1.0, remains.
TEST(StreetStage, IconsFadeAfterTheirTime) {
    Stage stage = quiet_stage();
    stage.float_icon("heart", 10, 10);
    stage.float_icon("zee", 10, 10, 1.0);
    EXPECT_GE(stage.floats[0].drift, -4);
    EXPECT_LT(stage.floats[0].drift, 4);
    run(stage, 1.7);
    ASSERT_EQ(stage.floats.size(), 1u);
    EXPECT_EQ(stage.floats[0].icon, "zee");
}

// leaf_to_chase(100) must pick only the first case; each other case changes one thing from it: the
// leaf too near at 115, too far at 250, too slow at speed 5, already watched, or placed at x 5.
TEST(StreetStage, LeafToChaseWantsAMovingLeafOnScreenAtADistance) {
    Stage stage = quiet_stage();
    Leaf leaf;
    leaf.rest = 190;
    leaf.y = 190;
    leaf.vx = 10;
    struct Case {
        double leaf_x;
        double vx;
        bool watched;
        bool chased;
    };
    for (const Case& c :
         {Case{150, 10, false, true}, Case{115, 10, false, false}, Case{250, 10, false, false},
          Case{150, 5, false, false}, Case{150, 10, true, false}, Case{5, 10, false, false}}) {
        leaf.x = c.leaf_x;
        leaf.vx = c.vx;
        leaf.watched = c.watched;
        stage.leaves = {leaf};
        EXPECT_EQ(stage.leaf_to_chase(100).has_value(), c.chased) << c.leaf_x << " " << c.vx;
    }
}

// kick_leaves(100, -1) lifts the leaf 5 away, sends it left and marks it watched, while the leaf
// 30 away stays down.
TEST(StreetStage, LandingKicksUpLeavesNearby) {
    Stage stage = quiet_stage();
    Leaf near_leaf;
    near_leaf.x = 105;
    near_leaf.rest = near_leaf.y = 190;
    Leaf far_leaf = near_leaf;
    far_leaf.x = 130;
    stage.leaves = {near_leaf, far_leaf};
    stage.kick_leaves(100, -1);
    EXPECT_FALSE(stage.leaves[0].on_ground());
    EXPECT_LT(stage.leaves[0].vx, 0);
    EXPECT_TRUE(stage.leaves[0].watched);
    EXPECT_TRUE(stage.leaves[1].on_ground());
}

}  // namespace
}  // namespace kumiro::street
