// What Bubble Pop puts in the draw list, back to front.
#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "core/pop/paint.hpp"

namespace kumiro::pop {
namespace {

// Scene size in pixels; the play well spans x 8 to 136 and the panel sits to its right.
constexpr double scene_width = 192;
constexpr double scene_height = 288;
constexpr Rgb label_color{200, 190, 236};
constexpr Rgb value_color{255, 248, 240};

// Linear blend per channel with t clamped to 0..1. For example, red 0 to 200 at t = 0.25 hands 50
// to byte_of.
Rgb mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {byte_of(a.red + (b.red - a.red) * t), byte_of(a.green + (b.green - a.green) * t),
            byte_of(a.blue + (b.blue - a.blue) * t)};
}

// Appends one solid rectangle; alpha is given as a double and goes through byte_of.
void fill(DrawList& list, Rgb c, double alpha, double x, double y, double w, double h) {
    list.push_back(Draw::fill(c.red, c.green, c.blue, byte_of(alpha), x, y, w, h));
}

// Top and bottom sky colours for each board, indexed by the board counter modulo 5 in
// background().
constexpr std::array<std::array<Rgb, 2>, 5> sky_pairs = {{
    {Rgb{28, 18, 66}, Rgb{118, 38, 108}},
    {Rgb{8, 36, 66}, Rgb{26, 110, 128}},
    {Rgb{46, 18, 58}, Rgb{196, 88, 82}},
    {Rgb{10, 38, 44}, Rgb{38, 118, 92}},
    {Rgb{12, 16, 50}, Rgb{64, 70, 168}},
}};

struct HelpRow {
    std::string_view heading;
    std::string_view text;
};
// Rows of the help overlay, drawn in this order by draw_help.
constexpr HelpRow help_rows[] = {
    {"Play", "Click, or press an arrow key."},
    {"Aim", "The pointer, or Left/Right (Shift: fine)."},
    {"Fire", "Click, Space or Up."},
    {"Swap", "Click the waiting bubble, or Down."},
    {"Pop", "Three of a color pop. Whatever's left hanging falls."},
    {"Ceiling", "The lights count shots until it comes down a row."},
    {"Lose", "When the stack reaches the dashed line."},
    {"Level",
     "0 to 10, set for each board. Win and it rises, lose and it drops: it settles where you "
     "win about 2 in 3."},
    {"Hold", "L holds your level; L again lets it adapt."},
    {"Voroz", "Plays when you leave it for 8 seconds."},
};

// Rounds a coordinate to the device pixel grid. With device_pixels 2, 10.3 becomes round(20.6) / 2
// = 10.5.
double snapped(const Game& game, double v) {
    return std::round(v * game.device_pixels) / game.device_pixels;
}

// Draws a sprite from image 0 with its centre at (x, y). A frame missing from the sheet draws
// nothing.
void centered(const Game& game, DrawList& list, const std::optional<Rect>& frame, double x,
              double y, std::uint8_t alpha = 255, std::uint32_t tint = rgb(255, 255, 255)) {
    if (!frame) return;
    list.push_back(Draw::sprite(0, *frame, snapped(game, x) - frame->w / 2.0,
                                snapped(game, y) - frame->h / 2.0, alpha)
                       .tinted(tint));
}

// Like centered, but (x, y) is the sprite's top-left corner.
void placed(const Game& game, DrawList& list, const std::optional<Rect>& frame, double x,
            double y, std::uint8_t alpha = 255, std::uint32_t tint = rgb(255, 255, 255)) {
    if (!frame) return;
    list.push_back(
        Draw::sprite(0, *frame, snapped(game, x), snapped(game, y), alpha).tinted(tint));
}

// Blends the current board's sky pair into the next one by the fractional part of the board
// counter, using a smoothstep so the blend starts and ends gently. At k = 2.5, pairs 2 and 3 are
// mixed with f = 0.5.
std::array<Rgb, 2> background(const Game& game) {
    const double k = std::max(game.fx.board_counter, 0.0);
    const auto i = std::size_t(std::floor(k)) % sky_pairs.size();
    const std::size_t j = (i + 1) % sky_pairs.size();
    const double q = k - std::floor(k);
    // Smoothstep of q: 0 at q = 0, 1 at q = 1, 0.5 at q = 0.5.
    const double f = 3 * q * q - 2 * q * q * q;
    Rgb top = mix(sky_pairs[i][0], sky_pairs[j][0], f);
    Rgb bottom = mix(sky_pairs[i][1], sky_pairs[j][1], f);
    // Before 6 and from 19 o'clock the sky is dimmed to 78%, truncating; a red of 118 becomes 92.
    if (game.hour < 6 || game.hour >= 19) {
        for (Rgb* c : {&top, &bottom}) {
            c->red = std::uint8_t(c->red * 0.78);
            c->green = std::uint8_t(c->green * 0.78);
            c->blue = std::uint8_t(c->blue * 0.78);
        }
    }
    return {top, bottom};
}

}  // namespace

