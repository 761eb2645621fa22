// Kumiro and the townsfolk: photos, waves, calls, come-here, walking along.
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

// What might keep her from answering, each set up on a fresh cat at 212 on the railing.
struct Busy {
    // Printed with each failing expectation, to tell which setup broke.
    const char* name;
    std::function<void(Cat&, Stage&)> setup;
};

// Built once in a function-local static and shared by the photo, call and beckon tests; every test
// applies a setup to a fresh cat at 212 on its own stage, so the list holds no state between uses.
const std::vector<Busy>& busy_cats() {
    static const std::vector<Busy> all = {
        {"walking", [](Cat& c, Stage& s) { c.walk(s, false, arrival::Sit{}, 300); }},
        {"petted", [](Cat& c, Stage& s) { ASSERT_TRUE(c.pet_began(s)); }},
        {"dozing", [](Cat& c, Stage&) { c.doze(60); }},
        {"reacting", [](Cat& c, Stage& s) { c.annoyed(s, 230); }},
        {"crouching", [](Cat& c, Stage& s) { c.noticed(s, Lane::Rail, 250); }},
    };
    return all;
}

TEST(StreetCatFolk, APhotoGetsAPoseOrHerBack) {
    int poses = 0, backs = 0;
    // Two hundred seeds let the random choice show both outcomes: poses must outnumber turned
    // backs, and at least one back must occur.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Stage stage = quiet_stage(seed);
        Cat cat(cat_sheet(), stage, 212);
        // The photographer at 170 is left of her 212, so a pose faces -1 towards them and a turned
        // back faces +1 away.
        const bool posed = cat.photographed(stage, 170);  // the camera is to her left
        EXPECT_EQ(cat.mood(), Mood::Reacting);
        if (posed) {
            ++poses;
            EXPECT_EQ(cat.animation(), "pose");
            EXPECT_EQ(cat.facing(), -1);
        } else {
            ++backs;
            EXPECT_EQ(cat.animation(), "groom");
            EXPECT_EQ(cat.facing(), 1);
        }
        // 2.1 s outlasts the fixture groom's two 750 ms steps, so either reaction has finished and
        // she sits idle again.
        live(cat, stage, 2.1);  // either way she sits as before afterwards
        EXPECT_EQ(cat.animation(), "idle");
        EXPECT_EQ(cat.mood(), Mood::Idle);
    }
    EXPECT_GT(poses, backs);
    EXPECT_GT(backs, 0);
    // A busy cat must refuse the photo and keep the animation she already had.
    for (const Busy& b : busy_cats()) {
        Stage stage = quiet_stage();
        Cat cat(cat_sheet(), stage, 212);
        b.setup(cat, stage);
        // Copied into a string before the call, so the comparison afterwards is against what she
        // showed beforehand.
        const std::string animation(cat.animation());
        EXPECT_FALSE(cat.photographed(stage, 170)) << b.name;
        EXPECT_EQ(cat.animation(), animation) << b.name;
    }
}

// With liking 0.9 some of 30 seeds purr and with 0.5 none do; the test splits at 0.75, so the
// check holds for any cut the code uses between those two likings.
TEST(StreetCatFolk, AWaveIsAnsweredByHowMuchSheLikesThem) {
    for (const double liking : {0.9, 0.5}) {
        int purrs = 0, others = 0;
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            Stage stage = quiet_stage(seed);
            Cat cat(cat_sheet(), stage, 212);
            // The waver at 170 is to her left, so she turns to face -1 whatever her answer.
            cat.greeted(stage, 170, liking);
            EXPECT_EQ(cat.facing(), -1);
            EXPECT_EQ(cat.mood(), Mood::Reacting);
            const auto r = cat.last_reaction();
            ASSERT_TRUE(r);
            if (*r == Reaction::Purr) {
                ++purrs;
            } else {
                ++others;
                EXPECT_TRUE(*r == Reaction::SlowBlink || *r == Reaction::Meow);
            }
        }
        if (liking > 0.75) {
            EXPECT_GT(purrs, 0);
        } else {
            EXPECT_EQ(purrs, 0);
        }
        EXPECT_GT(others, 0);
    }
}

