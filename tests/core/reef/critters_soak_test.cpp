// A long, busy run of critters: clicks on them, passers-by asked for, densities and hours
// changing, scares going off. Every frame must end and leave every critter somewhere real.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/reef/critters_fixture.hpp"

namespace kumiro::reef {
namespace {

namespace cf = critter_fixture;

// Checks every position, velocity, level, target and home field, since a single NaN or infinity in
// any of them would leave the critter nowhere real.
bool finite(const Critter& c) {
    return std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.vx) &&
           std::isfinite(c.vy) && std::isfinite(c.level) && std::isfinite(c.target) &&
           std::isfinite(c.home_x) && std::isfinite(c.home_y);
}

// 36,000 frames of mostly 0.1 s make about an hour. The critters draw from rng, while every input
// comes from the separate user generator, so the sequence of inputs stays the same however many
// values the critters draw.
TEST(CrittersSoak, AnHourOfEverythingAtOnce) {
    const Ground ground = cf::ground();
    const Wardrobes wardrobes = cf::wardrobes();
    Rng rng(21);
    Rng user(77);
    Maker maker;
    Critters critters(rng, ground, cf::den_x, cf::world);
    std::uint32_t level = 3;
    bool night = false;
    double view_left = 0;
    critters.balance(rng, maker, wardrobes, ground, View{view_left, view_left + 200, cf::world},
                     level, night);
    DrawList list;
    for (int frame = 0; frame < 60 * 60 * 10; ++frame) {
        Surroundings a = cf::around(ground, night);
        a.view_left = view_left;
        a.view_right = view_left + 200;
        a.pointer = user.chance(0.5);
        a.pointer_x = user.range(0, cf::world);
        a.pointer_y = user.range(0, 240);
        a.octopus = user.chance(0.3);
        a.octopus_x = user.range(0, cf::world);
        a.octopus_y = user.range(100, 220);
        if (user.chance(0.05)) a.scares.push_back({user.range(0, cf::world), user.range(0, 240), 0});
        for (int i = 0; i < 5; ++i) a.fish.push_back({user.range(0, cf::world), user.range(0, 240)});
        // Each of cases 0 to 5 fires on about one frame in sixty. All other values leave the frame
        // without a pokes, sends, density change, night flip, view shift or turnover.
        switch (user.below(60)) {
            case 0:
                if (!critters.critters.empty())
                    critters.poke(user.below(critters.critters.size()), rng,
                                  user.range(0, cf::world), cf::world);
                break;
            case 1:
                critters.send(rng, maker, wardrobes,
                              user.chance(0.5) ? Plan::Shark : Plan::EagleRay,
                              View{a.view_left, a.view_right, cf::world});
                break;
            case 2:
                level = std::uint32_t(user.below(7));
                critters.balance(rng, maker, wardrobes, ground,
                                 View{a.view_left, a.view_right, cf::world}, level, night);
                break;
            case 3: night = !night; break;
            // Moves the view up to 300 px right, wrapped into the 800 px world with fmod.
            case 4: view_left = std::fmod(view_left + user.range(0, 300), cf::world); break;
            case 5: critters.turnover_timer = -1; break;
            default: break;
        }
        // About one frame in a hundred takes a 2 s step, to check that a large dt still leaves
        // every critter finite.
        const double dt = user.chance(0.01) ? 2.0 : 0.1;
        critters.update(rng, maker, wardrobes, ground, dt, a);
        for (const Critter& c : critters.critters) ASSERT_TRUE(finite(c)) << "frame " << frame;
        ASSERT_LE(critters.critters.size(), 80u) << "frame " << frame;
        // Every 100 frames the list is cleared and refilled with both draw passes for the current
        // view. Each draw must land at a finite point.
        if (frame % 100 == 0) {
            ReefView view;
            view.camera_x = view_left;
            view.width = 200;
            view.world_width = cf::world;
            list.clear();
            critters.draw(list, CritterPass::Behind, wardrobes, view);
            critters.draw(list, CritterPass::Front, wardrobes, view);
            for (const Draw& d : list) ASSERT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
        }
    }
    // The reef is still lived in: the run did not empty it.
    EXPECT_GT(critters.critters.size(), 10u);
}

// At 1/30 s a frame, the run lasts four minutes. The hour moves 0.005 a frame and wraps at 24,
// which adds up to 36 hours, so nights and days change over while clicks, passers-by and density
// changes go on.
TEST(CrittersSoak, TheReefKeepsItsCrittersThroughARestlessDay) {
    auto reef = tiny::tiny_reef(5);
    Rng user(8);
    DrawList list;
    double hour = 0;
    for (int frame = 0; frame < 30 * 60 * 4; ++frame) {
        const auto& critters = reef->state().critters.critters;
        if (user.chance(0.02) && !critters.empty()) {
            // Click right on a critter, wherever it is in the window.
            const Critter& c = critters[user.below(critters.size())];
            // Clicks are given in window coordinates, so the camera's x is taken off the critter's
            // world x. The click lands 3 px above the critter.
            const double x = c.x - reef->state().camera.x;
            reef->input({InputKind::Click, x, c.y - 3});
        }
        if (user.chance(0.005)) reef->act(user.chance(0.5) ? "ray" : "shark");
        if (user.chance(0.002)) reef->set_density(std::uint32_t(user.below(7)));
        hour = std::fmod(hour + 0.005, 24);
        reef->set_hour(hour);
        reef->update(1.0 / 30);
        for (const Critter& c : reef->state().critters.critters)
            ASSERT_TRUE(finite(c)) << "frame " << frame;
        if (frame % 300 == 0) {
            reef->draw(list);
            ASSERT_FALSE(reef->status().empty());
        }
    }
    EXPECT_FALSE(reef->state().critters.critters.empty());
}

}  // namespace
}  // namespace kumiro::reef
