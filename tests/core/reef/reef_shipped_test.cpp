// The reef opens on the art the build writes, and every picture it asks for is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/reef/reef.hpp"
#include "tests/support/files.hpp"

namespace kumiro::reef {
namespace {

namespace fs = std::filesystem;

using support::assets_folder;

// One loader over the asset folder, built at namespace scope and shared by both tests.
const Loader read_asset = support::folder_loader(assets_folder);

// Skipped rather than failed when the asset folder holds no reef scene file.
TEST(ReefShipped, OpensAndEveryPictureItNamesExists) {
    if (!fs::exists(assets_folder / "reef" / "scene.json"))
        GTEST_SKIP() << "no reef in " << assets_folder;
    auto reef = Reef::open(read_asset, 7);
    ASSERT_TRUE(reef) << reef.error();
    for (const std::string& image : (*reef)->images())
        EXPECT_TRUE(fs::exists(assets_folder / image)) << image;
    const auto icon = (*reef)->icon();
    ASSERT_TRUE(icon);
    EXPECT_TRUE(fs::exists(assets_folder / icon->path));
}

TEST(ReefShipped, EveryFrameItDrawsByNameIsInItsSheet) {
    if (!fs::exists(assets_folder / "reef" / "scene.json"))
        GTEST_SKIP() << "no reef in " << assets_folder;
    auto made = Reef::open(read_asset, 7);
    ASSERT_TRUE(made) << made.error();
    Reef& reef = **made;
    // Each sheet is read through the same loader and parsed. A failed parse flags the test and
    // gives an empty Sheet, so the frame checks after it fail instead of reading nothing.
    const auto sheet = [](std::string_view name) {
        auto read = Sheet::from_json(*read_asset(std::string("sprites/") + std::string(name) + ".json"));
        EXPECT_TRUE(read) << name;
        return read ? *read : Sheet{};
    };
    const Sheet fx = sheet("fx");
    for (const char* frame :
         {"flake0", "flake1", "mote", "glint", "bubble1", "bubble2", "spawn", "heart", "zee"})
        EXPECT_TRUE(fx.frames.contains(frame)) << "fx " << frame;
    const Sheet kelp = sheet("reef_kelp");
    ASSERT_GE(reef.state().kelps.size(), 2u);
    // Every frame named by every kelp must exist in the kelp sheet.
    for (const Kelp& k : reef.state().kelps)
        for (const std::string& frame : k.frames) EXPECT_TRUE(kelp.frames.contains(frame)) << frame;
    EXPECT_TRUE(sheet("reef_turtle").anims.contains("swim"));
    EXPECT_TRUE(sheet("reef_whale").anims.contains("swim"));
    const Sheet seahorse = sheet("reef_seahorse");
    EXPECT_TRUE(seahorse.frames.contains("bob0") && seahorse.frames.contains("bob1"));
    // Both layers the reef draws beside are there.
    const auto& layers = reef.state().meta.layers;
    const auto named = [&](std::string_view name) {
        return std::any_of(layers.begin(), layers.end(),
                           [&](const LayerMeta& l) { return l.name == name; });
    };
    EXPECT_TRUE(named("far"));
    EXPECT_TRUE(named("near"));
    // The ground and sand lists hold one entry per unit of world width.
    EXPECT_EQ(reef.state().meta.ground.size(), std::size_t(reef.state().meta.world_width));
    EXPECT_EQ(reef.state().meta.sand.size(), std::size_t(reef.state().meta.world_width));
}

}  // namespace
}  // namespace kumiro::reef
