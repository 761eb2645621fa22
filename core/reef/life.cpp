#include "core/reef/life.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/loop.hpp"

namespace kumiro::reef {

namespace {

constexpr std::size_t mote_count = 90;
constexpr double turtle_speed = 11;
constexpr double whale_speed = 6;

// How far a vent may be outside the view and still bubble.
bool vent_in_view(double vent, const LifeView& view) {
    const double span = view.right - view.left;
    const double from_left = wrap(vent - view.left, view.width);
    return from_left <= span + 10 || from_left >= view.width - 10;
}

}  // namespace

Life Life::make(Rng& rng, double width, std::span<const KelpFoot> kelps, double den_x) {
    Life life;
    life.motes.reserve(mote_count);
    for (std::size_t i = 0; i < mote_count; ++i) {
        Mote m;
        m.x = rng.unit() * width;
        m.y = 10 + 210 * rng.unit();
        m.vx = 3 * rng.unit() - 1.5;
        m.vy = 1.2 * rng.unit() - 0.6;
        m.phase = 2 * std::numbers::pi * rng.unit();
        life.motes.push_back(m);
    }
    for (std::size_t i = 0; i < kelps.size() && i < 2; ++i) {
        Seahorse s;
        s.x = kelps[i].x + 3;
        s.y = kelps[i].base - (26 + 24 * rng.unit());
        s.phase = 3 * rng.unit();
        life.seahorses.push_back(s);
    }
    for (int i = 0; i < 7; ++i) life.vents.push_back(rng.unit() * width);
    life.vents.push_back(wrap(den_x - 3, width));
    // A whale is a rare sight: the first one is as far off as any later one, so that
    // opening the reef does not bring "something big" every time.
    life.whale_countdown = 900 + 900 * rng.unit();
    return life;
}

void Life::start_turtle(Rng& rng, const LifeView& view) {
    turtle = Turtle{};
    turtle.active = true;
    if (rng.chance(0.5)) {
        turtle.x = wrap(view.right + 30, view.width);
        turtle.direction = -1;
    } else {
        turtle.x = wrap(view.left - 30, view.width);
        turtle.direction = 1;
    }
    turtle.y = 70 + 70 * rng.unit();
    turtle_countdown = 240 + 360 * rng.unit();
}

void Life::start_whale(Rng& rng, const LifeView& view) {
    const double span = view.right - view.left;
    whale = Whale{};
    whale.active = true;
    if (rng.chance(0.5)) {
        whale.x = span + 80;
        whale.direction = -1;
    } else {
        whale.x = -80;
        whale.direction = 1;
    }
    whale.y = 70 + 40 * rng.unit();
    whale_countdown = 900 + 900 * rng.unit();
}

void Life::update(Rng& rng, const Ground& ground, const LifeView& view, double dt) {
    const double span = view.right - view.left;
    spawning = view.spawning;

    // Bubbles.
    for (double vent : vents) {
        if (!vent_in_view(vent, view) || !rng.chance(0.5 * dt)) continue;
        Bubble b;
        b.x = wrap(vent + 4 * rng.unit() - 2, view.width);
        b.y = ground.top_at(vent) - 2;
        b.speed = 14 + 10 * rng.unit();
        b.phase = 6 * rng.unit();
        b.kind = rng.chance(0.5) ? 1 : 2;
        bubbles.push_back(b);
    }
    for (Bubble& b : bubbles) {
        b.phase += 3 * dt;
        b.x = wrap(b.x + 4 * std::sin(b.phase) * dt, view.width);
        b.y -= b.speed * dt;
    }
    std::erase_if(bubbles, [](const Bubble& b) { return b.y <= 3; });

    // Motes. A plankton mote turns back into the water wherever it is outside it: flipping
    // its drift every frame it is outside would leave one stuck at the edge, trembling.
    for (Mote& m : motes) {
        m.phase += dt;
        m.x = wrap(m.x + (0.8 * std::sin(0.4 * m.phase) + m.vx) * dt, view.width);
        m.y += m.vy * dt;
        if (!m.spawn) {
            if (m.y < 5) m.vy = std::abs(m.vy);
            else if (m.y >= 230) m.vy = -std::abs(m.vy);
        }
    }
    std::erase_if(motes, [](const Mote& m) { return m.spawn && m.y < 2; });

    if (spawning) {
        for (int i = 0; i < 3; ++i) {
            if (!rng.chance(3 * dt)) continue;
            Mote m;
            m.x = wrap(view.left + span * rng.unit(), view.width);
            m.y = ground.top_at(m.x);
            m.vx = rng.range(-1, 1);
            m.vy = -rng.range(6, 12);
            m.phase = 6 * rng.unit();
            m.spawn = true;
            motes.push_back(m);
        }
    }

    for (Seahorse& s : seahorses) s.phase += dt;

    // The turtle.
    turtle_countdown = std::max(turtle_countdown - dt, 0.0);
    if (turtle_countdown <= 0 && !turtle.active) start_turtle(rng, view);
    if (turtle.active) {
        turtle.age += dt;
        turtle.x = wrap(turtle.x + turtle.direction * turtle_speed * dt, view.width);
        turtle.y += 3 * std::sin(0.4 * turtle.age) * dt;
        turtle.travelled += turtle_speed * dt;
        if (turtle.travelled >= span + 90) turtle.active = false;
    }

    // The whale waits for daylight once its time has come.
    whale_countdown = std::max(whale_countdown - dt, 0.0);
    if (whale_countdown <= 0 && !whale.active && !view.night) start_whale(rng, view);
    if (whale.active) {
        whale.age += dt;
        whale.x += whale.direction * whale_speed * dt;
        whale.travelled += whale_speed * dt;
        if (whale.travelled >= span + 320) whale.active = false;
    }
}

bool spawning_at(std::int32_t month, std::int64_t day, double hour) {
    const bool season = month == 5 || month == 6 || month == 11 || month == 12;
    // Days before 1970 count back, and the moon's cycle with them.
    const std::int64_t in_cycle = ((day % 29) + 29) % 29;
    return season && in_cycle <= 3 && hour >= 20.5 && hour < 23.9;
}

}  // namespace kumiro::reef
