/*
 * Checks the painting helpers: cosine palettes and their blends, ordered dithering into a ramp,
 * the fractional-part helper, the splitting of rows across threads, the row renderer, and bilinear
 * reads from a float accumulator. Each expected value is worked out from the formula, with the
 * arithmetic shown beside the cases.
 */
#include "core/fractal/paint.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace kumiro {
namespace {

TEST(Palette, RampStepsFollowTheCosineFormula) {
    // Worked by hand from the palette table.
    struct Case {
        std::size_t palette;
        int step;
        Rgb expected;
    };
    // Step 10 is t = 0.5, so step k sits at t = k/20. Each channel is multiplied by 255 and
    // truncated, for example 0.685 × 255 ≈ 174.7 gives 174, and 0.924 × 255 ≈ 235.5 gives 235.
    const Case cases[] = {
        // candy at t = 0: 1.0, 0.45 + 0.4·cos(0.3π) ≈ 0.685, 0.6 + 0.4·cos(0.6π) ≈ 0.476
        {0, 0, {255, 174, 121}},
        // ember at t = 0.5: 0.55 − 0.45 = 0.1, 0.35 + 0.35·cos(1.2π) ≈ 0.067, 0.25 + 0.3·cos(1.4π)
        // ≈ 0.157
        {1, 10, {25, 17, 40}},
        // lagoon at t = 0: 0.3 + 0.3·cos(π) = 0, 0.55 + 0.4·cos(0.5π) = 0.55, 0.6 + 0.4·cos(0.2π) ≈
        // 0.924
        {2, 0, {0, 140, 235}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(palettes()[c.palette].steps()[std::size_t(c.step)], c.expected)
            << palettes()[c.palette].name << " step " << c.step;
    }
}

TEST(Palette, NamesAreInIndexOrder) {
    const char* names[] = {"candy", "ember", "lagoon", "aurora", "moss", "neon"};
    for (std::size_t i = 0; i < palette_count; ++i) EXPECT_EQ(palettes()[i].name, names[i]);
    // Neon's inside colour is checked by value, because the blend tests depend on it.
    EXPECT_EQ(palettes()[5].inside, (Rgb{8, 4, 20}));
}

TEST(Palette, BlendAtTheEndsIsEitherPalette) {
    const Palette& from = palettes()[1];
    const Palette& to = palettes()[4];
    // Mix 0 gives exactly the first palette and mix 1 exactly the second, both ramp and inside.
    EXPECT_EQ(blend(from, to, 0).ramp, from.steps());
    EXPECT_EQ(blend(from, to, 0).inside, from.inside);
    EXPECT_EQ(blend(from, to, 1).ramp, to.steps());
    EXPECT_EQ(blend(from, to, 1).inside, to.inside);
    // Out-of-range mixes are clamped.
    EXPECT_EQ(blend(from, to, 7).ramp, to.steps());
    EXPECT_EQ(blend(from, to, -1).ramp, from.steps());
}

TEST(Palette, BlendHalfwayRoundsHalvesAwayFromZero) {
    // Insides (24, 6, 12) and (14, 20, 10): halfway is 19, 13, 11 exactly.
    EXPECT_EQ(blend(palettes()[1], palettes()[4], 0.5).inside, (Rgb{19, 13, 11}));
    // (20, 10, 40) and (8, 4, 20): 14, 7, 30.
    EXPECT_EQ(blend(palettes()[0], palettes()[5], 0.5).inside, (Rgb{14, 7, 30}));
    // (4, 18, 34) to (6, 12, 30) at 0.25: 4.5 → 5, 16.5 → 17, 33.
    EXPECT_EQ(blend(palettes()[2], palettes()[3], 0.25).inside, (Rgb{5, 17, 33}));
}

TEST(Dither, ThresholdsFollowTheBayerMatrix) {
    // Each threshold is (B + 0.5)/16, where B is the 4×4 Bayer entry at (x mod 4, y mod 4), so
    // thresholds run from 1/32 to 31/32.
    EXPECT_DOUBLE_EQ(dither_threshold(0, 0), 0.5 / 16);
    EXPECT_DOUBLE_EQ(dither_threshold(1, 0), 8.5 / 16);
    EXPECT_DOUBLE_EQ(dither_threshold(0, 1), 12.5 / 16);
    EXPECT_DOUBLE_EQ(dither_threshold(3, 3), 5.5 / 16);
    EXPECT_DOUBLE_EQ(dither_threshold(6, 5), 14.5 / 16);  // (x mod 4, y mod 4) = (2, 1)
}

// The red channel of each step equals its index, so the red of the lookup result names the chosen
// step.
Ramp numbered_ramp() {
    Ramp r{};
    for (int i = 0; i < ramp_steps; ++i) r[std::size_t(i)] = Rgb{std::uint8_t(i), 0, 0};
    return r;
}

TEST(Dither, RampLookup) {
    const Ramp ramp = numbered_ramp();
    struct Case {
        double v;
        int x, y;
        int step;
    };
    // The value times 20 splits into a step k and a fraction. The lookup takes k + 1 when the
    // fraction exceeds the pixel's threshold. For example, 0.275 × 20 = 5.5, which gives step 6
    // where the threshold is 0.03125 and step 5 where it is 0.53125.
    const Case cases[] = {
        {0.25, 0, 0, 5},  // exactly on a boundary: step k even at the lowest threshold
        {0.25, 0, 1, 5},
        {0.2999, 0, 1, 6},  // just below the next step: k + 1 wherever the threshold is lower
        {0.275, 0, 0, 6},   // fraction 0.5 against threshold 0.03125
        {0.275, 1, 0, 5},   // fraction 0.5 against threshold 0.53125
        {0.999, 0, 0, 0},   // step 19 wraps to 0
        {0.0, 3, 2, 0},
        {1.25, 0, 0, 5},  // a value past 1 is taken modulo 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(ramp_lookup(ramp, c.v, c.x, c.y).red, c.step)
            << c.v << " at " << c.x << "," << c.y;
}

TEST(Dither, FractionStaysInUnitRange) {
    // The result always lies in [0, 1). Negative inputs wrap upward, and NaN or infinity give 0.
    EXPECT_DOUBLE_EQ(fraction(2.75), 0.75);
    EXPECT_DOUBLE_EQ(fraction(-0.25), 0.75);
    EXPECT_EQ(fraction(-1e-18), 0.0);  // 1 − 1e-18 rounds to 1, which is not a fraction
    EXPECT_EQ(fraction(std::nan("")), 0.0);
    EXPECT_EQ(fraction(INFINITY), 0.0);
}

TEST(Painter, ThreadsAndBands) {
    // The thread count is capped at 12, and 0 (unknown) falls back to 4. Rows per band round up:
    // 192/5 = 38.4 gives 39.
    EXPECT_EQ(painter_threads_for(13), 12u);
    EXPECT_EQ(painter_threads_for(2), 2u);
    EXPECT_EQ(painter_threads_for(0), 4u);  // unknown
    EXPECT_EQ(rows_per_band(192, 12), 16);
    EXPECT_EQ(rows_per_band(192, 5), 39);
    EXPECT_EQ(rows_per_band(96, 1), 96);
}

TEST(Painter, EveryRowIsPaintedExactlyOnce) {
    for (unsigned threads : {1u, 2u, 5u, 7u, 12u, 13u}) {
        // The counters are atomic because the bands are painted on separate threads.
        std::vector<std::atomic<int>> seen(192);
        paint_bands(192, threads, [&](int first, int end) {
            for (int y = first; y < end; ++y) seen[std::size_t(y)]++;
        });
        for (int y = 0; y < 192; ++y)
            EXPECT_EQ(seen[std::size_t(y)].load(), 1) << threads << " threads, row " << y;
    }
}

TEST(Painter, RenderFillsEachRowFromItsOwnIndex) {
    // Each row callback writes y × 10 plus the pixel index within the row into every byte. Pixel
    // (4, 6) therefore reads 64 and pixel (1, 2) reads 21, including its alpha. The last argument
    // asks for 3 threads.
    std::vector<std::uint8_t> pixels(std::size_t(5) * 7 * 4, 0);
    const auto ok = render(
        pixels, 5, 7,
        [](int y, std::span<std::uint8_t> row) {
            for (std::size_t i = 0; i < row.size(); ++i) row[i] = std::uint8_t(y * 10 + int(i / 4));
        },
        3);
    ASSERT_TRUE(ok);
    EXPECT_EQ(pixels[(6 * 5 + 4) * 4], 64);
    EXPECT_EQ(pixels[(2 * 5 + 1) * 4 + 3], 21);
}

TEST(Painter, RenderRefusesABufferOfTheWrongSize) {
    // Two bytes too many: render returns false without calling the row function, and the buffer
    // keeps its 7s.
    std::vector<std::uint8_t> pixels(10 * 10 * 4 + 2, 7);
    bool called = false;
    const auto result =
        render(pixels, 10, 10, [&](int, std::span<std::uint8_t>) { called = true; });
    EXPECT_FALSE(result);
    EXPECT_FALSE(called);
    EXPECT_EQ(pixels[0], 7);
}

// Cell (x, y) holds 100·ch + 10y + x, so green and blue are red plus 100 and plus 200.
Accumulator counting(int w, int h) {
    Accumulator acc = Accumulator::sized(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < 3; ++ch)
                acc.cells[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3 +
                          std::size_t(ch)] = float(100 * ch + 10 * y + x);
    return acc;
}

TEST(Sample, BilinearInsideNothingOutside) {
    const Accumulator acc = counting(4, 3);
    struct Case {
        double x, y;
        std::optional<float> red;
    };
    // Reads are valid from 0 up to the last cell, inclusive. Anything beyond it, such as x = 3.5
    // or y = 2.5, or below 0, gives nothing. At (2.25, 1) the red is 12 + 0.25 × (13 − 12) =
    // 12.25.
    const Case cases[] = {
        {3, 2, 23.0f},           // the corner itself
        {3.5, 2, std::nullopt},  // width − 0.5
        {0, 2.5, std::nullopt}, {-0.001, 0, std::nullopt},
        {0, 0, 0.0f},           {0.5, 0.5, 5.5f},  // mean of 0, 1, 10, 11
        {2.25, 1, 12.25f},
    };
    for (const Case& c : cases) {
        const auto got = sample(acc, c.x, c.y);
        ASSERT_EQ(got.has_value(), c.red.has_value()) << c.x << "," << c.y;
        if (got) {
            EXPECT_FLOAT_EQ((*got)[0], *c.red) << c.x << "," << c.y;
            EXPECT_FLOAT_EQ((*got)[2], *c.red + 200) << c.x << "," << c.y;
        }
    }
}

TEST(Sample, ChannelBytesClampAndTruncate) {
    // Values are clamped to 0..255 and truncated rather than rounded, and NaN gives 0.
    EXPECT_EQ(channel_byte(-3.0f), 0);
    EXPECT_EQ(channel_byte(12.99f), 12);
    EXPECT_EQ(channel_byte(300.0f), 255);
    EXPECT_EQ(channel_byte(std::nanf("")), 0);
}

}  // namespace
}  // namespace kumiro
