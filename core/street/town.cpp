/*
 * Makes the town's fixed features from a generator and answers questions about light and time for
 * the drawing and the clock. make_windows and make_stars both draw from the Rng they are handed,
 * so the order and count of calls on one generator fixes every later value. The remaining
 * functions are plain functions of the hour, darkness, time or wind: which windows are lit, how
 * strong the glows are, the phase and reading of the clock, and which sway frame a tree shows.
 */
#include "core/street/town.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kumiro::street {
namespace {

constexpr double two_pi = 2 * std::numbers::pi;

// Out-of-range values are clamped rather than wrapped: 300 becomes 255 and −4 becomes 0.
std::uint8_t channel(std::int32_t v) { return std::uint8_t(std::clamp(v, 0, 255)); }

struct PhaseKey {
    double hour;
    std::string_view name;
};
// phase_of_day finds the first key not before the hour; between two keys of different names the
// hour is twilight. For example, 5.0 falls before the 5.75 dawn key, after night, so it is
// twilight, while 6.0 lies between two dawn keys and is dawn.
constexpr std::array<PhaseKey, 10> phase_keys = {{
    {0, "night"},
    {4.5, "night"},
    {5.75, "dawn"},
    {6.5, "dawn"},
    {8, "day"},
    {16.5, "day"},
    {18, "dusk"},
    {18.75, "dusk"},
    {20, "night"},
    {24, "night"},
}};

}  // namespace

std::uint8_t alpha_of(double level) { return byte_of(255.0 * level); }

std::vector<Window> make_windows(std::span<const std::vector<WindowMeta>> groups, Rng& rng) {
    std::vector<Window> windows;
    windows.reserve(groups.size());
    for (const auto& group : groups) {
        Window w;
        w.runs.reserve(group.size());
        for (const WindowMeta& r : group)
            w.runs.push_back({r[0], r[1], r[2], Rgb{channel(r[3]), channel(r[4]), channel(r[5])}});
        // Three draws per window, in this order: the lamp level it lights at, a flicker period
        // from 200 to 900, and a phase.
        w.threshold = rng.unit();
        w.period = 200 + 700 * rng.unit();
        w.phase = two_pi * rng.unit();
        windows.push_back(std::move(w));
    }
    return windows;
}

std::vector<Star> make_stars(std::int32_t width, Rng& rng) {
    std::vector<Star> stars;
    stars.reserve(star_count);
    // A width of zero or less still gives one column, so below() is never asked for zero.
    const std::uint64_t columns = std::uint64_t(std::max(width, 1));
    for (std::size_t i = 0; i < star_count; ++i) {
        Star s;
        s.x = std::int32_t(rng.below(columns));
        // Raising u to a power above 1 crowds the stars towards the top of the sky.
        s.y = std::int32_t(std::floor(std::pow(rng.unit(), 1.6) * 100));
        s.brightness = 0.35 + 0.65 * rng.unit();
        s.phase = two_pi * rng.unit();
        stars.push_back(s);
    }
    return stars;
}

std::vector<MoonPixel> moon_pixels() {
    std::vector<MoonPixel> pixels;
    for (std::int32_t b = -5; b <= 5; ++b)
        for (std::int32_t a = -5; a <= 5; ++a) {
            const double in_disc = a * a + b * b;
            const double bx = a + 2.2;
            const double by = b + 1.2;
            // A disc of radius 4.6 with a disc of radius 4 around (−2.2, −1.2) cut out. (0, 0) is
            // cut, while (4, 0) remains, so the crescent lies right and below.
            if (in_disc <= 4.6 * 4.6 && bx * bx + by * by > 4.0 * 4.0) pixels.push_back({a, b});
        }
    return pixels;
}

std::span<const LightStop> light_stops() {
    static const std::array<LightStop, 4> stops = {{
        {"dawn", 236, 220, 228, 0.3},
        {"day", 250, 250, 255, 0.0},
        {"dusk", 255, 255, 255, 0.35},
        {"night", 122, 132, 178, 1.0},
    }};
    return stops;
}

Light street_light(std::span<const std::string> palettes, double hour) {
    return light_with(light_stops(), palettes, hour);
}

double day_hour(double hour) {
    if (!std::isfinite(hour)) return 0;
    double h = std::fmod(hour, 24.0);
    // For example, −1 gives fmod −1, then 23.
    if (h < 0) h += 24.0;
    // A tiny negative hour comes back as exactly 24 after the addition.
    return h >= 24.0 ? 0.0 : h;
}

std::string_view phase_of_day(double hour) {
    const double h = day_hour(hour);
    std::size_t i = 0;
    while (i + 1 < phase_keys.size() && h > phase_keys[i].hour) ++i;
    const std::string_view after = phase_keys[i].name;
    const std::string_view before = phase_keys[i == 0 ? 0 : i - 1].name;
    return after == before ? after : std::string_view("twilight");
}

std::string_view day_name(std::int32_t weekday) {
    static constexpr std::array<std::string_view, 7> names = {"mon", "tue", "wed", "thu",
                                                              "fri", "sat", "sun"};
    // Any whole number wraps into the week: −1 gives 6, "sun".
    return names[std::size_t(((weekday % 7) + 7) % 7)];
}

ClockReading clock_reading(double hour) {
    // Whole minutes first, so a reading never shows 60 minutes.
    const auto minutes = std::int64_t(std::floor(day_hour(hour) * 60.0));
    const std::int64_t in_day = std::clamp<std::int64_t>(minutes, 0, 24 * 60 - 1);
    return {std::int32_t(in_day / 60), std::int32_t(in_day % 60)};
}

bool window_lit(const Window& window, double lamps, double now) {
    // The lamp level wobbles by up to 0.06 with the window's own period, so windows with
    // thresholds near the level flicker on and off. At threshold 0.5 and lamps 0.48, the window is
    // lit only while the wobble exceeds 0.02.
    return window.threshold < lamps + 0.06 * std::sin(two_pi * now / window.period + window.phase);
}

std::uint8_t window_alpha(double darkness) {
    // Never below 0.45; full from darkness 0.5. For example, darkness 0.2 gives 0.45 + 0.22 =
    // 0.67.
    return alpha_of(0.45 + 0.55 * std::min(2 * darkness, 1.0));
}

double lamp_glow(double darkness) {
    // The lamps switch on a little after the light starts to go and are at their brightest
    // a little before full dark, so dusk and dawn show them dimmer than the night does.
    constexpr double on = 0.05;
    constexpr double full = 0.65;
    if (!(darkness > on)) return 0;  // also NaN
    // For example, darkness 0.35 gives 0.30 / 0.60 = 0.5.
    return std::min((darkness - on) / (full - on), 1.0);
}

std::uint8_t star_alpha(const Star& star, double stars, double now) {
    // The twinkle swings between half and all of the star's brightness times the star level.
    return alpha_of(star.brightness * stars * (0.75 + 0.25 * std::sin(star.phase + 1.3 * now)));
}

std::int32_t tree_sway(std::size_t index, double wind, double now) {
    const double swing = 0.5 + 0.5 * std::sin(1.7 * double(index) + (1.1 + 2.2 * wind) * now);
    // Wind widens the swing's range. With no wind, k reaches only round(0.8) = 1, so frames 0 and
    // 1; at wind 1 it reaches 3.2 and is capped at 3. NaN gives 0.
    const double k = std::round(swing * (0.8 + 2.4 * wind));
    if (!(k > 0)) return 0;
    return std::int32_t(std::min(k, 3.0));
}

}  // namespace kumiro::street
