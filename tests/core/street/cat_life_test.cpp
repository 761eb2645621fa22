// Kumiro on her own: her ideas, her moves, her sleepiness and what she reports.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>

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

// Decides until the idea wanted comes up (the last idea never repeats, so it always does).
bool decide_until(Cat& cat, Stage& stage, Idea wanted) {
    // Two thousand tries bound the loop, so if the idea never came up the caller's ASSERT fails
    // rather than the test hanging.
    for (int i = 0; i < 2000; ++i) {
        cat.decide(stage);
        if (cat.last_idea() == wanted) return true;
    }
    return false;
}

// Of the ten ideas only Hop and Flop weigh differently on the railing and the sidewalk.
TEST(StreetCatIdeas, WeightsDifferOnlyForHopAndFlop) {
    struct Case {
        Idea idea;
        int rail, sidewalk;
    };
    const Case cases[] = {
        {Idea::Wander, 20, 20}, {Idea::Hop, 7, 16},    {Idea::Groom, 10, 10},
        {Idea::Yawn, 5, 5},     {Idea::Loaf, 9, 9},    {Idea::Flop, 4, 12},
        {Idea::Hunt, 8, 8},     {Idea::Zoomies, 4, 4}, {Idea::Stretch, 4, 4},
        {Idea::Sit, 6, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(idea_weight(c.idea, Lane::Rail), c.rail) << int(c.idea);
        EXPECT_EQ(idea_weight(c.idea, Lane::Sidewalk), c.sidewalk) << int(c.idea);
    }
}

// choose_idea scales u by the total of the weights it may use and walks them in declared order;
// for example 27.1/77 on the railing gives 27.1, past Wander's 20 plus Hop's 7, so Groom.
TEST(StreetCatIdeas, TheDrawWalksTheWeightsInOrderWithoutTheLastIdea) {
    struct Case {
        double u;
        Lane lane;
        std::optional<Idea> last;
        Idea expected;
    };
    // Railing total 77, sidewalk 94; without Wander 57 and 74.
    const Case cases[] = {
        {0.0, Lane::Rail, std::nullopt, Idea::Wander},
        {19.9 / 77, Lane::Rail, std::nullopt, Idea::Wander},
        {20.1 / 77, Lane::Rail, std::nullopt, Idea::Hop},
        {27.1 / 77, Lane::Rail, std::nullopt, Idea::Groom},  // past the railing's 7 for Hop
        {27.1 / 94, Lane::Sidewalk, std::nullopt, Idea::Hop},  // within the sidewalk's 16
        {0.0, Lane::Rail, Idea::Wander, Idea::Hop},
        {6.9 / 57, Lane::Rail, Idea::Wander, Idea::Hop},
        {7.1 / 57, Lane::Rail, Idea::Wander, Idea::Groom},
        {0.9999, Lane::Rail, std::nullopt, Idea::Sit},
        {0.9999, Lane::Sidewalk, Idea::Sit, Idea::Stretch},
        {1.0, Lane::Sidewalk, std::nullopt, Idea::Sit},  // nothing taken: she sits
    };
    for (const Case& c : cases)
        EXPECT_EQ(choose_idea(c.u, c.lane, c.last), c.expected) << c.u << " " << int(c.lane);
}

// Across 600 decisions from seed 7, no idea may follow itself, and all ten ideas must turn up on
// each level.
TEST(StreetCatIdeas, TheLastIdeaNeverComesTwiceInARow) {
    for (const bool sidewalk : {false, true}) {
        Stage stage = quiet_stage(7);
        Cat cat(cat_sheet(), stage, 212);
        if (sidewalk) to_sidewalk(cat, stage);
        std::set<Idea> seen;
        std::optional<Idea> before;
        for (int i = 0; i < 600; ++i) {
            cat.decide(stage);
            ASSERT_TRUE(cat.last_idea());
            EXPECT_NE(cat.last_idea(), before) << i;
            before = cat.last_idea();
            seen.insert(*before);
        }
        EXPECT_EQ(seen.size(), 10u);
    }
}

// With the camera at 900 and her at 1010, every move must aim somewhere from 24 to 296 on screen
// across the loop's seam; only Zoomies runs, and only Hop crouches to the other level.
TEST(StreetCatIdeas, EveryIdeaStartsItsOwnMoveInsideTheView) {
    struct Case {
        Idea idea;
        std::size_t mode;
        Mood mood;
        const char* animation;
    };
    const Case cases[] = {
        {Idea::Wander, 3, Mood::Idle, "walk"},      {Idea::Hop, 5, Mood::Idle, "wiggle"},
        {Idea::Groom, 0, Mood::Reacting, "groom"},  {Idea::Yawn, 0, Mood::Reacting, "yawn"},
        {Idea::Loaf, 1, Mood::Idle, "loaf"},        {Idea::Flop, 1, Mood::Idle, "flop"},
        {Idea::Hunt, 5, Mood::Idle, "wiggle"},      {Idea::Zoomies, 3, Mood::Idle, "trot"},
        {Idea::Stretch, 2, Mood::Idle, "stretch"},  {Idea::Sit, 0, Mood::Idle, "idle"},
    };
    for (const Case& c : cases) {
        for (const bool sidewalk : {false, true}) {
            Stage stage = quiet_stage(3);
            // Setting both camera fields keeps the smoothed and the snapped position in agreement
            // for the screen_x checks.
            stage.camera_x = stage.snapped_camera_x = 900;  // across the loop's seam
            Cat cat(cat_sheet(), stage, 1010);
            if (sidewalk) to_sidewalk(cat, stage);
            ASSERT_TRUE(decide_until(cat, stage, c.idea));
            SCOPED_TRACE(::testing::Message() << int(c.idea) << (sidewalk ? " sidewalk" : " rail"));
            EXPECT_EQ(cat.mode().index(), c.mode);
            EXPECT_EQ(cat.mood(), c.mood);
            EXPECT_EQ(cat.animation(), c.animation);
            if (const auto* w = std::get_if<mode::Walking>(&cat.mode())) {
                const double screen = stage.screen_x(w->target);
                EXPECT_GE(screen, 24);
                EXPECT_LE(screen, 296);
                EXPECT_EQ(w->run, c.idea == Idea::Zoomies);
            }
            if (const auto* k = std::get_if<mode::Crouching>(&cat.mode())) {
                const double screen = stage.screen_x(k->target);
                EXPECT_GE(screen, 24);
                EXPECT_LE(screen, 296);
                const Lane other = sidewalk ? Lane::Rail : Lane::Sidewalk;
                EXPECT_EQ(k->lane, c.idea == Idea::Hop ? other : cat.lane());
            }
            if (const auto* s = std::get_if<mode::Standing>(&cat.mode())) {
                // A stretch holds her standing for 2.4 s from the moment of the decision.
                EXPECT_DOUBLE_EQ(s->until, stage.now + 2.4);
            }
        }
    }
}

// After the fixture's groom and yawn, two 750 ms steps, 1.6 s brings her back to idle sitting;
// after the 2 s stretch she is still standing.
TEST(StreetCatIdeas, OneShotsEndBackInTheirFollowUp) {
    struct Case {
        Idea idea;
        double after;  // seconds, past the animation's end
        std::size_t mode;
        const char* animation;
    };
    const Case cases[] = {
        {Idea::Groom, 1.6, 0, "idle"},
        {Idea::Yawn, 1.6, 0, "idle"},
        {Idea::Stretch, 2.1, 2, "stand"},  // still standing once the stretch is over
    };
    for (const Case& c : cases) {
        Stage stage = quiet_stage(5);
        Cat cat(cat_sheet(), stage, 212);
        ASSERT_TRUE(decide_until(cat, stage, c.idea));
        live(cat, stage, c.after);
        EXPECT_EQ(cat.mode().index(), c.mode) << int(c.idea);
        EXPECT_EQ(cat.mood(), Mood::Idle) << int(c.idea);
        EXPECT_EQ(cat.animation(), c.animation) << int(c.idea);
    }
}

// A walk to the spot she stands on resolves on a zero-length update, moving straight into whatever
// the arrival asks for without moving her x.
TEST(StreetCatMoves, AWalkToWhereSheStandsArrivesAtOnce) {
    struct Case {
        Arrival then;
        std::size_t mode;
        const char* animation;
    };
    const Case cases[] = {
        {arrival::Sit{}, 0, "idle"},
        {arrival::Stand{}, 2, "stand"},
        {arrival::Jump{212, Lane::Sidewalk}, 5, "wiggle"},
        {arrival::Stalk{}, 4, "wiggle"},
        {arrival::Dash{250}, 3, "trot"},
    };
    for (const Case& c : cases) {
        Stage stage = quiet_stage();
        Cat cat(cat_sheet(), stage, 212);
        cat.walk(stage, false, c.then, 212);
        cat.update(stage, {}, 0);  // no time at all: she is already there
        EXPECT_EQ(cat.mode().index(), c.mode) << c.animation;
        EXPECT_EQ(cat.animation(), c.animation);
        EXPECT_EQ(cat.x(), 212);
    }
}

// From 10 to 950 is 20 pixels left across the seam against 940 to the right, so she faces -1;
// after 0.2 s she has moved 46 · 0.2 = 9.2, and by 0.5 s the 20 pixels are covered, so she sits
// exactly at 950.
TEST(StreetCatMoves, WalksTakeTheShorterWayRoundTheLoop) {
    Stage stage = quiet_stage();
    Cat cat(cat_sheet(), stage, 10);
    cat.walk(stage, true, arrival::Sit{}, 950);  // 20 pixels to the left, across the seam
    EXPECT_EQ(cat.facing(), -1);
    live(cat, stage, 0.2);
    EXPECT_NEAR(cat.x(), 10 - 46 * 0.2, 1e-6);
    live(cat, stage, 0.3);
    EXPECT_TRUE(in<mode::Sitting>(cat));
    EXPECT_EQ(cat.x(), 950);
}

// A straight jump up arcs 12 high and every other jump 7; the duration adds |dx|/320, 0.28, the
// 44-pixel climb over 260 and the height over 220, so straight up gives 0.28 + 0.169 + 0.055 ≈
// 0.504 s.
TEST(StreetCatMoves, JumpsArcTwelveUpAndSevenOtherwise) {
    struct Case {
        bool start_on_sidewalk;
        double dx;
        Lane to;
        double height;
        double rise;  // pixels up from one level to the other
    };
    const Case cases[] = {
        {true, 0, Lane::Rail, 12, 44},
        {false, 0, Lane::Sidewalk, 7, -44},
        {false, 50, Lane::Rail, 7, 0},
        {true, -30, Lane::Sidewalk, 7, 0},
    };
    for (const Case& c : cases) {
        Stage stage = quiet_stage();
        Cat cat(cat_sheet(), stage, 212);
        if (c.start_on_sidewalk) to_sidewalk(cat, stage);
        const double target = wrap(cat.x() + c.dx, 960);
        cat.walk(stage, false, arrival::Jump{target, c.to}, cat.x());
        // 0.36 s of updates takes her past the 0.35 s crouch, so she has just taken off.
        cat.update(stage, {}, 0);  // there already: she crouches for 0.35 s
        live(cat, stage, 0.36);
        const auto* jump = std::get_if<mode::Jumping>(&cat.mode());
        ASSERT_NE(jump, nullptr);
        EXPECT_EQ(jump->height, c.height);
        EXPECT_NEAR(jump->dx, c.dx, 1e-9);
        EXPECT_NEAR(jump->duration,
                    std::abs(c.dx) / 320 + 0.28 + std::abs(c.rise) / 260 + c.height / 220, 1e-9);
        EXPECT_EQ(cat.animation(), "leap");
    }
}

// From the sidewalk the jump up passes its midpoint still counted on the sidewalk, switches to the
// railing only on landing at 141, and after the fixture's 180 ms land animation stands.
TEST(StreetCatMoves, AJumpUpFollowsItsArcAndLandsOnTheRailing) {
    Stage stage = quiet_stage();
    Cat cat(cat_sheet(), stage, 212);
    to_sidewalk(cat, stage);
    cat.walk(stage, false, arrival::Jump{cat.x(), Lane::Rail}, cat.x());
    cat.update(stage, {}, 0);
    stage.now += 0.35;
    cat.update(stage, {}, 0.35);  // the crouch is over: she takes off
    const double duration = std::get<mode::Jumping>(cat.mode()).duration;
    stage.now += duration / 2;
    cat.update(stage, {}, duration / 2);
    // Halfway: 44 · 0.5 of the climb plus the arc's 4 · 12 · 0.25, over the sidewalk.
    EXPECT_EQ(cat.feet(stage).y, 185 - 34);
    EXPECT_EQ(cat.lane(), Lane::Sidewalk);
    stage.now += duration / 2 + 0.01;
    cat.update(stage, {}, duration / 2 + 0.01);
    EXPECT_TRUE(in<mode::Landing>(cat));
    EXPECT_EQ(cat.lane(), Lane::Rail);
    EXPECT_EQ(cat.feet(stage).y, 141);
    live(cat, stage, 0.2);
    EXPECT_TRUE(in<mode::Standing>(cat));
    EXPECT_EQ(cat.animation(), "stand");
}

// Zero, NaN and negative steps must all leave her x, height and jumping mode exactly as they were.
TEST(StreetCatMoves, NoTimeOrBrokenTimeLeavesAJumpWhereItIs) {
    Stage stage = quiet_stage();
    Cat cat(cat_sheet(), stage, 212);
    cat.walk(stage, false, arrival::Jump{260, Lane::Sidewalk}, 212);
    live(cat, stage, 0.4);
    ASSERT_TRUE(in<mode::Jumping>(cat));
    const double x = cat.x();
    const Point feet = cat.feet(stage);
    for (const double dt : {0.0, std::nan(""), -1.0}) {
        cat.update(stage, {}, dt);
        EXPECT_EQ(cat.x(), x);
        EXPECT_EQ(cat.feet(stage).y, feet.y);
        EXPECT_TRUE(in<mode::Jumping>(cat));
    }
}

// With both numbers at 1 the rest still holds at 0.98 s and is over by 1.02 s; only a loaf ends
// sitting, and only curling counts as dozing.
TEST(StreetCatMoves, ARestEndsInASitFromALoafAndAStretchOtherwise) {
    struct Case {
        Rest pose;
        std::size_t mode;
        const char* animation;
    };
    const Case cases[] = {
        {Rest::Loaf, 0, "idle"},
        {Rest::Curled, 2, "stretch"},
        {Rest::Flop, 2, "stretch"},
        {Rest::Belly, 2, "stretch"},
    };
    for (const Case& c : cases) {
        Stage stage = quiet_stage();
        Cat cat(cat_sheet(), stage, 212);
        cat.rest(stage, c.pose, 1, 1);
        EXPECT_EQ(cat.dozing(), c.pose == Rest::Curled);
        live(cat, stage, 0.98);
        EXPECT_TRUE(resting_in(cat, c.pose));
        live(cat, stage, 0.04);
        EXPECT_EQ(cat.mode().index(), c.mode) << int(c.pose);
        EXPECT_EQ(cat.mood(), Mood::Idle);
        EXPECT_EQ(cat.animation(), c.animation);
    }
}

TEST(StreetCatMoves, TheHopBouncesForAQuarterSecondAndSettles) {
    struct Case {
        double elapsed, offset;
    };
    // The offset rises to 3 over the first 0.1 s, holds, falls back and is 0 from 0.25 s on;
    // negative time gives 0.
    const Case cases[] = {{-0.01, 0}, {0, 1},    {0.05, 2},  {0.1, 3},  {0.15, 3},
                          {0.17, 2},  {0.21, 1}, {0.25, 0},  {0.28, 0}, {0.5, 0}};
    for (const Case& c : cases) EXPECT_EQ(hop_offset(c.elapsed), c.offset) << c.elapsed;

    Stage stage = quiet_stage();
    Cat cat(cat_sheet(), stage, 212);
    cat.doze(100);
    stage.now = 1;
    // Poked at 1 s, the hop is 3 high at 1.1 and back down at 1.28; after the 0.18 s update she
    // stays on the railing at 141.
    cat.poke(stage);  // a dozing sitter wakes with a start and a hop
    EXPECT_EQ(cat.animation(), "startle");
    stage.now = 1.1;
    EXPECT_EQ(cat.feet(stage).y, 141 - 3);
    stage.now = 1.28;
    EXPECT_EQ(cat.feet(stage).y, 141);
    cat.update(stage, {}, 0.18);
    stage.now = 1.3;
    EXPECT_EQ(cat.feet(stage).y, 141);
}

// in_view keeps a target 24 pixels inside each edge: an offset that would cross a margin is
// mirrored, one that fits neither way is held at the margin, and a view narrower than both margins
// gives its middle.
TEST(StreetCatMoves, InViewKeepsTargetsOnScreenMirroringAtTheEdges) {
    struct Case {
        double camera, x, offset;
        std::int32_t width;
        double screen;
    };
    const Case cases[] = {
        {0, 100, -20, 320, 80},     // room to the left: as asked
        {0, 30, -20, 320, 50},      // near the left edge a leftward offset turns right
        {0, 30, 20, 320, 50},
        {0, 290, 20, 320, 270},     // near the right edge a rightward one turns left
        {0, 30, -400, 320, 24},     // out both ways: held at the margin
        {0, 200, 400, 320, 296},
        {900, 910, -20, 320, 30},   // across the loop's seam
        {0, 10, 5, 40, 20},         // a view narrower than its margins: its middle
        {0, 10, -5, 0, 0},
    };
    for (const Case& c : cases) {
        Stage stage = quiet_stage();
        stage.geo.width = c.width;
        stage.camera_x = stage.snapped_camera_x = c.camera;
        Cat cat(cat_sheet(), stage, 212);
        const double got = cat.in_view(stage, c.x, c.offset);
        EXPECT_TRUE(std::isfinite(got));
        EXPECT_NEAR(stage.screen_x(got), c.screen, 1e-9) << c.x << " " << c.offset;
        // The answer is a street x, always wrapped into 0 to 960.
        EXPECT_GE(got, 0);
        EXPECT_LT(got, 960);
    }
}

// At screen x 12 she is inside the 24 margin of a panning view, so a single update sends her
// trotting right to a target between 170 and 250 on screen.
TEST(StreetCatMoves, SheTrotsBackIntoAPanningView) {
    Stage stage = quiet_stage();
    Cat cat(cat_sheet(), stage, 212);
    stage.pan_speed = 3;
    stage.camera_x = stage.snapped_camera_x = 200;  // she is 12 pixels in
    cat.update(stage, {}, 0.02);
    const auto* w = std::get_if<mode::Walking>(&cat.mode());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->run);
    EXPECT_GE(stage.screen_x(w->target), 170);
    EXPECT_LT(stage.screen_x(w->target), 250);
    EXPECT_EQ(cat.facing(), 1);
}

