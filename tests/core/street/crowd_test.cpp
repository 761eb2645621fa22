// The crowd's records seen from outside: status, names, speech bubbles, frames, hits,
// drawing, greetings.
#include <gtest/gtest.h>

#include "crowd_town.hpp"

namespace kumiro::street {
namespace {

using town::Town;

// The status reads as people out over the cap, each name with its state, then the last event, with
// "-" before any event; a fresh crowd shows a cap of 2. Density 9 gives a cap of 5 and density 0 a
// cap of 1, so both ends of the density range are pinned here.
TEST(StreetCrowd, FreshStatus) {
    Town t({town::kind("local")});
    EXPECT_EQ(t.crowd.status(), "0/2 out: nobody · -");
    t.crowd.set_density(9);
    EXPECT_EQ(t.crowd.max_groups(), 5u);
    t.crowd.set_density(0);
    EXPECT_EQ(t.crowd.max_groups(), 1u);
}

// Shows which name each person goes by: the label set on a kind replaces its name in the status, a
// kind not marked named is reported as "someone" in the spawn event, and a name passed to spawn_as
// is used in both the event and the status.
TEST(StreetCrowd, NamesInTheStatusAndEvents) {
    Kind shopper = town::kind("shopper");
    shopper.label = "shopper w/ negi";
    Kind fumi = town::kind("fumi");
    fumi.named = true;
    Town t({shopper, fumi});
    // Density 5 lifts the cap to 5, so all three spawns below fit and the status reads 3/5.
    t.crowd.set_density(5);
    t.crowd.spawn(t.stage, 0);
    EXPECT_EQ(t.crowd.last_event(), "someone comes by");
    t.crowd.spawn(t.stage, 1);
    const std::array<Rgb, 12> colours{};
    t.crowd.spawn_as(t.stage, 0, nullptr, colours, "Yui");
    EXPECT_EQ(t.crowd.last_event(), "Yui comes by");
    EXPECT_EQ(t.crowd.status(),
              "3/5 out: shopper w/ negi(going), fumi(going), Yui(going) · Yui comes by");
}

// doing_word names each Doing alternative: Heading uses its plan, Acting its act, and Calling
// tells its two flags apart, while Going changes to "walking with Kumiro" only when along_until is
// set.
TEST(StreetCrowd, WhatEachStateIsCalled) {
    Town t({town::kind("local")});
    Person& p = t.add(0, 100, 1);
    struct Case {
        Doing doing;
        bool along;
        const char* word;
    };
    const Case cases[] = {
        {doing::Going{}, false, "going"},
        {doing::Going{}, true, "walking with Kumiro"},
        {doing::Heading{Plan::Beckon, 0}, false, "beckon"},
        {doing::Heading{Plan::Pet, 0}, false, "pet"},
        {doing::Acting{"phone_bow", 3}, false, "phone_bow"},
        {doing::Chatting{}, false, "chatting"},
        {doing::PettingCat{}, false, "petting"},
        {doing::Calling{true, false, 0}, false, "calling Kumiro"},
        {doing::Calling{false, true, 0}, false, "waiting for Kumiro"},
        {doing::Tagging{}, false, "tagging along"},
    };
    for (const Case& c : cases) {
        p.doing = c.doing;
        // The same person is reused for every case, so along_until is reset each time; otherwise a
        // value left by the "walking with" case would change the Going cases after it.
        p.along_until = c.along ? std::optional<double>(5) : std::nullopt;
        EXPECT_EQ(t.crowd.doing_word(p), c.word);
    }
}

// bubble_shown is false before age 0 and solid up to about 1.9 s, then blinks: hidden at 1.92,
// shown at 2.0 to 2.07, hidden at 2.08, shown again at 2.19, and gone for good from 2.2.
TEST(StreetCrowd, BubblesShowThenBlinkThenGo) {
    struct Case {
        double age;
        bool shown;
    };
    const Case cases[] = {
        {-0.01, false}, {0, true},     {1.0, true},    {1.849, true}, {1.85, true},
        {1.9, true},    {1.92, false}, {2.0, true},    {2.07, true},  {2.08, false},
        {2.19, true},   {2.2, false},  {5.0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(bubble_shown(c.age), c.shown) << c.age;

    Town t({town::kind("local")});
    Person& p = t.add(0, 100, 1);
    const std::uint32_t id = p.id;
    p.speed = 0.001;
    t.crowd.say(id, "heart", t.stage.now);
    const double said = t.stage.now;
    DrawList list;
    t.crowd.draw_bubbles(list, t.stage);
    ASSERT_EQ(list.size(), 1u);
    // This y is taken at age 0, while the bubble is still raised; the draw at age 0.2 must be
    // exactly one pixel lower on screen.
    const double popped = list[0].y;
    t.run(0.2);
    list.clear();
    t.crowd.draw_bubbles(list, t.stage);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].y, popped + 1);  // it popped up for its first 0.12 s
    // at() steps the crowd once at an exact time, so removal is tested right on the edge: the
    // bubble is kept at age 2.19 and dropped at 2.2, the same cut-off bubble_shown uses.
    t.at(said + 2.19);
    EXPECT_EQ(t.bubbles_of(id).size(), 1u);
    t.at(said + 2.2);
    EXPECT_TRUE(t.bubbles_of(id).empty());
}

// A bubble said for a later time is queued behind the one showing instead of replacing it; both
// are held, but only the one already due is drawn.
TEST(StreetCrowd, ABubbleForLaterWaitsItsTurn) {
    Town t({town::kind("local")});
    Person& p = t.add(0, 100, 1);
    p.noticed = true;  // nothing else to say
    const std::uint32_t id = p.id;
    t.crowd.say(id, "camera", t.stage.now);
    t.crowd.say(id, "heart", t.stage.now + 1);
    // At 0.5 s the heart's time, 1 s after the camera, has not come yet, so both bubbles are still
    // listed.
    t.run(0.5);
    EXPECT_EQ(t.bubbles_of(id), (std::vector<std::string>{"camera", "heart"}));
    DrawList list;
    t.crowd.draw_bubbles(list, t.stage);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].source.x, 6 * 12);  // "camera", the seventh icon
    // At 1.1 s the heart is due and the camera bubble is gone, though its own 2.2 s had not run
    // out, so a queued bubble ends the one before it when its turn comes.
    t.run(0.6);
    EXPECT_EQ(t.bubbles_of(id), (std::vector<std::string>{"heart"}));
    // Said now, a bubble replaces the one showing.
    t.crowd.say(id, "laugh", t.stage.now);
    EXPECT_EQ(t.bubbles_of(id), (std::vector<std::string>{"laugh"}));
}

