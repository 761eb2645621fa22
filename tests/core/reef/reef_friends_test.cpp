// Friends on the reef: who a character is from frame to frame, befriending by double-click,
// who is under the pointer, calling by the hours, dropping by, time together, labels across
// the world's seam, and friends brought in beside the view.
#include <gtest/gtest.h>

#include <set>

#include <fmt/format.h>

#include "core/reef/friendship.hpp"
#include "tests/core/reef/reef_friends_fixture.hpp"

namespace kumiro::reef {
namespace {

using namespace friends_fixture;

// Every fish and critter gets a character id that find maps back to the same kind and index; no
// two creatures may share an id, and an id is never handed out again after its creature leaves.
TEST(ReefFriends, EveryCreatureIsItsOwnCharacterAndNoneIsEverReused) {
    auto reef = tiny::tiny_reef(3);
    std::set<std::uint64_t> seen;
    const auto check_all = [&] {
        for (std::size_t i = 0; i < reef->state().shoal.fish.size(); ++i) {
            const Character who = reef->character({Who::What::Fish, i});
            const auto found = reef->find(who);
            // A failing ASSERT here leaves only the lambda, so the check goes on with the rest of
            // the creatures.
            ASSERT_TRUE(found);
            EXPECT_EQ(found->what, Who::What::Fish);
            EXPECT_EQ(found->index, i);
            seen.insert(who.id);
        }
        for (std::size_t i = 0; i < reef->state().critters.critters.size(); ++i) {
            const Character who = reef->character({Who::What::Critter, i});
            const auto found = reef->find(who);
            ASSERT_TRUE(found);
            EXPECT_EQ(found->what, Who::What::Critter);
            EXPECT_EQ(found->index, i);
            seen.insert(who.id);
        }
    };
    check_all();
    const std::size_t everyone =
        reef->state().shoal.fish.size() + reef->state().critters.critters.size();
    // More than ten creatures, so the uniqueness check has something to catch.
    ASSERT_GT(everyone, 10u);
    EXPECT_EQ(seen.size(), everyone) << "two creatures share a character";

    // The last fish goes and a newcomer takes its index: it is someone else.
    const std::size_t last = reef->state().shoal.fish.size() - 1;
    const Character gone = reef->character({Who::What::Fish, last});
    // Removing the last fish and then calling newcomer refills that same index, which must now
    // carry a new id never seen before.
    reef->state().shoal.remove(last);
    EXPECT_FALSE(reef->exists(gone));
    reef->newcomer();
    EXPECT_NE(reef->character({Who::What::Fish, last}), gone);
    EXPECT_FALSE(seen.contains(reef->character({Who::What::Fish, last}).id));

    // A good while of turnover on both sides: every character is still one creature's only.
    for (int i = 0; i < 3000; ++i) reef->update(0.25);
    seen.clear();
    check_all();
    EXPECT_EQ(seen.size(),
              reef->state().shoal.fish.size() + reef->state().critters.critters.size());
    EXPECT_FALSE(seen.contains(gone.id));
}

TEST(ReefFriends, DoubleClickingAFishAndACrabMakesTwoFriends) {
    auto reef = empty_reef();
    const std::size_t fish = add_fish(*reef, 200, 80, fish_kind("blue tang"));
    // The critter's wrap and placement come from add_critter; 400 keeps it apart from the den.
    add_critter(*reef, Plan::Crab, 400, 200);  // clear of the octopus at her den (300)

    // befriend fails the test by throwing unless exactly one friend is added.
    const std::uint64_t tang = befriend(*reef, 200, 80);
    EXPECT_EQ(reef->state().last_input, "double-click: friends");
    const Friend& first = reef->bonds().circle.friends[0];
    EXPECT_EQ(first.what, "a blue tang");
    EXPECT_NE(std::ranges::find(reef_names(), first.name), reef_names().end()) << first.name;
    // A new friend starts with a closeness of 0.3.
    EXPECT_DOUBLE_EQ(first.closeness, 0.3);
    // news returns queued lines one per call, so the welcome comes first and the F hint second.
    EXPECT_EQ(reef->news(), "New friend: " + first.name + ", a blue tang");
    EXPECT_EQ(reef->news(), "Press F to see your friends");
    const Fish& f = reef->state().shoal.fish[fish];
    EXPECT_TRUE(f.friend_);
    EXPECT_EQ(f.friend_id, tang);
    EXPECT_EQ(f.mode, FishMode::Come) << "a new friend comes over";

    // 195 is 5 above the crab's y of 200, the same -5 offset used for crabs in the pointer test
    // below.
    const std::uint64_t crab = befriend(*reef, 400, 195);  // a crab is hit above its feet
    const Critter& c = reef->state().critters.critters[0];
    EXPECT_TRUE(c.friend_);
    EXPECT_EQ(c.friend_id, crab);
    EXPECT_EQ(c.state, CritterState::Waving) << "a crab waves hello";
    EXPECT_DOUBLE_EQ(c.timer, 0.8);
    EXPECT_EQ(reef->bonds().circle.friends[1].what, "a tiny Crab");

    // Fish first, then critters.
    const auto present = reef->present();
    ASSERT_EQ(present.size(), 2u);
    EXPECT_EQ(present[0].friend_id, tang);
    EXPECT_EQ(present[1].friend_id, crab);
    EXPECT_EQ(reef->last_friend(), crab);

    // A second double-click greets; it does not make the same friend twice.
    reef->input({InputKind::DoubleClick, window_x(*reef, reef->state().shoal.fish[fish].x),
                 reef->state().shoal.fish[fish].y});
    EXPECT_EQ(reef->bonds().circle.friends.size(), 2u);
}

TEST(ReefFriends, WhoIsUnderThePointerMorayAndEelOnlyWhenOut) {
    struct Case {
        Plan plan;
        double level;
        bool critter;
    };
    // A moray or garden eel at level 0.2 is still in its hole, so the fish on top of it is found
    // instead; from level 0.5 up, the critter wins. A crab is always hit.
    const Case cases[] = {
        {Plan::Moray, 0.2, false}, {Plan::Moray, 0.5, true}, {Plan::Moray, 3, true},
        {Plan::GardenEel, 0.2, false}, {Plan::GardenEel, 0.5, true},
        {Plan::Crab, 2, true},
    };
    for (const Case& c : cases) {
        auto reef = empty_reef();
        const std::size_t i = add_critter(*reef, c.plan, 250, 180);
        Critter& critter = reef->state().critters.critters[i];
        critter.level = c.level;
        critter.facing = 1;
        // The fish swims right where a click would hit the critter.
        const double lean = critter.lean();
        // The hit point for each plan: a moray's head is 3 + lean to the right and 0.3 * lean up,
        // an eel's head is 20 * level up (level 0.5 puts it at 250, 170), and a crab is 5 up.
        const double dx = c.plan == Plan::Moray ? 3 + lean : 0;
        const double dy = c.plan == Plan::Moray      ? -0.3 * lean
                          : c.plan == Plan::GardenEel ? -20 * c.level
                                                      : -5;
        const kumiro::Point p{250 + dx, 180 + dy};
        add_fish(*reef, p.x, p.y, fish_kind("blue tang"));
        const auto who = reef->who_at(p);
        ASSERT_TRUE(who) << plan_name(c.plan) << " " << c.level;
        EXPECT_EQ(reef->find(*who)->what, c.critter ? Who::What::Critter : Who::What::Fish)
            << plan_name(c.plan) << " " << c.level;
    }
}

TEST(ReefFriends, ACallGetsTheSentenceOfTheFriendsHours) {
    struct Case {
        const char* what;
        std::optional<Plan> plan;  // nothing: a fish
        bool nocturnal;
        double hour;
        const char* note;   // {} for the name
        const char* where;  // the album card
    };
    const Case cases[] = {
        {"day fish at night", {}, false, 0, "{} is asleep in the rock until morning.",
         "Asleep in the rock until morning."},
        {"night fish by day", {}, true, 12, "{} is asleep in the rock until dark.",
         "Asleep in the rock until dark."},
        {"squid by day", Plan::Squid, false, 12, "{} only comes out at night.",
         "Only comes out at night."},
        {"cuttlefish at night", Plan::Cuttle, false, 0, "{} is asleep until morning.",
         "Asleep until morning."},
        {"day fish by day", {}, false, 12, "Here comes {}!", "Out and about. Call them over!"},
    };
    for (const Case& c : cases) {
        auto reef = empty_reef();
        // A squid is befriended at midnight, when it is out; every other case is befriended at
        // noon.
        reef->set_hour(c.plan == Plan::Squid ? 0 : 12);
        if (c.plan) add_critter(*reef, *c.plan, 250, 120);
        else add_fish(*reef, 250, 100, fish_kind("blue tang", c.nocturnal));
        const std::uint64_t id = befriend(*reef, 250, c.plan ? 120 : 100);
        const std::string name = reef->bonds().circle.friends[0].name;
        // Gone from the reef, and the hour comes round.
        reef->state().shoal.fish.clear();
        reef->state().critters.critters.clear();
        reef->set_hour(c.hour);
        const std::string note = fmt::format(fmt::runtime(c.note), name);
        EXPECT_EQ(reef->friends()[0].whereabouts, c.where) << c.what;
        EXPECT_EQ(reef->call(id), note) << c.what;
        // Only the "Here comes" case brings someone onto the reef, so present must then hold
        // exactly one friend.
        const bool brought = std::string_view(c.note).starts_with("Here");
        EXPECT_EQ(reef->present().size(), brought ? 1u : 0u) << c.what;
    }
}

TEST(ReefFriends, ACalledMorayOutOfViewBringsTheViewToIt) {
    auto reef = empty_reef();
    const std::size_t i = add_critter(*reef, Plan::Moray, 250, 180);
    reef->state().critters.critters[i].level = 3;
    const Critter& moray = reef->state().critters.critters[i];
    // The click goes to the moray's head at level 3, using the same offsets as the pointer test.
    const std::uint64_t id = befriend(*reef, moray.x + 3 + moray.lean(), 180 - 0.3 * moray.lean());
    const std::string name = reef->bonds().circle.friends[0].name;
    reef->set_panning(true);
    // Camera 500 puts the view at [500, 820), which wraps to [500, 180) and leaves the moray at
    // 250 out of sight.
    reef->set_camera_x(500);  // the moray is far behind the view now
    const double closeness = reef->bonds().circle.friends[0].closeness;
    EXPECT_EQ(reef->call(id), "Here's " + name + ".");
    ASSERT_TRUE(reef->state().camera.target);
    // The camera's target is 250 - 160 = 90, so the moray sits at the middle of a 320-wide view.
    EXPECT_DOUBLE_EQ(*reef->state().camera.target, 250 - 160.0);
    // A call that brings a friend into view greets it, which adds 0.3 to its closeness.
    EXPECT_DOUBLE_EQ(reef->bonds().circle.friends[0].closeness, closeness + 0.3)
        << "greeted on arrival";
}

TEST(ReefFriends, ACalledFishComesOverForTwentyFiveSeconds) {
    auto reef = empty_reef();
    const std::size_t i = add_fish(*reef, 250, 100, fish_kind("blue tang"));
    const std::uint64_t id = befriend(*reef, 250, 100);
    // With the view at [110, 430) in a 640-wide world, 600 is 150 from the left edge (600 to 640
    // and round to 110) but 170 past the right edge.
    reef->state().shoal.fish[i].x = 600;  // out of view, nearer the view's left edge (110)
    reef->state().shoal.fish[i].y = 190;
    const std::string name = reef->bonds().circle.friends[0].name;
    EXPECT_EQ(reef->call(id), "Here comes " + name + "!");
    const Fish& f = reef->state().shoal.fish[i];
    EXPECT_EQ(f.mode, FishMode::Come);
    EXPECT_DOUBLE_EQ(f.mode_timer, 25);
    EXPECT_GE(f.arrival, 25);
    // It is put 20 outside the nearer edge: 110 - 20 = 90.
    EXPECT_DOUBLE_EQ(f.x, 90) << "just outside the view's left edge";
    EXPECT_DOUBLE_EQ(f.y, 150);
}

TEST(ReefFriends, WhoMayDropBy) {
    struct Case {
        const char* what;
        std::optional<Plan> plan;
        double closeness;
        enum { Gone, InView, OutOfView } where;
        double hour;
        bool drops_by;
    };
    // Homebodies such as crabs never drop by, and neither does any friend below level 2, a friend
    // already in view, or a day fish at night; passers-by such as eagle rays may. Closeness 5, 12
    // and 40 stand for levels 1, 2 and 3.
    const Case cases[] = {
        {"a crab friend, away", Plan::Crab, 20, Case::Gone, 12, false},
        {"a crab friend, out of view", Plan::Crab, 20, Case::OutOfView, 12, false},
        {"a fish at level 1", {}, 5, Case::Gone, 12, false},
        {"a fish at level 2, away", {}, 12, Case::Gone, 12, true},
        {"a fish at level 2, in view", {}, 12, Case::InView, 12, false},
        {"a fish at level 2, out of view", {}, 12, Case::OutOfView, 12, true},
        {"a day fish at night", {}, 40, Case::Gone, 0, false},
        {"an eagle ray at level 2", Plan::EagleRay, 12, Case::Gone, 12, true},
        {"a shark at level 1", Plan::Shark, 5, Case::Gone, 12, false},
        {"a jelly at level 3", Plan::Jelly, 40, Case::Gone, 12, false},
    };
    for (const Case& c : cases) {
        auto reef = empty_reef();
        if (c.plan) add_critter(*reef, *c.plan, 250, 120);
        else add_fish(*reef, 250, 100, fish_kind("blue tang"));
        const std::uint64_t id = befriend(*reef, 250, c.plan ? 120 : 100);
        reef->bonds().circle.friends[0].closeness = c.closeness;
        if (c.where == Case::Gone) {
            reef->state().shoal.fish.clear();
            reef->state().critters.critters.clear();
        } else if (c.where == Case::OutOfView) {
            if (c.plan)
                reef->state().critters.critters[0].x = 600;
            else
                reef->state().shoal.fish[0].x = 600;
        }
        reef->set_hour(c.hour);
        // The level is worked out from the closeness by level_of, not taken from the friend's
        // record.
        EXPECT_EQ(reef->drops_by(id, level_of(c.closeness)), c.drops_by) << c.what;
    }
}

TEST(ReefFriends, AnEagleRayDropsByFromTheLeftOfTheViewEvenAtTheSeam) {
    auto reef = empty_reef();
    add_critter(*reef, Plan::EagleRay, 250, 120);
    const std::uint64_t id = befriend(*reef, 250, 120);
    const std::string name = reef->bonds().circle.friends[0].name;
    reef->state().critters.critters.clear();
    // Camera 10: the ray enters 30 left of the view at 10 - 30 = -20, which wraps to 640 - 20 =
    // 620.
    reef->set_camera_x(10);
    EXPECT_EQ(reef->drop_by(id, name), name + " dropped by");
    ASSERT_EQ(reef->state().critters.critters.size(), 1u);
    const Critter& ray = reef->state().critters.critters[0];
    EXPECT_DOUBLE_EQ(ray.x, world - 20) << "10 - 30, wrapped into the world";
    // Facing 1 means the ray swims right, into the view it enters from the left.
    EXPECT_EQ(ray.facing, 1);
    EXPECT_TRUE(ray.passing);
    EXPECT_TRUE(ray.friend_);
    EXPECT_EQ(ray.friend_id, id);
    EXPECT_EQ(reef->here(reef->present()[0].who), "Passing by right now.");
}

TEST(ReefFriends, AFishBroughtToTheEdgeStaysInTheWorld) {
    auto reef = empty_reef();
    const std::size_t i = add_fish(*reef, 250, 100, fish_kind("blue tang"));
    // Each fish goes 20 beyond the nearer edge of the view.
    reef->set_camera_x(5);  // the view is [5, 325)
    struct Case {
        double x;
        double to;
    };
    // 620 is 25 from the left edge (round the seam) and 295 from the right, so it goes to 5 - 20 =
    // -15, wrapped to 625; 400 is 75 past the right edge, so it goes to 325 + 20 = 345; 100 lies
    // in the view and stays put.
    for (const Case c : {Case{620, world - 15}, Case{400, 345}, Case{100, 100}}) {
        reef->state().shoal.fish[i].x = c.x;
        reef->to_the_edge(i);
        EXPECT_DOUBLE_EQ(reef->state().shoal.fish[i].x, c.to) << c.x;
    }
}

TEST(ReefFriends, TimeTogether) {
    struct Case {
        const char* what;
        std::uint32_t flakes;
        double x;            // world x of the fish; the view is [110, 430)
        double hidden;
        bool pointer_near;
        double gain;         // in one minute
        bool near;
    };
    // Three flakes give 0.75, being in view adds 0.3, and a pointer resting within 20 of the fish
    // gives 1.2 in all and marks it near; out of view only the flakes count, and a fish 0.9 hidden
    // gives nothing.
    const Case cases[] = {
        {"three flakes, pointer away", 3, 250, 0, false, 0.75 + 0.3, false},
        {"pointer resting by", 0, 250, 0, true, 1.2, true},
        {"out of view, three flakes", 3, 600, 0, true, 0.75, false},
        {"hidden in the rock", 0, 250, 0.9, true, 0, false},
    };
    for (const Case& c : cases) {
        auto reef = empty_reef();
        const std::size_t i = add_fish(*reef, 250, 100, fish_kind("blue tang"));
        befriend(*reef, 250, 100);
        Fish& f = reef->state().shoal.fish[i];
        f.x = c.x;
        f.hidden = c.hidden;
        // This first short tally takes in flakes eaten before it, so the 60-second tally sees only
        // the count set below.
        reef->together(1);  // what was eaten before counts from here
        f.flakes_eaten = c.flakes;
        // A pointer 20 to the right of the fish's window x counts as near; window x 10 is well
        // away from it at 250.
        const double px = c.pointer_near ? window_x(*reef, c.x) + 20 : 10;
        reef->input({InputKind::Move, px, 100});
        const auto gained = reef->together(60);
        ASSERT_EQ(gained.size(), 1u) << c.what;
        EXPECT_NEAR(gained[0].gain, c.gain, 1e-9) << c.what;
        EXPECT_EQ(gained[0].near, c.near) << c.what;
        // Each tally sets flakes_eaten back to zero.
        EXPECT_EQ(reef->state().shoal.fish[i].flakes_eaten, 0u) << c.what;
    }
}

TEST(ReefFriends, ACritterCountsOnlyWhenItCanBeSeen) {
    struct Case {
        Plan plan;
        double level;
        CritterState state;
        double gain;
    };
    const Case cases[] = {
        {Plan::Moray, 0.2, CritterState::Still, 0},
        {Plan::Moray, 2, CritterState::Still, 0.3},
        {Plan::GardenEel, 0.1, CritterState::Still, 0},
        {Plan::Hermit, 2, CritterState::Hiding, 0},
        {Plan::Hermit, 2, CritterState::Still, 0.3},
    };
    for (const Case& c : cases) {
        auto reef = empty_reef();
        const std::size_t i = add_critter(*reef, c.plan, 250, 180);
        // Linking straight to an id one past next_id skips the double-click, so the critter's
        // state and level are left exactly as set below.
        const std::uint64_t id = reef->bonds().circle.next_id + 1;
        reef->link(reef->character({Who::What::Critter, i}), id);
        Critter& critter = reef->state().critters.critters[i];
        critter.level = c.level;
        critter.state = c.state;
        const auto gained = reef->together(60);
        ASSERT_EQ(gained.size(), 1u);
        // A moray or eel in its hole, or a hermit crab hiding, gains nothing; the same critter out
        // and still gains 0.3.
        EXPECT_NEAR(gained[0].gain, c.gain, 1e-9) << plan_name(c.plan) << " " << c.level;
    }
}

TEST(ReefFriends, LabelsFollowTheWindowAcrossTheSeam) {
    struct Case {
        double camera;
        double fish_x;
        double label_x;
    };
    // The label's x is the fish's x minus the camera, taken on whichever side of the seam is
    // nearer the window. Camera 600 with the fish at 10 gives 50, and with the fish at 590 gives
    // -10 rather than 630; camera 0 with the fish at 630 also gives -10.
    const Case cases[] = {
        {600, 10, 50},     // just past the seam
        {600, 590, -10},   // just left of the window
        {100, 300, 200},
        {0, 630, -10},
    };
    for (const Case& c : cases) {
        auto reef = empty_reef();
        const std::size_t i = add_fish(*reef, 250, 100, fish_kind("blue tang"));
        befriend(*reef, 250, 100);
        reef->set_camera_x(c.camera);
        reef->state().shoal.fish[i].x = c.fish_x;
        const kumiro::Point at = reef->label_at(reef->character({Who::What::Fish, i}));
        EXPECT_DOUBLE_EQ(at.x, c.label_x) << c.camera << " " << c.fish_x;
        // The label hangs 7 + 2 above the fish's y of 100.
        EXPECT_DOUBLE_EQ(at.y, 100 - 7 - 2);
        // Greeted a moment ago: its name floats there.
        const auto labels = reef->labels();
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_DOUBLE_EQ(labels[0].x, c.label_x);
        EXPECT_EQ(labels[0].text, reef->bonds().circle.friends[0].name);
    }
}

TEST(ReefFriends, AFriendTurnedOverIsGoneAndNobodyElseTakesItsPlace) {
    auto reef = empty_reef();
    add_fish(*reef, 250, 100, fish_kind("blue tang"));
    const std::uint64_t id = befriend(*reef, 250, 100);
    const Character was = reef->present()[0].who;
    // Night: the day fish sleeps through its off shift out of sight, and is turned over.
    reef->set_hour(0);
    Fish& f = reef->state().shoal.fish[0];
    // At 600 the fish is out of sight, asleep on its off shift, and has already arrived; with the
    // loner timer at zero, the next update turns it over.
    f.x = 600;
    f.arrival = 0;
    f.mode = FishMode::Sleep;
    reef->state().shoal.loner_timer = 0;
    reef->update(0.1);
    ASSERT_EQ(reef->state().shoal.fish.size(), 1u);
    // Turnover puts a newcomer at the same index, so the shoal still holds one fish, but it is a
    // stranger.
    EXPECT_FALSE(reef->state().shoal.fish[0].friend_) << "the newcomer at that index is a stranger";
    EXPECT_FALSE(reef->exists(was));
    EXPECT_TRUE(reef->present().empty());
    // A press on the friend a moment ago finds nobody now.
    reef->bonds().pressed = LastPress{was, reef->clock()};
    EXPECT_FALSE(double_click(*reef, {5, 5}));
    EXPECT_EQ(reef->bonds().circle.friends.size(), 1u);
    const std::string name = reef->bonds().circle.friends[0].name;
    EXPECT_EQ(reef->call(id), name + " is asleep in the rock until morning.");
    // Ten more seconds run with a friend that has no creature on the reef; the test needs only
    // that they pass without failing.
    for (int i = 0; i < 40; ++i) reef->update(0.25);
}

TEST(ReefFriends, WhereAFriendOnTheReefIs) {
    struct Case {
        const char* what;
        bool nocturnal;
        double hour;
        double x;  // the view is [110, 430)
        const char* here;
    };
    // What the card says depends on whether the fish is awake at this hour and whether its x lies
    // in the [110, 430) view.
    const Case cases[] = {
        {"awake in view", false, 12, 250, "Here now."},
        {"awake out of view", false, 12, 600, "Somewhere on the reef."},
        {"on its sleeping shift in view", true, 12, 250, "Here, asleep in the rock."},
        {"on its sleeping shift out of view", true, 12, 600, "Asleep in the rock somewhere."},
    };
    for (const Case& c : cases) {
        auto reef = empty_reef();
        const std::size_t i = add_fish(*reef, 250, 100, fish_kind("blue tang", c.nocturnal));
        befriend(*reef, 250, 100);
        reef->set_hour(c.hour);
        reef->state().shoal.fish[i].x = c.x;
        EXPECT_EQ(reef->friends()[0].whereabouts, c.here) << c.what;
    }
}

TEST(ReefFriends, ASleepingFishTakesAHelloWithoutGettingUp) {
    auto reef = empty_reef();
    const std::size_t i = add_fish(*reef, 250, 100, fish_kind("blue tang"));
    const std::uint64_t id = befriend(*reef, 250, 100);
    Fish& f = reef->state().shoal.fish[i];
    f.mode = FishMode::Sleep;
    f.mode_timer = 100;
    const std::size_t hearts = reef->state().symbols.size();
    // The record of greetings is emptied before greet is called, so this hello counts as a new
    // one.
    reef->bonds().greeted.clear();
    greet(*reef, reef->present()[0].who, id);
    EXPECT_EQ(f.mode, FishMode::Sleep);
    EXPECT_EQ(reef->state().symbols.size(), hearts + 1) << "but a heart floats up";
    // The heart rises from 7 + 2 above the fish's y of 100, the same height as its name label.
    EXPECT_DOUBLE_EQ(reef->state().symbols.back().y, 100 - 7 - 2);
}

TEST(ReefFriends, AFondnessThatIsNotANumberIsSavedAsNull) {
    auto reef = empty_reef();
    reef->state().octopus.fondness = std::nan("");
    const std::string saved = *reef->save();
    // A fondness that is not a number is written as a JSON null at the end of the save.
    EXPECT_TRUE(saved.ends_with(R"("octopus_fondness":null})")) << saved;
    auto again = empty_reef(2);
    again->state().octopus.fondness = 4;
    // restore returns false because no friend had to be left behind, and a null fondness leaves
    // the reef's own value of 4 as it was.
    EXPECT_FALSE(again->restore(saved));
    EXPECT_EQ(again->state().octopus.fondness, 4);
}

TEST(ReefFriends, TheAlbumsHowToHasTheReefsOwnLines) {
    auto reef = empty_reef();
    const auto hints = reef->friend_hints();
    // Seven hints, with the reef's own feeding, in-return and hours lines at indices 3, 4 and 5.
    ASSERT_EQ(hints.size(), 7u);
    EXPECT_EQ(hints[3].heading, "Feeding");
    EXPECT_EQ(hints[3].text, "Click the water near a friend: every flake they eat counts.");
    EXPECT_EQ(hints[4].heading, "In return");
    EXPECT_EQ(hints[5].heading, "Hours");
    EXPECT_EQ(hints[5].text,
              "Fish keep day or night hours. Crabs, eels and shrimp never leave home.");
}

}  // namespace
}  // namespace kumiro::reef
