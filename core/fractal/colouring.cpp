/*
 * Colours pixels for the Julia, Newton, Mandelbrot-map and dive pictures. Each picture has a
 * per-pixel function built on escape_reference or newton_reference. It also has a row painter that
 * cuts a row into pieces of at most max_row pixels, gathers their plane points into arrays, runs
 * the batched escape_stream or newton_stream over them, and shades every result with the same
 * helper the per-pixel function uses. Julia, Newton and map rows are four RGBA bytes per pixel.
 * Dive rows hold three floats per 2 × 2 cell, and each cell is then blended with the reprojected
 * previous frame.
 */
#include "core/fractal/colouring.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace kumiro {

namespace {

constexpr int lanes = lane_count;

void put(std::span<std::uint8_t> row, int x, Rgb c, std::uint8_t alpha = 255) {
    // Pixel x takes bytes x*4 to x*4 + 3, so the row must hold at least (x + 1) * 4 bytes.
    const std::size_t at = std::size_t(x) * 4;
    row[at] = c.red;
    row[at + 1] = c.green;
    row[at + 2] = c.blue;
    row[at + 3] = alpha;
}

Rgb escaped_julia(const JuliaInputs& in, Escape e, int x, int y) {
    // n = 0 means the orbit stayed bounded for the whole limit.
    if (e.n == 0) return in.inside;
    // The log squeezes high counts so colours change more slowly deep in the orbit; the colour
    // phase shifts the position, and fraction of the sum is what indexes the ramp.
    const double v = fraction(0.45 * std::log(smooth_count(e.n, e.norm) + 1) + in.phase);
    return ramp_lookup(in.ramp, v, x, y);
}

Rgb lighter_inside(Rgb w) {
    // Each channel moves 15 % of the way to white; e.g. 100 becomes 100 + 155 * 0.15 = 123.25,
    // rounded to 123.
    const auto up = [](std::uint8_t c) { return byte_of(c + (255 - c) * 0.15); };
    return {up(w.red), up(w.green), up(w.blue)};
}

Rgb map_colour(const MapInputs& in, bool inside, Escape e, int x, int y) {
    // Points known to be inside, or that never escaped, get the lightened inside colour, while
    // escaped points are dimmed below.
    if (inside || e.n == 0) return lighter_inside(in.inside);
    const Rgb w =
        ramp_lookup(in.ramp, fraction(0.45 * std::log(smooth_count(e.n, e.norm) + 1)), x, y);
    // Escaped points keep 65 % of the ramp colour, so they sit darker than the lightened inside.
    return {byte_of(0.65 * w.red), byte_of(0.65 * w.green), byte_of(0.65 * w.blue)};
}

constexpr int max_row = 256;  // wider rows are painted in pieces

}  // namespace

Escape escape_reference(Complex z, Complex c, int limit) {
    // Counting starts at 1, so n is the first iteration whose |z|² passes escape_norm; a limit of
    // 0 or less runs nothing and returns n = 0.
    for (int i = 1; i <= limit; ++i) {
        const double re = z.re * z.re - z.im * z.im + c.re;
        const double im = 2.0 * z.re * z.im + c.im;
        z = {re, im};
        const double size = z.re * z.re + z.im * z.im;
        if (size > escape_norm) return {i, size};
    }
    return {};
}

bool in_cardioid_or_bulb(Complex c) {
    const double q = (c.re - 0.25) * (c.re - 0.25) + c.im * c.im;
    // Main cardioid: with q the squared distance from 1/4, c is inside when q(q + re − 1/4) ≤
    // im²/4; the next line is the disk of radius 1/4 around −1.
    if (q * (q + c.re - 0.25) <= c.im * c.im / 4) return true;
    return (c.re + 1) * (c.re + 1) + c.im * c.im <= 1.0 / 16;
}

int dive_iteration_limit(double width) {
    // Each halving of the width below 3.2 adds 24 iterations: width 0.4 is three halvings, giving
    // 110 + 72 = 182, and widths of 3.2 or more stay at 110.
    const double deeper = std::max(std::log2(3.2 / width), 0.0);
    // NaN (a broken width) falls to the cap rather than to an undefined conversion.
    const double n = std::fmin(110 + 24 * deeper, 1000);
    return std::isnan(n) ? 1000 : int(n);
}

// --- Julia -------------------------------------------------------------------------------

