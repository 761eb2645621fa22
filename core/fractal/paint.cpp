/*
 * Builds 20-step colour ramps from cosine palettes and cross-fades two of them, turns an escaped
 * point's last |z|² into a smooth iteration count, paints a picture's rows in bands on worker
 * threads, and samples the accumulation buffer bilinearly. `steps` evaluates `channel` at 20
 * evenly spaced t values, and `blend` mixes the ramps of two palettes from `palettes()`. `render`
 * checks the buffer size, then hands `paint_bands` a job that gives each row its own byte slice.
 * `paint_bands` sizes its bands with `rows_per_band`.
 */
#include "core/fractal/paint.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <system_error>
#include <thread>

namespace kumiro {

// `which` indexes the three-element arrays, so it must be 0, 1 or 2. For a = 0.6, b = 0.4, c = 1,
// d = 0 and t = 0: 0.6 + 0.4·cos 0 = 1.0, which gives 255.
double Palette::channel(int which, double t) const {
    const double v =
        a[which] + b[which] * std::cos(2.0 * std::numbers::pi * (c[which] * t + d[which]));
    return std::trunc(255.0 * std::clamp(v, 0.0, 1.0));
}

Ramp Palette::steps() const {
    Ramp ramp{};
    for (int i = 0; i < ramp_steps; ++i) {
        // t runs 0, 0.05, …, 0.95. For a channel whose c is a whole number, t = 1 would repeat t =
        // 0, so the ramp closes into a loop.
        const double t = 0.05 * i;
        // `channel` already returns a whole number in [0, 255], so these casts lose nothing.
        ramp[i] = Rgb{std::uint8_t(channel(0, t)), std::uint8_t(channel(1, t)),
                      std::uint8_t(channel(2, t))};
    }
    return ramp;
}

const std::array<Palette, palette_count>& palettes() {
    // Built once, on the first call. Each entry is name, a, b, c, d and the inside colour.
    static const std::array<Palette, palette_count> all{{
        {"candy", {0.6, 0.45, 0.6}, {0.4, 0.4, 0.4}, {1, 1, 1}, {0, 0.15, 0.3}, {20, 10, 40}},
        {"ember", {0.55, 0.35, 0.25}, {0.45, 0.35, 0.3}, {1, 1, 1}, {0, 0.1, 0.2}, {24, 6, 12}},
        {"lagoon", {0.3, 0.55, 0.6}, {0.3, 0.4, 0.4}, {1, 1, 1}, {0.5, 0.25, 0.1}, {4, 18, 34}},
        {"aurora", {0.4, 0.6, 0.5}, {0.45, 0.4, 0.45}, {1, 1, 0.5}, {0.8, 0.9, 0.3}, {6, 12, 30}},
        {"moss", {0.5, 0.55, 0.35}, {0.35, 0.35, 0.3}, {1, 1, 1}, {0.3, 0.2, 0.6}, {14, 20, 10}},
        {"neon", {0.5, 0.4, 0.6}, {0.5, 0.5, 0.45}, {2, 1, 1}, {0.5, 0.2, 0.25}, {8, 4, 20}},
    }};
    return all;
}

Blend blend(const Palette& previous, const Palette& current, double mix) {
    // A mix of 0 gives `previous` exactly and 1 gives `current`. Values outside that range are
    // held to the ends.
    const double m = std::clamp(mix, 0.0, 1.0);
    const auto mixed = [m](Rgb p, Rgb c) {
        // Each channel moves linearly from p towards c. For p = 100, c = 200 and m = 0.25 that is
        // 125.
        return Rgb{byte_of(p.red + (c.red - p.red) * m), byte_of(p.green + (c.green - p.green) * m),
                   byte_of(p.blue + (c.blue - p.blue) * m)};
    };
    // Both ramps are recomputed from the palettes on every call.
    const Ramp from = previous.steps();
    const Ramp to = current.steps();
    Blend out;
    for (int i = 0; i < ramp_steps; ++i) out.ramp[i] = mixed(from[i], to[i]);
    out.inside = mixed(previous.inside, current.inside);
    return out;
}

// Needs norm2 > 1 for a finite result. With norm2 = 256: log₂ 256 = 8, halved is 4, log₂ 4 = 2, so
// the count is n − 1. With norm2 = 65536 the count is n − 2, so overshooting further lowers the
// count smoothly.
double smooth_count(int n, double norm2) {
    // log₂|z| = log₂(|z|²) / 2
    return n + 1 - std::log2(0.5 * std::log2(norm2));
}

unsigned painter_threads_for(unsigned processors) {
    // `hardware_concurrency` returns 0 when the count is unknown.
    if (processors == 0) return 4;
    return std::min(processors, 12u);
}

unsigned painter_threads() {
    return painter_threads_for(std::thread::hardware_concurrency());
}

int rows_per_band(int height, unsigned threads) {
    // Zero threads count as one. This is a ceiling division: 192 rows over 5 threads gives 39, so
    // the bands hold 39, 39, 39, 39 and 36 rows.
    const int t = int(std::max(threads, 1u));
    return (height + t - 1) / t;
}

void paint_bands(int height, unsigned threads, const std::function<void(int, int)>& paint) {
    if (height <= 0) return;
    const int band = rows_per_band(height, threads);
    std::vector<std::thread> workers;
    workers.reserve(threads);
    // Every band is joined before returning, also when painting one here throws (std::jthread
    // would do this, but not every standard library has it yet).
    struct JoinAll {
        // `join_all` is declared after `workers`, so its destructor runs first and joins every
        // thread before the vector destroys them. Destroying a joinable `std::thread` would
        // terminate the program.
        std::vector<std::thread>& started;
        ~JoinAll() {
            for (std::thread& t : started)
                if (t.joinable()) t.join();
        }
    } join_all{workers};
    // This makes ceil(height / band) bands, which is never more than the thread count.
    for (int first = 0; first < height; first += band) {
        const int end = std::min(first + band, height);
        try {
            // Capturing `paint` by reference holds only because every worker is joined before this
            // function returns.
            workers.emplace_back([&paint, first, end] { paint(first, end); });
        } catch (const std::system_error&) {
            paint(first, end);  // no thread to spare: paint this band here
        }
    }
}

std::expected<void, std::string> render(
    std::span<std::uint8_t> pixels, int width, int height,
    const std::function<void(int, std::span<std::uint8_t>)>& paint_row, unsigned threads) {
    // The buffer must hold exactly four bytes per pixel. For 256 × 192 that is 196608 bytes.
    if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height) * 4)
        return std::unexpected("render: the buffer does not hold width × height pixels");
    const std::size_t stride = std::size_t(width) * 4;
    // Each row gets a disjoint `stride`-byte slice, so bands never write the same bytes.
    // `paint_row` must still be callable from several threads at once.
    paint_bands(height, threads, [&](int first, int end) {
        for (int y = first; y < end; ++y)
            paint_row(y, pixels.subspan(std::size_t(y) * stride, stride));
    });
    return {};
}

