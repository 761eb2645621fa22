// Residents' routines on every kind of clock: the real one, a faster day, and a fixed time of
// day, tried on the rule alone with the time passed in.
#include "core/street/visits.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kumiro::street {
namespace {

constexpr double real_rate = 1.0 / 3600;  // hours of day per second on the real clock

Kind resident(std::vector<Slot> schedule) {
    Kind k;
    k.name = "fumi";
    k.named = true;
    k.schedule = std::move(schedule);
    return k;
}

Slot daily(double from, double to, double chance = 1.0) { return Slot{"daily", from, to, chance}; }

// A clock made of stretches: from `at` seconds on it shows `hour`, moving at `rate` hours per
// second (0 for a fixed time of day). Passing midnight starts the next day.
struct Stretch {
    double at = 0;
    double hour = 0;
    double rate = 0;
};

VisitTime time_at(const std::vector<Stretch>& clock, double now) {
    const Stretch* s = &clock.front();
    for (const Stretch& c : clock)
        if (c.at <= now) s = &c;
    const double hours = s->hour + (now - s->at) * s->rate;
    const double days = std::floor(hours / 24);
    const auto day = std::int64_t(100 + days);
    return VisitTime{now, hours - 24 * days, Calendar{day, std::int32_t(day % 7), 10}};
}

struct Came {
    double now = 0;
    double hour = 0;
    std::int64_t day = 0;
};

// Steps the routines every `dt` seconds for `seconds`; whoever comes stays out for two
// minutes, then leaves.
std::vector<Came> run(const Kind& kind, const std::vector<Stretch>& clock, double seconds,
                      std::uint64_t seed = 7, double dt = 1.0) {
    Routines routines;
    Rng rng(seed);
    const std::vector<Kind> kinds{kind};
    std::vector<Came> came;
    for (double now = 0; now <= seconds; now += dt) {
        const VisitTime t = time_at(clock, now);
        const bool out = !came.empty() && now - came.back().now < 120;
        for (std::size_t k : routines.step(kinds, t, rng, VisitRoom{2, {out}})) {
            EXPECT_EQ(k, 0u);
            came.push_back({now, t.hour, t.calendar.day});
        }
    }
    return came;
}

TEST(StreetVisits, EachSlotBringsItsResidentOnceADayOnEveryClock) {
    struct Case {
        const char* what;
        std::vector<Slot> schedule;
        std::vector<Stretch> clock;
        double seconds;
        std::size_t comes;
    };
    const Case cases[] = {
        {"fixed hour inside the slot", {daily(18, 20.5)}, {{0, 18.6, 0}}, 4 * 3600.0, 1},
        {"fixed hour at the slot's start", {daily(6, 7.5)}, {{0, 6.0, 0}}, 3 * 3600.0, 1},
        {"fixed hour before the slot", {daily(15, 17)}, {{0, 12.5, 0}}, 6 * 3600.0, 0},
        {"fixed hour after the slot", {daily(15, 17)}, {{0, 22.5, 0}}, 6 * 3600.0, 0},
        {"fixed hour at the slot's end", {daily(15, 17)}, {{0, 17.0, 0}}, 6 * 3600.0, 0},
        {"real clock crossing into the slot", {daily(8, 9)}, {{0, 7.8, real_rate}}, 2 * 3600.0, 1},
        {"real clock starting inside the slot", {daily(8, 9)}, {{0, 8.5, real_rate}}, 3600.0, 1},
        // Several hours in one slot: the visit is not planned again every hour.
        {"real clock through a long slot", {daily(9, 17)}, {{0, 9.0, real_rate}}, 9 * 3600.0, 1},
        {"fixed hour in a long slot", {daily(9, 17)}, {{0, 10.0, 0}}, 9 * 3600.0, 1},
        {"two slots of a day", {daily(8, 9), daily(15, 17)}, {{0, 7.0, real_rate}}, 11 * 3600.0,
         2},
        {"two slots that overlap", {daily(8, 12), daily(10, 11)}, {{0, 10.5, 0}}, 3 * 3600.0, 1},
        // Night, then Day: the day's visit is planned again for the hour now shown.
        {"fixed clock set back into the slot",
         {daily(11, 14)},
         {{0, 22.5, 0}, {1800, 12.5, 0}},
         3 * 3600.0,
         1},
        {"came, then the clock set back", {daily(11, 14)},
         {{0, 12.5, 0}, {3 * 3600.0, 11.0, 0}}, 6 * 3600.0, 1},
        {"fixed hour over two days", {daily(18, 20.5)},
         {{0, 18.6, 0}, {4 * 3600.0, 24 + 18.6, 0}}, 8 * 3600.0, 2},
        {"a full day every hour", {daily(8, 9), daily(15, 17)}, {{0, 0.0, 24 * real_rate}},
         3600.0, 2},
        {"a slot that never comes", {daily(8, 12, 0.0)}, {{0, 10.0, 0}}, 3 * 3600.0, 0},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            const std::vector<Came> came = run(resident(c.schedule), c.clock, c.seconds, seed);
            ASSERT_EQ(came.size(), c.comes) << c.what << ", seed " << seed;
            for (const Came& one : came) {
                bool inside = false;
                for (const Slot& s : c.schedule) inside |= one.hour >= s.from && one.hour < s.to;
                EXPECT_TRUE(inside) << c.what << ": came at " << one.hour;
            }
        }
    }
}

