/*
 * Maps a level on the 0 to 10 scale to how boards are dealt and played, and moves a rating after
 * each board that counts. tuning and deal derive the same colour and row counts from the level,
 * and pick_color reads the tuning's kindness. count_board, toggle_hold, step_level and adapt
 * change a Rating, which rating_json writes out and read_value reads back.
 */
#include "core/pop/tune.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

namespace kumiro::pop {
namespace {

// Rounds to the nearest whole number and floors at zero, so a negative value never wraps.
std::uint32_t nearest(double v) { return std::uint32_t(std::max(std::round(v), 0.0)); }

}  // namespace

nlohmann::ordered_json rating_json(const Rating& rating) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["level"] = rating.level;
    out["boards"] = rating.boards;
    out["wins"] = rating.wins;
    out["pinned"] = rating.pinned;
    auto recent = nlohmann::ordered_json::array();
    for (const bool won : rating.recent) recent.push_back(won);
    out["recent"] = std::move(recent);
    return out;
}

// Keys that are absent keep the values the Rating already holds.
Checked read_value(const Json& v, Rating& out) {
    const Checked ok = read_record(v, "struct Rating", optional("level", out.level),
                                   optional("boards", out.boards), optional("wins", out.wins),
                                   optional("pinned", out.pinned), optional("recent", out.recent));
    if (!ok) return ok;
    // A hand-edited level outside the scale is brought back onto it.
    out.level = std::clamp(out.level, 0.0, 10.0);
    // Only the last ten are ever shown or kept.
    if (out.recent.size() > recent_results) {
        out.recent.erase(out.recent.begin(), out.recent.end() - std::ptrdiff_t(recent_results));
    }
    return {};
}

std::expected<Rating, std::string> parse_rating(std::string_view text) {
    return read_json<Rating>(text);
}

// At level 5 there is no clock, 5 colours, a drop every 6 shots, kindness 0.1, clump 0.45, 7 rows
// and a guide of 230. At level 10 the clock is 5 s, with 6 colours, a drop every 3, kindness -0.4,
// 9 rows and a guide of 50.
Tuning tuning(double level) {
    const double c = std::clamp(level, 0.0, 10.0);
    const double d = c / 10;
    Tuning t;
    if (c >= 7) t.clock = 12 - 7 * std::clamp((c - 7) / 3, 0.0, 1.0);
    t.colors = 4 + (c >= 3.5 ? 1 : 0) + (c >= 7 ? 1 : 0);
    t.drop_every = nearest(9 - 6 * d);
    t.kindness = 0.6 - d;
    t.clump = 0.7 - 0.5 * d;
    t.rows = nearest(5 + 4 * d);
    t.guide = 230 - 180 * std::clamp((c - 6) / 4, 0.0, 1.0);
    return t;
}

Deal deal(Rng& rng, bool big_drop, double level) {
    const double x = std::clamp(level, 0.0, 10.0);
    const double d = x / 10;
    // A Fisher–Yates shuffle, so the colours the board uses vary from deal to deal.
    std::array<std::uint8_t, color_count> palette{0, 1, 2, 3, 4, 5};
    for (int i = color_count - 1; i >= 1; --i) {
        std::swap(palette[std::size_t(i)], palette[rng.next() % std::uint64_t(i + 1)]);
    }
    const std::uint32_t rows = nearest(5 + 4 * d);
    const std::size_t count = 4 + (x >= 3.5 ? 1 : 0) + (x >= 7 ? 1 : 0);
    Shape shape = Shape::HangingGarden;
    // A big drop always hangs a garden. Otherwise 55% of boards take any shape at random, and the
    // rest split into Scatter and Mirror three to two.
    if (!big_drop) {
        const double u = rng.unit();
        const std::uint64_t r = rng.next();
        if (u >= 0.45) {
            shape = Shape(r % shape_count);
        } else {
            shape = r % 5 < 3 ? Shape::Scatter : Shape::Mirror;
        }
    }
    // A hanging garden gets at least six rows.
    const std::uint32_t made_rows = shape == Shape::HangingGarden ? std::max(rows, 6u) : rows;
    return {generate(rng, shape, std::span(palette).first(count), made_rows, 0.7 - 0.5 * d),
            shape};
}

