#pragma once
// Levels and matchmaking: each player's level, what a level makes of a board, how boards are
// dealt and bubbles picked, and how a finished board moves the level so the player wins about
// two boards in three.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.hpp"
#include "core/pop/board.hpp"
#include "core/rng.hpp"

namespace kumiro::pop {

inline constexpr std::size_t recent_results = 10;

struct Rating {
    double level = 3.0;
    std::uint32_t boards = 0;
    std::uint32_t wins = 0;
    bool pinned = false;
    std::vector<bool> recent;  // oldest first, true = won
    friend bool operator==(const Rating&, const Rating&) = default;
};

// Compact JSON: {"level":..,"boards":..,"wins":..,"pinned":..,"recent":[..]}.
[[nodiscard]] nlohmann::ordered_json rating_json(const Rating& rating);
using kumiro::read_value;
// Reads a rating from a parsed object; keys in any order, unknown keys ignored, missing keys
// defaulted. A value of the wrong type is an error.
Checked read_value(const Json& v, Rating& out);
// Parses a rating on its own (repeated keys are rejected by the parser).
[[nodiscard]] std::expected<Rating, std::string> parse_rating(std::string_view text);

struct Tuning {
    std::optional<double> clock;  // seconds per shot, from level 7 up
    std::uint32_t colors = 4;
    std::uint32_t drop_every = 9;  // shots before the ceiling comes down a row
    double kindness = 0.6;         // how often the next bubble matches the board
    double clump = 0.7;            // how much the generator makes neighbours share colours
    std::uint32_t rows = 5;
    double guide = 230;  // length of the aiming guide in pixels
};

[[nodiscard]] Tuning tuning(double level);

struct Deal {
    Board board;
    Shape shape = Shape::Scatter;
};

[[nodiscard]] Deal deal(Rng& rng, bool big_drop, double level);
[[nodiscard]] std::uint8_t pick_color(const Board& board, Rng& rng, double kindness);

// A finished board counts for the driver it was dealt for only when that driver fired at
// least once and at least half of all the shots on it.
[[nodiscard]] bool counts(std::uint32_t own_shots, std::uint32_t all_shots);
// Counts a finished board; answers the change of level (0 when held).
double count_board(Rating& rating, bool won);

// Points for a popping shot: pops count 10, falls more the more fall at once, and a streak
// multiplies (x1.5 for the second pop in a row, up to x3 from the fifth).
[[nodiscard]] std::uint64_t shot_points(std::size_t popped, std::size_t dropped,
                                        std::uint32_t streak);

// The user's level controls; each answers the message floated on the scene.
std::string toggle_hold(Rating& rating);
std::string step_level(Rating& rating, int by);  // easier (-1) or harder (+1), held
std::string adapt(Rating& rating);

}  // namespace kumiro::pop
