// Kumiro under the user's hand: clicks on her, petting, clicks on the street, sudden frights.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/street/cat.hpp"
#include "tests/core/street/cat_fixture.hpp"

namespace kumiro::street {
namespace {

using cat_testing::cat_sheet;
using cat_testing::in;
using cat_testing::live;
using cat_testing::quiet_stage;
using cat_testing::to_sidewalk;
using cat_testing::resting_in;

// Moves the clock to exactly `t`, letting her live through the time in between.
void until(Cat& cat, Stage& stage, double t) {
    // Takes whole 0.02 s steps while another one fits before t, then one shorter step lands
    // exactly on t. For example, going from 0 to 0.05 steps to 0.02 and 0.04, then takes a final
    // 0.01.
    while (stage.now + 0.02 < t) {
        stage.now += 0.02;
        cat.update(stage, {}, 0.02);
    }
    const double rest = t - stage.now;
    stage.now = t;
    cat.update(stage, {}, rest);
}

// Orders a walk to her own x with Sit on arrival. The zero-length update lets that arrival take
// effect without time passing, so she sits where she is.
void sit_down(Cat& cat, Stage& stage) {
    cat.walk(stage, false, arrival::Sit{}, cat.x());
    cat.update(stage, {}, 0);
}

void stand_up(Cat& cat, Stage& stage) {
    // A notice at her own lane and x lies inside the smallest range in the street-click test (dx
    // up to 5), which gives the standing mode.
    cat.noticed(stage, cat.lane(), cat.x());  // a click at her feet: she stands
    ASSERT_TRUE(in<mode::Standing>(cat));
}

// Jumps her along her own level and stops mid-air.
void mid_jump(Cat& cat, Stage& stage) {
    // The jump target is 60 px ahead on her own lane, wrapped on the 960 loop. Four tenths of a
    // second in, she must still be in the air.
    cat.walk(stage, false, arrival::Jump{wrap(cat.x() + 60, 960), cat.lane()}, cat.x());
    cat.update(stage, {}, 0);
    live(cat, stage, 0.4);
    ASSERT_TRUE(in<mode::Jumping>(cat));
}

// Lists the float icons in stage order, so a test can compare the exact signs a reaction produced.
std::vector<std::string> icons(const Stage& stage) {
    std::vector<std::string> out;
    for (const Float& f : stage.floats) out.push_back(f.icon);
    return out;
}

// Each click is placed with until() and then poked. The fourth click within four seconds of the
// first makes her grumpy. In the cases, 4.1 - 0.1 = 4.0 still counts, while 4.2 - 0.1 = 4.1 does
// not. After the grumpy click at 3, the clicks at 5.6 and 5.8 are not enough to make her grumpy
// again.
TEST(StreetCatClicks, TheFourthClickWithinFourSecondsMakesHerGrumpy) {
    struct Case {
        std::vector<double> clicks;
        bool grumpy;
    };
    const Case cases[] = {
        {{0.1, 1, 2}, false},
        {{0.1, 1, 2, 3}, true},
        {{0.1, 1, 2, 4.1}, true},   // the first is exactly four seconds old: it still counts
        {{0.1, 1, 2, 4.2}, false},  // the first has been forgotten
        {{0.1, 1, 2, 3, 5.6, 5.8}, false},  // grumpy at 3 cleared the count
    };
    for (const Case& c : cases) {
        Stage stage = quiet_stage();
        Cat cat(cat_sheet(), stage, 212);
        for (const double t : c.clicks) {
            until(cat, stage, t);
            cat.poke(stage);
        }
        EXPECT_EQ(cat.animation() == "grumpy", c.grumpy) << c.clicks.size() << " " << c.clicks.back();
        // Whatever the outcome, a click on a sitting cat leaves her sitting.
        EXPECT_TRUE(in<mode::Sitting>(cat));
    }
    // Grumpiness passes and she sits as before.
    Stage stage = quiet_stage();
    Cat cat(cat_sheet(), stage, 212);
    // Four clicks within 0.3 s make her grumpy by 0.4 s. She is still grumpy at 2.7 s and idle
    // again by 2.9 s, so the mood ends between 2.3 and 2.5 s after the fourth click.
    for (const double t : {0.1, 0.2, 0.3, 0.4}) {
        until(cat, stage, t);
        cat.poke(stage);
    }
    live(cat, stage, 2.3);
    EXPECT_EQ(cat.animation(), "grumpy");
    live(cat, stage, 0.2);
    EXPECT_EQ(cat.animation(), "idle");
    EXPECT_EQ(cat.mood(), Mood::Idle);
}

TEST(StreetCatClicks, ReactionsRenormaliseWithoutTheLastOne) {
    struct Case {
        double u;
        std::optional<Reaction> last;
        Reaction expected;
    };
    const Case cases[] = {
        {0.39, std::nullopt, Reaction::Purr},  {0.41, std::nullopt, Reaction::Meow},
        {0.95, std::nullopt, Reaction::Startle},
        {0.49, Reaction::Purr, Reaction::Meow}, {0.51, Reaction::Purr, Reaction::SlowBlink},
        {0.83, Reaction::Purr, Reaction::SlowBlink}, {0.84, Reaction::Purr, Reaction::Startle},
        {0.0, Reaction::Meow, Reaction::Purr},  {0.99, Reaction::Startle, Reaction::SlowBlink},
        {1.0, Reaction::Startle, Reaction::SlowBlink},
    };
    for (const Case& c : cases) EXPECT_EQ(choose_reaction(c.u, c.last), c.expected) << c.u;
}

// On seed 11, 120 pokes are made, each after 1.6 s and on a sitting idle cat. Each reaction must
// differ from the one before, show its own animation and icons, leave her Reacting, and all four
// reactions must occur.
TEST(StreetCatClicks, ReactionsNeverRepeatAndEachHasItsSigns) {
    struct Sign {
        const char* animation;
        std::vector<std::string> icons;
    };
    const auto sign_of = [](Reaction r) -> Sign {
        switch (r) {
            case Reaction::Purr: return {"purr", {"heart", "heart"}};
            case Reaction::Meow: return {"meow", {"note"}};
            case Reaction::SlowBlink: return {"slowBlink", {"heart"}};
            case Reaction::Startle: return {"startle", {"bang"}};
        }
        return {};
    };
    Stage stage = quiet_stage(11);
    Cat cat(cat_sheet(), stage, 212);
    std::optional<Reaction> before;
    std::vector<int> count(4, 0);
    for (int i = 0; i < 120; ++i) {
        live(cat, stage, 1.6);
        // If the 1.6 s left her doing anything else, she is seated again, so every poke meets the
        // same sitting idle cat.
        if (!in<mode::Sitting>(cat) || cat.mood() != Mood::Idle) sit_down(cat, stage);
        // Floats are cleared so that icons() sees only what this poke produced.
        stage.floats.clear();
        cat.poke(stage);
        ASSERT_TRUE(cat.last_reaction());
        EXPECT_NE(cat.last_reaction(), before);
        before = cat.last_reaction();
        // The reaction's enum value indexes count, which has one slot for each of the four
        // reactions sign_of handles.
        ++count[std::size_t(*before)];
        const Sign sign = sign_of(*before);
        EXPECT_EQ(cat.animation(), sign.animation);
        EXPECT_EQ(icons(stage), sign.icons);
        EXPECT_EQ(cat.mood(), Mood::Reacting);
    }
    for (const int n : count) EXPECT_GT(n, 0);
}

// Shows how a poke depends on her mode. Index 0 is the sitting mode here, the same mode the
// sleeper test checks with in<mode::Sitting>. Index 1 is resting, 5 crouching and 6 jumping, and
// these indices match the mode names in the other tests.
TEST(StreetCatClicks, AClickAnswersByWhatSheIsDoing) {
    struct Case {
        const char* name;
        std::function<void(Cat&, Stage&)> setup;
        std::size_t mode;
        const char* animation;
        std::vector<std::string> icons;
    };
    // A loaf purrs with one heart and stays resting, and a flop shows her belly without an icon.
    // Curled, dozing, standing and walking all end in a sit with a bang. Crouching and jumping
    // ignore the poke.
    const Case cases[] = {
        {"loaf", [](Cat& c, Stage& s) { c.rest(s, Rest::Loaf, 30, 30); }, 1, "loafPurr", {"heart"}},
        {"flop", [](Cat& c, Stage& s) { c.rest(s, Rest::Flop, 30, 30); }, 1, "belly", {}},
        {"curled", [](Cat& c, Stage& s) { c.rest(s, Rest::Curled, 30, 30); }, 0, "startle", {"bang"}},
        {"dozing", [](Cat& c, Stage&) { c.doze(30); }, 0, "startle", {"bang"}},
        {"standing", stand_up, 0, "idle", {"bang"}},
        {"walking", [](Cat& c, Stage& s) { c.walk(s, false, arrival::Sit{}, 300); }, 0, "idle", {"bang"}},
        {"crouching", [](Cat& c, Stage& s) { c.noticed(s, c.lane(), c.x() + 30); }, 5, "wiggle", {}},
        {"jumping", mid_jump, 6, "leap", {}},
    };
    for (const Case& c : cases) {
        Stage stage = quiet_stage();
        Cat cat(cat_sheet(), stage, 212);
        c.setup(cat, stage);
        // Floats are cleared after setup so that only the poke's icons are compared.
        stage.floats.clear();
        cat.poke(stage);
        EXPECT_EQ(cat.mode().index(), c.mode) << c.name;
        EXPECT_EQ(cat.animation(), c.animation) << c.name;
        EXPECT_EQ(icons(stage), c.icons) << c.name;
    }
    // A purring loaf goes back to her loaf.
    Stage stage = quiet_stage();
    Cat cat(cat_sheet(), stage, 212);
    cat.rest(stage, Rest::Loaf, 30, 30);
    cat.poke(stage);
    // After 1.3 s the loafPurr is over, and she is back in her idle loaf.
    live(cat, stage, 1.3);
    EXPECT_TRUE(resting_in(cat, Rest::Loaf));
    EXPECT_EQ(cat.mood(), Mood::Idle);
    EXPECT_EQ(cat.animation(), "loaf");
}

// Over 30 seeds, poking a belly-up rest either gives one heart and keeps the belly rest, or
// springs a grab with a bang. After a grab she is running within 1.25 s. Both outcomes must occur.
TEST(StreetCatClicks, ABellyRubByClickIsAHeartOrATrap) {
    int hearts = 0, traps = 0;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        Stage stage = quiet_stage(seed);
        Cat cat(cat_sheet(), stage, 212);
        cat.rest(stage, Rest::Belly, 30, 30);
        stage.floats.clear();
        cat.poke(stage);
        if (cat.animation() == "grab") {
            ++traps;
            EXPECT_EQ(icons(stage), std::vector<std::string>{"bang"});
            live(cat, stage, 1.25);  // the grab is over: she bolts
            const auto* w = std::get_if<mode::Walking>(&cat.mode());
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->run);
        } else {
            ++hearts;
            EXPECT_EQ(icons(stage), std::vector<std::string>{"heart"});
            EXPECT_TRUE(resting_in(cat, Rest::Belly));
        }
    }
    EXPECT_GT(hearts, 0);
    EXPECT_GT(traps, 0);
}