Accumulator Accumulator::sized(int width, int height) {
    Accumulator acc;
    acc.width = width;
    acc.height = height;
    // Three zeroed floats per cell, one for each of red, green and blue.
    acc.cells.assign(std::size_t(width) * std::size_t(height) * 3, 0.0f);
    return acc;
}

std::optional<Colour3> sample(const Accumulator& acc, double x, double y) {
    // The test is written negated so that NaN coordinates fail it too. The far edge, width − 1, is
    // accepted.
    if (!(x >= 0 && y >= 0 && x <= acc.width - 1 && y <= acc.height - 1)) return std::nullopt;
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    // On the last column or row, x1 equals x0, so no read goes past the edge. In that case fx is 0
    // anyway.
    const int x1 = std::min(x0 + 1, acc.width - 1);
    const int y1 = std::min(y0 + 1, acc.height - 1);
    const double fx = x - x0;
    const double fy = y - y0;
    const auto cell = [&](int cx, int cy, int ch) {
        return double(
            acc.cells[(std::size_t(cy) * std::size_t(acc.width) + std::size_t(cx)) * 3 + ch]);
    };
    Colour3 out{};
    for (int ch = 0; ch < 3; ++ch) {
        // With fx = 0.25 and fy = 0 this gives 0.75 of cell (x0, y0) plus 0.25 of cell (x1, y0).
        const double v = (1 - fy) * ((1 - fx) * cell(x0, y0, ch) + fx * cell(x1, y0, ch)) +
                         fy * ((1 - fx) * cell(x0, y1, ch) + fx * cell(x1, y1, ch));
        out[ch] = float(v);
    }
    return out;
}

std::uint8_t channel_byte(float v) {
    if (!(v > 0.0f)) return 0;  // also NaN
    if (v >= 255.0f) return 255;
    // Truncates, so 12.9 becomes 12.
    return std::uint8_t(v);
}

}  // namespace kumiro
