// The octopus's art as the reef will read it: she is dressed through the "reef_octopus"
// wardrobe with rig "octopus", by frame names her states compute and by her "skin" and
// "eyes" choices. A name that is missing makes her vanish; a piece drawn in the wrong order
// hides her eyes; a frame off the anchor row makes her float over the rock or sink into it.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "art/kit/picture.hpp"
#include "core/assets.hpp"
#include "core/wardrobe.hpp"
#include "tests/support/expected.hpp"
#include "tests/support/files.hpp"

namespace kumiro {
namespace {

namespace fs = std::filesystem;
const fs::path& sprites = support::sprites_folder;

using support::text_of;

struct Loaded {
    Wardrobe wardrobe;
    art::Picture parts_picture;
    Sheet sheet;
    art::Picture sheet_picture;
};

const Loaded& loaded() {
    static const Loaded all = [] {
        Loaded out;
        out.wardrobe = support::value_or_failure(
            Wardrobe::from_json(text_of(sprites / "reef_octopus_parts.json")));
        if (!out.wardrobe.images.empty())
            out.parts_picture =
                support::value_or_failure(art::read_png(sprites / out.wardrobe.images.front()));
        auto sheet = Sheet::from_json(text_of(sprites / "reef_octopus.json"));
        EXPECT_TRUE(sheet) << (sheet ? "" : sheet.error());
        if (sheet) {
            out.sheet = *sheet;
            out.sheet_picture = support::value_or_failure(art::read_png(sprites / sheet->image));
        }
        return out;
    }();
    return all;
}

const Wardrobe& wardrobe() { return loaded().wardrobe; }

// Every frame name her states can ask for, worked out from the frame rules over a long run of
// phases and times rather than listed by hand.
std::set<std::string> frames_the_states_use() {
    std::set<std::string> out;
    for (int i = 0; i < 4000; ++i) {
        const double phase = i * 0.01;
        out.insert(fmt::format("idle{}", int(std::floor(2 * phase)) % 4));
        out.insert(fmt::format("crawl{}", int(std::floor(phase / 0.2)) % 4));
        out.insert(fmt::format("peek{}", int(std::floor(phase / 0.9)) % 2));
        out.insert(fmt::format("sleep{}", int(std::floor(phase / 1.7)) % 2));
        out.insert(fmt::format("curl{}", int(std::floor(phase / 0.55)) % 2));
        out.insert(fmt::format("reach{}", int(std::floor(2 * phase)) % 2));
        const double p = 3 * phase / 4.0 - std::floor(3 * phase / 4.0);
        out.insert(fmt::format("jet{}", p < 0.25 ? 1 : p < 0.5 ? 2 : 0));
    }
    out.insert("startle");
    return out;
}

const std::vector<std::string> skins = {"smooth", "mottled"};
const std::vector<std::string> eyes = {"front", "back", "up", "down", "closed"};

Outfit dressed(const std::string& skin, const std::string& eye) {
    const std::pair<std::string, std::string> names[] = {{"skin", skin}, {"eyes", eye}};
    return wardrobe().outfit("octopus", names);
}

// The frame as the reef composes it (pieces in the wardrobe's drawing order, untinted), in
// a cell-sized picture.
art::Picture compose(const Outfit& outfit, const std::string& frame) {
    const Wardrobe& w = wardrobe();
    art::Picture cell(w.size[0], w.size[1]);
    for (const Placed& p : w.pieces(outfit, frame)) {
        const PieceCut& cut = w.piece_cuts[std::size_t(p.piece)];
        for (std::int32_t y = 0; y < cut.h; ++y)
            for (std::int32_t x = 0; x < cut.w; ++x) {
                const art::Rgba c = loaded().parts_picture.get(cut.x + x, cut.y + y);
                if (c.a) cell.set(p.dx + x, p.dy + y, c);
            }
    }
    return cell;
}

struct Extent {
    std::int32_t left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    [[nodiscard]] bool empty() const { return right < 0; }
};

Extent extent(const art::Picture& p) {
    Extent e;
    for (std::int32_t y = 0; y < p.height; ++y)
        for (std::int32_t x = 0; x < p.width; ++x)
            if (p.get(x, y).a) {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
            }
    return e;
}

std::int32_t count_colour(const art::Picture& p, art::Rgba c) {
    std::int32_t n = 0;
    for (const art::Rgba& v : p.pixels) n += v == c ? 1 : 0;
    return n;
}

TEST(ReefOctopusArt, WardrobeHasHerRigChoicesAndTintSlots) {
    ASSERT_TRUE(fs::exists(sprites / "reef_octopus_parts.json")) << "run artgen first";
    const Wardrobe& w = wardrobe();
    ASSERT_EQ(w.dims.size(), 2u);
    EXPECT_EQ(w.dims[0].name, "skin");
    EXPECT_EQ(w.dims[0].choices, (std::vector<std::string>{"none", "smooth", "mottled"}));
    EXPECT_EQ(w.dims[1].name, "eyes");
    EXPECT_EQ(w.dims[1].choices, (std::vector<std::string>{"none", "front", "back", "up", "down", "closed"}));
    // Her colours come as four slots: white, body, shade, light tint.
    EXPECT_EQ(w.layers.size(), 4u);
    EXPECT_TRUE(w.rigs.contains("octopus"));
    // The anchor is the rock under the middle of her.
    EXPECT_EQ(w.anchor[0], w.size[0] / 2);
    EXPECT_EQ(w.anchor[1], w.size[1] - 1);
    for (const PieceCut& cut : w.piece_cuts) {
        EXPECT_TRUE(cut.slot == 255 || cut.slot < 4) << "slot " << cut.slot;
        EXPECT_GE(cut.x, 0);
        EXPECT_LE(cut.x + cut.w, loaded().parts_picture.width);
        EXPECT_LE(cut.y + cut.h, loaded().parts_picture.height);
    }
}

TEST(ReefOctopusArt, EveryFrameHerStatesUseDrawsForEveryChoice) {
    const std::set<std::string> frames = frames_the_states_use();
    EXPECT_EQ(frames.size(), 20u);
    const auto& rig = wardrobe().rigs.find("octopus");
    ASSERT_NE(rig, wardrobe().rigs.end());
    for (const std::string& frame : frames) {
        EXPECT_TRUE(rig->second.frames.contains(frame)) << frame;
        // "none" too: an outfit built from an unknown name still shows her whole.
        for (const char* skin : {"none", "smooth", "mottled"})
            for (const char* eye : {"none", "front", "back", "up", "down", "closed"}) {
                const art::Picture p = compose(dressed(skin, eye), frame);
                const Extent e = extent(p);
                ASSERT_FALSE(e.empty()) << frame << " " << skin << " " << eye;
                for (const Placed& placed : wardrobe().pieces(dressed(skin, eye), frame)) {
                    const PieceCut& cut = wardrobe().piece_cuts[std::size_t(placed.piece)];
                    EXPECT_GE(placed.dx, 0) << frame;
                    EXPECT_GE(placed.dy, 0) << frame;
                    EXPECT_LE(placed.dx + cut.w, wardrobe().size[0]) << frame;
                    EXPECT_LE(placed.dy + cut.h, wardrobe().size[1]) << frame;
                }
            }
    }
}

TEST(ReefOctopusArt, EyesLookWhereTheySayAndStayOnTopOfHerBody) {
    const art::Rgba pupil = art::hex(0x1e1a2c);
    for (const std::string& frame : frames_the_states_use()) {
        std::vector<art::Picture> looks;
        for (const std::string& eye : eyes) looks.push_back(compose(dressed("smooth", eye), frame));
        for (std::size_t a = 0; a < looks.size(); ++a) {
            // Open eyes show their pupils in the composed frame; shut ones none.
            const std::int32_t pupils = count_colour(looks[a], pupil);
            if (eyes[a] == "closed") EXPECT_EQ(pupils, 0) << frame;
            else EXPECT_GE(pupils, 4) << frame << " " << eyes[a];
            for (std::size_t b = a + 1; b < looks.size(); ++b)
                EXPECT_NE(looks[a].pixels, looks[b].pixels) << frame << ": " << eyes[a] << " vs " << eyes[b];
        }
    }
}

// Where the pupils sit, on average, relative to the eyes' white.
std::pair<double, double> pupil_centre(const art::Picture& p) {
    const art::Rgba pupil = art::hex(0x1e1a2c);
    double x = 0, y = 0, n = 0;
    for (std::int32_t j = 0; j < p.height; ++j)
        for (std::int32_t i = 0; i < p.width; ++i)
            if (p.get(i, j) == pupil) {
                x += i;
                y += j;
                n += 1;
            }
    return {x / std::max(n, 1.0), y / std::max(n, 1.0)};
}

TEST(ReefOctopusArt, PupilsMoveTheWayTheEyeChoiceNamesForEveryOpenEyedFrame) {
    for (const std::string& frame : frames_the_states_use()) {
        const auto front = pupil_centre(compose(dressed("smooth", "front"), frame));
        const auto back = pupil_centre(compose(dressed("smooth", "back"), frame));
        const auto up = pupil_centre(compose(dressed("smooth", "up"), frame));
        const auto down = pupil_centre(compose(dressed("smooth", "down"), frame));
        // She faces right: ahead is to the right.
        EXPECT_GT(front.first, back.first) << frame;
        EXPECT_LT(up.second, front.second) << frame;
        EXPECT_GT(down.second, front.second) << frame;
    }
}

TEST(ReefOctopusArt, MottledSkinIsVisiblyDifferentFromSmooth) {
    for (const std::string& frame : frames_the_states_use()) {
        const art::Picture smooth = compose(dressed("smooth", "front"), frame);
        const art::Picture mottled = compose(dressed("mottled", "front"), frame);
        std::int32_t changed = 0;
        for (std::size_t i = 0; i < smooth.pixels.size(); ++i) changed += smooth.pixels[i] == mottled.pixels[i] ? 0 : 1;
        EXPECT_GE(changed, 12) << frame;
    }
}

TEST(ReefOctopusArt, SheStandsOnTheRockAndFitsWhereTheReefFeelsForHer) {
    const std::int32_t ax = wardrobe().anchor[0], ay = wardrobe().anchor[1];
    for (const std::string& frame : frames_the_states_use()) {
        const Extent e = extent(compose(dressed("smooth", "front"), frame));
        if (frame.starts_with("jet")) {
            // Off the rock, her body around 21 px above her anchor, where a click finds her.
            EXPECT_LT(e.bottom, ay - 4) << frame;
            EXPECT_LE((e.top + e.bottom) / 2, ay - 14) << frame;
            EXPECT_GE((e.top + e.bottom) / 2, ay - 28) << frame;
            continue;
        }
        // On the rock: her lowest row is the anchor row, neither floating nor sunk.
        EXPECT_EQ(e.bottom, ay) << frame;
        const std::int32_t height = ay - e.top + 1;
        if (frame.starts_with("peek")) {
            EXPECT_LE(height, 13) << frame;  // just her head over the cave's lip
        } else if (frame.starts_with("sleep")) {
            EXPECT_LE(height, 22) << frame;  // flattened
        } else {
            EXPECT_GE(height, 24) << frame;
            EXPECT_LE(height, 34) << frame;
        }
        EXPECT_LE(e.right - e.left + 1, 46) << frame;
        EXPECT_LT(std::abs((e.left + e.right) / 2 - ax), 6) << frame;
    }
}

TEST(ReefOctopusArt, SheetHoldsHerPosesOnTheSameCell) {
    const Sheet& s = loaded().sheet;
    EXPECT_EQ(s.name, "reef_octopus");
    EXPECT_EQ(s.size, wardrobe().size);
    EXPECT_EQ(s.anchor, wardrobe().anchor);
    for (const std::string& frame : frames_the_states_use()) {
        ASSERT_TRUE(s.frames.contains(frame)) << frame;
        const Rect r = s.frames.find(frame)->second;
        EXPECT_EQ(r.w, s.size[0]);
        EXPECT_EQ(r.h, s.size[1]);
        EXPECT_LE(r.x + r.w, loaded().sheet_picture.width);
        EXPECT_LE(r.y + r.h, loaded().sheet_picture.height);
    }
    ASSERT_TRUE(s.anims.contains("idle"));
    for (const auto& [name, anim] : s.anims) {
        EXPECT_FALSE(anim.steps.empty()) << name;
        for (const Step& step : anim.steps) {
            EXPECT_TRUE(s.frames.contains(step.frame)) << name;
            EXPECT_GE(step.ms, 60u) << name;
            EXPECT_LE(step.ms, 200u) << name;
        }
    }
}

}  // namespace
}  // namespace kumiro
