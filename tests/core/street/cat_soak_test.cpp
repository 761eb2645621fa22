// An hour on the street with a restless user and busy townsfolk: she must never leave the
// street, lose a number to NaN, or get stuck in one state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/street/cat.hpp"
#include "tests/core/street/cat_fixture.hpp"

namespace kumiro::street {
namespace {

using cat_testing::cat_sheet;
using cat_testing::quiet_stage;

// Three seeds each run one simulated hour with a random user. After every frame the test checks
// four things: her x stays finite and within the 960-wide loop, and her feet stay finite and
// inside a fixed band of heights. It also checks that a Reacting mood never lasts 15 s, and that
// her status string never stays the same for 200 s unless the user is petting her or holding a
// feather.
TEST(StreetCatSoak, AnHourOfEverythingNeverBreaksHer) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        Stage stage = quiet_stage(seed);
        // Seeds 1, 2 and 3 give darkness 0, 0.5 and 1, so each run covers a different darkness.
        stage.darkness = 0.5 * double(seed - 1);
        Cat cat(cat_sheet(), stage, 212);
        // The user's choices come from their own generator, seeded from the stage seed times 977
        // (977, 1954, 2931).
        Rng user(seed * 977);
        const double dt = 1.0 / 30;
        bool petting = false;
        bool holding = false;
        double reacting_since = -1;
        double same_since = 0;
        std::string same = cat.status();
        // 30 frames a second for 3600 seconds is 108000 frames of 1/30 s each.
        for (int frame = 0; frame < 30 * 3600; ++frame) {
            stage.advance(StageSheets{}, dt);
            // One onlooker always stands 40 px right of her screen x, so there is always someone
            // near her to look at.
            const Onlooker people[] = {{stage.screen_x(cat.x()) + 40, 150}};
            // About one frame in fifty acts. An open petting or feather hold is ended before
            // anything new starts, so user sessions never overlap.
            if (user.chance(0.02)) {
                // r chooses the action by bands of 0.05 to 0.15 wide. Values from 0.9 up fall
                // through every branch and do nothing.
                const double r = user.unit();
                const double x = wrap(cat.x() + user.range(-150, 150), 960);
                if (petting) {
                    cat.pet_ended(stage);
                    petting = false;
                } else if (holding) {
                    stage.held_toy()->held = false;
                    holding = false;
                } else if (r < 0.15) {
                    cat.poke(stage);
                } else if (r < 0.25) {
                    petting = cat.pet_began(stage);
                } else if (r < 0.4) {
                    cat.noticed(stage, user.chance(0.5) ? Lane::Rail : Lane::Sidewalk, x);
                } else if (r < 0.5) {
                    stage.hold_feather(stage.screen_x(x), user.range(60, 170));
                    holding = true;
                } else if (r < 0.55) {
                    cat.startle(stage);
                } else if (r < 0.6) {
                    cat.flee(stage, x);
                } else if (r < 0.65) {
                    (void)cat.photographed(stage, x);
                } else if (r < 0.7) {
                    cat.greeted(stage, x, user.unit());
                } else if (r < 0.75) {
                    (void)cat.beckoned(stage, x, user.unit());
                } else if (r < 0.8) {
                    (void)cat.tag_along(stage, x);
                } else if (r < 0.85) {
                    stage.pan_speed = stage.pan_speed > 0 ? 0 : 3;
                } else if (r < 0.9) {
                    cat.annoyed(stage, x);
                }
            }
            // While a feather is held, 30% of frames nudge its top by up to 6 px sideways and 4 px
            // vertically, with y clamped to 40..170.
            if (holding && user.chance(0.3)) {
                Toy* toy = stage.held_toy();
                toy->top.x += user.range(-6, 6);
                toy->top.y = std::clamp(toy->top.y + user.range(-4, 4), 40.0, 170.0);
            }
            // A townsperson's petting ends as the user's does; a lost session ends it here.
            if (petting && !cat.petted()) petting = false;
            cat.update(stage, people, dt);

            ASSERT_TRUE(std::isfinite(cat.x()) && cat.x() >= 0 && cat.x() < 960) << frame;
            const Point feet = cat.feet(stage);
            ASSERT_TRUE(std::isfinite(feet.x) && std::isfinite(feet.y)) << frame;
            // Feet y must stay within 80..186, the only vertical range the test allows at any
            // moment.
            ASSERT_GE(feet.y, 140 - 60) << frame;
            ASSERT_LE(feet.y, 185 + 1) << frame;
            if (cat.mood() == Mood::Reacting) {
                // reacting_since records when the current Reacting stretch began; -1 means she is
                // not reacting.
                if (reacting_since < 0) reacting_since = stage.now;
                ASSERT_LT(stage.now - reacting_since, 15) << cat.status();
            } else {
                reacting_since = -1;
            }
            // The 200 s clock restarts whenever her status changes, or while the user holds her
            // attention by petting or holding.
            if (cat.status() != same || petting || holding) {
                same = cat.status();
                same_since = stage.now;
            }
            ASSERT_LT(stage.now - same_since, 200) << same;
        }
    }
}

}  // namespace
}  // namespace kumiro::street