// The cases fit the walk frame being floor(travelled / step) mod 8 with step 4: 3.99 gives 0, 37
// gives 9 mod 8 = 1, 44 gives 11 mod 8 = 3, and a rider at 8 gives ride2. A kind with step 0 stays
// on walk0, and a person who is not moving shows stand0.
TEST(StreetCrowd, FramesFollowTheWalk) {
    Kind stuck = town::kind("stuck");
    stuck.step = 0;
    Town t({town::kind("local"), town::kind("cyclist", "bike"), stuck});
    struct Case {
        std::size_t kind;
        double travelled;
        bool moving;
        const char* frame;
    };
    const Case cases[] = {
        {0, 0, true, "walk0"},     {0, 3.99, true, "walk0"}, {0, 37, true, "walk1"},
        {0, 4 * 8 + 12, true, "walk3"}, {1, 8, true, "ride2"},  {2, 55, true, "walk0"},
        {0, 37, false, "stand0"},
    };
    for (const Case& c : cases) {
        // Each case adds a fresh person, so the newest index, size minus one, is the person the
        // case set up.
        Person& p = t.add(c.kind, 100, 1);
        p.travelled = c.travelled;
        p.moving = c.moving;
        EXPECT_EQ(t.crowd.frame(t.crowd.persons().size() - 1), c.frame)
            << c.kind << " " << c.travelled;
    }
    // standing gives the first frame of the kind's "stand" animation, which kind_sheet builds from
    // stand0.
    EXPECT_EQ(t.crowd.standing(0), "stand0");

    // A sheet without a "stand" animation stands in its "stand" frame.
    Sheet bare = town::kind_sheet(town::kind("bare"));
    // With no animations left, standing falls back to the frame named "stand" itself.
    bare.anims.clear();
    Crowd plain({town::kind("bare")}, {KindSheet{bare, 1}}, Wardrobe{}, {}, Sheet{}, 0);
    EXPECT_EQ(plain.standing(0), "stand");
}