// Alone since `attention_at` (0: since the street opened), she is checked at `check_at`.
bool nods_off(std::uint64_t seed, double darkness, double attention_at, double check_at) {
    Stage stage = quiet_stage(seed);
    stage.darkness = darkness;
    Cat cat(cat_sheet(), stage, 212);
    if (attention_at > 0) {
        stage.now = attention_at;
        cat.annoyed(stage, 230);  // a glare at a dog counts as being fussed over
        stage.now += 3;
        cat.update(stage, {}, 3);
    }
    // A doze that ends just before puts the next idea after the check.
    stage.now = check_at - 5;
    cat.doze(stage.now);
    cat.update(stage, {}, 0.01);
    EXPECT_FALSE(cat.dozing());
    stage.now = check_at;
    cat.update(stage, {}, 0.01);
    // A cat that nodded off is either curled up or still sitting while the doze runs.
    if (cat.dozing()) {
        EXPECT_TRUE(resting_in(cat, Rest::Curled) || in<mode::Sitting>(cat));
    }
    return cat.dozing();
}

// The sleepy threshold is 60 - 30 · darkness seconds alone: 60 by day, 30 at night, 45 at half
// darkness; each pair of rows sits either side of it, and a sleepy cat dozes on some seeds but not
// all 40.
TEST(StreetCatSleep, SheGetsSleepyAfterAMinuteByDayAndHalfThatAtNight) {
    struct Case {
        double darkness, attention_at, check_at;
        bool may_sleep;
    };
    const Case cases[] = {
        {0, 0, 59, false}, {0, 0, 61, true},     // day: 60 s
        {1, 31, 60, false}, {1, 29, 60, true},   // night: 30 s
        {0.5, 2, 46, false}, {0.5, 0, 46, true}, // dusk: 45 s
    };
    for (const Case& c : cases) {
        int asleep = 0;
        for (std::uint64_t seed = 1; seed <= 40; ++seed)
            asleep += nods_off(seed, c.darkness, c.attention_at, c.check_at) ? 1 : 0;
        if (c.may_sleep) {
            EXPECT_GT(asleep, 5) << c.darkness << " " << c.check_at;
            EXPECT_LT(asleep, 40) << c.darkness << " " << c.check_at;
        } else {
            EXPECT_EQ(asleep, 0) << c.darkness << " " << c.check_at;
        }
    }
    for (const double d : {0.0, 0.5, 1.0}) {
        // The bound is strict: exactly the threshold is not sleepy, and 0.01 s more is.
        EXPECT_FALSE(sleepy_after(60 - 30 * d, d));
        EXPECT_TRUE(sleepy_after(60 - 30 * d + 0.01, d));
    }
}

