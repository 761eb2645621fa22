// The reef's scene file and backdrop as the build drew them: the shape the scene reads, the
// rock the creatures walk and hide in, every layer in every palette, and no seam where the
// world loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "art/kit/picture.hpp"
#include "core/assets.hpp"
#include "core/backdrop.hpp"
#include "core/reef/meta.hpp"
#include "tests/support/expected.hpp"
#include "tests/support/files.hpp"

namespace kumiro {
namespace {

namespace fs = std::filesystem;
// Every scene file, backdrop layer and sprite sheet below is read relative to this folder.
const fs::path& assets = support::assets_folder;

using support::text_of;

using reef::KelpMeta;
using reef::ReefMeta;

// The scene file as the reef itself reads it.
const ReefMeta& reef() {
    // A function-local static, so the scene file is read and parsed once, by the first test that
    // asks, and every later test reads the same object.
    static const ReefMeta file = [] {
        return support::value_or_failure(ReefMeta::from_json(text_of(assets / "reef/scene.json")));
    }();
    return file;
}

// A column counts as rock when its rock top stands more than 3 px above the sand there, smaller y
// being higher. x is first wrapped onto the looping world, so callers may step past either end:
// with 1280 columns, x = -1 becomes ((-1 % 1280) + 1280) % 1280 = 1279, and x = 1285 becomes 5.
bool crack(const ReefMeta& r, std::int32_t x) {
    const auto w = std::int32_t(r.ground.size());
    x = ((x % w) + w) % w;
    return r.ground[std::size_t(x)] < r.sand[std::size_t(x)] - 3;
}

// Distance between two columns the short way round the loop: for a = 10, b = 1270 and w = 1280, d
// is 1260 and the answer min(1260, 20) = 20. Inputs may lie beyond w, as the eel scan's do,
// because the difference is reduced modulo w first.
std::int32_t short_way(std::int32_t a, std::int32_t b, std::int32_t w) {
    const std::int32_t d = std::abs(a - b) % w;
    return std::min(d, w - d);
}

TEST(ReefSceneArt, TheSceneFileHasTheShapeTheReefReads) {
    const ReefMeta& r = reef();
    // The view is 320 by 240; size[1], the height, bounds the sand and every layer picture below.
    EXPECT_EQ(r.size, (std::array<std::int32_t, 2>{320, 240}));
    EXPECT_EQ(r.world_width, 1280);
    EXPECT_EQ(r.palettes, (std::vector<std::string>{"dawn", "day", "dusk", "night"}));
    // Asserted, not expected, because every per-column check indexes both arrays by world column
    // up to 1279.
    ASSERT_EQ(r.ground.size(), 1280u);
    ASSERT_EQ(r.sand.size(), 1280u);
    std::vector<std::string> names;
    for (const LayerMeta& l : r.layers) names.push_back(l.name);
    const auto far = std::find(names.begin(), names.end(), "far");
    const auto near = std::find(names.begin(), names.end(), "near");
    ASSERT_NE(far, names.end());
    ASSERT_NE(near, names.end());
    // Both iterators point into names, which keeps the layers' order, so comparing them compares
    // the layers' positions.
    EXPECT_LT(far, near) << "layers run back to front";
    // A set drops repeats, so equal sizes mean no two layers share a name; layer names also form
    // the backdrop file names.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

TEST(ReefSceneArt, TheFloorLiesInTheViewAndTheRockNeverSinksBelowTheSand) {
    const ReefMeta& r = reef();
    ASSERT_EQ(r.ground.size(), 1280u);
    for (std::size_t x = 0; x < r.ground.size(); ++x) {
        // Smaller y is higher on screen: the rock top never rises above y 150, the sand never
        // falls below y 225, and the sand stays inside the 240-pixel view.
        EXPECT_GE(r.ground[x], 150) << x;
        EXPECT_LE(r.sand[x], 225) << x;
        EXPECT_LE(r.ground[x], r.sand[x]) << x;
        EXPECT_LT(r.sand[x], r.size[1]) << x;
    }
    // The den is on the world, its sill level with the rock she crawls off.
    EXPECT_GE(r.den[0], 0);
    EXPECT_LT(r.den[0], r.world_width);
    EXPECT_EQ(r.den[1], r.ground[std::size_t(r.den[0])]);
    // These indices do not wrap, so the check covers a den 18 or more columns from either end of
    // the world; it needs 37 flat columns centred on the den.
    for (std::int32_t dx = -18; dx <= 18; ++dx)
        EXPECT_EQ(r.ground[std::size_t(r.den[0] + dx)], r.den[1]) << "the ledge at " << dx;
}

TEST(ReefSceneArt, EveryScreenHasCracksAndTheCrittersFindTheirPlaces) {
    const ReefMeta& r = reef();
    const std::int32_t w = r.world_width;
    ASSERT_EQ(std::int32_t(r.ground.size()), w);
    // Cracks (runs of rock columns) in any view-wide span, and plenty over the world.
    for (std::int32_t left = 0; left < w; left += 20) {
        std::int32_t runs = 0;
        for (std::int32_t x = left; x < left + r.size[0]; ++x)
            if (crack(r, x) && (x == left || !crack(r, x - 1))) ++runs;
        EXPECT_GE(runs, 2) << "view from " << left;
    }
    std::int32_t outcrops = 0;
    // The column left of x = 0 is the last column, so a run straddling the loop point is counted
    // once, at its true start.
    for (std::int32_t x = 0; x < w; ++x) outcrops += crack(r, x) && !crack(r, x - 1);
    // Three per screenful of the world: 3 * 1280 / 320 = 12 outcrops at least.
    EXPECT_GE(outcrops, 3 * w / r.size[0]);
    // Moray holes: outcrop edges taller than 14 px, facing open sand, 150 px apart from the
    // den and each other; at least three must be found.
    std::vector<std::int32_t> holes;
    // Sampled every 3 columns in world order, so of two candidates within 150 px of each other the
    // first one seen is kept.
    for (std::int32_t x = 0; x < w; x += 3) {
        const bool tall = r.ground[std::size_t(x)] < r.sand[std::size_t(x)] - 14;
        // An edge has open sand 8 px to one side and rock 6 px to the other, facing either way;
        // crack wraps these offsets near the world's ends.
        const bool edge = (!crack(r, x + 8) && crack(r, x - 6)) || (!crack(r, x - 8) && crack(r, x + 6));
        if (!tall || !edge || short_way(x, r.den[0], w) <= 150) continue;
        // A candidate joins only if it is more than 150 px, the short way, from every hole already
        // kept.
        if (std::all_of(holes.begin(), holes.end(),
                        [&](std::int32_t h) { return short_way(x, h, w) > 150; }))
            holes.push_back(x);
    }
    EXPECT_GE(holes.size(), 3u);
    // The garden eels' colony: a long run of open sand away from the den.
    std::int32_t longest = 0, run = 0;
    // Two laps of the world, so a stretch of sand crossing the loop point is measured whole
    // instead of in two pieces; each sample stands for 2 px, so run grows by 2 and resets on rock
    // or near the den.
    for (std::int32_t x = 0; x < 2 * w; x += 2) {
        // The colony's sand must also lie more than 50 px from the den.
        const bool open = !crack(r, x) && short_way(x, r.den[0], w) > 50;
        run = open ? run + 2 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_GE(longest, 60);
}

TEST(ReefSceneArt, KelpStandsOnTheFloorWithEveryFrameOfItsSway) {
    const ReefMeta& r = reef();
    ASSERT_GE(r.kelp.size(), 2u);
    // The kelp frames are cut from the picture this sheet names in its image entry.
    const auto sheet = Sheet::from_json(text_of(assets / "sprites/reef_kelp.json"));
    ASSERT_TRUE(sheet) << sheet.error();
    const auto picture = art::read_png(assets / "sprites" / sheet->image);
    ASSERT_TRUE(picture) << picture.error();
    std::set<std::string> layers;
    for (const LayerMeta& l : r.layers) layers.insert(l.name);
    for (const KelpMeta& k : r.kelp) {
        ASSERT_GE(k.x, 0);
        ASSERT_LT(k.x, r.world_width);
        EXPECT_TRUE(layers.contains(k.layer)) << k.frame << " at " << k.x;
        // base is the y the plant stands on, and it may sit up to 3 px off the rock top under its
        // x.
        EXPECT_NEAR(k.base, r.ground[std::size_t(k.x)], 3) << k.frame << " at " << k.x;
        std::vector<std::vector<art::Rgba>> foot_rows;
        // Each plant has four sway frames, frame_0 to frame_3; the bottom row of each, y = f.y +
        // f.h - 1, is its foot.
        for (int i = 0; i < 4; ++i) {
            const std::string name = k.frame + "_" + std::to_string(i);
            ASSERT_TRUE(sheet->frames.contains(name)) << name;
            const Rect f = sheet->frames.at(name);
            std::vector<art::Rgba> foot;
            for (std::int32_t x = 0; x < f.w; ++x) foot.push_back(picture->get(f.x + x, f.y + f.h - 1));
            foot_rows.push_back(foot);
        }
        // The foot stays planted while the top sways.
        for (const auto& row : foot_rows) EXPECT_EQ(row, foot_rows[0]) << k.frame;
        const Rect a = sheet->frames.at(k.frame + "_0");
        const Rect b = sheet->frames.at(k.frame + "_3");
        // Frames 0 and 3 are compared pixel by pixel over frame 0's size, stopping at the first
        // difference; one differing pixel is enough.
        bool differs = false;
        for (std::int32_t y = 0; y < a.h && !differs; ++y)
            for (std::int32_t x = 0; x < a.w && !differs; ++x)
                differs = picture->get(a.x + x, a.y + y) != picture->get(b.x + x, b.y + y);
        EXPECT_TRUE(differs) << k.frame << " does not sway";
    }
}

TEST(ReefSceneArt, EveryLayerExistsInEveryPaletteAndTheRockHidesWhatIsTuckedIn) {
    const ReefMeta& r = reef();
    for (const LayerMeta& l : r.layers)
        for (const std::string& p : r.palettes) {
            // Files are named layer_palette.png, as near_dusk.png; each must be one world wide and
            // one view high.
            const auto picture = art::read_png(assets / "reef" / (l.name + "_" + p + ".png"));
            ASSERT_TRUE(picture) << picture.error();
            EXPECT_EQ(picture->width, r.world_width) << l.name;
            EXPECT_EQ(picture->height, r.size[1]) << l.name;
            // Only the near layer has to cover the rock.
            if (l.name != "near") continue;
            // A fish tucked into a crack sits just below the rock top, behind this layer.
            for (std::int32_t x = 0; x < r.world_width; ++x)
                for (std::int32_t y = r.ground[std::size_t(x)] + 1; y < r.size[1]; ++y)
                    ASSERT_EQ(picture->get(x, y).a, 255) << p << " near layer open at " << x << ", " << y;
        }
}

// How different two columns of a picture are: the mean over rows of the channel distance.
double column_difference(const art::Picture& p, std::int32_t a, std::int32_t b) {
    // Each row adds the absolute differences of its four channels, so identical columns score 0
    // and every channel that differs raises the mean.
    double sum = 0;
    for (std::int32_t y = 0; y < p.height; ++y) {
        const art::Rgba u = p.get(a, y), v = p.get(b, y);
        sum += std::abs(u.r - v.r) + std::abs(u.g - v.g) + std::abs(u.b - v.b) + std::abs(u.a - v.a);
    }
    return sum / p.height;
}

TEST(ReefSceneArt, NoLayerShowsASeamWhereTheWorldLoops) {
    const ReefMeta& r = reef();
    for (const LayerMeta& l : r.layers)
        for (const std::string& p : r.palettes) {
            const auto picture = art::read_png(assets / "reef" / (l.name + "_" + p + ".png"));
            ASSERT_TRUE(picture) << picture.error();
            std::vector<double> steps;
            // One step per neighbouring pair inside the picture, leaving out the wrap from the
            // last column to the first.
            for (std::int32_t x = 0; x + 1 < picture->width; ++x)
                steps.push_back(column_difference(*picture, x, x + 1));
            std::sort(steps.begin(), steps.end());
            // The 95th-percentile step: with 1280 columns there are 1279 steps and the index is
            // 1279 * 95 / 100 = 1215 in integer arithmetic.
            const double usual = steps[steps.size() * 95 / 100];
            // The join where the world loops may be no rougher than that, so it fails only if it
            // is rougher than about 95% of the picture's own neighbouring steps.
            EXPECT_LE(column_difference(*picture, picture->width - 1, 0), usual)
                << l.name << " at " << p;
        }
}

TEST(ReefSceneArt, TheReefsSheetsHaveEveryFrameItDrawsAndNoneIsBlank) {
    struct Wanted {
        std::string sheet;
        std::vector<std::string> frames;
        std::string anim;  // looping, when named
    };
    // The whale names no frames of its own; all its frames come from its swim animation's steps.
    const std::vector<Wanted> wanted = {
        {"reef_turtle", {"swim0", "swim1", "swim2", "swim3"}, "swim"},
        {"reef_whale", {}, "swim"},
        {"reef_seahorse", {"bob0", "bob1"}, ""},
        {"reef_icon", {"icon"}, ""},
        {"fx", {"flake0", "flake1", "mote", "glint", "bubble1", "bubble2", "spawn", "heart", "zee"}, ""},
    };
    for (const Wanted& w : wanted) {
        const auto sheet = Sheet::from_json(text_of(assets / "sprites" / (w.sheet + ".json")));
        ASSERT_TRUE(sheet) << w.sheet << ": " << sheet.error();
        const auto picture = art::read_png(assets / "sprites" / sheet->image);
        ASSERT_TRUE(picture) << picture.error();
        std::vector<std::string> frames = w.frames;
        // An empty anim means no animation is checked; a named one must loop and have two or more
        // steps, each held 60 to 400 ms, and its step frames join the list of frames to check.
        if (!w.anim.empty()) {
            ASSERT_TRUE(sheet->anims.contains(w.anim)) << w.sheet;
            const Anim& a = sheet->anims.at(w.anim);
            EXPECT_TRUE(a.loop);
            EXPECT_GE(a.steps.size(), 2u);
            for (const Step& s : a.steps) {
                frames.push_back(s.frame);
                EXPECT_GE(s.ms, 60u);
                EXPECT_LE(s.ms, 400u);
            }
        }
        for (const std::string& name : frames) {
            ASSERT_TRUE(sheet->frames.contains(name)) << w.sheet << " lacks " << name;
            const Rect f = sheet->frames.at(name);
            std::int32_t inked = 0;
            for (std::int32_t y = 0; y < f.h; ++y)
                for (std::int32_t x = 0; x < f.w; ++x) {
                    const art::Rgba c = picture->get(f.x + x, f.y + y);
                    // Any pixel with some alpha counts as ink, so a frame of fully transparent
                    // pixels reads as blank.
                    inked += c.a > 0;
                    // Pure magenta is the colour a letter the drawing code had no colour for comes
                    // out as, so any such pixel fails.
                    EXPECT_FALSE(c == art::hex(0xff00ff)) << w.sheet << " " << name << " unknown colour";
                }
            EXPECT_GT(inked, 0) << w.sheet << " " << name << " is blank";
        }
    }
    const auto icon = Sheet::from_json(text_of(assets / "sprites/reef_icon.json"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->frames.at("icon").w, 16);
    EXPECT_EQ(icon->frames.at("icon").h, 16);
}


// A click on the water drops food: each flake must read at 1x as a flake, not a speck (three
// pixels or more each way, lit on one side), and stand out from the day water it sinks in.
TEST(ReefSceneArt, AFoodFlakeIsBigEnoughToSeeLitAndClearOfTheWater) {
    const auto sheet = Sheet::from_json(text_of(assets / "sprites/fx.json"));
    ASSERT_TRUE(sheet) << sheet.error();
    const auto picture = art::read_png(assets / "sprites" / sheet->image);
    ASSERT_TRUE(picture) << picture.error();
    const auto water = art::read_png(assets / "reef/water_day.png");
    ASSERT_TRUE(water) << water.error();
    // Weighted brightness of a colour, green counting most and blue least; alpha plays no part.
    const auto light = [](art::Rgba c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; };
    for (const std::string name : {"flake0", "flake1"}) {
        ASSERT_TRUE(sheet->frames.contains(name)) << name;
        const Rect f = sheet->frames.at(name);
        // Bounds start past the opposite edges, so only pixels that pass the alpha test move them.
        std::int32_t left = f.w, right = -1, top = f.h, bottom = -1;
        std::vector<double> lights;
        for (std::int32_t y = 0; y < f.h; ++y)
            for (std::int32_t x = 0; x < f.w; ++x) {
                const art::Rgba c = picture->get(f.x + x, f.y + y);
                // Pixels under alpha 200 are too faint to read and are left out of both the bounds
                // and the brightness list.
                if (c.a < 200) continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
                lights.push_back(light(c));
            }
        ASSERT_FALSE(lights.empty()) << name;
        EXPECT_GE(right - left + 1, 3) << name << " is too narrow to see";
        EXPECT_GE(bottom - top + 1, 3) << name << " is too flat to see";
        EXPECT_GE(lights.size(), 6u) << name << " is a speck";
        std::sort(lights.begin(), lights.end());
        // The median brightness stands for the flake's body; the brightest pixel must beat it by
        // 40 to read as a highlight.
        const double body = lights[lights.size() / 2];
        EXPECT_GE(lights.back() - body, 40) << name << " has no highlight";
        // Food sinks through the upper water, where a click drops it.
        for (const std::int32_t y : {20, 60, 100}) {
            // The water is sampled in its middle column at three depths, and the body must differ
            // by 50 from each, brighter or darker.
            const double under = light(water->get(water->width / 2, y));
            EXPECT_GE(std::abs(body - under), 50) << name << " is lost in the water at y " << y;
        }
    }
}

}  // namespace
}  // namespace kumiro
