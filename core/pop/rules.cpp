/*
 * Carries the game record through its rules. start_game and deal_board set up a board and load the
 * launcher, and fire starts a flight along a path traced once from the launcher. advance_flight
 * then moves the bubble each frame until land places it, scores what pops and drops, counts down
 * the shots before the next drop, and either reloads or ends the board. The frame's steps are free
 * functions that share the one Game record, and advance_phase deals the next board after a clear
 * or a loss. Every shot, by the user, by Voroz or by the shot clock, goes through fire, which
 * refuses unless ready holds.
 */
#include "core/pop/rules.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace kumiro::pop {
namespace {

constexpr Rgb white{255, 255, 255};
constexpr Rgb warm_white{255, 240, 200};
// advance_flight keeps only this many of the latest positions, dropping the oldest once one more
// arrives.
constexpr std::size_t trail_length = 6;
// Each of the three sub-steps adds a third of the step times this, so a 1/30 s frame moves the
// bubble 11 pixels in all.
constexpr double flight_speed = 330;  // pixels per second
// reload climbs from 0 to 1 over this many seconds of game time, and ready and swap both need it
// at 1.
constexpr double reload_time = 0.2;

// A name missing from the sheet gives an empty slot rather than an error.
std::optional<Rect> frame_of(const Sheet& sheet, const std::string& name) {
    const auto it = sheet.frames.find(name);
    if (it == sheet.frames.end()) return std::nullopt;
    return it->second;
}

// Sprites are found by fixed name patterns: colour 2 reads "b2", "b2_grey" and "b2_wide", and the
// ring, glint and launcher frames are numbered 0 to 2.
PopFrames frames_of(const Sheet& sheet) {
    PopFrames frames;
    for (int c = 0; c < color_count; ++c) {
        frames.bubble[c] = frame_of(sheet, fmt::format("b{}", c));
        frames.grey[c] = frame_of(sheet, fmt::format("b{}_grey", c));
        frames.wide[c] = frame_of(sheet, fmt::format("b{}_wide", c));
    }
    for (int i = 0; i < 3; ++i) {
        frames.ring[i] = frame_of(sheet, fmt::format("pop{}", i));
        frames.glint[i] = frame_of(sheet, fmt::format("glint{}", i));
        frames.launcher[i] = frame_of(sheet, fmt::format("launcher{}", i));
    }
    frames.bokeh = frame_of(sheet, "bokeh");
    frames.cradle = frame_of(sheet, "cradle");
    for (std::size_t p = 0; p < frames.voroz.size(); ++p) {
        frames.voroz[p] = frame_of(sheet, fmt::format("voroz_{}", pose_name(Pose(p))));
    }
    return frames;
}

// The waiting bubble moves into the launcher, but it is first re-picked if its colour has left a
// non-empty board. A fresh waiting colour follows, reload restarts from zero, and the shot clock
// restarts from the tuning, or 0 on levels without one.
void load_launcher(Game& game) {
    const auto present = colors(game.board);
    if (!present.empty() &&
        std::find(present.begin(), present.end(), game.waiting_color) == present.end()) {
        game.waiting_color = pick_color(game.board, game.rng, game.tuning.kindness);
    }
    game.loaded = true;
    game.loaded_color = game.waiting_color;
    game.waiting_color = pick_color(game.board, game.rng, game.tuning.kindness);
    game.reload = 0;
    game.shot_clock = game.tuning.clock.value_or(0);
}

// Only the rating of the driver the board was dealt for moves, and only when counts agrees. For
// example, 3 own shots out of 7 do not count, while 4 out of 7 do; the change is kept for showing,
// with its age at 0.
void finish_board(Game& game, bool won) {
    const std::uint32_t own = game.shots[std::size_t(game.dealt_for)];
    if (!counts(own, game.shots[0] + game.shots[1])) return;
    game.level_change = {true, count_board(rating_of(game, game.dealt_for), won), 0};
}

// The score becomes the best only if the user fired during the run, so a run Voroz played alone
// sets no best.
void end_lost_run(Game& game) {
    if (game.user_fired) game.best = std::max(game.best, game.score);
    game.score = 0;
    game.streak = 0;
    game.user_fired = false;
}

void land(Game& game) {
    // The flight is taken out before placing, so the loop in advance_flight stops after this
    // sub-step.
    const Flight flight = std::move(*game.flight);
    game.flight.reset();
    Effects& fx = game.fx;
    const Outcome outcome = place(game.board, flight.trace.cell, flight.color);
    start_landing(fx, game.rng, game.board, outcome);
    const std::size_t popped = outcome.popped.size();
    const std::size_t dropped = outcome.dropped.size();

    // Popping fewer than three breaks the streak, and the worry effect shows only past 0.7 danger.
    if (popped < 3) {
        game.streak = 0;
        if (danger(game.board) > 0.7) fx.worry = 0.9;
    } else {
        ++game.streak;
        const std::uint64_t points = shot_points(popped, dropped, game.streak);
        const std::uint64_t before = game.score;
        game.score += points;
        const Point at = cell_center(game.board, outcome.landed.row, outcome.landed.col);
        add_floater(fx, fmt::format("+{}", points), at.x, at.y,
                    bubble_rgb[flight.color % color_count]);
        if (game.streak > 1) {
            add_floater(fx, fmt::format("x{}", game.streak), at.x, at.y + 10, white, 0.15);
        }
        // Four popped with six dropped gives "BIG DROP!"; seven popped with three dropped reaches
        // ten for "WOW!"; three popped with two dropped only cheers.
        if (dropped >= 6 || popped + dropped >= 10) {
            add_floater(fx, dropped >= 6 ? "BIG DROP!" : "WOW!", 72, 150, warm_white, 0.2);
            fx.slow_motion = 0.8;
            fx.flash = 0.25;
            fx.cheer = 1.6;
        } else if (popped + dropped > 4) {
            fx.cheer = 1.0;
        }
        if (game.user_fired && game.score > game.best) {
            // The floater needs an earlier best above zero, so the run that sets the first best
            // shows none.
            if (game.best > 0 && before <= game.best) {
                add_floater(fx, "NEW BEST", 72, 130, Rgb{255, 220, 140}, 0.4);
            }
            game.best = game.score;
        }
    }

    // The count floors at 0 rather than wrapping. When the last shot lands on a board that is
    // still there, board.drop rises and the count restarts from drop_every; with a drop_every of
    // 7, every seventh landing drops.
    const std::uint32_t left_before = game.shots_left;
    game.shots_left = left_before > 0 ? left_before - 1 : 0;
    if (left_before <= 1 && !empty(game.board)) {
        ++game.board.drop;
        fx.shake = 0.35;
        game.shots_left = game.tuning.drop_every;
    }

    // Empty is checked before lost, so a shot that clears the board wins even if it landed low.
    // Both endings are left to advance_phase.
    if (empty(game.board)) {
        game.phase = Phase::Cleared;
        game.phase_timer = 0;
        game.score += 1000;
        if (game.user_fired) game.best = std::max(game.best, game.score);
        add_floater(fx, "CLEAR!", 72, 120, white, 0.3);
        add_floater(fx, "+1000", 72, 134, Rgb{255, 230, 160}, 0.5);
        finish_board(game, true);
    } else if (lost(game.board)) {
        game.phase = Phase::Lost;
        game.phase_timer = 0;
        finish_board(game, false);
    } else {
        load_launcher(game);
    }
}

}  // namespace

