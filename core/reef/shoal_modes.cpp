// A loner's small life: roaming and what it chooses to do next, and how it carries out each
// mode (looking at things, hiding, grazing, seeing off intruders, perching, sleeping, coming
// over to the user).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/loop.hpp"
#include "core/reef/shoal_steps.hpp"

namespace kumiro::reef {
namespace {

// Returns the fish to roaming with no time left and the target reset to a plain point, so
// target_of falls back to the stored target_x and target_y.
void end_mode(Fish& fish) {
    fish.mode = FishMode::Roam;
    fish.mode_timer = 0;
    fish.target = TargetKind::Point;
}

// Sets only the mode, its time and the target kind; target_x, target_y and target_fish keep their
// old values, so callers that need them set them afterwards.
void aim(Fish& fish, FishMode mode, double seconds, TargetKind target) {
    fish.mode = mode;
    fish.mode_timer = seconds;
    fish.target = target;
}

void aim_at(Fish& fish, FishMode mode, double seconds, Point at) {
    aim(fish, mode, seconds, TargetKind::Point);
    fish.target_x = at.x;
    fish.target_y = at.y;
}

// A spot on the rock to sit on.
Point perch_near(const Ground& ground, double x, double width) {
    // Wraps before sampling the rock so top_at always sees an in-range x; the spot sits 1.5 px
    // above the rock's top, since y grows downward.
    const double px = wrap(x, width);
    return {px, ground.top_at(px) - 1.5};
}

// What an Inspect or Drive is aimed at; nothing once it has gone.
std::optional<Point> target_of(const std::vector<Fish>& fish, std::size_t self,
                               const Surroundings& around) {
    const Fish& me = fish[self];
    // Pointer and octopus targets vanish when absent; a fish target vanishes when its index is out
    // of range or points at the chooser itself; a plain point never vanishes.
    switch (me.target) {
        case TargetKind::Pointer:
            if (!around.pointer) return std::nullopt;
            return Point{around.pointer_x, around.pointer_y};
        case TargetKind::Octopus:
            if (!around.octopus) return std::nullopt;
            return Point{around.octopus_x, around.octopus_y};
        case TargetKind::Fish:
            if (me.target_fish >= fish.size() || me.target_fish == self) return std::nullopt;
            return Point{fish[me.target_fish].x, fish[me.target_fish].y};
        case TargetKind::Point:
            break;
    }
    return Point{me.target_x, me.target_y};
}

// Where a fish coming over swims to: the pointer, or the middle of the view without one.
Point come_target(const Step& step) {
    // Without a pointer the fish heads for the horizontal centre of the view at a fixed height.
    if (step.around.pointer) return {step.around.pointer_x, step.around.pointer_y};
    return {span_of(step.view).centre, 108};
}

// Steering towards a point at a desired speed, slowing down over the last 10 px. Fish that
// settle at their spot also stop drifting sideways once there.
Steer seek(Fish& fish, Point at, double speed, bool settle, const Step& step) {
    // Distance is floored at 0.01 so the unit vector never divides by zero. The wanted speed
    // scales down linearly inside 10 px: at d = 5 with speed 20, s = 10. The result is twice the
    // gap between that wanted velocity and the current one. When settling within 3 px, vx loses
    // 4·dt of itself per step, all of it once dt reaches 0.25 s.
    const double dx = wrapped_distance(fish.x, at.x, step.width);
    const double dy = at.y - fish.y;
    const double d = std::max(std::hypot(dx, dy), 0.01);
    const double s = std::min(d / 10, 1.0) * speed;
    const Steer steer{2 * (s * dx / d - fish.vx), 2 * (s * dy / d - fish.vy)};
    if (settle && d < 3) fish.vx *= 1 - std::min(4 * step.dt, 1.0);
    return steer;
}

// The spot `gap` px beside a target on the fish's own side, `above` px up.
Point beside(const Fish& fish, Point target, double gap, double above, double width) {
    // The side is +1 when the fish is right of the target or level with it, −1 otherwise: target
    // at x 100, fish at 90, gap 16 gives a spot at 84.
    const double side = wrapped_distance(target.x, fish.x, width) >= 0 ? 1.0 : -1.0;
    return {target.x + gap * side, target.y - above};
}

Steer roam(Fish& fish, const Temper& temper, double cruise, Step& step) {
    // Heading wanders by up to ±1.2 rad/s; reversal (π − heading mirrors it left-right) happens at
    // about 5% per second and only once the fish has arrived.
    fish.heading += (2.4 * step.rng.unit() - 1.2) * step.dt;
    if (fish.arrival <= 0 && step.rng.chance(0.05 * step.dt))
        fish.heading = std::numbers::pi - fish.heading;
    // Keeps the heading within [−π, π] so it cannot grow without bound.
    fish.heading = std::remainder(fish.heading, 2 * std::numbers::pi);
    // Vertically the fish bobs with the sine of its heading and is pulled back to home_y at 0.15
    // per second per px of offset.
    Steer desired{cruise * std::cos(fish.heading),
                  2 * std::sin(fish.heading) + 0.15 * (fish.home_y - fish.y)};
    if (temper.territorial) {
        const double dx = wrapped_distance(fish.x, fish.home_x, step.width);
        // A territorial fish more than 30 px from home stops wandering sideways and swims straight
        // back at cruise speed.
        if (std::abs(dx) > 30) desired.x = dx > 0 ? cruise : -cruise;
    }
    // An acceleration that closes 80% of the velocity gap per second.
    return {(desired.x - fish.vx) * 0.8, (desired.y - fish.vy) * 0.8};
}

// The nearest other fish still arriving, within `range`.
std::optional<std::size_t> newcomer_near(const std::vector<Fish>& fish, std::size_t self,
                                         double range, const Step& step) {
    std::optional<std::size_t> found;
    double best = range;
    // Only fish collected as newcomers at the start of the update are searched; arrival is checked
    // again because fish earlier in this update's loop have already counted theirs down, possibly
    // to zero. A strict comparison keeps the first of equally near fish.
    for (const std::size_t other : step.newcomers) {
        if (other == self || other >= fish.size() || fish[other].arrival <= 0) continue;
        const double d =
            distance(fish[self].x, fish[self].y, fish[other].x, fish[other].y, step.width);
        if (d < best) {
            best = d;
            found = other;
        }
    }
    return found;
}

// The loner nearest the territorial fish's home, within 22 px of it, that is out in the
// open and has settled in.
std::optional<std::size_t> intruder(const std::vector<Fish>& fish, std::size_t self,
                                    const Step& step) {
    const Fish& me = fish[self];
    std::optional<std::size_t> found;
    double best = 22;
    for (std::size_t other = 0; other < fish.size(); ++other) {
        const Fish& them = fish[other];
        if (other == self || them.school || them.hidden > 0.5 || them.arrival > 0) continue;
        // Distance is measured from the territorial fish's home, not from where it is now, so it
        // guards a fixed patch.
        const double d = distance(me.home_x, me.home_y, them.x, them.y, step.width);
        if (d < best) {
            best = d;
            found = other;
        }
    }
    return found;
}

double pointer_distance(const Fish& fish, const Step& step) {
    return distance(fish.x, fish.y, step.around.pointer_x, step.around.pointer_y, step.width);
}

// The choices a roaming loner makes, in order of importance; a perching one only listens to
// the two that outrank perching. True when the fish took one.
bool choose(std::vector<Fish>& fish, std::size_t self, const Temper& temper, Step& step,
            bool perching) {
    Fish& me = fish[self];
    Rng& rng = step.rng;
    const double dt = step.dt;
    const Surroundings& around = step.around;

    // Each check of the form unit() < rate·dt fires at roughly that rate per second. An off-shift
    // fish goes to a crevice with no timer; sleep ends only on waking, in loner_step.
    if (!me.awake(around.night) && rng.unit() < 0.3 * dt) {
        aim_at(me, FishMode::Sleep, 0, crevice(step.ground, rng, me.x, step.width));
        return true;
    }
    // A friend must have closeness at least 1; it notices the pointer within 160 px at closeness 4
    // or more, otherwise 90 px, at a rate of 0.4·closeness + 0.4 per second, e.g. 1.2 at closeness
    // 2.
    if (me.friend_ && me.closeness >= 1 && around.pointer &&
        pointer_distance(me, step) < (me.closeness >= 4 ? 160 : 90) &&
        rng.unit() < (0.4 * me.closeness + 0.4) * dt) {
        aim(me, FishMode::Inspect, 4 + 4 * rng.unit(), TargetKind::Pointer);
        return true;
    }
    // A perching fish hears only the sleep and friend choices above.
    if (perching) return false;
    // A percher always takes a new perch within 20 px either side for 5 to 15 s, and returns true,
    // so it never reaches the choices below.
    if (temper.percher) {
        const double x = me.x + 40 * rng.unit() - 20;
        const Point spot = perch_near(step.ground, x, step.width);
        aim_at(me, FishMode::Perch, 5 + 10 * rng.unit(), spot);
        return true;
    }
    // Curiosity sets the rate: 0.8·curious per second for a pointer within 70 px.
    if (around.pointer && pointer_distance(me, step) < 70 &&
        rng.unit() < 0.8 * temper.curious * dt) {
        aim(me, FishMode::Inspect, 3 + 4 * rng.unit(), TargetKind::Pointer);
        return true;
    }
    if (const auto other = newcomer_near(fish, self, 70, step);
        other && rng.unit() < 0.5 * temper.curious * dt) {
        aim(me, FishMode::Inspect, 3 + 3 * rng.unit(), TargetKind::Fish);
        me.target_fish = *other;
        return true;
    }
    if (around.octopus &&
        distance(me.x, me.y, around.octopus_x, around.octopus_y, step.width) < 100 &&
        rng.unit() < 0.06 * temper.curious * dt) {
        aim(me, FishMode::Inspect, 4 + 4 * rng.unit(), TargetKind::Octopus);
        return true;
    }
    if (temper.grazer && rng.unit() < 0.06 * dt) {
        const Point crack = crevice(step.ground, rng, me.x, step.width);
        // Grazing aims 3 px above the rock's top at the crevice's x rather than into the crevice
        // itself.
        aim_at(me, FishMode::Graze, 4 + 5 * rng.unit(), {crack.x, step.ground.top_at(crack.x) - 3});
        return true;
    }
    if (temper.territorial) {
        if (const auto other = intruder(fish, self, step); other && rng.unit() < 1.2 * dt) {
            // A drive is short and fixed at 1.6 s, and it starts at 1.2 per second once an
            // intruder is found.
            aim(me, FishMode::Drive, 1.6, TargetKind::Fish);
            me.target_fish = *other;
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<Point> looking_at(const std::vector<Fish>& fish, std::size_t self, const Step& step) {
    const Fish& me = fish[self];
    if (me.mode == FishMode::Inspect) return target_of(fish, self, step.around);
    if (me.mode == FishMode::Come) {
        const Point target = come_target(step);
        // A coming fish turns to face its goal only within 40 px; further out it faces its way.
        if (distance(me.x, me.y, target.x, target.y, step.width) < 40) return target;
    }
    return std::nullopt;
}

Steer loner_step(std::vector<Fish>& fish, std::size_t self, const Temper& temper, const Pace& pace,
                 Step& step) {
    Fish& me = fish[self];
    // The first pass counts down timers. Perch is counted down but not ended here; it is renewed
    // below. Sleep has no timer and ends on waking.
    switch (me.mode) {
        case FishMode::Roam:
            break;
        case FishMode::Perch:
            me.mode_timer -= step.dt;
            break;
        case FishMode::Sleep:
            if (me.awake(step.around.night)) end_mode(me);
            break;
        case FishMode::Inspect:
        case FishMode::Hide:
        case FishMode::Graze:
        case FishMode::Drive:
        case FishMode::Come:
            me.mode_timer -= step.dt;
            if (me.mode_timer <= 0) end_mode(me);
            break;
    }
    // Dropping Inspect and Drive whose target has vanished is what makes the later dereferences of
    // target_of hold.
    if ((me.mode == FishMode::Inspect || me.mode == FishMode::Drive) &&
        !target_of(fish, self, step.around))
        end_mode(me);

    if (me.mode == FishMode::Roam) {
        // The roam steer is taken before choosing, so a newly chosen mode steers from the next
        // update on. Arriving fish make no choices.
        const Steer steer = roam(me, temper, pace.cruise, step);
        if (me.arrival <= 0) choose(fish, self, temper, step, false);
        return steer;
    }
    // Whatever a perching fish chooses here is steered by the switch below in this same update.
    if (me.mode == FishMode::Perch && me.arrival <= 0) choose(fish, self, temper, step, true);

    switch (me.mode) {
        case FishMode::Inspect: {
            const Point target = *target_of(fish, self, step.around);
            return seek(me, beside(me, target, 16, 3, step.width), 1.4 * pace.cruise, true, step);
        }
        case FishMode::Hide:
            return seek(me, {me.target_x, me.target_y}, 1.6 * pace.top, false, step);
        case FishMode::Graze: {
            // A grazer bobs ±1.2 px in time with its swim phase.
            const double bob = 1.2 * std::sin(2 * me.swim_phase);
            return seek(me, {me.target_x, me.target_y + bob}, pace.cruise, false, step);
        }
        case FishMode::Drive: {
            const Point target = *target_of(fish, self, step.around);
            // target_of has already checked target_fish against the fish count, so this lookup is
            // in range.
            const Fish& them = fish[me.target_fish];
            // Caught once is enough: a fleeing fish is not turned round again and again.
            if (distance(me.x, me.y, target.x, target.y, step.width) < 10 && them.startle <= 0)
                step.caught.push_back(me.target_fish);
            return seek(me, target, 1.5 * pace.top, false, step);
        }
        case FishMode::Perch:
            // When the perch time runs out the fish picks a fresh spot within 28 px of home_x for
            // 4 to 14 s, without leaving Perch.
            if (me.mode_timer <= 0) {
                const double x = me.home_x + 56 * step.rng.unit() - 28;
                const Point spot = perch_near(step.ground, x, step.width);
                aim_at(me, FishMode::Perch, 4 + 10 * step.rng.unit(), spot);
            }
            return seek(me, {me.target_x, me.target_y}, 2.5 * pace.cruise, true, step);
        case FishMode::Sleep:
            return seek(me, {me.target_x, me.target_y}, pace.cruise, false, step);
        case FishMode::Come:
            return seek(me, beside(me, come_target(step), 14, 2, step.width), 1.4 * pace.top, true,
                        step);
        case FishMode::Roam:
            // Unreachable: roaming fish returned above.
            break;
    }
    return {};
}

}  // namespace kumiro::reef