// hit returns the index of the front-most figure under a point, and the one with the larger ground
// y wins. With height 30, person 0 (y 183) spans 153 to 183 and person 1 (y 190) spans 160 to 190,
// so y 175 picks 1, y 155 only reaches 0 and y 145 reaches neither. A dog walker's box reaches
// ahead in the walking direction: facing right from 200 it covers 230 but not 185, and facing left
// from 280 it covers 250.
TEST(StreetCrowd, HitsTheFrontMostFigure) {
    Kind dog_walker = town::kind("dog_walker");
    dog_walker.dog = true;
    Town t({town::kind("local"), dog_walker});
    t.add(0, 100, 1, 183);
    t.add(0, 104, 1, 190);  // nearer the viewer
    t.add(1, 200, 1, 186);
    t.add(1, 280, -1, 186);
    struct Case {
        Point p;
        std::optional<std::size_t> index;
    };
    const Case cases[] = {
        {{102, 175}, 1},           {{92, 170}, 0},  {{102, 155}, 0},
        {{102, 145}, std::nullopt}, {{60, 180}, std::nullopt},
        {{230, 184}, 2},           {{185, 184}, std::nullopt},  // the dog walks ahead
        {{250, 184}, 3},           {{290, 184}, 3},  {{295, 184}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.crowd.hit(t.stage, c.p), c.index) << c.p.x << "," << c.p.y;
}

// pieces draws each part of the named frame from the ground point, offsetting it by the anchor.
// Unmirrored, the first piece lands at 100 + 20 - 24 = 96; mirrored, its offset runs from the
// frame's far side, 100 + 24 - 20 - 6 = 98, with a horizontal flip. Its y is 180 + 4 - 44 = 140,
// so the anchor row 43 sits one pixel above the ground line. A colour index past the four given
// colours, 12 or 5 here, draws with the default Rgb.
TEST(StreetCrowd, PiecesPlaceEachPartByTheAnchor) {
    Sheet sheet;
    sheet.anchor = {24, 43};
    sheet.parts["f"] = {PartPiece{3, 10, 0, 6, 5, 20, 4}, PartPiece{12, 0, 8, 4, 4, 0, 0},
                        PartPiece{5, 0, 0, 2, 2, 1, 1}};
    const std::array<Rgb, 4> colours{Rgb{}, Rgb{1, 2, 3}, Rgb{4, 5, 6}, Rgb{200, 100, 50}};
    for (const bool mirrored : {false, true}) {
        DrawList list;
        pieces(list, sheet, 9, "f", mirrored, 100, 180, colours);
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0].image, 9u);
        EXPECT_EQ(list[0].x, mirrored ? 100 + 24 - 20 - 6 : 100 + 20 - 24);
        EXPECT_EQ(list[0].y, 180 + 4 - 44);
        EXPECT_EQ(list[0].flip, mirrored ? FlipHorizontal : FlipNone);
        EXPECT_EQ((Rgb{list[0].red, list[0].green, list[0].blue}), (Rgb{200, 100, 50}));
        EXPECT_EQ((Rgb{list[1].red, list[1].green, list[1].blue}), Rgb{});  // slot 12
        EXPECT_EQ((Rgb{list[2].red, list[2].green, list[2].blue}), Rgb{});  // no colour 5
        EXPECT_EQ(list[1].source.y, 8);
    }
    // An unknown frame name adds nothing to the list.
    DrawList none;
    pieces(none, sheet, 9, "missing", false, 0, 0, colours);
    EXPECT_TRUE(none.empty());
}

