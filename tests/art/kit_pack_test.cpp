/*
 * Tests the rectangle packer and the sprite-sheet packer built on it. pack is run on random box
 * lists and must keep every box at its own size, inside the width and height it reports, at most
 * the given maximum width wide, and at least the gap apart from every other box. It must refuse a
 * box wider than the limit or with a side that is not positive, and must accept an empty list.
 * pack_sheet and sheet_json must put each frame's pixels where the JSON says and carry animations
 * and parts through. A duplicate frame name or a reference to a missing frame must be refused.
 */
#include <gtest/gtest.h>

#include "art/kit/pack.hpp"
#include "art/kit/sheet.hpp"
#include "core/rng.hpp"

namespace kumiro::art {
namespace {

// True when the boxes come closer than gap on both axes, so boxes must leave at least gap empty
// columns or rows between them: a at x 0 width 4 and b at x 5 gives 5 < 0 + 4 + 1, which is false,
// and passes; b at x 4 fails.
bool overlap_with_gap(const Box& a, const Box& b, std::int32_t gap) {
    return a.x < b.x + b.w + gap && b.x < a.x + a.w + gap && a.y < b.y + b.h + gap &&
           b.y < a.y + a.h + gap;
}

TEST(Pack, NeverOverlapsAndStaysInBounds) {
    // Forty fixed seeds make every run check the same layouts, and a failure message names its
    // seed.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Rng rng(seed);
        std::vector<Box> sizes;
        // The 1 + below(...) forms keep the count and every side at least 1, so each generated
        // case is a valid input.
        const auto n = 1 + rng.below(60);
        for (std::uint64_t i = 0; i < n; ++i)
            sizes.push_back(
                Box{0, 0, std::int32_t(1 + rng.below(40)), std::int32_t(1 + rng.below(40))});
        const std::int32_t max_width = 64;
        // The last argument is the gap, and it matches the gap that overlap_with_gap checks below.
        const auto packed = pack(sizes, max_width, 1);
        ASSERT_TRUE(packed) << packed.error();
        // The output keeps input order: box i is compared with sizes[i] below.
        ASSERT_EQ(packed->boxes.size(), sizes.size());
        EXPECT_LE(packed->width, max_width);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const Box& b = packed->boxes[i];
            EXPECT_EQ(b.w, sizes[i].w);
            EXPECT_EQ(b.h, sizes[i].h);
            EXPECT_GE(b.x, 0);
            EXPECT_GE(b.y, 0);
            EXPECT_LE(b.x + b.w, packed->width);
            EXPECT_LE(b.y + b.h, packed->height);
            // Testing only j < i checks each pair once.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(overlap_with_gap(b, packed->boxes[j], 1))
                    << "seed " << seed << " boxes " << i << "," << j;
        }
    }
}

TEST(Pack, RefusesWhatCannotFit) {
    // 65 is one more than the limit of 64.
    EXPECT_FALSE(pack({Box{0, 0, 65, 4}}, 64, 1));
    EXPECT_FALSE(pack({Box{0, 0, 0, 4}}, 64, 1));
    EXPECT_FALSE(pack({Box{0, 0, 4, -1}}, 64, 1));
    // An empty list is not an error; it gives an empty layout.
    const auto empty = pack({}, 64, 1);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->boxes.empty());
}

// Each 4x3 frame marks one pixel at (i % 4, i % 3) with index i + 1. Finding that index at the
// JSON's x, y plus the same offset in the atlas shows the frame landed where the JSON says. For
// example, f4 marks (0, 1) with 5.
TEST(PackSheet, PutsEachFrameWhereItsJsonSays) {
    SheetSpec s{"demo", {4, 3}, {2, 2}, {}, {}, {}};
    for (int i = 0; i < 5; ++i) {
        Canvas c(4, 3);
        c.set(i % 4, i % 3, std::uint8_t(i + 1));
        s.frames.push_back({"f" + std::to_string(i), c});
    }
    s.anims["go"] = {{{"f0", 80}, {"f3", 120}}, false};
    s.parts["f1"] = {SheetPiece{2, "f4", 1, 1, 2, 2, -1, 3}};
    const auto packed = pack_sheet(s, 9);
    ASSERT_TRUE(packed) << packed.error();
    const auto doc = sheet_json(s, *packed, "demo.png");
    for (int i = 0; i < 5; ++i) {
        const auto& r = doc["frames"]["f" + std::to_string(i)];
        const std::int32_t x = r["x"], y = r["y"];
        EXPECT_EQ(packed->atlas.get(x + i % 4, y + i % 3), i + 1);
    }
    EXPECT_EQ(doc["anims"]["go"]["steps"][1]["frame"], "f3");
    EXPECT_EQ(doc["anims"]["go"]["loop"], false);
    // A part's source is translated into picture coordinates of its source frame.
    const auto& piece = doc["parts"]["f1"][0];
    // The piece's source is offset 1 inside frame f4, so it reads back as f4's atlas position plus
    // 1.
    EXPECT_EQ(piece[1], doc["frames"]["f4"]["x"].get<int>() + 1);
    EXPECT_EQ(piece[2], doc["frames"]["f4"]["y"].get<int>() + 1);
    EXPECT_EQ(piece[5], -1);
}

TEST(PackSheet, RefusesBrokenReferences) {
    // This base spec packs (see the last check), so each failure below comes from the one change
    // made to its copy.
    SheetSpec s{"demo", {2, 2}, {0, 0}, {{"a", Canvas(2, 2)}, {"b", Canvas(2, 2)}}, {}, {}};
    auto dup = s;
    dup.frames.push_back({"a", Canvas(2, 2)});
    EXPECT_FALSE(pack_sheet(dup));
    auto anim = s;
    anim.anims["x"] = {{{"missing", 100}}, true};
    EXPECT_FALSE(pack_sheet(anim));
    auto part = s;
    part.parts["a"] = {SheetPiece{0, "nowhere", 0, 0, 1, 1, 0, 0}};
    EXPECT_FALSE(pack_sheet(part));
    EXPECT_TRUE(pack_sheet(s));
}

}  // namespace
}  // namespace kumiro::art
