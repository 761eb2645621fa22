// How the fractal rooms move by themselves, the autopilot between them, and what the
// pointer and the menu do to them.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/fractal/fractal.hpp"

namespace kumiro {

namespace {

// One full turn in radians; the autopilot phase and the click kicks turn a fraction in [0, 1) into
// an angle with it.
constexpr double tau = 2 * std::numbers::pi;
// Measured on the clock: while clock − last_input_time is under this, the autopilot neither
// changes room nor steers Julia's c, calm() is false, and the status line marks c as steered.
constexpr double steer_memory = 20;  // seconds an input counts as steering
// move() checks this against time_in_room, and only once no input has come for steer_memory
// seconds.
constexpr double room_stay = 150;    // seconds in a room before the autopilot moves on
// move() adds real dt to each ripple's age and erases the ripple at this age, so it lasts 2.5 s
// whatever the speed setting.
constexpr double ripple_life = 2.5;

// Gives the autopilot's fixed cycle Julia → Dive → Newton → Julia; the return after the switch
// covers a value outside the three cases.
Room next_room(Room room) {
    switch (room) {
        case Room::Julia:
            return Room::Dive;
        case Room::Dive:
            return Room::Newton;
        case Room::Newton:
            return Room::Julia;
    }
    return Room::Julia;
}

// The wobble a root shows around its position at a given clock.
Complex wobble(const Root& r, double clock) {
    // Each axis swings by 0.22, and the phase enters twice. With a = 0 the result is {0,
    // 0.22·cos(phase)}, not zero, so a new root still has to subtract it.
    const double a = r.speed * clock + r.phase;
    return {0.22 * std::sin(a), 0.22 * std::cos(1.3 * a + r.phase)};
}

}  // namespace

// The level is clamped to 1..5 and used as an index from one: level 0 gives 0.6, level 3 gives
// 1.0, level 9 gives 1.5. move() scales its time steps by the result.
void Fractals::set_density(std::uint32_t level) {
    static constexpr std::array<double, 5> speeds{0.6, 0.8, 1.0, 1.25, 1.5};
    speed = speeds[std::clamp<std::size_t>(level, 1, speeds.size()) - 1];
}

// Steps the palette on by one plus a random offset, modulo palette_count, and keeps the old one in
// previous_palette; move() brings palette_mix from 0 back to 1 over 1.2 s.
void Fractals::new_colours() {
    previous_palette = palette;
    palette = (palette + std::size_t(rng.below(palette_count - 1)) + 1) % palette_count;
    palette_mix = 0;
    draw_map();
}

// Screen distances are tested in index order, so when two roots are both within root_grab_radius
// of the point the lower index wins.
std::optional<std::size_t> Fractals::root_near(double x, double y) const {
    // The inverse of the Newton view, without ripples: plane to screen.
    const Mapper m = newton_view(clock, {});
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const ScreenPoint at = m.to_screen(shown(roots[i]));
        if (std::hypot(at.x - x, at.y - y) <= root_grab_radius) return i;
    }
    return std::nullopt;
}

// Any one of these makes the frame rate go up: a root being dragged, a live ripple, c still moving
// fast in the Julia room, or a room change whose transition has not finished.
bool Fractals::wants_full_frame_rate() const {
    return dragging.has_value() || !ripples.empty() || norm(julia_velocity) > 0.04 ||
           transition < 1;
}

bool Fractals::calm() const {
    // Steering needs the pointer on screen as well as recent input, the same test the Julia
    // autopilot makes.
    const bool steered = pointer_present && clock - last_input_time < steer_memory;
    return !steered && !dragging && ripples.empty() && sparks.empty() && !click_target_present &&
           transition >= 1 && palette_mix >= 1 && !wants_full_frame_rate();
}

void Fractals::update(double seconds) {
    // A stalled frame must never throw the springs: they move in short steps, and a long
    // stall is clamped. The picture is painted once, for where they came to.
    double left = std::isfinite(seconds) ? std::clamp(seconds, 0.0, longest_update) : 0.0;
    // A do-while, so even a zero or non-finite frame calls move(0) once before compute() paints.
    do {
        const double dt = std::min(left, spring_step);
        move(dt);
        left -= dt;
    } while (left > 1e-9);  // not a sliver of a step left by rounding
    compute();
}

