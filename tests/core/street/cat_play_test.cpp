// Kumiro at play and on the lookout: the feather on a string, blowing leaves, her looks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/street/cat.hpp"
#include "tests/core/street/cat_fixture.hpp"

namespace kumiro::street {
namespace {

using cat_testing::cat_sheet;
using cat_testing::in;
using cat_testing::live;
using cat_testing::quiet_stage;
using cat_testing::resting_in;

// A feather held still at screen (x, y) that last moved `ago` seconds before now.
Toy& dangle(Stage& stage, double x, double y, double ago = 0) {
    Toy toy;
    toy.held = true;
    toy.at = toy.before = {x, y};
    toy.top = {x, y - 20};
    toy.last_fast = stage.now - ago;
    stage.toys.push_back(toy);
    return stage.toys.back();
}

// The cat at 212 on the railing (her screen x 212, her feet at y 141).
struct Street {
    Stage stage = quiet_stage();
    Cat cat{cat_sheet(), stage, 212};
    void step(double seconds) { live(cat, stage, seconds); }
};

TEST(StreetCatFeather, AFreshFeatherNearbyIsStalked) {
    Street s;
    dangle(s.stage, 262, 130);
    s.step(0.02);
    EXPECT_TRUE(in<mode::Stalking>(s.cat));
    EXPECT_TRUE(s.cat.playing());
    EXPECT_EQ(s.cat.animation(), "wiggle");
    EXPECT_EQ(s.cat.status(), "stalking · idle · wiggle · railing · playing");
}

TEST(StreetCatFeather, AFarFeatherIsTrottedToAndFollowed) {
    Street s;
    Toy& toy = dangle(s.stage, 362, 130);
    s.step(0.02);
    const auto* w = std::get_if<mode::Walking>(&s.cat.mode());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->run);
    EXPECT_TRUE(std::holds_alternative<arrival::Stalk>(w->then));
    EXPECT_DOUBLE_EQ(w->target, 322);  // 40 short, on her side
    toy.at.x = 402;
    toy.last_fast = s.stage.now;
    s.step(0.02);
    w = std::get_if<mode::Walking>(&s.cat.mode());
    ASSERT_NE(w, nullptr);
    EXPECT_DOUBLE_EQ(w->target, 362);
    s.step(4);  // arrived and creeping
    EXPECT_TRUE(in<mode::Stalking>(s.cat) || in<mode::Jumping>(s.cat) ||
                in<mode::Landing>(s.cat) || in<mode::Standing>(s.cat));
    EXPECT_TRUE(s.cat.playing());
}

TEST(StreetCatFeather, AStaleFeatherLosesHerAndALetGoEndsTheGame) {
    struct Case {
        const char* name;
        bool far;          // trotting towards it rather than stalking
        bool let_go;       // released, or left still for more than 5 s
        std::size_t mode;
        const char* animation;
        double until;      // for standing: seconds from now
    };
    const Case cases[] = {
        {"stale while stalking", false, false, 0, "groom", 0},
        {"let go while stalking", false, true, 2, "stand", 1.5},
        {"let go while trotting", true, true, 2, "stand", 1.0},
    };
    for (const Case& c : cases) {
        Street s;
        Toy& toy = dangle(s.stage, c.far ? 362 : 262, 130);
        s.step(0.02);
        ASSERT_TRUE(s.cat.playing());
        if (c.let_go) {
            toy.held = false;
        } else {
            toy.last_fast = s.stage.now - 5.1;
        }
        s.step(0.02);
        EXPECT_FALSE(s.cat.playing()) << c.name;
        EXPECT_EQ(s.cat.mode().index(), c.mode) << c.name;
        EXPECT_EQ(s.cat.animation(), c.animation) << c.name;
        if (const auto* st = std::get_if<mode::Standing>(&s.cat.mode())) {
            EXPECT_NEAR(st->until, s.stage.now + c.until, 1e-9) << c.name;
        }
    }
}

TEST(StreetCatFeather, SheIgnoresAStillFeatherUntilItMoves) {
    Street s;
    Toy& toy = dangle(s.stage, 262, 130, 3);  // still for 3 s: neither fresh nor stale
    s.step(0.1);
    EXPECT_FALSE(s.cat.playing());
    EXPECT_TRUE(in<mode::Sitting>(s.cat));
    toy.last_fast = s.stage.now;
    s.step(0.02);
    EXPECT_TRUE(s.cat.playing());
}

TEST(StreetCatFeather, APounceLeapsSwatsOrJumpsStraightUp) {
    struct Case {
        const char* name;
        double dx;     // from her screen x
        double above;  // above her feet
        const char* animation;
        Lane lane;
        double height;
    };
    const Case cases[] = {
        // Low and still beside her on her level: a leap onto it.
        {"leap", 20, 5, "leap", Lane::Rail, 7},
        // Down on the sidewalk: a leap down to it.
        {"down", 20, -40, "leap", Lane::Sidewalk, 7},
        // Just out of the band above her head and close: up on her hind legs.
        {"swat", 10, 28, "swat", Lane::Rail, 0},
        // High above her: straight up, as high as she can.
        {"straight up", 10, 60, "leap", Lane::Rail, 42},
    };
    for (const Case& c : cases) {
        Street s;
        Toy& toy = dangle(s.stage, 212 + c.dx, 141 - c.above, 1.3);
        toy.last_fast = s.stage.now;  // fresh: the game begins
        s.step(0.02);
        ASSERT_TRUE(in<mode::Stalking>(s.cat)) << c.name;
        // Then it hangs still, though never so long that she loses interest.
        for (int i = 0; i < 300 && in<mode::Stalking>(s.cat); ++i) {
            toy.last_fast = s.stage.now - 1.3;
            s.step(0.02);
        }
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.cat.animation(), c.animation);
        if (const auto* j = std::get_if<mode::Jumping>(&s.cat.mode())) {
            EXPECT_EQ(j->to_lane, c.lane);
            EXPECT_EQ(j->height, c.height);
            EXPECT_NEAR(j->dx, c.dx, 1e-9);
        } else {
            ASSERT_TRUE(in<mode::Standing>(s.cat));
            EXPECT_DOUBLE_EQ(toy.before.x, toy.at.x - 2);  // batted away from her
            EXPECT_DOUBLE_EQ(toy.before.y, toy.at.y + 0.06);
        }
    }
}

