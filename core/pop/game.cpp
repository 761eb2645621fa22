/*
 * Gives readable names to phases, colours and poses, and builds the one-line status from the Game
 * record. status_line reads who drives, the board and its phase and danger, the level and tuning
 * the board was dealt at, the rating of whoever it was dealt for, the colours still present, and
 * the score and last input.
 */
#include "core/pop/game.hpp"

#include <cmath>

#include <fmt/format.h>

namespace kumiro::pop {
namespace {

// Rounds to the nearest whole number: 7.6 gives 8.
long long whole(double v) { return static_cast<long long>(std::round(v)); }

}  // namespace

std::string_view phase_name(Phase phase) {
    switch (phase) {
        case Phase::NewBoard: return "new board";
        case Phase::Playing: return "playing";
        case Phase::Cleared: return "cleared!";
        case Phase::Lost: return "lost the board";
    }
    // Reached only for a Phase value outside the four named ones.
    return "playing";
}

std::string_view color_name(std::uint8_t color) {
    static constexpr std::array<std::string_view, color_count> all = {
        "ruby", "tangerine", "lemon", "mint", "azure", "grape"};
    // Any index beyond the six colours shows as "?".
    return color < color_count ? all[color] : "?";
}

std::string_view pose_name(Pose pose) {
    static constexpr std::array<std::string_view, 14> all = {
        "cheer0", "cheer1", "dizzy", "oops",  "crank0",    "crank1",     "crank2",
        "worry",  "idle0",  "idle1", "idle2", "look_left", "look_right", "look_up"};
    // Indexes by the enum's value: the 14 names follow Pose's members in the same order.
    return all[std::size_t(pose)];
}

std::string status_line(const Game& game) {
    const std::string who = game.driver == Driver::You
                                ? "you"
                                : fmt::format("auto (skill {:.2f})", skill_at(game.clock));
    // The wins and boards shown belong to whoever the board was dealt for, who can differ from the
    // current driver after a takeover.
    const Rating& dealt = rating_of(game, game.dealt_for);
    std::string present;
    for (const std::uint8_t c : colors(game.board)) {
        if (!present.empty()) present += ' ';
        present += color_name(c);
    }
    // A tuning without a clock shows "off".
    const std::string shot_clock =
        game.tuning.clock ? fmt::format("{}s", whole(*game.tuning.clock)) : std::string("off");
    return fmt::format(
        "{} | board {} ({}), {}, danger {:.2f} | level {:.1f} dealt to {}{}: {} colors, drop "
        "every {}, kindness {:.2f}, guide {}, clock {} | won {}/{} | {} | score {} best {} | "
        "last input: {}",
        who, game.boards_dealt, shape_name(game.shape), phase_name(game.phase),
        danger(game.board), game.board_level, game.dealt_for == Driver::You ? "You" : "Voroz",
        dealt.pinned ? " (held)" : "", game.tuning.colors, game.tuning.drop_every,
        game.tuning.kindness, whole(game.tuning.guide), shot_clock, dealt.wins, dealt.boards,
        present, game.score, game.best, game.last_input_text);
}

}  // namespace kumiro::pop
