// A restless user on the reef for a long while: random clicks, holds, drags, actions, hours
// and densities, with every frame drawn. Nothing drawn or kept may stop being a number.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/reef/reef_assets.hpp"

namespace kumiro::reef {
namespace {

// A draw is finite only when all four of its position and size numbers are.
bool finite(const Draw& d) {
    return std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.w) && std::isfinite(d.h);
}

TEST(ReefSoak, TenMinutesOfARestlessUser) {
    auto reef = tiny::tiny_reef(11);
    Rng user(99);
    const auto actions = reef->actions();
    DrawList list;
    double hour = 0;
    // 18000 frames is ten minutes at 30 frames a second.
    for (int frame = 0; frame < 10 * 60 * 30; ++frame) {
        // The pointer ranges 10 past each edge of the 320 by 240 view, so points off the window
        // are tried too.
        const double x = user.range(-10, 330);
        const double y = user.range(-10, 250);
        // Values 0 to 8 pick the rarer inputs. The 31 values from 9 to 39 fall to default, so most
        // frames are a Move.
        switch (user.below(40)) {
            case 0: reef->input({InputKind::Click, x, y}); break;
            case 1: reef->input({InputKind::DoubleClick, x, y}); break;
            case 2: reef->input({InputKind::Hold, x, y}); break;
            case 3: reef->input({InputKind::Drag, x, y}); break;
            case 4: reef->input({InputKind::Release, 0, 0}); break;
            case 5: reef->input({InputKind::Leave, 0, 0}); break;
            case 6: reef->act(actions[user.below(actions.size())].key); break;
            case 7:
                // Densities from 0 to 6.
                if (user.chance(0.05)) reef->set_density(std::uint32_t(user.below(7)));
                break;
            case 8:
                if (user.chance(0.02)) reef->set_panning(user.chance(0.5));
                break;
            default: reef->input({InputKind::Move, x, y});
        }
        // The hour advances 0.01 a frame and wraps at 24, which makes 180 hours over the run.
        hour = std::fmod(hour + 0.01, 24);
        reef->set_hour(hour);
        // The first field is frame / 2000, so it steps through 0 to 8; the third alternates
        // between 5 and 6 every frame.
        reef->set_calendar({frame / 2000, 0, 5 + frame % 2});
        // About one frame in a hundred takes a 2-second step, to try long updates.
        reef->update(user.chance(0.01) ? 2.0 : 1.0 / 30);
        reef->draw(list);
        for (const Draw& d : list) ASSERT_TRUE(finite(d)) << "frame " << frame;
        // Every 600 frames, or 20 seconds at 30 a second, the fish positions and the status line
        // are checked as well.
        if (frame % 600 == 0) {
            for (const Fish& f : reef->state().shoal.fish)
                ASSERT_TRUE(std::isfinite(f.x) && std::isfinite(f.y)) << "frame " << frame;
            ASSERT_FALSE(reef->status().empty());
        }
    }
    // A looser cap than the input test's 200, checked after all the food actions and clicks.
    EXPECT_LE(reef->state().flakes.size(), 2000u);
}

}  // namespace
}  // namespace kumiro::reef