std::uint8_t pick_color(const Board& board, Rng& rng, double kindness) {
    if (empty(board)) return std::uint8_t(rng.next() % color_count);
    const auto present = colors(board);
    const auto open = exposed(board);
    // Kindness works as a probability: at 0.6, three shots in five match a bubble within reach.
    if (kindness > rng.unit() && !open.empty()) return open[rng.next() % open.size()].color;
    const double u2 = rng.unit();
    const std::uint64_t r = rng.next();
    // Only a negative kindness can pass here; at -0.4 it does about two times in five.
    if (-kindness > u2) {
        // A hard level hands out colours that nothing within reach matches.
        std::vector<std::uint8_t> avoid;
        for (const std::uint8_t c : present) {
            const bool reachable = std::ranges::any_of(open, [c](const Bubble& b) { return b.color == c; });
            if (!reachable) avoid.push_back(c);
        }
        if (!avoid.empty()) return avoid[r % avoid.size()];
    }
    return present[r % present.size()];
}

bool counts(std::uint32_t own_shots, std::uint32_t all_shots) {
    // Widened so that doubling cannot overflow; 4 own shots out of 8 still count.
    return own_shots >= 1 && 2 * std::uint64_t(own_shots) >= all_shots;
}

double count_board(Rating& rating, bool won) {
    // The step shrinks with experience: 4.0 on the first board, 2.775 on the second, and close to
    // 0.5 after many. A win gains 0.35 of it and a loss costs 0.65, so the level holds steady when
    // 65% of boards are won.
    const double step = 0.5 + 3.5 * std::pow(0.65, double(std::min<std::uint32_t>(rating.boards, 40)));
    if (rating.boards < 0xffffffffu) ++rating.boards;
    if (won && rating.wins < 0xffffffffu) ++rating.wins;
    rating.recent.push_back(won);
    while (rating.recent.size() > recent_results) rating.recent.erase(rating.recent.begin());
    // A pinned rating still records the result but keeps its level.
    if (rating.pinned) return 0;
    const double old = rating.level;
    rating.level = std::clamp(old + (won ? 0.35 * step : -0.65 * step), 0.0, 10.0);
    return rating.level - old;
}

std::uint64_t shot_points(std::size_t popped, std::size_t dropped, std::uint32_t streak) {
    // The multiplier is capped at 3 from a streak of 5. With 3 popped, 4 dropped and a streak of
    // 2, the shot scores (30 + 160) × 1.5 = 285.
    const double multiplier = std::min(1 + 0.5 * (double(std::max(streak, 1u)) - 1), 3.0);
    const double fallen = double(dropped);
    return std::uint64_t(std::round((10.0 * double(popped) + 20 * fallen * (1 + fallen / 4)) *
                                    multiplier));
}

std::string toggle_hold(Rating& rating) {
    // Pressing it again while held lets the rating adapt.
    if (rating.pinned) return adapt(rating);
    rating.level = std::clamp(std::round(rating.level), 0.0, 10.0);
    rating.pinned = true;
    return fmt::format("HELD AT {:.0f}", rating.level);
}

std::string step_level(Rating& rating, int by) {
    // The level is rounded before the step, so 4.6 stepped by -1 gives 4.
    rating.level = std::clamp(std::round(std::round(rating.level) + by), 0.0, 10.0);
    rating.pinned = true;
    return fmt::format("NEXT BOARD: {:.0f}", rating.level);
}

std::string adapt(Rating& rating) {
    rating.pinned = false;
    return "ADAPTING";
}

}  // namespace kumiro::pop