TEST(StreetCatSleep, ADozeSendsZeesAndEnds) {
    Stage stage = quiet_stage();
    Cat cat(cat_sheet(), stage, 212);
    // doze(3) from time 0 still holds at 2.9 s and is over by 3.1 s.
    cat.doze(3);
    EXPECT_EQ(cat.animation(), "doze");
    live(cat, stage, 2.9);
    EXPECT_TRUE(cat.dozing());
    EXPECT_EQ(stage.floats.size(), 2u);  // at once and 1.6 s later
    for (const Float& f : stage.floats) EXPECT_EQ(f.icon, "zee");
    live(cat, stage, 0.2);
    EXPECT_FALSE(cat.dozing());
    EXPECT_EQ(cat.animation(), "idle");
}

// status joins mode, mood, animation and level with " · ", naming the rest pose, and adds the
// petting time while she is being stroked.
TEST(StreetCatStatus, TellsModeMoodAnimationLevelAndPetting) {
    Stage stage = quiet_stage();
    Cat cat(cat_sheet(), stage, 212);
    EXPECT_EQ(cat.status(), "sitting · idle · idle · railing");
    cat.rest(stage, Rest::Loaf, 20, 30);
    EXPECT_EQ(cat.status(), "resting(loaf) · idle · loaf · railing");
    to_sidewalk(cat, stage);
    EXPECT_EQ(cat.status(), "standing · idle · stand · sidewalk");
    // After the jump down she stands; a walk to her own x ending in a sit, settled by a zero
    // update, makes her sit before the petting begins.
    cat.walk(stage, false, arrival::Sit{}, cat.x());
    cat.update(stage, {}, 0);
    ASSERT_TRUE(cat.pet_began(stage));
    live(cat, stage, 1.5);
    EXPECT_EQ(cat.status(), "sitting · idle · knead · sidewalk · petted 1.5s");
}