void Fractals::move(double dt) {
    clock += dt;
    time_in_room += dt;
    time_since_pointer_entered += dt;
    // Real dt drives the clock, the room timer, fades and sparks; the motion inside the rooms uses
    // v, which the density setting scales.
    const double v = speed * dt;

    colour_phase += (room == Room::Dive ? 0.035 : 0.015) * v;
    // palette_mix takes 1.2 s to reach 1 and transition takes 1.4 s; both are capped at 1, which
    // calm() waits for.
    palette_mix = std::min(palette_mix + dt / 1.2, 1.0);
    transition = std::min(transition + dt / 1.4, 1.0);

    for (Ripple& r : ripples) r.age += dt;
    std::erase_if(ripples, [](const Ripple& r) { return r.age >= ripple_life; });
    for (Fleck& s : sparks) {
        s.age += dt;
        // The spark velocity is damped per step by a factor of 1 − 2.5·dt, so a short spring step
        // gives a nearly exponential slow-down.
        s.velocity.x *= 1 - 2.5 * dt;
        s.velocity.y *= 1 - 2.5 * dt;
        s.position.x += s.velocity.x * dt;
        s.position.y += s.velocity.y * dt;
    }
    std::erase_if(sparks, [](const Fleck& s) { return s.age >= s.life; });

    // Only the autopilot changes room here, and only after 150 s in a room with no recent input;
    // half of these changes also bring new colours.
    if (time_in_room > room_stay && clock - last_input_time >= steer_memory) {
        enter(next_room(room));
        if (rng.chance(0.5)) new_colours();
    }

    switch (room) {
        case Room::Julia: {
            // At 0.012 per unit of v, one loop of the cardioid path takes about 83 units, i.e. 83
            // s at speed 1.0.
            autopilot_phase = fraction(autopilot_phase + 0.012 * v);
            Complex target;
            if (pointer_present && clock - last_input_time < steer_memory) {
                // The pointer steers across the map of c values.
                target = dive_home + map_scale * Complex{pointer.x - screen_centre_x,
                                                         pointer.y - screen_centre_y};
            } else {
                // Just outside the main cardioid's edge, now and then swinging round the
                // period-2 bulb, where the Julia sets are most intricate.
                const double th = tau * autopilot_phase;
                // n is e^{2iθ}, so 0.5·e^{iθ} − 0.25·n traces the main cardioid's edge; the factor
                // 1.03 ± 0.03 keeps the point on or just outside it.
                const Complex n{std::cos(2 * th), std::sin(2 * th)};
                const Complex edge = (1.03 + 0.03 * std::sin(7 * th)) *
                                     (0.5 * Complex{std::cos(th), std::sin(th)} - 0.25 * n);
                // A circle of radius 0.26 ± 0.02 about −1, the centre of the period-2 bulb.
                const Complex bulb = Complex{-1, 0} + (0.26 + 0.02 * std::sin(11 * th)) * n;
                // h = ((1 + sin 2θ)/2)^4 runs from 0 to 1. Where sin 2θ = 0 it is 0.0625, so the
                // target is mostly the edge; only near sin 2θ = 1 does it reach the bulb.
                const double h = std::pow(0.5 + 0.5 * std::sin(2 * th), 4);
                target = h * bulb + (1 - h) * edge;
            }
            // A damped spring with stiffness 30 and damping 7. The velocity is updated first and
            // then moves c, which keeps the short steps stable.
            julia_velocity = julia_velocity + v * (30 * (target - julia_c) - 7 * julia_velocity);
            julia_c = julia_c + v * julia_velocity;
            break;
        }
        case Room::Newton: {
            for (Root& r : roots) r.age += v;
            // The relaxation target drifts slowly: its angle stays within ±0.12 rad and its size
            // within 1 ± 0.05. The spring below has stiffness 14 and damping 4.
            const double phi = 0.12 * std::sin(0.05 * clock);
            const double m = 1 + 0.05 * std::sin(0.07 * clock);
            const Complex target{m * std::cos(phi), m * std::sin(phi)};
            relax_velocity = relax_velocity + v * (14 * (target - relax) - 4 * relax_velocity);
            relax = relax + v * relax_velocity;
            break;
        }
        case Room::Dive: {
            dive_time += v;
            dive_angle += 0.025 * v;
            if (going == Going::Out) {
                // Flying out, the width grows by e^{1.8v} per step while the centre eases home.
                // The min(…, 1) stops a long step from overshooting home. Once the width passes
                // the home width the dive restarts.
                dive_width *= std::exp(1.8 * v);
                dive_centre = dive_centre + std::min(0.8 * v, 1.0) * (dive_home - dive_centre);
                if (dive_width > dive_home_width) restart_dive();
                break;
            }
            Complex aim = dive_target;
            bool steering = false;  // following a click, at the faster rate
            if (!click_target_present) {
                // With no click to follow, the width shrinks by e^{-0.2v} per step and halves in
                // about 3.5 units of v.
                dive_width *= std::exp(-0.2 * v);
            } else {
                const double t = click_timer;
                // The zoom rate follows the timer, which starts at 1.6: it is 1.4 at the click,
                // 0.8 at t = 0.8, and 0.2 as the timer runs out.
                dive_width *= std::exp(-(1.2 * std::min(t / 1.6, 1.0) + 0.2) * v);
                click_timer = t - v;
                aim = click_target;
                if (click_timer <= 0) {
                    click_target_present = false;
                    // When the timer runs out, the target becomes the centre reached so far, so
                    // the view does not swing back to the target it had before the click.
                    dive_target = dive_centre;
                } else {
                    steering = true;
                }
            }
            const double rate = steering ? 3 : 1.2;
            dive_centre = dive_centre + std::min(rate * v, 1.0) * (aim - dive_centre);
            reaim_timer -= v;
            // The view is re-aimed at most once per 0.35 units of v, only when no click is being
            // followed, and only after zooming in below width 2.
            if (!steering && reaim_timer <= 0 && dive_width < 2) {
                reaim();
                reaim_timer = 0.35;
            }
            // Either 90 units in the dive or a width below 3e-13 turns the dive back out.
            if (dive_time > 90 || dive_width < 3e-13) going = Going::Out;
            break;
        }
    }
}

