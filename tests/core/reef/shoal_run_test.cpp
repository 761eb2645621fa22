// A long, busy run: thousands of frames of everything the reef does to its shoal at random,
// and after every frame every fish and school still where a fish can be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/reef/fish.hpp"
#include "tests/core/reef/shoal_fixture.hpp"

namespace kumiro::reef {
namespace {

using namespace fixture;

// Rock that rises and falls, breaks the surface in one stretch, and has cracks.
Ground rough_ground(Rng& rng) {
    // Columns run across the whole world, one top and one sand value per x, so both vectors end up
    // world long.
    Ground ground;
    ground.width = world;
    for (int x = 0; x < world; ++x) {
        // The sine has a period of about 314 px (2π / 0.02) and swings 60 px either side of 150.
        // The jitter from rng.unit() keeps neighbouring columns from being smooth.
        int top = 150 + static_cast<int>(60 * std::sin(x * 0.02) + 10 * rng.unit());
        if (x >= 600 && x < 640) top = 4;  // a rock above the water line
        ground.top.push_back(top);
        // x % 37 < 4 cuts a crack four columns wide every 37 columns, where the sand sits 8 px
        // below the rock top; elsewhere sand and top match.
        ground.sand.push_back(x % 37 < 4 ? top + 8 : top);
    }
    return ground;
}

// Checks every rule the reef must keep on one frame. ASSERT stops at the first broken fish, and
// the frame in each message says when it broke.
void expect_sound(const Shoal& shoal, const Ground& ground, int frame) {
    // Fish may sit up to 10 px below the deepest rock top, as in a crack, but never deeper.
    const double deepest = *std::ranges::max_element(ground.top) + 10.0;
    for (std::size_t i = 0; i < shoal.fish.size(); ++i) {
        const Fish& f = shoal.fish[i];
        ASSERT_TRUE(std::isfinite(f.x) && std::isfinite(f.y)) << frame << " fish " << i;
        ASSERT_TRUE(std::isfinite(f.vx) && std::isfinite(f.vy)) << frame << " fish " << i;
        ASSERT_TRUE(std::isfinite(f.swim_phase) && std::isfinite(f.heading)) << frame;
        ASSERT_GE(f.x, 0) << frame;
        ASSERT_LT(f.x, world) << frame;
        ASSERT_GE(f.y, 20) << frame;
        ASSERT_LE(f.y, deepest) << frame;
        ASSERT_GE(f.hidden, 0) << frame;
        ASSERT_LE(f.hidden, 1) << frame;
        ASSERT_TRUE(f.facing == 1 || f.facing == -1) << frame;
        ASSERT_TRUE(std::isfinite(f.mode_timer)) << frame;
        // School and target indices must stay inside their vectors, since remove and populate
        // reshape those vectors mid-run.
        if (f.school) {
            ASSERT_LT(*f.school, shoal.schools.size()) << frame;
        }
        // Only Inspect and Drive aim at another fish, so target_fish is checked in those modes
        // alone, and a fish must never aim at itself.
        if (f.target == TargetKind::Fish &&
            (f.mode == FishMode::Inspect || f.mode == FishMode::Drive)) {
            ASSERT_LT(f.target_fish, shoal.fish.size()) << frame;
            ASSERT_NE(f.target_fish, i) << frame;
        }
    }
    for (const School& s : shoal.schools) {
        ASSERT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.heading));
        ASSERT_GE(s.x, 0);
        ASSERT_LT(s.x, world);
        // Schools are held to y 40 or deeper, with no bound on their depth.
        ASSERT_GE(s.y, 40);
    }
}

