#pragma once
// The simulated clock: what hour and calendar each scene is told, for every time mode, and
// the slot that timed scene rotation watches. Time comes in as a `LocalTime` read by the
// shell from the platform (`SDL_GetCurrentTime` + `SDL_TimeToDateTime` in local time).
#include <cstdint>
#include <optional>

#include "core/scene.hpp"

namespace kumiro {

struct LocalTime {
    double seconds = 0;        // since local midnight, with the fraction of the second
    std::int64_t days = 0;     // since 1970-01-01, from the local calendar date
    std::int32_t weekday = 0;  // 0 = Monday
    std::int32_t month = 1;    // 1..12
    friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// What `local_time` answers when the platform cannot tell the time: 18:36 on a Monday in
// October, day 0.
constexpr LocalTime fallback_local_time() {
    return LocalTime{66960, 0, 0, 10};
}

// Days since 1970-01-01 of a proleptic Gregorian date (1970-01-01 is day 0).
std::int64_t days_from_civil(std::int64_t year, std::int32_t month, std::int32_t day);

// A broken-down local date and time as the platform gives it; `day_of_week` counts from
// Sunday = 0, as SDL_DateTime does. The shell fills this straight from SDL_DateTime.
struct DateTime {
    std::int32_t year = 1970;
    std::int32_t month = 1;  // 1..12
    std::int32_t day = 1;    // 1..31
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
    std::int32_t nanosecond = 0;
    std::int32_t day_of_week = 4;  // 0 = Sunday
};
LocalTime local_time_from(const DateTime& when);

// The same from a wall-clock reading: nanoseconds since the Unix epoch (UTC) and the local
// offset from UTC in seconds (east positive), for platforms that give those instead.
LocalTime local_time_at(std::int64_t unix_nanoseconds, std::int64_t utc_offset_seconds);

// The hour and calendar pushed into the scene (`set_hour`, then `set_calendar`).
struct SimulatedTime {
    double hour = 0;
    Calendar calendar;
};

// Cycle modes are aligned to local midnight, so "Full Day Every Hour" shows midnight at
// every full hour; fixed modes keep the real date.
SimulatedTime simulated_time(const LocalTime& now, std::uint32_t time_mode);

// The rotation slot: floor((days × 86400 + seconds) / period), or 0 for a mode without a
// period. The main loop switches to the next scene when the slot changes.
std::int64_t rotation_slot(const LocalTime& now, std::uint32_t rotation);

// One pass of the loop's rotation step. Returns true when the scene should change now (the
// slot moved and no pointer press is in progress) and then stores the new slot; while a press
// is in progress the old slot is kept, so the change happens at the first pass after release.
bool rotation_due(const LocalTime& now, std::uint32_t rotation, bool pointer_busy,
                  std::int64_t& stored_slot);

// The T and Shift+T shortcuts walk the time modes in table order, wrapping around.
std::uint32_t next_time_mode(std::uint32_t time_mode);
std::uint32_t previous_time_mode(std::uint32_t time_mode);

// Scene switching order: any index opens the scene at index modulo the number of scenes.
std::uint32_t scene_index(std::uint64_t index);
std::uint32_t next_scene(std::uint32_t current);
std::uint32_t previous_scene(std::uint32_t current);

}  // namespace kumiro