void Fractals::reaim() {
    // The screen offset is rotated by dive_angle and scaled by dive_width/256 per pixel, the same
    // mapping the probes' c values are built with below.
    const double k_factor = std::cos(dive_angle) * dive_width / 256;
    const double l_factor = std::sin(dive_angle) * dive_width / 256;
    const int limit = dive_iteration_limit(dive_width);
    constexpr double reach = 80.64;

    struct Probe {
        Complex c;
        double distance = 0;
        bool inside = false;
    };
    std::vector<Probe> probes;
    // The probes lie on a 64×48 grid of 4-pixel cells, and only those within 80.64 pixels of the
    // screen centre are kept, so the grid forms a disc.
    for (int j = 0; j < 48; ++j) {
        for (int k = 0; k < 64; ++k) {
            const double dx = 4.0 * k - screen_centre_x;
            const double dy = 4.0 * j - screen_centre_y;
            const double distance = std::sqrt(dx * dx + dy * dy);
            if (distance > reach) continue;
            const Complex c{dive_centre.re + (k_factor * dx - l_factor * dy),
                            dive_centre.im + (l_factor * dx + k_factor * dy)};
            probes.push_back({c, distance, in_cardioid_or_bulb(c)});
        }
    }
    // Iterate the probes that may escape all at once; the scores below then draw their
    // random numbers in probe order.
    std::vector<double> zero, c_re, c_im;
    std::vector<std::size_t> which;
    for (std::size_t i = 0; i < probes.size(); ++i) {
        // Probes already known to be inside the cardioid or the bulb are not iterated, and neither
        // is anything when the limit is not positive; their entries in escapes stay default.
        if (probes[i].inside || limit <= 0) continue;
        c_re.push_back(probes[i].c.re);
        c_im.push_back(probes[i].c.im);
        which.push_back(i);
    }
    zero.assign(c_re.size(), 0.0);
    std::vector<Escape> found(which.size());
    // If the list is empty, escape_stream returns at once and does nothing.
    escape_stream(zero.data(), zero.data(), c_re.data(), c_im.data(), int(which.size()), limit,
                  found.data());
    std::vector<Escape> escapes(probes.size());
    for (std::size_t k = 0; k < which.size(); ++k) escapes[which[k]] = found[k];

    std::size_t inside = 0;
    std::optional<Complex> best;
    double best_score = 0;
    double fewest = std::numeric_limits<double>::infinity();
    double most = -fewest;
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const Probe& p = probes[i];
        // n == 0 is what escape_stream leaves for an orbit that did not escape within the limit,
        // so such probes count as inside along with the skipped ones.
        if (p.inside || limit <= 0 || escapes[i].n == 0) {
            ++inside;
            continue;
        }
        const double count = smooth_count(escapes[i].n, escapes[i].norm);
        fewest = std::min(fewest, count);
        most = std::max(most, count);
        // The count is weighted by 1 at the centre and by 0.45 at the edge of the disc. For
        // example, count 40 scores 40 at the centre and 18 at the edge, each plus the random term
        // 2·rng.unit().
        const double score = 2 * rng.unit() + count * (1 - 0.55 * p.distance / reach);
        if (!best || score > best_score) {
            best = p.c;
            best_score = score;
        }
    }
    // Every probe escaping at about the same count means empty space all round (a click far
    // from the set leads there): the random part of the scores would only wander in it.
    const bool empty = inside == 0 && most - fewest < empty_count_spread;
    // This counts empty re-aims in a row; any probe that is inside, or a wider spread of counts,
    // sets it back to zero.
    empty_reaims = empty ? empty_reaims + 1 : 0;
    // This is the integer form of "more than 90% inside": with 100 probes and 91 inside, 900 <
    // 910.
    if (9 * probes.size() < 10 * inside) {
        going = Going::Out;  // nearly all inside: nothing left to dive into here
    } else if (empty_reaims >= empty_reaims_to_leave) {
        going = Going::Out;  // nothing to dive into either: find new ground
    } else if (best) {
        dive_target = *best;
    }
}