// The three setups are crouching, mid-jump and landing. In each, a poke changes neither mode nor
// animation, and petting cannot begin.
TEST(StreetCatClicks, MidJumpAClickDoesNothingAndAHoldIsRefused) {
    const std::function<void(Cat&, Stage&)> busy[] = {
        [](Cat& c, Stage& s) { c.noticed(s, c.lane(), c.x() + 30); },  // crouching
        mid_jump,
        [](Cat& c, Stage& s) {
            mid_jump(c, s);
            // Half a second after the 0.4 s mid-air point, she must be landing.
            live(c, s, 0.5);
            ASSERT_TRUE(in<mode::Landing>(c));
        },
    };
    for (const auto& setup : busy) {
        Stage stage = quiet_stage();
        Cat cat(cat_sheet(), stage, 212);
        setup(cat, stage);
        const std::size_t mode = cat.mode().index();
        const std::string animation(cat.animation());
        cat.poke(stage);
        EXPECT_EQ(cat.mode().index(), mode);
        EXPECT_EQ(cat.animation(), animation);
        EXPECT_FALSE(cat.pet_began(stage));
        EXPECT_FALSE(cat.petted());
    }
}

// contains() uses a box that follows her pose and facing. Sitting at 212 facing right, the box
// spans x from 18 px left of her to 20 px right: [194, 232). Facing left mirrors this to [192,
// 230). Intervals are half-open, so 194 and 109 are hits while 232 and 143 are misses. A loaf's
// box starts lower, at y 120, and reaches past 232.
TEST(StreetCatClicks, TheHitBoxFitsHerPoseAndMirrorsWithHer) {
    struct Case {
        const char* name;
        std::function<void(Cat&, Stage&)> setup;
        Point p;
        bool hit;
    };
    // An annoyance at x 100, to her left, turns her to face left.
    const auto face_left = [](Cat& c, Stage& s) { c.annoyed(s, 100); };
    const auto loaf = [](Cat& c, Stage& s) { c.rest(s, Rest::Loaf, 30, 30); };
    const auto nothing = [](Cat&, Stage&) {};
    // Sitting facing right at (212, 141): x in [194, 232), y in [109, 143).
    const Case cases[] = {
        {"left edge", nothing, {194, 120}, true},    {"left of it", nothing, {193.9, 120}, false},
        {"right edge", nothing, {231.9, 120}, true}, {"right of it", nothing, {232, 120}, false},
        {"top", nothing, {212, 109}, true},          {"above", nothing, {212, 108.9}, false},
        {"bottom", nothing, {212, 142.9}, true},     {"below", nothing, {212, 143}, false},
        // Facing left: x in [192, 230).
        {"mirrored left", face_left, {192, 120}, true},
        {"mirrored left out", face_left, {191.9, 120}, false},
        {"mirrored right out", face_left, {230, 120}, false},
        // A loaf is low: y from 120.
        {"loaf top", loaf, {212, 120}, true},        {"over a loaf", loaf, {212, 119.9}, false},
        {"loaf's far end", loaf, {232.9, 130}, true},
    };
    for (const Case& c : cases) {
        Stage stage = quiet_stage();
        Cat cat(cat_sheet(), stage, 212);
        c.setup(cat, stage);
        EXPECT_EQ(cat.contains(stage, c.p), c.hit) << c.name;
    }
}

