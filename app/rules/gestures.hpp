#pragma once
// Pointer gestures: one pointer moves the window, plays with the characters and opens the menu.
// The shell turns each platform event into one call here, with the time in seconds from the
// monotonic clock, and then carries out the returned effects in order: first `to_world`
// (each to World::input), then `move_window`, `save_settings` and `pop_up_menu`. The loop calls
// `hold_timer` once per pass and `reset` on every scene switch.
#include <optional>
#include <variant>
#include <vector>

#include "app/rules/settings.hpp"
#include "core/draw.hpp"
#include "core/scene.hpp"

namespace kumiro {

// A position in window points (or, for the global pointer, screen points).
struct PointF {
    float x = 0;
    float y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

inline constexpr double HOLD_AFTER = 0.28;            // seconds held still before a hold
inline constexpr float DRAG_THRESHOLD = 3.0f;         // points moved before a press becomes a drag
inline constexpr double DOUBLE_CLICK_TIME = 0.45;     // seconds between two releases
inline constexpr float DOUBLE_CLICK_DISTANCE = 8.0f;  // points between two presses

// The gesture state.
struct Idle {};
struct Pressed {
    bool on_character = false;
    Point scene_point;    // scene pixels
    PointF window_point;  // window points
    double time = 0;
};
struct Holding {};
struct MovingWindow {
    PointF pointer_start;  // global pointer, screen points
    WindowPosition window_start;
};
using Press = std::variant<Idle, Pressed, Holding, MovingWindow>;

// The last click, waiting to see whether the next one makes it a double-click.
struct PendingClick {
    double time = 0;      // when it was released
    PointF window_point;  // where it was pressed
};

enum class MouseButton : std::uint8_t { Left, Right, Other };

// What the shell does after an event, in this order.
struct GestureEffects {
    std::vector<Input> to_world;
    std::optional<WindowPosition> move_window;
    bool save_settings = false;  // the window moved: save the settings with its position
    bool pop_up_menu = false;    // after sending Leave
};

// Where the pointer is in window points: the global position minus the window position when
// that lies inside the window (it stays right while the window itself is moving), otherwise the
// event's own point.
PointF pointer_in_window(PointF global, WindowPosition window, PointF window_size, PointF event);

// Window points to scene pixels; a window of no size counts as one point.
Point to_scene(PointF window_point, PointF window_size, Size scene);

class Gestures {
public:
    // A button went down at `window_point` (from pointer_in_window); `scene_point` is its
    // to_scene, `on_character` the scene's has_character there. The left button with Control
    // counts as the right button.
    GestureEffects press(MouseButton button, bool control, PointF window_point, Point scene_point,
                         bool on_character, double now);
    // The pointer moved to `window_point` (the event's own point). `global` and `window` are the
    // global pointer position and the window's position right now.
    GestureEffects motion(PointF window_point, Point scene_point, PointF global,
                          WindowPosition window);
    // A button went up; `clicks` is the platform's click count.
    GestureEffects release(MouseButton button, int clicks, double now);
    // Once per loop pass: a press held still long enough becomes a hold.
    GestureEffects hold_timer(double now);
    // The pointer left the window.
    GestureEffects leave();
    // A new scene: no gesture carries over.
    void reset() { m_press = Idle{}; }

    // Timed scene rotation waits while this is false.
    [[nodiscard]] bool idle() const { return std::holds_alternative<Idle>(m_press); }
    [[nodiscard]] const Press& state() const { return m_press; }
    [[nodiscard]] const std::optional<PendingClick>& pending_click() const { return m_pending; }

private:
    Press m_press = Idle{};
    std::optional<PendingClick> m_pending;
};

}  // namespace kumiro
