/*
 * Drives Gestures through a Pointer helper that converts window points into scene points with
 * `to_scene` and gathers every effect: inputs for the world, window moves, settings saves and menu
 * pop-ups. The window is twice the scene's size, so each expected scene coordinate is half its
 * window point. The tests pin down when a press becomes a window move, a hold or a drag, how
 * clicks pair into double clicks by time, distance or the platform's count, what the menu buttons,
 * leaving and reset do, and how `pointer_in_window` and `to_scene` map positions.
 */
#include "app/rules/gestures.hpp"

#include <gtest/gtest.h>

namespace kumiro {
namespace {

// A window of 480 × 360 points showing a 240 × 180 scene at (100, 50) on the screen.
constexpr PointF WINDOW_SIZE{480, 360};
// Half the window in each direction, so the window point (40, 40) is the scene point (20, 20).
constexpr Size SCENE{240, 180};
// The window's starting position on the screen; every move is checked against it.
constexpr WindowPosition WINDOW{100, 50};

struct Pointer {
    Gestures gestures;
    std::vector<Input> world;
    // Keeps the latest position the gestures asked the window to move to.
    std::optional<WindowPosition> moved_to;
    // `save_settings` is added as 0 or 1, so this counts the saves requested.
    int saves = 0;
    int menus = 0;