namespace {

// A click in the Julia room kicks c off in a random direction.
void kick_julia(Fractals& f, Point at) {
    const double phi = f.rng.unit() * tau;
    const double s = f.rng.unit() * 1.5 + 2;
    // The kick is added to the spring's velocity, so the spring in move() then carries c back
    // towards its target.
    f.julia_velocity = f.julia_velocity + s * Complex{std::cos(phi), std::sin(phi)};
    f.ripple(at.x, at.y, 5);
    f.last_input = "click: kick";
}

// A click on the way in steers the dive towards the clicked spot.
void dive_towards(Fractals& f, Point at) {
    // Flying out, a click only ripples and labels the input; the dive stays on its way out.
    if (f.going == Going::In) {
        f.click_target_present = true;
        f.click_target = dive_view(f.dive_centre, f.dive_width, f.dive_angle, {}).at(at.x, at.y);
        f.click_timer = 1.6;
    }
    f.ripple(at.x, at.y, 3);
    f.last_input = "click: dive there";
}

// A click on a root takes it away, elsewhere adds one; either way the relaxation is kicked.
void add_or_take_root(Fractals& f, Point at) {
    if (const auto hit = f.root_near(at.x, at.y)) {
        // The refusal still goes on to the relaxation kick and the ripple below.
        if (f.roots.size() <= min_roots) {
            f.last_input = "click: two roots is the least";
        } else {
            f.roots.erase(f.roots.begin() + std::ptrdiff_t(*hit));
            // Erasing moves every later root down one place, so a dragged index above the erased
            // one has to follow, and a drag of the erased root ends.
            if (f.dragging && *f.dragging == *hit)
                f.dragging.reset();
            else if (f.dragging && *f.dragging > *hit)
                --*f.dragging;
            f.last_input = "click: root taken away";
        }
    } else if (f.roots.size() >= max_roots) {
        f.last_input = "click: seven roots is the most";
    } else {
        const Complex p = newton_view(f.clock, {}).at(at.x, at.y);
        Root r = f.root(p);
        // This makes the wobble angle zero at the current clock. The line after it then subtracts
        // the leftover {0, 0.22·cos(phase)} offset.
        r.phase = -f.clock * r.speed;
        // Take the wobble off so that the new root shows exactly where the click was.
        r.position = p - wobble(r, f.clock);
        f.roots.push_back(r);
        f.last_input = "click: root added";
    }
    // The kick happens on every Newton click, whether a root was added, taken away, or the click
    // was refused.
    const double phi = f.rng.unit() * tau;
    const double s = f.rng.unit() * 0.6 + 1.2;
    f.relax_velocity = f.relax_velocity + s * Complex{std::cos(phi), std::sin(phi)};
    f.ripple(at.x, at.y, 4);
}

}  // namespace

