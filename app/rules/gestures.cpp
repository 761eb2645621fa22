/*
 * Tells clicks, double clicks, holds, character drags and window moves apart from raw pointer
 * events. Gestures keeps one press state. press records a left press; motion past DRAG_THRESHOLD,
 * or hold_timer after HOLD_AFTER, settles it into a hold or a window move; release ends it and
 * returns to idle. Each call returns effects for the shell to apply: inputs for the scene, a menu,
 * a window move or a settings save.
 */
#include "app/rules/gestures.hpp"

#include <algorithm>
#include <cmath>

#include "app/rules/placement.hpp"

namespace kumiro {
namespace {

float distance(PointF a, PointF b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

PointF pointer_in_window(PointF global, WindowPosition window, PointF window_size, PointF event) {
    // The pointer's global position minus the window's origin; a point outside the window's size
    // falls back to the event's own coordinates.
    const PointF inside{global.x - static_cast<float>(window.x),
                        global.y - static_cast<float>(window.y)};
    if (inside.x >= 0 && inside.x < window_size.x && inside.y >= 0 && inside.y < window_size.y) {
        return inside;
    }
    return event;
}

Point to_scene(PointF window_point, PointF window_size, Size scene) {
    // Scales proportionally: a window 400 wide showing a scene 200 wide maps window x 100 to scene
    // x 50. The max with 1 avoids dividing by zero for a window of zero size.
    return {static_cast<double>(window_point.x) * scene.width / std::max(window_size.x, 1.0f),
            static_cast<double>(window_point.y) * scene.height / std::max(window_size.y, 1.0f)};
}

GestureEffects Gestures::press(MouseButton button, bool control, PointF window_point,
                               Point scene_point, bool on_character, double now) {
    GestureEffects effects;
    // A left press with Control counts as a right press.
    if (button == MouseButton::Right || (button == MouseButton::Left && control)) {
        // The characters should not keep reacting to a pointer that went to the menu.
        effects.to_world.push_back({InputKind::Leave, 0, 0});
        effects.pop_up_menu = true;
    } else if (button == MouseButton::Left) {
        // Nothing goes to the scene yet: only the next events tell a click from a drag.
        m_press = Pressed{on_character, scene_point, window_point, now};
    }
    return effects;
}

GestureEffects Gestures::motion(PointF window_point, Point scene_point, PointF global,
                                WindowPosition window) {
    GestureEffects effects;
    if (std::holds_alternative<Idle>(m_press)) {
        effects.to_world.push_back({InputKind::Move, scene_point.x, scene_point.y});
    } else if (const auto* pressed = std::get_if<Pressed>(&m_press)) {
        // Motion within the threshold leaves the press undecided and sends nothing, not even a
        // Move.
        if (distance(window_point, pressed->window_point) <= DRAG_THRESHOLD) return effects;
        if (pressed->on_character) {
            effects.to_world.push_back({InputKind::Hold, scene_point.x, scene_point.y});
            m_press = Holding{};
        } else {
            // Records where the pointer and the window started; every later motion moves the
            // window by the rounded offset from these.
            m_press = MovingWindow{global, window};
        }
    } else if (std::holds_alternative<Holding>(m_press)) {
        effects.to_world.push_back({InputKind::Drag, scene_point.x, scene_point.y});
    } else if (const auto* moving = std::get_if<MovingWindow>(&m_press)) {
        // Measuring from the start rather than the last event keeps rounding from adding up over a
        // long drag.
        effects.move_window = WindowPosition{
            moving->window_start.x +
                static_cast<std::int32_t>(round_device(global.x - moving->pointer_start.x)),
            moving->window_start.y +
                static_cast<std::int32_t>(round_device(global.y - moving->pointer_start.y))};
    }
    return effects;
}

GestureEffects Gestures::release(MouseButton button, int clicks, double now) {
    GestureEffects effects;
    if (button != MouseButton::Left) return effects;
    // Every left release returns the state to idle, whatever the press had become.
    const Press was = std::exchange(m_press, Idle{});
    if (const auto* pressed = std::get_if<Pressed>(&was)) {
        // The click is a double click when the previous single click was recent and close enough,
        // or when the platform itself counts more than one click.
        const bool close_to_pending =
            m_pending && now - m_pending->time < DOUBLE_CLICK_TIME &&
            distance(m_pending->window_point, pressed->window_point) < DOUBLE_CLICK_DISTANCE;
        const Point at = pressed->scene_point;
        if (close_to_pending || clicks > 1) {
            // Clearing the pending click makes a third quick click single again, unless the
            // platform's count says otherwise.
            m_pending.reset();
            effects.to_world.push_back({InputKind::DoubleClick, at.x, at.y});
        } else {
            m_pending = PendingClick{now, pressed->window_point};
            effects.to_world.push_back({InputKind::Click, at.x, at.y});
        }
    } else if (std::holds_alternative<Holding>(was)) {
        effects.to_world.push_back({InputKind::Release, 0, 0});
    } else if (std::holds_alternative<MovingWindow>(was)) {
        // The window's new position is saved once, at release, rather than on every motion.
        effects.save_settings = true;
    }
    return effects;
}

GestureEffects Gestures::hold_timer(double now) {
    GestureEffects effects;
    const auto* pressed = std::get_if<Pressed>(&m_press);
    // Only a press that is still undecided becomes a hold; one that already moved past the
    // threshold has left Pressed.
    if (pressed && now - pressed->time >= HOLD_AFTER) {
        // Held still: a hold even on empty space, so a still press never moves the window.
        effects.to_world.push_back(
            {InputKind::Hold, pressed->scene_point.x, pressed->scene_point.y});
        m_press = Holding{};
    }
    return effects;
}

GestureEffects Gestures::leave() {
    GestureEffects effects;
    // A gesture in progress keeps going outside the window.
    if (idle()) effects.to_world.push_back({InputKind::Leave, 0, 0});
    return effects;
}

}  // namespace kumiro