Rgb julia_pixel(const JuliaInputs& in, int x, int y) {
    const Escape e = escape_reference(in.view.at(x, y), in.c, julia_limit);
    return escaped_julia(in, e, x, y);
}

void julia_row(const JuliaInputs& in, int y, std::span<std::uint8_t> row) {
    // Four bytes per pixel; a 300-pixel row runs as a piece of 256 and then one of 44, so the
    // fixed stack arrays always fit.
    const int width = int(row.size() / 4);
    for (int first = 0; first < width; first += max_row) {
        const int count = std::min(max_row, width - first);
        std::array<double, max_row> zr{}, zi{}, cr{}, ci{};
        for (int k = 0; k < count; ++k) {
            const Complex z = in.view.at(first + k, y);
            zr[k] = z.re;
            zi[k] = z.im;
            // c is the same in every lane but is copied per lane because escape_stream takes one c
            // for each orbit.
            cr[k] = in.c.re;
            ci[k] = in.c.im;
        }
        std::array<Escape, max_row> out;
        escape_stream(zr.data(), zi.data(), cr.data(), ci.data(), count, julia_limit, out.data());
        for (int k = 0; k < count; ++k)
            put(row, first + k, escaped_julia(in, out[k], first + k, y));
    }
}

// --- Newton ------------------------------------------------------------------------------

Basin newton_reference(Complex z, const NewtonInputs& in) {
    const double a_re = in.relax.re;
    const double a_im = in.relax.im;
    // Each round first tests every root for a squared distance below 1e-6, i.e. within 1e-3; the
    // first root in list order wins, and a point already there returns round 1.
    for (int i = 1; i <= newton_limit; ++i) {
        for (std::size_t j = 0; j < in.roots.size(); ++j) {
            const double wr = z.re - in.roots[j].at.re;
            const double wi = z.im - in.roots[j].at.im;
            const double d2 = wr * wr + wi * wi;
            if (d2 < 1e-6) return {int(j), i, d2};
        }
        // One relaxed Newton step for p(z) = Π(z − rⱼ): p/p′ = 1 / Σ 1/(z − rⱼ).
        double s_re = 0;
        // s accumulates Σ 1/(z − rⱼ), each term being conj(w) / |w|²; the 1e-300 floor keeps a
        // point sitting on a root from dividing by zero.
        double s_im = 0;
        for (const NewtonRoot& r : in.roots) {
            const double wr = z.re - r.at.re;
            const double wi = z.im - r.at.im;
            double d = wr * wr + wi * wi;
            d = d < 1e-300 ? 1e-300 : d;
            const double inv = 1.0 / d;
            s_re += wr * inv;
            s_im -= wi * inv;
        }
        double q = s_re * s_re + s_im * s_im;
        // The step subtracts relax / s, computed as relax · conj(s) / |s|², so relax = 1 is a
        // plain Newton step and other values scale or turn it.
        q = q < 1e-300 ? 1e-300 : q;
        const double inv = 1.0 / q;
        z.re -= (a_re * s_re + a_im * s_im) * inv;
        z.im -= (a_im * s_re - a_re * s_im) * inv;
    }
    // No root reached within newton_limit rounds leaves root −1, which newton_shade paints in the
    // inside colour.
    return {};
}

Rgb newton_shade(const NewtonInputs& in, const Basin& basin, int x, int y) {
    // Root −1, or an index past the current list, falls back to the inside colour.
    if (basin.root < 0 || std::size_t(basin.root) >= in.roots.size()) return in.inside;
    const Rgb root = in.roots[std::size_t(basin.root)].colour;
    // Points that settle at once keep the root's colour; slow ones darken towards the
    // inside colour in five dithered bands, never more than 90 %.
    const double k =
        std::clamp(std::log(std::max(basin.distance2, 1e-30)) / std::log(1e-6), 0.0, 1.0);
    // Rounds up to about 5 stay in band 0 and the full 5 bands are reached near round 21; e.g.
    // round 13 with k = 1 gives (13 − 1 − 4) / 16 = 0.5, so s = 2.5.
    const double s = 5 * std::clamp((basin.round - k - 4) / 16, 0.0, 1.0);
    double band = std::floor(s);
    // The fractional part picks the next band where the dither threshold is lower; in the example,
    // band 2 or 3, so f is 0.36 or 0.54.
    if (dither_threshold(x, y) < s - band) band += 1;
    const double f = std::clamp(0.9 * band / 5, 0.0, 1.0);
    const auto toward = [f](std::uint8_t from, std::uint8_t to) {
        return byte_of(from + (to - from) * f);
    };
    return {toward(root.red, in.inside.red), toward(root.green, in.inside.green),
            toward(root.blue, in.inside.blue)};
}

