// The octopus's day: what she does in each state, frame by frame.
#include "core/reef/octopus.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/loop.hpp"

namespace kumiro::reef {

namespace {

constexpr double pi = std::numbers::pi;

// Counts a timer or level down by `by` and stops at zero, so a spent timer reads exactly 0 and its
// > 0 test is false: pale 0.5 after 0.25 s drops by 0.3 to 0.2.
double fade(double value, double by) { return std::max(value - by, 0.0); }

// Zero counts as +1, so facing is never set to 0. In crawling a zero distance also gives a zero
// step.
double sign(double v) { return v < 0 ? -1.0 : 1.0; }

}  // namespace

void Octopus::become(OctopusState next) {
    // Every state change goes through here, so each state's timers, such as InCave's 2 s and 6 s,
    // count from the switch.
    state = next;
    time_in_state = 0;
}

void Octopus::rest(double seconds) {
    become(OctopusState::Resting);
    // resting waits until time_in_state reaches this span before it picks a wander, a trip home or
    // another rest.
    rest_for = seconds;
}

void Octopus::face(double towards_x, double slack) {
    // Turns her the short way round the wrap, and only when the target is more than `slack` px
    // off, so a pointer right over her does not flip her every frame.
    const double d = wrapped_distance(x, towards_x, width);
    if (std::abs(d) > slack) facing = sign(d);
}

bool Octopus::pointer_near() const {
    if (!pointer) return false;
    const double dx = wrapped_distance(x, pointer_x, width);
    const double dy = pointer_y - (y - 16);
    // The test point is 16 px above her anchor, roughly her body, and dx is taken across the seam:
    // x 10 and a pointer at 1270 in a 1280 world are 20 px apart, not 1260.
    return dx * dx + dy * dy < 60.0 * 60.0;
}

// With no ground she keeps her own y, so her moves stay level.
double Octopus::rock_at(double at_x) const { return ground ? ground->top_at(at_x) : y; }

void Octopus::head_home(Rng& rng) {
    // The flag makes crawling and jetting_step end the trip with arrive_home instead of a rest; go
    // chooses a crawl or a jet.
    going_home = true;
    go(rng, den_x, den_y, width);
}

void Octopus::arrive_home(bool night) {
    // Puts her exactly on the den, facing right. At night she goes straight to sleep, by day into
    // her cave.
    x = den_x;
    y = den_y;
    facing = 1;
    going_home = false;
    become(night ? OctopusState::Asleep : OctopusState::InCave);
}

OctopusEvents Octopus::update(Rng& rng, const OctopusInputs& inputs, double dt,
                              double world_width) {
    // Events stay empty unless something happened this frame; the scene turns them into ink,
    // scares, hearts, bubbles and Zees.
    OctopusEvents events;
    if (!std::isfinite(dt) || dt <= 0) return events;
    clock += dt;
    time_in_state += dt;
    phase += dt;
    // pale fades at 1.2 a second, so a full flash of 1 is gone in about 0.83 s.
    pale = fade(pale, 1.2 * dt);
    camouflage = fade(camouflage, dt);
    blink = fade(blink, dt);
    stirred = fade(stirred, dt);
    shyness = fade(shyness, dt);
    next_blink -= dt;
    if (next_blink <= 0) {
        blink = 0.16;
        // Blinks come 2.5 to 6.5 s apart, and each lasts 0.16 s.
        next_blink = 2.5 + 4 * rng.unit();
    }
    // The last pointer position is kept when the pointer goes away; pointer_near and outfit test
    // the flag first.
    pointer = inputs.pointer;
    if (inputs.pointer) {
        pointer_x = inputs.pointer_x;
        pointer_y = inputs.pointer_y;
    }
    // Copied every frame so the private helpers and later calls, such as poke and wander_target,
    // see the current den, bounds, width and ground.
    den_x = inputs.den_x;
    den_y = inputs.den_y;
    left = inputs.left;
    right = inputs.right;
    width = world_width;
    ground = inputs.ground;

    switch (state) {
        case OctopusState::Resting: resting(rng, inputs, dt); break;
        case OctopusState::Crawling: crawling(rng, inputs, dt); break;
        case OctopusState::Jetting: jetting_step(rng, inputs, dt, events); break;
        case OctopusState::InCave:
            x = den_x;
            y = den_y;
            // Chances scaled by dt act as rates per second. After 2 s in the cave, a pointer near
            // her draws her out at about 0.6 a second. After 6 s with no shyness left, she comes
            // out on her own at about 0.15 a second.
            if (time_in_state > 2 && pointer_near() && rng.unit() < 0.6 * dt)
                become(OctopusState::PeekingOut);
            else if (time_in_state > 6 && shyness <= 0 && rng.unit() < 0.15 * dt)
                come_out(rng, inputs);
            break;
        case OctopusState::PeekingOut:
            x = den_x;
            y = den_y;
            // After 3 s of peeking she decides at about 0.5 a second: at night she sleeps;
            // otherwise, if she is not shy, she comes out 60% of the time and goes back in the
            // rest.
            if (time_in_state > 3 && rng.unit() < 0.5 * dt) {
                if (inputs.night) become(OctopusState::Asleep);
                else if (shyness <= 0 && rng.unit() < 0.6) come_out(rng, inputs);
                else become(OctopusState::InCave);
            }
            break;
        case OctopusState::Asleep:
            // About one Zee every four seconds, above her on the side she faces. After 4 s asleep,
            // daylight wakes her at about 0.1 a second into a 4 to 8 s rest.
            if (rng.unit() < 0.25 * dt) events.doze = Point{x + 4 * facing, y - 18};
            if (time_in_state > 4 && !inputs.night && rng.unit() < 0.1 * dt)
                rest(4 + 4 * rng.unit());
            break;
        case OctopusState::BeingStroked:
            // Fondness grows only while she is stroked; describe calls her fond after 20 s of it,
            // and poke stops startling her at 30.
            fondness += dt;
            if (rng.unit() < 1.6 * dt) events.heart = Point{x + 12 * rng.unit() - 6, y - 32};
            break;
        case OctopusState::Startled:
            // The startle pose holds for 0.35 s before she inks and jets away.
            if (time_in_state > 0.35) startled(rng, events);
            break;
        case OctopusState::Reaching: reaching(rng, inputs); break;
    }
    // Runs after the state handler, so her skin eases towards the state she ends the frame in.
    ease_skin(dt);
    return events;
}

void Octopus::resting(Rng& rng, const OctopusInputs& inputs, double dt) {
    // Checks in order: at night she heads home unless camouflaged; a flake within 40 px draws a
    // reach even while she is camouflaged; otherwise camouflage keeps her still; after 1.5 s a
    // pointer near her draws a reach at about 0.5 a second.
    if (inputs.night && !camouflaged()) {
        head_home(rng);
        return;
    }
    if (inputs.food && std::abs(wrapped_distance(x, inputs.food->x, width)) < 40) {
        become(OctopusState::Reaching);
        face(inputs.food->x, 2);
        return;
    }
    if (camouflaged()) return;
    if (time_in_state > 1.5 && pointer_near() && rng.unit() < 0.5 * dt) {
        become(OctopusState::Reaching);
        face(pointer_x, 2);
        return;
    }
    if (time_in_state < rest_for) return;
    // A single roll picks: below 0.4 a wander nearby, 0.4 to 0.7 a wander anywhere in her bounds,
    // 0.7 to 0.85 a trip home, and above that another rest of 4 to 10 s.
    const double u = rng.unit();
    if (u < 0.7) {
        const Point to = wander_target(rng, u < 0.4, x);
        go(rng, to.x, to.y, width);
    } else if (u < 0.85) {
        head_home(rng);
    } else {
        rest(4 + 6 * rng.unit());
    }
}

void Octopus::reaching(Rng& rng, const OctopusInputs& inputs) {
    if (inputs.pointer) face(inputs.pointer_x, 2);
    // She reaches for at most 4 s: with a flake, while it stays within 40 px; without one, while
    // the pointer stays near her, and the first second always counts. Then she rests 3 to 8 s.
    const bool keep =
        inputs.food
            ? std::abs(wrapped_distance(x, inputs.food->x, width)) < 40 && time_in_state <= 4
            : time_in_state <= 4 && (pointer_near() || time_in_state <= 1);
    if (!keep) rest(3 + 5 * rng.unit());
}

void Octopus::crawling(Rng& rng, const OctopusInputs& inputs, double dt) {
    const double d = wrapped_distance(x, target_x, width);
    // She crawls 9 px a second and never past the target: 30 px off at dt 0.1 she moves 0.9 px.
    const double step = std::min(std::abs(d), 9 * dt);
    if (std::abs(d) > 0) facing = sign(d);
    x = wrap(x + sign(d) * step, width);
    // y eases towards the rock under her at rate 6, and snaps onto it once 6·dt reaches 1.
    y += (rock_at(x) - y) * std::min(6 * dt, 1.0);
    // Within 1 px of the target the crawl is over.
    if (std::abs(wrapped_distance(x, target_x, width)) > 1) return;
    if (going_home) arrive_home(inputs.night);
    else rest(5 + 9 * rng.unit());
}

void Octopus::jetting_step(Rng& rng, const OctopusInputs& inputs, double dt,
                           OctopusEvents& events) {
    // A jet of no length is over at once.
    const double p = jet.duration > 0 ? std::min(time_in_state / jet.duration, 1.0) : 1.0;
    // Three pulses: she surges and coasts three times on the way.
    const double q = p + 0.12 * std::sin(-6 * pi * p) / (2 * pi);
    // q never runs backwards, since the sine term's slope is at most 0.36, and the term is zero at
    // p 0, 1/3, 2/3 and 1, so she passes those thirds of the way on time.
    const double dx = wrapped_distance(jet.start_x, jet.end_x, width);
    x = wrap(jet.start_x + q * dx, width);
    // The path is a straight line plus a bow of `arc` px: sin(-πq) is negative for q between 0 and
    // 1, which lowers y and lifts her.
    y = jet.start_y + q * (jet.end_y - jet.start_y) + std::sin(-pi * q) * jet.arc;
    if (std::abs(dx) > 1) facing = sign(dx);
    // About three bubbles a second, trailing behind her.
    if (rng.unit() < 3 * dt) events.bubble = Point{x - 14 * facing, y - 20};
    if (p < 1) return;
    // Puts her exactly on the end point, on the wrapped x.
    x = wrap(jet.end_x, width);
    y = jet.end_y;
    if (going_home) arrive_home(inputs.night);
    else rest(5 + 9 * rng.unit());
}

void Octopus::startled(Rng& rng, OctopusEvents& events) {
    events.ink = Point{x, y - 14};
    events.scare = Point{x, y};
    // She flees 90 to 160 px backwards from the way she faces, kept within her bounds. If the
    // clamp leaves less than 40 px of travel, she picks a spot anywhere in her bounds instead.
    double end = clamp_to_bounds(x - facing * (90 + 70 * rng.unit()));
    if (std::abs(wrapped_distance(x, end, width)) < 40) end = wander_target(rng, false, x).x;
    // A startle cancels a trip home, so the jet ends in a rest.
    going_home = false;
    // A 1.8 s jet with a 30 px bow that lands on the rock, followed by 12 to 22 s of camouflage.
    jet = Jet{x, y, end, rock_at(end), 1.8, 30};
    become(OctopusState::Jetting);
    camouflage = 12 + 10 * rng.unit();
}

}  // namespace kumiro::reef
