/*
 * Tests the calendar and clock rules. days_from_civil, local_time_at and local_time_from turn
 * wall-clock input into a LocalTime: seconds into the day, days since the epoch, weekday and
 * month. simulated_time and the rotation helpers then turn that LocalTime into the shown hour, the
 * calendar and the moments when scenes change. The time-mode, scene and rotation tables are looked
 * up by key or by index, and their wrapping and fallbacks are checked at the end.
 */
#include "app/rules/clock.hpp"

#include <gtest/gtest.h>

#include "app/rules/tables.hpp"

namespace kumiro {
namespace {

TEST(CivilDays, KnownDatesCountFromTheEpoch) {
    struct Case {
        std::int32_t year, month, day;
        std::int64_t days;
    };
    // Day 0 is the epoch and earlier days count down as negatives; the leap-day case and the day
    // after it differ by exactly one.
    for (const Case c :
         {Case{1970, 1, 1, 0}, Case{1970, 1, 2, 1}, Case{1969, 12, 31, -1}, Case{2000, 3, 1, 11017},
          Case{2024, 2, 29, 19782}, Case{2024, 3, 1, 19783}, Case{1900, 3, 1, -25508}}) {
        EXPECT_EQ(days_from_civil(c.year, c.month, c.day), c.days)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(LocalTimeFrom, SundayIsTheLastDayOfTheWeekAndFractionsAreKept) {
    // 2026-12-12 was a Saturday (SDL counts Sunday as 0, so Saturday is 6).
    const LocalTime saturday = local_time_from(DateTime{2026, 12, 12, 13, 45, 30, 500'000'000, 6});
    // The 500'000'000 nanoseconds add the half second.
    EXPECT_DOUBLE_EQ(saturday.seconds, 13 * 3600 + 45 * 60 + 30.5);
    // The weekday is renumbered so Monday is 0 and Sunday is 6: SDL's 6 becomes 5, its 0 becomes 6
    // and its 1 becomes 0.
    EXPECT_EQ(saturday.weekday, 5);
    EXPECT_EQ(saturday.month, 12);
    EXPECT_EQ(saturday.days, days_from_civil(2026, 12, 12));
    EXPECT_EQ(local_time_from(DateTime{2026, 12, 13, 0, 0, 0, 0, 0}).weekday, 6);
    EXPECT_EQ(local_time_from(DateTime{2026, 12, 14, 0, 0, 0, 0, 1}).weekday, 0);
}

TEST(LocalTimeAt, WallClockAndOffsetGiveTheLocalDay) {
    struct Case {
        const char* what;
        std::int64_t unix_ns;
        std::int64_t offset;
        LocalTime expected;
    };
    // Each case gives nanoseconds since the epoch and an offset in seconds east. The expected
    // LocalTime lists seconds into the day, day count, weekday and month.
    const Case cases[] = {
        {"Saturday evening in Tokyo",
         1797083066'250'000'000,
         9 * 3600,
         {22 * 3600 + 44 * 60 + 26.25, days_from_civil(2026, 12, 12), 5, 12}},
        {"already Sunday further east",
         1797083066'250'000'000,
         11 * 3600,
         {44 * 60 + 26.25, days_from_civil(2026, 12, 13), 6, 12}},
        {"an hour before the epoch", -3600'000'000'000, 0, {23 * 3600, -1, 2, 12}},
        {"leap day seen from the west",
         1709182800'000'000'000,
         -6 * 3600,
         {23 * 3600, days_from_civil(2024, 2, 28), 2, 2}},
        {"the last second of a leap February",
         951868800'000'000'000,
         -1,
         {86399, days_from_civil(2000, 2, 29), 1, 2}},
    };
    // One hour before the epoch gives day -1 at 23*3600 s, so the day split floors rather than
    // truncates. Day -1 has weekday 2 because day 0 is weekday 3 in the Monday-first count. An
    // offset of -1 s at a midnight instant lands on 86399 s of the previous day and month.
    for (const Case& c : cases) EXPECT_EQ(local_time_at(c.unix_ns, c.offset), c.expected) << c.what;
}

TEST(LocalTimeAt, AgreesWithTheBrokenDownDate) {
    // Every 13th day over a few centuries, at a time with a fraction.
    for (std::int64_t day = -80000; day < 80000; day += 13) {
        // 3'723'500'000'000 ns is 1 h 2 min 3.5 s. The largest day, 80000, gives about 6.9e18 ns,
        // which is still below the int64 limit of about 9.2e18.
        const LocalTime at = local_time_at(day * 86400'000'000'000 + 3'723'500'000'000, 0);
        ASSERT_EQ(at.days, day);
        EXPECT_DOUBLE_EQ(at.seconds, 3723.5);
        // The month must be the one whose first day is on or before this day.
        const std::int64_t year_guess = 1970 + day / 365;
        bool found = false;
        for (std::int64_t year = year_guess - 2; year <= year_guess + 2 && !found; ++year) {
            for (std::int32_t month = 1; month <= 12 && !found; ++month) {
                const std::int64_t first = days_from_civil(year, month, 1);
                const std::int64_t next = month == 12 ? days_from_civil(year + 1, 1, 1)
                                                      : days_from_civil(year, month + 1, 1);
                if (day >= first && day < next) {
                    found = true;
                    EXPECT_EQ(at.month, month) << day;
                }
            }
        }
        ASSERT_TRUE(found) << day;
    }
}

TEST(LocalTimeFrom, FallbackIsTwentyToSevenInOctober) {
    const LocalTime fallback = fallback_local_time();
    // 66960 s is 18.6 hours, the same hour the "dusk" mode shows below.
    EXPECT_EQ(fallback.seconds, 66960);
    EXPECT_EQ(fallback.days, 0);
    EXPECT_EQ(fallback.weekday, 0);
    EXPECT_EQ(fallback.month, 10);
}

TEST(SimulatedTime, EveryKindOfTimeMode) {
    struct Case {
        const char* mode;
        LocalTime now;
        double hour;
        Calendar calendar;
    };
    // Each case gives the real LocalTime, the expected shown hour, and the Calendar of day count,
    // weekday and month.
    const Case cases[] = {
        // Real speed: the hour of the day and the real calendar.
        {"real", {13.5 * 3600, 20000, 3, 10}, 13.5, {20000, 3, 10}},
        // Four-minute days: 7320 s is half-way through the 31st day since midnight.
        {"fast", {7320, 20000, 2, 10}, 12.0, {20000 * 360 + 30, (20000 * 360 + 30) % 7, 10}},
        // Hourly days show midnight at every full hour.
        {"1h", {5 * 3600, 100, 4, 6}, 0.0, {100 * 24 + 5, (100 * 24 + 5) % 7, 6}},
        {"8h", {9 * 3600, 7, 1, 1}, 3.0, {7 * 3 + 1, (7 * 3 + 1) % 7, 1}},
        // Before 1970 the weekday still counts from 0 upwards.
        {"2h", {0, -1, 2, 12}, 0.0, {-12, 2, 12}},
        {"night", {3600, 19000, 6, 3}, 22.5, {19000, 6, 3}},
        {"dawn", {80000, 5, 1, 1}, 6.0, {5, 1, 1}},
        {"day", {80000, 5, 1, 1}, 12.5, {5, 1, 1}},
        {"dusk", {80000, 5, 1, 1}, 18.6, {5, 1, 1}},
    };
    for (const Case& c : cases) {
        // Worked through: "fast" makes 360 four-minute days per real day, so day 20000 becomes
        // 20000*360, and 7320 s adds 30.5 days, giving +30 and hour 12. "8h" at 9 h is one whole
        // day plus an eighth, giving day 7*3+1 at hour 3. "2h" on day -1 gives day -12, and its
        // weekday 2 is -12 modulo 7 taken non-negative. The fixed modes keep the real calendar and
        // show only their own hour.
        const SimulatedTime sim = simulated_time(c.now, *time_mode_index_of(c.mode));
        EXPECT_NEAR(sim.hour, c.hour, 1e-9) << c.mode;
        EXPECT_EQ(sim.calendar, c.calendar) << c.mode;
    }
}

TEST(RotationSlot, ChangesOnTheHalfHourButNotWhilePressed) {
    const std::uint32_t half_hour = *rotation_index_of("30m");
    // slot is the caller's record of the period it last acted on; it starts at the half-hour
    // period that holds 10:29:59.
    std::int64_t slot = rotation_slot({10 * 3600 + 29 * 60 + 59, 20000, 0, 1}, half_hour);
    EXPECT_FALSE(rotation_due({10 * 3600 + 29 * 60 + 59.9, 20000, 0, 1}, half_hour, false, slot));
    // At :30 with the button held nothing happens...
    EXPECT_FALSE(rotation_due({10 * 3600 + 30 * 60, 20000, 0, 1}, half_hour, true, slot));
    EXPECT_FALSE(rotation_due({10 * 3600 + 30 * 60 + 5, 20000, 0, 1}, half_hour, true, slot));
    // ...and the first pass after the release switches, once.
    EXPECT_TRUE(rotation_due({10 * 3600 + 30 * 60 + 6, 20000, 0, 1}, half_hour, false, slot));
    EXPECT_FALSE(rotation_due({10 * 3600 + 30 * 60 + 7, 20000, 0, 1}, half_hour, false, slot));
    // 11:00 starts the next half hour, so a rotation is due again.
    EXPECT_TRUE(rotation_due({11 * 3600, 20000, 0, 1}, half_hour, false, slot));
}

TEST(RotationSlot, ChoosingAModeAtElevenToElevenWaitsForNoon) {
    const std::uint32_t two_hours = *rotation_index_of("2h");
    // With two-hour periods, 10:59 lies in the period that began at 10:00, so choosing the mode
    // then waits until 12:00 rather than rotating a minute later.
    std::int64_t slot = rotation_slot({10 * 3600 + 59 * 60, 20000, 0, 1}, two_hours);
    EXPECT_FALSE(rotation_due({10 * 3600 + 59 * 60, 20000, 0, 1}, two_hours, false, slot));
    EXPECT_FALSE(rotation_due({11 * 3600 + 59 * 60 + 59, 20000, 0, 1}, two_hours, false, slot));
    EXPECT_TRUE(rotation_due({12 * 3600, 20000, 0, 1}, two_hours, false, slot));
}

TEST(RotationSlot, StayingOnTheSceneNeverRotates) {
    std::int64_t slot = 0;
    for (double seconds : {0.0, 1800.0, 7200.0, 86399.0}) {
        // Rotation index 0 is the "off" entry, whose slot stays 0 at any time, so no rotation is
        // ever due.
        EXPECT_FALSE(rotation_due({seconds, 20001, 0, 1}, 0, false, slot));
    }
    EXPECT_EQ(rotation_slot({43200, 20000, 0, 1}, 0), 0);
    // The slot of the "day" rotation is the day count itself.
    EXPECT_EQ(rotation_slot({43200, 20000, 0, 1}, *rotation_index_of("day")), 20000);
}

TEST(Order, TimeModesAndScenesWrapAround) {
    // Stepping back from the first time mode wraps round to "night", the last one.
    EXPECT_EQ(previous_time_mode(0), *time_mode_index_of("night"));
    EXPECT_EQ(next_time_mode(*time_mode_index_of("night")), 0u);
    EXPECT_EQ(next_time_mode(2), 3u);
    // scene_index maps 6 to 2, which is the "pop" scene.
    EXPECT_EQ(scene_index(6), 2u);
    EXPECT_EQ(scene_at(scene_index(6)).key, "pop");
    EXPECT_EQ(next_scene(LAST_SCENE), 0u);
    EXPECT_EQ(previous_scene(0), LAST_SCENE);
    EXPECT_EQ(previous_scene(2), 1u);
}

TEST(Tables, OutOfRangeIndexesFallBackToTheFirstEntry) {
    // An index past the end yields the first entry instead of failing.
    EXPECT_EQ(time_mode_at(10).key, "real");
    EXPECT_EQ(scene_at(4).key, "street");
    EXPECT_EQ(rotation_at(99).key, "off");
    // Keys are matched case-sensitively.
    EXPECT_EQ(time_mode_index_of("Night"), std::nullopt);
    EXPECT_EQ(rotation_index_of("2h"), 2u);
    // The same key "2h" has a different index in each table.
    EXPECT_EQ(time_mode_index_of("2h"), 3u);
}

}  // namespace
}  // namespace kumiro
