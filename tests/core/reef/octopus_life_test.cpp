/*
 * Checks the octopus's own behaviour on the flat fixture reef: jets, crawls, going home, reaching
 * for food, coming out of her den, the frame and outfit her state picks, her colours, the choice
 * of food flake and the fright from sharks and whales. Most tests start from resting_at, set
 * fields such as state, jet or facing by hand, then drive update with a seeded Rng and a fixed
 * step, so each expected value follows from the time that has passed. Where a choice is random,
 * the test loops over seeds and bounds a count instead of pinning one outcome.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/reef/fish.hpp"
#include "core/reef/life.hpp"
#include "core/reef/octopus.hpp"
#include "tests/core/reef/octopus_fixture.hpp"

namespace kumiro::reef {
namespace {

using octopus_test::calm_water;
using octopus_test::flat_ground;
using octopus_test::resting_at;

TEST(OctopusLife, AJetGoesInPulsesOverAnArcAndEndsWhereItWasAimed) {
    const Ground ground = flat_ground();
    const OctopusInputs in = calm_water(ground);
    Octopus o = resting_at(200, in);
    // The jet is aimed from (200, 200) to (400, 200) with a duration of 2 s.
    o.jet = Jet{200, 200, 400, 200, 2, 30};
    o.state = OctopusState::Jetting;
    Rng rng(1);
    double highest = 200;
    int bubbles = 0;
    // 30 steps of 0.05 s cover 1.5 s of the 2 s jet, so she must still be Jetting at every step
    // and face right, towards x 400.
    for (int i = 0; i < 30; ++i) {  // 1.5 s of 2
        if (o.update(rng, in, 0.05, 640).bubble) ++bubbles;
        // Screen y grows downwards, so the smallest y seen is the top of the arc, which must rise
        // more than 20 px above the rock at 200.
        highest = std::min(highest, o.y);
        EXPECT_EQ(o.facing, 1);
        EXPECT_EQ(o.state, OctopusState::Jetting);
    }
    EXPECT_LT(highest, 180) << "she bows up over the rock";
    EXPECT_GT(bubbles, 0);
    // 12 more steps bring the total to 2.1 s, past the duration, so she must have landed exactly
    // on the aimed point and be Resting.
    for (int i = 0; i < 12; ++i) o.update(rng, in, 0.05, 640);
    EXPECT_EQ(o.state, OctopusState::Resting);
    EXPECT_DOUBLE_EQ(o.x, 400);
    EXPECT_DOUBLE_EQ(o.y, 200);
}

TEST(OctopusLife, AJetOfNoLengthIsOverAtOnce) {
    const Ground ground = flat_ground();
    const OctopusInputs in = calm_water(ground);
    Octopus o = resting_at(200, in);
    // Duration 0 must not yield a NaN position: the frame is still jet1, one update ends the jet,
    // and she lands on x 260.
    o.jet = Jet{200, 200, 260, 200, 0, 30};
    o.state = OctopusState::Jetting;
    EXPECT_EQ(o.frame(), "jet1");
    Rng rng(1);
    o.update(rng, in, 0.05, 640);
    EXPECT_EQ(o.state, OctopusState::Resting);
    EXPECT_TRUE(std::isfinite(o.x) && std::isfinite(o.y));
    EXPECT_DOUBLE_EQ(o.x, 260);
}

TEST(OctopusLife, GoingHomeSheSleepsAtNightAndGoesInByDay) {
    const Ground ground = flat_ground();
    // Night makes update send her home by itself; by day the test sets going_home and calls go by
    // hand.
    for (const bool night : {true, false}) {
        OctopusInputs in = calm_water(ground);
        in.night = night;
        for (std::uint64_t seed = 1; seed < 8; ++seed) {
            Octopus o = resting_at(200, in);
            // Facing left at the start shows that she turns to face right once she is home.
            o.facing = -1;
            Rng rng(seed);
            if (night) {
                o.update(rng, in, 0.05, 640);  // at night she heads home at once
            } else {
                o.going_home = true;
                o.go(rng, in.den_x, in.den_y, 640);
            }
            EXPECT_TRUE(o.going_home);
            // 400 steps give her up to 20 s for the 100 px to the den; the loop stops as soon as
            // going_home clears.
            for (int i = 0; i < 400 && o.going_home; ++i) o.update(rng, in, 0.05, 640);
            // Night alone picks the end state, Asleep or InCave, and she ends exactly at the den's
            // x 300.
            EXPECT_EQ(o.state, night ? OctopusState::Asleep : OctopusState::InCave);
            EXPECT_EQ(o.x, 300);
            EXPECT_EQ(o.facing, 1);
        }
    }
}

TEST(OctopusLife, SheCrawlsCloseByAtNinePixelsASecondAndJetsFarther) {
    const Ground ground = flat_ground();
    const OctopusInputs in = calm_water(ground);
    int crawls = 0;
    // 39 seeds: whether a 50 px trip is crawled or jetted is random, so only the number of crawls
    // is bounded, between 21 and 35.
    for (std::uint64_t seed = 1; seed < 40; ++seed) {
        Octopus o = resting_at(200, in);
        Rng rng(seed);
        o.go(rng, 250, 200, 640);
        if (o.state == OctopusState::Crawling) {
            ++crawls;
            // One update of a whole second at 9 px/s takes her from x 200 to 209.
            o.update(rng, in, 1, 640);
            EXPECT_DOUBLE_EQ(o.x, 209);
        } else {
            EXPECT_EQ(o.state, OctopusState::Jetting);
            // A jetted 50 px trip lasts 1.6 s in every seed.
            EXPECT_DOUBLE_EQ(o.jet.duration, 1.6);
        }
        Octopus far = resting_at(200, in);
        // The duration is expected to be exactly 5 s for every seed, although the trip would take
        // longer, so 5 s is an upper bound.
        far.go(rng, 600, 200, 640);  // the short way: 240 px to the left, longer than 5 s
        EXPECT_EQ(far.state, OctopusState::Jetting);
        EXPECT_DOUBLE_EQ(far.jet.duration, 5);
    }
    EXPECT_GT(crawls, 20);
    EXPECT_LT(crawls, 36);
}

TEST(OctopusLife, FoodCloseByMakesHerReachUntilItDriftsOff) {
    const Ground ground = flat_ground();
    OctopusInputs in = calm_water(ground);
    Octopus o = resting_at(200, in);
    o.facing = 1;
    // Food 30 px to her left and 50 px up: she turns left to reach for it.
    in.food = Point{170, 150};
    Rng rng(1);
    o.update(rng, in, 0.05, 640);
    EXPECT_EQ(o.state, OctopusState::Reaching);
    EXPECT_EQ(o.facing, -1);
    EXPECT_EQ(o.describe(), "reaching out (calm)");
    // 20 more steps (1 s) with the food still there keep her reaching.
    for (int i = 0; i < 20; ++i) o.update(rng, in, 0.05, 640);
    EXPECT_EQ(o.state, OctopusState::Reaching);
    // Moved to 60 px to her right, the food no longer holds her, and one update returns her to
    // Resting.
    in.food = Point{260, 150};
    o.update(rng, in, 0.05, 640);
    EXPECT_EQ(o.state, OctopusState::Resting);
}

TEST(OctopusLife, AtHomeSheComesOutOnHerOwnAndThePointerMakesHerPeek) {
    const Ground ground = flat_ground();
    OctopusInputs in = calm_water(ground);
    int came_out = 0;
    for (std::uint64_t seed = 1; seed < 10; ++seed) {
        Octopus o(300, 200);
        Rng rng(seed);
        // A fresh Octopus starts in her den; up to 1200 steps (60 s) let her come out, and at
        // least 8 of the 9 seeds must.
        for (int i = 0; i < 1200 && o.in_cave(); ++i) o.update(rng, in, 0.05, 640);
        if (o.state == OctopusState::Crawling) {
            ++came_out;
            // Coming out, she crawls to a target 18 to 50 px from the den, on either side.
            EXPECT_NEAR(std::abs(o.target_x - 300), 34, 16.01);
        }
    }
    EXPECT_GE(came_out, 8);
    // The pointer 10 px right of and above the den makes her peek out instead, within 200 steps
    // (10 s).
    in.pointer = true;
    in.pointer_x = 310;
    in.pointer_y = 190;
    Octopus o(300, 200);
    Rng rng(2);
    for (int i = 0; i < 200 && o.in_cave(); ++i) o.update(rng, in, 0.05, 640);
    EXPECT_EQ(o.state, OctopusState::PeekingOut);
    EXPECT_EQ(o.describe(), "peeking out (calm)");
}

// Each case pins the frame one state shows at one phase.
TEST(OctopusLife, FramesFollowHerState) {
    Octopus o(300, 200);
    const struct {
        OctopusState state;
        double phase;
        const char* frame;
    } cases[] = {
        {OctopusState::Resting, 1.6, "idle3"},   {OctopusState::Resting, 2.1, "idle0"},
        {OctopusState::Crawling, 0.65, "crawl3"}, {OctopusState::InCave, 1.0, "peek1"},
        {OctopusState::PeekingOut, 0.5, "peek0"}, {OctopusState::Asleep, 1.8, "sleep1"},
        {OctopusState::BeingStroked, 0.6, "curl1"}, {OctopusState::Startled, 3, "startle"},
        {OctopusState::Reaching, 0.6, "reach1"},
    };
    for (const auto& c : cases) {
        o.state = c.state;
        o.phase = c.phase;
        EXPECT_EQ(o.frame(), c.frame);
    }
    // Jet frames go by time_in_state over a 3 s duration instead of phase: 0.1, 0.3 and 0.7 s give
    // jet1, jet2 and jet0.
    o.state = OctopusState::Jetting;
    o.jet.duration = 3;
    for (const auto& [t, frame] : {std::pair{0.1, "jet1"}, {0.3, "jet2"}, {0.7, "jet0"}}) {
        o.time_in_state = t;
        EXPECT_EQ(o.frame(), std::string(frame)) << t;
    }
}

TEST(OctopusLife, HerEyesFollowThePointerAndCloseWhenSheBlinksOrIsStroked) {
    Wardrobe w;
    w.dims = {Dimension{"skin", {"none", "smooth", "mottled"}},
              Dimension{"eyes", {"none", "front", "back", "up", "down", "closed"}}};
    // eyes reads her outfit's choice index in the second dimension and maps it back to the choice
    // name.
    const auto eyes = [&](const Octopus& o) { return w.dims[1].choices[o.outfit(w).choice[1]]; };
    Octopus o(300, 200);  // eyes at (305, 184) facing right
    o.state = OctopusState::Resting;
    EXPECT_EQ(eyes(o), "front") << "no pointer";
    o.pointer = true;
    // A pointer ahead of her eyes gives front, behind gives back, and facing left turns the same
    // point behind; mostly above or below gives up or down, while (400, 170) is 95 px ahead and
    // only 14 px up, so it stays front.
    const struct {
        double x, y, facing;
        const char* eyes;
    } cases[] = {
        {340, 184, 1, "front"}, {270, 184, 1, "back"}, {340, 184, -1, "back"},
        {310, 150, 1, "up"},    {310, 220, 1, "down"}, {400, 170, 1, "front"},
    };
    for (const auto& c : cases) {
        o.pointer_x = c.x;
        o.pointer_y = c.y;
        o.facing = c.facing;
        EXPECT_EQ(eyes(o), c.eyes) << c.x << "," << c.y;
    }
    // A blink and sleep both close her eyes; stirred opens them again even while she is asleep.
    o.blink = 0.1;
    EXPECT_EQ(eyes(o), "closed");
    o.blink = 0;
    o.state = OctopusState::Asleep;
    EXPECT_EQ(eyes(o), "closed");
    o.stirred = 1;
    EXPECT_NE(eyes(o), "closed");
    // Mottle 0.6 is enough to pick the mottled skin.
    o.skin.mottle = 0.6;
    EXPECT_EQ(w.dims[0].choices[o.outfit(w).choice[0]], "mottled");
}

TEST(OctopusLife, HerColoursEaseWithHerStateAndPaleFlashesTowardsWhite) {
    const Ground ground = flat_ground();
    const OctopusInputs in = calm_water(ground);
    // x 110 lies over the fixture's crack at [100, 120), where the sand is 210 while the rock top
    // stays 200.
    Octopus o = resting_at(110, in);  // over the crack
    o.camouflage = 30;
    Rng rng(1);
    // 200 steps of 0.05 s give her colours 10 s to ease towards the ground beneath her.
    for (int i = 0; i < 200; ++i) o.update(rng, in, 0.05, 640);
    EXPECT_NEAR(o.skin.red, 118, 2) << "rock grey over a crack";
    EXPECT_GT(o.skin.mottle, 0.9);
    EXPECT_EQ(o.describe(), "hiding in plain sight (camouflaged)");
    // The same run at x 250, off the crack, eases towards sand instead.
    Octopus s = resting_at(250, in);
    s.camouflage = 30;
    for (int i = 0; i < 200; ++i) s.update(rng, in, 0.05, 640);
    EXPECT_NEAR(s.skin.green, 192, 2) << "sand elsewhere";

    Octopus p(300, 200);
    // A fixed skin and pale 0.5 make colors exact: the first colour is expected pure white and the
    // other three lighter than the skin.
    p.skin = OctopusSkin{100, 50, 0, 0};
    p.pale = 0.5;
    const auto c = p.colors();
    EXPECT_EQ(c[0], (Rgb{255, 255, 255}));
    EXPECT_EQ(c[1], (Rgb{175, 150, 125}));
    EXPECT_EQ(c[2], (Rgb{116, 99, 83}));
    EXPECT_EQ(c[3], (Rgb{215, 203, 190}));
}

TEST(OctopusLife, SheReachesForTheNearestFlakeCloseByAndNotTooHighAbove) {
    struct Case {
        const char* what;
        double octopus_x;  // she sits at y = 200 in a 640 px world
        std::vector<Flake> flakes;
        std::optional<Point> food;
    };
    const auto flake = [](double x, double y) { return Flake{x, y, 10, 0, false}; };
    // She sits at (100, 200). Nearness goes by horizontal distance: (110, 190) and (90, 170) are
    // both 10 px off, and the first listed wins. 50 px sideways or 60 px above is out of reach, 59
    // px above and anything below are in, and from x 10 a flake at 630 is 20 px away across the
    // 640 px seam.
    const Case cases[] = {
        {"no flakes", 100, {}, std::nullopt},
        {"one close by", 100, {flake(120, 180)}, Point{120, 180}},
        {"the nearer of two", 100, {flake(140, 180), flake(90, 190)}, Point{90, 190}},
        {"the first of two as near", 100, {flake(110, 190), flake(90, 170)}, Point{110, 190}},
        {"50 px off is too far", 100, {flake(150, 180)}, std::nullopt},
        {"60 px above is too high", 100, {flake(100, 140)}, std::nullopt},
        {"just under 60 px above", 100, {flake(100, 141)}, Point{100, 141}},
        {"below her", 100, {flake(100, 230)}, Point{100, 230}},
        {"round the world's seam", 10, {flake(630, 190)}, Point{630, 190}},
    };
    for (const Case& c : cases) {
        Octopus o(c.octopus_x, 200);
        const auto got = food_for(o, c.flakes, 640);
        ASSERT_EQ(got.has_value(), c.food.has_value()) << c.what;
        if (got) {
            EXPECT_EQ(got->x, c.food->x) << c.what;
            EXPECT_EQ(got->y, c.food->y) << c.what;
        }
    }
}

TEST(OctopusLife, ASharkCloseByOrAWhaleJustArrivedMakesHerShyUnlessSheIsHome) {
    struct Case {
        const char* what;
        OctopusState state;
        double shark_x;  // nothing when NaN: the whale instead
        bool shy;
    };
    // A NaN shark_x selects mind_whale instead of mind_shark.
    const double whale = std::nan("");
    // She sits at x 100: sharks at 250, and at 590 round the seam (50 + 100), are both 150 px off
    // and frighten her, but one at 260 is 160 px off and does not. Inside her den neither a shark
    // nor a whale does.
    const Case cases[] = {
        {"a shark 150 px off", OctopusState::Resting, 250, true},
        {"a shark 150 px off round the seam", OctopusState::Resting, 590, true},
        {"a shark 160 px off", OctopusState::Resting, 260, false},
        {"a shark close by her den", OctopusState::InCave, 110, false},
        {"a whale", OctopusState::Crawling, whale, true},
        {"a whale over her den", OctopusState::InCave, whale, false},
    };
    for (const Case& c : cases) {
        Octopus o(100, 200);
        o.state = c.state;
        if (std::isnan(c.shark_x)) o.mind_whale();
        else o.mind_shark(c.shark_x, 640);
        // Shy means both a positive shyness and camouflaged(), and a fright sets shyness to 8.
        EXPECT_EQ(o.shyness > 0, c.shy) << c.what;
        EXPECT_EQ(o.camouflaged(), c.shy) << c.what;
        if (c.shy) {
            EXPECT_EQ(o.shyness, 8) << c.what;
        }
    }
}

TEST(OctopusLife, AWhaleHasJustAppearedForAFrameAndAHalf) {
    Whale w;
    // just_appeared(dt) holds only for an active whale whose age is at most one and a half frames:
    // 0.15 is in and 0.16 is out for a 0.1 s frame.
    w.age = 0.01;
    EXPECT_FALSE(w.just_appeared(0.1)) << "not while none is about";
    w.active = true;
    EXPECT_TRUE(w.just_appeared(0.1));
    w.age = 0.15;
    EXPECT_TRUE(w.just_appeared(0.1));
    w.age = 0.16;
    EXPECT_FALSE(w.just_appeared(0.1));
}

}  // namespace
}  // namespace kumiro::reef