// A second press within 2.5 s of release carries over the earlier stroke's petted time, not the
// gap. Gaps of 0.5 and 2.4 both put the start 1.0 s before now. Gaps of 2.6 and 10 start a fresh
// session.
TEST(StreetCatPetting, StrokesWithinTwoAndAHalfSecondsAddUp) {
    struct Case {
        double gap;
        double petted;  // how long she counts herself petted right after the second press
    };
    const Case cases[] = {{0.5, 1.0}, {2.4, 1.0}, {2.6, 0.0}, {10, 0.0}};
    for (const Case& c : cases) {
        Stage stage = quiet_stage();
        Cat cat(cat_sheet(), stage, 212);
        ASSERT_TRUE(cat.pet_began(stage));
        live(cat, stage, 1.0);
        cat.pet_ended(stage);
        EXPECT_FALSE(cat.petted());
        live(cat, stage, c.gap);
        ASSERT_TRUE(cat.pet_began(stage));
        EXPECT_NEAR(stage.now - cat.petting()->start, c.petted, 1e-6) << c.gap;
    }
}

// Sitting, she shows purring at 1 s and knead at 2 s; standing, she shows lean and then butt_up.
// At 3.1 s she is still in her starting mode (index 0 sitting or 2 standing). By 3.22 s she lies
// down: a loaf on the railing, a flop on the sidewalk. She is still petted and has shown at least
// two hearts.
TEST(StreetCatPetting, LongPettingLaysHerDownByLevel) {
    struct Case {
        bool sidewalk;
        bool standing;
        const char* early;  // at 1 s
        const char* later;  // at 2 s
        Rest pose;          // from 3.2 s
    };
    const Case cases[] = {
        {false, false, "purring", "knead", Rest::Loaf},
        {true, false, "purring", "knead", Rest::Flop},
        {false, true, "lean", "butt_up", Rest::Loaf},
        {true, true, "lean", "butt_up", Rest::Flop},
    };
    for (const Case& c : cases) {
        Stage stage = quiet_stage();
        Cat cat(cat_sheet(), stage, 212);
        if (c.sidewalk) to_sidewalk(cat, stage);
        if (c.standing) {
            stand_up(cat, stage);
        } else {
            sit_down(cat, stage);
        }
        stage.floats.clear();
        ASSERT_TRUE(cat.pet_began(stage));
        live(cat, stage, 1.0);
        EXPECT_EQ(cat.animation(), c.early);
        live(cat, stage, 1.0);
        EXPECT_EQ(cat.animation(), c.later);
        live(cat, stage, 1.1);
        // The lives so far add up to 1.0 + 1.0 + 1.1 = 3.1 s of petting.
        EXPECT_EQ(cat.mode().index(), c.standing ? 2u : 0u);  // not yet at 3.1 s
        live(cat, stage, 0.12);
        EXPECT_TRUE(resting_in(cat, c.pose)) << c.sidewalk << c.standing;
        EXPECT_TRUE(cat.petted());
        EXPECT_GE(icons(stage).size(), 2u);  // hearts as she is stroked
    }
}

