#pragma once
// Bubble Pop's state, one plain record. The parts work on it: the rules (rules.hpp) deal,
// fire, land and move the frame on, the controls (controls.hpp) turn the user's input into
// moves, and the painting (paint.hpp) only reads it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets.hpp"
#include "core/pop/board.hpp"
#include "core/pop/brain.hpp"
#include "core/pop/effects.hpp"
#include "core/pop/tune.hpp"
#include "core/rng.hpp"
#include "core/text.hpp"

namespace kumiro::pop {

enum class Phase : std::uint8_t { NewBoard = 0, Playing, Cleared, Lost };
std::string_view phase_name(Phase phase);
std::string_view color_name(std::uint8_t color);

struct Flight {
    Trace trace;
    std::vector<Point> trail;  // the last positions, oldest first, at most 6
    double distance = 0;
    std::uint8_t color = 0;
};

struct LevelChange {
    bool shown = false;
    double change = 0;
    double age = 0;
};

// The pop sheet's frames, looked up once; a frame the sheet lacks stays empty and draws
// nothing.
struct PopFrames {
    std::array<std::optional<Rect>, color_count> bubble, grey, wide;
    std::array<std::optional<Rect>, 3> ring, glint, launcher;
    std::optional<Rect> bokeh, cradle;
    std::array<std::optional<Rect>, 14> voroz;
};

enum class Pose : std::uint8_t {
    Cheer0, Cheer1, Dizzy, Oops, Crank0, Crank1, Crank2, Worry,
    Idle0, Idle1, Idle2, LookLeft, LookRight, LookUp,
};
std::string_view pose_name(Pose pose);

// The "?" button in the panel's corner that opens and closes the help page.
inline constexpr Rect help_button{173, 250, 13, 13};

// The keys held down between frames.
struct HeldKeys {
    bool left = false;
    bool right = false;
    bool fine = false;  // Shift was down with the last aim key
    double aim_hold = 0;  // seconds an aim key has been held
    bool up = false;
    bool space = false;
    bool down = false;
};

struct Game {
    Sheet sheet;
    Font font;
    PopFrames frames;
    Rng rng;
    Effects fx;

    Tuning tuning;  // the board's, dealt at `board_level`
    double board_level = 0;
    Rating you;
    Rating voroz;
    LevelChange level_change;

    Phase phase = Phase::Playing;
    double phase_timer = 0;

    AimPlan plan;
    double tempo = 1.0;
    Driver driver = Driver::Voroz;
    Driver dealt_for = Driver::Voroz;

    Board board;
    Shape shape = Shape::Scatter;

    bool loaded = false;
    std::uint8_t loaded_color = 0;
    std::uint8_t waiting_color = 0;
    double reload = 1;  // 1 when the launcher is ready again
    double aim = 0;
    std::optional<Flight> flight;

    HeldKeys keys;

    std::array<std::uint32_t, 2> shots{};  // on this board, by driver
    double shot_clock = 0;
    std::uint64_t score = 0;
    std::uint64_t best = 0;
    std::uint32_t streak = 0;
    std::uint32_t shots_left = 0;  // before the ceiling comes down
    bool user_fired = false;  // in this run
    bool big_drop = false;  // the next board is dealt hanging by a thread
    bool help = false;

    std::uint64_t boards_dealt = 0;
    double clock = 0;
    double last_input = -8;
    std::string last_input_text = "none";
    double device_pixels = 1;
    double hour = 12;
};

// The scene's one-line status: who plays, the board, its level and tuning, the score.
[[nodiscard]] std::string status_line(const Game& game);

[[nodiscard]] inline const Rating& rating_of(const Game& game, Driver who) {
    return who == Driver::You ? game.you : game.voroz;
}
[[nodiscard]] inline Rating& rating_of(Game& game, Driver who) {
    return who == Driver::You ? game.you : game.voroz;
}

}  // namespace kumiro::pop
