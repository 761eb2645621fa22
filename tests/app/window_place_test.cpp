#include "app/rules/window_place.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kumiro
