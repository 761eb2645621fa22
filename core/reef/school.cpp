// Schools: the centre that wanders the reef, and the members that flock round it.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/loop.hpp"
#include "core/reef/shoal_steps.hpp"

namespace kumiro::reef {

Steer move_school(School& school, Rng& rng, const Ground& ground, bool night, double dt,
                  double width) {
    const Temper temper = sane_temper(school.kind);
    school.hurry = std::max(school.hurry - dt, 0.0);
    if (school.hurry <= 0) school.heading += (1.2 * rng.unit() - 0.6) * dt;
    const bool awake = temper.nocturnal == night;
    const double speed = (school.hurry > 0 ? 16.0 : 9.0) * temper.speed * (awake ? 1.0 : 0.35);
    const Steer velocity{std::cos(school.heading) * speed, std::sin(school.heading) * speed * 0.3};
    school.x = wrap(school.x + velocity.x * dt, width);
    school.y += velocity.y * dt;

    // Awake, a school keeps to the open water above the rock; asleep it idles close to it.
    const double floor = ground.top_at(school.x) - 30;
    const double ceiling = awake ? 40 : floor - 30;
    double pitch = 0;
    if (school.y < ceiling) {
        pitch = 0.25;
    } else if (school.y > floor) {
        pitch = -0.25;
    } else {
        pitch = std::clamp(std::sin(school.heading), -0.45, 0.45);
    }
    school.heading = std::cos(school.heading) >= 0 ? pitch : std::numbers::pi - pitch;
    school.y = std::clamp(school.y, 40.0, std::max(floor, 40.0));
    return velocity;
}

Steer schooling(const std::vector<Fish>& fish, std::size_t self,
                std::span<const std::size_t> members, const School& school, Steer school_velocity,
                double cruise, double width) {
    const Fish& me = fish[self];
    Steer steer;

    Steer mean_velocity;
    Steer mean_offset;
    int neighbours = 0;
    for (const std::size_t other : members) {
        if (other == self) continue;
        const Fish& them = fish[other];
        const double dx = wrapped_distance(me.x, them.x, width);
        const double dy = them.y - me.y;
        const double d = std::hypot(dx, dy);
        if (d >= 28) continue;
        ++neighbours;
        mean_velocity.x += them.vx;
        mean_velocity.y += them.vy;
        mean_offset.x += dx;
        mean_offset.y += dy;
        // Keep apart, more strictly up and down than along the school.
        const double e = std::hypot(dx / 15, dy * 0.125);
        if (d > 0.01 && e < 1) {
            steer.x += (1 - e) * (dx / d) * -150;
            steer.y += (1 - e) * (dy / d) * -150;
        }
    }
    // A member alone has nobody to align with: no alignment, no cohesion.
    if (neighbours > 0) {
        const double n = neighbours;
        steer.x += (mean_velocity.x / n - me.vx) * 0.8 + mean_offset.x / n * 0.15;
        steer.y += (mean_velocity.y / n - me.vy) * 0.8 + mean_offset.y / n * 0.15;
    }

    // Near the centre it swims with the school; further out it heads back in.
    const double dx = wrapped_distance(me.x, school.x, width);
    const double dy = school.y - me.y;
    const double d = std::max(std::hypot(dx, dy), 1.0);
    const double a = std::clamp((d - 30) / 40, 0.0, 1.0);
    steer.x += (1 - a) * (school_velocity.x - me.vx) * 0.3 + a * (cruise * dx / d - me.vx) * 0.6;
    steer.y += (1 - a) * (school_velocity.y - me.vy) * 0.3 + a * (cruise * dy / d - me.vy) * 0.6;
    return steer;
}

}  // namespace kumiro::reef
