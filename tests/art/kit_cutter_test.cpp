/*
 * Tests the art cutter, which turns drawn layers into shared pieces. bounds finds the box around a
 * canvas's drawn pixels. set takes a list of layers and returns a set number; identical pieces and
 * identical sets are stored once in the wardrobe, and each placed piece keeps its offset. pack is
 * called on a moved cutter and stamps every piece into one atlas, recording where each one went.
 */
#include <gtest/gtest.h>

#include <vector>

#include "art/kit/cutter.hpp"

namespace kumiro::art {
namespace {

// A layer as the tests hand it to the cutter: a slot, a depth and its drawing.
struct TestLayer {
    std::int32_t slot = 1;
    std::int32_t z = 0;
    Canvas art;
};

// Draws a two-pixel horizontal dot in the given ink at x and x + 1, so on the 8-wide canvas x can
// be at most 6.
TestLayer dot_at(std::int32_t x, std::int32_t y, std::uint8_t ink, std::int32_t z = 0) {
    TestLayer l{1, z, Canvas(8, 8)};
    l.art.set(x, y, ink);
    l.art.set(x + 1, y, ink);
    return l;
}

TEST(Cutter, BoundsHoldEveryDrawnPixelAndNothingWhenEmpty) {
    Canvas c(10, 6);
    // A canvas with nothing drawn gives a zero-width box.
    EXPECT_EQ(bounds(c).w, 0);
    c.set(2, 1, 3);
    c.set(6, 4, 3);
    // Pixels at (2,1) and (6,4) give x 2 and y 1, width 6 − 2 + 1 = 5 and height 4 − 1 + 1 = 4.
    const Crop b = bounds(c);
    EXPECT_EQ((std::vector<std::int32_t>{b.x, b.y, b.w, b.h}),
              (std::vector<std::int32_t>{2, 1, 5, 4}));
}

TEST(Cutter, SharesIdenticalPiecesAndSetsAndPlacesThemWhereTheyWereDrawn) {
    Cutter cut;
    const std::int32_t a = cut.set(std::vector{dot_at(1, 2, 5)});
    const std::int32_t same = cut.set(std::vector{dot_at(1, 2, 5)});
    const std::int32_t moved = cut.set(std::vector{dot_at(4, 6, 5)});
    const std::int32_t other_ink = cut.set(std::vector{dot_at(1, 2, 6)});
    EXPECT_EQ(a, same);
    EXPECT_NE(a, moved);
    EXPECT_NE(a, other_ink);
    // The moved dot is the same piece placed elsewhere; another ink is another piece.
    ASSERT_EQ(cut.wardrobe.pieces.size(), 2u);
    ASSERT_EQ(cut.wardrobe.sets.size(), 3u);
    // The moved set's single entry reuses the first set's piece and keeps the offset where its dot
    // was drawn.
    const PlacedPiece& p = cut.wardrobe.sets[std::size_t(moved)][0];
    EXPECT_EQ(p.piece, cut.wardrobe.sets[std::size_t(a)][0].piece);
    EXPECT_EQ(p.dx, 4);
    EXPECT_EQ(p.dy, 6);
    // Nothing drawn is the caller's "none".
    EXPECT_EQ(cut.set(std::vector{TestLayer{1, 0, Canvas(8, 8)}}, -1), -1);
    // An empty layer list also returns the caller's default unchanged.
    EXPECT_EQ(cut.set(std::vector<TestLayer>{}, 0), 0);
}

TEST(Cutter, PackingStampsEachPieceWhereItsRecordSays) {
    Cutter cut;
    cut.set(std::vector{dot_at(1, 1, 5), dot_at(0, 5, 7, 2)});
    // The cutter is consumed by pack, which gives either the packed parts or an error text.
    auto parts = std::move(cut).pack(64, "test parts");
    ASSERT_TRUE(parts) << parts.error();
    ASSERT_EQ(parts->wardrobe.pieces.size(), 2u);
    // Both pixels of each two-pixel dot must be inked at the atlas spot its record gives.
    for (const auto& piece : parts->wardrobe.pieces) {
        EXPECT_NE(parts->atlas.get(piece.sx, piece.sy), 0);
        EXPECT_NE(parts->atlas.get(piece.sx + 1, piece.sy), 0);
    }
    // The two pieces must sit at different spots; x + 100·y folds a position into one number and
    // stays unique while x is under 100.
    EXPECT_NE(parts->wardrobe.pieces[0].sx + 100 * parts->wardrobe.pieces[0].sy,
              parts->wardrobe.pieces[1].sx + 100 * parts->wardrobe.pieces[1].sy);
}

}  // namespace
}  // namespace kumiro::art
