// Who comes out when: residents on their routines, passers-by at random by the hour, and
// how a spawned group arrives.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "crowd_town.hpp"

namespace kumiro::street {
namespace {

using town::Town;

// Builds a named resident with a single schedule slot for the given days, from hour `from` to hour
// `to`.
Kind resident(std::string name, std::string days, double from, double to) {
    Kind k = town::kind(std::move(name));
    k.named = true;
    k.speed = 0.01;  // stays in view while the test watches
    k.schedule = {Slot{std::move(days), from, to, 1.0}};
    return k;
}

// True when any person on the street has the named kind, found through the person's index into
// kinds().
bool out(const Town& t, std::string_view kind) {
    return std::any_of(t.crowd.persons().begin(), t.crowd.persons().end(), [&](const Person& p) {
        return t.crowd.kinds()[p.kind].name == kind;
    });
}

// Runs a routine from 9:00 (when its visit is planned) to 10:59 (when it is surely due) on
// one weekday, long enough for the latest start.
bool comes_on(Kind kind, std::int32_t weekday) {
    // The step at 9:00 and the 250 s run in 0.5 s steps both use the same weekday and Calendar, so
    // the outcome turns on the slot's days and the given weekday.
    Town t({std::move(kind)});
    t.crowd.set_clock(9.0, Calendar{100, weekday, 10});
    t.run(0.1);
    t.crowd.set_clock(10.99, Calendar{100, weekday, 10});
    t.run(250, false, 0.5);
    return !t.crowd.persons().empty();
}

// Weekday indexes 0 to 6 run Monday to Sunday, so 5 and 6 are the weekend; "weekday" slots come on
// 0 to 4, "weekend" slots on 5 and 6, and "daily" slots on all seven.
TEST(StreetCrowdSchedule, WeekdayAndWeekendSlots) {
    const char* days[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
    for (std::int32_t weekday = 0; weekday < 7; ++weekday) {
        const bool weekend = weekday >= 5;
        EXPECT_EQ(comes_on(resident("mom", "weekday", 9, 11), weekday), !weekend) << days[weekday];
        EXPECT_EQ(comes_on(resident("mom", "weekend", 9, 11), weekday), weekend) << days[weekday];
        EXPECT_TRUE(comes_on(resident("mom", "daily", 9, 11), weekday)) << days[weekday];
    }
}

// After the first visitor is retired, another 250 s in the same slot on the same day brings
// nobody.
TEST(StreetCrowdSchedule, AResidentComesOncePerSlotAndDay) {
    Town t({resident("fumi", "daily", 9, 11)});
    t.crowd.set_clock(9.0, Calendar{100, 2, 10});
    t.run(0.1);
    t.crowd.set_clock(10.99, Calendar{100, 2, 10});
    t.run(250, false, 0.5);
    ASSERT_EQ(t.crowd.persons().size(), 1u);
    const std::uint32_t first = t.crowd.persons()[0].id;
    t.crowd.retire(std::vector<std::uint32_t>{first});
    t.run(250, false, 0.5);
    EXPECT_TRUE(t.crowd.persons().empty());
}

// A fixed time of day is a clock people use: residents whose slot holds that hour come out,
// and on any clock a resident comes once in a slot, however long the slot lasts.
TEST(StreetCrowdSchedule, ResidentsComeOnceASlotOnFixedAndRealClocks) {
    struct Case {
        const char* what;
        double from, to;
        double hour;  // at the start
        double rate;  // hours of day per second: 0 for a fixed time of day
        double seconds;
        std::size_t comes;
    };
    // At a rate of 1/3600, each 1 s step moves the hour by one real second, so 8.5 × 3600 steps
    // take the clock from 9:00 to 17:30, past the slot's end at 17; at a rate of 0 the hour stays
    // where it started.
    const Case cases[] = {
        {"fixed hour inside the slot", 18, 20.5, 18.6, 0, 3 * 3600.0, 1},
        {"fixed hour outside the slot", 15, 17, 12.5, 0, 3 * 3600.0, 0},
        {"real clock through a long slot", 9, 17, 9.0, 1 / 3600.0, 8.5 * 3600, 1},
    };
    for (const Case& c : cases) {
        Kind kind = resident("fumi", "daily", c.from, c.to);
        kind.speed = 40;  // walks through and leaves, so a second visit could come
        Town t({kind});
        // Every id seen out is collected, so a second visit would count even after the first
        // person has left.
        std::set<std::uint32_t> came;
        for (double now = 0; now < c.seconds; now += 1.0) {
            t.crowd.set_clock(c.hour + c.rate * now, Calendar{100, 2, 10});
            t.run(1.0, false, 1.0);
            for (const Person& p : t.crowd.persons()) came.insert(p.id);
        }
        EXPECT_EQ(came.size(), c.comes) << c.what;
    }
}

TEST(StreetCrowdSchedule, YesterdaysVisitDoesNotComeToday) {
    // Planned on a Friday, the street paused overnight: on Saturday at the same hour the
    // weekday routine has nothing to do.
    Town t({resident("salaryman", "weekday", 9, 11)});
    t.crowd.set_clock(9.0, Calendar{100, 4, 10});
    t.run(0.1);
    // Running at 9:00 on weekday 4 plans exactly one visit.
    ASSERT_EQ(t.crowd.visits().size(), 1u);
    // The new Calendar moves both its first field and the weekday on by one, to Saturday, keeping
    // the same hour.
    t.crowd.set_clock(10.99, Calendar{101, 5, 10});
    t.run(250, false, 0.5);
    EXPECT_TRUE(t.crowd.persons().empty());
}

// The resident is sent by name before the routine runs, and the routine must then add no second
// copy.
TEST(StreetCrowdSchedule, AResidentAlreadyOutIsNotSentAgain) {
    Town t({resident("fumi", "daily", 9, 11)});
    t.crowd.send(t.stage, "fumi");
    t.crowd.set_clock(9.0, Calendar{100, 2, 10});
    t.run(0.1);
    t.crowd.set_clock(10.99, Calendar{100, 2, 10});
    t.run(250, false, 0.5);
    EXPECT_EQ(t.crowd.persons().size(), 1u);
}

// A named kind with no schedule gets no planned visit and no spawn over 300 s.
TEST(StreetCrowdSchedule, AResidentWithoutARoutineNeverComes) {
    Kind kid_b = town::kind("kid_b", "scooter");
    kid_b.named = true;  // comes only with kid_a
    Town t({kid_b});
    t.crowd.set_clock(9.0, Calendar{100, 2, 10});
    t.run(300, false, 0.5);
    EXPECT_TRUE(t.crowd.persons().empty());
    EXPECT_TRUE(t.crowd.visits().empty());
}

// Sending kid_a brings kid_b along, two persons counted as one group; over 1200 steps of 0.1 s, a
// local is expected only when density allows two groups, and groups out must never exceed the
// density.
TEST(StreetCrowdSchedule, OneGroupAtMostMeansNobodyJoinsAPairOut) {
    Kind kid_a = town::kind("kid_a");
    kid_a.companion = "kid_b";
    kid_a.speed = 0.01;
    Kind kid_b = town::kind("kid_b", "scooter");
    kid_b.named = true;
    const Kind local = town::kind("local");
    for (const std::uint32_t groups : {1u, 2u}) {
        Town t({kid_a, kid_b, local});
        t.crowd.set_density(groups);
        t.crowd.set_clock(12, Calendar{100, 2, 10});
        t.crowd.send(t.stage, "kid_a");
        ASSERT_EQ(t.crowd.persons().size(), 2u);
        EXPECT_EQ(t.crowd.groups_out(), 1u);
        bool came = false;
        for (int step = 0; step < 1200; ++step) {
            t.run(0.1);
            came = came || out(t, "local");
            EXPECT_LE(t.crowd.groups_out(), groups);
        }
        EXPECT_EQ(came, groups == 2) << groups << " groups";
    }
}

// Holds one hour case: the kind, the hour the clock is set to, and whether anyone should be out
// after 5 s.
struct HourCase {
    const char* what;
    Kind kind;
    double hour;
    bool comes;
};

Kind kid() {
    Kind k = town::kind("kid");
    k.kid = true;
    return k;
}

Kind dog_walker() {
    Kind k = town::kind("dog_walker");
    k.dog = true;
    return k;
}

// Makes a kind named "stroller" with the given speed and mode; the cases use it to show that speed
// and mode change the hours it may come.
Kind slow(double speed, const char* mode = "walk") {
    Kind k = town::kind("stroller", mode);
    k.speed = speed;
    return k;
}

TEST(StreetCrowdSchedule, PassersByKeepTheirHours) {
    // Pairs of cases sit on each side of an hour limit, such as a kid at 7.99 versus 8.0; at 22:00
    // a walker at speed 21.9 stays away while one at 22 comes, and a bike at speed 15 still comes.
    const HourCase cases[] = {
        {"kid before eight", kid(), 7.99, false},
        {"kid at eight", kid(), 8.0, true},
        {"kid just before seven pm", kid(), 18.99, true},
        {"kid at seven pm", kid(), 19.0, false},
        {"dog before six", dog_walker(), 5.99, false},
        {"dog at six", dog_walker(), 6.0, true},
        {"dog at nine pm", dog_walker(), 21.0, false},
        {"slow walker at ten pm", slow(21.9), 22.0, false},
        {"slow walker at four am", slow(21.9), 4.0, false},
        {"slow walker at five am", slow(21.9), 5.0, true},
        {"brisk walker at ten pm", slow(22), 22.0, true},
        {"slow rider at ten pm", slow(15, "bike"), 22.0, true},
    };
    for (const HourCase& c : cases) {
        Town t({c.kind});
        t.crowd.set_clock(c.hour, Calendar{100, 2, 10});
        // The first chance comes at 4 s and the next within (10 + 24) / 0.06 s at worst.
        t.run(5);
        EXPECT_EQ(!t.crowd.persons().empty(), c.comes) << c.what;
    }
}

TEST(StreetCrowdSchedule, NobodyToSendIsNoSpawn) {
    // Everyone only ever comes along with someone else: nobody to send on their own.
    Kind a = town::kind("a");
    a.companion = "b";
    Kind b = town::kind("b");
    b.companion = "a";
    Town t({a, b});
    // Sending with no name and with an unknown name both return false and add nobody.
    EXPECT_FALSE(t.crowd.send(t.stage, std::nullopt));
    EXPECT_FALSE(t.crowd.send(t.stage, "nobody"));
    EXPECT_TRUE(t.crowd.persons().empty());

    // A town with no kinds at all sends, spawns and runs for 60 s without producing anyone.
    Town empty({});
    EXPECT_FALSE(empty.crowd.send(empty.stage, std::nullopt));
    empty.run(60);
    EXPECT_TRUE(empty.crowd.persons().empty());
    EXPECT_FALSE(empty.crowd.spawn(empty.stage, 0));
}

// Forty seeds vary the leader's row; the follower must sit 26 pixels behind in the leader's
// direction, 2 rows lower but no lower than 193, tagging along with the same direction.
TEST(StreetCrowdSchedule, ACompanionFollows26PixelsBehindAndNeverBelow193) {
    Kind lead = town::kind("kid_a");
    lead.companion = "kid_b";
    const Kind follower = town::kind("kid_b", "scooter");
    std::set<double> ys;
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        Town t({lead, follower}, seed);
        t.stage.camera_x = 950;  // spawning across the street's wrap
        const auto id = t.crowd.spawn(t.stage, 0);
        ASSERT_TRUE(id);
        ASSERT_EQ(t.crowd.persons().size(), 2u);
        const Person& a = t.crowd.persons()[0];
        const Person& b = t.crowd.persons()[1];
        EXPECT_EQ(b.leader, a.id);
        // The distance is measured with the world width, so the check holds for pairs split across
        // the wrap.
        EXPECT_DOUBLE_EQ(wrapped_distance(a.x, b.x, t.stage.geo.world_width), -26 * a.direction);
        EXPECT_EQ(b.y, std::min(a.y + 2, 193.0));
        EXPECT_LE(b.y, 193);
        EXPECT_EQ(b.direction, a.direction);
        EXPECT_TRUE(std::holds_alternative<doing::Tagging>(b.doing));
        const double screen = t.screen(a);
        // The leader appears 34 pixels off one screen edge, left or right.
        EXPECT_TRUE(screen == -34 || screen == t.stage.geo.width + 34) << screen;
        ys.insert(a.y);
    }
    EXPECT_TRUE(ys.contains(192));  // the case that would put the companion at 194
}

// 4000 persons of each kind are added; the named talker should be ready to chat about 75% of the
// time, the plain talker about 50% and the jogger never, each within 0.03.
TEST(StreetCrowdSchedule, ReadinessToChat) {
    Kind chatty_resident = town::kind("fumi");
    chatty_resident.named = true;
    chatty_resident.talks = true;
    Kind chatty = town::kind("local");
    chatty.talks = true;
    const Kind quiet = town::kind("jogger");
    Town t({chatty_resident, chatty, quiet});
    const int n = 4000;
    int ready[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i)
        for (std::size_t k = 0; k < 3; ++k) ready[k] += t.add(k, 100, 1).may_chat ? 1 : 0;
    EXPECT_NEAR(ready[0] / double(n), 0.75, 0.03);
    EXPECT_NEAR(ready[1] / double(n), 0.5, 0.03);
    EXPECT_EQ(ready[2], 0);
}

// Over 2000 persons of each kind, the kind without quirks never gets a moment, while the sneezer
// gets its one quirk about 30% of the time, placed at least 70 pixels inside each screen edge.
TEST(StreetCrowdSchedule, LittleMomentsOnlyFromTheKindsQuirks) {
    Kind none = town::kind("plain");
    Kind one = town::kind("sneezer");
    one.quirks = {"sneeze"};
    one.acts = {"sneeze"};
    Town t({none, one});
    int moments = 0;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        EXPECT_FALSE(t.add(0, 100, 1).moment);
        const Person& p = t.add(1, 100, 1);
        if (p.moment) {
            ++moments;
            EXPECT_EQ(p.moment->act, "sneeze");
            EXPECT_GE(p.moment->at, 70);
            EXPECT_LT(p.moment->at, t.stage.geo.width - 70);
        }
    }
    EXPECT_NEAR(moments / double(n), 0.3, 0.03);
}

}  // namespace
}  // namespace kumiro::street
