// Befriending, greeting, calling, letting go, where friends are, labels, and the friendship
// part of each frame, against a small fake scene.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/friends_fake.hpp"

namespace kumiro {
namespace {

using friends_test::FakeScene;
using Notes = std::vector<std::string>;

// The first befriending, at time 50, makes friend id 1, described as "an octopus", dated today and
// greeted at once, so its closeness already holds one greeting's 0.3.
TEST(FriendsBefriend, FirstFriendGetsTwoNotes) {
    FakeScene scene;
    scene.add(3, "octopus");
    scene.time = 50;
    EXPECT_TRUE(double_click(scene, FakeScene::at(3)));

    const Circle& circle = scene.bonds().circle;
    ASSERT_EQ(circle.friends.size(), 1u);
    const Friend& f = circle.friends[0];
    EXPECT_EQ(f.id, 1u);
    EXPECT_EQ(f.what, "an octopus");
    EXPECT_EQ(f.met, scene.today);
    EXPECT_DOUBLE_EQ(f.closeness, 0.3);  // greeted straight away
    EXPECT_EQ(scene.figure(3).friend_id, 1u);
    // The expected log puts the link before the hello, so the greeting goes to a character that is
    // already marked as friend 1.
    EXPECT_EQ(scene.log, (Notes{"link 3 1", "hello 3"}));
    EXPECT_EQ(scene.bonds().last_friend, 1u);
    EXPECT_EQ(scene.drain_news(),
              (Notes{"New friend: " + f.name + ", an octopus", "Press F to see your friends"}));

    // A second friend gets a single news line, so the note about F comes only with the first
    // friend, and the two friends' names differ.
    scene.add(4);
    EXPECT_TRUE(double_click(scene, FakeScene::at(4)));
    const Notes second = scene.drain_news();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(second[0].starts_with("New friend: ")) << second[0];
    EXPECT_NE(circle.friends[0].name, circle.friends[1].name);
}

// A double-click where nobody stands returns false and leaves the circle and the news untouched.
TEST(FriendsBefriend, EmptySpaceIsNotHandled) {
    FakeScene scene;
    scene.add(3);
    EXPECT_FALSE(double_click(scene, Point{200, 50}));
    EXPECT_TRUE(scene.bonds().circle.friends.empty());
    EXPECT_TRUE(scene.drain_news().empty());
}

// Befriending at time 0 already counted one greeting. Clicks at 0.5 and 2.9 add nothing. At 3.0,
// exactly three seconds have passed, so closeness rises by 0.3. At 4.0, only one second has passed
// since that counted greeting, so it stays.
TEST(FriendsBefriend, GreetingTwiceWithinThreeSecondsCountsOnce) {
    FakeScene scene;
    scene.befriend(1);
    scene.drain_news();
    const double start = scene.bonds().circle.friends[0].closeness;
    struct Step {
        double at;
        double closeness;
    };
    // Each row gives the clock at the click and the closeness expected after it. The 3.0 row shows
    // the wait is measured from the last counted greeting and includes its end.
    const Step steps[] = {{0.5, start}, {2.9, start}, {3.0, start + 0.3}, {4.0, start + 0.3}};
    for (const Step& s : steps) {
        scene.time = s.at;
        EXPECT_TRUE(double_click(scene, FakeScene::at(1)));
        EXPECT_DOUBLE_EQ(scene.bonds().circle.friends[0].closeness, s.closeness) << s.at;
    }
    // Repeated double-clicks on a friend return true but never add a second entry.
    EXPECT_EQ(scene.bonds().circle.friends.size(), 1u);
}

// With max_friends in the circle, one more stranger is refused: no mark, and a note naming the cap
// of 12. An existing friend can still be greeted and becomes the last friend.
TEST(FriendsBefriend, AFullCircleStillGreetsItsFriends) {
    FakeScene scene;
    for (std::uint64_t n = 1; n <= max_friends; ++n) scene.befriend(n);
    scene.drain_news();
    const std::uint64_t one_more = max_friends + 1;
    scene.add(one_more);
    scene.log.clear();
    EXPECT_TRUE(double_click(scene, FakeScene::at(one_more)));
    EXPECT_EQ(scene.bonds().circle.friends.size(), max_friends);
    EXPECT_FALSE(scene.figure(one_more).friend_id);
    EXPECT_EQ(scene.drain_news(),
              Notes{"Your circle here is full (12). Let someone go in the album to make room."});

    scene.time = 10;
    EXPECT_TRUE(double_click(scene, FakeScene::at(7)));
    // The log was cleared before the refused click, so this also shows that the refusal itself
    // logged nothing.
    EXPECT_EQ(scene.log, Notes{"hello 7"});
    EXPECT_EQ(scene.bonds().last_friend, 7u);
    EXPECT_TRUE(scene.drain_news().empty());
}

// A double-click can find the character pressed a moment ago that has since moved, but only
// while that same character is still there.
TEST(FriendsBefriend, APressedCharacterCountsForOneSecond) {
    struct Row {
        double later;   // seconds between the press and the double-click
        bool leaves;    // the character walks out of the scene in between
        bool replaced;  // ... and a newcomer takes its place (a different character)
        bool befriended;
    };
    // Within one second (0.5, 0.99), the click at 5's old spot still reaches 5, now at x 400. At
    // exactly 1.0 it does not. If 5 has left, nothing is found, even when another character stands
    // where 5 went.
    const Row table[] = {
        {0.5, false, false, true}, {0.99, false, false, true}, {1.0, false, false, false},
        {0.5, true, false, false}, {0.5, true, true, false},
    };
    for (const Row& r : table) {
        FakeScene scene;
        scene.time = 20;
        const Character pressed = scene.add(5);
        // The press is taken at time 20 and the clock moves on afterwards, so each row's delay is
        // measured from there.
        remember_press(scene, pressed);
        scene.figure(5).x = 400;  // walked away from the point
        if (r.leaves) scene.remove(5);
        if (r.replaced) {
            scene.add(6);
            scene.figure(6).x = 400;  // where the one pressed went
        }
        scene.time += r.later;
        EXPECT_EQ(double_click(scene, FakeScene::at(5)), r.befriended) << r.later;
        EXPECT_EQ(scene.bonds().circle.friends.size(), r.befriended ? 1u : 0u) << r.later;
    }

    // Someone under the point wins over the one pressed.
    FakeScene scene;
    remember_press(scene, scene.add(5));
    scene.add(8);
    // No time has passed, so the press on 5 is still fresh, yet 8 under the point is the one
    // befriended.
    EXPECT_TRUE(double_click(scene, FakeScene::at(8)));
    EXPECT_TRUE(scene.figure(8).friend_id);
    EXPECT_FALSE(scene.figure(5).friend_id);
}

// A mark naming an id that no friend in the circle has counts as a stranger: the click befriends
// the figure and overwrites 77 with the new id 1.
TEST(FriendsBefriend, AMarkForAFriendWhoIsGoneIsCleared) {
    FakeScene scene;
    scene.add(2);
    scene.figure(2).friend_id = 77;  // no such friend
    EXPECT_TRUE(double_click(scene, FakeScene::at(2)));
    EXPECT_EQ(scene.figure(2).friend_id, 1u);
    EXPECT_EQ(scene.bonds().circle.friends.size(), 1u);
}

// Letting go friend 5 logs an unlink and clears its mark, its greeting record and last_friend. The
// rest keep their order, and later befriendings get fresh ids 6 and 7, so freed ids 5 and 2 are
// not handed out again.
TEST(FriendsLetGo, AnOrdinaryCharacterAgainUnderANewId) {
    FakeScene scene;
    for (std::uint64_t n = 1; n <= 5; ++n) scene.befriend(n);
    scene.log.clear();
    let_go(scene, 5);
    EXPECT_EQ(scene.log, Notes{"unlink 5"});
    EXPECT_FALSE(scene.figure(5).friend_id);
    EXPECT_FALSE(scene.bonds().greeted.contains(5));
    EXPECT_EQ(scene.bonds().last_friend, std::nullopt);
    std::vector<std::uint64_t> ids;
    for (const Friend& f : scene.bonds().circle.friends) ids.push_back(f.id);
    EXPECT_EQ(ids, (std::vector<std::uint64_t>{1, 2, 3, 4}));

    let_go(scene, 2);
    EXPECT_EQ(scene.bonds().circle.friends[1].id, 3u);  // the others keep their order
    EXPECT_EQ(scene.befriend(5), 6u);
    EXPECT_EQ(scene.befriend(2), 7u);

    // Letting go someone unknown changes nothing.
    const Circle before = scene.bonds().circle;
    let_go(scene, 99);
    EXPECT_EQ(scene.bonds().circle, before);
}

// With next_id reset to 0, the next friend still gets 6, not 5, the one past the highest id left
// in the circle, so a let-go id stays spent.
TEST(FriendsLetGo, AnIdStaysSpentEvenWhenTheFileForgotIt) {
    FakeScene scene;
    for (std::uint64_t n = 1; n <= 5; ++n) scene.befriend(n);
    scene.bonds().circle.next_id = 0;  // as an older file may have it
    let_go(scene, 5);
    EXPECT_EQ(scene.befriend(5), 6u);
}

// Friend "Mei" is set up per row. On screen wins over any away reason and only summons her. Off
// screen, an away reason is returned as the note with nothing logged. Otherwise a bring is tried,
// and a summon follows only when it succeeds.
TEST(FriendsCall, AsWritten) {
    struct Row {
        std::string what;
        bool on_screen;
        std::optional<std::string> away;
        bool bringable;
        std::string note;
        Notes log;
    };
    const Row table[] = {
        {"on screen", true, std::nullopt, true, "Mei is right here.", {"summon 1 1 false"}},
        {"on screen and away",
         true,
         "Mei is at work until six.",
         true,
         "Mei is right here.",
         {"summon 1 1 false"}},
        {"away", false, "Mei is at work until six.", true, "Mei is at work until six.", {}},
        {"brought",
         false,
         std::nullopt,
         true,
         "Here comes Mei!",
         {"bring 1 true", "summon 100 1 true"}},
        {"cannot come", false, std::nullopt, false, "Mei can't come just now.", {"bring 1 true"}},
    };
    for (const Row& r : table) {
        FakeScene scene;
        scene.pool = {"Mei"};
        const std::uint64_t id = scene.befriend(1);
        if (!r.on_screen) scene.remove(1);
        if (r.away) scene.reasons[id] = *r.away;
        if (r.bringable) scene.bringable.insert(id);
        // Cleared so the check after the call proves the call itself set last_friend.
        scene.bonds().last_friend.reset();
        scene.log.clear();
        EXPECT_EQ(call(scene, id), r.note) << r.what;
        EXPECT_EQ(scene.log, r.log) << r.what;
        EXPECT_EQ(scene.bonds().last_friend, id) << r.what;
        EXPECT_EQ(scene.bonds().circle.friends.size(), 1u) << r.what;
    }

    FakeScene scene;
    // An id that is not a friend gives an empty note, no log entries and no last friend.
    EXPECT_EQ(call(scene, 3), "");
    EXPECT_TRUE(scene.log.empty());
    EXPECT_EQ(scene.bonds().last_friend, std::nullopt);
}

// On screen gives "Here now" whatever the reason. Off screen, a leading "Mei is" (with any spaces)
// or just "Mei" is cut and the rest capitalised. A reason without the name is kept whole. A reason
// that leaves nothing after the cut gives an empty sentence, and no reason gives the call-over
// line.
TEST(FriendsWhereabouts, AsWritten) {
    struct Row {
        bool on_screen;
        std::optional<std::string> away;
        std::string sentence;
    };
    const Row table[] = {
        {true, "Mei is asleep. Try in the morning.", "Here now, at 10."},
        {false, "Mei is at school until three.", "At school until three."},
        {false, "Mei is asleep. Try in the morning.", "Asleep. Try in the morning."},
        {false, "Mei   is asleep.", "Asleep."},
        {false, "Mei only comes out at night.", "Only comes out at night."},
        {false, "The tide is out.", "The tide is out."},
        {false, "Mei", ""},
        {false, "Mei is ", ""},
        {false, std::nullopt, "Out and about. Call them over!"},
    };
    for (const Row& r : table) {
        FakeScene scene;
        scene.pool = {"Mei"};
        const std::uint64_t id = scene.befriend(1);
        if (!r.on_screen) scene.remove(1);
        if (r.away) scene.reasons[id] = *r.away;
        EXPECT_EQ(whereabouts(scene, id, "Mei"), r.sentence) << r.away.value_or("-");
        // The card shown in the album carries the same sentence.
        EXPECT_EQ(cards(scene).at(0).whereabouts, r.sentence);
    }
}

// Friend 1, set to closeness 35, shows level 3 and five facts. Friend 2, at its starting
// closeness, shows two facts with three hidden. Moving today one day on makes the met line say
// yesterday.
TEST(FriendsCards, OnePerFriendInCircleOrder) {
    FakeScene scene;
    scene.befriend(1);
    scene.befriend(2);
    scene.bonds().circle.friends[0].closeness = 35;
    scene.today.day += 1;
    const std::vector<Card> list = cards(scene);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, 1u);
    EXPECT_EQ(list[1].id, 2u);
    EXPECT_EQ(list[0].level, 3u);
    EXPECT_EQ(list[0].facts.size(), 5u);
    EXPECT_EQ(list[1].facts.size(), 2u);
    EXPECT_EQ(list[1].hidden, 3u);
    EXPECT_EQ(list[1].met, "Met yesterday evening.");
}

// The headings come in a fixed order, and the texts carry the cap of 12 and the fourfold gain with
// the pointer near.
TEST(FriendsHints, SharedLinesAroundTheScenesOwn) {
    FakeScene scene;
    const std::vector<Hint> list = hints(scene);
    std::vector<std::string> headings;
    for (const Hint& h : list) headings.push_back(h.heading);
    EXPECT_EQ(headings, (Notes{"Befriend", "Say hello", "Together", "Passing by", "Hearts"}));
    EXPECT_EQ(list[0].text, "Double-click anyone. Up to 12 here.");
    EXPECT_EQ(list[2].text,
              "A friend on screen brings you closer; four times as fast with your pointer "
              "resting by them.");
    EXPECT_EQ(list[4].text,
              "Five, from just met to best friends, with more to learn about them as you go.");
}

// Friends 2 and 3 (circle places 1 and 2), greeted at time 10, keep a label while under four
// seconds have passed: shown at 13.9, gone at 14. Friend 1, greeted at 0, shows only when hovered.
// Labels keep circle order, a friend both hovered and just greeted appears once, and hovering a
// stranger adds none.
TEST(FriendsLabels, HoveredAndJustGreetedFriends) {
    FakeScene scene;
    scene.pool = {"Mei", "Ren", "Yui"};
    scene.befriend(1);  // greeted at time 0
    scene.time = 10;
    scene.befriend(2);  // greeted at time 10
    scene.befriend(3);
    scene.add(4);  // a stranger
    const auto names = [&] {
        std::vector<std::string> out;
        for (const Label& l : labels(scene)) out.push_back(l.text);
        return out;
    };
    const auto name_of = [&](std::size_t i) { return scene.bonds().circle.friends[i].name; };

    scene.time = 13.9;
    EXPECT_EQ(names(), (Notes{name_of(1), name_of(2)}));
    scene.pointer_on = Character{1};
    EXPECT_EQ(names(), (Notes{name_of(0), name_of(1), name_of(2)}));
    scene.pointer_on = Character{2};  // hovered and greeted: once
    EXPECT_EQ(names(), (Notes{name_of(1), name_of(2)}));
    scene.pointer_on = Character{4};
    scene.time = 14;
    EXPECT_TRUE(names().empty());

    scene.pointer_on = Character{3};
    const std::vector<Label> one = labels(scene);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].x, 30);
    EXPECT_EQ(one[0].y, 30);
}