Rgb newton_pixel(const NewtonInputs& in, int x, int y) {
    return newton_shade(in, newton_reference(in.view.at(x, y), in), x, y);
}

void newton_row(const NewtonInputs& in, int y, std::span<std::uint8_t> row) {
    // Only z varies per lane; newton_stream reads the roots and relax from in itself.
    const int width = int(row.size() / 4);
    for (int first = 0; first < width; first += max_row) {
        const int count = std::min(max_row, width - first);
        std::array<double, max_row> zr{}, zi{};
        for (int k = 0; k < count; ++k) {
            const Complex z = in.view.at(first + k, y);
            zr[k] = z.re;
            zi[k] = z.im;
        }
        std::array<Basin, max_row> out;
        newton_stream(zr.data(), zi.data(), count, in, out.data());
        for (int k = 0; k < count; ++k) put(row, first + k, newton_shade(in, out[k], first + k, y));
    }
}

// --- The map -----------------------------------------------------------------------------

Rgb map_pixel(const MapInputs& in, int x, int y) {
    // The map samples half a pixel in, where julia_pixel and newton_pixel pass x and y unchanged;
    // map_row must offset the same way.
    const Complex c = in.view.at(x + 0.5, y + 0.5);
    if (in_cardioid_or_bulb(c)) return map_colour(in, true, {}, x, y);
    return map_colour(in, false, escape_reference({0, 0}, c, map_limit), x, y);
}

void map_row(const MapInputs& in, int y, std::span<std::uint8_t> row) {
    const int width = int(row.size() / 4);
    for (int first = 0; first < width; first += max_row) {
        const int count = std::min(max_row, width - first);
        // Every orbit starts at z = 0, so one zero array serves as both z_re and z_im.
        std::array<double, max_row> zero{}, cr{}, ci{};
        std::array<bool, max_row> inside{};
        for (int k = 0; k < count; ++k) {
            const Complex c = in.view.at(first + k + 0.5, y + 0.5);
            cr[k] = c.re;
            ci[k] = c.im;
            // Lanes known to be inside are still iterated; map_colour ignores their escape result.
            inside[k] = in_cardioid_or_bulb(c);
        }
        std::array<Escape, max_row> out;
        escape_stream(zero.data(), zero.data(), cr.data(), ci.data(), count, map_limit, out.data());
        for (int k = 0; k < count; ++k)
            put(row, first + k, map_colour(in, inside[k], out[k], first + k, y), 225);
    }
}

// --- The dive ----------------------------------------------------------------------------

Colour3 dive_escaped_colour(const DiveInputs& in, Escape e) {
    // Never-escaped points take the blended inside colour without touching the palettes.
    if (e.n == 0) return {float(in.inside.red), float(in.inside.green), float(in.inside.blue)};
    // A steeper 0.55 log factor than the Julia and map colourings, and no ramp: each channel comes
    // straight from the palettes at position a.
    const double a = 0.55 * std::log(smooth_count(e.n, e.norm) + 1) + in.phase;
    const double m = std::clamp(in.mix, 0.0, 1.0);
    Colour3 out{};
    for (int ch = 0; ch < 3; ++ch) {
        // A full mix is exactly the current palette, so the old one need not be evaluated.
        const double now = in.palette->channel(ch, a);
        const double before = m < 1 ? in.previous_palette->channel(ch, a) : now;
        // A linear cross-fade by the clamped mix, rounded to a whole channel but kept as a float;
        // e.g. before 100, now 200, mix 0.25 gives 125.
        out[ch] = float(std::round(before + (now - before) * m));
    }
    return out;
}

Colour3 dive_colour(const DiveInputs& in, Complex c) {
    // A limit of 0 or less, or a point certainly in the set, is coloured as inside without
    // iterating; dive_row applies the same test.
    if (in.limit <= 0 || in_cardioid_or_bulb(c)) return dive_escaped_colour(in, {});
    return dive_escaped_colour(in, escape_reference({0, 0}, c, in.limit));
}