// A call to an idle sitter gets a meow and adds exactly one float; every busy setup refuses.
TEST(StreetCatFolk, SheMeowsBackOnlyWhenSittingIdle) {
    Stage stage = quiet_stage();
    Cat cat(cat_sheet(), stage, 212);
    EXPECT_TRUE(cat.call_out(stage, 260));
    EXPECT_EQ(cat.animation(), "meow");
    EXPECT_EQ(stage.floats.size(), 1u);
    for (const Busy& b : busy_cats()) {
        Stage s2 = quiet_stage();
        Cat busy(cat_sheet(), s2, 212);
        b.setup(busy, s2);
        EXPECT_FALSE(busy.call_out(s2, 260)) << b.name;
    }
}

// Both ways of asking her over must be refused, and the variant's alternative index must stay the
// same, so a refusal changes no mode.
TEST(StreetCatFolk, ABeckonIsRefusedWhileSheIsBusy) {
    for (const Busy& b : busy_cats()) {
        Stage stage = quiet_stage();
        Cat cat(cat_sheet(), stage, 212);
        b.setup(cat, stage);
        const std::size_t mode = cat.mode().index();
        EXPECT_FALSE(cat.beckoned(stage, 150, 1.0)) << b.name;
        EXPECT_FALSE(cat.come_to(stage, 150, true)) << b.name;
        EXPECT_EQ(cat.mode().index(), mode) << b.name;
    }
    // The glow after a stroke is no reason to stay.
    Stage stage = quiet_stage();
    Cat cat(cat_sheet(), stage, 212);
    ASSERT_TRUE(cat.pet_began(stage));
    // Half a second of petting, then its end, leaves her in the afterglow animation, from which
    // come_to must still be accepted.
    live(cat, stage, 0.5);
    cat.pet_ended(stage);
    ASSERT_EQ(cat.animation(), "afterglow");
    EXPECT_TRUE(cat.come_to(stage, 150, true));
    // Nor from a flop.
    Stage stage2 = quiet_stage();
    Cat flop(cat_sheet(), stage2, 212);
    // A flop rest, unlike the afterglow, refuses the come-here.
    flop.rest(stage2, Rest::Flop, 30, 30);
    EXPECT_FALSE(flop.come_to(stage2, 150, true));
}

TEST(StreetCatFolk, ABeckonedCatComesOrYawnsAtTheCaller) {
    int comes = 0, stays = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Stage stage = quiet_stage(seed);
        Cat cat(cat_sheet(), stage, 212);
        // With liking 0.2, going by the figure of 0.41 for coming given below, 40 seeds should
        // give more stays than comes but at least one come.
        if (cat.beckoned(stage, 150, 0.2)) {
            ++comes;
            // Coming over either starts a walk or a crouch before a hop, and in both cases a note
            // float is added.
            EXPECT_TRUE(in<mode::Walking>(cat) || in<mode::Crouching>(cat));
            EXPECT_EQ(stage.floats.back().icon, "note");
        } else {
            ++stays;
            EXPECT_EQ(cat.facing(), -1);
            EXPECT_EQ(cat.mood(), Mood::Reacting);
            EXPECT_TRUE(cat.animation() == "yawn" || cat.animation() == "groom");
        }
    }
    EXPECT_GT(comes, 0);
    EXPECT_GT(stays, comes);  // 0.3 + 0.55 · 0.2 = 0.41
}

