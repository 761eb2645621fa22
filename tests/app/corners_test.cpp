#include "app/rules/corners.hpp"

#include <gtest/gtest.h>

#include "app/rules/status_band.hpp"

namespace kumiro {
namespace {

std::uint8_t alpha_at(const std::vector<std::uint8_t>& mask, std::int32_t r, int x, int y) {
    return mask[static_cast<std::size_t>((y * r + x) * 4 + 3)];
}

TEST(Corners, RadiusIsTenPoints) {
    EXPECT_EQ(corner_radius(1.0f), 10);
    EXPECT_EQ(corner_radius(2.0f), 20);
    EXPECT_EQ(corner_radius(1.25f), 13);  // 12.5 rounds away from zero
    EXPECT_EQ(corner_radius(0.04f), 0);
}

TEST(Corners, MaskIsAQuarterDiscOfWhite) {
    const auto mask = corner_mask(10);
    ASSERT_EQ(mask.size(), 10u * 10 * 4);
    EXPECT_EQ(alpha_at(mask, 10, 0, 0), 0);
    EXPECT_EQ(alpha_at(mask, 10, 9, 9), 255);
    // The disc touches the edges at their ends, so the last pixel of each edge is covered...
    EXPECT_EQ(alpha_at(mask, 10, 9, 0), 255);
    EXPECT_EQ(alpha_at(mask, 10, 0, 9), 255);
    // ...pixel (0, 5) misses it and (1, 5) has 14 of its 16 samples inside.
    EXPECT_EQ(alpha_at(mask, 10, 0, 5), 0);
    EXPECT_EQ(alpha_at(mask, 10, 1, 5), 255 * 14 / 16);
    EXPECT_EQ(alpha_at(mask, 10, 5, 1), 255 * 14 / 16);
    for (std::size_t i = 0; i < mask.size(); i += 4) {
        EXPECT_EQ(mask[i], 255);
        EXPECT_EQ(mask[i + 1], 255);
        EXPECT_EQ(mask[i + 2], 255);
    }
    // Opaqueness only grows towards the inner corner.
    for (int y = 0; y < 10; ++y) {
        for (int x = 1; x < 10; ++x)
            EXPECT_GE(alpha_at(mask, 10, x, y), alpha_at(mask, 10, x - 1, y));
    }
    EXPECT_TRUE(corner_mask(0).empty());
}

TEST(Corners, OneMaskPerCornerMirroredOutwards) {
    const auto placed = corner_placements(10, 480, 360);
    EXPECT_EQ(placed[0], (CornerPlacement{0, 0, false, false}));
    EXPECT_EQ(placed[1], (CornerPlacement{470, 0, true, false}));
    EXPECT_EQ(placed[2], (CornerPlacement{0, 350, false, true}));
    EXPECT_EQ(placed[3], (CornerPlacement{470, 350, true, true}));
}

TEST(StatusBand, HeightFollowsLinesAndScale) {
    struct Case {
        const char* text;
        double scale;
        float text_scale;
        float height;
    };
    for (const Case c : {Case{"a\nb", 3, 2, 48}, Case{"one line", 1, 1, 14}, Case{"x", 2, 1, 14},
                         Case{"a\nb\nc\n", 6, 3, 102}, Case{"x", 5, 3, 42}}) {
        const StatusBand band = status_band(c.text, 720, c.scale);
        EXPECT_EQ(band.text_scale, c.text_scale) << c.text << " @" << c.scale;
        EXPECT_EQ(band.height, c.height) << c.text << " @" << c.scale;
        EXPECT_EQ(band.width, 720);
        EXPECT_EQ(band.alpha, 140);
    }
    EXPECT_EQ(StatusBand::line_top(0), 3);
    EXPECT_EQ(StatusBand::line_top(2), 23);
}

TEST(StatusBand, CoversWholeSceneRowsDownToItsLastOutputPixel) {
    struct Case {
        const char* text;
        double scale;
        double rows;
    };
    const Case cases[] = {
        {"x", 1, 14},      // 14 output pixels at one per row
        {"x", 2, 7},       // 14 pixels are exactly 7 rows
        {"x", 3, 10},      // 28 pixels: 9⅓ rows, so the tenth is partly under it
        {"x", 1.5, 10},    // 14 pixels: 9⅓ rows
        {"a\nb", 2, 12},  // 24 pixels
        {"a\nb", 0.5, 48},
    };
    for (const Case& c : cases) {
        const StatusBand band = status_band(c.text, 720, c.scale);
        EXPECT_EQ(covered_rows(band, c.scale), c.rows) << c.text << " @" << c.scale;
        // Nothing drawn from that row down is under the band.
        EXPECT_GE(covered_rows(band, c.scale) * c.scale, band.height);
    }
}

TEST(StatusBand, LinesUseOnlyWhatTheDebugFontCanShow) {
    using namespace std::string_literals;
    const StatusBand band = status_band("14:05 · Tue · 3 people\r\nbad\0line\n· end"s, 480, 2);
    EXPECT_EQ(band.lines, (std::vector<std::string>{"14:05 | Tue | 3 people", "", "| end"}));
}

TEST(StatusBand, LongLinesWrapAtBlanksWithinTheBand) {
    // 160 output pixels at text scale 1 leave room for (160 - 6) / 8 = 19 characters.
    const StatusBand band =
        status_band("last input: seven roots is the most\nabcdefghijklmnopqrstuvwxyz", 160, 1);
    EXPECT_EQ(band.lines, (std::vector<std::string>{"last input: seven", "roots is the most",
                                                    "abcdefghijklmnopqrs", "tuvwxyz"}));
    EXPECT_EQ(band.height, 44);
    for (const std::string& line : band.lines) EXPECT_LE(line.size(), 19u);
    // At scale 4 the text is twice as large, so half as many characters fit on a line.
    EXPECT_EQ(status_band("abcdefghijklmnopqrstuvwxyz", 160, 4).lines.front(), "abcdefghi");
    // Characters the font lacks become one question mark each.
    EXPECT_EQ(status_band("\xC3\xA9t\xC3\xA9 \xE2\x9C\x93", 720, 1).lines.front(), "?t? ?");
}

}  // namespace
}  // namespace kumiro
