#pragma once
// How each fractal picture colours a pixel. Every colouring comes twice: a plain per-pixel
// version, which is the definition, and a row painter that iterates many pixels at once
// with exactly the same arithmetic, so both give identical pixels.
#include <cstdint>
#include <span>
#include <vector>

#include "core/draw.hpp"
#include "core/fractal/paint.hpp"
#include "core/fractal/view.hpp"

namespace kumiro {

inline constexpr int julia_limit = 180;
inline constexpr int newton_limit = 60;
inline constexpr int map_limit = 60;
inline constexpr double escape_norm = 256.0;  // |z|² beyond this counts as escaped

// Where an orbit left: after n iterations with |z|² = norm; n = 0 when it never escaped.
struct Escape {
    int n = 0;
    double norm = 0;
};

// How many points the fast loops carry at once: two groups of eight, so that one group's
// arithmetic fills the other's waiting time.
inline constexpr int lane_count = 16;

// z ← z² + c from z, at most `limit` times, stopping once |z|² > 256.
Escape escape_reference(Complex z, Complex c, int limit);
// The same for `count` orbits, many at once, by the fastest loop this processor has.
void escape_stream(const double* z_re, const double* z_im, const double* c_re, const double* c_im,
                   int count, int limit, Escape* out);
// The loop used where AVX-512 is missing; it gives the same results.
void escape_stream_portable(const double* z_re, const double* z_im, const double* c_re,
                            const double* c_im, int count, int limit, Escape* out);

// Inside the main cardioid or the period-2 bulb: certainly in the Mandelbrot set.
bool in_cardioid_or_bulb(Complex c);

// The dive's iteration limit for a view `width` plane units wide.
int dive_iteration_limit(double width);

struct JuliaInputs {
    Mapper view;
    Complex c;
    Ramp ramp{};
    Rgb inside;
    double phase = 0;  // colour phase
};
Rgb julia_pixel(const JuliaInputs& in, int x, int y);
void julia_row(const JuliaInputs& in, int y, std::span<std::uint8_t> row);

struct NewtonRoot {
    Complex at;  // shown position
    Rgb colour;
};
struct NewtonInputs {
    Mapper view;
    std::vector<NewtonRoot> roots;
    Complex relax{1, 0};
    Rgb inside;
};
Rgb newton_pixel(const NewtonInputs& in, int x, int y);
void newton_row(const NewtonInputs& in, int y, std::span<std::uint8_t> row);

// Where Newton's method took a point: the root it reached (−1: none within the limit), in
// which round, and the squared distance to it then.
struct Basin {
    int root = -1;
    int round = 0;
    double distance2 = 0;
};
Basin newton_reference(Complex z, const NewtonInputs& in);
// The same for `count` points, many at once, by the fastest loop this processor has.
void newton_stream(const double* z_re, const double* z_im, int count, const NewtonInputs& in,
                   Basin* out);
// The loop used where AVX-512 is missing; it gives the same results.
void newton_stream_portable(const double* z_re, const double* z_im, int count,
                            const NewtonInputs& in, Basin* out);
Rgb newton_shade(const NewtonInputs& in, const Basin& basin, int x, int y);

struct MapInputs {
    Mapper view = map_view();
    Ramp ramp{};
    Rgb inside;
};
Rgb map_pixel(const MapInputs& in, int x, int y);
void map_row(const MapInputs& in, int y, std::span<std::uint8_t> row);

struct DiveView {
    Complex centre{-0.6, 0};
    double width = 3.2;
    double angle = 0;
};

// How far past the previous picture's edge, in cells, a reprojected cell still takes the
// edge's colour.
inline constexpr double history_edge_reach = 2.0;

struct DiveInputs {
    Mapper view;  // the current view, ripples included
    double jitter_x = 0;
    double jitter_y = 0;
    int limit = 110;
    const Palette* previous_palette = nullptr;
    const Palette* palette = nullptr;
    double mix = 1;
    double phase = 0;
    Rgb inside;                            // blended
    float weight = 1;                      // share of the new sample
    const Accumulator* history = nullptr;  // none: no previous frame
    DiveView previous;
};
// The colour of one plane point, before any blending with earlier frames.
Colour3 dive_colour(const DiveInputs& in, Complex c);
Colour3 dive_escaped_colour(const DiveInputs& in, Escape escape);
// One accumulator cell: a jittered sample blended into the reprojected previous frame.
Colour3 dive_cell(const DiveInputs& in, int x, int y);
// A row of cells, three floats each.
void dive_row(const DiveInputs& in, int y, std::span<float> row);

}  // namespace kumiro
