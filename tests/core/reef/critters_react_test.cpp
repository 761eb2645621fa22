// How critters answer clicks, the pointer, each other and the passers-by's timers.
#include <gtest/gtest.h>

#include "tests/core/reef/critters_fixture.hpp"

namespace kumiro::reef {
namespace {

namespace cf = critter_fixture;

// Every Pond shares one set of wardrobes, built on first use, so each test does not parse the
// wardrobe JSON of every family again.
const Wardrobes& shared_wardrobes() {
    static const Wardrobes dressers = cf::wardrobes();
    return dressers;
}

// Holds everything Critters::update needs for one reef. The generator is seeded with 12, so each
// test replays the same draws. The wardrobes are held by reference to the shared static set.
struct Pond {
    Ground ground = cf::ground();
    const Wardrobes& wardrobes = shared_wardrobes();
    Rng rng{12};
    Maker maker;
    Critters critters;

    // Advances the reef by one frame, 1/30 s unless dt is given, and hands back that frame's
    // CritterFrame.
    CritterFrame step(const Surroundings& a, double dt = 1.0 / 30) {
        return critters.update(rng, maker, wardrobes, ground, dt, a);
    }
};

// The click at x 95 is 5 px left of the ray, so the ray turns to face +1. Its new home lands 90 to
// 160 px to the right, at 190 to 260. A second poke gives no effect because the ray is gliding by
// then and no longer resting.
TEST(CrittersPoke, AStingrayPuffsSandOnlyWhenItWasResting) {
    Pond pond;
    pond.critters.critters.push_back(cf::critter(Plan::Stingray, 100, 200));
    const auto first = pond.critters.poke(0, pond.rng, 95, cf::world);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].puff, CritterEffect::Puff::Sand);
    const Critter& ray = pond.critters.critters[0];
    EXPECT_EQ(ray.state, CritterState::Gliding);
    EXPECT_EQ(ray.facing, 1);  // away from the click on its left
    EXPECT_GE(ray.home_x, 190);
    EXPECT_LE(ray.home_x, 260);
    EXPECT_TRUE(pond.critters.poke(0, pond.rng, 95, cf::world).empty());
}

// The click falls right on the squid's x, and the squid is expected to shoot left at vx -48. A
// single 0.1 s step is then enough to move it below x 100.
TEST(CrittersPoke, SquidJetsAwayInking) {
    Pond pond;
    pond.critters.critters.push_back(cf::critter(Plan::Squid, 100, 100));
    const auto effects = pond.critters.poke(0, pond.rng, 100, cf::world);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].puff, CritterEffect::Puff::Ink);
    EXPECT_EQ(pond.critters.critters[0].state, CritterState::Jetting);
    EXPECT_EQ(pond.critters.critters[0].vx, -48);
    pond.step(cf::around(pond.ground), 0.1);
    EXPECT_LT(pond.critters.critters[0].x, 100);
}

// A click 10 px to the right of the jelly moves its target from 0 to -2, that is, to the left.
TEST(CrittersPoke, AJellyIsPushedAwayFromTheClick) {
    Pond pond;
    pond.critters.critters.push_back(cf::critter(Plan::Jelly, 100, 100));
    pond.critters.critters[0].target = 0;
    pond.critters.poke(0, pond.rng, 110, cf::world);
    EXPECT_EQ(pond.critters.critters[0].target, -2);
}

// The pointer is moved every frame to stay 5 px above the crab for 17 s (510 frames). Only changes
// into Waving are counted. With a six-second gap, waves come at 0, 6 and 12 s, and a fourth would
// need 18 s.
TEST(CrittersPointer, ACrabWavesAtMostOnceEverySixSeconds) {
    Pond pond;
    pond.critters.critters.push_back(cf::critter(Plan::Crab, 100, 200));
    Surroundings a = cf::around(pond.ground);
    a.pointer = true;
    int waves = 0;
    CritterState was = CritterState::Still;
    for (int frame = 0; frame < 30 * 17; ++frame) {
        const Critter& crab = pond.critters.critters[0];
        a.pointer_x = crab.x;  // the pointer stays right on it
        a.pointer_y = crab.y - 5;
        pond.step(a);
        const CritterState now = pond.critters.critters[0].state;
        if (now == CritterState::Waving && was != CritterState::Waving) ++waves;
        was = now;
    }
    EXPECT_EQ(waves, 3);  // at 0, 6 and 12 s
}