// Each of 24 seeds is tried on both levels with a petted flop. After 1.44 s she has either fallen,
// which must only happen on the railing, or turned belly-up and stayed petted. A fall ends the
// petting, shows falling, and lands her on the sidewalk grooming, then idle 1.5 s later.
TEST(StreetCatPetting, OnTheRailingAFlopMayFallOffButNeverOnTheSidewalk) {
    int falls = 0, bellies = 0;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        for (const bool sidewalk : {false, true}) {
            Stage stage = quiet_stage(seed);
            Cat cat(cat_sheet(), stage, 212);
            if (sidewalk) to_sidewalk(cat, stage);
            cat.rest(stage, Rest::Flop, 30, 30);
            ASSERT_TRUE(cat.pet_began(stage));
            live(cat, stage, 1.44);
            if (in<mode::Jumping>(cat)) {
                ++falls;
                EXPECT_FALSE(sidewalk);
                EXPECT_FALSE(cat.petted());
                EXPECT_EQ(cat.animation(), "falling");
                live(cat, stage, 0.7);  // down, landed, and grooming as if she meant it
                EXPECT_EQ(cat.lane(), Lane::Sidewalk);
                EXPECT_TRUE(in<mode::Sitting>(cat));
                EXPECT_EQ(cat.animation(), "groom");
                live(cat, stage, 1.5);
                EXPECT_EQ(cat.animation(), "idle");
            } else {
                ++bellies;
                EXPECT_TRUE(resting_in(cat, Rest::Belly));
                EXPECT_TRUE(cat.petted());
            }
        }
    }
    EXPECT_GT(falls, 0);
    // The 24 sidewalk runs can only end belly-up. So more than 24 bellies requires at least one
    // railing run that did not fall.
    EXPECT_GT(bellies, 24);
}

