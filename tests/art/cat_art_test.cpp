// Kumiro's sheet as the street will read it. The street looks frames and animations up by
// name: a missing name makes her vanish, a one-shot that loops never hands control back, a
// frame smaller than the cell or off the anchor row makes her jump or float.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "art/kit/picture.hpp"
#include "core/assets.hpp"
#include "tests/support/expected.hpp"
#include "tests/support/files.hpp"

namespace kumiro {
namespace {

namespace fs = std::filesystem;
const fs::path& sprites = support::sprites_folder;

struct Loaded {
    Sheet sheet;
    art::Picture picture;
};

const Loaded& cat_sheet() {
    static const Loaded loaded = [] {
        Loaded l;
        l.sheet =
            support::value_or_failure(Sheet::from_json(support::text_of(sprites / "cat.json")));
        l.picture = support::value_or_failure(art::read_png(sprites / l.sheet.image));
        return l;
    }();
    return loaded;
}

const std::vector<std::string> looped = {"idle", "walk",  "trot",    "stand", "wiggle",
                                         "loaf", "curl",  "flop",    "belly", "doze",
                                         "purring", "knead", "lean", "butt_up"};
const std::vector<std::string> once = {"groom", "yawn", "stretch", "purr",    "meow",
                                       "startle", "grab", "falling", "leap", "land", "swat"};

// The frames the street shows directly, without an animation.
const std::vector<std::string> named_frames = {
    "sit",        "blink",     "happy",        "ear",      "tail_left",
    "tail_right", "loaf_happy", "curl_ear",    "curl_breathe", "look_l",
    "look_r",     "look_up",   "look_up_r"};

TEST(ArtCat, SheetIsTheCatsOwnPicture) {
    const Sheet& s = cat_sheet().sheet;
    EXPECT_EQ(s.name, "cat");
    EXPECT_EQ(s.image, "cat.png");
    EXPECT_GT(cat_sheet().picture.width, 0);
}

TEST(ArtCat, EveryNameTheStreetLooksUpExists) {
    const Sheet& s = cat_sheet().sheet;
    for (const auto& f : named_frames) EXPECT_TRUE(s.frames.contains(f)) << f;
    for (const auto& a : looped) {
        ASSERT_TRUE(s.anims.contains(a)) << a;
        EXPECT_TRUE(s.anims.at(a).loop) << a << " should loop";
    }
    for (const auto& a : once) {
        ASSERT_TRUE(s.anims.contains(a)) << a;
        EXPECT_FALSE(s.anims.at(a).loop) << a << " must end so that she can move on";
    }
}

TEST(ArtCat, GaitsAreEightDifferentFrames) {
    const Sheet& s = cat_sheet().sheet;
    for (const std::string gait : {"walk", "trot"}) {
        ASSERT_TRUE(s.anims.contains(gait));
        const auto& steps = s.anims.at(gait).steps;
        EXPECT_EQ(steps.size(), 8U) << gait;
        std::set<std::string> frames;
        for (const auto& step : steps) frames.insert(step.frame);
        EXPECT_EQ(frames.size(), steps.size()) << gait << " repeats a frame";
    }
    // Trotting is quicker than walking, step for step.
    EXPECT_LT(s.duration("trot"), s.duration("walk"));
}

TEST(ArtCat, EveryStepShowsARealFrameForAReadableTime) {
    const Sheet& s = cat_sheet().sheet;
    ASSERT_FALSE(s.anims.empty());
    for (const auto& [name, anim] : s.anims) {
        EXPECT_FALSE(anim.steps.empty()) << name;
        for (const auto& step : anim.steps) {
            EXPECT_TRUE(s.frames.contains(step.frame)) << name << " shows " << step.frame;
            EXPECT_GE(step.ms, 60U) << name << " " << step.frame;
            EXPECT_LE(step.ms, 200U) << name << " " << step.frame;
        }
    }
}

TEST(ArtCat, OneShotsLastAboutAsLongAsTheirMoment) {
    const Sheet& s = cat_sheet().sheet;
    struct Span {
        const char* anim;
        double low, high;
    };
    // The fall must be over by the time the 0.5 s drop from the railing lands.
    for (const Span& span : {Span{"groom", 1.5, 2.5}, Span{"yawn", 1.3, 1.7},
                             Span{"stretch", 2.2, 2.6}, Span{"purr", 1.3, 1.7},
                             Span{"meow", 0.8, 1.2}, Span{"startle", 0.5, 0.7},
                             Span{"grab", 1.0, 1.4}, Span{"falling", 0.4, 0.5},
                             Span{"swat", 0.4, 0.6}}) {
        const double d = s.duration(span.anim);
        EXPECT_GE(d, span.low) << span.anim;
        EXPECT_LE(d, span.high) << span.anim;
    }
}

// Frames are drawn at the sprite's position minus the anchor, so every frame must be a
// whole cell or she would jump between frames.
TEST(ArtCat, EveryFrameIsAWholeCellInsideThePicture) {
    const Loaded& l = cat_sheet();
    for (const auto& [name, r] : l.sheet.frames) {
        EXPECT_EQ(r.w, l.sheet.size[0]) << name;
        EXPECT_EQ(r.h, l.sheet.size[1]) << name;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= l.picture.width &&
                    r.y + r.h <= l.picture.height)
            << name;
    }
    EXPECT_GE(l.sheet.anchor[0], 0);
    EXPECT_LT(l.sheet.anchor[0], l.sheet.size[0]);
    EXPECT_GE(l.sheet.anchor[1], 0);
    EXPECT_LT(l.sheet.anchor[1], l.sheet.size[1]);
}

// Her paws stand on the anchor row in every pose except in the air: neither floating above
// the railing nor sinking into it.
TEST(ArtCat, GroundedPosesRestOnTheAnchorRow) {
    const Loaded& l = cat_sheet();
    std::set<std::string> airborne;
    for (const std::string a : {"leap", "falling"})
        for (const auto& step : l.sheet.anims.at(a).steps) airborne.insert(step.frame);
    ASSERT_FALSE(airborne.empty());
    for (const auto& [name, r] : l.sheet.frames) {
        std::int32_t lowest = -1;
        for (std::int32_t y = 0; y < r.h; ++y)
            for (std::int32_t x = 0; x < r.w; ++x)
                if (l.picture.get(r.x + x, r.y + y).a > 0) lowest = y;
        ASSERT_GE(lowest, 0) << name << " is empty";
        if (airborne.contains(name)) {
            EXPECT_LE(lowest, l.sheet.anchor[1]) << name;
        } else {
            EXPECT_EQ(lowest, l.sheet.anchor[1]) << name;
        }
    }
}

bool same_pixels(const Loaded& l, const Rect& a, const Rect& b) {
    for (std::int32_t y = 0; y < a.h; ++y)
        for (std::int32_t x = 0; x < a.w; ++x)
            if (!(l.picture.get(a.x + x, a.y + y) == l.picture.get(b.x + x, b.y + y)))
                return false;
    return true;
}

// Every rest pose breathes: its loop shows at least two different pictures.
TEST(ArtCat, RestingLoopsMove) {
    const Loaded& l = cat_sheet();
    for (const std::string a : {"idle", "stand", "loaf", "curl", "flop", "belly", "doze",
                                "purring", "knead", "lean", "butt_up", "wiggle"}) {
        const auto& steps = l.sheet.anims.at(a).steps;
        ASSERT_FALSE(steps.empty()) << a;
        const Rect first = l.sheet.frames.at(steps.front().frame);
        bool moves = false;
        for (const auto& step : steps)
            moves = moves || !same_pixels(l, first, l.sheet.frames.at(step.frame));
        EXPECT_TRUE(moves) << a << " stands still";
    }
}

// Distinct names must be distinct pictures: a look or a blink that draws the same as
// sitting would make the street's reactions invisible.
TEST(ArtCat, NamedFramesDifferFromSitting) {
    const Loaded& l = cat_sheet();
    const Rect sit = l.sheet.frames.at("sit");
    for (const std::string f : {"blink", "happy", "ear", "tail_left", "tail_right", "look_l",
                                "look_r", "look_up", "look_up_r"})
        EXPECT_FALSE(same_pixels(l, sit, l.sheet.frames.at(f))) << f;
    EXPECT_FALSE(same_pixels(l, l.sheet.frames.at("curl_ear"), l.sheet.frames.at("curl_breathe")));
    EXPECT_FALSE(same_pixels(l, l.sheet.frames.at("loaf_happy"), l.sheet.frames.at("loaf")));
}

}  // namespace
}  // namespace kumiro