// Both hermits start 5 px apart, on the move, with timers far from running out.
TEST(CrittersHermits, SizeEachOtherUpAndNotAgainForThirtySeconds) {
    Pond pond;
    pond.critters.critters.push_back(cf::critter(Plan::Hermit, 100, 200));
    pond.critters.critters.push_back(cf::critter(Plan::Hermit, 105, 200));
    // Each frame resets the positions, the state and the timers, so nothing but the cooldown can
    // keep the pair from meeting again.
    const auto put_back = [&] {
        for (std::size_t i = 0; i < 2; ++i) {
            Critter& h = pond.critters.critters[i];
            h.x = 100 + 5.0 * double(i);
            h.state = CritterState::Moving;
            h.timer = 1000;
        }
    };
    put_back();
    const Surroundings a = cf::around(pond.ground);
    pond.step(a);
    for (const Critter& h : pond.critters.critters) {
        EXPECT_EQ(h.state, CritterState::SizingUp);
        EXPECT_EQ(h.cooldown, 30);
    }
    // The two face each other: the left one at x 100 faces +1 and the right one at x 105 faces -1.
    EXPECT_EQ(pond.critters.critters[0].facing, 1);
    EXPECT_EQ(pond.critters.critters[1].facing, -1);
    // Kept side by side and on the move, they meet again only once the 30 s are up.
    int again = -1;
    // Stops at the first new SizingUp, or after 31 s if none comes. The window of 899 to 901
    // frames allows one frame either side of 30 s at 30 frames a second.
    for (int frame = 1; frame <= 30 * 31 && again < 0; ++frame) {
        put_back();
        pond.step(a);
        if (pond.critters.critters[0].state == CritterState::SizingUp) again = frame;
    }
    EXPECT_GE(again, 30 * 30 - 1);
    EXPECT_LE(again, 30 * 30 + 1);
}

// Each of 200 seeds gives a fresh pair whose outfit choices start as {0} and {1}. A swap shows as
// the first hermit holding {1}, and the second must then hold {0}. The bounds of 51 to 109 swaps
// out of 200 mean swapping is neither rare nor certain.
TEST(CrittersHermits, SometimesSwapShells) {
    int swaps = 0;
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        Pond pond;
        pond.rng = Rng(seed);
        pond.critters.critters.push_back(cf::critter(Plan::Hermit, 100, 200));
        pond.critters.critters.push_back(cf::critter(Plan::Hermit, 105, 200));
        pond.critters.critters[0].outfit.choice = {0};
        pond.critters.critters[1].outfit.choice = {1};
        for (Critter& h : pond.critters.critters) h.state = CritterState::Moving;
        pond.step(cf::around(pond.ground));
        const auto& one = pond.critters.critters[0].outfit.choice;
        if (one == std::vector<std::uint32_t>{1}) {
            ++swaps;
            EXPECT_EQ(pond.critters.critters[1].outfit.choice, std::vector<std::uint32_t>{0});
        }
    }
    EXPECT_GT(swaps, 50);
    EXPECT_LT(swaps, 110);
}

// The first send for an eagle ray returns a value, but a second one is refused while the first ray
// is still crossing, so one ray is counted and one is passing.
TEST(CrittersPassers, AnEagleRayIsNotSentWhileOneIsPassing) {
    Pond pond;
    const auto first = pond.critters.send(pond.rng, pond.maker, pond.wardrobes, Plan::EagleRay,
                                          View{0, 200, cf::world});
    ASSERT_TRUE(first);
    EXPECT_FALSE(pond.critters.send(pond.rng, pond.maker, pond.wardrobes, Plan::EagleRay,
                                    View{0, 200, cf::world}));
    EXPECT_EQ(pond.critters.count(Plan::EagleRay), 1u);
    EXPECT_EQ(pond.critters.passing().size(), 1u);
}

// The three timers are pushed to 1e9 so that no shark, ray or turnover starts by itself during the
// run. After 25 s the shark has covered 425 px at 17 px/s and is still crossing. Two more seconds
// take it away.
TEST(CrittersPassers, APasserCrossesTheViewAndLeaves) {
    Pond pond;
    pond.critters.shark_timer = 1e9;
    pond.critters.ray_timer = 1e9;
    pond.critters.turnover_timer = 1e9;
    pond.critters.send(pond.rng, pond.maker, pond.wardrobes, Plan::Shark, View{0, 200, cf::world});
    ASSERT_TRUE(pond.critters.shark());
    const Surroundings a = cf::around(pond.ground);
    for (int frame = 0; frame < 30 * 25; ++frame) pond.step(a);  // 425 px at 17 px/s
    EXPECT_TRUE(pond.critters.shark());
    for (int frame = 0; frame < 30 * 2; ++frame) pond.step(a);
    EXPECT_FALSE(pond.critters.shark());
}

