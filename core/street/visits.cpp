#include "core/street/visits.hpp"

#include <algorithm>

namespace kumiro::street {

namespace {

// A visit that could not come is given up this long after its slot ends.
constexpr double grace_hours = 0.25;
constexpr double seconds_per_hour = 3600;

bool inside(const Slot& slot, double hour) { return hour >= slot.from && hour < slot.to; }

}  // namespace

bool slot_today(const Slot& slot, std::int32_t weekday) {
    const std::int32_t d = ((weekday % 7) + 7) % 7;
    const bool weekend = d == 5 || d == 6;
    if (slot.days == "weekday") return !weekend;
    if (slot.days == "weekend") return weekend;
    return true;
}

void Routines::plan(std::span<const Kind> kinds, const VisitTime& time, Rng& rng) {
    const double hour = time.hour;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (!kinds[k].named) continue;
        for (std::size_t s = 0; s < kinds[k].schedule.size(); ++s) {
            const Slot& slot = kinds[k].schedule[s];
            if (!slot_today(slot, time.calendar.weekday)) continue;
            auto it = std::find_if(m_visits.begin(), m_visits.end(), [&](const Visit& v) {
                return v.kind == k && v.slot == s;
            });
            // Planned once a day. Only a clock set back (before the hour it was planned at)
            // plans again a visit that has not come: its chance was drawn for other hours.
            if (it != m_visits.end() && it->day == time.calendar.day &&
                (it->done || hour >= it->planned_at))
                continue;
            Visit visit;
            visit.kind = k;
            visit.slot = s;
            visit.day = time.calendar.day;
            visit.created = time.now;
            visit.planned_at = hour;
            const double from = std::max(slot.from, hour);
            visit.due = from + (slot.to - from) * rng.unit();
            visit.earliest = time.now + 30 + 210 * rng.unit();
            visit.comes = hour < slot.to && rng.chance(slot.chance);
            if (it != m_visits.end())
                *it = visit;
            else
                m_visits.push_back(visit);
        }
    }
}

std::vector<std::size_t> Routines::step(std::span<const Kind> kinds, const VisitTime& time,
                                        Rng& rng, VisitRoom room) {
    plan(kinds, time, rng);
    const double hour = time.hour;
    const double passed =
        m_last_now ? std::max(time.now - *m_last_now, 0.0) / seconds_per_hour : 0.0;
    m_last_now = time.now;

    std::vector<std::size_t> send;
    for (Visit& visit : m_visits) {
        if (!visit.comes || visit.done) continue;
        if (visit.kind >= kinds.size() || visit.slot >= kinds[visit.kind].schedule.size()) {
            visit.comes = false;
            continue;
        }
        const Slot& slot = kinds[visit.kind].schedule[visit.slot];
        if (hour > slot.to + grace_hours) {
            visit.comes = false;  // missed: the slot is over
            continue;
        }
        // A visit planned on another day (the clock jumped, or the street was paused
        // overnight) is not today's routine.
        if (visit.day != time.calendar.day) continue;
        if (!inside(slot, hour)) {
            visit.reached.reset();
            continue;
        }
        visit.reached = visit.reached ? std::max(*visit.reached + passed, hour) : hour;
        const bool due = *visit.reached >= visit.due && time.now >= visit.earliest;
        const bool out = visit.kind < room.out.size() && room.out[visit.kind];
        if (!due || room.groups == 0 || out) continue;
        send.push_back(visit.kind);
        --room.groups;
        if (visit.kind < room.out.size()) room.out[visit.kind] = true;
        // Slots of the same resident that overlap here are one visit, not two at once.
        for (Visit& other : m_visits)
            if (other.kind == visit.kind && other.day == time.calendar.day &&
                other.slot < kinds[other.kind].schedule.size() &&
                inside(kinds[other.kind].schedule[other.slot], hour))
                other.done = true;
        visit.done = true;
    }
    return send;
}

}  // namespace kumiro::street
