#pragma once
// The fractal palettes, their 20-step ramps, the ordered dither, the parallel row painter
// and the bilinear sampling of the dive's accumulation buffer.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/draw.hpp"

namespace kumiro {

inline constexpr int ramp_steps = 20;
using Ramp = std::array<Rgb, ramp_steps>;

// colour(t) = a + b·cos(2π(c·t + d)) per channel (red, green, blue).
struct Palette {
    std::string_view name;
    std::array<double, 3> a{};
    std::array<double, 3> b{};
    std::array<double, 3> c{};
    std::array<double, 3> d{};
    Rgb inside;  // for points that never escape

    // The channel's cosine value, clamped to [0, 1], times 255 and truncated.
    [[nodiscard]] double channel(int which, double t) const;
    [[nodiscard]] Ramp steps() const;
};

inline constexpr std::size_t palette_count = 6;
const std::array<Palette, palette_count>& palettes();

// A ramp and inside colour cross-faded from the previous palette to the current one.
struct Blend {
    Ramp ramp{};
    Rgb inside;
};
Blend blend(const Palette& previous, const Palette& current, double mix);

inline constexpr std::array<std::array<int, 4>, 4> bayer{{
    {0, 8, 2, 10},
    {12, 4, 14, 6},
    {3, 11, 1, 9},
    {15, 7, 13, 5},
}};

// The 4 × 4 ordered-dither threshold (B + 0.5) / 16 of pixel (x, y).
inline double dither_threshold(int x, int y) {
    return (bayer[y & 3][x & 3] + 0.5) / 16.0;
}

// The fractional part in [0, 1); anything that is not a finite number counts as 0.
inline double fraction(double v) {
    // Truncation is floor for the usual, non-negative values and needs no library call.
    if (v >= 0 && v < 0x1p52) return v - double(std::int64_t(v));
    const double f = v - std::floor(v);
    // Rounding can give exactly 1 for tiny negative values; NaN and infinities give NaN.
    return (f >= 0.0 && f < 1.0) ? f : 0.0;
}

// The ramp step for a value v in [0, 1), dithered between neighbouring steps.
inline Rgb ramp_lookup(const Ramp& ramp, double v, int x, int y) {
    const double s = ramp_steps * fraction(v);  // in [0, 20)
    int k = std::min(int(s), ramp_steps - 1);
    if (s - k > dither_threshold(x, y)) k = (k + 1) % ramp_steps;
    return ramp[std::size_t(k)];
}

// The continuous iteration count of a point that escaped (|z|² > 256) after n iterations.
double smooth_count(int n, double norm2);

// Painter threads: min(processors, 12), or 4 when the platform cannot tell.
unsigned painter_threads();
unsigned painter_threads_for(unsigned processors);
// Rows per band when `height` rows are shared by `threads` workers.
int rows_per_band(int height, unsigned threads);

// Runs paint(first_row, end_row) for consecutive bands of rows, each on its own scoped
// worker thread, and returns once every band is done. A worker that cannot be started has
// its band painted on the calling thread instead.
void paint_bands(int height, unsigned threads, const std::function<void(int, int)>& paint);

// Fills a picture of RGBA bytes row by row in parallel: paint_row(y, row bytes).
std::expected<void, std::string> render(
    std::span<std::uint8_t> pixels, int width, int height,
    const std::function<void(int, std::span<std::uint8_t>)>& paint_row,
    unsigned threads = painter_threads());

// The dive's running picture: width × height cells of red, green, blue on the 0 to 255 scale.
struct Accumulator {
    int width = 0;
    int height = 0;
    std::vector<float> cells;  // 3 per cell, row-major

    static Accumulator sized(int width, int height);
};

using Colour3 = std::array<float, 3>;

// Bilinear sample at (x, y); none outside [0, width − 1] × [0, height − 1].
std::optional<Colour3> sample(const Accumulator& acc, double x, double y);

// A byte of a colour channel held as a float: clamped to [0, 255] and truncated.
std::uint8_t channel_byte(float v);

}  // namespace kumiro