TEST(StreetCatDrawing, HerSpriteStandsOnHerFeetAndTurnsWithHer) {
    Stage stage = quiet_stage();
    // Scale 2 and a quarter-pixel camera test how her screen x of 211.75 snaps to the drawn
    // position.
    stage.scale = 2;
    stage.camera_x = stage.snapped_camera_x = 0.25;
    Sheet sheet = cat_sheet();
    sheet.anchor = {20, 39};  // off-centre, so mirroring shows
    Cat cat(sheet, stage, 212);
    const Rect idle = cat.sheet().frames.at("idle0");
    // The image id and the tint pass straight through into the sprite.
    const auto right = cat.sprite(stage, 7, rgb(128, 255, 64));
    ASSERT_TRUE(right);
    EXPECT_EQ(right->image, 7u);
    EXPECT_EQ(right->source.x, idle.x);
    EXPECT_EQ(right->flip, FlipNone);
    // Her screen x 211.75 snaps to half pixels, the half rounding up to 212; the anchor
    // (20, 39) lands one row above 141.
    EXPECT_EQ(right->x, 212 - 20);
    EXPECT_EQ(right->y, 141 - 40);
    EXPECT_EQ(right->red, 128);
    EXPECT_EQ(right->blue, 64);
    cat.annoyed(stage, 100);  // she glares to the left
    const auto left = cat.sprite(stage, 7, rgb(255, 255, 255));
    ASSERT_TRUE(left);
    EXPECT_EQ(left->flip, FlipHorizontal);
    // Facing left the sprite flips and the anchor mirrors: its x becomes 56 - 20 = 36 pixels from
    // the frame's left, so 212 - 36 = 176.
    EXPECT_EQ(left->x, 212 - (56 - 20));
    EXPECT_EQ(left->source.x, cat.sheet().frames.at("tail_left").x);
    // A frame the sheet lacks draws nothing.
    Sheet bare = cat_sheet();
    // With idle0 gone the sitting sprite has no frame, so sprite returns empty.
    bare.frames.erase("idle0");
    const Cat plain(bare, stage, 212);
    EXPECT_FALSE(plain.sprite(stage, 7, rgb(255, 255, 255)));
}

