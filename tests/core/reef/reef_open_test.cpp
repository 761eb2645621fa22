// Opening the reef: every file it reads, and the exact text when one is missing or wrong.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/scenes.hpp"
#include "tests/core/reef/reef_assets.hpp"

namespace kumiro::reef {
namespace {

using tiny::TinyReef;

// build() returns either the reef or an error text, which is printed if the build fails. The 320
// by 240 size is the view width that later tests use for "in view".
TEST(ReefOpen, OpensFromItsFilesAndRegistersEveryPicture) {
    const auto reef = TinyReef{}.build();
    ASSERT_TRUE(reef) << reef.error();
    EXPECT_EQ((*reef)->size(), (Size{320, 240}));
    const auto images = (*reef)->images();
    for (const char* name : {"reef/far_day.png", "reef/near_night.png", "sprites/reef_kelp.png",
                             "sprites/fx.png", "sprites/reef_fish_parts.png",
                             "sprites/reef_star_parts.png", "sprites/reef_octopus_parts.png"})
        EXPECT_NE(std::find(images.begin(), images.end(), name), images.end()) << name;
    // The opening view is busy: a school swims in on top of the population.
    EXPECT_FALSE((*reef)->state().shoal.fish.empty());
    EXPECT_EQ((*reef)->state().kelps[1].layer, 0u)
        << "a kelp on an unknown layer stands on the first";
}

// Fish that come later arrive out of sight, but the first cast is spread over the whole
// reef: a reef that opens on empty water looks like nobody lives there.
TEST(ReefOpen, TheFirstCastIsAlreadyInViewWithoutTheSchoolThatSwimsIn) {
    const auto reef = TinyReef{}.build();
    ASSERT_TRUE(reef) << reef.error();
    const Shoal& shoal = (*reef)->state().shoal;
    const double width = (*reef)->state().meta.world_width;
    const double left = (*reef)->state().camera.x;
    // A fish's offset from the view's left edge is wrapped by the world width, so a view that
    // straddles the world's seam still counts fish on both sides of it.
    const auto in_view = [&](const Fish& fish) {
        return wrap(fish.x - left, width) < 320;
    };
    // The last school is the one sent in; its fish start at the view's edge.
    const std::size_t swimming_in = shoal.schools.size() - 1;
    const auto loners = std::count_if(shoal.fish.begin(), shoal.fish.end(), [&](const Fish& f) {
        return in_view(f) && f.school != swimming_in;
    });
    EXPECT_GE(loners, 2) << "the opening view holds some of the reef's own fish";
}

// make_scene looks the scene up by the key "reef". Its eight actions are the same ones that
// ActionsIconAndCheatSheet lists by key and label.
TEST(ReefOpen, TheSceneTableOpensItUnderItsKey) {
    auto scene = make_scene("reef", TinyReef{}.loader(), 3);
    ASSERT_TRUE(scene) << scene.error();
    EXPECT_EQ((*scene)->actions().size(), 8u);
}

// The scene file, every sprite sheet and every wardrobe's parts file are each made missing, one at
// a time, on a fresh TinyReef.
TEST(ReefOpen, AMissingFileFailsWithTheLoadersText) {
    std::vector<std::string> paths = {"reef/scene.json"};
    for (const std::string& name : tiny::sheet_names()) paths.push_back("sprites/" + name + ".json");
    for (const std::string& name : tiny::wardrobe_names())
        paths.push_back("sprites/" + name + "_parts.json");
    for (const std::string& path : paths) {
        TinyReef tiny;
        tiny.missing.push_back(path);
        const auto reef = tiny.build();
        ASSERT_FALSE(reef) << path;
        // The error must be the loader's text, unchanged, for the full path under /tiny/.
        EXPECT_EQ(reef.error(), "/tiny/" + path + ": No such file or directory");
    }
}

// Each case swaps one file's text for bad text. Only the start of the error is checked, because
// the reader's own message follows it.
TEST(ReefOpen, AMalformedFileFailsWithItsReadersText) {
    struct Case {
        std::string path;
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"reef/scene.json", "{", "reef/scene.json: "},
        {"reef/scene.json", R"({"size": [320, 240]})",
         "reef/scene.json: missing field `world_width` at line 1 column 20"},
        {"sprites/reef_whale.json", "[]", "sprite sheet: "},
        {"sprites/reef_eel_parts.json", "{}", "parts json: missing field"},
    };
    for (const Case& c : cases) {
        TinyReef tiny;
        tiny.raw[c.path] = c.text;
        const auto reef = tiny.build();
        ASSERT_FALSE(reef) << c.path;
        EXPECT_TRUE(reef.error().starts_with(c.error)) << reef.error();
    }
}

// Each case overwrites one scene field and expects this exact refusal text.
TEST(ReefOpen, NumbersTheReefCannotWrapOrDrawOnAreRefused) {
    struct Case {
        const char* field;
        nlohmann::json value;
        const char* error;
    };
    // The den cases bracket both axes: 640 and 240, the world's own width and height, are refused
    // just like -1 and -5, so each edge value itself counts as outside.
    const std::vector<Case> cases = {
        {"size", {0, 240}, "reef/scene.json: size must be positive, not 0 x 240"},
        {"world_width", 0, "reef/scene.json: world_width must be positive, not 0"},
        {"palettes", nlohmann::json::array(), "reef/scene.json: palettes is empty"},
        {"layers", nlohmann::json::array(), "reef/scene.json: layers is empty"},
        {"ground", nlohmann::json::array(), "reef/scene.json: ground is empty"},
        {"sand", nlohmann::json::array(), "reef/scene.json: sand is empty"},
        {"kelp", nlohmann::json::array(),
         "reef/scene.json: kelp must hold at least 2 plants, not 0"},
        {"kelp",
         {{{"x", 150}, {"base", 200}, {"frame", "tall"}, {"layer", "mid"}}},
         "reef/scene.json: kelp must hold at least 2 plants, not 1"},
        {"den", {640, 200}, "reef/scene.json: den must be inside the 640 x 240 world, not at 640, 200"},
        {"den", {-1, 200}, "reef/scene.json: den must be inside the 640 x 240 world, not at -1, 200"},
        {"den", {300, 240}, "reef/scene.json: den must be inside the 640 x 240 world, not at 300, 240"},
        {"den", {300, -5}, "reef/scene.json: den must be inside the 640 x 240 world, not at 300, -5"},
    };
    for (const Case& c : cases) {
        TinyReef tiny;
        tiny.scene[c.field] = c.value;
        const auto reef = tiny.build();
        ASSERT_FALSE(reef) << c.field << " " << c.value.dump();
        EXPECT_EQ(reef.error(), c.error);
    }
}

// Actions must come in this exact order with these labels. The icon must be 16 wide, and the guide
// must open with its heading and contain both quoted lines.
TEST(ReefOpen, ActionsIconAndCheatSheet) {
    auto reef = tiny::tiny_reef();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"find", "Find the Octopus"},      {"new", "Someone New Swims By"},
        {"school", "A School Swims By"},   {"food", "Sprinkle Food"},
        {"turtle", "A Turtle Swims By"},   {"ray", "An Eagle Ray Glides By"},
        {"shark", "A Shark Cruises By"},   {"whale", "Something Big Passes"}};
    const auto actions = reef->actions();
    ASSERT_EQ(actions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actions[i].key, expected[i].first);
        EXPECT_EQ(actions[i].label, expected[i].second);
    }
    const auto icon = reef->icon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->path, "sprites/reef_icon.png");
    EXPECT_EQ(icon->width, 16u);
    const std::string guide = reef->guide();
    EXPECT_TRUE(guide.starts_with("THE REEF CHEAT SHEET")) << guide.substr(0, 40);
    EXPECT_NE(guide.find("a fond octopus doesn't ink when clicked."), std::string::npos);
    EXPECT_NE(guide.find("\"How Busy\" sets how many schools and loners there are."),
              std::string::npos);
}

}  // namespace
}  // namespace kumiro::reef
