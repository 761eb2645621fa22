/*
 * Checks the bubble-pop art against its scene: the sheet read through the assets-folder loader
 * must name every frame the scene draws, bubbles must fill 16-pixel cells, and the launcher and
 * character must reach the floor row. The scene must also open on the shipped files, listing the
 * sheet's picture under its sprites path.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/assets.hpp"
#include "core/pop/pop.hpp"
#include "tests/support/files.hpp"

namespace kumiro::pop {
namespace {

// One loader over the assets folder, shared by both tests; it yields the text or an error to
// print.
const Loader read_asset = support::folder_loader(support::assets_folder);

TEST(PopArt, TheSheetHasEveryFrameTheSceneDraws) {
    const auto text = read_asset("sprites/pop.json");
    ASSERT_TRUE(text) << text.error();
    const auto sheet = Sheet::from_json(*text);
    ASSERT_TRUE(sheet) << sheet.error();
    std::vector<std::string> names = {"bokeh", "cradle"};
    for (int c = 0; c < 6; ++c) {
        names.push_back(fmt::format("b{}", c));
        names.push_back(fmt::format("b{}_grey", c));
        names.push_back(fmt::format("b{}_wide", c));
    }
    for (int i = 0; i < 3; ++i) {
        names.push_back(fmt::format("pop{}", i));
        names.push_back(fmt::format("glint{}", i));
        names.push_back(fmt::format("launcher{}", i));
    }
    for (int p = 0; p < 14; ++p) names.push_back(fmt::format("voroz_{}", pose_name(Pose(p))));
    for (const std::string& name : names) {
        EXPECT_TRUE(sheet->frames.contains(name)) << name;
    }
    // Bubbles fill their 16-pixel cells; the launcher stands on the floor at y 284.
    for (int c = 0; c < 6; ++c) {
        const Rect r = sheet->frames.at(fmt::format("b{}", c));
        EXPECT_EQ(r.w, 16);
        EXPECT_EQ(r.h, 16);
    }
    // A frame drawn from row 265 reaches 284 only if it is 19 rows tall; the idle pose, drawn from
    // 260, needs 24.
    EXPECT_EQ(265 + sheet->frames.at("launcher0").h, 284);
    EXPECT_EQ(260 + sheet->frames.at("voroz_idle0").h, 284);
    EXPECT_EQ(sheet->image, "pop.png");
}

TEST(PopArt, TheSceneOpensOnTheShippedAssets) {
    auto scene = BubblePop::create(read_asset, 1);
    ASSERT_TRUE(scene) << scene.error();
    EXPECT_EQ((*scene)->images().front(), "sprites/pop.png");
}

}  // namespace
}  // namespace kumiro::pop
