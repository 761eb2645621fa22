/*
 * Tests the fractal colouring code. It covers the zoom iteration limit, the cardioid and bulb
 * shortcut, and escape counting. It also checks that the fast and portable stream kernels give
 * results equal to the plain reference loops, and checks Newton basin shading. Finally it checks
 * that each row painter matches its per-pixel function. Stream and painter results are compared
 * with exact equality, so any difference in float operations between the variants fails. Inputs
 * come from seeded Rng draws and repeat on every run.
 */
#include "core/fractal/colouring.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/fractal/fractal.hpp"
#include "core/rng.hpp"

namespace kumiro {
namespace {

TEST(Dive, IterationLimitGrowsWithDepth) {
    struct Case {
        double width;
        int limit;
    };
    const Case cases[] = {
        {3.2, 110},
        {6.4, 110},                         // wider than the start view: never below 110
        {3.2 * std::ldexp(1.0, -10), 350},  // 110 + 24 × 10
        {3.2 * std::ldexp(1.0, -20), 590},
        {3.2 * std::ldexp(1.0, -37), 998},
        {3.2 * std::ldexp(1.0, -38), 1000},  // the cap
        {3.2 * std::ldexp(1.0, -45), 1000},
        {1.6, 134},
    };
    for (const Case& c : cases) EXPECT_EQ(dive_iteration_limit(c.width), c.limit) << c.width;
}

// Points on the real axis either side of 0.25 and the bulb edge at −0.75 check the boundaries.
// −1.3 is in the set but must fall outside the shortcut.
TEST(Dive, CardioidAndBulbShortcuts) {
    struct Case {
        Complex c;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0}, true},      // the cardioid's heart
        {{-1, 0}, true},     // the period-2 bulb's centre
        {{0.24, 0}, true},   // just inside the cusp
        {{0.26, 0}, false},  // just outside it
        {{-0.76, 0}, true},  // the bulb's right edge
        {{-1.3, 0}, false},  // beyond the bulb, still in the set but not shortcut
        {{-0.1011, 0.9563}, false},
        {{-0.5, 0.5}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(in_cardioid_or_bulb(c.c), c.inside) << c.c.re << "," << c.c.im;
}

// Fixed inputs for the dive colouring tests. They blend two palettes at mix 0.4 with phase 0.3,
// and an optional history accumulator that is null by default.
DiveInputs dive_inputs(const Accumulator* history = nullptr) {
    DiveInputs in;
    in.view = dive_view({-0.75, 0.1}, 0.4, 0.3, {});
    in.jitter_x = 0.7;
    in.jitter_y = 1.3;
    in.limit = 200;
    in.previous_palette = &palettes()[2];
    in.palette = &palettes()[5];
    in.mix = 0.4;
    in.phase = 0.3;
    in.inside = Rgb{5, 6, 7};
    in.weight = 0.12f;
    in.history = history;
    in.previous = {{-0.74, 0.1}, 0.41, 0.28};
    return in;
}

// Shortcut points take the inside colour whatever the limit. With limit 0 no iteration runs, so
// even (2, 2) counts as inside.
TEST(Dive, InsideShortcutTakesTheInsideColour) {
    DiveInputs in = dive_inputs();
    in.limit = 1000;
    EXPECT_EQ(dive_colour(in, {0, 0}), (Colour3{5, 6, 7}));
    EXPECT_EQ(dive_colour(in, {-1, 0}), (Colour3{5, 6, 7}));
    // A limit of zero colours everything inside.
    in.limit = 0;
    EXPECT_EQ(dive_colour(in, {2, 2}), (Colour3{5, 6, 7}));
}

// Each channel is p + (c − p) × mix, rounded, where a = 0.55 · ln(smooth count + 1) + phase. At
// mix 1 the result equals the new palette's channel.
TEST(Dive, EscapedColourMixesTheTwoPalettesStraightFromTheFormula) {
    DiveInputs in = dive_inputs();
    const Escape e{12, 400.0};
    const double a = 0.55 * std::log(smooth_count(12, 400.0) + 1) + 0.3;
    const Colour3 got = dive_escaped_colour(in, e);
    for (int ch = 0; ch < 3; ++ch) {
        const double p = in.previous_palette->channel(ch, a);
        const double c = in.palette->channel(ch, a);
        EXPECT_FLOAT_EQ(got[std::size_t(ch)], float(std::round(p + (c - p) * 0.4)));
    }
    in.mix = 1;
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_FLOAT_EQ(dive_escaped_colour(in, e)[std::size_t(ch)],
                        float(in.palette->channel(ch, a)));
}

// Every count and limit pairing runs through both kernels. The results are checked against the
// reference one orbit at a time.
TEST(Escape, StreamMatchesThePlainLoop) {
    Rng rng(42);
    // Counts around the lane count and limits including odd ones and none at all.
    for (int count : {1, 5, 16, 17, 40, 333}) {
        for (int limit : {1, 2, 7, 60, 180, 1000}) {
            std::vector<double> zr, zi, cr, ci;
            for (int k = 0; k < count; ++k) {
                zr.push_back(rng.range(-2, 2));
                zi.push_back(rng.range(-1.5, 1.5));
                // Mostly points near the Mandelbrot boundary, where counts vary most.
                cr.push_back(rng.range(-0.8, -0.7));
                ci.push_back(rng.range(0.05, 0.2));
            }
            // The −1 fill makes any slot a kernel leaves unwritten fail the check.
            std::vector<Escape> fast(std::size_t(count), Escape{-1, -1});
            std::vector<Escape> portable(std::size_t(count), Escape{-1, -1});
            escape_stream(zr.data(), zi.data(), cr.data(), ci.data(), count, limit, fast.data());
            escape_stream_portable(zr.data(), zi.data(), cr.data(), ci.data(), count, limit,
                                   portable.data());
            for (std::size_t k = 0; k < std::size_t(count); ++k) {
                const Escape want = escape_reference({zr[k], zi[k]}, {cr[k], ci[k]}, limit);
                for (const Escape& got : {fast[k], portable[k]}) {
                    ASSERT_EQ(got.n, want.n)
                        << count << " orbits, limit " << limit << ", orbit " << k;
                    // n of 0 marks an orbit still inside at the limit, so its norm is not
                    // compared.
                    if (want.n != 0) {
                        ASSERT_EQ(got.norm, want.norm);
                    }
                }
            }
        }
    }
}

TEST(Escape, CountsIterationsUntilTheOrbitLeaves) {
    // c = 1 from z = 0: 1, 2, 5, 26 (|z|² = 676 > 256) after 4 iterations.
    const Escape e = escape_reference({0, 0}, {1, 0}, 100);
    EXPECT_EQ(e.n, 4);
    EXPECT_EQ(e.norm, 676);
    // c = −1 cycles 0, −1, 0 and never escapes, giving n = 0.
    EXPECT_EQ(escape_reference({0, 0}, {1, 0}, 3).n, 0);  // not within 3
    EXPECT_EQ(escape_reference({0, 0}, {-1, 0}, 1000).n, 0);
}

// Places count roots on a radius-0.9 circle turned by 0.4 rad. Each root's real part is shifted by
// 0.05k so the layout is not symmetric, and each gets a colour that varies with k.
NewtonInputs newton_inputs(int count, Complex relax) {
    NewtonInputs in;
    in.view = newton_view(3.0, {});
    for (int k = 0; k < count; ++k) {
        const double a = 2 * 3.141592653589793 * k / count + 0.4;
        in.roots.push_back({{0.9 * std::cos(a) + 0.05 * k, 0.9 * std::sin(a)},
                            Rgb{std::uint8_t(30 * k + 20), std::uint8_t(200 - 20 * k), 90}});
    }
    in.relax = relax;
    in.inside = Rgb{14, 20, 10};
    return in;
}

// Covers every allowed root count with a random relaxation factor. Point 0 sits exactly on root 0
// to test a start with zero distance.
TEST(Newton, StreamsMatchThePlainLoop) {
    Rng rng(9);
    for (int count = int(min_roots); count <= int(max_roots); ++count) {
        const NewtonInputs in = newton_inputs(count, {rng.range(0.5, 1.6), rng.range(-0.6, 0.6)});
        for (int points : {1, 16, 37, 300}) {
            std::vector<double> zr, zi;
            for (int k = 0; k < points; ++k) {
                zr.push_back(rng.range(-2.2, 2.2));
                zi.push_back(rng.range(-1.7, 1.7));
            }
            zr[0] = in.roots[0].at.re;  // one point exactly on a root
            zi[0] = in.roots[0].at.im;
            // The −5 fill exposes unwritten results, and the portable output starts from the same
            // fill.
            std::vector<Basin> fast(std::size_t(points), Basin{-5, -5, -5});
            std::vector<Basin> portable = fast;
            newton_stream(zr.data(), zi.data(), points, in, fast.data());
            newton_stream_portable(zr.data(), zi.data(), points, in, portable.data());
            for (std::size_t k = 0; k < std::size_t(points); ++k) {
                const Basin want = newton_reference({zr[k], zi[k]}, in);
                for (const Basin& got : {fast[k], portable[k]}) {
                    ASSERT_EQ(got.root, want.root) << count << " roots, point " << k;
                    ASSERT_EQ(got.round, want.round) << count << " roots, point " << k;
                    ASSERT_EQ(got.distance2, want.distance2) << count << " roots, point " << k;
                }
            }
        }
    }
}

// The 0.0007 shift on both axes is about 0.00099 from the root, inside 10⁻³. The point settles in
// round 1 and shows the pure colour at every 4 × 4 dither position.
TEST(Newton, StartingOnARootKeepsItsPureColour) {
    const NewtonInputs in = newton_inputs(4, {1, 0});
    for (std::size_t j = 0; j < in.roots.size(); ++j) {
        // Within 10⁻³ of the root: settled in the first round.
        const Complex z{in.roots[j].at.re + 0.0007, in.roots[j].at.im - 0.0007};
        const Basin b = newton_reference(z, in);
        EXPECT_EQ(b.root, int(j));
        EXPECT_EQ(b.round, 1);
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) EXPECT_EQ(newton_shade(in, b, x, y), in.roots[j].colour);
    }
}

TEST(Newton, SlowPointsDarkenInBandsButNeverFully) {
    const NewtonInputs in = newton_inputs(3, {1, 0});
    const Rgb root = in.roots[0].colour;  // (20, 200, 90)
    struct Case {
        int round;
        double distance2;
        int x, y;
        Rgb expected;
    };
    // A distance² of 1e-12 gives k = ln(1e-12) / ln(1e-6) = 2, clamped to 1.
    const Case cases[] = {
        {5, 1e-12, 0, 0, root},               // s = 0
        {60, 1e-12, 0, 0, Rgb{15, 38, 18}},   // s = 5: 90 % of the way
        {13, 1e-12, 0, 0, Rgb{17, 103, 47}},  // s = 2.5, threshold 0.03 → band 3
        {13, 1e-12, 1, 0, Rgb{18, 135, 61}},  // threshold 0.53 → band 2
    };
    for (const Case& c : cases) {
        const Basin b{0, c.round, c.distance2};
        EXPECT_EQ(newton_shade(in, b, c.x, c.y), c.expected) << c.round;
    }
    // A default Basin, never settled, shows the inside colour.
    EXPECT_EQ(newton_shade(in, Basin{}, 0, 0), in.inside);  // never settled
}

// Every seventh screen row is painted and compared pixel by pixel. Screen rows are RGBA with alpha
// 255, while map rows carry alpha 225.
TEST(Painters, RowsMatchThePlainColourings) {
    const std::vector<Ripple> ripples{{100, 80, 0.4, 5}, {30, 150, 1.2, 3}};
    Ramp ramp{};
    for (int i = 0; i < ramp_steps; ++i)
        ramp[std::size_t(i)] =
            Rgb{std::uint8_t(12 * i), std::uint8_t(255 - 12 * i), std::uint8_t(7 * i)};
    const JuliaInputs julia{julia_view(4.0, ripples), {-0.8, 0.156}, ramp, Rgb{1, 2, 3}, 0.37};
    NewtonInputs newton = newton_inputs(6, {1.05, 0.12});
    newton.view = newton_view(4.0, ripples);
    const MapInputs map{map_view(), ramp, Rgb{20, 10, 40}};

    std::vector<std::uint8_t> row(std::size_t(screen_width) * 4);
    for (int y = 0; y < screen_height; y += 7) {
        julia_row(julia, y, row);
        for (int x = 0; x < screen_width; ++x) {
            const Rgb want = julia_pixel(julia, x, y);
            ASSERT_EQ((Rgb{row[std::size_t(x) * 4], row[std::size_t(x) * 4 + 1],
                           row[std::size_t(x) * 4 + 2]}),
                      want)
                << "julia " << x << "," << y;
            ASSERT_EQ(row[std::size_t(x) * 4 + 3], 255);
        }
        newton_row(newton, y, row);
        for (int x = 0; x < screen_width; ++x) {
            const Rgb want = newton_pixel(newton, x, y);
            ASSERT_EQ((Rgb{row[std::size_t(x) * 4], row[std::size_t(x) * 4 + 1],
                           row[std::size_t(x) * 4 + 2]}),
                      want)
                << "newton " << x << "," << y;
        }
    }
    std::vector<std::uint8_t> map_pixels(std::size_t(map_width) * 4);
    for (int y = 0; y < map_height; ++y) {
        map_row(map, y, map_pixels);
        for (int x = 0; x < map_width; ++x) {
            const Rgb want = map_pixel(map, x, y);
            ASSERT_EQ((Rgb{map_pixels[std::size_t(x) * 4], map_pixels[std::size_t(x) * 4 + 1],
                           map_pixels[std::size_t(x) * 4 + 2]}),
                      want)
                << "map " << x << "," << y;
            ASSERT_EQ(map_pixels[std::size_t(x) * 4 + 3], 225);
        }
    }
}

// Checks each dive row against its single cells, both with no history and with a history filled
// with the (i × 37) mod 256 pattern.
TEST(Painters, DiveRowsMatchThePlainCells) {
    Accumulator history = Accumulator::sized(dive_grid_width, dive_grid_height);
    for (std::size_t i = 0; i < history.cells.size(); ++i) history.cells[i] = float((i * 37) % 256);
    const Accumulator* histories[] = {nullptr, &history};
    for (const Accumulator* h : histories) {
        const DiveInputs in = dive_inputs(h);
        std::vector<float> row(std::size_t(dive_grid_width) * 3);
        for (int y = 0; y < dive_grid_height; y += 5) {
            dive_row(in, y, row);
            for (int x = 0; x < dive_grid_width; ++x) {
                const Colour3 want = dive_cell(in, x, y);
                for (std::size_t ch = 0; ch < 3; ++ch)
                    ASSERT_EQ(row[std::size_t(x) * 3 + ch], want[ch]) << x << "," << y;
            }
        }
    }
}

TEST(Map, InsideIsLightenedAndOutsideDarkened) {
    Ramp ramp{};
    ramp.fill(Rgb{200, 100, 51});
    const MapInputs map{map_view(), ramp, Rgb{20, 10, 40}};
    // Map pixel (32, 24) is at c ≈ (−0.577, 0.023): inside the cardioid.
    // 20 + 235 × 0.15 = 55.25, 10 + 245 × 0.15 = 46.75, 40 + 215 × 0.15 = 72.25
    EXPECT_EQ(map_pixel(map, 32, 24), (Rgb{55, 47, 72}));
    // The corner is far outside: 0.65 × (200, 100, 51) = 130, 65, 33.15.
    EXPECT_EQ(map_pixel(map, 0, 0), (Rgb{130, 65, 33}));
}

}  // namespace
}  // namespace kumiro

namespace kumiro {
namespace {

// norm is |z|², so log₂|z| is half of log₂ norm: 400 gives log₂ 20, and 65536 gives 8.
TEST(Escape, SmoothCount) {
    // 13 − log₂(log₂ 20) = 13 − log₂ 4.321928 ≈ 13 − 2.111675
    EXPECT_NEAR(smooth_count(12, 400.0), 10.888325, 1e-6);
    EXPECT_NEAR(smooth_count(3, 65536.0), 1.0, 1e-12);  // 3 + 1 − log₂ 8, as log₂|z| = 8
}

}  // namespace
}  // namespace kumiro
