// The art the build writes must read with the same readers the scenes use, and must hang
// together: a step naming a missing frame would make a character blink out of sight, and a
// piece, image or dimension number past its list would draw the wrong thing or nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/assets.hpp"
#include "core/wardrobe.hpp"
#include "tests/support/files.hpp"

namespace kumiro {
namespace {

namespace fs = std::filesystem;

using support::assets_folder;

using support::text_of;

// JSON files under sprites/ that are not sprite sheets.
bool is_other_record(const std::string& name) {
    return name == "font.json" || name == "people.json" || name.ends_with("_parts.json");
}

// Sheets drawn in every palette have one picture per palette: "{name}_{palette}.png".
bool has_palette_pictures(const fs::path& folder, const std::string& sheet_name) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        if (file.starts_with(sheet_name + "_") && file.ends_with(".png")) return true;
    }
    return false;
}

TEST(ShippedAssets, StreetSceneFileReads) {
    const fs::path path = assets_folder / "scene" / "scene.json";
    if (!fs::exists(path)) GTEST_SKIP() << "no " << path;
    const auto scene = SceneMeta::from_json(text_of(path));
    ASSERT_TRUE(scene) << scene.error();
    EXPECT_GT(scene->world_width, 0);
    EXPECT_FALSE(scene->palettes.empty());
}

TEST(ShippedAssets, SheetsReadAndTheirStepsNameRealFrames) {
    const fs::path folder = assets_folder / "sprites";
    if (!fs::exists(folder)) GTEST_SKIP() << "no " << folder;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json" || is_other_record(name)) continue;
        const auto sheet = Sheet::from_json(text_of(entry.path()));
        ASSERT_TRUE(sheet) << name << ": " << sheet.error();
        EXPECT_TRUE(fs::exists(folder / sheet->image) || has_palette_pictures(folder, sheet->name))
            << name << ": no picture " << sheet->image;
        for (const auto& [anim, played] : sheet->anims)
            for (const Step& step : played.steps)
                EXPECT_TRUE(sheet->frames.contains(step.frame))
                    << name << ": animation " << anim << " shows missing frame " << step.frame;
    }
}

TEST(ShippedAssets, WardrobesReadAndPointAtRealPieces) {
    const fs::path folder = assets_folder / "sprites";
    if (!fs::exists(folder)) GTEST_SKIP() << "no " << folder;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with("_parts.json")) continue;
        const auto w = Wardrobe::from_json(text_of(entry.path()));
        ASSERT_TRUE(w) << name << ": " << w.error();
        for (const PieceCut& cut : w->piece_cuts)
            EXPECT_TRUE(cut.image >= 0 && std::size_t(cut.image) < w->images.size()) << name;
        for (const auto& set : w->sets)
            for (const SetPiece& placed : set)
                EXPECT_TRUE(placed.piece >= 0 && std::size_t(placed.piece) < w->piece_cuts.size())
                    << name << ": piece " << placed.piece;
        for (const auto& [rig_name, rig] : w->rigs)
            for (const auto& [frame, rules] : rig.frames)
                for (const Rule& rule : rules) {
                    for (const std::uint32_t d : rule.dims)
                        EXPECT_LT(d, w->dims.size()) << name << ": " << rig_name << " " << frame;
                }
    }
}

}  // namespace
}  // namespace kumiro
