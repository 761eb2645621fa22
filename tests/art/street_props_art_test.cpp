// The street's small sheets as the build wrote them: every frame and animation the street asks
// for by name is there, and every frame honours its sheet's anchor, because the scene places
// these sprites by the anchor alone (an icon standing on it, a bird's body on its path, a
// feather hanging from the string's end, a bubble's tail on the speaker's head).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "art/kit/picture.hpp"
#include "core/assets.hpp"
#include "tests/support/files.hpp"

namespace kumiro {
namespace {

namespace fs = std::filesystem;
const fs::path& sprites = support::sprites_folder;

using support::text_of;

struct Loaded {
    Sheet sheet;
    art::Picture picture;
};

std::optional<Loaded> load(const std::string& name) {
    const auto sheet = Sheet::from_json(text_of(sprites / (name + ".json")));
    EXPECT_TRUE(sheet) << name << ": " << (sheet ? "" : sheet.error());
    if (!sheet) return std::nullopt;
    EXPECT_EQ(sheet->name, name);
    EXPECT_EQ(sheet->image, name + ".png") << "one picture, one palette";
    const auto picture = art::read_png(sprites / sheet->image);
    EXPECT_TRUE(picture) << (picture ? "" : picture.error());
    if (!picture) return std::nullopt;
    return Loaded{*sheet, *picture};
}

// Where a frame has ink, in frame coordinates.
struct Extent {
    std::int32_t left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    [[nodiscard]] bool empty() const { return right < 0; }
};

Extent extent_of(const Loaded& l, const Rect& r) {
    Extent e;
    for (std::int32_t y = 0; y < r.h; ++y)
        for (std::int32_t x = 0; x < r.w; ++x)
            if (l.picture.get(r.x + x, r.y + y).a > 0) {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
            }
    return e;
}

bool ink_at(const Loaded& l, const Rect& r, std::int32_t x, std::int32_t y) {
    return x >= 0 && y >= 0 && x < r.w && y < r.h && l.picture.get(r.x + x, r.y + y).a > 0;
}

struct Wanted {
    std::string sheet;
    std::vector<std::string> frames;
    std::vector<std::string> looping_anims;
};

const std::vector<Wanted> wanted = {
    {"fx", {"heart", "note", "bang", "zee"}, {"flap"}},
    {"toy", {}, {"still", "flutter"}},
    {"leaf",
     {"leaf0_0", "leaf0_1", "leaf0_2", "leaf0_3", "leaf1_0", "leaf1_1", "leaf1_2", "leaf1_3",
      "leaf2_0", "leaf2_1", "leaf2_2", "leaf2_3"},
     {}},
    {"bubbles",
     {"heart", "sun", "laugh", "question", "notes", "exclaim", "camera", "sweat", "dots", "cat",
      "bell"},
     {}},
};

TEST(ArtStreetProps, EveryNameTheStreetAsksForIsThere) {
    for (const Wanted& w : wanted) {
        const auto l = load(w.sheet);
        ASSERT_TRUE(l) << w.sheet;
        for (const std::string& frame : w.frames) {
            ASSERT_TRUE(l->sheet.frames.contains(frame)) << w.sheet << " lacks " << frame;
            const Rect r = l->sheet.frames.at(frame);
            EXPECT_FALSE(extent_of(*l, r).empty()) << w.sheet << " " << frame << " is blank";
        }
        // A letter the drawing code has no colour for shows as magenta rather than vanishing.
        for (std::int32_t y = 0; y < l->picture.height; ++y)
            for (std::int32_t x = 0; x < l->picture.width; ++x)
                EXPECT_FALSE(l->picture.get(x, y) == art::hex(0xff00ff))
                    << w.sheet << " has an unknown colour at " << x << ", " << y;
        for (const std::string& anim : w.looping_anims) {
            ASSERT_TRUE(l->sheet.anims.contains(anim)) << w.sheet << " lacks " << anim;
            const Anim& a = l->sheet.anims.at(anim);
            // A one-step or non-looping animation would leave wings or barbs frozen.
            EXPECT_TRUE(a.loop) << anim;
            EXPECT_GE(a.steps.size(), 2u) << anim;
            for (const Step& s : a.steps) {
                EXPECT_TRUE(l->sheet.frames.contains(s.frame)) << anim << " " << s.frame;
                EXPECT_GE(s.ms, 60u) << anim << " steps faster than the eye follows";
            }
        }
    }
}

// Everything that stands on the ground or on a head: the anchor row is the frame's bottom row
// of ink and the ink is centred on the anchor column.
TEST(ArtStreetProps, IconsLeavesAndBubblesStandOnTheirAnchor) {
    for (const Wanted& w : wanted) {
        if (w.frames.empty()) continue;
        const auto l = load(w.sheet);
        ASSERT_TRUE(l) << w.sheet;
        const auto [ax, ay] = l->sheet.anchor;
        for (const std::string& frame : w.frames) {
            if (!l->sheet.frames.contains(frame)) continue;  // reported above
            const Rect r = l->sheet.frames.at(frame);
            const Extent e = extent_of(*l, r);
            ASSERT_FALSE(e.empty()) << frame;
            EXPECT_EQ(e.bottom, ay) << w.sheet << " " << frame << " floats or sinks";
            EXPECT_LE(std::abs((ax - e.left) - (e.right - ax)), 1)
                << w.sheet << " " << frame << " is off centre";
        }
    }
}

TEST(ArtStreetProps, ABubbleIsSmallAndItsTailTipIsTheAnchor) {
    const auto l = load("bubbles");
    ASSERT_TRUE(l);
    const auto [ax, ay] = l->sheet.anchor;
    for (const auto& [frame, r] : l->sheet.frames) {
        EXPECT_TRUE(ink_at(*l, r, ax, ay)) << frame << ": no tail tip on the anchor";
        // The tip is a point: nothing beside it on its row.
        EXPECT_FALSE(ink_at(*l, r, ax - 1, ay)) << frame;
        EXPECT_FALSE(ink_at(*l, r, ax + 1, ay)) << frame;
        const Extent e = extent_of(*l, r);
        EXPECT_GE(e.bottom - e.top + 1, 9) << frame;
        EXPECT_LE(e.bottom - e.top + 1, 11) << frame;
    }
}

// A bird flies along its path by its body, and must never be drawn as a gap there.
TEST(ArtStreetProps, EveryWingBeatKeepsTheBirdOnItsAnchor) {
    const auto l = load("fx");
    ASSERT_TRUE(l);
    const auto [ax, ay] = l->sheet.anchor;
    ASSERT_TRUE(l->sheet.anims.contains("flap"));
    for (const Step& s : l->sheet.anims.at("flap").steps) {
        ASSERT_TRUE(l->sheet.frames.contains(s.frame)) << s.frame;
        const Rect r = l->sheet.frames.at(s.frame);
        EXPECT_TRUE(ink_at(*l, r, ax, ay)) << s.frame;
        const Extent e = extent_of(*l, r);
        EXPECT_LE(e.right - e.left + 1, 9) << s.frame << " is no small bird";
        EXPECT_LE(e.bottom - e.top + 1, 6) << s.frame << " is no small bird";
    }
}

// The string is drawn down to the feather's position, so the feather's top (where the string
// ties on) is the anchor: ink there, and nothing above it.
TEST(ArtStreetProps, TheFeatherHangsFromItsAnchor) {
    const auto l = load("toy");
    ASSERT_TRUE(l);
    const auto [ax, ay] = l->sheet.anchor;
    for (const std::string anim : {"still", "flutter"}) {
        ASSERT_TRUE(l->sheet.anims.contains(anim)) << anim;
        for (const Step& s : l->sheet.anims.at(anim).steps) {
            ASSERT_TRUE(l->sheet.frames.contains(s.frame)) << s.frame;
            const Rect r = l->sheet.frames.at(s.frame);
            const Extent e = extent_of(*l, r);
            EXPECT_TRUE(ink_at(*l, r, ax, ay)) << s.frame;
            EXPECT_EQ(e.top, ay) << s.frame;
            EXPECT_GT(e.bottom - e.top, 8) << s.frame << " hangs too short to read as a feather";
        }
    }
}

}  // namespace
}  // namespace kumiro
