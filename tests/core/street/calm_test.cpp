// When the street may be shown at a few frames a second: only slow, ambient motion in view.
#include "core/street/calm.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/loop.hpp"
#include "core/street/street.hpp"
#include "tests/core/street/street_assets.hpp"

namespace kumiro::street {
namespace {

// A hushed street with nobody about and the cat lying down in the middle of the view.
std::unique_ptr<Street> quiet_street() {
    // Builds the street from the shared test assets; a null result is handed straight back so the
    // caller's ASSERT_NE reports it, rather than this helper dereferencing it.
    auto street = testing::built({}, 1);
    if (!street) return street;
    testing::hush(*street);
    // The crowd, leaves, birds and floats are emptied so that anything moving in view can only
    // come from the change a case makes.
    street->state().crowd.persons().clear();
    Stage& stage = street->state().stage;
    stage.leaves.clear();
    stage.birds.clear();
    stage.floats.clear();
    // Sends her to the point 160 pixels into the view (the middle of the 320-pixel view), wrapped
    // onto the 960-pixel loop so the camera's place cannot push the target off the street.
    street->state().cat.walk(stage, false, Arrival{}, wrap(stage.snapped_camera_x + 160, 960));
    return street;
}

// Each case starts from a fresh quiet street with the cat lying down, makes exactly one change,
// and reads calm() at once, with no further update between the change and the check.
TEST(StreetCalm, OnlyWhileNothingButAmbientMotionIsInView) {
    struct Case {
        std::string what;
        std::function<void(Street&)> change;
        bool calm;
    };
    // Builds a change that sends a walker and moves them to screen_x pixels right of the view's
    // left edge; the cases use it to probe just inside CALM_MARGIN on both sides and well beyond
    // it, where a person no longer counts.
    const auto person_at = [](double screen_x) {
        return [screen_x](Street& street) {
            ASSERT_TRUE(street.send_person("walker"));
            Stage& stage = street.state().stage;
            // back() is the walker just sent, because quiet_street cleared the crowd beforehand.
            street.state().crowd.persons().back().x =
                wrap(stage.snapped_camera_x + screen_x, 960);
        };
    };
    const std::vector<Case> cases = {
        {"the cat lying down, nobody about", [](Street&) {}, true},
        {"the camera panning", [](Street& s) { s.set_panning(true); }, true},
        {"a leaf on the ground", [](Street& s) {
             // With y equal to rest the leaf lies on the ground and counts as ambient; the next
             // case lifts it above its rest and gives it sideways speed, which does not.
             Leaf leaf;
             leaf.y = leaf.rest = 180;
             s.state().stage.leaves.push_back(leaf);
         }, true},
        {"a leaf blowing", [](Street& s) {
             Leaf leaf;
             leaf.rest = 180;
             leaf.y = 170;
             leaf.vx = 40;
             s.state().stage.leaves.push_back(leaf);
         }, false},
        {"a bird flying", [](Street& s) {
             // A default bird counts only once it is made visible.
             s.state().stage.birds.emplace_back();
             s.state().stage.birds.back().visible = true;
         }, false},
        {"a heart floating up",
         [](Street& s) { s.state().stage.float_icon("heart", 100, 100); }, false},
        {"a sleeper's zee floating up",
         [](Street& s) { s.state().stage.float_icon("zee", 100, 100); }, true},
        {"the feather held", [](Street& s) { s.state().stage.hold_feather(100, 60); }, false},
        {"a train", [](Street& s) { s.act("train"); }, false},
        {"the camera gliding", [](Street& s) { s.act("find"); }, false},
        {"someone in the middle of the view", person_at(160), false},
        {"someone just past the right edge", person_at(320 + CALM_MARGIN - 1), false},
        {"someone just before the left edge", person_at(-CALM_MARGIN + 1), false},
        {"someone far along the street", person_at(320 + CALM_MARGIN + 200), true},
    };
    // A new street per case keeps one change from leaking into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto street = quiet_street();
        ASSERT_NE(street, nullptr);
        // She is lying down before anything else happens.
        street->state().cat.rest(street->state().stage, Rest::Loaf, 100, 100);
        street->update(1.0 / 30);
        ASSERT_TRUE(street->state().cat.resting());
        c.change(*street);
        EXPECT_EQ(street->calm(), c.calm);
    }
}

// Without a rest call she is on her feet after the first update, in the middle of the view, which
// is not calm; moving the camera away must make it calm again.
TEST(StreetCalm, TheCatOnHerFeetInViewIsNotCalmButOutOfViewIs) {
    auto street = quiet_street();
    ASSERT_NE(street, nullptr);
    Stage& stage = street->state().stage;
    street->update(1.0 / 30);
    ASSERT_FALSE(street->state().cat.resting());
    EXPECT_FALSE(street->calm()) << "walking in view";
    // The camera moves half the street away: she is out of sight.
    stage.camera_x = stage.snapped_camera_x = wrap(stage.snapped_camera_x + 480, 960);
    EXPECT_TRUE(street->calm()) << "walking out of view";
}

}  // namespace
}  // namespace kumiro::street
