// The octopus in her reef: clicks and holds reach her through the scene's input, her ink,
// scares and hearts show up in the water, and she is drawn between the fish and the ink.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/loop.hpp"
#include "tests/core/reef/reef_assets.hpp"

namespace kumiro::reef {
namespace {

using tiny::plain_kind;
using tiny::tiny_reef;

// Out on the rock in the middle of the view; returns her window x.
double out_in_view(Reef& reef) {
    // Puts her straight into Resting with a long rest at the world x under window x 160, so she
    // neither wanders nor changes state on her own during a test.
    Octopus& o = reef.state().octopus;
    o.state = OctopusState::Resting;
    o.rest_for = 1000;
    o.x = reef.state().world_x(160);
    return 160;
}

TEST(OctopusScene, ThreeQuickClicksInkScareAndSendHerJettingAtFullFrameRate) {
    auto reef = tiny_reef();
    reef->set_hour(12);
    const double x = out_in_view(*reef);
    // 10 px above her y, where a click still lands on her.
    const double y = reef->state().octopus.y - 10;
    // At rest the reef does not ask for full frame rate; the jet later does.
    EXPECT_FALSE(reef->wants_full_frame_rate());
    // Three clicks in a row startle her, as in the touch tests.
    for (int i = 0; i < 3; ++i) reef->input({InputKind::Click, x, y});
    EXPECT_EQ(reef->state().octopus.state, OctopusState::Startled);
    EXPECT_EQ(reef->state().last_input, "click on the octopus");
    // Two updates of 0.2 s carry her out of the startle and into a jet.
    reef->update(0.2);
    reef->update(0.2);
    EXPECT_EQ(reef->state().octopus.state, OctopusState::Jetting);
    EXPECT_TRUE(reef->wants_full_frame_rate());
    // Her ink shows up as the particles that are not sand, nine of them.
    EXPECT_EQ(std::count_if(reef->state().particles.begin(), reef->state().particles.end(),
                            [](const Particle& p) { return !p.sand; }),
              9);
    EXPECT_FALSE(reef->state().scares.empty());
}

TEST(OctopusScene, HoldingAndStrokingHerFloatsHeartsAndIsSavedAsFondness) {
    auto reef = tiny_reef();
    reef->set_hour(12);
    const double x = out_in_view(*reef);
    const double y = reef->state().octopus.y - 10;
    // A Hold on her starts a stroke; each Drag after it moves the stroking hand.
    reef->input({InputKind::Hold, x, y});
    EXPECT_EQ(reef->state().octopus.state, OctopusState::BeingStroked);
    std::size_t hearts = 0;
    // 100 updates of 0.05 s are 5 s of stroking, worth 5 fondness; the hearts count is the most
    // symbols seen at once.
    for (int i = 0; i < 100; ++i) {
        // x steps through 0 to 5 px so the hand keeps moving over her.
        reef->input({InputKind::Drag, x + (i % 6), y});
        reef->update(0.05);
        hearts = std::max(hearts, reef->state().symbols.size());
    }
    EXPECT_GT(hearts, 0u);
    EXPECT_NEAR(reef->state().octopus.fondness, 5, 1e-6);
    EXPECT_NE(reef->status().find("octopus: being stroked (blushing)"), std::string::npos);
    reef->input({InputKind::Release, x, y});
    EXPECT_EQ(reef->state().octopus.state, OctopusState::Resting);
    // save must succeed, and a reef opened with another seed must restore the same fondness from
    // it.
    const auto saved = reef->save();
    ASSERT_TRUE(saved);
    auto again = tiny_reef(2);
    (void)again->restore(*saved);
    EXPECT_NEAR(again->state().octopus.fondness, 5, 1e-6);
}

// A stroke ends however the hand goes: let go, or taken away (the host sends Leave before
// the album or the menu opens, and the Release then never comes).
TEST(OctopusScene, AStrokeEndsOnReleaseOrLeave) {
    // Both ways of ending run the same checks; how labels each failure.
    for (const InputKind end : {InputKind::Release, InputKind::Leave}) {
        const char* how = end == InputKind::Release ? "Release" : "Leave";
        auto reef = tiny_reef();
        reef->set_hour(12);
        const double x = out_in_view(*reef);
        const double y = reef->state().octopus.y - 10;
        reef->input({InputKind::Hold, x, y});
        ASSERT_EQ(reef->state().octopus.state, OctopusState::BeingStroked) << how;
        for (int i = 0; i < 20; ++i) reef->update(0.05);
        // The gesture ends at (0, 0), away from her: where the hand ends must not matter.
        reef->input({end, 0, 0});
        EXPECT_FALSE(reef->state().stroking) << how;
        EXPECT_EQ(reef->state().octopus.state, OctopusState::Resting) << how;
        const double fondness = reef->state().octopus.fondness;
        // 5 s more with no hand on her must leave fondness unchanged.
        for (int i = 0; i < 100; ++i) reef->update(0.05);
        EXPECT_EQ(reef->state().octopus.fondness, fondness) << how << ": nobody is stroking her";
        EXPECT_EQ(reef->status().find("being stroked"), std::string::npos) << how;
        // A drag after the gesture ended strokes nobody.
        reef->input({InputKind::Drag, x, y});
        EXPECT_NE(reef->state().octopus.state, OctopusState::BeingStroked) << how;
    }
}

TEST(OctopusScene, SheIsDrawnAfterTheFishInHerBodyColour) {
    auto reef = tiny_reef();
    reef->set_hour(12);
    out_in_view(*reef);
    Shoal& shoal = reef->state().shoal;
    // One plain fish at window x 100, y 90, is the only fish left, so it draws the only sprites
    // from reef_fish_parts.
    shoal.fish.clear();
    shoal.add_loner(reef->rng(), reef->state().wardrobes[0].wardrobe, plain_kind("blue tang"),
                    reef->state().ground, 0);
    shoal.fish[0].x = reef->state().world_x(100);
    shoal.fish[0].y = 90;
    DrawList list;
    reef->draw(list);
    const auto images = reef->images();
    // number gives an image's index in images(); last_of gives the index of the last Sprite drawn
    // with it, or -1. Her last sprite must come after the fish's last.
    const auto number = [&](const std::string& name) {
        return std::uint32_t(std::find(images.begin(), images.end(), name) - images.begin());
    };
    const auto last_of = [&](std::uint32_t image) {
        std::ptrdiff_t at = -1;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].kind == DrawKind::Sprite && list[i].image == image) at = std::ptrdiff_t(i);
        return at;
    };
    const std::ptrdiff_t octopus = last_of(number("sprites/reef_octopus_parts.png"));
    const std::ptrdiff_t fish = last_of(number("sprites/reef_fish_parts.png"));
    ASSERT_GE(octopus, 0) << "she is drawn";
    ASSERT_GE(fish, 0);
    EXPECT_GT(octopus, fish);
}

}  // namespace
}  // namespace kumiro::reef