// A petted belly rest on the sidewalk never grabs within the first 1.1 s. After that it is polled
// in 0.02 s steps for up to 8 s more, and seeds where it never springs are skipped. While she
// grabs, petting is refused and a late release leaves the grab running. Then she bolts, hopping
// with her feet above the 185 line. More than half of the 20 seeds must spring.
TEST(StreetCatPetting, TheBellyTrapSpringsAndALateReleaseLeavesItAlone) {
    int sprung = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Stage stage = quiet_stage(seed);
        Cat cat(cat_sheet(), stage, 212);
        to_sidewalk(cat, stage);
        cat.rest(stage, Rest::Belly, 60, 60);
        ASSERT_TRUE(cat.pet_began(stage));
        live(cat, stage, 1.1);
        EXPECT_NE(cat.animation(), "grab");  // never in the first 1.2 s
        for (int i = 0; i < 400 && cat.animation() != "grab"; ++i) live(cat, stage, 0.02);
        if (cat.animation() != "grab") continue;
        ++sprung;
        EXPECT_FALSE(cat.petted());
        EXPECT_FALSE(cat.pet_began(stage));  // no holding her while she grabs
        cat.pet_ended(stage);                // the user lets go late
        EXPECT_EQ(cat.animation(), "grab");
        EXPECT_TRUE(resting_in(cat, Rest::Belly));
        live(cat, stage, 1.25);
        const auto* w = std::get_if<mode::Walking>(&cat.mode());
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->run);
        EXPECT_LT(cat.feet(stage).y, 185);  // hopping as she bolts
    }
    EXPECT_GT(sprung, 10);
}

