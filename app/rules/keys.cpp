/*
 * Decides what a `KeyPress` means: an album key, a scene key or an application shortcut.
 * `route_key_down` ignores presses with Control, Option or Command. It then tries the album's keys
 * when the album is open, or offers the scene its key when it is closed, and otherwise falls back
 * to `shortcut`. `shortcut` checks main-row digits first, then physical keys for size, people,
 * pause and scene stepping, and last letters by their unshifted character. `typed_as_text` and
 * `typed_text` cover names that arrive through text events.
 */
#include "app/rules/keys.hpp"

#include <algorithm>

#include "app/rules/clock.hpp"
#include "app/rules/scale.hpp"
#include "app/rules/settings.hpp"
#include "core/album.hpp"
#include "core/unicode.hpp"
#include "core/utf8.hpp"

namespace kumiro {
namespace {

// This relies on Digit0 to Digit9 being consecutive in `PhysicalKey`, so Digit7 gives 7. Keypad
// digits are Other and give nothing.
std::optional<std::uint32_t> digit_of(PhysicalKey key) {
    if (key < PhysicalKey::Digit0 || key > PhysicalKey::Digit9) return std::nullopt;
    return static_cast<std::uint32_t>(key) - static_cast<std::uint32_t>(PhysicalKey::Digit0);
}

Shortcut run(Command command) {
    return Shortcut{Shortcut::Kind::RunCommand, command};
}

// 0 picks action now_ns % actions: with 5 actions and now_ns ending in 13, that is action 3. With
// no actions it gives nothing, which also avoids a modulo by zero. Shift+1 to 4 pick scenes 0 to
// 3, and plain 1 to 9 pick action digit − 1 only if the scene has that many.
std::optional<Shortcut> digit_shortcut(std::uint32_t digit, bool shift,
                                       const ShortcutState& state) {
    if (digit == 0) {
        if (state.actions == 0) return std::nullopt;
        return run(
            indexed(CommandKind::Action, static_cast<std::uint32_t>(state.now_ns % state.actions)));
    }
    if (shift) {
        if (digit > 4) return std::nullopt;
        return run(indexed(CommandKind::Scene, digit - 1));
    }
    if (digit > state.actions) return std::nullopt;
    return run(indexed(CommandKind::Action, digit - 1));
}

// Letters come unshifted, so Shift+T still arrives as 't' and selects the previous time mode.
std::optional<Shortcut> letter_shortcut(char32_t letter, bool shift, const ShortcutState& state) {
    switch (letter) {
        case 'c':
            return run(plain(CommandKind::CallFriend));
        case 'f':
            return run(plain(CommandKind::Album));
        case 'm':
            return Shortcut{Shortcut::Kind::ShowMenu, {}};
        case 'p':
            return run(plain(CommandKind::Panning));
        case 's':
            return run(plain(CommandKind::Status));
        case 't':
            return run(indexed(CommandKind::Time, shift ? previous_time_mode(state.time)
                                                        : next_time_mode(state.time)));
        default:
            return std::nullopt;
    }
}

}  // namespace

// Enter, Escape and the erase keys are checked by physical key first, so they work while renaming
// too. While renaming, keys that cannot be part of a name return nothing, so letters type text
// instead of running album commands.
std::optional<AlbumKey> album_key(const KeyPress& press, bool renaming) {
    switch (press.physical) {
        case PhysicalKey::Return:
        case PhysicalKey::KeypadEnter:
            return AlbumKey::Enter;
        case PhysicalKey::Escape:
            return AlbumKey::Escape;
        case PhysicalKey::Backspace:
        case PhysicalKey::Delete:
            return AlbumKey::Erase;
        default:
            break;
    }
    if (renaming) {
        const char32_t c = press.character;
        // A layout whose keys type accented letters gives them as they are.
        if (!fits_a_name(c) && !is_mark(c)) return std::nullopt;
        // The character is unshifted, so Shift is applied here, only to a to z: 'q' − 'a' + 'A'
        // gives 'Q'.
        const bool upper = press.shift && c >= 'a' && c <= 'z';
        return typed_key(upper ? c - 'a' + 'A' : c);
    }
    switch (press.physical) {
        case PhysicalKey::Tab:
        case PhysicalKey::Right:
            return AlbumKey::Next;
        case PhysicalKey::Left:
            return AlbumKey::Prev;
        default:
            break;
    }
    switch (press.character) {
        case '/':
        case 'h':
            return AlbumKey::Help;
        case 'c':
            return AlbumKey::Call;
        case 'f':
            return AlbumKey::Close;
        case 'l':
            return AlbumKey::LetGo;
        case 'r':
            return AlbumKey::Rename;
        default:
            return std::nullopt;
    }
}

// Uses the same character test as `album_key`'s renaming branch, so any press that would type a
// name character is left to the text event.
bool typed_as_text(const KeyPress& press, bool renaming) {
    if (!renaming || press.control || press.option || press.command) return false;
    return fits_a_name(press.character) || is_mark(press.character);
}

// The loop runs until the reader returns nothing. Replacement characters and anything
// `fits_a_name` and `is_mark` both reject are skipped.
std::vector<AlbumKey> typed_text(std::string_view utf8) {
    std::vector<AlbumKey> keys;
    Utf8Reader reader(utf8);
    while (const auto c = reader.next()) {
        // Marks pass too: the album keeps them with the letter before them.
        if (*c != replacement_character && (fits_a_name(*c) || is_mark(*c)))
            keys.push_back(typed_key(*c));
    }
    return keys;
}

std::optional<Key> scene_key(const KeyPress& press) {
    switch (press.physical) {
        case PhysicalKey::Escape:
            return Key::Escape;
        case PhysicalKey::Space:
            return Key::Space;
        case PhysicalKey::Left:
            return Key::Left;
        case PhysicalKey::Right:
            return Key::Right;
        case PhysicalKey::Up:
            return Key::Up;
        case PhysicalKey::Down:
            return Key::Down;
        default:
            break;
    }
    if (press.character >= 'a' && press.character <= 'z') {
        // The cast is safe because the range was just checked.
        return letter_key(static_cast<char>(press.character));
    }
    return std::nullopt;
}

// Digits are handled first. The size keys step from the index `nearest_step` gives for the current
// scale: minus gives nothing at index 0 or at an out-of-range index, and plus gives nothing at the
// last step.
std::optional<Shortcut> shortcut(const KeyPress& press, const ShortcutState& state) {
    if (const auto digit = digit_of(press.physical)) {
        return digit_shortcut(*digit, press.shift, state);
    }
    const std::size_t step = nearest_step(state.steps, state.scale);
    switch (press.physical) {
        case PhysicalKey::Minus:
        case PhysicalKey::KeypadMinus:
            if (step == 0 || step >= state.steps.size()) return std::nullopt;
            return run(scale_command(state.steps[step - 1]));
        case PhysicalKey::Equals:
        case PhysicalKey::KeypadPlus:
            if (step + 1 >= state.steps.size()) return std::nullopt;
            return run(scale_command(state.steps[step + 1]));
        case PhysicalKey::LeftBracket:
            // The bracket keys clamp to the people range: at FEWEST_PEOPLE, max gives
            // FEWEST_PEOPLE + 1, and subtracting 1 returns FEWEST_PEOPLE.
            return run(indexed(CommandKind::People, std::max(state.people, FEWEST_PEOPLE + 1) - 1));
        case PhysicalKey::RightBracket:
            return run(indexed(CommandKind::People, std::min(state.people + 1, MOST_PEOPLE)));
        case PhysicalKey::Slash:
            return run(plain(CommandKind::CheatSheet));
        // Space is also a scene key, so it reaches this case only when the album is open or the
        // scene declined it.
        case PhysicalKey::Space:
            return run(plain(CommandKind::Pause));
        case PhysicalKey::Tab:
            return run(press.shift ? indexed(CommandKind::Scene, previous_scene(state.scene))
                                   : plain(CommandKind::NextScene));
        case PhysicalKey::Right:
            return run(plain(CommandKind::NextScene));
        case PhysicalKey::Left:
            return run(indexed(CommandKind::Scene, previous_scene(state.scene)));
        default:
            break;
    }
    return letter_shortcut(press.character, press.shift, state);
}

KeyRoute route_key_down(const KeyPress& press, bool album_open, bool renaming,
                        const ShortcutState& state,
                        const std::function<bool(Key, bool shift)>& offer_to_scene) {
    // Presses with Control, Option or Command return an Ignored route.
    if (press.control || press.option || press.command) return {};
    if (album_open) {
        if (const auto key = album_key(press, renaming)) {
            return {KeyRoute::Kind::ToAlbum, *key, {}};
        }
    } else if (const auto key = scene_key(press); key && offer_to_scene(*key, press.shift)) {
        return {KeyRoute::Kind::TakenByScene, {}, {}};
    }
    const auto found = shortcut(press, state);
    if (!found) return {};
    if (found->kind == Shortcut::Kind::ShowMenu) return {KeyRoute::Kind::ShowMenu, {}, {}};
    return {KeyRoute::Kind::RunCommand, {}, found->command};
}

std::optional<Key> scene_key_up(const KeyPress& press, bool album_open) {
    if (album_open) return std::nullopt;
    return scene_key(press);
}

}  // namespace kumiro