// Returns the first matching pose in priority order: cleared, cheering, lost, worry timer, recoil,
// flight, danger, blink, aim, then idle.
Pose voroz_pose(const Game& game) {
    // True on every other 0.15 s slice of the clock. At clock 0.31, floor(2.07) is 2, which is
    // even, so this is Cheer0.
    const bool cheer_frame = int(std::floor(game.clock / 0.15)) % 2 == 1;
    if (game.phase == Phase::Cleared) return cheer_frame ? Pose::Cheer1 : Pose::Cheer0;
    if (game.fx.cheer > 0) {
        if (game.phase == Phase::Lost) return Pose::Dizzy;
        return cheer_frame ? Pose::Cheer1 : Pose::Cheer0;
    }
    if (game.phase == Phase::Lost) return Pose::Dizzy;
    if (game.fx.worry > 0) return Pose::Oops;
    if (game.fx.recoil > 0) {
        // While recoil lasts, cycles the three crank poses, one every 0.06 s; this relies on
        // Crank0..Crank2 being consecutive in Pose.
        return Pose(int(Pose::Crank0) + int(std::floor(game.clock / 0.06)) % 3);
    }
    if (game.flight) return Pose::LookUp;
    if (danger(game.board) > 0.78) return Pose::Worry;
    // A 0.13 s blink every 3.3 s of clock, ahead of the aim-based looks.
    if (std::fmod(game.clock, 3.3) < 0.13) return Pose::Idle1;
    if (game.aim < -0.45) return Pose::LookLeft;
    if (game.aim > 0.45) return Pose::LookRight;
    if (std::fmod(game.clock, 1.4) < 0.7) return Pose::Idle2;
    return Pose::Idle0;
}