// Petting a curled sleeper on either level first makes her twitch without leaving her idle mood.
// By 3.1 s she has uncurled into a loaf on the railing or a flop on the sidewalk.
TEST(StreetCatPetting, ACurledSleeperTwitchesThenUncurls) {
    for (const bool sidewalk : {false, true}) {
        Stage stage = quiet_stage();
        Cat cat(cat_sheet(), stage, 212);
        if (sidewalk) to_sidewalk(cat, stage);
        cat.rest(stage, Rest::Curled, 60, 60);
        ASSERT_TRUE(cat.pet_began(stage));
        live(cat, stage, 0.1);
        EXPECT_EQ(cat.mood(), Mood::Idle);
        EXPECT_EQ(cat.animation(), "curlTwitch");
        live(cat, stage, 3.0);
        EXPECT_TRUE(resting_in(cat, sidewalk ? Rest::Flop : Rest::Loaf));
    }
}

// After 0.5 s of petting, the release depends on her pose. Sitting gives a Reacting afterglow,
// standing stays standing, curled goes back to dozing, and a loaf stays an idle loaf.
TEST(StreetCatPetting, LettingGoAnswersByPose) {
    struct Case {
        const char* name;
        std::function<void(Cat&, Stage&)> setup;
        std::size_t mode;
        Mood mood;
        const char* animation;
    };
    const Case cases[] = {
        {"sitting", sit_down, 0, Mood::Reacting, "afterglow"},
        {"standing", stand_up, 2, Mood::Idle, "stand"},
        {"curled", [](Cat& c, Stage& s) { c.rest(s, Rest::Curled, 60, 60); }, 1, Mood::Dozing, "curl"},
        {"loaf", [](Cat& c, Stage& s) { c.rest(s, Rest::Loaf, 60, 60); }, 1, Mood::Idle, "loaf"},
    };
    for (const Case& c : cases) {
        Stage stage = quiet_stage();
        Cat cat(cat_sheet(), stage, 212);
        c.setup(cat, stage);
        ASSERT_TRUE(cat.pet_began(stage));
        live(cat, stage, 0.5);
        cat.pet_ended(stage);
        EXPECT_FALSE(cat.petted());
        EXPECT_EQ(cat.mode().index(), c.mode) << c.name;
        EXPECT_EQ(cat.mood(), c.mood) << c.name;
        EXPECT_EQ(cat.animation(), c.animation) << c.name;
    }
    // The afterglow holds for 2.5 s and then she sits as usual.
    Stage stage = quiet_stage();
    Cat cat(cat_sheet(), stage, 212);
    ASSERT_TRUE(cat.pet_began(stage));
    live(cat, stage, 0.5);
    const std::string held(cat.sheet().anims.at("purring").steps[0].frame);
    cat.pet_ended(stage);
    // The afterglow is still showing 2.4 s after release and has ended by 2.6 s, when she is idle
    // again.
    live(cat, stage, 2.4);
    EXPECT_EQ(cat.animation(), "afterglow");
    live(cat, stage, 0.2);
    EXPECT_EQ(cat.animation(), "idle");
    EXPECT_EQ(cat.mood(), Mood::Idle);
    EXPECT_FALSE(held.empty());
}

