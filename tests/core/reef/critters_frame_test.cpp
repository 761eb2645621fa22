// Which frame a critter shows and where a click hits it.
#include <gtest/gtest.h>

#include "tests/core/reef/critters_fixture.hpp"

namespace kumiro::reef {
namespace {

namespace cf = critter_fixture;

struct FrameCase {
    Plan plan;
    CritterState state;
    double phase;
    double level;
    const char* frame;
};

class CritterFrames : public ::testing::TestWithParam<FrameCase> {};

// Each row puts a critter at the origin with home_x 0 and then sets only state, phase and level,
// so the expected frame rests on those three fields. The fixture's timer of 1000 and facing of 1
// are left as they are.
TEST_P(CritterFrames, ShowsTheFrameOfItsStateAndPhase) {
    const FrameCase f = GetParam();
    Critter c = cf::critter(f.plan, 0, 0);
    c.state = f.state;
    c.phase = f.phase;
    c.level = f.level;
    c.home_x = 0;
    EXPECT_EQ(c.frame(), f.frame);
}

// Most rows keep level at 2 and vary phase. The slug rows trace the cycle: 0.76 s lands in the
// second half-second, 1.9 s in the fourth, and 2.1 s comes back to crawl0 because four half-second
// steps fill two seconds. For the moray and the garden eel, level picks the frame: a low level
// gives hide and higher levels give the out or up frames. For the moray, phase then supplies the
// index after the underscore.
INSTANTIATE_TEST_SUITE_P(
    Table, CritterFrames,
    ::testing::Values(
        // The slug's four crawl frames step on whole half-seconds, not fractions of them.
        FrameCase{Plan::Slug, CritterState::Moving, 0.3, 2, "crawl0"},
        FrameCase{Plan::Slug, CritterState::Moving, 0.76, 2, "crawl1"},
        FrameCase{Plan::Slug, CritterState::Moving, 1.9, 2, "crawl3"},
        FrameCase{Plan::Slug, CritterState::Moving, 2.1, 2, "crawl0"},
        FrameCase{Plan::Slug, CritterState::Shy, 1.9, 2, "shy"},
        FrameCase{Plan::Slug, CritterState::Still, 1.9, 2, "crawl0"},
        FrameCase{Plan::Star, CritterState::Moving, 1.7, 2, "creep1"},
        FrameCase{Plan::Star, CritterState::Still, 3.3, 2, "creep0"},
        FrameCase{Plan::Crab, CritterState::Moving, 0.15, 2, "walk1"},
        FrameCase{Plan::Crab, CritterState::Waving, 0.15, 2, "wave"},
        FrameCase{Plan::Hermit, CritterState::Hiding, 0.3, 2, "hide"},
        FrameCase{Plan::Hermit, CritterState::SizingUp, 0.3, 2, "walk0"},
        FrameCase{Plan::Hermit, CritterState::Moving, 0.3, 2, "walk1"},
        FrameCase{Plan::Shrimp, CritterState::Still, 0.7, 2, "idle1"},
        FrameCase{Plan::Shrimp, CritterState::Hopping, 0.7, 2, "hop"},
        FrameCase{Plan::Stingray, CritterState::Resting, 0.7, 2, "rest"},
        FrameCase{Plan::Stingray, CritterState::Gliding, 0.7, 2, "glide2"},
        FrameCase{Plan::EagleRay, CritterState::Gliding, 1.0, 2, "glide3"},
        FrameCase{Plan::Shark, CritterState::Gliding, 1.1, 2, "swim3"},
        FrameCase{Plan::Squid, CritterState::Hovering, 0.95, 2, "hover3"},
        FrameCase{Plan::Squid, CritterState::Jetting, 0.95, 2, "jet"},
        FrameCase{Plan::Cuttle, CritterState::Waving, 0.95, 2, "wave"},
        FrameCase{Plan::Jelly, CritterState::Hovering, 0.7, 2, "pulse2"},
        FrameCase{Plan::Jelly, CritterState::Hovering, 1.38 + 0.1, 2, "pulse0"},
        FrameCase{Plan::Moray, CritterState::Hovering, 0, 0.4, "hide"},
        FrameCase{Plan::Moray, CritterState::Hovering, 0, 3.2, "out2_0"},
        FrameCase{Plan::Moray, CritterState::Hovering, 1, 7, "out4_1"},
        FrameCase{Plan::GardenEel, CritterState::Hovering, 0, 0.9, "up0"},
        FrameCase{Plan::GardenEel, CritterState::Hovering, 0, 0.5, "mid"},
        FrameCase{Plan::GardenEel, CritterState::Hovering, 0, 0.2, "low"},
        FrameCase{Plan::GardenEel, CritterState::Hovering, 0, 0.1, "hide"}));

// Covers a negative phase, a huge one, zero and a fraction for each plan in turn. A frame name for
// which the family's wardrobe returns no pieces for the critter's outfit would draw nothing, so
// pieces() must never come back empty.
TEST(CritterFrameSafety, AnyPhaseGivesAFrameTheWardrobeHas) {
    const Wardrobes wardrobes = cf::wardrobes();
    // Plan(p) assumes plans are numbered 0 to plan_count - 1 with no gaps.
    for (std::size_t p = 0; p < plan_count; ++p) {
        Critter c = cf::critter(Plan(p), 0, 0);
        for (double phase : {-3.7, 0.0, 1e6, 12.345}) {
            c.phase = phase;
            const auto& w = wardrobes[std::size_t(plan_family(c.plan))].wardrobe;
            EXPECT_FALSE(w.pieces(c.outfit, c.frame()).empty()) << c.frame();
        }
    }
}

// The tests read hit() as a score: under 0.01 counts as right on the critter and over 1 as a miss.
// Facing -1 puts the head on the left, so at level 5 the head sits 29 px left of and 7.8 px above
// the body point. At level 0.2 only a spot by the hole still scores as a hit.
TEST(CritterHit, AMorayIsHitAtItsHeadAsFarOutAsItLeans) {
    Critter moray = cf::critter(Plan::Moray, 100, 150);
    moray.facing = -1;
    moray.level = 5;  // leaning 26 px out
    EXPECT_LT(moray.hit(100 - 29, 150 - 7.8, cf::world), 0.01);
    EXPECT_GT(moray.hit(100, 150, cf::world), 1);
    moray.level = 0.2;  // in its hole
    EXPECT_LT(moray.hit(97, 150, cf::world), 0.01);
}

TEST(CritterHit, DistancesWrapRoundTheWorld) {
    const Critter shark = cf::critter(Plan::Shark, 5, 100);
    // A click at 792 is 13 px left of x 5 when measured round the 800 px seam (5 + 800 - 792). The
    // score there is 0.5, so hit() does not return raw pixels.
    EXPECT_NEAR(shark.hit(cf::world - 8, 100, cf::world), 0.5, 1e-9);
    Critter eel = cf::critter(Plan::GardenEel, 300, 200);
    eel.level = 1;
    // At level 1 the eel is hit 20 px above its base.
    EXPECT_LT(eel.hit(300, 180, cf::world), 0.01);
}

// Both slugs lie on the same row, and every click is 3 px above them. A click at 105 is 1 px from
// the slug at 106 and 5 px from the one at 100, so at() returns index 1. A click at 101 returns
// index 0. A click at 300 is far from both, and at() returns an empty result.
TEST(CrittersAt, PicksTheNearestHit) {
    Critters critters;
    critters.critters.push_back(cf::critter(Plan::Slug, 100, 200));
    critters.critters.push_back(cf::critter(Plan::Slug, 106, 200));
    EXPECT_EQ(critters.at(105, 197, cf::world), 1u);
    EXPECT_EQ(critters.at(101, 197, cf::world), 0u);
    EXPECT_FALSE(critters.at(300, 197, cf::world));
}

}  // namespace
}  // namespace kumiro::reef
