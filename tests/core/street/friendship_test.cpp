// The street's side of friendship: who friends are, when they cannot come, how they are
// brought back, what being together is worth, the album portrait and the saved circle.
#include "core/street/friendship.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/street/street.hpp"
#include "tests/core/street/street_assets.hpp"

namespace kumiro::street {
namespace {

using testing::json;
using testing::TinyStreet;

// The tiny street with residents: an office worker on a schedule, a kid who brings her
// friend, a couple, and a chatty passer-by with every quirk.
TinyStreet friendly_assets() {
    TinyStreet assets;
    // Builds one kind's sheet and registers the kind. Its frames are the shared walk frames plus
    // any extra frames, each given a one-step animation. Stand and wave are set first. The kind
    // JSON is appended to the people kinds last, after its name has been read.
    const auto add_kind = [&](json kind, std::vector<std::string> extra_frames = {}) {
        std::vector<std::string> frames = testing::walk_frames();
        for (std::string& f : extra_frames) frames.push_back(std::move(f));
        json anims = {{"stand", testing::one_step("stand")}, {"wave", testing::one_step("wave")}};
        // The contains check keeps the preset stand and wave animations when a frame of the same
        // name comes through.
        for (const std::string& f : frames)
            if (!anims.contains(f)) anims[f] = testing::one_step(f);
        // The name must be read here, before `kind` is moved into the list below; reading it
        // afterwards would read a moved-from value.
        const std::string name = kind["name"];
        assets.kind_sheets[name] =
            testing::sheet_json("people_" + name, "people_" + name + ".png", frames, anims);
        assets.people["kinds"].push_back(std::move(kind));
    };
    // The two windows are weekdays 7.5 to 8.75 and every day 22 to 24, each with chance 1.
    // AResidentComesByOnItsScheduleFirst expects them read back as "7:30 am and 8:45 am" and "10
    // pm and 12 am".
    json salaryman = testing::kind_json("salaryman");
    salaryman["named"] = true;
    salaryman["schedule"] = {{{"days", "weekday"}, {"from", 7.5}, {"to", 8.75}, {"chance", 1}},
                             {{"days", "all"}, {"from", 22}, {"to", 24}, {"chance", 1}}};
    add_kind(salaryman);
    json kid_a = testing::kind_json("kid_a");
    kid_a["named"] = true;
    kid_a["kid"] = true;
    // Naming kid_b as companion is what KidBComesBehindKidAAndIsTheFriend relies on: putting a
    // kid_a on the street also brings a kid_b whose leader is that kid_a.
    kid_a["companion"] = "kid_b";
    add_kind(kid_a);
    json kid_b = testing::kind_json("kid_b");
    kid_b["named"] = true;
    kid_b["kid"] = true;
    add_kind(kid_b);
    json couple = testing::kind_json("couple");
    couple["named"] = true;
    add_kind(couple);
    json chatty = testing::kind_json("chatty");
    // The same seven quirk names are passed as extra frames below, so each quirk has a frame and
    // animation on the sheet. Together with `talks`, this kind's profile runs past the eight facts
    // that FactsAreCutToEight expects it to be cut to.
    const std::vector<std::string> quirks = {"tug",    "phone_look", "photo",   "back_stretch",
                                             "sneeze", "hop_wave",   "phone_bow"};
    chatty["quirks"] = quirks;
    chatty["talks"] = true;
    // Townsperson rules turn this label into "a neighbour with an umbrella", which
    // FactsAreCutToEight checks as the friend's `what`.
    chatty["label"] = "local w/ umbrella";
    add_kind(chatty, quirks);
    // The walker's standing figure reaches down to its anchor row, as real figures do.
    assets.kind_sheets["walker"]["parts"]["stand"] = json::array({json::array({0, 0, 0, 4, 4, 0, 12})});
    return assets;
}

// A quiet street: nothing comes by unless the test asks.
std::unique_ptr<Street> make(const TinyStreet& assets = friendly_assets()) {
    // The street can come back null when building fails. Only a built street is hushed, and every
    // test asserts non-null before using it.
    auto street = testing::built(assets, 1);
    if (street) testing::hush(*street);
    return street;
}

std::size_t kind_of(const Street& street, std::string_view name) {
    // `value()` throws when no kind has that name, so a mistyped kind fails the test at once
    // instead of spawning something else.
    return street.state().crowd.kind_named(name).value();
}

// A person of the kind standing on screen at x, or the one it brought along when `companion`.
Person& put(Street& street, std::string_view kind, double screen_x = 100) {
    Stage& s = street.state().stage;
    // `value()` throws if the spawn is refused. The returned reference points into the crowd's
    // storage, so a later spawn may leave it dangling.
    const std::uint32_t id = street.state().crowd.spawn(s, kind_of(street, kind)).value();
    Person& p = *street.state().crowd.find(id);
    // The screen position is converted to a street position through the stage, so the person lands
    // at that x in the current view.
    p.x = s.street_x(screen_x);
    return p;
}

// The point to click on a person.
Point on(const Street& street, const Person& p) {
    // The x is converted back from street to screen, and the y is ten pixels above `p.y`, so the
    // input hits the person as the street sees them.
    return {street.state().stage.screen_x(p.x), p.y - 10};
}

std::uint64_t befriend(Street& street, const Person& p) {
    const Point at = on(street, p);
    street.input(Input{InputKind::DoubleClick, at.x, at.y});
    // `value()` throws if the double-click did not make the person a friend, so tests built on
    // `befriend` stop there instead of carrying an empty id.
    return p.friend_id.value();
}

Look look_for(std::string kind, bool kid = false, bool office = false) {
    // Only kind, kid and office are set; every other field of the look keeps its default.
    Look look;
    look.kind = std::move(kind);
    look.kid = kid;
    look.office = office;
    return look;
}

// ---- when a friend cannot come ----

TEST(StreetFriendsAway, SleepSchoolAndWork) {
    // Weekday 0 is Monday here, since 5 is marked as Saturday and 6 as Sunday.
    struct Case {
        double hour;
        std::int32_t weekday;
        bool kid, office;
        std::optional<std::string> expected;
    };
    // The sleep cut-off falls between 5:29 and 5:30: the second row is still asleep, while a kid
    // at 5:30 on a Saturday is free. School holds a kid at 8:30 on a Monday and has let them go by
    // 15:00. Work holds an office worker at 9 on a Friday but not at 18 on a Tuesday, nor at all
    // on a Sunday.
    const Case cases[] = {
        {23.0, 2, false, false, "Mei is asleep. Try in the morning."},
        {5 + 29.0 / 60, 2, false, false, "Mei is asleep. Try in the morning."},
        {5.5, 5, true, false, std::nullopt},  // a kid on a Saturday
        {8.5, 0, true, false, "Mei is at school until three."},
        {15.0, 0, true, false, std::nullopt},
        {9.0, 4, false, true, "Mei is at work until six."},
        {18.0, 1, false, true, std::nullopt},
        {12.0, 6, false, true, std::nullopt},  // Sunday
    };
    // The friend's name is passed in and appears in the message, so "Mei" is echoed back in each
    // expected sentence.
    for (const Case& c : cases)
        EXPECT_EQ(away_reason(look_for("walker", c.kid, c.office), "Mei", c.hour, c.weekday),
                  c.expected)
            << c.hour << " on day " << c.weekday;
}

TEST(StreetFriendsAway, TheStreetReadsItsHourAndWeekday) {
    auto street = make();
    ASSERT_NE(street, nullptr);
    const std::uint64_t id = befriend(*street, put(*street, "salaryman"));
    const std::string name = find_friend(street->bonds().circle, id)->name;
    // The middle field of the calendar is the weekday, as the Saturday calendars later show. Day 1
    // is a Tuesday, so at 10 the salaryman, an office look, is at work, and by 18 he is free.
    street->set_calendar(Calendar{100, 1, 6});
    street->set_hour(10);
    EXPECT_EQ(street->away(id, name), fmt::format("{} is at work until six.", name));
    street->set_hour(18);
    EXPECT_EQ(street->away(id, name), std::nullopt);
    // An id that is in no one's look gives no reason at all instead of a made-up one.
    EXPECT_EQ(street->away(id + 99, "Nobody"), std::nullopt);  // no look at all
}

// ---- the profile ----

TEST(StreetFriendsProfile, TwelveHourTimes) {
    // Hours past 24 wrap, so 24 is 12 am and 25.25 is 1:15 am. Whole hours drop the minutes.
    // 23.999 is 23 h 59.94 min and reads 11:59 pm, so the minutes are cut, not rounded up into the
    // next hour.
    const std::pair<double, std::string_view> cases[] = {
        {7, "7 am"},       {15.5, "3:30 pm"},  {0, "12 am"},        {12, "12 pm"},
        {24, "12 am"},     {25.25, "1:15 am"}, {23.999, "11:59 pm"}, {8.75, "8:45 am"},
    };
    for (const auto& [hour, words] : cases) EXPECT_EQ(twelve_hour(hour), words) << hour;
}

TEST(StreetFriendsProfile, AResidentComesByOnItsScheduleFirst) {
    auto street = make();
    ASSERT_NE(street, nullptr);
    const std::uint64_t id = befriend(*street, put(*street, "salaryman"));
    const Friend& f = *find_friend(street->bonds().circle, id);
    EXPECT_EQ(f.what, "a salaryman");
    // The size check guards the reads of `facts[4]` below. The schedule line comes first, the
    // commute second, and the office hours fifth.
    ASSERT_GE(f.facts.size(), 5u);
    EXPECT_EQ(f.facts[0],
              "Comes by on weekdays between 7:30 am and 8:45 am, and every day between 10 pm "
              "and 12 am.");
    EXPECT_EQ(f.facts[1], "Commutes to an office in town.");
    EXPECT_EQ(f.facts[4], "Works in an office in town on weekdays, nine to six.");
    EXPECT_EQ(street->look(id)->office, true);
    EXPECT_EQ(street->look(id)->resident, true);
}

TEST(StreetFriendsProfile, FactsAreCutToEight) {
    auto street = make();
    ASSERT_NE(street, nullptr);
    const std::uint64_t id = befriend(*street, put(*street, "chatty"));
    const Friend& f = *find_friend(street->bonds().circle, id);
    EXPECT_EQ(f.what, "a neighbour with an umbrella");
    ASSERT_EQ(f.facts.size(), 8u);
    EXPECT_EQ(f.facts.front(), "Their dog tugs at the leash.");
    EXPECT_EQ(f.facts.back(), "Loves a chat with the neighbours.");
    // No sleep-schedule line survives among this kind's eight facts.
    EXPECT_EQ(std::ranges::count(f.facts, "Up at six, in bed by eleven."), 0);
}

TEST(StreetFriendsProfile, Townsperson) {
    // "local" becomes "a neighbour" and "w/" becomes "with". "office worker" takes "an",
    // "umbrella" takes "an" and "negi" takes no article.
    EXPECT_EQ(townsperson("local"), "a neighbour");
    EXPECT_EQ(townsperson("office worker w/ umbrella"), "an office worker with an umbrella");
    EXPECT_EQ(townsperson("local w/ negi"), "a neighbour with negi");
}

TEST(StreetFriendsProfile, ACoupleNeverSharesOneName) {
    auto street = make();
    ASSERT_NE(street, nullptr);
    const Person& couple = put(*street, "couple");
    // Every pool name but two is taken: a couple must get exactly those two, once each.
    Circle circle;
    const auto pool = street_names();
    // Writing `i + 2 < size` instead of `i < size - 2` cannot wrap below zero for a short pool. It
    // leaves the last two pool names free, and ids start at 1.
    for (std::size_t i = 0; i + 2 < pool.size(); ++i)
        {
            Friend f;
            f.id = i + 1;
            f.name = std::string(pool[i]);
            circle.friends.push_back(std::move(f));
        }
    // The free names are taken as indices 28 and 29, so the test assumes a pool of exactly thirty
    // names. Both orders are accepted because the order may depend on the draw.
    const std::string expected_a = fmt::format("{} & {}", pool[28], pool[29]);
    const std::string expected_b = fmt::format("{} & {}", pool[29], pool[28]);
    // Sixty-four seeds cover many random draws; for every one, the couple must take both free
    // names and never the same name twice.
    for (std::uint64_t seed = 0; seed < 64; ++seed) {
        Rng rng(seed);
        const std::string name = make_profile(street->state().crowd, couple, circle, rng).name;
        EXPECT_TRUE(name == expected_a || name == expected_b) << name;
    }
}

TEST(StreetFriendsProfile, ACouplesNamesAreTakenForLaterFriends) {
    auto street = make();
    ASSERT_NE(street, nullptr);
    const Person& walker = put(*street, "walker");
    const auto pool = street_names();
    Circle circle;
    for (std::size_t i = 0; i + 2 < pool.size(); ++i)
        {
            Friend f;
            f.id = i + 1;
            f.name = std::string(pool[i]);
            circle.friends.push_back(std::move(f));
        }
    // The last filler friend is renamed to a couple holding pool names 27 and 28. That leaves only
    // name 29 free, so a lone walker must get it for every seed.
    circle.friends.back().name = fmt::format("{} & {}", pool[27], pool[28]);
    for (std::uint64_t seed = 0; seed < 32; ++seed) {
        Rng rng(seed);
        EXPECT_EQ(make_profile(street->state().crowd, walker, circle, rng).name, pool[29]);
    }
}

// ---- the friend slots ----

TEST(StreetFriendsSlots, DoubleClickBefriendsOnce) {
    auto street = make();
    ASSERT_NE(street, nullptr);
    Person& p = put(*street, "walker");
    const Point at = on(*street, p);
    street->input(Input{InputKind::DoubleClick, at.x, at.y});
    // The double-click on a person is recorded as handled by the friends path.
    EXPECT_EQ(street->state().last_input, "double-click: friends");
    ASSERT_EQ(street->bonds().circle.friends.size(), 1u);
    ASSERT_TRUE(p.friend_id.has_value());
    const std::string note = street->news().value();
    EXPECT_TRUE(note.starts_with("New friend: ")) << note;
    // The clock moves on five seconds before the second double-click. That click still adds no
    // friend, and `last_friend` reports the same person's id.
    street->state().stage.now += 5;
    street->input(Input{InputKind::DoubleClick, at.x, at.y});
    EXPECT_EQ(street->bonds().circle.friends.size(), 1u);
    EXPECT_EQ(street->last_friend(), p.friend_id);
}

TEST(StreetFriendsSlots, AClickGreetsAFriendAndACallFindsThemHere) {
    auto street = make();
    ASSERT_NE(street, nullptr);
    Person& p = put(*street, "walker");
    const std::uint64_t id = befriend(*street, p);
    const double after_meeting = find_friend(street->bonds().circle, id)->closeness;
    street->state().stage.now += 5;
    const Point at = on(*street, p);
    street->input(Input{InputKind::Click, at.x, at.y});
    // A plain click on a friend adds 0.3 closeness and shows a heart bubble over them.
    EXPECT_NEAR(find_friend(street->bonds().circle, id)->closeness, after_meeting + 0.3, 1e-9);
    ASSERT_FALSE(street->state().crowd.bubbles().empty());
    EXPECT_EQ(street->state().crowd.bubbles().back().icon, "heart");

    const std::string name = find_friend(street->bonds().circle, id)->name;
    // A friend already on screen is not spawned again; the call only says they are here.
    EXPECT_EQ(street->call(id), fmt::format("{} is right here.", name));
    EXPECT_EQ(street->state().crowd.persons().size(), 1u);  // never brought a second time
    // Moved to screen x -30, just out of view, the same person is walked back in instead of being
    // replaced. A moment is set on them, and the crowd still holds one person.
    p.x = street->state().stage.street_x(-30);
    EXPECT_EQ(street->call(id), fmt::format("Here comes {}!", name));
    EXPECT_EQ(street->state().crowd.persons().size(), 1u);
    EXPECT_TRUE(p.moment.has_value());
}

TEST(StreetFriendsSlots, AGreetedFriendsBubbleSitsAboveTheirNameNotOverIt) {
    auto street = make();
    ASSERT_NE(street, nullptr);
    // Persons live in a vector: each is looked up again after the next one arrives.
    const std::uint32_t friend_id = put(*street, "walker", 100).id;
    const std::uint32_t stranger_id = put(*street, "walker", 220).id;
    befriend(*street, *street->state().crowd.find(friend_id));
    street->state().stage.now += 5;
    const Point at = on(*street, *street->state().crowd.find(friend_id));
    street->input(Input{InputKind::Click, at.x, at.y});  // a heart, and the name shows
    // The stranger gets a speech bubble too, so two bubbles are drawn: one above the friend's name
    // label and one above a head with no label.
    street->state().crowd.say_now(street->state().stage, stranger_id, "laugh");
    const Person& stranger = *street->state().crowd.find(stranger_id);
    street->state().stage.now += 0.5;  // past the pop-up

    const std::vector<Label> labels = street->labels();
    ASSERT_EQ(labels.size(), 1u);
    // The label's top edge is its y lifted by LABEL_RISE and rounded. The friend's bubble must end
    // at most two pixels above that edge and never below it.
    const double label_top = std::round(labels[0].y - LABEL_RISE);
    // The stranger's head is their y minus their kind's height. Their bubble must end within three
    // pixels above it.
    const double head = stranger.y - street->state().crowd.kinds()[stranger.kind].height;

    DrawList list;
    street->draw(list);
    const std::vector<std::string> images = street->images();
    const auto bubbles = std::ranges::find(images, "sprites/bubbles.png");
    ASSERT_NE(bubbles, images.end());
    // Sprites name their image by its index in `images()`, so the bubble sheet's index is found to
    // pick out bubble sprites.
    const auto image = std::uint32_t(bubbles - images.begin());
    int seen = 0;
    for (const Draw& d : list) {
        if (d.kind != DrawKind::Sprite || d.image != image) continue;
        ++seen;
        const double bottom = d.y + d.source.h;
        // A bubble within twenty pixels of the label's x is taken to be the friend's. Any other
        // bubble is the stranger's.
        if (std::abs(d.x - labels[0].x) < 20) {
            EXPECT_LE(bottom, label_top) << "the heart covers the name";
            EXPECT_GE(bottom, label_top - 2) << "and stays close above it";
        } else {
            // Nobody's name shows over the stranger: the bubble is right over the head.
            EXPECT_LE(bottom, head);
            EXPECT_GE(bottom, head - 3);
        }
    }
    // Exactly two bubble sprites are expected, one per speaker.
    EXPECT_EQ(seen, 2);
}

TEST(StreetFriendsSlots, ADoubleClickOnNobodyIsAClick) {
    auto street = make();
    ASSERT_NE(street, nullptr);
    // The point (100, 20) hits no person, so the double-click falls back to click handling and
    // reports the sky, and no friend is made.
    street->input(Input{InputKind::DoubleClick, 100, 20});
    EXPECT_EQ(street->state().last_input, "click on sky");
    EXPECT_TRUE(street->bonds().circle.friends.empty());
}

TEST(StreetFriendsSlots, RenameKeepsFourteenCharactersOrTheOldName) {
    auto street = make();
    ASSERT_NE(street, nullptr);
    const std::uint64_t id = befriend(*street, put(*street, "walker"));
    const std::string before = find_friend(street->bonds().circle, id)->name;
    // A name that is only spaces is refused and the old name stays.
    street->rename(id, "   ");
    EXPECT_EQ(find_friend(street->bonds().circle, id)->name, before);
    // Surrounding spaces are trimmed, then the name is cut to fourteen characters: the twenty
    // letters keep "Abcdefghijklmn".
    street->rename(id, "  Abcdefghijklmnopqrst ");
    EXPECT_EQ(find_friend(street->bonds().circle, id)->name, "Abcdefghijklmn");
}

TEST(StreetFriendsSlots, HereIsTheVisibleStreet) {
    auto street = make();
    ASSERT_NE(street, nullptr);
    const double width = street->state().stage.geo.width;
    // Visible means screen x in [0, width). Both 0 and width - 1 count as here, while width and -1
    // are just along the street.
    const std::pair<double, std::string_view> cases[] = {
        {0, "Here now."}, {width - 1, "Here now."}, {width, "Just along the street."},
        {-1, "Just along the street."}};
    for (const auto& [x, words] : cases) {
        // Each case puts another walker on the street, and `here` is asked about that one by its
        // id.
        Person& p = put(*street, "walker", x);
        EXPECT_EQ(street->here(Character{p.id}), words) << x;
    }
}

TEST(StreetFriendsSlots, KidBComesBehindKidAAndIsTheFriend) {
    auto street = make();
    ASSERT_NE(street, nullptr);
    street->set_calendar(Calendar{100, 5, 6});  // Saturday: no school
    street->set_hour(16);
    Person& a = put(*street, "kid_a");
    const std::uint32_t a_id = a.id;
    const Person* b = nullptr;
    for (const Person& p : street->state().crowd.persons())
        if (p.leader == a_id) b = &p;
    ASSERT_NE(b, nullptr);
    // The companion is moved to screen x 160, away from kid_a at 100, so the double-click lands on
    // kid_b. It is moved through `find` because `b` points into const storage.
    street->state().crowd.find(b->id)->x = street->state().stage.street_x(160);
    const std::uint32_t b_id = b->id;
    const std::uint64_t id = befriend(*street, *b);
    EXPECT_EQ(street->look(id)->kind, "kid_b");
    const std::vector<std::uint32_t> gone = {a_id, b_id};
    // Both kids leave, so the call must spawn the pair anew instead of finding them on screen.
    street->state().crowd.retire(gone);

    const std::string note = street->call(id);
    const auto& persons = street->state().crowd.persons();
    // The call brings the pair, with the leader first and kid_b behind. The friend id sits on
    // kid_b only.
    ASSERT_EQ(persons.size(), 2u) << note;
    const Person& leader = persons[0];
    const Person& behind = persons[1];
    EXPECT_EQ(street->state().crowd.kinds()[leader.kind].name, "kid_a");
    EXPECT_EQ(street->state().crowd.kinds()[behind.kind].name, "kid_b");
    EXPECT_EQ(behind.leader, leader.id);
    EXPECT_EQ(behind.friend_id, id);
    EXPECT_FALSE(leader.friend_id.has_value());
    EXPECT_EQ(note, fmt::format("Here comes {}!", find_friend(street->bonds().circle, id)->name));
}

// ---- together ----

struct Gains {
    // The street is built by `make()` before the constructor body runs. If that fails, the body
    // returns early and leaves `person` null, so each test asserts the street first.
    std::unique_ptr<Street> street = make();
    Person* person = nullptr;
    std::uint64_t id = 0;