// Both ratings start here, at 3 and 6, until restore_saved replaces them. deal_board leaves the
// game in NewBoard, so the phase is set afterwards to skip the intro.
Game start_game(Sheet sheet, Font font, std::uint64_t seed) {
    Game game;
    game.sheet = std::move(sheet);
    game.font = std::move(font);
    game.rng = Rng(seed ^ 0xb0bb1eULL);
    game.frames = frames_of(game.sheet);
    make_bokeh(game.fx, game.rng);
    game.you.level = 3.0;
    game.voroz.level = 6.0;
    deal_board(game);
    // The first board is simply there when the scene opens.
    game.phase = Phase::Playing;
    return game;
}

// Effects still pending must drain before the next shot.
bool ready(const Game& game) {
    return game.phase == Phase::Playing && !game.flight && game.loaded && game.reload >= 1 &&
           game.fx.pending.empty();
}

// dealt_for fixes whose board this is, so finish_board charges it to them even if the driver
// changes partway through. big_drop is used once and then cleared. With loaded false,
// load_launcher takes the fresh waiting colour as the loaded one and picks another.
void deal_board(Game& game) {
    game.dealt_for = game.driver;
    game.board_level = rating_of(game, game.driver).level;
    game.tuning = tuning(game.board_level);
    game.shots = {};
    Deal dealt = deal(game.rng, game.big_drop, game.board_level);
    game.big_drop = false;
    game.board = dealt.board;
    game.shape = dealt.shape;
    game.fx.ceiling = ceiling_top;
    game.shots_left = game.tuning.drop_every;
    ++game.boards_dealt;
    game.phase = Phase::NewBoard;
    game.phase_timer = 0;
    game.fx.wobble = {};
    game.fx.pushes.clear();
    game.fx.squash.reset();
    game.loaded = false;
    game.waiting_color = pick_color(game.board, game.rng, game.tuning.kindness);
    load_launcher(game);
}

