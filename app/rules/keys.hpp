#pragma once
// What a key press means: an album key, a scene key or an application shortcut, in that order.
// The shell translates the platform's key event into a `KeyPress` (physical key, the key's
// unshifted character and the modifiers), calls `route_key_down` and carries out the result:
// ToAlbum -> the album's key handler, then save the scene; RunCommand -> App::run; ShowMenu ->
// send Leave to the world, then pop the menu up. On key release it calls `scene_key_up`.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "app/rules/command.hpp"
#include "core/album_key.hpp"
#include "core/scene.hpp"

namespace kumiro {

// The physical keys the rules care about (US layout); everything else is Other. The digits are
// the main row: keypad digits are Other.
enum class PhysicalKey : std::uint8_t {
    Other,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Minus,
    KeypadMinus,
    Equals,
    KeypadPlus,
    LeftBracket,
    RightBracket,
    Slash,
    Space,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Escape,
    Return,
    KeypadEnter,
    Backspace,
    Delete,
};

struct KeyPress {
    PhysicalKey physical = PhysicalKey::Other;
    char32_t character = 0;  // what the key types without Shift ('a', '1', '/'...), 0 if nothing
    bool shift = false;
    bool control = false;
    bool option = false;   // Alt
    bool command = false;  // the system key (GUI)
};

// What the shortcuts need to know about the application.
struct ShortcutState {
    std::uint32_t scene = 0;
    std::uint32_t time = 0;
    std::uint32_t people = 2;
    float scale = 2.0f;
    std::vector<float> steps;
    std::size_t actions = 0;   // how many actions the scene has
    std::uint64_t now_ns = 0;  // nanoseconds since the Unix epoch: the 0 key's surprise action
};

// The album's key for this press, or none (steps of an open album).
std::optional<AlbumKey> album_key(const KeyPress& press, bool renaming);

// While a name is typed with the platform's text events on (dead keys, compose and input
// methods then work), what a key types arrives as text: a press that would type a character
// of a name is left to that text and must not run a shortcut ("1" is a digit of the name).
bool typed_as_text(const KeyPress& press, bool renaming);
// The album keys for a piece of typed text: one per character that may be in a name, in
// order; anything else (control characters, symbols, malformed bytes) is dropped.
std::vector<AlbumKey> typed_text(std::string_view utf8);

// The scene's key for this press: Escape, Space and the arrows by physical key, else a
// letter a to z by character.
std::optional<Key> scene_key(const KeyPress& press);

// The application shortcut for this press.
struct Shortcut {
    enum class Kind : std::uint8_t { RunCommand, ShowMenu } kind = Kind::RunCommand;
    Command command;
    friend bool operator==(const Shortcut&, const Shortcut&) = default;
};
std::optional<Shortcut> shortcut(const KeyPress& press, const ShortcutState& state);

struct KeyRoute {
    enum class Kind : std::uint8_t { Ignored, ToAlbum, TakenByScene, RunCommand, ShowMenu };
    Kind kind = Kind::Ignored;
    AlbumKey album{};  // ToAlbum
    Command command;   // RunCommand
    friend bool operator==(const KeyRoute&, const KeyRoute&) = default;
};

// The whole decision for a key going down (auto-repeats included). `offer_to_scene` is
// Scene::key(key, true, shift); it is called only when the album is closed and the press maps
// to a scene key, and returns true when the scene consumed it.
KeyRoute route_key_down(const KeyPress& press, bool album_open, bool renaming,
                        const ShortcutState& state,
                        const std::function<bool(Key, bool shift)>& offer_to_scene);

// On release the scene hears about its keys (Scene::key(key, false, shift)) while the album is
// closed; nothing else happens.
std::optional<Key> scene_key_up(const KeyPress& press, bool album_open);

}  // namespace kumiro
