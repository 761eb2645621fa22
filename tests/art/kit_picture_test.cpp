/*
 * Tests the pixel side of the kit. render maps canvas indices through a palette and refuses an
 * index that has no colour. ColourBook hands out colour indices, either fixed or graded from a
 * base colour, and builds one palette per time of day from a list of grades. PNG encoding and
 * decoding must round-trip every channel, encode the same picture to the same bytes and report bad
 * input as an error value. write_png must leave an existing file whole when its temporary file
 * cannot be written, and write_json must give byte-identical output for equal documents.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "art/kit/grade.hpp"
#include "art/kit/picture.hpp"
#include "art/kit/sheet.hpp"
#include "tests/support/files.hpp"
#include "tests/support/folders.hpp"

namespace kumiro::art {
namespace {

namespace fs = std::filesystem;

// Index 0 keeps Rgba{} and each index from 1 to 255 gets a colour whose red channel is the index
// itself, so all 256 colours differ. The first 256 pixels of the 16x16 canvas hold their own
// index, so pixel i must render as colour i.
TEST(Render, MapsEveryIndexThroughThePalette) {
    Palette p{"test", {Rgba{}}};
    Canvas c(16, 16);
    for (std::int32_t i = 1; i < 256; ++i) {
        p.colours.push_back(Rgba{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7), 255});
        c.pixels[std::size_t(i)] = std::uint8_t(i);
    }
    const auto out = render(c, p);
    ASSERT_TRUE(out) << out.error();
    for (std::size_t i = 0; i < 256; ++i) EXPECT_EQ(out->pixels[i], p.colours[i]) << i;
    // The test requires index 0 to come out with alpha 0.
    EXPECT_EQ(out->pixels[0].a, 0);
}

// The palette has three colours, indices 0 to 2, so the 3 at (1, 0) is out of range. The error
// message must name both the index and the palette.
TEST(Render, RefusesAnIndexThePaletteLacks) {
    Canvas c(2, 1);
    c.set(1, 0, 3);
    const auto out = render(c, Palette{"dusk", {Rgba{}, hex(0x102030), hex(0x405060)}});
    ASSERT_FALSE(out);
    EXPECT_EQ(out.error(), "colour index 3 has no colour in palette \"dusk\"");
}

TEST(ColourBook, GivesFourPalettesOfEqualSizeInTimeOrder) {
    ColourBook book;
    // designed and graded return the colour index that each later palette fills in.
    const auto glass = book.designed({hex(0x111111), hex(0x222222), hex(0x333333), hex(0x444444)});
    const auto grass = book.graded(hex(0x6fa046), Tone::Lit, 0);
    const Grades grades = {Grade{hex(0xffdcdc), hex(0xaeaed8), hex(0xe8c0d0), 0.8, 0.85},
                           Grade{hex(0xffffff), hex(0xffffff), hex(0xb8d6ee), 0.6, 1.0},
                           Grade{hex(0xffbc8c), hex(0x9474a8), hex(0xd88c8c), 0.7, 0.9},
                           Grade{hex(0x5a68a0), hex(0x3a4478), hex(0x28345c), 0.7, 0.55}};
    // There is one palette per grade, named in times_of_day order, and each palette has
    // book.size() colours.
    const auto palettes = book.palettes(grades);
    ASSERT_EQ(palettes.size(), 4u);
    for (std::size_t t = 0; t < 4; ++t) {
        EXPECT_EQ(palettes[t].name, times_of_day[t]);
        EXPECT_EQ(palettes[t].colours.size(), book.size());
        EXPECT_EQ(palettes[t].colours[0].a, 0);
    }
    // A designed colour ignores the grade: the palette at position 2 still holds 0x333333 exactly.
    EXPECT_EQ(palettes[2].colours[glass], hex(0x333333));
    // Daylight with a white key and no depth keeps the material's own colour.
    EXPECT_EQ(palettes[1].colours[grass], hex(0x6fa046));
    // Night is darker and bluer than day, not just the same hue dimmed.
    const Rgba night = palettes[3].colours[grass];
    EXPECT_LT(night.g, 0x6f);
    // The night colour's blue must be at least 0.8 of its green.
    EXPECT_GT(night.b, night.g * 0.8);
}

TEST(Png, RoundTripsEveryChannelExactly) {
    // Each channel, alpha included, varies with position (alpha is 0 at the origin), so any lost
    // or altered channel shows in the comparison.
    Picture p(7, 5);
    for (std::int32_t y = 0; y < 5; ++y)
        for (std::int32_t x = 0; x < 7; ++x)
            p.set(x, y,
                  Rgba{std::uint8_t(x * 40), std::uint8_t(y * 60), std::uint8_t(x * y * 9),
                       std::uint8_t((x + y) * 25)});
    const auto bytes = encode_png(p);
    ASSERT_TRUE(bytes) << bytes.error();
    const auto back = decode_png(*bytes);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->width, 7);
    EXPECT_EQ(back->height, 5);
    EXPECT_EQ(back->pixels, p.pixels);
    // The same picture gives the same bytes.
    EXPECT_EQ(*encode_png(p), *bytes);
}

TEST(Png, BadBytesAreAnErrorValue) {
    // Nine bytes of text that are not a PNG.
    const std::vector<std::uint8_t> junk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(decode_png(junk));
    Picture p(3, 3, hex(0xff0000));
    auto bytes = *encode_png(p);
    // Halving a valid encoding truncates it; decoding must return an error with a message.
    bytes.resize(bytes.size() / 2);
    const auto cut = decode_png(bytes);
    ASSERT_FALSE(cut);
    EXPECT_FALSE(cut.error().empty());
    // A default picture has nothing to encode and must be refused.
    EXPECT_FALSE(encode_png(Picture{}));
}

// The green file is written first; the red write is made to fail, and the green pixel must still
// read back.
TEST(WriteFile, AFailedWriteLeavesTheOldFileWhole) {
    const support::ScratchFolder scratch("kumiro-art-test");
    const fs::path target = scratch.path() / "keep.png";
    ASSERT_TRUE(write_png(target, Picture(2, 2, hex(0x00ff00))));
    // A folder where the temporary file should go makes the write fail.
    fs::path tmp = target;
    tmp += ".tmp";
    // The child folder keeps the .tmp path a non-empty directory.
    fs::create_directories(tmp / "blocker");
    const auto failed = write_png(target, Picture(2, 2, hex(0xff0000)));
    EXPECT_FALSE(failed);
    const auto kept = read_png(target);
    ASSERT_TRUE(kept) << kept.error();
    EXPECT_EQ(kept->get(0, 0), hex(0x00ff00));
}

TEST(WriteJson, SameDocumentSameBytes) {
    // The keys are out of order at both levels, so the output must sort them.
    const nlohmann::json doc = {{"zeta", 1}, {"alpha", {{"b", 2}, {"a", 1}}}};
    const support::ScratchFolder scratch("kumiro-art-test");
    const fs::path a = scratch.path() / "a.json";
    const fs::path b = scratch.path() / "b.json";
    ASSERT_TRUE(write_json(a, doc));
    // Dumping and re-parsing builds a separate json value with the same content, and its bytes
    // must match.
    ASSERT_TRUE(write_json(b, nlohmann::json::parse(doc.dump())));
    const std::string ta = support::text_of(a);
    const std::string tb = support::text_of(b);
    EXPECT_EQ(ta, tb);
    EXPECT_LT(ta.find("alpha"), ta.find("zeta"));  // keys in sorted order
}

}  // namespace
}  // namespace kumiro::art