    // A friend not yet seen, on screen, with that closeness.
    explicit Gains(double closeness) {
        if (!street) return;
        person = &put(*street, "walker");
        Friend f;
        // `new_id` gives an id not yet used in the circle, so the hand-made friend cannot clash
        // with another.
        f.id = new_id(street->bonds().circle);
        f.name = "Mei";
        f.closeness = closeness;
        Look look = look_for("walker");
        // The friend stores the look as JSON, as a saved circle does.
        f.look = look_json(look);
        street->bonds().circle.friends.push_back(f);
        // The id is read from `f` after the copy is pushed, so both hold the same value.
        id = f.id;
        // An old friend walking in, linked as the street links friends who come back.
        street->relink(Character{person->id}, id, level_of(closeness));
    }
    double gain(double seconds) {
        const auto all = street->together(seconds);
        const auto it = std::ranges::find(all, Character{person->id}, &Together::who);
        // -1 means the person was not listed at all. It stays apart from a listed gain of 0, which
        // the off-screen case expects.
        return it == all.end() ? -1 : it->gain;
    }
};

TEST(StreetFriendsTogether, AMinuteOnScreenAndOncePerVisit) {
    Gains g(0);
    ASSERT_NE(g.street, nullptr);
    // The first minute of a visit gains 0.3 plus a one-time welcome of 0.4. The next minute gains
    // only 0.3.
    EXPECT_NEAR(g.gain(60), 0.3 + 0.4, 1e-9);
    EXPECT_NEAR(g.gain(60), 0.3, 1e-9);
    // The pointer resting by them.
    Stage& s = g.street->state().stage;
    // With the pointer inside the view, five pixels to the side and ten above their feet, the
    // minute is worth 1.2.
    s.pointer = {true, s.screen_x(g.person->x) + 5, g.person->y - 10};
    EXPECT_NEAR(g.gain(60), 1.2, 1e-9);
    s.pointer.inside = false;
    // Off screen: listed, but nothing gained.
    g.person->x = s.street_x(-20);
    // `EXPECT_EQ` with 0, not -1, proves the off-screen friend is still listed.
    EXPECT_EQ(g.gain(60), 0);
}

TEST(StreetFriendsTogether, ComingBackIsANewVisit) {
    Gains g(0);
    ASSERT_NE(g.street, nullptr);
    EXPECT_NEAR(g.gain(60), 0.7, 1e-9);
    const std::vector<std::uint32_t> gone = {g.person->id};
    g.street->state().crowd.retire(gone);
    // This short step is what lets the street see that the person has gone. Without it, the next
    // person could count as the same visit and get no welcome.
    g.street->together(1);  // the street notices they left
    g.person = &put(*g.street, "walker");
    // The person is relinked at level 0 to the same friend, so this is a returning friend's new
    // visit and earns the 0.4 welcome again.
    g.street->relink(Character{g.person->id}, g.id, 0);
    EXPECT_NEAR(g.gain(60), 0.7, 1e-9);
}

TEST(StreetFriendsTogether, ANewFriendGetsNoWelcomeOnTheVisitTheyMet) {
    Gains g(0);
    ASSERT_NE(g.street, nullptr);
    Person& stranger = put(*g.street, "walker");
    // `link`, unlike `relink`, marks a friend made just now. The minute pays only 0.3, with no
    // welcome.
    g.street->link(Character{stranger.id}, g.id);  // befriended just now
    const auto all = g.street->together(60);
    const auto it = std::ranges::find(all, Character{stranger.id}, &Together::who);
    ASSERT_NE(it, all.end());
    EXPECT_NEAR(it->gain, 0.3, 1e-9);
}

TEST(StreetFriendsTogether, CloseFriendsWaveAndFromTenWithAHeart) {
    struct Case {
        double closeness;
        bool waves;
        bool heart;
    };
    // The thresholds are closeness 3 for a wave and 10 for a wave with a heart, so 2.9 gets
    // neither.
    for (const Case c : {Case{2.9, false, false}, Case{3, true, false}, Case{10, true, true}}) {
        Gains g(c.closeness);
        ASSERT_NE(g.street, nullptr);
        // The moment is cleared first, so any moment seen afterwards was set by the `together`
        // step.
        g.person->moment.reset();
        g.gain(0.1);
        EXPECT_EQ(g.person->moment.has_value(), c.waves) << c.closeness;
        if (g.person->moment) {
            EXPECT_EQ(g.person->moment->heart, c.heart) << c.closeness;
            // The greeting is placed within forty pixels of the middle of the screen.
            EXPECT_NEAR(g.person->moment->at, g.street->state().stage.geo.width / 2.0, 40);
        }
        // Once per visit.
        g.person->moment.reset();
        g.gain(0.1);
        EXPECT_FALSE(g.person->moment.has_value());
    }
}

TEST(StreetFriendsTogether, AResidentIsTheSameFriendOnEveryVisit) {
    auto street = make();
    ASSERT_NE(street, nullptr);
    Person& first = put(*street, "salaryman");
    const std::uint64_t id = befriend(*street, first);
    const std::vector<std::uint32_t> gone = {first.id};
    street->state().crowd.retire(gone);
    // A new salaryman spawned after the first one left starts with no friend id.
    Person& again = put(*street, "salaryman");
    EXPECT_FALSE(again.friend_id.has_value());
    // The street links the new salaryman to the same friend during `together`, because the kind is
    // a named resident.
    street->together(0.1);
    EXPECT_EQ(again.friend_id, id);
}

// ---- the portrait ----

TEST(StreetFriendsPortrait, SkyRailSidewalkAndTheFigureCentredOnIt) {
    auto street = make();
    ASSERT_NE(street, nullptr);
    const std::uint64_t id = befriend(*street, put(*street, "walker"));
    street->set_hour(12);
    DrawList list;
    // The box is x 10, y 20, 60 wide and 80 tall.
    street->portrait(id, 10, 20, 60, 80, list);
    ASSERT_FALSE(list.empty());
    const Draw& top = list.front();
    EXPECT_EQ(top.kind, DrawKind::Fill);
    // At noon the top fill is the day sky colour, starting at the box's top and spanning its
    // width.
    EXPECT_EQ((std::array{top.red, top.green, top.blue}), (std::array<std::uint8_t, 3>{168, 208, 236}));
    EXPECT_EQ(top.y, 20);
    EXPECT_EQ(top.w, 60);
    std::vector<Draw> figure;
    for (const Draw& d : list)
        if (d.kind == DrawKind::Sprite) figure.push_back(d);
    ASSERT_EQ(figure.size(), 1u);
    // The figure stands five pixels above the box's bottom: 20 + 80 - 5 = 95.
    EXPECT_EQ(figure[0].y + figure[0].source.h, 20 + 80 - 5);
    // The figure's x is 10 + (60 - 4) / 2 = 38, which the test takes as centred in the 60-wide
    // box.
    EXPECT_EQ(figure[0].x, 10 + (60 - 4) / 2);
}

// The album opened at night shows the friend under a night sky, not the afternoon's.
TEST(StreetFriendsPortrait, TheSkyAndTheFriendAreLitByTheHour) {
    auto street = make();
    ASSERT_NE(street, nullptr);
    const std::uint64_t id = befriend(*street, put(*street, "walker"));
    // Brightness is the sum of the three channels, from 0 up to 765. A sprite below 765 has been
    // tinted.
    const auto brightness = [](const Draw& d) { return int(d.red) + d.green + d.blue; };
    struct Row {
        double hour;
        int sky_low, sky_high;    // the top row's red + green + blue
        int ground_low, ground_high;  // the sidewalk's
        bool figure_shaded;       // the friend tinted by the street's light
    };
    const Row table[] = {
        {12, 600, 620, 560, 570, true},    // the day sky; daylight is a touch blue
        {23, 0, 120, 0, 360, true},        // night: a dark sky and dim ground
        {2.5, 0, 120, 0, 360, true},
        {-1, 0, 120, 0, 360, true},        // an hour before midnight
        {18.4, 200, 420, 360, 580, false}, // dusk: violet, the ground in plain light
    };
    for (const Row& r : table) {
        street->set_hour(r.hour);
        DrawList list;
        street->portrait(id, 10, 20, 60, 80, list);
        ASSERT_FALSE(list.empty());
        EXPECT_GE(brightness(list.front()), r.sky_low) << r.hour;
        EXPECT_LE(brightness(list.front()), r.sky_high) << r.hour;
        const auto sidewalk = std::ranges::find_if(list, [](const Draw& d) {
            // The sidewalk is picked out as the fill that is sixteen pixels tall.
            return d.kind == DrawKind::Fill && d.h == 16;
        });
        ASSERT_NE(sidewalk, list.end()) << r.hour;
        EXPECT_GE(brightness(*sidewalk), r.ground_low) << r.hour;
        EXPECT_LE(brightness(*sidewalk), r.ground_high) << r.hour;
        const auto figure = std::ranges::find_if(
            list, [](const Draw& d) { return d.kind == DrawKind::Sprite; });
        ASSERT_NE(figure, list.end()) << r.hour;
        EXPECT_EQ(brightness(*figure) < 3 * 255, r.figure_shaded) << r.hour;
        // Every row of the sky stays inside the box and the picture keeps its order.
        for (const Draw& d : list) {
            // Every draw starts at or below the box's top at y 20. Fills must end by y 100, the
            // box's bottom.
            EXPECT_GE(d.y, 20) << r.hour;
            EXPECT_LE(d.y + (d.kind == DrawKind::Fill ? d.h : 0), 100) << r.hour;
        }
    }
}

TEST(StreetFriendsPortrait, ABoxNoTallerThanTheSidewalkHasNoSky) {
    auto street = make();
    ASSERT_NE(street, nullptr);
    DrawList list;
    // Sixteen is the sidewalk's height, so the box leaves no room for sky. No draw may carry the
    // day sky colour, and every y must be a finite number.
    street->portrait(99, 0, 0, 40, 16, list);  // no such friend: the street alone
    for (const Draw& d : list) {
        EXPECT_TRUE(std::isfinite(d.y));
        EXPECT_NE((std::array{d.red, d.green, d.blue}), (std::array<std::uint8_t, 3>{168, 208, 236}));
    }
}

// ---- saving ----

TEST(StreetFriendsSaved, TwoFriendsComeBackDressedTheSame) {
    auto street = make();
    ASSERT_NE(street, nullptr);
    const std::uint64_t walker = befriend(*street, put(*street, "walker"));
    street->state().stage.now += 5;
    // The clock moves on five seconds before the second double-click, as in the other tests that
    // befriend two people.
    const std::uint64_t dressed = befriend(*street, put(*street, "dressed", 200));
    const Look dressed_look = street->look(dressed).value();
    ASSERT_TRUE(dressed_look.outfit.has_value());
    const std::string text = street->save().value();
    // The saved look lists its kind, whether it is a resident, and an outfit object, in that
    // order.
    EXPECT_NE(text.find(R"("look":{"kind":"dressed","resident":false,"outfit":{)"),
              std::string::npos);

    auto fresh = make();
    ASSERT_NE(fresh, nullptr);
    // `restore` returns false when nothing went wrong; the later tests get true when it reports
    // damage.
    EXPECT_FALSE(fresh->restore(text));
    EXPECT_EQ(fresh->bonds().circle, street->bonds().circle);
    EXPECT_EQ(fresh->look(dressed), dressed_look);
    EXPECT_EQ(fresh->look(walker), street->look(walker));

    // Brought back in the same outfit and colours.
    fresh->set_hour(12);
    // At noon on a Saturday the friend can come, so the call spawns them. Note that the person's
    // field is `colours` while the look's is `colors`.
    fresh->set_calendar(Calendar{100, 5, 6});
    fresh->call(dressed);
    const auto& persons = fresh->state().crowd.persons();
    ASSERT_EQ(persons.size(), 1u);
    EXPECT_EQ(persons[0].outfit, dressed_look.outfit);
    EXPECT_EQ(persons[0].colours, dressed_look.colors);
    EXPECT_EQ(persons[0].friend_id, dressed);
}

TEST(StreetFriendsSaved, ADamagedFileKeepsTheGoodFriendAndSaysSo) {
    auto street = make();
    ASSERT_NE(street, nullptr);
    const std::uint64_t good = befriend(*street, put(*street, "walker"));
    street->state().stage.now += 5;
    befriend(*street, put(*street, "dressed", 200));
    json saved = json::parse(street->save().value());
    // The second friend's closeness is made a string. The restore reports damage but keeps the
    // first friend.
    saved["circle"]["friends"][1]["closeness"] = "very";

    auto fresh = make();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->restore(saved.dump()));
    ASSERT_EQ(fresh->bonds().circle.friends.size(), 1u);
    EXPECT_EQ(fresh->bonds().circle.friends[0].id, good);
    // Text that is not JSON is also reported, and the circle read before is left as it was.
    EXPECT_TRUE(fresh->restore("{not json"));
    EXPECT_EQ(fresh->bonds().circle.friends.size(), 1u);
}

// A look written with a repeated key cannot be trusted: the friend stays in the album but
// cannot be brought back, and the look goes back into the file exactly as it was.
TEST(StreetFriendsSaved, AFriendWhoseLookDoesNotReadIsKeptAsStored) {
    auto street = make();
    ASSERT_NE(street, nullptr);
    const std::uint64_t walker = befriend(*street, put(*street, "walker"));
    street->state().stage.now += 5;
    const std::uint64_t dressed = befriend(*street, put(*street, "dressed", 200));
    std::string text = street->save().value();
    const std::string look = R"("look":{"kind":"dressed",)";
    const auto at = text.find(look);
    ASSERT_NE(at, std::string::npos) << text;
    // A second "kind" key goes right after the first. The look no longer reads, but the friend
    // stays in the circle.
    text.insert(at + look.size(), R"("kind":"walker",)");

    auto fresh = make();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->restore(text));  // reported, so the file is kept aside
    ASSERT_EQ(fresh->friends().size(), 2u);
    EXPECT_EQ(fresh->friends()[1].id, dressed);
    EXPECT_FALSE(fresh->look(dressed));
    EXPECT_TRUE(fresh->look(walker));
    fresh->set_hour(12);
    fresh->set_calendar(Calendar{100, 5, 6});
    const std::string name = fresh->friends()[1].name;
    // With no readable look the friend cannot be brought, even at noon on a Saturday.
    EXPECT_EQ(fresh->call(dressed), name + " can't come just now.");
    // The saved text comes out byte for byte as it went in, the repeated key included.
    EXPECT_EQ(fresh->save().value(), text);
}

}  // namespace
}  // namespace kumiro::street
