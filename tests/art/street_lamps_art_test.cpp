// The street's lamplight as the build wrote it: a layer of its own right over the near layer,
// the same light in every palette (the scene dims it by the hour), pools of light on the
// pavement under each lamp and before the vending machine, a bright glass up where each lamp
// hangs, and nothing over the sky.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "art/kit/picture.hpp"
#include "tests/support/files.hpp"

namespace kumiro {
namespace {

namespace fs = std::filesystem;

fs::path scene_folder() { return support::assets_folder / "scene"; }

// The light at x along the looping street.
std::uint8_t light_at(const art::Picture& p, std::int32_t x, std::int32_t y) {
    return p.get(((x % p.width) + p.width) % p.width, y).a;
}

// Stretches of a row where the light has any strength: (first x, last x), a stretch across
// the street's ends counted once (its first x then negative).
std::vector<std::pair<std::int32_t, std::int32_t>> lit_runs(const art::Picture& p, std::int32_t y) {
    std::vector<std::pair<std::int32_t, std::int32_t>> runs;
    for (std::int32_t x = 0; x < p.width; ++x) {
        if (p.get(x, y).a == 0) continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    if (runs.size() > 1 && runs.front().first == 0 && runs.back().second == p.width - 1) {
        runs.front().first = runs.back().first - p.width;
        runs.pop_back();
    }
    return runs;
}

TEST(StreetLampsArt, TheLampsPoolTheirLightOnThePavement) {
    const auto scene = nlohmann::json::parse(support::text_of(scene_folder() / "scene.json"));
    const auto& layers = scene.at("layers");
    std::size_t near = layers.size(), light = layers.size();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].at("name") == "near") near = i;
        if (layers[i].at("name") == "lamplight") light = i;
    }
    ASSERT_LT(near, layers.size());
    ASSERT_EQ(light, near + 1) << "the light lies right over the near layer";
    EXPECT_EQ(layers[light].at("parallax"), layers[near].at("parallax"));

    std::vector<art::Picture> pictures;
    for (const auto& palette : scene.at("palettes")) {
        auto p = art::read_png(scene_folder() /
                               ("lamplight_" + palette.get<std::string>() + ".png"));
        ASSERT_TRUE(p) << p.error();
        pictures.push_back(std::move(*p));
    }
    const art::Picture& p = pictures.front();
    for (const art::Picture& other : pictures) {
        ASSERT_EQ(other.width, p.width);
        ASSERT_EQ(other.height, p.height);
        EXPECT_TRUE(other.pixels == p.pixels) << "the lamps' light is their own at every hour";
    }
    EXPECT_EQ(p.width, scene.at("world_width").get<std::int32_t>());

    // Nothing over the sky.
    for (std::int32_t y = 0; y < 60; ++y)
        for (std::int32_t x = 0; x < p.width; ++x) ASSERT_EQ(p.get(x, y).a, 0) << x << ", " << y;

    // On the pavement, under the sidewalk level: a pool per light, each wide enough to stand
    // in, with dark pavement between them; the pool in the middle of the sidewalk is the
    // strongest part of its row.
    const std::int32_t ground = scene.at("ground_y").get<std::int32_t>();
    const auto runs = lit_runs(p, ground + 3);
    ASSERT_GE(runs.size(), 4u);
    std::int32_t lamps = 0;
    for (const auto& [first, last] : runs) {
        const std::int32_t width = last - first + 1;
        EXPECT_GE(width, 24) << first;
        EXPECT_LE(width, 96) << first;
        // A lamp hangs above its pool: a glass far brighter than the light it throws.
        bool glass = false;
        for (std::int32_t y = 70; y < ground - 40 && !glass; ++y)
            for (std::int32_t x = first; x <= last && !glass; ++x) glass = light_at(p, x, y) >= 200;
        if (glass) ++lamps;
        const std::int32_t middle = (first + last) / 2;
        EXPECT_GT(light_at(p, middle, ground + 3), light_at(p, first, ground + 3)) << first;
    }
    EXPECT_GE(lamps, 3);
    EXPECT_LT(lamps, std::int32_t(runs.size())) << "the vending machine glows without a lamp";
    // The light thins out towards the edges of a pool: no pool is a solid slab.
    for (const auto& [first, last] : runs) EXPECT_LE(light_at(p, first, ground + 3), 60) << first;
}

}  // namespace
}  // namespace kumiro