    // The world's inputs are appended in the order the gestures produced them, across all calls.
    void take(const GestureEffects& effects) {
        world.insert(world.end(), effects.to_world.begin(), effects.to_world.end());
        if (effects.move_window) moved_to = effects.move_window;
        saves += effects.save_settings;
        menus += effects.pop_up_menu;
    }
    void press(PointF at, bool on_character, double now, MouseButton button = MouseButton::Left,
               bool control = false) {
        take(gestures.press(button, control, at, to_scene(at, WINDOW_SIZE, SCENE), on_character,
                            now));
    }
    // The window has not moved yet: the global pointer is the window point plus the window.
    void move(PointF at) {
        // The window passed in is wherever the gestures last moved it, while the global pointer is
        // always built from the starting position.
        const WindowPosition window = moved_to.value_or(WINDOW);
        take(gestures.motion(at, to_scene(at, WINDOW_SIZE, SCENE),
                             {at.x + float(WINDOW.x), at.y + float(WINDOW.y)}, window));
    }
    void release(double now, int clicks = 1) {
        take(gestures.release(MouseButton::Left, clicks, now));
    }
    void tick(double now) { take(gestures.hold_timer(now)); }
    // The release comes 0.05 s after the press.
    void click(PointF at, double now, int clicks = 1) {
        press(at, false, now);
        release(now + 0.05, clicks);
    }
};

// Leave and Release are compared by kind alone, since their coordinates carry nothing here; all
// other inputs must match x and y exactly.
bool same(const std::vector<Input>& got, const std::vector<Input>& expected) {
    if (got.size() != expected.size()) return false;
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (got[i].kind != expected[i].kind) return false;
        if (got[i].kind == InputKind::Leave || got[i].kind == InputKind::Release) continue;
        if (got[i].x != expected[i].x || got[i].y != expected[i].y) return false;
    }
    return true;
}

TEST(Gestures, APressOnEmptySkyThatMovesMovesTheWindow) {
    Pointer p;
    p.press({40, 40}, false, 1.0);
    // The move stays below the distance that starts a window move, while the 10-point move on the
    // next step reaches it.
    p.move({42, 42});  // 2.8 points: nothing yet
    EXPECT_TRUE(std::holds_alternative<Pressed>(p.gestures.state()));
    p.move({50, 40});  // 10 points: the window starts moving
    EXPECT_TRUE(std::holds_alternative<MovingWindow>(p.gestures.state()));
    // Once the window is moving, the hold timer adds nothing.
    p.tick(1.1);
    p.move({55.5f, 42.4f});  // 5.5 and 2.4 points beyond where the move began
    // 5.5 and 2.4 points are expected to round to 6 and 2.
    EXPECT_EQ(p.moved_to, (WindowPosition{100 + 6, 50 + 2}));
    EXPECT_TRUE(p.world.empty());
    EXPECT_EQ(p.saves, 0);
    p.release(1.2);
    EXPECT_TRUE(p.world.empty());
    // Releasing the move asks for one settings save.
    EXPECT_EQ(p.saves, 1);
    EXPECT_TRUE(p.gestures.idle());
}

TEST(Gestures, AStillPressOnEmptySkyBecomesAHoldAndNeverMovesTheWindow) {
    Pointer p;
    p.press({40, 40}, false, 1.0);
    // 0.27 s after the press is too early for a hold; 1.3, at 0.3 s, turns it into one.
    p.tick(1.27);
    EXPECT_TRUE(p.world.empty());
    p.tick(1.3);
    p.move({80, 60});
    p.release(2.0);
    EXPECT_TRUE(
        same(p.world,
             {{InputKind::Hold, 20, 20}, {InputKind::Drag, 40, 30}, {InputKind::Release, 0, 0}}));
    EXPECT_EQ(p.moved_to, std::nullopt);
    EXPECT_EQ(p.saves, 0);
}

TEST(Gestures, APressOnACharacterThatMovesHoldsAndDrags) {
    Pointer p;
    p.press({100, 100}, true, 1.0);
    p.move({104, 100});
    p.move({110, 102});
    p.release(1.1);
    EXPECT_TRUE(
        same(p.world,
             {{InputKind::Hold, 52, 50}, {InputKind::Drag, 55, 51}, {InputKind::Release, 0, 0}}));
}

TEST(Gestures, ClicksAndDoubleClicks) {
    struct Case {
        const char* what;
        double second_at;
        PointF second_point;
        int clicks;
        InputKind second;
    };
    // The second click is pressed at `second_at` and released 0.05 s later. The 9-point case fails
    // on distance even though it is only 0.1 s later, and a platform count of 2 makes a double
    // click however far or late.
    const Case cases[] = {
        {"0.3 s and 5 points apart", 1.3, {45, 40}, 1, InputKind::DoubleClick},
        {"0.5 s apart", 1.5, {40, 40}, 1, InputKind::Click},
        {"9 points apart", 1.1, {49, 40}, 1, InputKind::Click},
        {"the platform counts two", 1.5, {200, 40}, 2, InputKind::DoubleClick},
    };
    for (const Case& c : cases) {
        Pointer p;
        p.click({40, 40}, 1.0);
        p.click(c.second_point, c.second_at, c.clicks);
        ASSERT_EQ(p.world.size(), 2u) << c.what;
        EXPECT_EQ(p.world[0].kind, InputKind::Click) << c.what;
        EXPECT_EQ(p.world[1].kind, c.second) << c.what;
        // Both arrive at their own press points.
        EXPECT_EQ(p.world[1].x, c.second_point.x / 2) << c.what;
    }
}

// The third click is 0.2 s after the second, at the same point. Counted as 1 it starts again as a
// single click; counted as 3 by the platform it is a double click.
TEST(Gestures, AThirdQuickClickStartsAgainUnlessThePlatformCountsIt) {
    for (const int third_clicks : {1, 3}) {
        Pointer p;
        p.click({40, 40}, 1.0);
        p.click({45, 40}, 1.3);
        p.click({45, 40}, 1.5, third_clicks);
        ASSERT_EQ(p.world.size(), 3u);
        EXPECT_EQ(p.world[1].kind, InputKind::DoubleClick);
        EXPECT_EQ(p.world[2].kind, third_clicks > 1 ? InputKind::DoubleClick : InputKind::Click);
    }
}

// Measured from the first press, the second release would be 0.6 s later, longer than the 0.5 s
// case that stays a single click.
TEST(Gestures, ThePendingClickIsTimedFromItsRelease) {
    Pointer p;
    p.press({40, 40}, false, 1.0);
    p.release(1.2);           // a slow click, released at 1.2
    p.click({40, 40}, 1.55);  // released 0.4 s after the first release
    ASSERT_EQ(p.world.size(), 2u);
    EXPECT_EQ(p.world[1].kind, InputKind::DoubleClick);
}

TEST(Gestures, RightClickOrControlClickOpensTheMenuWithoutChangingTheGesture) {
    for (const bool control : {false, true}) {
        Pointer p;
        // A right press, or a left press with control held; either one sends Leave and leaves the
        // gestures idle.
        p.press({100, 100}, true, 1.0, control ? MouseButton::Left : MouseButton::Right, control);
        EXPECT_TRUE(same(p.world, {{InputKind::Leave, 0, 0}}));
        EXPECT_EQ(p.menus, 1);
        EXPECT_TRUE(p.gestures.idle());
    }
    // During a hold the state stays Holding.
    Pointer p;
    p.press({100, 100}, true, 1.0);
    p.tick(1.3);
    p.press({100, 100}, true, 1.4, MouseButton::Right);
    EXPECT_TRUE(std::holds_alternative<Holding>(p.gestures.state()));
    // Called through `take` because `Pointer::release` always releases the left button.
    p.take(p.gestures.release(MouseButton::Right, 1, 1.5));
    EXPECT_TRUE(std::holds_alternative<Holding>(p.gestures.state()));
}

TEST(Gestures, LeavingDuringADragSendsNothingAndDragsContinue) {
    Pointer p;
    // Leaving while idle passes Leave on to the world.
    p.take(p.gestures.leave());
    EXPECT_TRUE(same(p.world, {{InputKind::Leave, 0, 0}}));
    p.world.clear();
    p.press({100, 100}, true, 1.0);
    p.move({120, 100});
    p.take(p.gestures.leave());
    p.move({500, 100});  // outside the window
    // The hold is at the first moved point (120, 100) / 2; the drag follows the pointer to (500,
    // 100) / 2 even outside the window, and the leave in between sends nothing.
    EXPECT_TRUE(same(p.world, {{InputKind::Hold, 60, 50}, {InputKind::Drag, 250, 50}}));
}

TEST(Gestures, MotionWhileIdleIsAMoveAndResetForgetsThePress) {
    Pointer p;
    p.move({10, 20});
    p.press({40, 40}, false, 1.0);
    p.gestures.reset();
    p.move({80, 80});
    p.release(1.1);
    // The Move is at (10, 20) / 2. After the reset, motion is a plain Move and the release adds
    // nothing.
    EXPECT_TRUE(same(p.world, {{InputKind::Move, 5, 10}, {InputKind::Move, 40, 40}}));
}

TEST(PointerPosition, GlobalPositionIsUsedInsideTheWindowOnly) {
    const PointF event{7, 8};
    // (150, 60) minus the window at (100, 50) gives (50, 10). The top-left corner counts as
    // inside; x = 580 = 100 + 480 and x = 99 are outside, so the event's own position is used.
    EXPECT_EQ(pointer_in_window({150, 60}, WINDOW, WINDOW_SIZE, event), (PointF{50, 10}));
    EXPECT_EQ(pointer_in_window({100, 50}, WINDOW, WINDOW_SIZE, event), (PointF{0, 0}));
    EXPECT_EQ(pointer_in_window({580, 60}, WINDOW, WINDOW_SIZE, event), event);
    EXPECT_EQ(pointer_in_window({99, 60}, WINDOW, WINDOW_SIZE, event), event);
}

TEST(PointerPosition, WindowPointsScaleToScenePixels) {
    // (120, 90) in a 480 × 360 window is halved to (60, 45) in the 240 × 180 scene.
    const Point p = to_scene({120, 90}, WINDOW_SIZE, SCENE);
    EXPECT_EQ(p.x, 60);
    EXPECT_EQ(p.y, 45);
    // A zero-sized window does not fail: the test pins the result at (720, 720).
    const Point guarded = to_scene({3, 4}, {0, 0}, SCENE);
    EXPECT_EQ(guarded.x, 720);
    EXPECT_EQ(guarded.y, 720);
}

}  // namespace
}  // namespace kumiro
