/*
 * Holds the fractal scene's engine: seeding, changing rooms, making and moving Newton roots,
 * throwing ripples and sparks, and painting the current room into the screen-sized picture.
 * compute builds the room's inputs from the cross-faded palette and the current view, paints rows
 * across the painter's threads, then runs the dissolve and bumps version. The dive paints a
 * half-resolution accumulator and swaps it with the previous one each frame so the next frame can
 * blend against it; each cell is then doubled into the picture. enter saves the picture into
 * old_picture before switching, and the dissolve sweeps that copy away.
 */
#include "core/fractal/fractal.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <utility>

namespace kumiro {

namespace {

constexpr double tau = 2 * std::numbers::pi;
// Four RGBA bytes per screen pixel.
constexpr std::size_t picture_bytes = std::size_t(screen_width) * screen_height * 4;

}  // namespace

std::string_view room_name(Room room) {
    switch (room) {
        case Room::Julia:
            return "julia";
        case Room::Dive:
            return "dive";
        case Room::Newton:
            return "newton";
    }
    // Only a value outside the three rooms reaches here, and it falls back to the Julia name.
    return "julia";
}

std::string_view going_text(Going going) {
    return going == Going::In ? "In" : "Out";
}

Fractals Fractals::seeded(std::uint64_t seed) {
    Fractals f;
    f.images.add("sprites/font.png");
    f.rng = Rng(seed ^ 0xF4AC7A1ULL);
    f.palette = std::size_t(f.rng.below(palette_count));
    // With previous_palette equal to palette, the first blend is that one palette whatever
    // palette_mix holds.
    f.previous_palette = f.palette;
    f.autopilot_phase = f.rng.unit();
    f.dive_target_index = std::size_t(f.rng.below(dive_targets.size()));
    f.dive_target = dive_targets[f.dive_target_index];
    // Every buffer is sized before draw_map and compute paint into it.
    f.picture.assign(picture_bytes, 0);
    f.old_picture.assign(picture_bytes, 0);
    f.dive_pixels.assign(std::size_t(dive_grid_width) * dive_grid_height * 4, 0);
    f.dive_now = Accumulator::sized(dive_grid_width, dive_grid_height);
    f.dive_before = Accumulator::sized(dive_grid_width, dive_grid_height);
    f.map.assign(std::size_t(map_width) * map_height * 4, 0);
    f.new_roots();
    f.draw_map();
    // Paints the starting room, Julia unless changed, so the first frame already has a picture.
    f.compute();
    return f;
}

void Fractals::restart_dive() {
    dive_centre = dive_home;
    dive_width = dive_home_width;
    dive_angle = rng.unit() * tau;
    going = Going::In;
    // Always a different target from the last dive.
    dive_target_index = (dive_target_index + std::size_t(rng.below(5)) + 1) % dive_targets.size();
    dive_target = dive_targets[dive_target_index];
    click_target_present = false;
    // Without history, the first dive frame is painted at weight 1 with no reprojection.
    dive_has_history = false;
    reaim_timer = 0;
    empty_reaims = 0;
    dive_time = 0;
}

void Fractals::enter(Room next) {
    if (next == room) return;
    // The dissolve starts from exactly what was on screen.
    old_picture = picture;
    // Transition 0 starts the dissolve; compute keeps running it until transition reaches 1.
    transition = 0;
    room = next;
    time_in_room = 0;
    // A held root index belongs to the room being left, so the grip is dropped.
    dragging.reset();
    switch (next) {
        case Room::Julia:
            julia_velocity = {};
            break;
        case Room::Newton:
            new_roots();
            break;
        case Room::Dive:
            restart_dive();
            break;
    }
}

void Fractals::new_roots() {
    // Three or four roots, evenly spaced on a circle of radius 0.9 from a random starting angle.
    const int n = 3 + int(rng.next() % 2);
    const double start = rng.unit() * tau;
    std::vector<Root> made;
    for (int k = 0; k < n; ++k) {
        const double a = tau * k / n + start;
        made.push_back(root({0.9 * std::cos(a), 0.9 * std::sin(a)}));
    }
    roots = std::move(made);
    dragging.reset();
    relax_velocity = {};
}

Root Fractals::root(Complex position) {
    Root r;
    r.position = position;
    r.phase = rng.unit() * tau;
    // Speeds run from 0.12 to about 0.30 radians of phase per unit of clock.
    r.speed = rng.unit() * 0.18 + 0.12;
    return r;
}

Complex Fractals::shown(const Root& r) const {
    // The held root is matched by address, so r must be the element in roots, not a copy; while
    // held it sits exactly at its position, without the wobble.
    if (dragging && *dragging < roots.size() && &roots[*dragging] == &r) return r.position;
    const double a = r.speed * clock + r.phase;
    // Other roots wobble up to 0.22 units around their position, the vertical part at 1.3 times
    // the rate so the path is not a plain circle.
    return {r.position.re + 0.22 * std::sin(a), r.position.im + 0.22 * std::cos(1.3 * a + r.phase)};
}

void Fractals::ripple(double x, double y, double strength) {
    ripples.push_back({x, y, 0, strength});
    // Only the newest max_ripples are kept, dropping the oldest first.
    if (ripples.size() > max_ripples) ripples.erase(ripples.begin());
    const Ramp ramp = steps().ramp;
    // Every ripple also throws 18 sparks in random directions at 30 to 110 pixels a second, each
    // lasting 0.4 to 0.9 seconds in a colour drawn from the blended ramp.
    for (int i = 0; i < 18; ++i) {
        const double direction = rng.unit() * tau;
        const double speed_now = rng.unit() * 80 + 30;
        Fleck spark;
        spark.colour = ramp[std::size_t(rng.below(ramp_steps))];
        spark.life = rng.unit() * 0.5 + 0.4;
        spark.position = {x, y};
        spark.velocity = {speed_now * std::cos(direction), speed_now * std::sin(direction)};
        sparks.push_back(spark);
    }
}

Blend Fractals::steps() const {
    return blend(palettes()[previous_palette], palettes()[palette], palette_mix);
}

Mapper Fractals::view() const {
    switch (room) {
        case Room::Julia:
            return julia_view(clock, ripples);
        case Room::Dive:
            return dive_view(dive_centre, dive_width, dive_angle, ripples);
        case Room::Newton:
            return newton_view(clock, ripples);
    }
    return julia_view(clock, ripples);
}

void Fractals::draw_map() {
    const Palette& p = palettes()[palette];
    // The map uses the current palette's own steps, not the cross-fade that compute uses.
    const MapInputs in{map_view(), p.steps(), p.inside};
    (void)render(
        map, map_width, map_height,
        [&in](int y, std::span<std::uint8_t> row) { map_row(in, y, row); }, threads);
}

void Fractals::compute() {
    const auto started = std::chrono::steady_clock::now();
    const Blend blended = steps();
    switch (room) {
        case Room::Julia: {
            const JuliaInputs in{view(), julia_c, blended.ramp, blended.inside, colour_phase};
            (void)render(
                picture, screen_width, screen_height,
                [&in](int y, std::span<std::uint8_t> row) { julia_row(in, y, row); }, threads);
            break;
        }
        case Room::Newton: {
            NewtonInputs in{view(), {}, relax, blended.inside};
            const std::size_t n = roots.size();
            // Roots take evenly spread ramp steps shifted by four per unit of colour phase; the
            // double modulo keeps negative shifts in range, e.g. with 16 steps, 3 roots and shift
            // −2, root 0 takes ((−2 % 16) + 16) % 16 = 14 and root 1 takes 5 − 2 = 3.
            const auto shift = static_cast<std::int64_t>(std::floor(4 * colour_phase));
            for (std::size_t k = 0; k < n; ++k) {
                const std::int64_t step = std::int64_t(k * ramp_steps / n) + shift;
                const std::int64_t wrapped = ((step % ramp_steps) + ramp_steps) % ramp_steps;
                in.roots.push_back({shown(roots[k]), blended.ramp[std::size_t(wrapped)]});
            }
            (void)render(
                picture, screen_width, screen_height,
                [&in](int y, std::span<std::uint8_t> row) { newton_row(in, y, row); }, threads);
            break;
        }
        case Room::Dive:
            compute_dive(blended);
            break;
    }
    dissolve();
    // version rises once for every computed picture.
    ++version;
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - started;
    // Each frame counts for a tenth of the running average; e.g. 10 ms so far and a 20 ms frame
    // give 11 ms.
    ms_per_frame = 0.9 * ms_per_frame + 0.1 * spent.count();
}

void Fractals::compute_dive(const Blend& blended) {
    ++frame_counter;
    DiveInputs in;
    in.view = view();
    // The R2 sequence spreads the samples evenly over each 2 × 2 block as frames go by.
    in.jitter_x = 2 * fraction(double(frame_counter) * 0.7548776662);
    in.jitter_y = 2 * fraction(double(frame_counter) * 0.569840291);
    in.limit = dive_iteration_limit(dive_width);
    in.previous_palette = &palettes()[previous_palette];
    in.palette = &palettes()[palette];
    in.mix = palette_mix;
    in.phase = colour_phase;
    in.inside = blended.inside;
    // A ripple's distortion must never smear into the accumulated picture.
    in.weight = dive_has_history && ripples.empty() ? 0.12f : 1.0f;
    // history is only set once a dive frame exists, which restart_dive clears.
    in.history = dive_has_history ? &dive_before : nullptr;
    in.previous = previous_dive_view;

    const std::size_t stride = std::size_t(dive_grid_width) * 3;
    std::span<float> cells(dive_now.cells);
    // Rows are split into bands across the threads, and each band writes only its own rows of
    // dive_now.
    paint_bands(dive_grid_height, threads, [&](int first, int end) {
        for (int y = first; y < end; ++y)
            dive_row(in, y, cells.subspan(std::size_t(y) * stride, stride));
    });

    // After the swap, dive_before holds the frame just painted: it is copied out below and is the
    // next frame's history, with previous_dive_view recording the view it was painted in.
    std::swap(dive_now, dive_before);
    previous_dive_view = current_dive_view();
    dive_has_history = true;

    const std::vector<float>& done = dive_before.cells;
    for (int y = 0; y < dive_grid_height; ++y) {
        for (int x = 0; x < dive_grid_width; ++x) {
            const std::size_t cell = std::size_t(y) * dive_grid_width + std::size_t(x);
            std::uint8_t px[4] = {channel_byte(done[cell * 3]), channel_byte(done[cell * 3 + 1]),
                                  channel_byte(done[cell * 3 + 2]), 255};
            std::copy(px, px + 4, dive_pixels.begin() + std::ptrdiff_t(cell * 4));
            // Each cell fills a 2 × 2 block of screen pixels: rows 2y and 2y + 1, columns 2x and
            // 2x + 1.
            for (int dy = 0; dy < 2; ++dy) {
                const std::size_t at =
                    (std::size_t(2 * y + dy) * screen_width + std::size_t(2 * x)) * 4;
                std::copy(px, px + 4, picture.begin() + std::ptrdiff_t(at));
                std::copy(px, px + 4, picture.begin() + std::ptrdiff_t(at + 4));
            }
        }
    }
}

void Fractals::dissolve() {
    if (transition >= 1) return;
    // A dithered front sweeps from left to right: a pixel shows the new picture once its
    // threshold falls below the front.
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            // Old pixels survive where the threshold is above the front; e.g. at transition 0.5
            // the front is 0.8 at the left edge and about 0.2 at the right, so the left has mostly
            // switched while the right mostly has not.
            if (dither_threshold(x, y) > 1.6 * transition - 0.6 * x / 256.0) {
                const std::size_t at = (std::size_t(y) * screen_width + std::size_t(x)) * 4;
                std::copy_n(old_picture.begin() + std::ptrdiff_t(at), 4,
                            picture.begin() + std::ptrdiff_t(at));
            }
        }
    }
}

std::string exponent_text(double value) {
    // e.g. 0.0025 formats as 2.5e-03, and the steps below strip the sign and leading zeros, then
    // restore the minus, giving 2.5e-3; 1.0 gives 1.0e+00 and then 1.0e0.
    std::string text = fmt::format("{:.1e}", value);
    const std::size_t e = text.find('e');
    if (e == std::string::npos) return text;  // inf, nan
    std::string exponent = text.substr(e + 1);
    bool negative = false;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        negative = exponent[0] == '-';
        exponent.erase(0, 1);
    }
    const std::size_t digits = exponent.find_first_not_of('0');
    // An all-zero exponent becomes "0", and a minus is put back only on a non-zero exponent.
    exponent = digits == std::string::npos ? "0" : exponent.substr(digits);
    return text.substr(0, e + 1) + (negative && exponent != "0" ? "-" : "") + exponent;
}

}  // namespace kumiro
