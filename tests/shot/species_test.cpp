// kumiro-shot --species: the option is read, and the sheet shows fish from the shipped
// wardrobe, the same fish for the same seed.
#include "tools/shot/species.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/files.hpp"
#include "tools/shot/args.hpp"
#include "tools/shot/files.hpp"

namespace kumiro::shot {
namespace {

// Wraps parse_args so tests can pass a braced list of words.
std::expected<ShotOptions, std::string> parse(std::vector<std::string_view> args) { return parse_args(args); }

// --species satisfies the scene requirement on its own, but --out is still required.
TEST(ShotSpecies, TheOptionStandsInForAScene) {
    const auto options = parse({"--species", "40", "--seed", "3", "--out", "sheet.png"});
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(options->species, 40u);
    EXPECT_EQ(options->seed, 3u);
    // 0 and 401 are out of range, "x" is not a number, and "-2" is not an unsigned number.
    for (const std::string_view bad : {"0", "401", "x", "-2"})
        EXPECT_FALSE(parse({"--species", bad, "--out", "s.png"})) << bad;
    EXPECT_FALSE(parse({"--species", "4"}));  // still needs --out
}

// Pixels that are not the water.
std::size_t fish_pixels(const Image& sheet) {
    std::size_t n = 0;
    for (std::uint32_t y = 0; y < sheet.height; ++y)
        for (std::uint32_t x = 0; x < sheet.width; ++x) {
            const std::uint8_t* p = sheet.at(x, y);
            if (p[0] != 63 || p[1] != 134 || p[2] != 173) ++n;
        }
    return n;
}

TEST(ShotSpecies, DrawsEverySpeciesTheSameWayForTheSameSeed) {
    const std::filesystem::path& assets = support::assets_folder;
    const Loader loader = file_loader(assets);
    // Nine species, seed 5, scale 1.
    const auto one = species_sheet(loader, assets, 9, 5, 1);
    ASSERT_TRUE(one) << one.error();
    // The sheet is 8 cells of 40 × 30 across, so nine fish need two rows.
    EXPECT_EQ(one->width, 8u * 40u);
    EXPECT_EQ(one->height, 2u * 30u);
    // Each of the nine cells holds a fish.
    for (std::uint32_t i = 0; i < 9; ++i) {
        // Cell i is at column i % 8 and row i / 8; the ninth fish starts the second row.
        auto cell = one->crop((i % 8) * 40, (i / 8) * 30, 40, 30);
        ASSERT_TRUE(cell);
        EXPECT_GT(fish_pixels(*cell), 20u) << i;
    }
    const auto again = species_sheet(loader, assets, 9, 5, 1);
    ASSERT_TRUE(again);
    // The same seed draws identical pixels.
    EXPECT_EQ(one->pixels, again->pixels);
    const auto other = species_sheet(loader, assets, 9, 6, 1);
    ASSERT_TRUE(other);
    // Seed 6 in place of 5 changes the picture.
    EXPECT_NE(one->pixels, other->pixels);
}

TEST(ShotSpecies, AMissingWardrobeIsTheLoadersError) {
    const auto sheet = species_sheet(file_loader("/nonexistent"), "/nonexistent", 3, 1, 1);
    ASSERT_FALSE(sheet);
    // The error names the wardrobe file the loader could not read.
    EXPECT_NE(sheet.error().find("reef_fish_parts.json"), std::string::npos) << sheet.error();
}

}  // namespace
}  // namespace kumiro::shot