// Each row places the caller relative to her at 212, from the railing or the sidewalk, and names
// the expected mode index: 3 is the Walking alternative and 5 Crouching, as the get_if checks
// below read them.
TEST(StreetCatFolk, ComingOverFromEachLevel) {
    struct Case {
        bool sidewalk;
        double caller_dx;  // the caller's street x, from her
        bool stand;
        std::size_t mode;
        bool run;
        double target_dx;
    };
    // Row two stops 24 short of the caller, at -31 + 24 = -7; row three's caller at 412 is past
    // the 296 margin, so the walk ends 24 inside it, at 272, and the jump aims at 296.
    const Case cases[] = {
        {false, 30, true, 5, false, 30},     // hop straight down
        {false, -31, true, 3, true, -7},     // along the railing, 24 short, then down
        {false, 200, true, 3, true, 60},     // the caller off screen: met at the view's edge
        {true, 40, true, 3, false, 40},
        {true, -41, false, 3, true, -41},
    };
    for (const Case& c : cases) {
        Stage stage = quiet_stage();
        Cat cat(cat_sheet(), stage, 212);
        // The sidewalk rows first jump her down on the spot, so she starts there standing at 212.
        if (c.sidewalk) to_sidewalk(cat, stage);
        ASSERT_TRUE(cat.come_to(stage, 212 + c.caller_dx, c.stand));
        SCOPED_TRACE(::testing::Message() << c.sidewalk << " " << c.caller_dx);
        EXPECT_EQ(cat.mode().index(), c.mode);
        if (const auto* k = std::get_if<mode::Crouching>(&cat.mode())) {
            EXPECT_EQ(k->lane, Lane::Sidewalk);
            EXPECT_DOUBLE_EQ(k->target, 212 + c.target_dx);
        }
        if (const auto* w = std::get_if<mode::Walking>(&cat.mode())) {
            EXPECT_EQ(w->run, c.run);
            EXPECT_DOUBLE_EQ(w->target, 212 + c.target_dx);
            if (!c.sidewalk) {
                const auto* jump = std::get_if<arrival::Jump>(&w->then);
                ASSERT_NE(jump, nullptr);
                EXPECT_EQ(jump->lane, Lane::Sidewalk);
                // From the railing the walk ends in a jump to the sidewalk at the caller's x
                // capped at 296: min(181, 296) = 181 for the left caller, min(412, 296) = 296 for
                // the far one.
                EXPECT_DOUBLE_EQ(jump->x, std::min(212 + c.caller_dx, 296.0));
            } else {
                // On the sidewalk the walk ends standing only when the caller asked her to stand.
                EXPECT_EQ(std::holds_alternative<arrival::Stand>(w->then), c.stand);
            }
        }
    }
}

// tag_along answers whether she goes along with a person at the given x; being near enough,
// already reacting, or already walking still counts as a yes.
TEST(StreetCatFolk, SheWalksAlongWithSomeoneOnScreen) {
    struct Case {
        const char* name;
        std::function<void(Cat&, Stage&)> setup;
        double person_dx;
        bool answer;
        std::size_t mode;
        bool run;
    };
    // Five pixels off she answers yes but stays sitting; 18 is walked and 19 trotted; at 302, past
    // the 296 margin, she refuses; a resting or dozing cat refuses and keeps her mode.
    const Case cases[] = {
        {"sitting, near", [](Cat&, Stage&) {}, 5, true, 0, false},
        {"sitting, a few steps", [](Cat&, Stage&) {}, 18, true, 3, false},
        {"sitting, farther", [](Cat&, Stage&) {}, 19, true, 3, true},
        {"off screen", [](Cat&, Stage&) {}, 90, false, 0, false},
        {"reacting", [](Cat& c, Stage& s) { c.annoyed(s, 230); }, 30, true, 0, false},
        {"resting", [](Cat& c, Stage& s) { c.rest(s, Rest::Loaf, 30, 30); }, 30, false, 1, false},
        {"dozing", [](Cat& c, Stage&) { c.doze(60); }, 30, false, 0, false},
        {"walking on", [](Cat& c, Stage& s) { c.walk(s, true, arrival::Sit{}, 150); }, 10, true, 3,
         false},
    };
    for (const Case& c : cases) {
        Stage stage = quiet_stage();
        Cat cat(cat_sheet(), stage, 212);
        c.setup(cat, stage);
        const double x = 212 + c.person_dx;
        EXPECT_EQ(cat.tag_along(stage, x), c.answer) << c.name;
        EXPECT_EQ(cat.mode().index(), c.mode) << c.name;
        // A walk must aim exactly at the person, with the running flag choosing the trot or the
        // walk animation.
        if (const auto* w = std::get_if<mode::Walking>(&cat.mode())) {
            EXPECT_DOUBLE_EQ(w->target, x) << c.name;
            EXPECT_EQ(w->run, c.run) << c.name;
            EXPECT_EQ(cat.animation(), c.run ? "trot" : "walk") << c.name;
        }
    }
}

}  // namespace
}  // namespace kumiro::street