TEST(StreetCatFeather, LandingUnderTheFeatherKnocksIt) {
    Street s;
    Toy& toy = dangle(s.stage, 232, 136);
    s.step(0.02);
    toy.last_fast = s.stage.now - 1.3;
    for (int i = 0; i < 300 && !in<mode::Landing>(s.cat); ++i) s.step(0.02);
    ASSERT_TRUE(in<mode::Landing>(s.cat));
    EXPECT_DOUBLE_EQ(toy.before.x, toy.at.x - 3);
    EXPECT_DOUBLE_EQ(toy.before.y, toy.at.y + 0.06);
}

TEST(StreetCatFeather, ACurledSleeperWakesOnlyForAFreshFeatherClose) {
    struct Case {
        double dx;
        double ago;
        bool wakes;
    };
    const Case cases[] = {{50, 0, true}, {51, 0, false}, {20, 0.5, false}, {-30, 0.1, true}};
    for (const Case& c : cases) {
        Street s;
        s.cat.rest(s.stage, Rest::Curled, 60, 60);
        dangle(s.stage, 212 + c.dx, 130, c.ago);
        s.cat.update(s.stage, {}, 0.02);
        EXPECT_EQ(s.cat.animation() == "startle", c.wakes) << c.dx;
        EXPECT_EQ(resting_in(s.cat, Rest::Curled), !c.wakes) << c.dx;
    }
}

TEST(StreetCatFeather, AnAwakeRestGetsUpToPlay) {
    Street s;
    s.cat.rest(s.stage, Rest::Loaf, 60, 60);
    dangle(s.stage, 262, 130);
    s.step(0.02);
    EXPECT_TRUE(in<mode::Stalking>(s.cat));
    EXPECT_TRUE(s.cat.playing());
}

TEST(StreetCatLeaves, SheWatchesOrPouncesOnAPassingLeafAndRests) {
    int pounces = 0, watches = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Stage stage = quiet_stage(seed);
        Cat cat(cat_sheet(), stage, 212);
        Leaf leaf;
        leaf.x = 262;
        leaf.y = leaf.rest = 190;
        leaf.vx = 20;
        stage.leaves.push_back(leaf);
        stage.leaves.push_back(leaf);
        stage.leaves[1].x = 252;
        live(cat, stage, 0.02);
        EXPECT_TRUE(stage.leaves[0].watched);
        EXPECT_FALSE(stage.leaves[1].watched);  // one leaf at a time
        if (const auto* k = std::get_if<mode::Crouching>(&cat.mode())) {
            ++pounces;
            EXPECT_EQ(k->lane, Lane::Sidewalk);
            const double lead = wrapped_distance(212, k->target, 960);
            EXPECT_GE(lead, 0.75 * 20 + 50 - 1e-9);
            EXPECT_LE(lead, 1.05 * 20 + 50 + 1e-9);
            live(cat, stage, 1.5);
            EXPECT_EQ(cat.lane(), Lane::Sidewalk);
        } else {
            ++watches;
            EXPECT_TRUE(in<mode::Sitting>(cat));
            live(cat, stage, 3.9);  // the next leaf waits at least 4 s
            EXPECT_FALSE(stage.leaves[1].watched);
        }
    }
    EXPECT_GT(pounces, 5);
    EXPECT_GT(watches, 5);
}

// One sitting cat looking for a step at t = 5 s, facing right, eyes at y 113.
struct Looking : Street {
    Looking() {
        stage.now = 5;
        stage.last_activity = 5;
    }
    void point(double x, double y) {
        stage.pointer = {true, x, y};
    }
    std::string look(std::span<const Onlooker> onlookers = {}) {
        cat.update(stage, onlookers, 0.02);
        return std::string(cat.animation());
    }
};