// On her own level the result depends on |dx|. Up to 5 she stands (2). From 6 to 64 she crouches
// (5) aimed at the click. From 65 she walks (3) to it and sits, and from 111 she runs. On the
// other level she crouches up to 74 and jumps straight there. Beyond that she walks to a point 36
// px short on her side, then jumps: 75 becomes 39, and -120 becomes -84, at a run.
TEST(StreetCatStreetClicks, NearSheCrouchesFarSheWalks) {
    struct Case {
        bool other_level;
        double dx;
        std::size_t mode;
        bool run;
        double target_dx;  // where she heads, from her
    };
    const Case cases[] = {
        {false, 5, 2, false, 0},    {false, 6, 5, false, 6},     {false, 64, 5, false, 64},
        {false, -64, 5, false, -64}, {false, 65, 3, false, 65},  {false, -110, 3, false, -110},
        {false, 111, 3, true, 111},  {true, 10, 5, false, 10},   {true, 74, 5, false, 74},
        {true, 75, 3, false, 39},    {true, -120, 3, true, -84},
    };
    for (const Case& c : cases) {
        Stage stage = quiet_stage();
        Cat cat(cat_sheet(), stage, 212);
        const Lane level = c.other_level ? Lane::Sidewalk : Lane::Rail;
        const double x = 212 + c.dx;
        cat.noticed(stage, level, x);
        SCOPED_TRACE(::testing::Message() << c.other_level << " " << c.dx);
        EXPECT_EQ(cat.mode().index(), c.mode);
        // At dx 5 she stands in place, so her facing is not checked.
        if (c.dx != 5) {
            EXPECT_EQ(cat.facing(), c.dx > 0 ? 1 : -1);
        }
        if (const auto* k = std::get_if<mode::Crouching>(&cat.mode())) {
            EXPECT_EQ(k->lane, level);
            EXPECT_DOUBLE_EQ(k->target, 212 + c.target_dx);
        }
        if (const auto* w = std::get_if<mode::Walking>(&cat.mode())) {
            EXPECT_EQ(w->run, c.run);
            EXPECT_DOUBLE_EQ(w->target, 212 + c.target_dx);
            if (c.other_level) {
                const auto* jump = std::get_if<arrival::Jump>(&w->then);
                ASSERT_NE(jump, nullptr);
                EXPECT_EQ(jump->lane, level);
                EXPECT_DOUBLE_EQ(jump->x, x);
            } else {
                EXPECT_TRUE(std::holds_alternative<arrival::Sit>(w->then));
            }
        }
    }
}

// A curled sleeper on the railing, clicked 88 px away, only wakes with a startle and stays at 212.
// A cat in mid-jump ignores a click on the other level.
TEST(StreetCatStreetClicks, ASleeperOnlyWakesAndAJumperIgnoresIt) {
    Stage stage = quiet_stage();
    Cat cat(cat_sheet(), stage, 212);
    cat.rest(stage, Rest::Curled, 60, 60);
    cat.noticed(stage, Lane::Rail, 300);
    EXPECT_TRUE(in<mode::Sitting>(cat));
    EXPECT_EQ(cat.animation(), "startle");
    EXPECT_EQ(cat.x(), 212);

    Stage stage2 = quiet_stage();
    Cat jumper(cat_sheet(), stage2, 212);
    mid_jump(jumper, stage2);
    jumper.noticed(stage2, Lane::Sidewalk, 100);
    EXPECT_TRUE(in<mode::Jumping>(jumper));
}

