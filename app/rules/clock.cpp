/*
 * Turns calendar fields or Unix time into a LocalTime, made of the days since 1970-01-01, seconds
 * into the day, a Monday-0 weekday and the month. The simulated hour and day come from that and a
 * time mode, and so does the current rotation slot. It also wraps time-mode and scene indices.
 */
#include "app/rules/clock.hpp"

#include <algorithm>
#include <cmath>

#include "app/rules/tables.hpp"

namespace kumiro {

// Worked: 1970-01-01 gives year 1969, era 4, year of era 369, day of year 306 and day of era
// 135080, so 4 × 146097 + 135080 − 719468 = 0.
std::int64_t days_from_civil(std::int64_t year, std::int32_t month, std::int32_t day) {
    // Counts in 400-year eras starting in March, so leap days fall at the end of a year.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t year_of_era = year - era * 400;
    const std::int64_t month_from_march = (month + 9) % 12;
    const std::int64_t day_of_year = (153 * month_from_march + 2) / 5 + day - 1;
    const std::int64_t day_of_era =
        year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

LocalTime local_time_from(const DateTime& when) {
    LocalTime local;
    local.seconds = when.hour * 3600.0 + when.minute * 60.0 + when.second + when.nanosecond / 1e9;
    local.days = days_from_civil(when.year, when.month, when.day);
    // Shifts day_of_week down by one, with 0 becoming 6, giving the Monday-0 count that
    // local_time_at also uses.
    local.weekday = ((when.day_of_week + 6) % 7 + 7) % 7;
    local.month = when.month;
    return local;
}

LocalTime local_time_at(std::int64_t unix_nanoseconds, std::int64_t utc_offset_seconds) {
    constexpr std::int64_t NS_PER_DAY = 86'400'000'000'000;
    // Whole seconds of the offset are added before splitting so days never lose a second.
    const std::int64_t local_ns = unix_nanoseconds + utc_offset_seconds * 1'000'000'000;
    std::int64_t days = local_ns / NS_PER_DAY;
    std::int64_t into_day = local_ns % NS_PER_DAY;
    // Division truncates toward zero, so times before midnight move to the previous day: −1 ns at
    // offset 0 gives day −1, 86399.999999999 seconds and weekday 2.
    if (into_day < 0) {
        into_day += NS_PER_DAY;
        --days;
    }
    LocalTime local;
    local.seconds = static_cast<double>(into_day) / 1e9;
    local.days = days;
    // 1970-01-01 was a Thursday, weekday 3 counting from Monday.
    local.weekday = static_cast<std::int32_t>(((days + 3) % 7 + 7) % 7);
    // The month from the day count: the inverse of days_from_civil's March-based years.
    const std::int64_t shifted = days + 719468;
    const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const std::int64_t day_of_era = shifted - era * 146097;
    const std::int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const std::int64_t day_of_year =
        day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t month_from_march = (5 * day_of_year + 2) / 153;
    local.month = static_cast<std::int32_t>(month_from_march < 10 ? month_from_march + 3
                                                                  : month_from_march - 9);
    return local;
}

// A Fixed mode keeps the real calendar and pins the hour to the mode's value. Otherwise the value
// is the length of a simulated day in seconds. At 3600 a real day holds 24 simulated days, so 5400
// seconds into day d gives simulated day 24d + 1 at hour 12. Longer lengths still count one
// simulated day per real day.
SimulatedTime simulated_time(const LocalTime& now, std::uint32_t time_mode) {
    const TimeMode& mode = time_mode_at(time_mode);
    SimulatedTime result;
    result.calendar = Calendar{now.days, now.weekday, now.month};
    if (mode.kind == TimeKind::Fixed) {
        result.hour = mode.value;
        return result;
    }
    const double length = mode.value;
    const auto per_real_day =
        std::max<std::int64_t>(static_cast<std::int64_t>(std::round(86400.0 / length)), 1);
    const std::int64_t day =
        static_cast<std::int64_t>(std::floor(now.seconds / length)) + now.days * per_real_day;
    result.calendar.day = day;
    if (per_real_day != 1) result.calendar.weekday = static_cast<std::int32_t>(((day % 7) + 7) % 7);
    result.hour = std::fmod(now.seconds, length) / length * 24.0;
    return result;
}

std::int64_t rotation_slot(const LocalTime& now, std::uint32_t rotation) {
    const auto period = rotation_at(rotation).period;
    if (!period) return 0;
    const double total = static_cast<double>(now.days) * 86400.0 + now.seconds;
    return static_cast<std::int64_t>(std::floor(total / static_cast<double>(*period)));
}

// Returns true once per slot change. It never fires for a rotation without a period, and while the
// pointer is busy stored_slot stays unchanged, so the change fires on a later call.
bool rotation_due(const LocalTime& now, std::uint32_t rotation, bool pointer_busy,
                  std::int64_t& stored_slot) {
    if (!rotation_at(rotation).period || pointer_busy) return false;
    const std::int64_t slot = rotation_slot(now, rotation);
    if (slot == stored_slot) return false;
    stored_slot = slot;
    return true;
}

std::uint32_t next_time_mode(std::uint32_t time_mode) {
    // The mode is reduced first, so out-of-range input still lands in range: with 4 modes, next of
    // 3 is 0 and previous of 0 is 3.
    return static_cast<std::uint32_t>((time_mode % TIME_MODES.size() + 1) % TIME_MODES.size());
}

std::uint32_t previous_time_mode(std::uint32_t time_mode) {
    const std::size_t count = TIME_MODES.size();
    return static_cast<std::uint32_t>((time_mode % count + count - 1) % count);
}

std::uint32_t scene_index(std::uint64_t index) {
    return static_cast<std::uint32_t>(index % SCENES.size());
}
// Widening to 64 bits keeps current + 1 from overflowing. Previous adds count − 1 instead of
// subtracting 1, so 0 wraps to the last scene.
std::uint32_t next_scene(std::uint32_t current) {
    return scene_index(std::uint64_t{current} + 1);
}
std::uint32_t previous_scene(std::uint32_t current) {
    return scene_index(std::uint64_t{current} + SCENES.size() - 1);
}

}  // namespace kumiro
