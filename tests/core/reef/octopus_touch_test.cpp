/*
 * Tests how the octopus answers the hand and fright by calling poke, stroke_start, stroke,
 * stroke_end and shy directly, with run advancing time between calls. Clicks add up to a startle
 * unless she is fond enough, and a startle brings ink, a scare and a jet away that stays in the
 * view, even across the world's seam. Stroking curls her up and adds fondness, shyness keeps her
 * camouflaged or in her den, and sleep gives way only by day. Each test starts from resting_at or
 * from a fresh Octopus in her den on the flat fixture reef.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/reef/octopus.hpp"
#include "tests/core/reef/octopus_fixture.hpp"

namespace kumiro::reef {
namespace {

using octopus_test::calm_water;
using octopus_test::flat_ground;
using octopus_test::resting_at;

// Steps update in dt slices until seconds have passed; the 1e-9 slack keeps rounding in the
// running sum from adding a step, so 0.5 s is 10 steps of 0.05, not 11.
void run(Octopus& o, Rng& rng, const OctopusInputs& in, double seconds, double dt = 0.05) {
    for (double t = 0; t < seconds - 1e-9; t += dt) o.update(rng, in, dt, 640);
}

TEST(OctopusTouch, TwoClicksFlushHerAndTheThirdStartlesHerUnlessSheIsFond) {
    const Ground ground = flat_ground();
    const OctopusInputs in = calm_water(ground);
    // Fondness 30 is the line: at 29.9 the third click still startles her, at 30 it does not.
    for (const double fondness : {0.0, 29.9, 30.0}) {
        Octopus o = resting_at(250, in);
        o.fondness = fondness;
        o.facing = -1;
        Rng rng(3);
        // The click at x 270 is to her right: she turns from left to right and flushes pale to
        // 0.35 but stays Resting.
        o.poke(rng, 270, 190);
        EXPECT_EQ(o.state, OctopusState::Resting);
        EXPECT_EQ(o.facing, 1) << "she turns to look";
        EXPECT_DOUBLE_EQ(o.pale, 0.35);
        // Half a second between clicks keeps all three well within the 2.5 s that clicks are
        // remembered.
        run(o, rng, in, 0.5);
        o.poke(rng, 270, 190);
        EXPECT_EQ(o.state, OctopusState::Resting);
        run(o, rng, in, 0.5);
        o.poke(rng, 270, 190);
        const bool startles = fondness < 30;
        EXPECT_EQ(o.state == OctopusState::Startled, startles) << fondness;
        if (startles) {
            // A startle turns her fully pale and fully mottled.
            EXPECT_EQ(o.pale, 1);
            EXPECT_EQ(o.skin.mottle, 1);
        }
    }
}

TEST(OctopusTouch, ClicksOlderThanTwoAndAHalfSecondsAreForgotten) {
    const Ground ground = flat_ground();
    const OctopusInputs in = calm_water(ground);
    Octopus o = resting_at(250, in);
    Rng rng(3);
    o.poke(rng, 250, 190);
    o.poke(rng, 250, 190);
    // After 2.6 s the first two clicks are forgotten, so the third counts as the first and she
    // stays Resting.
    run(o, rng, in, 2.6);
    o.poke(rng, 250, 190);
    EXPECT_EQ(o.state, OctopusState::Resting);
}

TEST(OctopusTouch, AClickWhileSheJetsOrIsStartledOnlyMovesHerPointer) {
    const Ground ground = flat_ground();
    const OctopusInputs in = calm_water(ground);
    for (const OctopusState s : {OctopusState::Jetting, OctopusState::Startled}) {
        Octopus o = resting_at(250, in);
        o.state = s;
        o.jet = Jet{250, 200, 350, 200, 2, 30};
        // A copy taken before the click shows that only pointer_x and pointer_y change.
        const Octopus before = o;
        Rng rng(3);
        o.poke(rng, 10, 20);
        EXPECT_EQ(o.state, s);
        EXPECT_EQ(o.facing, before.facing);
        EXPECT_EQ(o.pale, before.pale);
        EXPECT_EQ(o.pointer_x, 10);
        EXPECT_EQ(o.pointer_y, 20);
    }
}

TEST(OctopusTouch, StartledSheInksJetsAwayAndSitsCamouflaged) {
    const Ground ground = flat_ground();
    const OctopusInputs in = calm_water(ground);
    Octopus o = resting_at(300, in);
    Rng rng(5);
    for (int i = 0; i < 3; ++i) o.poke(rng, 320, 190);  // on her right: she faces right
    ASSERT_EQ(o.state, OctopusState::Startled);
    bool inked = false, scared = false;
    // She stays Startled for at most 10 steps (0.5 s), and some update in that time reports ink
    // and some a scare.
    for (int i = 0; i < 10 && o.state == OctopusState::Startled; ++i) {
        const OctopusEvents e = o.update(rng, in, 0.05, 640);
        inked = inked || e.ink.has_value();
        scared = scared || e.scare.has_value();
    }
    EXPECT_TRUE(inked);
    EXPECT_TRUE(scared);
    ASSERT_EQ(o.state, OctopusState::Jetting);
    // Fleeing left from x 300, she lands more than 89 px away but not past the view's left edge at
    // 150.
    EXPECT_LT(o.jet.end_x, 300 - 89) << "away from the hand, behind her";
    EXPECT_GE(o.jet.end_x, in.left);
    // At least 11.5 of camouflage is expected once the jet starts; 2 s of updates then let the jet
    // end.
    EXPECT_GE(o.camouflage, 11.5);
    run(o, rng, in, 2);
    EXPECT_EQ(o.state, OctopusState::Resting);
    EXPECT_EQ(o.describe(), "hiding in plain sight (camouflaged)");
    run(o, rng, in, 8);
    EXPECT_EQ(o.state, OctopusState::Resting) << "she does not wander while camouflaged";
}

TEST(OctopusTouch, AStartleThatWouldLandCloseByGoesToARandomPointInTheView) {
    const Ground ground = flat_ground();
    OctopusInputs in = calm_water(ground);
    in.left = 290;  // nowhere to go behind her
    in.right = 600;
    // For every seed the jet lands at a random x inside [290, 600], at the ground height 200.
    for (std::uint64_t seed = 1; seed < 30; ++seed) {
        Octopus o = resting_at(300, in);
        o.facing = 1;
        o.state = OctopusState::Startled;
        o.time_in_state = 1;
        Rng rng(seed);
        // With time_in_state 1, a single 0.01 s update is expected to end the startle and start
        // the jet.
        o.update(rng, in, 0.01, 640);
        ASSERT_EQ(o.state, OctopusState::Jetting);
        EXPECT_GE(o.jet.end_x, 290);
        EXPECT_LE(o.jet.end_x, 600);
        EXPECT_EQ(o.jet.end_y, 200);
    }
}

// The view runs past the world's seam (its edges are not wrapped) while her x is.
TEST(OctopusTouch, AClampAcrossTheWorldsSeamKeepsHerInTheView) {
    // A 2000 px world with the view over [1900, 2200): facing left at x 100 she flees right, and
    // the jet must end between 140 and 200, inside the view.
    const Ground ground = flat_ground(2000);
    OctopusInputs in = calm_water(ground);
    in.left = 1900;
    in.right = 2200;  // world x 1900..1999 and 0..200
    for (std::uint64_t seed = 1; seed < 20; ++seed) {
        Octopus o = resting_at(100, in, 2000);
        o.x = 100;
        o.facing = -1;  // flees to the right, towards the view's right edge at 200
        o.state = OctopusState::Startled;
        o.time_in_state = 1;
        Rng rng(seed);
        o.update(rng, in, 0.01, 2000);
        ASSERT_EQ(o.state, OctopusState::Jetting);
        EXPECT_GE(o.jet.end_x, 140) << seed;
        EXPECT_LE(o.jet.end_x, 200) << seed;
        // wander_target near x 1950 must also pick a point inside the view, on either side of the
        // seam.
        const Point near = o.wander_target(rng, true, 1950);
        EXPECT_TRUE(near.x >= 1900 || near.x <= 200) << near.x;
    }
}

TEST(OctopusTouch, StrokedSheCurlsUpBlushesFloatsHeartsAndGrowsFond) {
    const Ground ground = flat_ground();
    const OctopusInputs in = calm_water(ground);
    Octopus o = resting_at(300, in);
    // Camouflage and going_home are both set so the test can show that a stroke clears them.
    o.camouflage = 5;
    o.going_home = true;
    o.stroke_start(300, 190);
    EXPECT_EQ(o.state, OctopusState::BeingStroked);
    EXPECT_FALSE(o.camouflaged());
    EXPECT_FALSE(o.going_home);
    EXPECT_EQ(o.describe(), "being stroked (blushing)");
    Rng rng(2);
    int hearts = 0;
    // Each step strokes at a slightly different x; 10 s of stroking adds 10 fondness, a rate of 1
    // per second.
    for (int i = 0; i < 200; ++i) {  // ten seconds
        o.stroke(300 + (i % 10), 190);
        if (o.update(rng, in, 0.05, 640).heart) ++hearts;
    }
    EXPECT_NEAR(o.fondness, 10, 1e-6);
    EXPECT_GT(hearts, 5);
    // The second colour with blue above 140 is the pink of her blush.
    EXPECT_GT(o.colors()[1].blue, 140) << "pink";
    o.stroke_end(rng);
    EXPECT_EQ(o.state, OctopusState::Resting);
    // Once let go, she rests for at least 6 s.
    EXPECT_GE(o.rest_for, 6);
    EXPECT_EQ(o.describe(), "resting (calm)");
    // Two more 10 s holds, with the hand kept still, are expected to make her fond of you.
    for (int round = 0; round < 2; ++round) {
        o.stroke_start(300, 190);
        run(o, rng, in, 10);
        o.stroke_end(rng);
    }
    EXPECT_EQ(o.describe(), "resting (fond of you)") << o.fondness;
}

TEST(OctopusTouch, AHoldOnHerCaveMakesHerPeekAndAJetIsLeftAlone) {
    const Ground ground = flat_ground();
    const OctopusInputs in = calm_water(ground);
    Octopus home(300, 200);
    // A hold at (300, 195) on her den while she is inside makes her peek out; a hold during a jet,
    // and its release, leave the jet running.
    home.stroke_start(300, 195);
    EXPECT_EQ(home.state, OctopusState::PeekingOut);
    Octopus o = resting_at(300, in);
    o.state = OctopusState::Jetting;
    o.stroke_start(300, 190);
    EXPECT_EQ(o.state, OctopusState::Jetting);
    Rng rng(1);
    o.stroke_end(rng);
    EXPECT_EQ(o.state, OctopusState::Jetting);
}

TEST(OctopusTouch, ShynessKeepsHerCamouflagedAndInHerDenUntilItRunsOut) {
    const Ground ground = flat_ground();
    const OctopusInputs in = calm_water(ground);
    Octopus o = resting_at(250, in);
    o.rest_for = 0.5;
    // shy keeps the larger of the old and the new shyness, so 3 after 8 leaves 8.
    o.shy(8);
    o.shy(3);  // at least: a shorter fright does not cut it short
    EXPECT_EQ(o.shyness, 8);
    Rng rng(4);
    // 7.5 s is short of the 8 s of shyness: her 0.5 s rest ended long before, yet she stays
    // Resting and camouflaged.
    run(o, rng, in, 7.5);
    EXPECT_EQ(o.state, OctopusState::Resting);
    EXPECT_EQ(o.describe(), "hiding in plain sight (camouflaged)");

    Octopus home(300, 200);
    // 60 s of shyness outlasts 50 s of updates, so she never leaves the den.
    home.shy(60);
    run(home, rng, in, 50);
    EXPECT_EQ(home.state, OctopusState::InCave) << "she stays in while shy";

    Octopus calm(300, 200);
    // An infinite and a NaN duration are both ignored, leaving shyness at 0.
    calm.shy(std::numeric_limits<double>::infinity());
    calm.shy(std::nan(""));
    EXPECT_EQ(calm.shyness, 0) << "a fright that never ends is no fright";
}

TEST(OctopusTouch, AsleepSheIsStirredByAClickAndWakesOnlyByDayAfterFourSeconds) {
    const Ground ground = flat_ground();
    OctopusInputs night = calm_water(ground);
    night.night = true;
    for (std::uint64_t seed = 1; seed < 6; ++seed) {
        Octopus o(300, 200);
        o.state = OctopusState::Asleep;
        Rng rng(seed);
        int dozes = 0;
        // 1200 steps are 60 s of night: she dozes at least once but stays asleep.
        for (int i = 0; i < 1200; ++i)
            if (o.update(rng, night, 0.05, 640).doze) ++dozes;
        EXPECT_EQ(o.state, OctopusState::Asleep) << "never wakes on her own at night";
        EXPECT_GT(dozes, 0);
        // A click makes her half awake without waking her.
        o.poke(rng, 300, 190);
        EXPECT_EQ(o.describe(), "half awake (calm)");
        EXPECT_EQ(o.state, OctopusState::Asleep);
    }
    const OctopusInputs day = calm_water(ground);
    int woke = 0;
    for (std::uint64_t seed = 1; seed < 20; ++seed) {
        Octopus o(300, 200);
        o.state = OctopusState::Asleep;
        Rng rng(seed);
        // By day she sleeps through the first 3.95 s; after 60 s more, over 15 of the 19 seeds
        // must have woken.
        run(o, rng, day, 3.95);
        EXPECT_EQ(o.state, OctopusState::Asleep);
        run(o, rng, day, 60);
        if (o.state != OctopusState::Asleep) ++woke;
    }
    EXPECT_GT(woke, 15);
}

}  // namespace
}  // namespace kumiro::reef
