/*
 * Tests reading sprite sheets and scene descriptions from JSON, plus Sheet::duration and the
 * sprite draw helper. from_json returns a value that is either the parsed struct or an error
 * string. The string starts with "sprite sheet: " or "scene.json: " and gives the problem, the
 * path of the field when known, and the line and column. Fixture files come from the shared test
 * folder. A loop of cut and randomly damaged copies checks that malformed input always ends in an
 * error value.
 */
#include "core/assets.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/rng.hpp"
#include "tests/support/files.hpp"

namespace kumiro {
namespace {

// The file check is non-fatal, so a missing fixture is reported but the test still goes on with
// whatever text_of returns.
std::string fixture(const std::string& name) {
    const auto path = support::fixtures_folder / "assets" / name;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << name;
    return support::text_of(path);
}

TEST(Sheet, ReadsEveryField) {
    const auto sheet = Sheet::from_json(fixture("sheet_valid.json"));
    ASSERT_TRUE(sheet) << sheet.error();
    EXPECT_EQ(sheet->name, "cat");
    EXPECT_EQ(sheet->image, "cat.png");
    EXPECT_EQ(sheet->size, (std::array<std::int32_t, 2>{32, 24}));
    EXPECT_EQ(sheet->anchor, (std::array<std::int32_t, 2>{16, 23}));
    ASSERT_EQ(sheet->frames.size(), 3u);
    const Rect& walk1 = sheet->frames.at("walk1");
    EXPECT_EQ(walk1.x, 32);
    EXPECT_EQ(walk1.w, 32);
    EXPECT_EQ(walk1.h, 24);
    const Anim& walk = sheet->anims.at("walk");
    EXPECT_TRUE(walk.loop);
    ASSERT_EQ(walk.steps.size(), 2u);
    EXPECT_EQ(walk.steps[1].frame, "walk1");
    EXPECT_EQ(walk.steps[1].ms, 80u);
    EXPECT_FALSE(sheet->anims.at("sit").loop);
    const auto& pieces = sheet->parts.at("walk0");
    ASSERT_EQ(pieces.size(), 2u);
    // PartPiece holds seven integers compared as a whole, so a single misread field fails here.
    EXPECT_EQ(pieces[1], (PartPiece{2, 104, 0, 4, 4, -1, 5}));
}

// "parts" is optional and an absent key gives an empty map. All other fields are required.
TEST(Sheet, PartsMayBeLeftOut) {
    const auto sheet = Sheet::from_json(R"({"name": "a", "image": "a.png", "size": [1, 1],
        "anchor": [0, 0], "frames": {}, "anims": {}})");
    ASSERT_TRUE(sheet) << sheet.error();
    EXPECT_TRUE(sheet->parts.empty());
}

// Exact messages: the problem, then "in `path`" with dotted and indexed field names when a field
// is at fault, then the line and column of the place.
TEST(Sheet, BadFilesFailWithTheirProblemAndPlace) {
    struct Case {
        const char* file;
        std::string error;
    };
    const Case cases[] = {
        {"sheet_no_anims.json", "sprite sheet: missing field `anims` at line 9 column 1"},
        {"sheet_wrong_type.json",
         "sprite sheet: invalid type: string \"slow\", expected u32 in "
         "`anims.walk.steps[0].ms` at line 8 column 54"},
        {"sheet_duplicate.json", "sprite sheet: duplicate field `frames` at line 8 column 10"},
    };
    for (const auto& c : cases) {
        const auto sheet = Sheet::from_json(fixture(c.file));
        ASSERT_FALSE(sheet) << c.file;
        EXPECT_EQ(sheet.error(), c.error);
    }
}

// Cases in order: truncated and non-JSON text, empty text, a top-level array or null, 200000
// nested braces, a one-element size, a frame given as a number, a negative ms, a fractional width,
// a width of 2³² (beyond 32 bits), and a part piece of three numbers. Every one must yield a
// prefixed error that mentions a line.
TEST(Sheet, BrokenTextIsAnErrorValue) {
    const std::string cases[] = {
        fixture("sheet_truncated.json"),
        fixture("not_json.txt"),
        "",
        "[]",
        "null",
        std::string(200000, '{'),
        R"({"name": "a", "image": "a.png", "size": [1], "anchor": [0, 0], "frames": {}, "anims": {}})",
        R"({"name": "a", "image": "a.png", "size": [1, 1], "anchor": [0, 0], "frames": {"f": 3}, "anims": {}})",
        R"({"name": "a", "image": "a.png", "size": [1, 1], "anchor": [0, 0], "frames": {}, "anims": {"w": {"steps": [{"frame": "f", "ms": -5}], "loop": true}}})",
        R"({"name": "a", "image": "a.png", "size": [1, 1], "anchor": [0, 0], "frames": {"f": {"x": 0, "y": 0, "w": 1.5, "h": 1}}, "anims": {}})",
        R"({"name": "a", "image": "a.png", "size": [1, 1], "anchor": [0, 0], "frames": {"f": {"x": 0, "y": 0, "w": 4294967296, "h": 1}}, "anims": {}})",
        R"({"name": "a", "image": "a.png", "size": [1, 1], "anchor": [0, 0], "frames": {}, "anims": {}, "parts": {"f": [[1, 2, 3]]}})",
    };
    for (const auto& text : cases) {
        const auto sheet = Sheet::from_json(text);
        ASSERT_FALSE(sheet) << text.substr(0, 120);
        EXPECT_TRUE(sheet.error().starts_with("sprite sheet: ")) << sheet.error();
        EXPECT_NE(sheet.error().find("line "), std::string::npos) << sheet.error();
    }
}

// Every prefix ending before the final '}' has to fail. The damage rounds use a fixed seed, so any
// crash they find repeats on the next run.
TEST(Sheet, EveryCutOrDamagedCopyIsAnErrorValue) {
    const std::string text = fixture("sheet_valid.json");
    ASSERT_TRUE(Sheet::from_json(text));
    // Cut anywhere inside the object, the file is unreadable.
    const std::size_t close = text.rfind('}');
    for (std::size_t cut = 0; cut < close; ++cut) {
        const auto sheet = Sheet::from_json(text.substr(0, cut));
        ASSERT_FALSE(sheet) << cut;
        ASSERT_TRUE(sheet.error().starts_with("sprite sheet: ")) << sheet.error();
    }
    // Damaged bytes may or may not still read, but never crash.
    Rng rng(11);
    for (int round = 0; round < 2000; ++round) {
        std::string damaged = text;
        for (int hit = 0; hit < 3; ++hit)
            damaged[rng.below(damaged.size())] = "{}[]\":,0-9.e\\ x\n"[rng.below(17)];
        const auto sheet = Sheet::from_json(damaged);
        if (!sheet) {
            EXPECT_TRUE(sheet.error().starts_with("sprite sheet: "));
        }
    }
}

// The fixture gives a tinted sky layer and a hills layer with no "tinted" key. It also gives two
// window lists, the second empty.
TEST(SceneMeta, ReadsTheStreet) {
    const auto scene = SceneMeta::from_json(fixture("scene_valid.json"));
    ASSERT_TRUE(scene) << scene.error();
    EXPECT_EQ(scene->size, (std::array<std::int32_t, 2>{320, 200}));
    EXPECT_EQ(scene->world_width, 1280);
    EXPECT_EQ(scene->rail_y, 120);
    EXPECT_EQ(scene->ground_y, 180);
    EXPECT_EQ(scene->palettes, (std::vector<std::string>{"day", "dusk", "night"}));
    ASSERT_EQ(scene->layers.size(), 2u);
    EXPECT_EQ(scene->layers[0].name, "sky");
    EXPECT_DOUBLE_EQ(scene->layers[0].parallax, 0.1);
    EXPECT_TRUE(scene->layers[0].tinted);
    EXPECT_FALSE(scene->layers[1].tinted);  // left out: not tinted
    ASSERT_EQ(scene->windows.size(), 2u);
    // WindowMeta is compared as a whole, so all six of its integer fields must match.
    EXPECT_EQ(scene->windows[0][1], (WindowMeta{20, 40, 6, 8, 0, 1}));
    EXPECT_TRUE(scene->windows[1].empty());
    ASSERT_EQ(scene->trees.size(), 1u);
    EXPECT_EQ(scene->trees[0].frame, "pine");
    EXPECT_EQ(scene->trees[0].base, 178);
    EXPECT_EQ(scene->train.rail_y, 90);
    EXPECT_DOUBLE_EQ(scene->train.parallax, 0.4);
}

// Only the start of each message is compared. The non-JSON case checks just the prefix, while the
// others pin the field path, such as `layers[0]`, and the place.
TEST(SceneMeta, FailuresNameTheFile) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"{}", "scene.json: missing field `size` at line 1 column 2"},
        {fixture("not_json.txt"), "scene.json: "},
        {R"({"size": [1, 2], "world_width": 1, "rail_y": 1, "ground_y": 1, "palettes": [],
             "layers": [{"parallax": 1}], "windows": [], "trees": [], "train": {"rail_y": 1, "parallax": 1}})",
         "scene.json: missing field `name` in `layers[0]` at line 2 column 39"},
        {R"({"size": [1, 2], "world_width": 1, "rail_y": 1, "ground_y": 1, "palettes": [],
             "layers": [], "windows": [], "trees": [], "train": {"rail_y": 1, "parallax": "x"}})",
         "scene.json: invalid type: string \"x\", expected f64 in `train.parallax` at line 2 "
         "column 93"},
    };
    for (const auto& c : cases) {
        const auto scene = SceneMeta::from_json(c.text);
        ASSERT_FALSE(scene) << c.text;
        EXPECT_TRUE(scene.error().starts_with(c.error)) << scene.error();
    }
}

