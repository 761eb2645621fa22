/*
 * Creates and advances Bubble Pop's short-lived visual effects, which are kept as plain lists,
 * arrays and timers in an Effects record. start_landing, shatter, sweep, burst and the floater and
 * sparkle helpers only add entries. update_effects then moves each list on by game time, or by
 * real frame time for floaters and bokeh. It turns pushes that are due into wobble impulses and
 * pending pops that are due into rings and sparks, and it drops finished entries with compact.
 * steps_from is a breadth-first walk over board positions that sets the delays for nudges and for
 * chained pops.
 */
#include "core/pop/effects.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kumiro::pop {
namespace {

constexpr int cell_total = board_rows * board_columns;

// Row-major index, the same layout as wobble and the arrays from steps_from.
int index_of(Spot s) { return s.row * board_columns + s.col; }

// Drops the entries `gone` says are finished, keeping the others in order.
template <class T, class Pred>
void compact(std::vector<T>& list, Pred gone) {
    list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
}

// The unit vector from one cell's centre to another's, never longer than the distance.
Point direction(const Board& board, Spot from, Spot to) {
    const Point a = cell_center(board, from.row, from.col);
    const Point b = cell_center(board, to.row, to.col);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // Holding the length at 1 or more turns a cell paired with itself into a zero vector instead
    // of a division by zero.
    const double length = std::max(std::hypot(dx, dy), 1.0);
    return {dx / length, dy / length};
}

// Every bubble on the board becomes a falling piece with vx in [-vx_span/2, vx_span/2), vy in
// [vy_base, vy_base + vy_span) and a start delay in [0, delay_span). With a negative vy_base the
// pieces first hop upward before gravity pulls them down. Shatter's values give vy from -90 to
// -10.
void fall(Effects& effects, Rng& rng, const Board& board, bool grey, double vx_span, double vy_span,
          double vy_base, double delay_span) {
    for (const Bubble& b : cells(board)) {
        const Point c = cell_center(board, b.row, b.col);
        FallingPiece piece;
        piece.x = c.x;
        piece.y = c.y;
        piece.vx = vx_span * rng.unit() - vx_span / 2;
        piece.vy = vy_span * rng.unit() + vy_base;
        piece.delay = delay_span * rng.unit();
        piece.color = b.color;
        piece.grey = grey;
        effects.falling.push_back(piece);
    }
}

}  // namespace

std::array<int, board_rows * board_columns> steps_from(
    Spot from, const std::array<bool, board_rows * board_columns>* through) {
    // Breadth-first: a position's count is set when it is enqueued, so each position enters the
    // queue at most once and cell_total slots are enough. An invalid start leaves every entry at
    // -1. With through, the start needs no mark but every other position does.
    std::array<int, cell_total> steps;
    steps.fill(-1);
    if (!valid(from.row, from.col)) return steps;
    std::array<Spot, cell_total> queue{};
    int head = 0;
    int tail = 0;
    steps[index_of(from)] = 0;
    queue[tail++] = from;
    while (head < tail) {
        const Spot at = queue[head++];
        for (const Spot n : neighbours(at.row, at.col)) {
            const int i = index_of(n);
            if (steps[i] >= 0) continue;
            if (through && !(*through)[i]) continue;
            steps[i] = steps[index_of(at)] + 1;
            queue[tail++] = n;
        }
    }
    return steps;
}

void make_bokeh(Effects& effects, Rng& rng) {
    for (Bokeh& b : effects.bokeh) {
        // Spread over x from -10 to 192 and y from 0 to 288, rising at 2 to 7 per second.
        b.x = 202 * rng.unit() - 10;
        b.y = 288 * rng.unit();
        b.speed = 2 + 5 * rng.unit();
        b.alpha = 18 + 28 * rng.unit();
        b.phase = 6.3 * rng.unit();
    }
}

void count_down_timers(Effects& effects, double dt) {
    for (double* timer : {&effects.slow_motion, &effects.flash, &effects.shake, &effects.cheer,
                          &effects.worry, &effects.recoil}) {
        *timer = std::max(*timer - dt, 0.0);
    }
}