// At 0.1 per second over a 1-second frame, closeness goes from 2.95 to 3.05. Crossing 3 sets the
// figure's level to 1 and posts one note. The next frame with no gain posts nothing, so the note
// comes only on the crossing.
TEST(FriendsUpdate, TimeTogetherBringsYouCloser) {
    FakeScene scene;
    scene.pool = {"Mei"};
    scene.befriend(1);
    scene.drain_news();
    scene.figure(1).gain_per_second = 0.1;
    scene.bonds().circle.friends[0].closeness = 2.95;
    scene.time = 1;
    update_friends(scene, 1);
    EXPECT_DOUBLE_EQ(scene.bonds().circle.friends[0].closeness, 3.05);
    EXPECT_EQ(scene.figure(1).level, 1u);
    EXPECT_EQ(scene.drain_news(), Notes{"Mei is getting to know you"});

    scene.figure(1).gain_per_second = 0;
    update_friends(scene, 1);
    EXPECT_DOUBLE_EQ(scene.bonds().circle.friends[0].closeness, 3.05);
    EXPECT_TRUE(scene.drain_news().empty());
}

// A heart is logged, and the greeting time is reset to now, only when closeness is at least 30,
// the figure is near, and at least 25 seconds have passed since the last greeting. At 29.9, when
// not near, or at 24.9 seconds, the greeting stays at 0.
TEST(FriendsUpdate, CloseFriendsShowAHeartWhenYouComeNear) {
    struct Row {
        double closeness;
        bool near;
        double since_greeting;
        bool heart;
    };
    const Row table[] = {
        {30, true, 25, true},    {90, true, 100, true},   {29.9, true, 100, false},
        {30, false, 100, false}, {30, true, 24.9, false},
    };
    for (const Row& r : table) {
        FakeScene scene;
        const std::uint64_t id = scene.befriend(1);
        scene.bonds().circle.friends[0].closeness = r.closeness;
        scene.figure(1).near = r.near;
        scene.time = r.since_greeting;  // greeted at 0 when befriended
        scene.log.clear();
        update_friends(scene, 0.1);
        EXPECT_EQ(scene.log, r.heart ? Notes{"heart 1"} : Notes{}) << r.closeness;
        EXPECT_EQ(scene.bonds().greeted.at(id), r.heart ? r.since_greeting : 0) << r.closeness;
    }
}