// Durations are in seconds: 120 + 80 ms gives 0.2. An animation with no steps, or an unknown name,
// gives 0.
TEST(Sheet, DurationSumsTheSteps) {
    Sheet sheet;
    sheet.anims["walk"] = Anim{{{"a", 120}, {"b", 80}}, true};
    sheet.anims["empty"] = Anim{};
    EXPECT_DOUBLE_EQ(sheet.duration("walk"), 0.2);
    EXPECT_EQ(sheet.duration("empty"), 0);
    EXPECT_EQ(sheet.duration("nothing"), 0);
}

// With the anchor at (5, 30) and the point (100, 50), x = 100 − 5 = 95. Flipped, the anchor is
// mirrored in the 20-pixel-wide frame, giving 100 − (20 − 5) = 85. y = 50 − 30 − 1 = 19.
TEST(SpriteDraw, PlacesTheAnchorOneRowAboveTheLine) {
    Sheet sheet;
    sheet.anchor = {5, 30};
    sheet.frames["f"] = Rect{7, 9, 20, 31};
    struct Case {
        bool flip;
        double x;
        std::uint8_t flip_value;
    };
    const Case cases[] = {{false, 95, FlipNone}, {true, 85, FlipHorizontal}};
    for (const auto& c : cases) {
        const auto d = sprite(sheet, 4, "f", c.flip, 100, 50);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->kind, DrawKind::Sprite);
        EXPECT_DOUBLE_EQ(d->x, c.x);
        EXPECT_DOUBLE_EQ(d->y, 19);
        EXPECT_EQ(d->flip, c.flip_value);
        EXPECT_EQ(d->image, 4u);
        EXPECT_EQ(d->source.x, 7);
        EXPECT_EQ(d->source.h, 31);
        // Alpha and colour default to 255, which draws the sprite unchanged.
        EXPECT_EQ(d->alpha, 255);
        EXPECT_EQ(d->red, 255);
    }
    // A frame the sheet lacks gives an empty result rather than a draw.
    EXPECT_FALSE(sprite(sheet, 4, "missing", false, 100, 50));
}

}  // namespace
}  // namespace kumiro