// The whole path is traced once here, and the flight starts with an empty trail at distance 0.
void fire(Game& game) {
    if (!ready(game)) return;
    game.loaded = false;
    game.flight = Flight{trace(game.board, launcher_point.x, launcher_point.y, game.aim), {}, 0,
                         game.loaded_color};
    game.fx.recoil = 0.3;
    ++game.shots[std::size_t(game.driver)];
    if (game.driver == Driver::You) game.user_fired = true;
}

// A swap is refused while reloading or when both colours already match.
void swap(Game& game) {
    if (!game.loaded || game.loaded_color == game.waiting_color || game.reload < 1) return;
    std::swap(game.loaded_color, game.waiting_color);
    add_swap_sparkles(game.fx);
}

// sweep reads the old board, so it must run before the board is cleared. The plan is reset so that
// Voroz plans afresh.
void new_board(Game& game, bool big_drop) {
    if (big_drop) game.big_drop = true;
    // A new board asked for while a lost one greys out ends that run as the pause would;
    // the lost board was counted when it was lost.
    if (game.phase == Phase::Lost) end_lost_run(game);
    sweep(game.fx, game.rng, game.board);
    game.board = Board{};
    game.flight.reset();
    game.fx.pending.clear();
    game.plan = {};
    deal_board(game);
}

// The ceiling is set straight to the board's height instead of easing there. The colours wrap, so
// 7 loads colour 1.
void arrange(Game& game, const Board& board, std::uint8_t loaded, std::uint8_t waiting,
             std::uint32_t shots_left) {
    game.board = board;
    game.fx.ceiling = ceiling_y(board);
    game.flight.reset();
    game.fx.pending.clear();
    game.phase = Phase::Playing;
    game.loaded = true;
    game.loaded_color = static_cast<std::uint8_t>(loaded % color_count);
    game.waiting_color = static_cast<std::uint8_t>(waiting % color_count);
    game.reload = 1;
    game.shots_left = shots_left;
}

// ---- the frame's steps ----

double game_step(const Game& game, double dt) {
    // A 1/30 s frame advances the game about 0.0117 s while slow motion lasts.
    return game.fx.slow_motion > 0 ? 0.35 * dt : dt;
}

// The background's colours follow the boards dealt, slowly.
void ease_background(Game& game, double dt) {
    // The counter moves at most 0.25 per second, so catching up from 1 to 2 takes 4 seconds.
    const double target = double(game.boards_dealt) - 1;
    const double gap = target - game.fx.board_counter;
    game.fx.board_counter += std::clamp(gap, -0.25 * dt, 0.25 * dt);
}

void age_level_change(Game& game, double dt) {
    if (game.level_change.shown) game.level_change.age += dt;
}

