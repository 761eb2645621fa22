/*
 * Checks rasterise, which draws a list of Draw entries into a target Image at a scene-to-device
 * scale. The entries are sprites cut from an image list, solid fills, and canvases fetched through
 * a CanvasSource callback. It also checks status_band, which darkens a band along the top and
 * writes text into it. Small helpers build solid images, or numbered ones whose every texel has a
 * distinct colour, so a sampled device pixel shows which source texel landed there. Cases pin down
 * position rounding, exact size scaling, source rectangles, flips, tinting, alpha blending, draw
 * order, and the skipping of missing or invalid sources.
 */
#include "tools/shot/raster.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kumiro::shot {
namespace {

using Rgba = std::array<int, 4>;

// Dereferences the result of Image::filled without checking it, so it relies on every size used
// here being accepted.
Image canvas_of(std::uint32_t width, std::uint32_t height, Rgba colour) {
    auto image = Image::filled(width, height, std::uint8_t(colour[0]), std::uint8_t(colour[1]),
                               std::uint8_t(colour[2]), std::uint8_t(colour[3]));
    return *image;
}

Rgba at(const Image& image, std::uint32_t x, std::uint32_t y) {
    // at gives a pointer to four consecutive bytes, read here as red, green, blue and alpha.
    const std::uint8_t* p = image.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// A picture whose texel (x, y) is (10 + x, 20 + y, 30, 255), so every texel is telling.
Image numbered(std::uint32_t width, std::uint32_t height) {
    // Starts from opaque black so alpha is 255 everywhere; only red, green and blue are
    // overwritten below.
    Image image = canvas_of(width, height, {0, 0, 0, 255});
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            image.at(x, y)[0] = std::uint8_t(10 + x);
            image.at(x, y)[1] = std::uint8_t(20 + y);
            image.at(x, y)[2] = 30;
        }
    }
    return image;
}

// Mirrors numbered, giving the colour expected wherever source texel (x, y) lands.
Rgba texel(std::uint32_t x, std::uint32_t y) {
    return {int(10 + x), int(20 + y), 30, 255};
}

const Rgba black = {0, 0, 0, 255};

// Allows one unit of difference per channel to absorb rounding in the blend arithmetic.
void expect_near(Rgba got, Rgba want, const char* what) {
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1) << what << " channel " << i;
}

TEST(Rasterise, SpritesLandWhereTheirRoundedCornerSays) {
    const std::vector<Image> images = {numbered(2, 1)};
    Image target = canvas_of(40, 20, black);
    // (10.4, 3.5) at scale 2 lands at device (21, 7), two texels of 2 × 2 device pixels.
    rasterise(target, {Draw::sprite(0, Rect{0, 0, 2, 1}, 10.4, 3.5)}, images, {}, 2);
    // Column 20 lies left of the corner, because rounding happens in device space: 10.4 × 2 = 20.8
    // rounds to 21, and 3.5 × 2 = 7 exactly.
    EXPECT_EQ(at(target, 20, 7), black);
    EXPECT_EQ(at(target, 21, 7), texel(0, 0));
    EXPECT_EQ(at(target, 22, 8), texel(0, 0));
    EXPECT_EQ(at(target, 23, 7), texel(1, 0));
    EXPECT_EQ(at(target, 24, 8), texel(1, 0));
    // Two texels of two device pixels each cover columns 21 to 24, so column 25 is past the
    // sprite. Rows 7 and 8 likewise leave rows 6 and 9 untouched.
    EXPECT_EQ(at(target, 25, 8), black);
    EXPECT_EQ(at(target, 21, 6), black);
    EXPECT_EQ(at(target, 21, 9), black);
}

TEST(Rasterise, HalfPositionsRoundAwayFromZeroOnBothSides) {
    const std::vector<Image> images = {numbered(2, 2)};
    struct Case {
        double x, y;
        std::uint32_t pixel_x, pixel_y;  // a device pixel to look at
        Rgba want;
    };
    const Case cases[] = {
        {-0.5, -0.5, 0, 0, texel(1, 1)},  // rounds to (-1, -1): only the last texel shows
        {0.5, 0.5, 1, 1, texel(0, 0)},    // rounds to (1, 1)
        {0.5, 0.5, 0, 0, black},         {-0.4, 1.5, 0, 2, texel(0, 0)},  // (0, 2)
        {2.5, -0.5, 3, 0, texel(0, 1)},  // (3, -1): the second row sits at 0
    };
    // A fresh target per case keeps earlier draws from showing through.
    for (const Case& c : cases) {
        Image target = canvas_of(6, 6, black);
        rasterise(target, {Draw::sprite(0, Rect{0, 0, 2, 2}, c.x, c.y)}, images, {}, 1);
        EXPECT_EQ(at(target, c.pixel_x, c.pixel_y), c.want) << c.x << "," << c.y;
    }
}