namespace {

// Blends a new sample into what the previous frame showed at the same plane point.
Colour3 blend_with_history(const DiveInputs& in, int x, int y, Colour3 fresh) {
    if (in.history == nullptr) return fresh;
    // A cell covers 2 × 2 view pixels, so its centre is (2x + 1, 2y + 1) whatever the jitter was.
    const Complex p = in.view.at(2 * x + 1, 2 * y + 1);
    // Maps the plane point into the previous view's screen pixels: subtract the old centre, rotate
    // by the old angle, divide by plane units per pixel, then offset to the screen centre.
    const double scale = in.previous.width / screen_width;
    const double vr = p.re - in.previous.centre.re;
    const double vi = p.im - in.previous.centre.im;
    const double cos_a = std::cos(in.previous.angle);
    const double sin_a = std::sin(in.previous.angle);
    const double qx = (cos_a * vr + sin_a * vi) / scale + screen_centre_x;
    const double qy = (-sin_a * vr + cos_a * vi) / scale + screen_centre_y;
    // A cell that lands just past the old picture's edge (the leading edge of a moving or
    // turning view) takes the edge's colour; otherwise it would show a raw jittered sample
    // every frame and flicker. Cells further out are new ground.
    const auto onto_edge = [](double v, int size) {
        // Within history_edge_reach of the grid, a value is clamped onto the edge; e.g. with size
        // 128, −1.5 becomes 0 and 129 becomes 127, while −3 passes through unchanged.
        return v >= -history_edge_reach && v <= size - 1 + history_edge_reach
                   ? std::clamp(v, 0.0, double(size - 1))
                   : v;
    };
    const std::optional<Colour3> old =
        sample(*in.history, onto_edge((qx - 1) / 2, in.history->width),
               onto_edge((qy - 1) / 2, in.history->height));
    // With no old colour at that spot, the fresh sample is used alone.
    if (!old) return fresh;
    Colour3 out{};
    for (int ch = 0; ch < 3; ++ch)
        out[ch] = float(double((*old)[ch]) +
                        (double(fresh[ch]) - double((*old)[ch])) * double(in.weight));
    return out;
}

}  // namespace

Colour3 dive_cell(const DiveInputs& in, int x, int y) {
    // The sample is taken at the jittered point inside the cell's block, while blend_with_history
    // reprojects from the cell's centre.
    const Complex c = in.view.at(2 * x + in.jitter_x, 2 * y + in.jitter_y);
    return blend_with_history(in, x, y, dive_colour(in, c));
}

void dive_row(const DiveInputs& in, int y, std::span<float> row) {
    // Three floats per cell.
    const int width = int(row.size() / 3);
    for (int first = 0; first < width; first += max_row) {
        const int span = std::min(max_row, width - first);
        // Points certainly inside the set are coloured at once; the rest are gathered so
        // that the many-lane loop only ever works on points that may escape.
        std::array<double, max_row> zero{}, cr{}, ci{};
        std::array<int, max_row> which{};
        std::array<Colour3, max_row> fresh;
        int count = 0;
        for (int k = 0; k < span; ++k) {
            const int x = first + k;
            const Complex c = in.view.at(2 * x + in.jitter_x, 2 * y + in.jitter_y);
            if (in.limit <= 0 || in_cardioid_or_bulb(c)) {
                // The test matches dive_colour's, so the batched row gives the same cells as
                // dive_cell.
                fresh[k] = dive_escaped_colour(in, {});
                continue;
            }
            cr[count] = c.re;
            ci[count] = c.im;
            // which maps each compacted lane back to its position k in the piece.
            which[count++] = k;
        }
        std::array<Escape, max_row> out;
        // count can be 0 when every point in the piece is certainly inside.
        escape_stream(zero.data(), zero.data(), cr.data(), ci.data(), count, in.limit, out.data());
        for (int k = 0; k < count; ++k) fresh[which[k]] = dive_escaped_colour(in, out[k]);
        // Blending runs only after every fresh colour in the piece is set, in cell order.
        for (int k = 0; k < span; ++k) {
            const Colour3 v = blend_with_history(in, first + k, y, fresh[k]);
            std::copy(v.begin(), v.end(), row.begin() + std::ptrdiff_t(first + k) * 3);
        }
    }
}

}  // namespace kumiro