void Fractals::input(const Input& event) {
    const Point at{event.x, event.y};
    switch (event.kind) {
        case InputKind::Move:
            // The timer restarts only when the pointer comes back after leaving, not on every
            // move.
            if (!pointer_present) time_since_pointer_entered = 0;
            pointer_present = true;
            pointer = at;
            // Moving the pointer counts as steering only in the Julia room; elsewhere it does not
            // hold off the autopilot.
            if (room == Room::Julia) last_input_time = clock;
            break;
        case InputKind::Leave:
            pointer_present = false;
            pointer = at;
            break;
        case InputKind::Click:
            last_input_time = clock;
            switch (room) {
                case Room::Julia:
                    kick_julia(*this, at);
                    break;
                case Room::Dive:
                    dive_towards(*this, at);
                    break;
                case Room::Newton:
                    add_or_take_root(*this, at);
                    break;
            }
            break;
        case InputKind::DoubleClick:
            last_input_time = clock;
            if (room == Room::Dive) {
                click_target_present = false;
                going = Going::Out;
                last_input = "double-click: fly out";
            } else {
                new_colours();
                last_input = "double-click: new colors";
            }
            ripple(at.x, at.y, 6);
            break;
        case InputKind::Hold:
            // A hold still counts as input in the other rooms, even though nothing else happens
            // there.
            last_input_time = clock;
            if (room != Room::Newton) break;
            if (const auto hit = root_near(at.x, at.y)) {
                // The drag starts from the spot where the root is drawn, wobble included.
                roots[*hit].position = shown(roots[*hit]);
                dragging = *hit;
                last_input = "dragging a root";
            }
            break;
        case InputKind::Drag:
            last_input_time = clock;
            pointer_present = true;
            pointer = at;
            // The index is checked because the roots may have changed since the hold.
            if (dragging && *dragging < roots.size())
                roots[*dragging].position = newton_view(clock, {}).at(at.x, at.y);
            break;
        case InputKind::Release:
            if (dragging && *dragging < roots.size()) {
                // Keep wobbling around the spot where it was dropped.
                Root& r = roots[*dragging];
                r.position = r.position - wobble(r, clock);
            }
            dragging.reset();
            break;
    }
}

// Only the four known keys stamp the input time and the status text; any other key changes
// nothing.
void Fractals::act(std::string_view key) {
    if (key == "dive") {
        enter(Room::Dive);
    } else if (key == "julia") {
        // Choosing the room already shown stamps the input but leaves the room alone, though
        // "dive" re-enters the dive every time.
        if (room != Room::Julia) {
            enter(Room::Julia);
            julia_velocity = {};
        }
    } else if (key == "newton") {
        if (room != Room::Newton) {
            enter(Room::Newton);
            new_roots();
        }
    } else if (key == "colors") {
        new_colours();
    } else {
        return;  // not one of ours
    }
    last_input_time = clock;
    last_input = fmt::format("menu: {}", key);
}

std::string Fractals::status() const {
    std::string room_text;
    switch (room) {
        case Room::Julia:
            room_text = fmt::format("julia c = {:.3f} {:+.3f}i", julia_c.re, julia_c.im);
            // Unlike the autopilot, this only looks at the time since the last input, not at
            // whether the pointer is present.
            if (clock - last_input_time < steer_memory) room_text += " (steered)";
            break;
        case Room::Dive:
            // The zoom shown is dive_home_width / dive_width, so a width one thousandth of home
            // reads as x1000 in the form exponent_text gives.
            room_text = fmt::format("dive {}, zoom x{}, {} iterations", going_text(going),
                                    exponent_text(dive_home_width / dive_width),
                                    dive_iteration_limit(dive_width));
            if (click_target_present) room_text += ", diving where you clicked";
            break;
        case Room::Newton:
            room_text = fmt::format("newton, {} roots, relax {:.2f} {:+.2f}i", roots.size(),
                                    relax.re, relax.im);
            break;
    }
    return fmt::format("{} | {} colors | {:.0f}s in this room | {:.1f} ms a frame | last input: {}",
                       room_text, palettes()[palette].name, time_in_room, ms_per_frame, last_input);
}

}  // namespace kumiro
