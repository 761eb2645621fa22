// A frame of the reef: the clock, the camera, the passers-by of the water and the small
// things that age away.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/loop.hpp"
#include "tests/core/reef/reef_assets.hpp"

namespace kumiro::reef {
namespace {

using tiny::tiny_reef;
using tiny::TinyReef;

// Each bad frame time (NaN, negative, zero or infinite) must leave both the clock and the camera
// where they were. An overlong frame is clamped: after 0.1 s and then a 10 s frame, the clock
// reads 0.1 + 0.25 = 0.35.
TEST(ReefUpdate, ABadFrameTimeAdvancesNothing) {
    auto reef = tiny_reef();
    // One real frame first, so the recorded clock and camera are those of a running reef rather
    // than a freshly built one.
    reef->update(0.1);
    const double clock = reef->clock();
    const double camera = reef->state().camera.x;
    // Panning is on so that any bad frame that got through would also show as camera movement, not
    // only as clock change.
    reef->set_panning(true);
    for (double dt : {std::nan(""), -1.0, 0.0, -std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::infinity()})
        reef->update(dt);
    EXPECT_EQ(reef->clock(), clock);
    EXPECT_EQ(reef->state().camera.x, camera);
    // A long stall counts as a quarter second.
    reef->update(10);
    EXPECT_DOUBLE_EQ(reef->clock(), clock + 0.25);
}

// The camera starts 190 px left of den_x. Forty frames of 0.25 s at 5 px/s move it 50 px. From
// world - 1, one 0.25 s frame gives world + 0.25, which wraps to 0.25.
TEST(ReefUpdate, TheCameraStartsBesideTheDenAndPansRoundTheWorld) {
    auto reef = tiny_reef();
    EXPECT_DOUBLE_EQ(reef->state().camera.x, TinyReef::den_x - 190);
    reef->set_panning(true);
    EXPECT_FALSE(reef->wants_full_frame_rate()) << "the slow pan takes the steady rate";
    for (int i = 0; i < 40; ++i) reef->update(0.25);  // 10 s at 5 px/s
    EXPECT_NEAR(reef->state().camera.x, TinyReef::den_x - 190 + 50, 1e-9);
    reef->set_camera_x(TinyReef::world - 1);
    reef->update(0.25);
    EXPECT_NEAR(reef->state().camera.x, 0.25, 1e-9) << "wraps";
}

// "find" sets a camera target 160 px left of den_x, starting from 250 px right of it. The reef
// asks for full frame rate while the target is set; on landing exactly on the target, the target
// is cleared and the steady rate returns.
TEST(ReefUpdate, FindingTheOctopusGlidesTheCameraOverToHer) {
    auto reef = tiny_reef();
    reef->set_camera_x(TinyReef::den_x + 250);
    reef->act("find");
    ASSERT_TRUE(reef->state().camera.target);
    EXPECT_DOUBLE_EQ(*reef->state().camera.target, TinyReef::den_x - 160);
    EXPECT_TRUE(reef->wants_full_frame_rate());
    // At most 200 frames of 1/30 s (about 6.7 s). The loop stops as soon as the target clears.
    for (int i = 0; i < 200 && reef->state().camera.target; ++i) reef->update(1.0 / 30);
    EXPECT_FALSE(reef->state().camera.target);
    EXPECT_DOUBLE_EQ(reef->state().camera.x, TinyReef::den_x - 160);
    EXPECT_FALSE(reef->wants_full_frame_rate());
}

// Density starts at 3 and set_density clamps into [1, 5]: 0 becomes 1 and 9 becomes 5. A
// device-pixel value below 1, or NaN, is held at 1.
TEST(ReefUpdate, DensityIsKeptBetweenOneAndFive) {
    auto reef = tiny_reef();
    EXPECT_EQ(reef->state().density, 3u);
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> cases = {
        {0, 1}, {1, 1}, {4, 4}, {5, 5}, {9, 5}};
    for (const auto& [level, kept] : cases) {
        reef->set_density(level);
        EXPECT_EQ(reef->state().density, kept) << level;
    }
    reef->set_device_pixels(0.5);
    EXPECT_EQ(reef->state().device_pixels, 1);
    reef->set_device_pixels(std::nan(""));
    EXPECT_EQ(reef->state().device_pixels, 1);
}

// The first 0.1 s frame brings a turtle in and sets the next turtle more than 200 s away. Crossing
// the 268 px view plus 90 px at 11 px/s takes (268 + 90) / 11 ≈ 32.5 s, so 140 frames of 0.25 s
// (35 s) see it gone.
TEST(ReefUpdate, ATurtleComesInTheFirstFrameAndGoesAfterCrossingTheView) {
    auto reef = tiny_reef();
    reef->update(0.1);
    ASSERT_TRUE(reef->state().life.turtle.active);
    EXPECT_GT(reef->state().life.turtle_countdown, 200);
    // 11 px/s over the view (268 px) and 90 more: gone within 33 s.
    for (int i = 0; i < 140; ++i) reef->update(0.25);
    EXPECT_FALSE(reef->state().life.turtle.active);
    // The status string must still hold "last input: -", as no act call was made.
    EXPECT_NE(reef->status().find("last input: -"), std::string::npos);
}

// The countdown to the first whale is at least 900 s, the same floor checked after an asked-for
// whale below, so one 0.25 s frame brings none.
TEST(ReefUpdate, TheFirstWhaleIsAsFarOffAsAnyOther) {
    auto reef = tiny_reef();
    EXPECT_GE(reef->state().life.whale_countdown, 900);
    reef->update(0.25);
    EXPECT_FALSE(reef->state().life.whale.active);
}

// With the countdown at 0 and the hour at 23, 100 s of frames bring no whale. The countdown stays
// at 0 rather than being re-armed. act("whale") starts one at once regardless and sets the
// countdown to at least 900 s.
TEST(ReefUpdate, NoWhaleOnItsOwnAtNightButOneWhenAsked) {
    auto reef = tiny_reef();
    reef->state().life.whale_countdown = 0;
    reef->set_hour(23);
    ASSERT_TRUE(reef->state().night());
    for (int i = 0; i < 400; ++i) reef->update(0.25);
    EXPECT_FALSE(reef->state().life.whale.active);
    EXPECT_EQ(reef->state().life.whale_countdown, 0) << "it waits for daylight";

    reef->act("whale");
    EXPECT_TRUE(reef->state().life.whale.active);
    EXPECT_GE(reef->state().life.whale_countdown, 900);
    reef->update(0.25);
    // One frame with the whale active puts ", something big" into the status string.
    EXPECT_NE(reef->status().find(", something big"), std::string::npos);

    // A fresh reef by day: a 0.05 s countdown runs out inside one 0.1 s frame, and the whale
    // starts in that same frame.
    auto day = tiny_reef();
    day->set_hour(12);
    day->state().life.whale_countdown = 0.05;
    day->update(0.1);
    EXPECT_TRUE(day->state().life.whale.active) << "by day it comes when its time is up";
}

// Fish are cleared so none eats the flakes. Sprinkling at (400, 100) gives 6 to 10 flakes, each
// falling at 4 to 8 px/s and lying within 7 px of x 400.
TEST(ReefUpdate, FlakesDriftDownAndAreGoneAtTheRock) {
    auto reef = tiny_reef();
    reef->state().shoal.fish.clear();
    reef->sprinkle(400, 100);
    const std::size_t count = reef->state().flakes.size();
    ASSERT_GE(count, 6u);
    ASSERT_LE(count, 10u);
    for (const Flake& f : reef->state().flakes) {
        EXPECT_GE(f.fall, 4);
        EXPECT_LT(f.fall, 8);
        EXPECT_NEAR(f.x, 400, 7);
    }
    // The rock is at 200; at most 8 px/s from about 100 takes under 30 s.
    for (int i = 0; i < 130; ++i) reef->update(0.25);
    EXPECT_TRUE(reef->state().flakes.empty());
}

// After 150 s of frames on this calendar and hour, every mote has a finite position. Spawn motes
// rise (vy < 0) and stay at y >= 2; the rest stay strictly between 4 and 231. Exactly 90 non-spawn
// motes remain, so spawn motes come on top of that count.
TEST(ReefUpdate, MotesStayInTheWaterAndSpawnRisesOnSpawningNights) {
    auto reef = tiny_reef();
    reef->set_calendar({29 * 700, 0, 11});
    reef->set_hour(21);
    for (int i = 0; i < 600; ++i) reef->update(0.25);
    std::size_t spawn = 0;
    for (const Mote& m : reef->state().life.motes) {
        ASSERT_TRUE(std::isfinite(m.x) && std::isfinite(m.y));
        if (m.spawn) {
            ++spawn;
            EXPECT_LT(m.vy, 0);
            EXPECT_GE(m.y, 2);
        } else {
            EXPECT_GT(m.y, 4);
            EXPECT_LT(m.y, 231);
        }
    }
    EXPECT_GT(spawn, 0u);
    EXPECT_EQ(reef->state().life.motes.size() - spawn, 90u);
}

// A scare's age grows by the frame time: 0.25 after one frame. After 8 more frames (2.25 s in all)
// it has been removed.
TEST(ReefUpdate, ScaresParticlesAndSymbolsAgeAway) {
    auto reef = tiny_reef();
    reef->scare(100, 100);
    reef->update(0.25);
    ASSERT_EQ(reef->state().scares.size(), 1u);
    EXPECT_DOUBLE_EQ(reef->state().scares[0].age, 0.25);
    for (int i = 0; i < 8; ++i) reef->update(0.25);
    EXPECT_TRUE(reef->state().scares.empty());
}

// A seeded Rng makes the counts fixed: the ink cloud gives 9 particles and the sand puff 10.
TEST(ReefUpdate, InkAndSandPuffs) {
    Rng rng(5);
    std::vector<Particle> particles;
    ink_cloud(particles, rng, 10, 100, 1, 640);
    ASSERT_EQ(particles.size(), 9u);
    for (const Particle& p : particles) {
        EXPECT_FALSE(p.sand);
        // The bounds are ±9 shifted by -6, so each ink vx lies in [-15, 3).
        EXPECT_LT(p.vx, 9 - 6);  // pushed away behind her
        EXPECT_GE(p.vx, -9 - 6);
        // Ink starts within 4 px of x 10, measured with wrapping over the 640 px width.
        EXPECT_GE(wrapped_distance(10, p.x, 640), -4);
        EXPECT_LT(wrapped_distance(10, p.x, 640), 4);
    }
    particles.clear();
    sand_puff(particles, rng, 5, 200, 640);
    ASSERT_EQ(particles.size(), 10u);
    for (const Particle& p : particles) {
        // Sand starts with age 1.2, moves upward at least 2 px/s, and has x inside [0, 640).
        EXPECT_TRUE(p.sand);
        EXPECT_DOUBLE_EQ(p.age, 1.2);
        EXPECT_LE(p.vy, -2);
        EXPECT_GE(p.x, 0);
        EXPECT_LT(p.x, 640);
    }
    // Sand sinks back and ink rises; both are gone at four seconds.
    std::vector<Particle> two = {{0, 100, 0, 0, 0, true}, {0, 100, 0, 0, 0, false}};
    age_particles(two, 1, 640);
    EXPECT_GT(two[0].vy, 0);
    EXPECT_LT(two[1].vy, 0);
    age_particles(two, 2.9, 640);
    EXPECT_EQ(two.size(), 2u);
    age_particles(two, 0.2, 640);
    EXPECT_TRUE(two.empty());
}

// The test runs in both states. A fresh reef's octopus counts as in her cave; Resting takes her
// out. A whale that has just started raises shyness to about 8 (at least 7.9) only outside the
// cave. The next frame, with the whale already under way, adds nothing.
TEST(ReefUpdate, AWhaleGoingOverMakesHerShyUnlessSheIsInHerCave) {
    for (const bool in_cave : {true, false}) {
        auto reef = tiny_reef();
        reef->set_hour(12);
        reef->update(0.1);  // the day's first whale, if any, has started
        // The day's own whale is switched off, so act("whale") starts a new one whose first frame
        // is the one measured.
        reef->state().life.whale.active = false;
        if (!in_cave) reef->state().octopus.state = OctopusState::Resting;
        reef->state().octopus.shyness = 0;
        reef->act("whale");
        reef->update(0.1);
        EXPECT_EQ(reef->state().octopus.shyness >= 7.9, !in_cave) << in_cave;
        // Only when it has just started.
        reef->state().octopus.shyness = 0;
        reef->update(0.1);
        EXPECT_EQ(reef->state().octopus.shyness, 0);
    }
}

// A hand-placed passing shark sits 150 px from the resting octopus. Over 30 frames of 1/30 s,
// exactly two scares appear at its pre-frame position, and shyness reaches at least 7. Moved to
// 170 px, one frame leaves shyness at 0, so her range lies between 150 and 170 px.
TEST(ReefUpdate, ASharkScaresTheWaterTwiceASecondAndMakesHerShyNearby) {
    auto reef = tiny_reef();
    reef->state().octopus.state = OctopusState::Resting;
    Critter shark;
    shark.plan = Plan::Shark;
    shark.passing = true;
    shark.x = reef->state().octopus.x + 150;
    shark.y = 100;
    reef->state().critters.critters.push_back(shark);
    std::size_t at_shark = 0;
    for (int i = 0; i < 30; ++i) {  // one second
        // The scare goes off where the shark is before it swims on this frame.
        const auto before = reef->state().critters.shark();
        ASSERT_TRUE(before);
        reef->update(1.0 / 30);
        for (const Scare& s : reef->state().scares)
            if (s.x == before->x && s.y == before->y && s.age < 1.0 / 30 + 1e-9) ++at_shark;
    }
    EXPECT_EQ(at_shark, 2u);
    EXPECT_GE(reef->state().octopus.shyness, 7);

    reef->state().critters.critters[0].x = reef->state().octopus.x + 170;
    reef->state().octopus.shyness = 0;
    reef->update(0.1);
    EXPECT_EQ(reef->state().octopus.shyness, 0) << "too far off to worry her";
}

}  // namespace
}  // namespace kumiro::reef