void burst(Effects& effects, Rng& rng, Rgb color, int n, double x, double y, double speed) {
    for (int i = 0; i < n; ++i) {
        // Each spark gets a random direction, 30–100% of speed, an extra 20 upward, a life of
        // 0.35–0.8 s, and size 2 three times in ten.
        const double a = 2 * std::numbers::pi * rng.unit();
        const double s = (0.3 + 0.7 * rng.unit()) * speed;
        const double life = 0.35 + 0.45 * rng.unit();
        const double size = rng.unit() >= 0.3 ? 1 : 2;
        effects.sparks.push_back({x, y, std::cos(a) * s, std::sin(a) * s - 20, 0, life, size, color});
    }
}

void start_landing(Effects& effects, Rng& rng, const Board& board, const Outcome& outcome) {
    const Spot landed = outcome.landed;
    // A new landing replaces any squash still running.
    effects.squash = Squash{landed, 0};

    // The landing nudges the bubbles around it, less the further away they are.
    const auto around = steps_from(landed);
    for (const Bubble& b : cells(board)) {
        const int steps = around[index_of(b.spot())];
        if (steps < 1 || steps > 3) continue;
        const Point v = direction(board, landed, b.spot());
        const double strength = 70.4 / steps;
        effects.pushes.push_back({b.row, b.col, 0.045 * steps, strength * v.x, strength * v.y});
    }
    if (outcome.popped.empty()) return;

    // Pops go off one after another, outwards from the landing through the popped group.
    std::array<bool, cell_total> popped_cells{};
    for (const Bubble& b : outcome.popped) popped_cells[index_of(b.spot())] = true;
    // Delays follow steps inside the popped group only, at 0.05 s per step, so a bubble two steps
    // in pops at 0.1 s. A popped bubble the walk cannot reach has -1, which clamps to 0, so it
    // pops at once.
    const auto through_group = steps_from(landed, &popped_cells);
    double last_pop = 0;
    const double ceiling = ceiling_y(board);
    for (const Bubble& b : outcome.popped) {
        const double delay = 0.05 * std::max(through_group[index_of(b.spot())], 0);
        last_pop = std::max(last_pop, delay);
        const Point c = cell_center(board, b.row, b.col);
        // The y is kept relative to ceiling_y, and update_effects adds effects.ceiling back when
        // the pop goes off. The pop therefore follows where the ceiling is drawn at that moment.
        effects.pending.push_back({c.x, c.y - ceiling, delay, b.color});
    }
    // Bubbles that stay, next to a burst one, flinch away from the landing.
    for (const Bubble& b : cells(board)) {
        bool beside = false;
        for (const Spot n : neighbours(b.row, b.col)) beside = beside || popped_cells[index_of(n)];
        if (!beside) continue;
        const Point v = direction(board, landed, b.spot());
        // A bubble can get both this push and a distance push, and both impulses add to its
        // wobble.
        effects.pushes.push_back({b.row, b.col, 0.05, 60 * v.x, 60 * v.y});
    }
    for (const Bubble& b : outcome.dropped) {
        const Point c = cell_center(board, b.row, b.col);
        FallingPiece piece;
        piece.x = c.x;
        piece.y = c.y;
        piece.vx = 70 * rng.unit() - 35;
        piece.vy = 50 * rng.unit() - 70;
        // Dropped bubbles start falling 0.08–0.16 s after the last pop.
        piece.delay = 0.08 * rng.unit() + last_pop + 0.08;
        piece.color = b.color;
        effects.falling.push_back(piece);
    }
}

void shatter(Effects& effects, Rng& rng, const Board& board) {
    // Shatter throws harder and higher than sweep, with a wider spread of start delays.
    fall(effects, rng, board, true, 100, 80, -90, 0.3);
}

void sweep(Effects& effects, Rng& rng, const Board& board) {
    fall(effects, rng, board, false, 80, 60, -60, 0.25);
}

void add_swap_sparkles(Effects& effects) {
    effects.sparkles.push_back({launcher_point.x, launcher_point.y, 0});
    effects.sparkles.push_back({waiting_point.x, waiting_point.y, 0});
}

void add_floater(Effects& effects, std::string text, double x, double y, Rgb color, double delay) {
    // The delay is stored as a negative age, so the floater shows only after its age climbs past
    // zero.
    effects.floaters.push_back({std::move(text), x, y, -delay, color});
}