// From level 7 the user has a while to fire before the launcher fires by itself.
void run_shot_clock(Game& game, double step) {
    // The clock runs only for the user, on levels whose tuning has one, while the launcher is
    // ready.
    if (game.driver != Driver::You || !game.tuning.clock || game.flight ||
        game.phase != Phase::Playing || !ready(game)) {
        return;
    }
    game.shot_clock -= step;
    if (game.shot_clock <= 0) {
        game.shot_clock = 0;
        fire(game);
        game.last_input_text = "the shot clock ran out";
    }
}

void reload_and_lower_ceiling(Game& game, double step) {
    // At a 1/30 s step, each frame adds a sixth, so reload fills in six frames.
    game.reload = std::min(game.reload + step / reload_time, 1.0);
    const double ceiling = ceiling_y(game.board);
    // At a 1/30 s step, each frame closes a third of the gap to the board's ceiling.
    game.fx.ceiling += (ceiling - game.fx.ceiling) * std::min(10 * step, 1.0);
}

void advance_phase(Game& game, double step) {
    // The timer before the step lets each case react once, just as a threshold is crossed.
    const double before = game.phase_timer;
    switch (game.phase) {
        case Phase::NewBoard:
            game.phase_timer += step;
            if (game.phase_timer > 1.1) game.phase = Phase::Playing;
            break;
        case Phase::Playing: break;
        case Phase::Cleared:
            game.phase_timer += step;
            // A burst goes off each time the timer passes a multiple of 0.14 s before 1.8 s, which
            // is up to twelve bursts, and the next board is dealt at 2.4 s.
            if (game.phase_timer < 1.8 &&
                std::floor(game.phase_timer / 0.14) > std::floor(before / 0.14)) {
                const auto color = std::uint8_t(game.rng.next() % color_count);
                const double x = 22 + 100 * game.rng.unit();
                const double y = 40 + 130 * game.rng.unit();
                burst(game.fx, game.rng, bubble_rgb[color], 16, x, y, 90);
            }
            if (game.phase_timer > 2.4) deal_board(game);
            break;
        case Phase::Lost:
            game.phase_timer += step;
            // The board shatters once, as the timer passes 1 s, and at 2.8 s the run ends and a
            // new board is dealt.
            if (before <= 1 && game.phase_timer > 1) {
                shatter(game.fx, game.rng, game.board);
                game.board = Board{};
                game.fx.shake = 0.3;
            }
            if (game.phase_timer > 2.8) {
                end_lost_run(game);
                deal_board(game);
            }
            break;
    }
}

void let_voroz_play(Game& game, double step) {
    // step_plan may move the aim in the copied launcher, which is written back before any shot is
    // fired.
    if (game.driver != Driver::Voroz || !ready(game)) return;
    Launcher launcher{game.loaded_color, game.waiting_color, game.aim};
    const PlanMove move =
        step_plan(game.plan, step, game.clock, game.tempo, game.board, launcher, game.rng);
    if (move.swap) swap(game);
    game.aim = launcher.aim;
    if (move.fire) fire(game);
}

void advance_flight(Game& game, double step) {
    // Three sub-steps per frame check for arrival at finer distances; the loop stops as soon as
    // the bubble lands.
    for (int part = 0; part < 3 && game.flight; ++part) {
        Flight& f = *game.flight;
        f.distance += step / 3 * flight_speed;
        // Walk the polyline to the point at the travelled distance.
        const auto& points = f.trace.points;
        double left = f.distance;
        Point at = points.back();
        bool arrived = true;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const double dx = points[i].x - points[i - 1].x;
            const double dy = points[i].y - points[i - 1].y;
            const double length = std::hypot(dx, dy);
            // Zero-length segments are skipped. A distance past the whole path leaves the bubble
            // at the last point, so it arrives.
            if (left <= length && length > 0) {
                at = {points[i - 1].x + dx * left / length, points[i - 1].y + dy * left / length};
                arrived = false;
                break;
            }
            left -= length;
        }
        f.trail.push_back(at);
        if (f.trail.size() > trail_length) f.trail.erase(f.trail.begin());
        if (arrived) land(game);
    }
}

}  // namespace kumiro::pop