// With the hour standing still a resident comes when the real clock would have brought it:
// no later than the rest of its slot (and the short wait any visit has) after it began.
TEST(StreetVisits, OnAFixedHourTheWaitIsTheRestOfTheSlot) {
    const double hour = 18.6;
    const Slot slot = daily(18, 20.5);
    double latest = 0;
    double earliest = 1e9;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        const auto came = run(resident({slot}), {{0, hour, 0}}, 4 * 3600.0, seed, 5.0);
        ASSERT_EQ(came.size(), 1u) << seed;
        latest = std::max(latest, came[0].now);
        earliest = std::min(earliest, came[0].now);
    }
    EXPECT_LE(latest, (slot.to - hour) * 3600 + 240 + 5);
    EXPECT_GE(earliest, 30.0);
    // Spread over the slot, not all at once.
    EXPECT_GT(latest - earliest, 0.5 * (slot.to - hour) * 3600);
}

// A slot's chance holds on a fixed hour as on the real clock.
TEST(StreetVisits, AFixedHourKeepsTheSlotsChance) {
    const Kind kind = resident({daily(18, 20.5, 0.5)});
    for (const Stretch clock : {Stretch{0, 18.6, 0}, Stretch{0, 17.9, real_rate}}) {
        int days = 0;
        for (std::uint64_t seed = 1; seed <= 200; ++seed)
            days += int(run(kind, {clock}, 3 * 3600.0, seed, 30.0).size());
        EXPECT_GT(days, 70) << clock.rate;
        EXPECT_LT(days, 130) << clock.rate;
    }
}

TEST(StreetVisits, ResidentsWaitForRoomAndForThemselves) {
    const std::vector<Kind> kinds{resident({daily(8, 9)})};
    for (const bool full : {false, true}) {
        Routines routines;
        Rng rng(3);
        std::size_t sent = 0;
        for (double now = 0; now < 3600; now += 10) {
            const VisitTime t{now, 8.5, Calendar{100, 2, 10}};
            // Full: no room for another group, or the resident is out already.
            const VisitRoom room = full ? (now < 1800 ? VisitRoom{0, {false}} : VisitRoom{2, {true}})
                                        : VisitRoom{2, {false}};
            sent += routines.step(kinds, t, rng, room).size();
        }
        EXPECT_EQ(sent, full ? 0u : 1u);
    }
}

TEST(StreetVisits, SlotsKeepTheirDays) {
    const char* names[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
    for (std::int32_t weekday = -7; weekday < 14; ++weekday) {
        const bool weekend = ((weekday % 7) + 7) % 7 >= 5;
        const char* name = names[((weekday % 7) + 7) % 7];
        EXPECT_EQ(slot_today(Slot{"weekday", 8, 9, 1}, weekday), !weekend) << name;
        EXPECT_EQ(slot_today(Slot{"weekend", 8, 9, 1}, weekday), weekend) << name;
        EXPECT_TRUE(slot_today(Slot{"daily", 8, 9, 1}, weekday)) << name;
    }
}

}  // namespace
}  // namespace kumiro::street