// head gives a point offset from her feet at 212 and 141 for each pose; facing left mirrors the
// sideways offset, and a notice at her own x leaves her standing while one at 250 crouches.
TEST(StreetCatDrawing, HerHeadIsWhereHerPoseHoldsIt) {
    struct Case {
        const char* name;
        std::function<void(Cat&, Stage&)> setup;
        double dx, dy;
    };
    const Case cases[] = {
        {"sitting", [](Cat&, Stage&) {}, 8, 27},
        {"facing left", [](Cat& c, Stage& s) { c.annoyed(s, 100); }, -8, 27},
        {"loaf", [](Cat& c, Stage& s) { c.rest(s, Rest::Loaf, 9, 9); }, 12, 18},
        {"curled", [](Cat& c, Stage& s) { c.rest(s, Rest::Curled, 9, 9); }, 11, 14},
        {"flop", [](Cat& c, Stage& s) { c.rest(s, Rest::Flop, 9, 9); }, 13, 12},
        {"belly", [](Cat& c, Stage& s) { c.rest(s, Rest::Belly, 9, 9); }, 13, 12},
        {"crouching", [](Cat& c, Stage& s) { c.noticed(s, Lane::Rail, 250); }, 13, 19},
        {"standing", [](Cat& c, Stage& s) { c.noticed(s, Lane::Rail, 212); }, 12, 24},
    };
    for (const Case& c : cases) {
        Stage stage = quiet_stage();
        Cat cat(cat_sheet(), stage, 212);
        c.setup(cat, stage);
        const Point head = cat.head(stage);
        EXPECT_EQ(head.x, 212 + c.dx) << c.name;
        EXPECT_EQ(head.y, 141 - c.dy) << c.name;
    }
}

}  // namespace
}  // namespace kumiro::street