namespace {

void draw_background(const Game& game, DrawList& list) {
    const auto [top, bottom] = background(game);
    // The gradient is drawn as 72 bands of 4 px, each coloured at its top edge's share of the
    // height.
    for (int y = 0; y < 288; y += 4) {
        fill(list, mix(top, bottom, y / scene_height), 255, 0, y, scene_width, 4);
    }
    const std::uint32_t bokeh_tint = rgb(mix(bottom, Rgb{255, 255, 255}, 0.5));
    for (const Bokeh& b : game.fx.bokeh) {
        // Each bokeh pulses between 60% and 100% of its own alpha.
        const double alpha =
            std::clamp((0.8 + 0.2 * std::sin(b.phase + 0.5 * game.clock)) * b.alpha, 0.0, 255.0);
        placed(game, list, game.frames.bokeh, b.x, b.y, byte_of(alpha), bokeh_tint);
    }
    // Translucent dark sheet over the play well, so bubbles stand out from the sky.
    fill(list, Rgb{8, 6, 26}, 120, 8, 0, 128, scene_height);

    // The losing line, pulsing when the stack gets close.
    const double p = danger(game.board) > 0.8 ? 0.5 + 0.5 * std::sin(8 * game.clock) : 0;
    const Rgb line = mix(Rgb{255, 255, 255}, Rgb{255, 90, 110}, p);
    // Dashes 4 px long every 8 px; alpha runs from 50 to 170 as the pulse p goes from 0 to 1.
    for (int x = 10; x < 134; x += 8) fill(list, line, 50 + 120 * p, x, losing_line, 4, 1);

    // The ceiling block shakes; its lights count the shots before it comes down.
    const bool close = game.phase == Phase::Playing && game.shots_left < 3;
    // Ceiling edge: the eased ceiling position, plus shake jitter of up to 4 px while fx.shake is
    // nonzero, plus a small tremble when close.
    const double c = game.fx.ceiling + game.fx.shake * std::sin(70 * game.clock) * 4 +
                     (close ? 0.6 * std::sin(30 * game.clock) : 0);
    fill(list, Rgb{54, 42, 92}, 255, 8, 0, 128, c);
    // One seam per row the ceiling has already come down, spaced 14 px up from its bottom edge.
    for (std::uint64_t k = 1; k <= game.board.drop; ++k) {
        fill(list, Rgb{84, 70, 132}, 255, 8, c - 14.0 * double(k), 128, 1);
    }
    fill(list, Rgb{124, 110, 178}, 255, 8, c - 2, 128, 2);
    fill(list, Rgb{26, 18, 48}, 255, 8, c, 128, 1);

    // At least drop_every lights are drawn, so a refill never shows fewer lamps than the shots
    // left.
    const std::uint32_t count = std::max(game.tuning.drop_every, game.shots_left);
    Rgb lit{255, 214, 120};
    if (close) lit = std::sin(6 * game.clock) > 0 ? Rgb{255, 96, 120} : Rgb{150, 50, 70};
    for (std::uint32_t i = 0; i < count; ++i) {
        // Lights are 7 px apart and centred on x = 72. With count 5 they start at 56.5 and end at
        // 84.5; each is 3 px wide.
        const double x = 72 - 3.5 * (double(count) - 1) + 7.0 * i - 1.5;
        fill(list, i < game.shots_left ? lit : Rgb{40, 30, 66}, 255, x, c - 8, 3, 3);
    }
}

void draw_board(const Game& game, DrawList& list) {
    // Row of the lowest bubble, used to spread the grey-out on a lost board; it stays -1 when the
    // board is empty.
    int lowest = -1;
    for (const Bubble& b : cells(game.board)) lowest = std::max(lowest, b.row);
    for (const Bubble& b : cells(game.board)) {
        // Wobble is stored per cell, row-major, so row and col must lie inside the board for this
        // index.
        const Wobble& w = game.fx.wobble[std::size_t(b.row * board_columns + b.col)];
        // Odd rows are offset half a bubble to the right, giving the hex packing.
        double x = 16.0 + 16.0 * b.col + (b.row % 2 == 1 ? 8 : 0) + w.x;
        double y = game.fx.ceiling + 8 + row_pitch * b.row + w.y;
        if (game.phase == Phase::NewBoard) {
            // During a new board, each row starts 0.05 s after the row above it and slides over
            // 0.6 s. The offset is scaled by 1 - back(q).
            const double q = (game.phase_timer - 0.05 * b.row) / 0.6;
            y -= (14.0 * b.row + 80) * (1 - back(q));
        }
        const std::size_t color = b.color % color_count;
        const auto* frame = &game.frames.bubble[color];
        if (game.fx.squash && game.fx.squash->cell == b.spot()) {
            frame = &game.frames.wide[color];
        } else if (game.phase == Phase::Lost && b.row >= lowest - 18 * game.phase_timer) {
            frame = &game.frames.grey[color];
        }
        centered(game, list, *frame, x, y);
    }
    for (const PendingPop& p : game.fx.pending) {
        // Bubbles waiting to pop jitter sideways by up to 0.8 px.
        centered(game, list, game.frames.bubble[p.color % color_count],
                 p.x + 0.8 * std::sin(60 * game.clock), p.y + game.fx.ceiling);
    }
    for (const Sparkle& s : game.fx.sparkles) {
        static constexpr std::size_t order[] = {0, 1, 2, 1, 0};
        // Splits the sparkle's life into five steps that play glint frames 0,1,2,1,0; the min
        // keeps the last step when age reaches sparkle_life.
        const auto step = std::min<std::size_t>(std::size_t(s.age / (sparkle_life / 5)), 4);
        centered(game, list, game.frames.glint[order[step]], s.x, s.y, 230);
    }
}

void draw_guide(const Game& game, DrawList& list) {
    // No guide while anything is in flight, nothing is loaded, or play has not started.
    if (game.phase != Phase::Playing || !game.loaded || game.flight) return;
    const bool user = game.driver == Driver::You;
    // Voroz's guide is a fixed 230 px and fainter; the player's length comes from tuning.
    const double length = user ? game.tuning.guide : 230;
    const double strength = user ? 210 : 140;
    const Rgb c = bubble_rgb[game.loaded_color % color_count];
    const Trace t = trace(game.board, launcher_point.x, launcher_point.y, game.aim);
    // Dots are 7 px apart. Their start creeps 24 px per second and wraps every 7 px, so the dots
    // appear to march outward from 14 px.
    double d = 14 + std::fmod(24 * game.clock, 7);
    double walked = 0;  // the polyline's length up to the segment in hand
    // Walks the traced polyline, dropping each dot on whichever segment contains its distance
    // along the path.
    for (std::size_t i = 1; i < t.points.size() && d <= length; ++i) {
        const Point a = t.points[i - 1];
        const Point b = t.points[i];
        const double segment = std::hypot(b.x - a.x, b.y - a.y);
        while (d <= length && d <= walked + segment) {
            // A zero-length segment places the dot at its start instead of dividing by zero.
            const double f = segment > 0 ? (d - walked) / segment : 0;
            // Alpha falls linearly to zero at the guide's length.
            fill(list, c, (1 - d / length) * strength, std::floor(a.x + (b.x - a.x) * f),
                 std::floor(a.y + (b.y - a.y) * f), 1, 1);
            d += 7;
        }
        walked += segment;
    }
}

void draw_frame(const Game& game, DrawList& list) {
    const Rgb wall{44, 34, 80};
    const Rgb light{104, 90, 160};
    const Rgb dark{24, 16, 44};
    // Side walls at x 3 and 136, each with a highlight and a shadow column.
    for (const double x : {3.0, 136.0}) {
        fill(list, wall, 255, x, 0, 5, scene_height);
        fill(list, light, 255, x + 1, 0, 1, scene_height);
        fill(list, dark, 255, x + 4, 0, 1, scene_height);
    }
    fill(list, wall, 255, 8, 284, 128, 4);
    fill(list, light, 255, 8, 284, 128, 1);

    // The shot clock bar is shown only to the player, and only when the tuning has a clock.
    if (game.driver == Driver::You && game.phase == Phase::Playing && game.tuning.clock) {
        const double remaining = game.shot_clock;
        Rgb c{255, 214, 120};
        // In the last 3 seconds the bar flashes between two colours.
        if (remaining < 3)
            c = std::sin(8 * game.clock) > 0 ? Rgb{255, 236, 236} : Rgb{255, 96, 120};
        // The full 128 px width means a full clock. With a clock of 6 and 3 s remaining, it is 64
        // px.
        const double width = std::round(128 * std::clamp(remaining / *game.tuning.clock, 0.0, 1.0));
        fill(list, c, 230, 8, 285, width, 2);
    }
}

void draw_launcher(const Game& game, DrawList& list) {
    // The launcher frame turns with the aim, cycling every 3/14 rad; a negative remainder is
    // wrapped into 0..3. At aim -0.1, m is -1.4 + 3 = 1.6, giving index 1.
    double m = std::fmod(14 * game.aim, 3.0);
    if (m < 0) m += 3;
    const auto index =
        std::size_t(int(std::floor(m)) + int(std::floor(30 * game.fx.recoil))) % 3;
    placed(game, list, game.frames.launcher[index], 56, 265);
    const double alphas[] = {220, 170, 120};
    // Three fading dots along the aim, at 11, 14 and 17 px from the launcher point.
    for (int i = 0; i < 3; ++i) {
        const double r = 11 + 3 * i;
        const double x = launcher_point.x + std::sin(game.aim) * r;
        const double y = launcher_point.y - std::cos(game.aim) * r;
        fill(list, Rgb{230, 222, 255}, alphas[i], x - 1, y - 1, 2, 2);
    }
    placed(game, list, game.frames.cradle, 102, 280);

    const double s = smooth(game.reload);
    if (game.loaded) {
        // The loaded bubble travels on an arc from the cradle. At s = 0 it sits at (108, 276), at
        // s = 1 at (72, 262), lifted by up to 8 px midway.
        centered(game, list, game.frames.bubble[game.loaded_color % color_count], 108 - 36 * s,
                 276 - 14 * s - 8 * std::sin(std::numbers::pi * s));
    }
    // The waiting bubble rises 6 px into place while reloading.
    const double rise = game.reload < 1 ? 6 * (1 - s) : 0;
    centered(game, list, game.frames.bubble[game.waiting_color % color_count], waiting_point.x,
             waiting_point.y + rise);
}

void draw_panel(const Game& game, DrawList& list) {
    fill(list, Rgb{10, 8, 30}, 110, 145, 4, 44, 280);
    const std::uint32_t label = rgb(label_color);
    const std::uint32_t value = rgb(value_color);
    game.font.draw(list, "score", label, 200, 149, 12);
    game.font.bold(list, fmt::format("{}", game.score), value, 255, 149, 22);
    game.font.draw(list, "best", label, 200, 149, 40);
    game.font.bold(list, fmt::format("{}", game.best), value, 255, 149, 50);

    // Shows the rating of whoever the board was dealt for. Only the player's level can show as
    // held.
    const Rating& dealt = game.dealt_for == Driver::You ? game.you : game.voroz;
    const bool held = game.dealt_for == Driver::You && game.you.pinned;
    game.font.draw(list, held ? "level (held)" : "level", label, 200, 149, 68);
    const std::string level = fmt::format("{:.1f}", game.board_level);
    game.font.bold(list, level, value, 255, 149, 78);
    const LevelChange& change = game.level_change;
    // A level change shows for 5 seconds once it is at least 0.05 in size.
    if (change.shown && std::abs(change.change) >= 0.05 && change.age < 5) {
        const bool rise = change.change > 0;
        const std::string text =
            rise ? fmt::format("+{:.1f}", change.change) : fmt::format("{:.1f}", change.change);
        game.font.draw(list, text, rise ? rgb(140, 236, 160) : rgb(255, 130, 140),
                    byte_of(255 * std::clamp(5 - change.age, 0.0, 1.0)),
                    149 + game.font.bold_width(level) + 3, 78);
    }

    // The level meter: green when easy, warm in the middle, red at the top.
    const double lvl = std::clamp(game.board_level, 0.0, 10.0);
    fill(list, Rgb{30, 24, 60}, 255, 149, 90, 36, 3);
    // Green to warm over levels 0 to 5, warm to red over 5 to 10.
    const Rgb meter = lvl <= 5 ? mix(Rgb{120, 230, 150}, Rgb{255, 214, 110}, lvl / 5)
                               : mix(Rgb{255, 214, 110}, Rgb{255, 100, 120}, (lvl - 5) / 5);
    // Meter fill is 36 px at level 10 and never less than 1 px. Level 7.3 gives round(26.28) = 26.
    fill(list, meter, 255, 149, 90, std::max(std::round(lvl / 10 * 36), 1.0), 3);
    // One dot per recent board, 4 px apart: green for a win, red for a loss.
    for (std::size_t i = 0; i < dealt.recent.size(); ++i) {
        fill(list, dealt.recent[i] ? Rgb{140, 236, 160} : Rgb{255, 110, 130}, 220,
             149 + 4.0 * double(i), 96, 2, 2);
    }

    const auto present = colors(game.board);
    for (std::size_t i = 0; i < present.size(); ++i) {
        // The colours still on the board, in two columns, 16 px per pair.
        centered(game, list, game.frames.bubble[present[i] % color_count], i % 2 == 0 ? 156 : 174,
                 114 + 16.0 * double(i / 2), 200);
    }

    const bool user = game.driver == Driver::You;
    // Driver dot, pulsing between alpha 85 and 255.
    fill(list, user ? Rgb{255, 200, 120} : Rgb{140, 230, 170},
         std::clamp(170 + 85 * std::sin(2 * game.clock), 0.0, 255.0), 149, 273, 3, 3);
    game.font.draw(list, user ? "you" : "auto", label, 230, 155, 270);

    const Rgb accent = game.help ? Rgb{255, 220, 140} : Rgb{150, 136, 210};
    const Rect& b = help_button;
    fill(list, Rgb{34, 26, 70}, 255, b.x, b.y, b.w, b.h);
    fill(list, accent, 255, b.x, b.y, b.w, 1);
    fill(list, Rgb{16, 10, 36}, 255, b.x, b.y + b.h - 1, b.w, 1);
    // The question mark is centred in help_button using the bold font's width and the font's
    // height.
    game.font.bold(list, "?", rgb(accent), 255,
                b.x + std::round((b.w - game.font.bold_width("?")) / 2.0),
                b.y + std::round((b.h - game.font.height()) / 2.0));
}

void draw_floaters(const Game& game, DrawList& list) {
    for (const Floater& f : game.fx.floaters) {
        // A negative age means the floater has not started yet.
        if (f.age < 0) continue;
        const double width = game.font.bold_width(f.text);
        // Keeps the text inside the play well, between x 9 and 135 minus its width.
        const double x = std::min(std::max(f.x - width / 2, 9.0), 135 - width);
        double y = f.y - 16 * f.age;
        // During the first 0.1 s the text starts 2 px higher and settles, for a small pop.
        if (f.age < 0.1) y -= 2 * (1 - f.age / 0.1);
        // Fully opaque until age 0.8, then fading to nothing at 1.2.
        const double fade = std::clamp((1.2 - f.age) / 0.4, 0.0, 1.0);
        // Dark copy offset by one pixel as a drop shadow, drawn first so it sits underneath.
        game.font.bold(list, f.text, rgb(20, 10, 40), byte_of(180 * fade), x + 1, y + 1);
        game.font.bold(list, f.text, rgb(f.color), byte_of(255 * fade), x, y);
    }
}

void draw_help(const Game& game, DrawList& list) {
    fill(list, Rgb{10, 6, 28}, 225, 0, 0, scene_width, scene_height);
    const std::string_view title = "How to play";
    game.font.bold(list, title, rgb(255, 230, 160), 255,
                std::round((scene_width - game.font.bold_width(title)) / 2), 8);
    std::int32_t widest = 0;
    for (const HelpRow& row : help_rows)
        widest = std::max(widest, game.font.bold_width(row.heading));
    // Texts start 14 px right of the widest heading, so every row's text lines up.
    const double t = widest + 14;
    double y = 24;
    for (const HelpRow& row : help_rows) {
        game.font.bold(list, row.heading, rgb(value_color), 255, 8, y);
        // Wraps each text to the width left of the 184 px column edge.
        const auto lines = game.font.wrap(row.text, std::int32_t(184 - t));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            game.font.draw(list, lines[i], rgb(label_color), 255, t, y + 10.0 * double(i));
        }
        const double used = lines.empty() ? 0 : 10.0 * double(lines.size() - 1);
        // Each row takes 10 px per extra wrapped line, plus one font height and a 3 px gap.
        y += used + game.font.height() + 3;
    }
    const std::string_view close = "click, H or Esc to close";
    game.font.draw(list, close, rgb(150, 136, 210), 255,
                std::round((scene_width - game.font.width(close)) / 2), 272);
}

}  // namespace

