#pragma once
// A request from the menu or the keyboard. The shell's main loop executes each one
// (`App::run`); the menu and the shortcut table only produce them.
#include <cstdint>

namespace kumiro {

enum class CommandKind : std::uint8_t {
    Scale,       // `scale`: resize the window to the scene size times the scale
    Time,        // `index`: time-mode index into TIME_MODES
    People,      // `index`: density level FEWEST_PEOPLE..MOST_PEOPLE
    Scene,       // `index`: scene index (taken modulo the number of scenes)
    NextScene,   //
    Rotate,      // `index`: rotation index into ROTATIONS
    Action,      // `index`: one of the scene's actions; beyond the list it does nothing
    Panning,     // toggle the slow camera pan
    Pause,       // toggle pause
    Status,      // toggle the status line
    CheatSheet,  // show the scene's cheat sheet
    Album,       // open or close the friends album
    CallFriend,  // call a friend over
    Quit,        // end the program
};

struct Command {
    CommandKind kind = CommandKind::Quit;
    std::uint32_t index = 0;  // Time, People, Scene, Rotate, Action
    float scale = 0;          // Scale
    friend bool operator==(const Command&, const Command&) = default;
};

constexpr Command indexed(CommandKind kind, std::uint32_t index) {
    return Command{kind, index, 0};
}
constexpr Command scale_command(float scale) {
    return Command{CommandKind::Scale, 0, scale};
}
constexpr Command plain(CommandKind kind) {
    return Command{kind, 0, 0};
}

}  // namespace kumiro