TEST(StreetCatLooks, SheLooksWhereThePointerIs) {
    struct Case {
        double x, y;
        const char* look;
    };
    // t is the pointer's x less 220, a little ahead of her chest.
    const Case cases[] = {
        {262, 120, "look:look_r"}, {227, 120, "look:look_r"}, {226, 120, "look:sit"},
        {214, 120, "look:sit"},    {213, 120, "look:look_l"}, {262, 97, "look:look_r"},
        {262, 96, "look:look_up_r"}, {225, 80, "look:look_up_r"}, {224, 80, "look:look_up"},
        {208, 80, "look:look_up"}, {207, 80, "look:look_l"},
    };
    for (const Case& c : cases) {
        Looking s;
        s.point(c.x, c.y);
        EXPECT_EQ(s.look(), c.look) << c.x << "," << c.y;
        EXPECT_EQ(s.cat.facing(), 1);
    }
}

TEST(StreetCatLooks, BehindHerSheTurnsRoundAtMostEveryTwoSeconds) {
    Looking s;
    s.point(150, 120);
    s.look();
    EXPECT_EQ(s.cat.facing(), -1);
    s.point(290, 120);  // now behind her again
    s.stage.now += 1;
    EXPECT_EQ(s.look(), "look:look_l");
    EXPECT_EQ(s.cat.facing(), -1);
    s.stage.now += 1.1;
    s.stage.last_activity = s.stage.now;
    s.look();
    EXPECT_EQ(s.cat.facing(), 1);
}

TEST(StreetCatLooks, TheFirstThingThatHoldsHerEyeWins) {
    const Onlooker person{180, 150};  // low and behind: look_l
    struct Case {
        const char* name;
        std::function<void(Looking&)> setup;
        bool person;
        const char* look;
    };
    const Case cases[] = {
        {"feather over pointer",
         [](Looking& s) {
             s.point(262, 120);
             dangle(s.stage, 224, 60, 3);
         },
         true, "look:look_up"},
        {"pointer over a person", [](Looking& s) { s.point(262, 120); }, true, "look:look_r"},
        {"an old pointer is ignored",
         [](Looking& s) {
             s.point(262, 120);
             s.stage.last_activity = 1.9;
         },
         true, "look:look_l"},
        {"a far pointer is ignored", [](Looking& s) { s.point(323, 120); }, true, "look:look_l"},
        {"a moving leaf over the train",
         [](Looking& s) {
             Leaf leaf;
             leaf.x = 262;
             leaf.y = 125;
             leaf.rest = 190;
             s.stage.leaves.push_back(leaf);
             s.stage.train = {true, 300, 1, 50};
         },
         true, "look:look_r"},
        {"the train over a person", [](Looking& s) { s.stage.train = {true, 300, 1, 50}; }, true,
         "look:look_up_r"},
        {"a person over a bird",
         [](Looking& s) {
             Bird bird;
             bird.visible = true;
             bird.at = {290, 60};
             s.stage.birds.push_back(bird);
         },
         true, "look:look_l"},
        {"a bird when nothing else",
         [](Looking& s) {
             Bird bird;
             bird.visible = true;
             bird.at = {290, 60};
             s.stage.birds.push_back(bird);
         },
         false, "look:look_up_r"},
    };
    for (const Case& c : cases) {
        Looking s;
        c.setup(s);
        const Onlooker people[] = {person};
        EXPECT_EQ(s.look(c.person ? std::span<const Onlooker>(people) : std::span<const Onlooker>()),
                  c.look)
            << c.name;
    }
}

TEST(StreetCatLooks, WithNothingToSeeSheGlancesAroundNowAndThen) {
    Looking s;
    s.point(262, 120);
    EXPECT_EQ(s.look(), "look:look_r");
    s.stage.pointer.inside = false;
    s.stage.now += 0.02;
    EXPECT_EQ(s.look(), "glance");  // back to idle, and a glance is due
    live(s.cat, s.stage, 2.24);     // at most 2 s, then the closing "sit"
    EXPECT_EQ(s.cat.animation(), "idle");
    live(s.cat, s.stage, 0.7);      // the next glance is at least 3 s after the last
    EXPECT_EQ(s.cat.animation(), "idle");
}

TEST(StreetCatLooks, StandingSheTurnsTowardsWhatSheWatches) {
    Looking s;
    s.cat.noticed(s.stage, Lane::Rail, 212);  // stand for 1.5 s
    ASSERT_TRUE(in<mode::Standing>(s.cat));
    s.point(203, 120);  // 9 pixels behind: not enough
    s.look();
    EXPECT_EQ(s.cat.facing(), 1);
    s.point(201, 120);
    s.look();
    EXPECT_EQ(s.cat.facing(), -1);
    s.point(262, 120);
    s.stage.now += 0.5;
    s.look();
    EXPECT_EQ(s.cat.facing(), -1);  // she turned less than 1.2 s ago
}

}  // namespace
}  // namespace kumiro::street