void update_effects(Effects& effects, Rng& rng, const Board& board, double game, double frame,
                    double clock) {
    const double g = game;
    // Each push acts once, as an impulse on its cell's wobble velocity when the delay runs out.
    // Pushes for invalid positions are dropped without effect.
    for (Push& p : effects.pushes) {
        p.delay -= g;
        if (p.delay <= 0 && valid(p.row, p.col)) {
            Wobble& w = effects.wobble[std::size_t(p.row * board_columns + p.col)];
            w.vx += p.vx;
            w.vy += p.vy;
        }
    }
    compact(effects.pushes, [](const Push& p) { return p.delay <= 0; });

    // A stiff, well-damped spring: a quick jiggle that settles in a fraction of a second.
    for (Wobble& w : effects.wobble) {
        // Velocity is updated before position. This semi-implicit order keeps the spring from
        // gaining energy over frame-sized steps.
        w.vx += (-200 * w.x - 11 * w.vx) * g;
        w.x += w.vx * g;
        w.vy += (-200 * w.y - 11 * w.vy) * g;
        w.y += w.vy * g;
    }

    if (effects.squash) {
        effects.squash->time += g;
        if (effects.squash->time > squash_length) effects.squash.reset();
    }

    // Pops that are due become rings and sparks; new sparks join the list as it is walked.
    for (std::size_t i = 0; i < effects.pending.size(); ++i) {
        PendingPop& p = effects.pending[i];
        p.delay -= g;
        if (p.delay > 0) continue;
        // The ring and sparks are placed at the stored y plus the current ceiling.
        effects.rings.push_back({p.x, p.y + effects.ceiling, 0, p.color});
        burst(effects, rng, bubble_rgb[p.color % color_count], 7, p.x, p.y + effects.ceiling, 70);
    }
    compact(effects.pending, [](const PendingPop& p) { return p.delay <= 0; });

    for (Ring& r : effects.rings) r.age += g;
    compact(effects.rings, [](const Ring& r) { return r.age >= ring_life; });

    for (FallingPiece& f : effects.falling) {
        if (f.delay > 0) {
            f.delay -= g;
            continue;
        }
        // Gravity of 620 per second squared, applied only after the start delay.
        f.vy += 620 * g;
        const double before = f.y;
        f.x += f.vx * g;
        f.y += f.vy * g;
        if (f.x < wall_left || f.x > wall_right) {
            f.vx *= -0.6;
            f.x = std::clamp(f.x, wall_left, wall_right);
        }
        // A contact counts only when a falling piece crosses floor_line moving down. The first
        // contact keeps 70% of vx and sends the piece back up at 38%, so a piece falling at 300
        // rebounds at 114. The second contact bursts it into five sparks and marks it for removal.
        if (f.vy > 0 && before < floor_line && f.y >= floor_line) {
            if (!f.bounced) {
                f.bounced = true;
                f.vx *= 0.7;
                f.vy *= -0.38;
            } else {
                burst(effects, rng, f.grey ? grey_spark : bubble_rgb[f.color % color_count], 5,
                      f.x, f.y + 6, 50);
                f.shattered = true;
            }
        }
    }
    compact(effects.falling, [](const FallingPiece& f) { return f.shattered; });

    for (Spark& s : effects.sparks) {
        // Sideways drag of 1.5 per second, and a gravity of 140, lighter than the falling pieces
        // get.
        s.vx *= 1 - 1.5 * g;
        s.vy += 140 * g;
        s.x += s.vx * g;
        s.y += s.vy * g;
        s.age += g;
    }
    compact(effects.sparks, [](const Spark& s) { return s.age > s.life; });

    // Floaters age on real frame time, so they still run out while game time is stopped under the
    // help page.
    for (Floater& f : effects.floaters) f.age += frame;
    compact(effects.floaters, [](const Floater& f) { return f.age >= floater_life; });
    for (Sparkle& s : effects.sparkles) s.age += g;
    compact(effects.sparkles, [](const Sparkle& s) { return s.age >= sparkle_life; });

    // Now and then light catches a bubble.
    if (rng.unit() < 2.2 * g) {
        const auto all = cells(board);
        if (!all.empty()) {
            const Bubble& b = all[rng.next() % all.size()];
            const Point c = cell_center(board, b.row, b.col);
            effects.sparkles.push_back({c.x - 3, c.y - 4, 0});
        }
    }

    for (Bokeh& b : effects.bokeh) {
        // Bokeh drift on real frame time and sway with the scene clock. A circle that rises above
        // -34 comes back at 292 with a new x.
        b.y -= b.speed * frame;
        b.x += 2 * std::sin(0.2 * clock + b.phase) * frame;
        if (b.y < -34) {
            b.y = 292;
            b.x = 202 * rng.unit() - 10;
        }
    }
}

}  // namespace kumiro::pop
