/*
 * Turns pointer events, keys and menu actions into changes on the Game record, and runs the two
 * control steps of each frame. Every user action goes through take_over, which records the time of
 * the last input and, if Voroz was driving, gives the launcher to the user with a cleared plan.
 * hand_back_when_idle gives it back once the user has been quiet for hand_back_after seconds and
 * no bubble is in flight. While help is open, the pointer can only close it, and keys can only
 * release held flags or close it. Held aim keys are stored in game.keys and turned into aim by
 * turn_with_keys on each frame.
 */
#include "core/pop/controls.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/pop/rules.hpp"

namespace kumiro::pop {
namespace {

constexpr Rgb warm_white{255, 240, 200};
constexpr double hand_back_after = 8;  // seconds without input before Voroz plays again

// Clearing the plan drops any half-played aim, so Voroz starts again from an idle plan when it
// gets the launcher back.
void take_over(Game& game) {
    game.last_input = game.clock;
    if (game.driver == Driver::Voroz) {
        game.driver = Driver::You;
        game.plan = {};
    }
}

void aim_at(Game& game, double x, double y) {
    // The angle is measured from straight up: a point 4 px right of and 4 px above the launcher
    // gives atan2(4, 4) ≈ 0.79 rad. Holding the height at 4 or more stops points level with or
    // below the launcher from flipping the aim downwards. Such points give a steep sideways angle,
    // which the clamp stops at ±max_aim.
    game.aim =
        std::clamp(std::atan2(x - launcher_point.x, std::max(launcher_point.y - y, 4.0)),
                   -max_aim, max_aim);
}

void open_help(Game& game, bool open) {
    game.help = open;
    game.last_input_text = open ? "help opened" : "help closed";
}

}  // namespace

void input(Game& game, const Input& event) {
    const bool click = event.kind == InputKind::Click || event.kind == InputKind::DoubleClick;
    const bool on_help_button =
        event.x >= help_button.x && event.x < help_button.x + help_button.w &&
        event.y >= help_button.y && event.y < help_button.y + help_button.h;
    // A click on the button toggles help, and any other click while help is open closes it. In
    // both cases the click goes no further, so it never fires.
    if (click && (on_help_button || game.help)) {
        open_help(game, on_help_button ? !game.help : false);
        return;
    }
    if (game.help) return;

    switch (event.kind) {
        case InputKind::Click:
        case InputKind::DoubleClick:
            take_over(game);
            // The waiting bubble counts as hit within 12 px of its centre. This test comes first,
            // so a click there swaps instead of firing. Clicks at x 141 or more only take over.
            if (std::hypot(event.x - waiting_point.x, event.y - waiting_point.y) <= 12) {
                swap(game);
                game.last_input_text = "click on the waiting bubble: swap";
            } else if (event.x < 141) {
                aim_at(game, event.x, event.y);
                fire(game);
                game.last_input_text = "click: fire";
            } else {
                game.last_input_text = "click on the panel";
            }
            break;
        // Hold and drag only aim. The shot goes off on Release, at whatever aim the last hold or
        // drag left.
        case InputKind::Hold:
        case InputKind::Drag:
            take_over(game);
            aim_at(game, event.x, event.y);
            game.last_input_text = "hold: aiming";
            break;
        case InputKind::Release:
            take_over(game);
            fire(game);
            game.last_input_text = "release: fire";
            break;
        case InputKind::Move:
            // Plain movement aims only for a user who already drives, and it never calls
            // take_over, so a passing pointer cannot take the launcher from Voroz. It still
            // refreshes last_input, which puts off the hand back.
            if (game.driver == Driver::You) {
                aim_at(game, event.x, event.y);
                game.last_input = game.clock;
                game.last_input_text = "aim";
            }
            break;
        case InputKind::Leave: break;
    }
}

bool key(Game& game, Key key, bool down, bool shift) {
    HeldKeys& keys = game.keys;
    const bool special = std::uint32_t(key) >= std::uint32_t(Key::Left);
    // With help open, the return value still reports h and the keys from Left onward as taken.
    if (game.help) {
        // Letting go of an aim key still counts, so the aim does not run on after closing.
        if (!down && key == Key::Left) keys.left = false;
        if (!down && key == Key::Right) keys.right = false;
        if (!down && key == Key::Up) keys.up = false;
        if (!down && key == Key::Space) keys.space = false;
        if (!down && key == Key::Down) keys.down = false;
        if (down && (key == Key::Space || key == Key::Escape || key == letter_key('h'))) {
            open_help(game, false);
        }
        return special || key == letter_key('h');
    }
    switch (key) {
        case Key::Left:
        case Key::Right: {
            bool& held = key == Key::Left ? keys.left : keys.right;
            // fine follows Shift on every Left or Right event, releases included. aim_hold
            // restarts only on a fresh press, so a repeated down event for a key already held
            // keeps the speed ramp going.
            keys.fine = shift;
            if (down) {
                if (!held) keys.aim_hold = 0;
                held = true;
                take_over(game);
                game.last_input_text = "keys: aim";
            } else {
                held = false;
            }
            return true;
        }
        case Key::Up:
        case Key::Space: {
            bool& held = key == Key::Up ? keys.up : keys.space;
            // Fire and swap act only on the edge from up to down, so a key held down or repeating
            // fires or swaps once.
            if (down && !held) {
                take_over(game);
                fire(game);
                game.last_input_text = "keys: fire";
            }
            held = down;
            return true;
        }
        case Key::Down:
            if (down && !keys.down) {
                take_over(game);
                swap(game);
                game.last_input_text = "keys: swap";
            }
            keys.down = down;
            return true;
        case Key::Escape: return false;
    }
    if (key == letter_key('h')) {
        if (down) open_help(game, true);
        return true;
    }
    if (key == letter_key('l')) {
        if (down) {
            // The text that toggle_hold returns is shown as a floater at (72, 150).
            add_floater(game.fx, toggle_hold(game.you), 72, 150, warm_white);
            game.last_input_text = "keys: hold level";
        }
        return true;
    }
    return false;
}

// Menu actions. An unknown key returns before last_input_text is set, so the status line keeps the
// previous input.
void act(Game& game, std::string_view key) {
    if (key == "adapt") {
        add_floater(game.fx, adapt(game.you), 72, 150, warm_white);
    } else if (key == "easier" || key == "harder") {
        add_floater(game.fx, step_level(game.you, key == "easier" ? -1 : 1), 72, 150,
                    warm_white);
    } else if (key == "new_board" || key == "big_drop") {
        new_board(game, key == "big_drop");
    } else {
        return;
    }
    game.last_input_text = fmt::format("menu: {}", key);
}

void turn_with_keys(Game& game, double dt) {
    const HeldKeys& keys = game.keys;
    // Both keys held cancel out, the same as neither.
    if (keys.left == keys.right) return;
    game.keys.aim_hold += dt;
    // Without Shift, the speed ramps from 0.5 to 1.6 rad/s over the first 0.4 s of holding: at 0.2
    // s it is 0.5 + 1.1·0.5 = 1.05. With Shift it stays at 0.25.
    const double speed = keys.fine ? 0.25 : 0.5 + 1.1 * std::min(keys.aim_hold / 0.4, 1.0);
    game.aim = std::clamp(game.aim + (keys.right ? 1 : -1) * speed * dt, -max_aim, max_aim);
    // This runs on every frame a key is held, so last_input stays fresh and Voroz cannot take back
    // a launcher the user is steering.
    take_over(game);
}

void hand_back_when_idle(Game& game) {
    // Waiting until no bubble is in flight stops Voroz from taking over during a shot. The plan is
    // reset, so Voroz starts thinking afresh.
    if (game.driver == Driver::You && game.clock - game.last_input > hand_back_after &&
        !game.flight) {
        game.driver = Driver::Voroz;
        game.plan = {};
    }
}

}  // namespace kumiro::pop
