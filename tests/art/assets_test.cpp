// Reads the assets folder the build drew, the way the program will: every picture decodes,
// every description parses strictly and names only pixels inside its picture.
#include "core/assets.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "art/kit/picture.hpp"
#include "core/json.hpp"
#include "core/text.hpp"
#include "core/utf8.hpp"
#include "tests/support/expected.hpp"
#include "tests/support/files.hpp"

namespace kumiro::art {
namespace {

namespace fs = std::filesystem;
// Every path below is relative to this folder; only the first test checks that it exists and names
// the cause when it does not.
const fs::path& assets = support::assets_folder;

using support::text_of;

// Decodes one picture under the assets folder and passes its name along, so a decode failure can
// be tied to the file.
Picture picture(const std::string& name) {
    return support::value_or_failure(read_png(assets / name), name);
}

// True only for a non-empty rectangle wholly within the picture: a 4-wide rect at x 12 fits a
// 16-wide picture (12 + 4 = 16), but at x 13 it does not. A zero or negative size counts as
// outside, so an empty frame fails instead of passing by checking nothing.
bool inside(const Rect& r, const Picture& p) {
    return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= p.width &&
           r.y + r.h <= p.height;
}

// Perceived brightness on the channels' 0 to 255 scale: green weighs most and blue least, and
// because the weights sum to 1, white gives 255 and black gives 0.
double luma(Rgba c) {
    return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
}

// Parses the street's description again for each test that needs its palettes, layers or geometry.
SceneMeta street() {
    return support::value_or_failure(SceneMeta::from_json(text_of(assets / "scene/scene.json")));
}

TEST(Assets, EveryPictureDecodesAndEveryJsonParsesStrictly) {
    // Stops early with a hint when the generated folder is missing, instead of failing on every
    // file below.
    ASSERT_TRUE(fs::exists(assets / "scene/scene.json")) << "run artgen first";
    int pictures = 0, documents = 0;
    // Walks every file at any depth, so a new subfolder is covered as well; other extensions are
    // neither decoded nor counted, only checked for leftovers.
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        const auto ext = entry.path().extension();
        if (ext == ".png") {
            EXPECT_TRUE(read_png(entry.path())) << entry.path();
            ++pictures;
        } else if (ext == ".json") {
            const auto doc = parse_json(text_of(entry.path()));
            // The error text is read only when parsing failed.
            EXPECT_TRUE(doc) << entry.path() << ": " << (doc ? "" : doc.error());
            ++documents;
        }
        EXPECT_NE(ext, ".tmp") << "a write was left half done: " << entry.path();
    }
    // Both counts must be positive, so an empty or misplaced folder cannot pass by checking
    // nothing.
    EXPECT_GT(pictures, 0);
    EXPECT_GT(documents, 0);
}

TEST(Assets, SheetsNameOnlyFramesInsideEachOfTheirPictures) {
    const auto meta = street();
    // Each sheet is drawn once per palette, as the sheet name plus the palette, for example
    // trees_dusk.png; every frame must fit inside and draw something in each of these pictures.
    for (const std::string name : {"trees", "train"}) {
        const auto sheet = Sheet::from_json(text_of(assets / ("sprites/" + name + ".json")));
        ASSERT_TRUE(sheet) << name << ": " << sheet.error();
        EXPECT_EQ(sheet->name, name);
        EXPECT_TRUE(fs::exists(assets / "sprites" / sheet->image)) << sheet->image;
        for (const auto& palette : meta.palettes) {
            const Picture p = picture("sprites/" + name + "_" + palette + ".png");
            for (const auto& [frame, r] : sheet->frames) {
                EXPECT_TRUE(inside(r, p)) << name << " " << frame;
                // Every frame draws something.
                bool ink = false;
                // With the inside check in the loop condition, an out-of-range frame is never read
                // outside the picture; that frame has already failed above and is then also
                // reported as empty.
                for (std::int32_t y = r.y; y < r.y + r.h && inside(r, p); ++y)
                    for (std::int32_t x = r.x; x < r.x + r.w; ++x) ink = ink || p.get(x, y).a > 0;
                EXPECT_TRUE(ink) << name << " " << frame << " is empty";
            }
        }
        // An animation may only step through frames that its sheet defines.
        for (const auto& [anim, a] : sheet->anims)
            for (const auto& step : a.steps)
                EXPECT_TRUE(sheet->frames.contains(step.frame)) << anim;
    }
}

TEST(Assets, StreetHasEveryLayerInEveryPaletteAtWorldWidth) {
    const auto meta = street();
    // Both the set of palettes and their order are fixed.
    EXPECT_EQ(meta.palettes, (std::vector<std::string>{"dawn", "day", "dusk", "night"}));
    std::vector<std::string> names;
    for (const auto& l : meta.layers) names.push_back(l.name);
    // The scene may have more layers than these, but all six must be present.
    for (const std::string want : {"sky", "clouds_far", "clouds_near", "line", "houses", "near"})
        EXPECT_NE(std::find(names.begin(), names.end(), want), names.end()) << want;
    // Every layer spans the whole looping world width and the scene's height, in each palette.
    for (const auto& layer : meta.layers)
        for (const auto& palette : meta.palettes) {
            const Picture p = picture("scene/" + layer.name + "_" + palette + ".png");
            EXPECT_EQ(p.width, meta.world_width) << layer.name;
            EXPECT_EQ(p.height, meta.size[1]) << layer.name;
        }
    EXPECT_LT(meta.rail_y, meta.ground_y);
    EXPECT_LT(meta.train.rail_y, meta.rail_y);
}

// Where the street loops, the last column must continue into the first: the change across
// the wrap is no bigger than the biggest change between neighbouring columns inside.
TEST(Assets, LayersWrapWithoutASeam) {
    const auto meta = street();
    for (const auto& layer : meta.layers)
        for (const auto& palette : meta.palettes) {
            const Picture p = picture("scene/" + layer.name + "_" + palette + ".png");
            // A picture one column wide has no neighbouring pair to compare.
            if (p.width < 2) continue;
            // Counts the rows in which two columns differ, comparing whole colours including
            // alpha.
            auto differ = [&](std::int32_t a, std::int32_t b) {
                int n = 0;
                for (std::int32_t y = 0; y < p.height; ++y) n += !(p.get(a, y) == p.get(b, y));
                return n;
            };
            int worst_inside = 0;
            for (std::int32_t x = 0; x + 1 < p.width; ++x)
                worst_inside = std::max(worst_inside, differ(x, x + 1));
            // The wrap pair, last column against first, may differ in no more rows than the worst
            // pair inside: if neighbours inside differ in at most 3 rows, a wrap that differs in 5
            // fails.
            EXPECT_LE(differ(p.width - 1, 0), worst_inside) << layer.name << " " << palette;
        }
}

TEST(Assets, LitWindowsLandOnWindowsThatAreDarkAtNight) {
    const auto meta = street();
    ASSERT_FALSE(meta.windows.empty());
    const Picture night = picture("scene/houses_night.png");
    const Picture day = picture("scene/houses_day.png");
    for (const auto& group : meta.windows) {
        ASSERT_FALSE(group.empty());
        for (const auto& run : group) {
            // Each run is a horizontal stretch of lit pixels starting at x,y, with its light
            // colour; it may cross the wrap.
            const auto [x, y, length, r, g, b] = run;
            EXPECT_GT(length, 0);
            EXPECT_GE(x, 0);
            EXPECT_LT(x, meta.world_width);
            for (std::int32_t i = 0; i < length; ++i) {
                // A run that starts near the right edge continues at column 0: with a world width
                // of 960, x 958 and length 4 cover 958, 959, 0 and 1.
                const std::int32_t px = (x + i) % meta.world_width;
                // Every pixel the light covers must be drawn in both the night and the day houses,
                // and it must be dark at night.
                EXPECT_EQ(night.get(px, y).a, 255)
                    << "a lit window over nothing at " << px << "," << y;
                EXPECT_LT(luma(night.get(px, y)), 48)
                    << "the night picture is not dark at " << px << "," << y;
                EXPECT_EQ(day.get(px, y).a, 255);
            }
            // The light itself is bright against that dark.
            EXPECT_GT(0.3 * r + 0.59 * g + 0.11 * b, 150);
        }
    }
}

TEST(Assets, NightSkyIsDarkWhereStarsAndMoonGo) {
    const auto meta = street();
    const Picture sky = picture("scene/sky_night.png");
    // Samples every seventh column of the top hundred rows; because this is an assert, the first
    // bright pixel ends the test.
    for (std::int32_t y = 0; y < 100; ++y)
        for (std::int32_t x = 0; x < sky.width; x += 7)
            ASSERT_LT(luma(sky.get(x, y)), 70) << x << "," << y;
    // Nothing but the plain gradient where the moon is drawn: its dither repeats every four
    // columns, so anything else painted there would break the repeat.
    for (const auto& palette : meta.palettes) {
        const Picture p = picture("scene/sky_" + palette + ".png");
        // Comparing with the pixel four columns to the right reads up to x 271, just past the
        // moon's region.
        for (std::int32_t y = 19; y <= 29; ++y)
            for (std::int32_t x = 253; x <= 267; ++x) {
                EXPECT_EQ(p.get(x, y).a, 255);
                EXPECT_EQ(p.get(x, y), p.get(x + 4, y)) << palette << " " << x << "," << y;
            }
    }
}

TEST(Assets, TreesAndTrainHaveTheFramesTheStreetAsksFor) {
    const auto meta = street();
    const auto trees = Sheet::from_json(text_of(assets / "sprites/trees.json"));
    const auto train = Sheet::from_json(text_of(assets / "sprites/train.json"));
    ASSERT_TRUE(trees && train);
    ASSERT_FALSE(meta.trees.empty());
    // A tree frame named f needs four frames: f_0, f_1, f_2 and f_3.
    for (const auto& tree : meta.trees)
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(trees->frames.contains(tree.frame + "_" + std::to_string(k)))
                << tree.frame << k;
    // Each car needs a plain frame and a lit frame.
    for (const std::string car : {"head", "motor", "mid", "tail"}) {
        EXPECT_TRUE(train->frames.contains(car));
        EXPECT_TRUE(train->frames.contains(car + "_lit"));
    }
}

TEST(Assets, FontHasEveryCharacterTheScenesWriteInsideItsPicture) {
    const std::string json = text_of(assets / "sprites/font.json");
    const auto font = Font::from_json(json, 0);
    ASSERT_TRUE(font) << font.error();
    EXPECT_GE(font->height(), 7);
    EXPECT_LE(font->height(), 9);
    const Picture p = picture("sprites/font.png");
    // Symbols the scenes draw on top of printable ASCII, which the loop below adds as codes 32 to
    // 126.
    std::vector<char32_t> wanted = {U'\u2665', U'\u2661', U'\u00b7', U'\u2026', U'\u2039',
                                    U'\u203a', U'\u21e7', U'\u00d7', U'\u2212'};
    for (char32_t c = 32; c < 127; ++c) wanted.push_back(c);
    // Names in other scripts, and the box drawn for a character no source covers.
    for (char32_t c : {U'\u00e9', U'\u00eb', U'\u00f8', U'\u0416', U'\u03b1', U'\u3086',
                       U'\u306a', U'\u30b5', U'\u5c0f', U'\u6625', U'\ufffd'})
        wanted.push_back(c);
    // Read the glyph table directly too: the lookup falls back to "?", which would hide a gap.
    const auto doc = parse_json(json);
    ASSERT_TRUE(doc);
    // The table is keyed by each character's UTF-8 encoding, so every wanted code point is encoded
    // the same way before it is looked up.
    const auto& glyphs = (*doc)["glyphs"];
    EXPECT_TRUE(glyphs.contains("?"));
    for (char32_t c : wanted) {
        std::string key;
        append_utf8(key, c);
        EXPECT_TRUE(glyphs.contains(key)) << std::uint32_t(c);
    }
    for (char32_t c : wanted) {
        // Each glyph's cell is its own width by the font's shared height; it must lie inside the
        // font picture and have ink, except for the space, which must be blank.
        const auto g = font->glyph(c);
        ASSERT_TRUE(g) << std::uint32_t(c);
        const Rect r{g->x, g->y, g->width, font->height()};
        EXPECT_TRUE(inside(r, p)) << std::uint32_t(c);
        int ink = 0;
        for (std::int32_t y = r.y; y < r.y + r.h; ++y)
            for (std::int32_t x = r.x; x < r.x + r.w; ++x) ink += p.get(x, y).a > 0;
        if (c == U' ')
            EXPECT_EQ(ink, 0);
        else
            EXPECT_GT(ink, 0) << std::uint32_t(c);
    }
}

// The icon must be exactly 16 by 16 pixels.
TEST(Assets, FractalIconIsSixteenSquare) {
    const Picture icon = picture("sprites/fractal_icon.png");
    EXPECT_EQ(icon.width, 16);
    EXPECT_EQ(icon.height, 16);
}

}  // namespace
}  // namespace kumiro::art