// The shark timer is already at 1, yet 30 s of night neither sends a shark nor changes the timer.
// Once it is day, 1.5 s is enough for the timer to run out. A shark then comes and the timer is
// set again to at least 600 s.
TEST(CrittersPassers, NoSharkComesAtNight) {
    Pond pond;
    pond.critters.shark_timer = 1;
    pond.critters.ray_timer = 1e9;
    pond.critters.turnover_timer = 1e9;
    cf::run(pond.critters, pond.rng, pond.maker, pond.wardrobes, pond.ground,
            cf::around(pond.ground, true), 30);
    EXPECT_FALSE(pond.critters.shark());
    EXPECT_EQ(pond.critters.shark_timer, 1);
    cf::run(pond.critters, pond.rng, pond.maker, pond.wardrobes, pond.ground,
            cf::around(pond.ground, false), 1.5);
    ASSERT_TRUE(pond.critters.shark());
    EXPECT_GE(pond.critters.shark_timer, 600);
}

// The fish is 20 px right of the moray and 5 px above it. Over 3 s, the curious moray (0.8)
// reaches level 5 exactly. The shy one (0.1) never goes above 2 and ends at level 1.
TEST(CrittersMoray, ACuriousMorayLeansRightOutAtAFishAShyOneBarely) {
    for (const double curious : {0.8, 0.1}) {
        Pond pond;
        pond.critters.turnover_timer = 1e9;
        pond.critters.ray_timer = pond.critters.shark_timer = 1e9;
        pond.critters.critters.push_back(cf::critter(Plan::Moray, 400, 170, curious));
        Surroundings a = cf::around(pond.ground);
        a.fish.push_back({420, 165});
        double highest = 0;
        for (int frame = 0; frame < 30 * 3; ++frame) {
            pond.step(a);
            highest = std::max(highest, pond.critters.critters[0].level);
        }
        if (curious > 0.5) {
            EXPECT_DOUBLE_EQ(highest, 5);
        } else {
            EXPECT_LE(highest, 2);
            EXPECT_DOUBLE_EQ(pond.critters.critters[0].level, 1);
        }
    }
}

// The pointer is 10 px right of the eel and 15 px above it. One step of 0.25 s drops its level
// from 1 to 0. Eight seconds without the pointer bring it back to exactly 1.
TEST(CrittersGardenEel, DucksWhenThePointerPassesOverAndRisesAgain) {
    Pond pond;
    pond.critters.turnover_timer = 1e9;
    pond.critters.ray_timer = pond.critters.shark_timer = 1e9;
    pond.critters.critters.push_back(cf::critter(Plan::GardenEel, 300, 200));
    pond.critters.critters[0].level = 1;
    Surroundings a = cf::around(pond.ground);
    a.pointer = true;
    a.pointer_x = 310;
    a.pointer_y = 185;
    pond.step(a, 0.25);
    EXPECT_DOUBLE_EQ(pond.critters.critters[0].level, 0);
    a.pointer = false;
    cf::run(pond.critters, pond.rng, pond.maker, pond.wardrobes, pond.ground, a, 8);
    EXPECT_DOUBLE_EQ(pond.critters.critters[0].level, 1);
}

// The star starts on the fixture's crack at 250 and is set moving. After ten minutes it must still
// stand on a crack, as Ground::crack_at reports.
TEST(CrittersStar, KeepsToItsCrack) {
    Pond pond;
    pond.critters.turnover_timer = 1e9;
    pond.critters.ray_timer = pond.critters.shark_timer = 1e9;
    pond.critters.critters.push_back(cf::critter(Plan::Star, 250, 200));
    pond.critters.critters[0].state = CritterState::Moving;
    cf::run(pond.critters, pond.rng, pond.maker, pond.wardrobes, pond.ground,
            cf::around(pond.ground), 600);
    EXPECT_TRUE(pond.ground.crack_at(pond.critters.critters[0].x));
}

// The shark moves 1 px a frame. A scare must come out at the shark's current point on the frame it
// first shows, then every half second. At 30 frames a second that means frames 0 and 15, so there
// are two scares in one second. An update with no shark gives no scare and starts the count over,
// so the next shark scares at once.
TEST(CritterReact, ASharkScaresWhereItIsAtOnceAndEveryHalfSecond) {
    SharkScares scares;
    int count = 0;
    for (int frame = 0; frame < 30; ++frame) {  // one second at 30 frames a second
        const Point shark{double(frame), 100};
        if (const auto at = scares.update(shark, 1.0 / 30)) {
            EXPECT_EQ(at->x, shark.x);
            EXPECT_EQ(at->y, 100);
            if (count == 0) {
                EXPECT_EQ(frame, 0) << "the first scare comes as the shark shows";
            }
            ++count;
        }
    }
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(scares.update(std::nullopt, 1.0 / 30)) << "no shark, no scare";
    EXPECT_TRUE(scares.update(Point{0, 0}, 1.0 / 30)) << "the next shark scares at once";
}

}  // namespace
}  // namespace kumiro::reef
