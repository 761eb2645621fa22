#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "art/kit/canvas.hpp"
#include "art/kit/passes.hpp"
#include "art/kit/shapes.hpp"

namespace kumiro::art {
namespace {

std::int64_t count(const Canvas& c, std::uint8_t index) {
    std::int64_t n = 0;
    for (auto p : c.pixels) n += p == index;
    return n;
}

TEST(Line, IncludesBothEndsAndStaysConnected) {
    const std::array<std::array<Pt, 2>, 6> cases = {{
        {Pt{0, 0}, Pt{9, 0}},
        {Pt{0, 0}, Pt{0, 9}},
        {Pt{0, 0}, Pt{9, 9}},
        {Pt{9, 2}, Pt{1, 7}},
        {Pt{3, 9}, Pt{5, 0}},
        {Pt{4, 4}, Pt{4, 4}},
    }};
    for (const auto& [a, b] : cases) {
        Canvas c(12, 12);
        line(c, a, b, 1);
        EXPECT_EQ(c.get(a.x, a.y), 1);
        EXPECT_EQ(c.get(b.x, b.y), 1);
        // One pixel per step along the longer axis: no gaps, no doubled pixels.
        const auto steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) + 1;
        EXPECT_EQ(count(c, 1), steps) << a.x << "," << a.y << " to " << b.x << "," << b.y;
        // Every drawn pixel but the ends has a drawn 8-neighbour on both sides of the path.
        for (std::int32_t y = 0; y < 12; ++y)
            for (std::int32_t x = 0; x < 12; ++x) {
                if (c.get(x, y) != 1 || steps == 1) continue;
                int around = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if ((dx || dy) && c.get(x + dx, y + dy) == 1) ++around;
                EXPECT_GE(around, 1);
            }
    }
}

TEST(Ellipse, IsSymmetricAndItsRingIsItsRim) {
    for (auto [w, h] : {std::pair{7, 5}, std::pair{8, 6}, std::pair{13, 13}, std::pair{20, 7},
                        std::pair{3, 3}, std::pair{16, 9}}) {
        Canvas fill(w, h);
        ellipse(fill, 0, 0, w, h, 1);
        Canvas ring(w, h);
        ellipse_ring(ring, 0, 0, w, h, 1);
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x) {
                EXPECT_EQ(fill.get(x, y), fill.get(w - 1 - x, y)) << w << "x" << h;
                EXPECT_EQ(fill.get(x, y), fill.get(x, h - 1 - y)) << w << "x" << h;
                if (ring.get(x, y)) {
                    EXPECT_EQ(fill.get(x, y), 1);
                }
            }
        // It touches all four sides of its box.
        EXPECT_EQ(fill.get(w / 2, 0), 1);
        EXPECT_EQ(fill.get(w / 2, h - 1), 1);
        EXPECT_EQ(fill.get(0, h / 2), 1);
        EXPECT_EQ(fill.get(w - 1, h / 2), 1);
        EXPECT_LT(count(ring, 1), count(fill, 1));
    }
}

TEST(Polygon, FillsARectangleExactly) {
    Canvas c(20, 20);
    const Pt square[] = {{2, 3}, {12, 3}, {12, 9}, {2, 9}};
    polygon(c, square, 4);
    EXPECT_EQ(count(c, 4), 10 * 6);
    EXPECT_EQ(c.get(2, 3), 4);
    EXPECT_EQ(c.get(11, 8), 4);
    EXPECT_EQ(c.get(12, 8), 0);
    EXPECT_EQ(c.get(11, 9), 0);
}

TEST(FloodFill, StopsAtBordersAndCrossesTheWrap) {
    Canvas c(10, 5, Wrap::X);
    rect(c, 4, 0, 1, 5, 2);  // a wall at x 4
    // Filling from x 6 runs right, wraps past x 9 to x 0..3 and stops at the wall.
    EXPECT_EQ(flood_fill(c, 6, 2, 3), 9 * 5);
    EXPECT_EQ(c.get(0, 0), 3);
    EXPECT_EQ(c.get(4, 2), 2);
    Canvas plain(10, 5);
    rect(plain, 4, 0, 1, 5, 2);
    EXPECT_EQ(flood_fill(plain, 6, 2, 3), 5 * 5);
    EXPECT_EQ(plain.get(0, 0), 0);
}