// A fright while on the railing never starts a crouch or leaves the railing. Sitting and resting
// cats startle, and a walking cat keeps walking.
TEST(StreetCatFrights, AFleeingCatOnTheRailingNeverFleesFurther) {
    struct Case {
        const char* name;
        std::function<void(Cat&, Stage&)> setup;
        const char* animation;
    };
    const Case cases[] = {
        {"sitting", [](Cat&, Stage&) {}, "startle"},
        {"resting", [](Cat& c, Stage& s) { c.rest(s, Rest::Flop, 30, 30); }, "startle"},
        {"walking", [](Cat& c, Stage& s) { c.walk(s, false, arrival::Sit{}, 300); }, "walk"},
    };
    for (const Case& c : cases) {
        Stage stage = quiet_stage();
        Cat cat(cat_sheet(), stage, 212);
        c.setup(cat, stage);
        cat.flee(stage, 200);
        EXPECT_EQ(cat.lane(), Lane::Rail) << c.name;
        EXPECT_FALSE(in<mode::Crouching>(cat)) << c.name;
        EXPECT_EQ(cat.animation(), c.animation) << c.name;
    }
}

// Trouble comes 15 px to either side of a petted cat on the sidewalk. She stops being petted,
// shows one bang, and crouches to leap up to the railing. away * -from being at least 360 means
// she lands at least 24 px from the trouble, on the far side, and no more than 40 px from where
// she was. She is on the railing 0.8 s later.
TEST(StreetCatFrights, OnTheSidewalkSheLeapsUpAwayFromTrouble) {
    for (const double from : {-15.0, 15.0}) {
        Stage stage = quiet_stage();
        Cat cat(cat_sheet(), stage, 212);
        to_sidewalk(cat, stage);
        ASSERT_TRUE(cat.pet_began(stage));
        stage.floats.clear();
        cat.flee(stage, 212 + from);
        EXPECT_FALSE(cat.petted());
        EXPECT_EQ(icons(stage), std::vector<std::string>{"bang"});
        const auto* k = std::get_if<mode::Crouching>(&cat.mode());
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->lane, Lane::Rail);
        const double away = wrapped_distance(212, k->target, 960);
        EXPECT_GE(away * -from, 24 * 15) << from;
        EXPECT_LE(std::abs(away), 40);
        live(cat, stage, 0.8);
        EXPECT_EQ(cat.lane(), Lane::Rail);
    }
}

// A startle depends on her mode. Sitting or resting gives a startle with a bang, and a resting cat
// ends in the sitting mode. A grumpy cat stays grumpy without a bang, and a standing cat stays
// standing with a bang. A walking cat keeps walking, and a petted cat stays idle, both silently.
TEST(StreetCatFrights, ASuddenNoiseStartlesByMode) {
    struct Case {
        const char* name;
        std::function<void(Cat&, Stage&)> setup;
        std::size_t mode;
        const char* animation;
        bool bang;
    };
    const Case cases[] = {
        {"sitting", [](Cat&, Stage&) {}, 0, "startle", true},
        {"reacting", [](Cat& c, Stage& s) { c.annoyed(s, 230); }, 0, "grumpy", false},
        {"resting", [](Cat& c, Stage& s) { c.rest(s, Rest::Loaf, 30, 30); }, 0, "startle", true},
        {"standing", stand_up, 2, "stand", true},
        {"walking", [](Cat& c, Stage& s) { c.walk(s, false, arrival::Sit{}, 300); }, 3, "walk", false},
        {"petted", [](Cat& c, Stage& s) { (void)c.pet_began(s); }, 0, "idle", false},
    };
    for (const Case& c : cases) {
        Stage stage = quiet_stage();
        Cat cat(cat_sheet(), stage, 212);
        c.setup(cat, stage);
        stage.floats.clear();
        cat.startle(stage);
        EXPECT_EQ(cat.mode().index(), c.mode) << c.name;
        EXPECT_EQ(cat.animation(), c.animation) << c.name;
        EXPECT_EQ(icons(stage).size(), c.bang ? 1u : 0u) << c.name;
    }
}

}  // namespace
}  // namespace kumiro::street