TEST(Rasterise, SizesScaleExactlyInsteadOfRounding) {
    const std::vector<Image> images = {numbered(2, 1)};
    Image target = canvas_of(8, 4, black);
    // Two texels stretched to 3 device pixels: the first covers one, the second two.
    rasterise(target, {Draw::sprite(0, Rect{0, 0, 2, 1}, 0, 0)}, images, {}, 1.5);
    // At scale 1.5 the sprite spans device 0 to 3, with texel edges at 0, 1.5 and 3. The pixel
    // centres 0.5, 1.5 and 2.5 pick texels 0, 1 and 1, so a centre lying on an edge goes to the
    // later texel.
    EXPECT_EQ(at(target, 0, 0), texel(0, 0));
    EXPECT_EQ(at(target, 1, 0), texel(1, 0));
    EXPECT_EQ(at(target, 2, 0), texel(1, 0));
    EXPECT_EQ(at(target, 3, 0), black);
    // A fill 2.5 wide covers the pixels whose centres it contains: two, not three.
    Image fill_target = canvas_of(8, 1, black);
    // The fill spans x from 1 to 3.5. Centres 1.5 and 2.5 lie inside, while 3.5 sits on the right
    // edge and is left out.
    rasterise(fill_target, {Draw::fill(255, 0, 0, 255, 1, 0, 2.5, 1)}, {}, {}, 1);
    EXPECT_EQ(at(fill_target, 0, 0), black);
    EXPECT_EQ(at(fill_target, 2, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(fill_target, 3, 0), black);
}

TEST(Rasterise, AZoomedSpriteIsCrispBlocksOfItsTexels) {
    const std::vector<Image> images = {numbered(2, 2)};
    // Both scales must give whole blocks, so the points to check are written in scene units and
    // mapped through s.
    for (const double scale : {1.0, 2.0}) {
        Image target = canvas_of(16, 16, black);
        Draw d = Draw::sprite(0, Rect{0, 0, 2, 2}, 1, 1);
        d.w = 6;  // three times its size: 6 × 6 scene pixels from (1, 1)
        d.h = 6;
        rasterise(target, {d}, images, {}, scale);
        // s converts scene units to device pixels; each texel covers 3 scene units, so texel edges
        // fall at 1, 4 and 7.
        const auto s = [&](double v) { return std::uint32_t(v * scale); };
        EXPECT_EQ(at(target, s(1), s(1)), texel(0, 0)) << scale;
        // s(4) - 1 is the last device pixel of the first texel's block, and s(4) is the first
        // pixel of the next block.
        EXPECT_EQ(at(target, s(4) - 1, s(4) - 1), texel(0, 0)) << scale;
        EXPECT_EQ(at(target, s(4), s(1)), texel(1, 0)) << scale;
        EXPECT_EQ(at(target, s(1), s(4)), texel(0, 1)) << scale;
        EXPECT_EQ(at(target, s(7) - 1, s(7) - 1), texel(1, 1)) << scale;
        // Points just past the 6 × 6 area on each side stay black.
        EXPECT_EQ(at(target, s(7), s(6)), black) << scale;
        EXPECT_EQ(at(target, s(6), s(7)), black) << scale;
    }
}

TEST(Rasterise, SourceRectanglePicksTheTexels) {
    const std::vector<Image> images = {numbered(4, 3)};
    Image target = canvas_of(4, 4, black);
    // Rect{2, 1, 2, 2} starts at source texel (2, 1), so device (1, 1) shows texel (2, 1) and (2,
    // 2) shows texel (3, 2). The 2 × 2 sprite ends before (3, 3).
    rasterise(target, {Draw::sprite(0, Rect{2, 1, 2, 2}, 1, 1)}, images, {}, 1);
    EXPECT_EQ(at(target, 1, 1), texel(2, 1));
    EXPECT_EQ(at(target, 2, 2), texel(3, 2));
    EXPECT_EQ(at(target, 3, 3), black);
}

TEST(Rasterise, FlipsMirrorInsideTheSameRectangle) {
    const std::vector<Image> images = {numbered(3, 2)};
    struct Case {
        std::uint8_t flip;
        std::uint32_t source_x_of_left_top;
        std::uint32_t source_y_of_left_top;
    };
    // Each flip bit mirrors along its axis. The texel shown at the top-left moves to the far
    // column or row, and the bottom-right shows the opposite corner, 2 − x and 1 − y for a 3 × 2
    // sprite.
    for (const Case c : {Case{FlipNone, 0, 0}, Case{FlipHorizontal, 2, 0}, Case{FlipVertical, 0, 1},
                         Case{FlipHorizontal | FlipVertical, 2, 1}}) {
        Image target = canvas_of(5, 4, black);
        rasterise(target, {Draw::sprite(0, Rect{0, 0, 3, 2}, 1, 1, 255, c.flip)}, images, {}, 1);
        EXPECT_EQ(at(target, 1, 1), texel(c.source_x_of_left_top, c.source_y_of_left_top))
            << int(c.flip);
        EXPECT_EQ(at(target, 3, 2), texel(2 - c.source_x_of_left_top, 1 - c.source_y_of_left_top))
            << int(c.flip);
        // The rectangle itself does not move.
        EXPECT_EQ(at(target, 0, 1), black) << int(c.flip);
        EXPECT_EQ(at(target, 4, 1), black) << int(c.flip);
        EXPECT_EQ(at(target, 1, 3), black) << int(c.flip);
    }
}

TEST(Rasterise, TintMultipliesEachChannelAndAlphaFades) {
    // Image 0 is opaque, while image 1 has texel alpha 128, so its own alpha combines with the
    // entry's alpha.
    std::vector<Image> images = {canvas_of(1, 1, {200, 100, 50, 255}),
                                 canvas_of(1, 1, {255, 0, 0, 128})};
    struct Case {
        std::uint32_t image;
        std::uint8_t alpha;
        Rgba tint;
        Rgba background;
        Rgba want;
    };
    const Case cases[] = {
        // 200 × 128 / 255 ≈ 100, 100 × 255 / 255 = 100, 50 × 0 = 0.
        {0, 255, {128, 255, 0, 0}, {0, 0, 0, 255}, {100, 100, 0, 255}},
        // Half alpha over white: halfway between the texel and white.
        {0, 128, {255, 255, 255, 0}, {255, 255, 255, 255}, {228, 178, 153, 255}},
        // The texel's own alpha and the entry's alpha multiply: 128 × 128 / 255 ≈ 64.
        {1, 128, {255, 255, 255, 0}, {0, 0, 255, 255}, {64, 0, 191, 255}},
        {0, 0, {255, 255, 255, 0}, {1, 2, 3, 255}, {1, 2, 3, 255}},
    };
    for (const Case& c : cases) {
        Image target = canvas_of(1, 1, c.background);
        Draw entry = Draw::sprite(c.image, Rect{0, 0, 1, 1}, 0, 0, c.alpha);
        // Only the first three tint values are copied onto the entry; the fourth is never read.
        entry.red = std::uint8_t(c.tint[0]);
        entry.green = std::uint8_t(c.tint[1]);
        entry.blue = std::uint8_t(c.tint[2]);
        rasterise(target, {entry}, images, {}, 1);
        expect_near(at(target, 0, 0), c.want, "tint");
    }
}

TEST(Rasterise, FillsBlendSourceOverInOrder) {
    // Entries draw in list order. The half-red fill covers pixels 0 and 1, then the opaque green
    // fill covers pixels 1 and 2.
    Image target = canvas_of(3, 1, {0, 0, 255, 255});
    rasterise(target,
              {Draw::fill(255, 0, 0, 128, 0, 0, 2, 1), Draw::fill(0, 255, 0, 255, 1, 0, 2, 1)}, {},
              {}, 1);
    // Half red over blue: red is about 255 × 128 / 255 = 128, and blue is 255 × 127 / 255 = 127.
    expect_near(at(target, 0, 0), {128, 0, 127, 255}, "half red over blue");
    EXPECT_EQ(at(target, 1, 0), (Rgba{0, 255, 0, 255}));  // the later, opaque fill wins
    EXPECT_EQ(at(target, 2, 0), (Rgba{0, 255, 0, 255}));

    // Over a see-through picture, coverage adds up: 1 − (1 − ½)(1 − ½) = ¾.
    Image clear = canvas_of(1, 1, {0, 0, 0, 0});
    rasterise(
        clear,
        {Draw::fill(255, 255, 255, 128, 0, 0, 1, 1), Draw::fill(255, 255, 255, 128, 0, 0, 1, 1)},
        {}, {}, 1);
    EXPECT_NEAR(at(clear, 0, 0)[3], 192, 1);
}

TEST(Rasterise, CanvasesComeFromTheSceneAtTheirOwnSize) {
    const std::vector<std::uint8_t> pixels = {
        255, 0, 0,   255, 0,   255, 0,   255,  //
        0,   0, 255, 255, 255, 255, 255, 0,
    };
    int asked = 0;
    // Counts the calls so the test can require one lookup per canvas entry, including lookups that
    // yield nothing.
    const CanvasSource canvases = [&](std::uint64_t index) -> std::optional<CanvasView> {
        ++asked;
        if (index == 3) return CanvasView{pixels, 1, 2, 2};
        // A view claiming more pixels than it holds must not be read.
        if (index == 4) return CanvasView{pixels, 1, 3, 3};
        return std::nullopt;
    };
    Image target = canvas_of(6, 6, black);
    rasterise(target,
              {Draw::canvas_at(3, 0.5, 0.5), Draw::canvas_at(7, 0, 0), Draw::canvas_at(4, 0, 0)},
              {}, canvases, 2);
    // All three entries ask the source for a canvas. Index 7 gets nullopt and draws nothing, and
    // index 4 gets a view holding fewer pixels than it claims. Pixel (0, 0) staying black shows
    // that this view was not drawn.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(at(target, 0, 0), black);  // (0.5, 0.5) × 2 = (1, 1)
    // Each canvas pixel covers 2 × 2 device pixels at scale 2, starting at (1, 1): red fills
    // (1..2, 1..2), green starts at column 3, and blue starts at row 3.
    EXPECT_EQ(at(target, 1, 1), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(target, 2, 2), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(target, 3, 1), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(at(target, 1, 3), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(at(target, 4, 4), black);  // a transparent canvas pixel leaves what was there
    EXPECT_EQ(at(target, 5, 5), black);
}

TEST(Rasterise, MissingImagesAndOutsideTexelsAreSkipped) {
    const std::vector<Image> images = {numbered(2, 2)};
    Image target = canvas_of(4, 4, black);
    // The first sprite names image 5, past the one-image list. The second sprite's rect reaches
    // texels outside the 2 × 2 image, and the third has a negative width. Only texel (1, 1) of the
    // second sprite is drawn.
    rasterise(target,
              {Draw::sprite(5, Rect{0, 0, 2, 2}, 0, 0), Draw::sprite(0, Rect{1, 1, 2, 2}, 1, 1),
               Draw::sprite(0, Rect{0, 0, -2, 2}, 0, 0)},
              images, {}, 1);
    EXPECT_EQ(at(target, 0, 0), black);
    EXPECT_EQ(at(target, 1, 1), texel(1, 1));
    EXPECT_EQ(at(target, 2, 1), black);
    EXPECT_EQ(at(target, 2, 2), black);
}

TEST(StatusBand, BandHeightFollowsLinesAndScale) {
    struct Case {
        std::string text;
        double scale;
        std::uint32_t band;
    };
    const Case cases[] = {
        {"one line", 1, 14},    // h = 1: 10 + 4
        {"two\nlines", 3, 48},  // h = round(1.5) = 2: (20 + 4) × 2
        {"one line", 2, 14},    // h = 1
        {"one line", 4, 28},    // h = 2
    };
    for (const Case& c : cases) {
        // Sampling column 159, the last one, checks that the band spans the full width and not
        // only the text.
        Image target = canvas_of(160, 60, {255, 255, 255, 255});
        status_band(target, c.text, c.scale);
        // Black at alpha 140 over white leaves 115; nothing below the band changes.
        EXPECT_NEAR(at(target, 159, c.band - 1)[0], 115, 1) << c.text << " at " << c.scale;
        EXPECT_EQ(at(target, 159, c.band), (Rgba{255, 255, 255, 255})) << c.text;
    }
}

TEST(StatusBand, TextIsWhiteAtHalfTheScaleAndMiddleDotsBecomeBars) {
    // Both strings are drawn into identical targets, and the whole pixel buffers are compared, to
    // show that both render alike.
    Image dotted = canvas_of(120, 40, black);
    Image barred = canvas_of(120, 40, black);
    status_band(dotted,
                "a\xC2\xB7"
                "b",
                4);
    status_band(barred, "a|b", 4);
    EXPECT_EQ(dotted.pixels, barred.pixels);

    // The bar is the middle column of the second cell: at h = 2 it starts at
    // x = (3 + 8 + 1 + 2) × 2 and y = 3 × 2, two device pixels per font pixel.
    EXPECT_EQ(at(barred, 28, 6), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(at(barred, 29, 7), (Rgba{255, 255, 255, 255}));
    // Columns 27 and 30 flank the two-pixel-wide bar and are not white.
    EXPECT_NE(at(barred, 27, 6), (Rgba{255, 255, 255, 255}));
    EXPECT_NE(at(barred, 30, 6), (Rgba{255, 255, 255, 255}));

    // Characters the font lacks show as a question mark, one per character.
    Image accented = canvas_of(120, 40, black);
    Image asked = canvas_of(120, 40, black);
    // Each two-byte UTF-8 sequence counts as one character, so this three-character string must
    // match the three glyphs of "?t?".
    status_band(accented, "\xC3\xA9t\xC3\xA9", 1);
    status_band(asked, "?t?", 1);
    EXPECT_EQ(accented.pixels, asked.pixels);
}

}  // namespace
}  // namespace kumiro::shot