// The town sheet's single piece uses slot 12, so the colour set on slot 3 plays no part here; the
// untinted piece takes the night tint directly, and only its colour changes, never its position or
// frame.
TEST(StreetCrowd, TheNightDimsEveryPieceOfAPerson) {
    Town t({town::kind("fumi")});
    Person& p = t.add(0, 100, 1);
    p.moving = false;
    p.colours[3] = Rgb{200, 100, 50};
    DrawList day;
    DrawList night;
    t.crowd.draw_person(day, t.stage, 0, Rgb{});
    t.crowd.draw_person(night, t.stage, 0, Rgb{122, 132, 178});
    ASSERT_EQ(day.size(), 1u);
    ASSERT_EQ(night.size(), 1u);
    EXPECT_EQ((Rgb{day[0].red, day[0].green, day[0].blue}), Rgb{});
    EXPECT_EQ((Rgb{night[0].red, night[0].green, night[0].blue}), (Rgb{122, 132, 178}));
    EXPECT_EQ(day[0].x, night[0].x);
    // Column 8, because kind_sheet places the eight cycle frames before stand0.
    EXPECT_EQ(day[0].source.x, 8 * 64);  // "stand0"
}

// Greeting stops a walker for one of its kind's acts: the plain local waves until 1.6 s from now,
// and the kid takes hop_wave. A cyclist keeps going, yet each of the three gets exactly one bubble
// and the last event names the last one greeted. After 1.7 s the wave is over and the local walks
// again.
TEST(StreetCrowd, GreetingAWalkerStopsThemToWave) {
    Kind local = town::kind("local");
    local.acts = {"wave"};
    Kind kid = town::kind("kid");
    kid.kid = true;
    kid.acts = {"hop_wave", "wave"};
    const Kind rider = town::kind("cyclist", "bike");
    Town t({local, kid, rider});
    const std::uint32_t a = t.add(0, 100, 1).id;
    const std::uint32_t b = t.add(1, 150, 1).id;
    const std::uint32_t c = t.add(2, 200, 1).id;
    t.crowd.say(a, "dots", t.stage.now + 5);  // even a bubble still to come goes
    t.crowd.greet(t.stage, 0);
    t.crowd.greet(t.stage, 1);
    t.crowd.greet(t.stage, 2);
    const auto* wave = std::get_if<doing::Acting>(&t.person(a).doing);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->act, "wave");
    EXPECT_DOUBLE_EQ(wave->until, t.stage.now + 1.6);
    const auto* hop = std::get_if<doing::Acting>(&t.person(b).doing);
    ASSERT_TRUE(hop);
    EXPECT_EQ(hop->act, "hop_wave");
    EXPECT_TRUE(std::holds_alternative<doing::Going>(t.person(c).doing));  // riders ride on
    for (const std::uint32_t id : {a, b, c}) EXPECT_EQ(t.bubbles_of(id).size(), 1u);
    EXPECT_EQ(t.crowd.last_event(), "you greet cyclist");
    t.run(1.7);
    EXPECT_TRUE(std::holds_alternative<doing::Going>(t.person(a).doing));
}

// A kind with a companion brings that companion out on spawn, so one spawn adds two people. Once
// the greeted follower's act is over it goes back to Tagging rather than Going.
TEST(StreetCrowd, AGreetedCompanionGoesBackToItsLeader) {
    Kind lead = town::kind("kid_a");
    lead.companion = "kid_b";
    Kind follower = town::kind("kid_b");
    follower.acts = {"wave"};
    Town t({lead, follower});
    t.crowd.spawn(t.stage, 0);
    ASSERT_EQ(t.crowd.persons().size(), 2u);
    t.crowd.greet(t.stage, 1);
    EXPECT_TRUE(std::holds_alternative<doing::Acting>(t.crowd.persons()[1].doing));
    t.run(2);
    EXPECT_TRUE(std::holds_alternative<doing::Tagging>(t.crowd.persons()[1].doing));
}

