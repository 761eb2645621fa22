#pragma once
// The town around the street: the lit windows of the houses, the stars and the crescent moon,
// the street's four lights through the day and the word for the time of day. Plain records
// and pure functions; the street draws them.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets.hpp"
#include "core/draw.hpp"
#include "core/rng.hpp"
#include "core/sky.hpp"

namespace kumiro::street {

inline constexpr std::size_t star_count = 70;
// Where the moon hangs in the sky, in scene pixels.
inline constexpr std::int32_t moon_x = 262;
inline constexpr std::int32_t moon_y = 24;

// A one-pixel-high strip of a lit window, in the houses layer's pixels.
struct Run {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t length = 0;
    Rgb colour{};
};

struct Window {
    std::vector<Run> runs;
    double threshold = 0;  // lit once the lamps pass it, in [0, 1)
    double period = 200;   // of the flicker, seconds, in [200, 900)
    double phase = 0;      // of the flicker, in [0, 2π)
};

struct Star {
    std::int32_t x = 0;
    std::int32_t y = 0;
    double brightness = 0;  // in [0.35, 1)
    double phase = 0;       // of the twinkle, in [0, 2π)
};

// A pixel of the moon, relative to its centre.
struct MoonPixel {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const MoonPixel&, const MoonPixel&) = default;
};

// One window per run list, each with a threshold, a flicker period and a phase drawn from
// `rng` in that order. Run colours outside 0..255 are clamped.
std::vector<Window> make_windows(std::span<const std::vector<WindowMeta>> groups, Rng& rng);
// The 70 stars over a sky `width` pixels wide (width > 0), thicker near the top.
std::vector<Star> make_stars(std::int32_t width, Rng& rng);
// The crescent, in row order: the disc of radius 4.6 with a disc of radius 4 bitten out of
// its upper left.
std::vector<MoonPixel> moon_pixels();

// The street's lights in the order the light function takes them: dawn, day, dusk, night.
std::span<const LightStop> light_stops();
Light street_light(std::span<const std::string> palettes, double hour);

// An hour brought into [0, 24).
double day_hour(double hour);
// "night", "dawn", "day", "dusk", or "twilight" between two of them.
std::string_view phase_of_day(double hour);
// "mon" to "sun" for a weekday counted from Monday (any integer: taken modulo 7).
std::string_view day_name(std::int32_t weekday);

// Hours and minutes as a clock shows them: minutes rounded down, so 18:59.99 is still 18:59.
struct ClockReading {
    std::int32_t hour = 0;
    std::int32_t minute = 0;
};
ClockReading clock_reading(double hour);

// Whether the window shows at this lamps level: its threshold against the lamps with a slow
// flicker of its own.
bool window_lit(const Window& window, double lamps, double now);
// The lit windows' alpha: faint at dusk, full once it is half dark.
std::uint8_t window_alpha(double darkness);
// How strongly the street lamps and the vending machine shine, 0 to 1, in this darkness
// (0 by day, 1 at night): off in daylight, coming up through dusk and dawn, full once the
// night is nearly dark.
double lamp_glow(double darkness);
// A star's alpha at this stars level, twinkling.
std::uint8_t star_alpha(const Star& star, double stars, double now);
// The sway frame 0..3 of the i-th tree in this wind.
std::int32_t tree_sway(std::size_t index, double wind, double now);

// 255 · level, rounded, within 0..255.
std::uint8_t alpha_of(double level);

}  // namespace kumiro::street