// Both friends are off screen and bringable, but only Ren is willing to drop by.
TEST(FriendsUpdate, FriendsDropByOnTheirOwn) {
    FakeScene scene;
    const std::uint64_t mei = scene.befriend(1);
    const std::uint64_t ren = scene.befriend(2);
    rename(scene.bonds().circle, ren, "Ren");
    scene.remove(1);
    scene.remove(2);
    scene.drain_news();
    scene.bringable = {mei, ren};
    scene.dropping = {ren};
    scene.log.clear();

    // The timer starts at 300, so 299.5 seconds leave 0.5, and the next one-second frame runs it
    // out, brings Ren and rearms the timer somewhere in [240, 600).
    update_friends(scene, 299.5);
    EXPECT_TRUE(scene.log.empty());
    EXPECT_DOUBLE_EQ(scene.bonds().drop_by_timer, 0.5);
    update_friends(scene, 1);
    EXPECT_EQ(scene.log, Notes{"bring 2 true"});
    EXPECT_EQ(scene.drain_news(), Notes{"Ren comes by"});
    EXPECT_GE(scene.bonds().drop_by_timer, 240);
    EXPECT_LT(scene.bonds().drop_by_timer, 600);

    // Nobody may come: the timer simply starts again.
    scene.dropping.clear();
    scene.log.clear();
    update_friends(scene, 601);
    EXPECT_TRUE(scene.log.empty());
    EXPECT_GE(scene.bonds().drop_by_timer, 240);

    // A frame time that is not a number does not stop the timer for good.
    update_friends(scene, std::nan(""));
    // A NaN frame would otherwise leave the timer NaN, and it would never run out again.
    EXPECT_TRUE(std::isfinite(scene.bonds().drop_by_timer));
}

// make_bonds gives each place its first wait: 300 on the street, 420 on the reef. Running out the
// reef's wait rearms it within [300, 900).
TEST(FriendsUpdate, DropByTimesOfEachPlace) {
    EXPECT_EQ(make_bonds(street_drop_by).drop_by_timer, 300);
    EXPECT_EQ(make_bonds(reef_drop_by).drop_by_timer, 420);
    FakeScene scene;
    scene.bonds() = make_bonds(reef_drop_by);
    update_friends(scene, 421);
    EXPECT_GE(scene.bonds().drop_by_timer, 300);
    EXPECT_LT(scene.bonds().drop_by_timer, 900);
}

// News comes out oldest first, and an empty queue gives nullopt.
TEST(FriendsNews, OldestFirst) {
    Bonds bonds;
    bonds.news = {"one", "two"};
    EXPECT_EQ(next_news(bonds), "one");
    EXPECT_EQ(next_news(bonds), "two");
    EXPECT_EQ(next_news(bonds), std::nullopt);
}

}  // namespace
}  // namespace kumiro