// An act missing from the sheet is still the person's state by name, but the drawn frame falls
// back to stand0.
TEST(StreetCrowd, AnActTheSheetLacksIsStoodThrough) {
    Town t({town::kind("local")});
    Person& p = t.add(0, 100, 1);
    t.crowd.act(p, "tug", t.stage.now + 2);
    EXPECT_EQ(t.crowd.doing_word(p), "tug");
    EXPECT_EQ(t.crowd.frame(0), "stand0");
}

// say_hello swaps the pending sneeze for a wave with a heart, set at a point between 120 and 200.
// The run lasts as long as the walk from 20 to that point at the kind's 20 pixels a second, plus
// 0.2 s: at 150 that is 6.5 + 0.2 = 6.7 s. By then the wave has started and the moment is cleared,
// and 0.7 s later the heart bubble is up.
TEST(StreetCrowd, SayHelloStopsMidViewToWave) {
    Kind friendly = town::kind("friend");
    friendly.acts = {"bow", "wave"};
    Town t({friendly});
    Person& p = t.add(0, 20, 1);
    p.noticed = true;  // walks by Kumiro without a word
    p.moment = Moment{"sneeze", 30, false};
    t.crowd.say_hello(t.stage, 0, true);
    ASSERT_TRUE(p.moment);
    EXPECT_EQ(p.moment->act, "wave");
    EXPECT_TRUE(p.moment->heart);
    const double at = p.moment->at;
    EXPECT_GE(at, 120);
    EXPECT_LT(at, 200);
    const std::uint32_t id = p.id;
    t.run((at - 20) / 20 + 0.2);
    const auto* acting = std::get_if<doing::Acting>(&t.person(id).doing);
    ASSERT_TRUE(acting);
    EXPECT_EQ(acting->act, "wave");
    EXPECT_FALSE(t.person(id).moment);
    t.run(0.7);
    EXPECT_EQ(t.bubbles_of(id), (std::vector<std::string>{"heart"}));
}

}  // namespace
}  // namespace kumiro::street

namespace kumiro::street {
namespace {

// When a person's outfit names a rig the wardrobe has, the person is drawn from the wardrobe's
// piece cuts and sets in the image ids passed to Crowd, 42 here, instead of the kind's own sheet;
// the set's offset of 2 and the anchor of 24 place it at 100 + 2 - 24.
TEST(StreetCrowd, ADressedPersonIsDrawnThroughTheWardrobe) {
    Wardrobe w;
    w.images = {"people_parts.png"};
    w.size = {64, 44};
    w.anchor = {24, 43};
    w.dims = {{"top", {"tshirt", "coat"}}};
    w.piece_cuts = {PieceCut{5, 6, 10, 10, 0, 3}};
    w.sets = {{SetPiece{0, 0, 2, 3}}};
    w.rigs["walker"].frames["stand0"] = {Rule{{0}, {0, 0}}};
    Kind local = town::kind("local");
    local.rig = "walker";
    Crowd crowd({local}, {KindSheet{town::kind_sheet(local), 10}}, w, {42}, Sheet{}, 0);
    Stage stage;
    const std::uint32_t id = crowd.add(stage, 0, false, std::nullopt, 100, 186, 1);
    Person& p = *crowd.find(id);
    p.moving = false;
    p.colours[3] = Rgb{200, 100, 50};

    p.outfit = Outfit{"walker", {1}};
    DrawList list;
    crowd.draw_person(list, stage, 0, Rgb{255, 255, 127});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].image, 42u);
    EXPECT_EQ(list[0].source.x, 5);
    EXPECT_EQ(list[0].x, 100 + 2 - 24);
    // The tint fits multiplying each channel by the tint over 255 and dropping the fraction: 50 ×
    // 127 / 255 ≈ 24.9 gives 24, while the 255 channels leave 200 and 100 unchanged.
    EXPECT_EQ((Rgb{list[0].red, list[0].green, list[0].blue}), (Rgb{200, 100, 24}));

    // An outfit the wardrobe cannot dress still shows the kind's own figure.
    p.outfit = Outfit{"unicycle", {0}};
    list.clear();
    crowd.draw_person(list, stage, 0, Rgb{});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].image, 10u);
}

}  // namespace
}  // namespace kumiro::street