// Rebuilds the whole draw list each call, in painter's order: sky and ceiling, board, guide,
// flight, effects, walls, launcher, Voroz, panel, floaters, flash, and help on top.
void paint(const Game& game, DrawList& list) {
    list.clear();
    draw_background(game, list);
    draw_board(game, list);
    draw_guide(game, list);

    // The bubble in flight with its trail, then the burst rings.
    if (game.flight && !game.flight->trail.empty()) {
        const auto& trail = game.flight->trail;
        const Rgb c = bubble_rgb[game.flight->color % color_count];
        const double n = double(trail.size());
        for (std::size_t j = 0; j < trail.size(); ++j) {
            // Trail dots brighten toward the head. With 6 points, alpha runs from 20 for the
            // oldest up to 120.
            fill(list, c, 120 * double(j + 1) / n, trail[j].x - 1, trail[j].y - 1, 2, 2);
        }
        centered(game, list, game.frames.bubble[game.flight->color % color_count], trail.back().x,
                 trail.back().y);
    }
    for (const Ring& r : game.fx.rings) {
        // Ring frame by age: the first 0.1 s, the next 0.1 s, then the last frame. Its alpha fades
        // to zero over ring_life.
        const std::size_t index = r.age < 0.1 ? 0 : r.age < 0.2 ? 1 : 2;
        centered(game, list, game.frames.ring[index], r.x, r.y,
                 byte_of(255 * std::clamp(1 - r.age / ring_life, 0.0, 1.0)),
                 rgb(bubble_rgb[r.color % color_count]));
    }

    for (const FallingPiece& f : game.fx.falling) {
        // Pieces still waiting on their delay are not drawn yet.
        if (f.delay > 0) continue;
        const auto& frames = f.grey ? game.frames.grey : game.frames.bubble;
        centered(game, list, frames[f.color % color_count], f.x, f.y);
    }
    for (const Spark& s : game.fx.sparks) {
        fill(list, s.color, 255 * std::clamp(1 - s.age / s.life, 0.0, 1.0), s.x, s.y, s.size,
             s.size);
    }

    draw_frame(game, list);
    draw_launcher(game, list);

    // Voroz, by the launcher.
    double hop = 0;
    if (game.phase == Phase::Cleared) {
        // Voroz hops up to 3 px on a cleared board and up to 2 px while cheering.
        hop = std::round(std::abs(std::sin(9 * game.clock)) * 3);
    } else if (game.fx.cheer > 0) {
        hop = std::round(std::abs(std::sin(9 * game.clock)) * 2);
    }
    placed(game, list, game.frames.voroz[std::size_t(voroz_pose(game))], 30, 260 - hop);

    draw_panel(game, list);
    draw_floaters(game, list);
    if (game.fx.flash > 0) {
        // White flash at 360 alpha per unit of flash, capped at 255; a flash of 0.25 gives 90.
        fill(list, Rgb{255, 255, 255}, std::min(game.fx.flash * 360, 255.0), 0, 0, scene_width,
             scene_height);
    }
    if (game.help) draw_help(game, list);
}

}  // namespace kumiro::pop
