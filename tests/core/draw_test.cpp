/*
 * Tests the basic drawing values and the random source. The drawing values are the Images name
 * registry, byte_of rounding, paletted crossfade entries, Draw tinting and the size of Draw. The
 * random source is Rng, with its raw sequence and the ranges of its derived draws.
 */
#include "core/draw.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/rng.hpp"
#include "core/sky.hpp"

namespace kumiro {
namespace {

// add hands out numbers in first-seen order and returns the existing number for a repeated name.
TEST(Images, AddingANameTwiceReturnsItsFirstNumber) {
    Images images;
    EXPECT_EQ(images.add("a.png"), 0u);
    EXPECT_EQ(images.add("b.png"), 1u);
    EXPECT_EQ(images.add("a.png"), 0u);
    EXPECT_EQ(images.names().size(), 2u);
}

// byte_of rounds halves up (0.5 → 1, 127.5 → 128), clamps to 0..255 including infinities, and maps
// NaN to 0.
TEST(ByteOf, RoundsHoldsToAByteAndTakesNotANumberAsZero) {
    struct Case {
        double value;
        std::uint8_t byte;
    };
    for (const Case c : {Case{-3.0, 0}, Case{0.0, 0}, Case{0.49, 0}, Case{0.5, 1}, Case{127.5, 128},
                         Case{254.6, 255}, Case{300.0, 255}, Case{std::nan(""), 0},
                         Case{-std::numeric_limits<double>::infinity(), 0},
                         Case{std::numeric_limits<double>::infinity(), 255}}) {
        EXPECT_EQ(byte_of(c.value), c.byte) << c.value;
    }
    EXPECT_EQ(rgb(Rgb{1, 2, 3}), rgb(1, 2, 3));
}

// The second picture's alpha is byte_of(mix × 255). For 0.001 that is 0.255, which rounds to 0, so
// no entry is added. For 1/510 it is exactly 0.5, which rounds to 1, so the entry appears.
TEST(Paletted, SecondPaletteAppearsOnlyWhenItRoundsToSomeAlpha) {
    const std::uint32_t pictures[] = {7, 9};
    struct Case {
        double mix;
        std::size_t entries;
        std::uint8_t second_alpha;
    };
    for (const Case c : {Case{0.0, 1, 0}, Case{0.001, 1, 0}, Case{1.0 / 510, 2, 1},
                         Case{0.5, 2, 128}, Case{1.0, 2, 255}}) {
        Light light;
        light.first = 0;
        light.second = 1;
        light.mix = c.mix;
        DrawList list;
        paletted(list, light, pictures, Rect{1, 2, 3, 4}, FlipHorizontal, 10.5, 20);
        ASSERT_EQ(list.size(), c.entries) << c.mix;
        EXPECT_EQ(list[0].image, 7u);
        EXPECT_EQ(list[0].alpha, 255);
        EXPECT_EQ(list[0].flip, FlipHorizontal);
        if (c.entries == 2) {
            EXPECT_EQ(list[1].image, 9u);
            EXPECT_EQ(list[1].alpha, c.second_alpha) << c.mix;
            EXPECT_EQ(list[1].x, 10.5);
        }
    }
}

// Sprite channels are multiplied by tint/255: 200 × 128 / 255 ≈ 100.4 gives 100, and 255 × 0 gives
// 0. A fill keeps its colour under any tint.
TEST(Tinted, MultipliesSpriteTintAndLeavesOthers) {
    Draw sprite = Draw::sprite(0, {}, 0, 0);
    sprite.red = 200;
    sprite.green = 100;
    sprite.blue = 255;
    const Draw t = sprite.tinted(rgb(128, 255, 0));
    EXPECT_EQ(t.red, 100);
    EXPECT_EQ(t.green, 100);
    EXPECT_EQ(t.blue, 0);

    const Draw fill = Draw::fill(10, 20, 30, 40, 1, 2, 3, 4);
    const Draw same = fill.tinted(rgb(0, 0, 0));
    EXPECT_EQ(same.red, 10);
    EXPECT_EQ(same.green, 20);
    EXPECT_EQ(same.blue, 30);
}

// Draw lists are copied in bulk, so Draw must stay trivially copyable and small.
TEST(Draw, IsASmallPlainValue) {
    static_assert(std::is_trivially_copyable_v<Draw>);
    EXPECT_LE(sizeof(Draw), 80u);
}

TEST(Rng, MatchesTheSplitMix64ReferenceSequence) {
    // Reference values for seed 1234567 from the published SplitMix64 algorithm.
    Rng rng(1234567);
    const std::uint64_t expected[] = {6457827717110365317ULL, 3203168211198807973ULL,
                                      9817491932198370423ULL, 4593380528125082431ULL,
                                      16408922859458223821ULL};
    for (std::uint64_t e : expected) EXPECT_EQ(rng.next(), e);
}

// unit and range are half-open, below(n) stays under n, and chance(0) and chance(1) are fixed
// outcomes.
TEST(Rng, DerivedDrawsStayInTheirRanges) {
    Rng rng(42);
    for (int i = 0; i < 10000; ++i) {
        const double u = rng.unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        const double r = rng.range(-3, 5);
        ASSERT_GE(r, -3.0);
        ASSERT_LT(r, 5.0);
        ASSERT_LT(rng.below(7), 7u);
    }
    EXPECT_FALSE(rng.chance(0.0));
    EXPECT_TRUE(rng.chance(1.0));
    const std::vector<int> one{5};
    EXPECT_EQ(rng.pick(one), 5);
}

// below(0) has no valid result and must end the process with a message mentioning "below".
TEST(RngDeathTest, BelowZeroStops) { EXPECT_DEATH(Rng(1).below(0), "below"); }

}  // namespace
}  // namespace kumiro
