#include "app/rules/window_place.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace kumiro {
namespace {

TEST(WindowPlace, StaysWhollyOnTheDisplayWhereItFitsAndKeepsItsTopEdgeWhereNot) {
    const ScreenRect display{0, 0, 1280, 800};
    struct Case {
        ScreenRect window;
        ScreenRect want;
    };
    const Case cases[] = {
        {{100, 80, 640, 400}, {100, 80, 640, 400}},      // already on it: unchanged
        {{900, 600, 640, 400}, {640, 400, 640, 400}},    // past the bottom right: pulled back
        {{-50, -20, 640, 400}, {0, 0, 640, 400}},        // past the top left
        {{300, -100, 576, 864}, {300, 0, 576, 864}},     // taller than the display: top on it
        {{300, 200, 576, 864}, {300, 0, 576, 864}},      // and never above it
        {{-10, 10, 1400, 300}, {0, 10, 1400, 300}},      // wider: its left edge on it
    };
    for (const Case& c : cases) EXPECT_EQ(keep_on_display(c.window, display), c.want);
    // A second display to the right keeps its own origin.
    EXPECT_EQ(keep_on_display({1200, 700, 640, 400}, {1280, 0, 1920, 1080}),
              (ScreenRect{1280, 680, 640, 400}));
}


// One run of size changes and drags on a 1280 × 800 display, each step checked against where
// a person expects the window: the corner they chose where the window fits there, pushed only
// as far as needed where it does not, and back at their corner once it fits again.
TEST(WindowPlace, SizeChangesKeepTheUsersCornerAndTheWindowOnTheDisplay) {
    const ScreenRect display{0, 0, 1280, 800};
    struct Step {
        const char* what;
        std::optional<ScreenCorner> drag;  // the user moves the window here first
        std::int32_t w, h;                 // then the window takes this size
        ScreenRect want;
    };
    const Step steps[] = {
        {"dragged near the bottom right at 2x", ScreenCorner{500, 290}, 640, 400, {500, 290, 640, 400}},
        {"3x is larger than the display", {}, 1920, 1200, {0, 0, 1920, 1200}},
        {"2x fills the display exactly", {}, 1280, 800, {0, 0, 1280, 800}},
        {"1x fits at the corner again", {}, 320, 200, {500, 290, 320, 200}},
        {"back to 2x: where it was at 2x", {}, 640, 400, {500, 290, 640, 400}},
        {"a tall scene moves up only", {}, 384, 576, {500, 224, 384, 576}},
        {"a smaller scene returns", {}, 512, 384, {500, 290, 512, 384}},
        {"dragged to the far corner", ScreenCorner{1200, 700}, 512, 384, {768, 416, 512, 384}},
        {"a smaller size comes closer to it", {}, 256, 192, {1024, 608, 256, 192}},
        {"dragged partly off the left", ScreenCorner{-100, 50}, 256, 192, {0, 50, 256, 192}},
    };
    WindowPlace place;
    ScreenCorner at{10, 10};  // where the window stands, as the platform reports it
    for (const Step& s : steps) {
        if (s.drag) {
            place.choose(*s.drag);
            at = *s.drag;
        }
        const ScreenRect got = place.fit(at, s.w, s.h, display);
        EXPECT_EQ(got, s.want) << s.what;
        at = {got.x, got.y};
    }
}

TEST(WindowPlace, BeforeAnyChoiceTheWindowStaysWhereItStandsIfItFits) {
    const WindowPlace place;
    const ScreenRect display{0, 0, 1280, 800};
    EXPECT_EQ(place.fit({320, 200}, 640, 400, display), (ScreenRect{320, 200, 640, 400}));
    EXPECT_EQ(place.fit({320, 200}, 1280, 800, display), (ScreenRect{0, 0, 1280, 800}));
    // A display that does not start at the origin keeps the window on itself.
    EXPECT_EQ(place.fit({1000, 100}, 640, 400, {1280, 0, 1920, 1080}),
              (ScreenRect{1280, 100, 640, 400}));
}

}  // namespace
}  // namespace kumiro
