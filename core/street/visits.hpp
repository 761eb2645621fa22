#pragma once
// Residents' routines: when each resident comes out. Each slot of a resident's schedule brings
// it at most once a day: its visit is planned once, for an hour drawn within the slot, and
// comes with the slot's chance. The crowd passes the time in and sends out whom the routines
// name, so the rule is the same on every clock and is tried without a street.
//
// A visit waits for its hour on the clock, or, while the clock stands still (a fixed time of
// day), for the time spent inside its slot: someone due an hour after the hour shown comes an
// hour later, as on the real clock. A clock set back (Night, then Day) plans again the visits
// that have not come yet; one that has come never comes again that day.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/rng.hpp"
#include "core/scene.hpp"
#include "core/street/people.hpp"

namespace kumiro::street {

struct Visit {
    std::size_t kind = 0;
    std::size_t slot = 0;
    std::int64_t day = 0;   // the calendar day it was planned for
    double created = 0;     // the crowd's clock when it was planned
    double planned_at = 0;  // the hour of day it was planned at
    double due = 0;         // the hour of day it waits for
    double earliest = 0;    // the crowd's clock before which it does not come
    // The hour it has reached inside its slot: the clock's hour, or further on by the time
    // spent in the slot while the clock stands still. Nothing while outside the slot.
    std::optional<double> reached;
    bool comes = false;
    bool done = false;  // the resident came in this slot today
};

// The moment of a step.
struct VisitTime {
    double now = 0;   // the crowd's clock, seconds
    double hour = 0;  // hour of day, 0 <= hour < 24
    Calendar calendar;
};

// What the street can take this step.
struct VisitRoom {
    std::uint32_t groups = 0;  // how many more groups may go out
    std::vector<bool> out;     // by kind index: someone of that kind is out already
};

// Whether the slot's days include the weekday (0 = Monday): "weekday" skips Saturday and
// Sunday, "weekend" Monday to Friday, anything else is every day.
bool slot_today(const Slot& slot, std::int32_t weekday);

class Routines {
public:
    // One step: plans the day's visits, then answers the residents (kind indices) to send out
    // now, in order. A resident named here has come: its visit, and any other of its visits
    // whose slot holds the hour too, are done for the day.
    std::vector<std::size_t> step(std::span<const Kind> kinds, const VisitTime& time, Rng& rng,
                                  VisitRoom room);

    [[nodiscard]] const std::vector<Visit>& visits() const { return m_visits; }

private:
    void plan(std::span<const Kind> kinds, const VisitTime& time, Rng& rng);

    std::vector<Visit> m_visits;
    std::optional<double> m_last_now;  // the clock at the previous step
};

}  // namespace kumiro::street