TEST(ReefShoalRun, ThousandsOfRandomFramesKeepEveryFishSound) {
    // events picks what the test does and rng is what the shoal draws from, so the shoal's draws
    // do not change the script of events.
    Rng events(77);
    Rng rng(78);
    const Ground ground = rough_ground(events);
    const Wardrobe wardrobe = fish_parts();
    Maker maker;
    Shoal shoal;
    std::uint32_t level = 5;
    double camera = 0;
    shoal.populate(level, rng, maker, wardrobe, ground, View{camera + 26, camera + 190, world},
                   false);
    Surroundings a;
    a.ground = &ground;
    a.width = world;
    std::vector<Flake> flakes;
    std::size_t eaten = 0;
    int made = 0;

    for (int frame = 0; frame < 12000; ++frame) {
        // Most frames step 1 to 50 ms, but one in twenty jumps a quarter second to test large
        // steps.
        const double dt = events.chance(0.05) ? 0.25 : events.range(0.001, 0.05);
        // The camera scrolls at 40 px/s and wraps at the world width, but camera + 190 is not
        // wrapped, so the view's right edge can lie past the world.
        camera = std::fmod(camera + 40 * dt, double(world));
        a.view_left = camera + 26;
        a.view_right = camera + 190;
        if (events.chance(0.01)) a.night = !a.night;
        a.pointer = events.chance(0.7);
        // The pointer stays within the 216 px starting at the camera, wrapped into the world.
        a.pointer_x = std::fmod(camera + events.range(0, 216), double(world));
        a.pointer_y = events.range(0, 240);
        a.octopus = events.chance(0.5);
        a.octopus_x = events.range(0, world);
        a.octopus_y = events.range(100, 230);
        if (events.chance(0.002)) a.shark = !a.shark;
        a.shark_x = std::fmod(a.shark_x + 30 * dt, double(world));
        a.shark_y = 90;
        // Scares age by dt and are dropped once two seconds old.
        for (Scare& s : a.scares) s.age += dt;
        std::erase_if(a.scares, [](const Scare& s) { return s.age >= 2; });
        if (events.chance(0.02))
            a.scares.push_back({events.range(0, world), events.range(20, 220), 0});

        // About one frame in 33 drops a burst of eight flakes within 7 px of a spot near the
        // surface; flakes past y 230 are culled.
        if (events.chance(0.03)) {
            const double x = events.range(0, world);
            const double y = events.range(20, 60);
            for (int k = 0; k < 8; ++k)
                flakes.push_back({x + events.range(-7, 7), y, events.range(4, 8), 0, false});
        }
        for (Flake& f : flakes) f.y += f.fall * dt;
        std::erase_if(flakes, [](const Flake& f) { return f.y > 230; });

        // any() draws an index below the fish count, so it must not run on an empty shoal.
        if (!shoal.fish.empty()) {
            const auto any = [&] { return events.below(shoal.fish.size()); };
            if (events.chance(0.01)) shoal.poke(any(), rng, ground, world);
            // Removing shifts later indices, and expect_sound then checks school and target
            // references against the new layout.
            if (events.chance(0.003)) shoal.remove(any());
            if (events.chance(0.003)) shoal.come(any(), events.range(4, 25));
            if (events.chance(0.002)) shoal.fish[any()].friend_ = true;
            if (events.chance(0.002)) shoal.fish[any()].closeness = std::uint32_t(events.below(5));
        }
        if (events.chance(0.001)) shoal.pass_by(rng, View{a.view_left, a.view_right, world});
        if (events.chance(0.001)) {
            shoal.arrive(rng, wardrobe, maker.fish(rng, false, a.night), ground,
                         View{a.view_left, a.view_right, world});
        }
        if (events.chance(0.0005)) {
            level = std::uint32_t(events.below(7));
            shoal.populate(level, rng, maker, wardrobe, ground,
                           View{a.view_left, a.view_right, world}, a.night);
        }

        // Flakes are moved and culled before this point, so the drop in count across update is
        // what the fish ate.
        const std::size_t before = flakes.size();
        shoal.update(rng, a, flakes, dt);
        eaten += before - flakes.size();
        // turnover returns the new kind when it replaced something, and null otherwise.
        if (shoal.turnover(rng, maker, wardrobe, ground, a.night, dt,
                           View{a.view_left, a.view_right, world}))
            ++made;
        expect_sound(shoal, ground, frame);
        // A failed ASSERT inside expect_sound returns only from that helper, so this ends the run
        // at the first bad frame.
        if (HasFatalFailure()) return;
    }
    // The run did what it meant to: fish ate, and the cast changed.
    EXPECT_GT(eaten, 0u);
    EXPECT_GT(made, 0);
}

}  // namespace
}  // namespace kumiro::reef