TEST(Dither, EachLevelTurnsThatManyOfSixteen) {
    for (std::int32_t level = 0; level <= 16; ++level) {
        Canvas c(8, 8);
        dither_rect(c, 0, 0, 8, 8, 1, 2, level);
        EXPECT_EQ(count(c, 2), 4 * level) << level;
        EXPECT_EQ(count(c, 1), 4 * (16 - level)) << level;
    }
}

TEST(Dither, OnlyTouchesTheGivenColour) {
    Canvas c(8, 8);
    rect(c, 0, 0, 4, 8, 5);
    dither_rect(c, 0, 0, 8, 8, 1, 2, 8, 5);
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 4; x < 8; ++x) EXPECT_EQ(c.get(x, y), 0);
}

TEST(Gradient, GoesThroughTheBandsInOrderWithoutSkipping) {
    const std::uint8_t bands[] = {1, 2, 3, 4};
    Canvas c(16, 80);
    gradient_rows(c, 0, 80, bands, 4);
    EXPECT_EQ(c.get(0, 0), 1);
    EXPECT_EQ(c.get(0, 79), 4);
    for (std::int32_t y = 0; y < 80; ++y) {
        std::uint8_t lo = 255, hi = 0;
        for (std::int32_t x = 0; x < 16; ++x) {
            lo = std::min(lo, c.get(x, y));
            hi = std::max(hi, c.get(x, y));
        }
        EXPECT_GE(lo, 1);
        EXPECT_LE(hi - lo, 1) << "row " << y << " mixes bands that are not neighbours";
    }
    // Taken a whole dither period (4 rows) at a time, the colour only ever moves on.
    std::int32_t before = 0;
    for (std::int32_t y = 0; y < 80; y += 4) {
        std::int32_t sum = 0;
        for (std::int32_t j = y; j < y + 4; ++j)
            for (std::int32_t x = 0; x < 16; ++x) sum += c.get(x, j);
        EXPECT_GE(sum, before) << "the gradient went back at row " << y;
        before = sum;
    }
}

// A wrapping canvas makes shapes that cross the edge identical to the same shapes drawn
// anywhere else and rolled: that is what keeps looping layers seamless.
TEST(Wrap, DrawingAcrossTheEdgeEqualsDrawingInsideAndRolling) {
    const std::int32_t w = 40;
    Canvas across(w, 20, Wrap::X);
    Canvas inside(w, 20, Wrap::X);
    const std::int32_t shift = 30;
    auto draw = [](Canvas& c, std::int32_t x) {
        ellipse(c, x, 2, 17, 9, 1);
        line(c, {x, 15}, {x + 19, 18}, 2);
        const Pt tri[] = {{x + 2, 12}, {x + 14, 12}, {x + 8, 19}};
        polygon(c, tri, 3);
    };
    draw(inside, 5);
    draw(across, 5 + shift);
    for (std::int32_t y = 0; y < 20; ++y)
        for (std::int32_t x = 0; x < w; ++x)
            ASSERT_EQ(across.get((x + shift) % w, y), inside.get(x, y)) << x << "," << y;
}

TEST(Outline, TakesTheDarkTintOfWhatItBorders) {
    Canvas c(7, 5);
    rect(c, 1, 1, 2, 3, 1);
    rect(c, 3, 1, 2, 3, 2);
    IndexMap dark;
    dark.to[1] = 5;
    dark.to[2] = 6;
    outline(c, dark);
    EXPECT_EQ(c.get(0, 2), 5);
    EXPECT_EQ(c.get(5, 2), 6);
    EXPECT_EQ(c.get(1, 0), 5);
    EXPECT_EQ(c.get(4, 4), 6);
    EXPECT_EQ(c.get(0, 0), 0);  // corners stay clear: a 4-neighbour outline
    EXPECT_EQ(c.get(2, 2), 1);  // the inside is untouched
}

TEST(LightAndShade, LightsTheUpperLeftAndShadesTheLowerRight) {
    Canvas c(12, 12);
    rect(c, 2, 2, 8, 8, 1);
    light_and_shade(c, 1, 2, 3, 1);
    EXPECT_EQ(c.get(2, 2), 2);
    EXPECT_EQ(c.get(9, 9), 3);
    EXPECT_EQ(c.get(9, 2), 3);  // the right edge faces away from the light
    EXPECT_EQ(c.get(5, 5), 1);
}

}  // namespace
}  // namespace kumiro::art
