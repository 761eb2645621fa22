/*
 * Moves everything on the street that moves by itself and converts positions between the looping
 * street and the view. Stage::advance runs one frame in a fixed order: the clock, then the camera
 * (a glide or the pan, snapped to device pixels), the wind easing toward a gust or calm, the cloud
 * clock, leaves, icons, birds, the train, toys and flocks. Later steps read the snapped camera,
 * camera_change and wind set earlier in the same call. Street x wraps at geo.world_width, while
 * screen_x measures from the snapped camera. Toy::update steps the feather on its own in
 * sub-steps, with a string-length limit and a floor.
 */
#include "core/street/stage.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kumiro::street {
namespace {

constexpr double tau = 2 * std::numbers::pi;
constexpr double calm_wind = 0.12;
constexpr std::size_t max_leaves = 14;
constexpr double float_life = 1.6;
constexpr double string_length = 20;

}  // namespace

// A leaf counts as moving while it is above its rest height or sliding faster than 4 pixels per
// second either way.
bool Leaf::moving() const {
    return y < rest || std::abs(vx) > 4;
}

std::string Leaf::frame() const {
    const auto turn = static_cast<std::int64_t>(std::floor(spin));
    // Moving leaves cycle through frames 0 to 3 by whole turns of spin, and the double modulo
    // keeps negative turns in range. Resting leaves alternate between frames 0 and 2. Example:
    // spin 5.7 gives turn 5, so k is 1 while moving and 2 at rest.
    const std::int64_t k = moving() ? ((turn % 4) + 4) % 4 : 2 * (((turn % 2) + 2) % 2);
    return fmt::format("leaf{}_{}", colour, k);
}

void Toy::update(const Sheet& sheet, double now, double dt, double floor) {
    // Once let go, the string's top rises 420 pixels per second and drags the feather up; advance
    // removes it when it passes y -12.
    if (!held) top.y -= 420 * dt;
    const Point start = at;
    // About 240 sub-steps per second, and at least one. Example: dt 1/60 gives round(4), so 4
    // sub-steps of h = dt/4.
    const int n = std::max(static_cast<int>(std::round(240 * dt)), 1);
    const double h = dt / n;
    for (int i = 0; i < n; ++i) {
        const Point old = at;
        // Velocity is at minus before, damped by 0.992 each sub-step, plus gravity of 340 pixels
        // per second squared times h squared.
        Point next{at.x + (at.x - before.x) * 0.992,
                   at.y + (at.y - before.y) * 0.992 + 340 * h * h};
        const double dx = next.x - top.x;
        const double dy = next.y - top.y;
        const double length = std::hypot(dx, dy);
        // The string only limits the maximum distance, so a shorter string is slack. Example: top
        // (0,0) and next (0,30) give length 30, and next is pulled to (0,20).
        if (length > string_length) {
            next.x = top.x + dx * string_length / length;
            next.y = top.y + dy * string_length / length;
        }
        Point previous = old;
        if (next.y > floor) {
            next.y = floor;
            // The next step bounces back at 0.6 of this one's sideways movement.
            previous.x = next.x + 0.6 * (next.x - old.x);
        }
        at = next;
        before = previous;
    }
    // Speed is measured across the whole frame, start to end, not per sub-step. A zero dt gives 0
    // rather than dividing by zero.
    speed = dt > 0 ? std::hypot(at.x - start.x, at.y - start.y) / dt : 0;
    if (speed > 45) last_fast = now;
    anim.play(speed > 25 ? "flutter" : "still");
    anim.update(sheet, dt);
}

// Example: world 960, camera 900, street 10 gives s = -890, which wraps from -850 into 110, so the
// result is 70. A width of zero or less returns the plain difference.
double Stage::screen_x(double street) const {
    const double w = geo.world_width;
    const double s = street - snapped_camera_x;
    if (!(w > 0)) return s;
    // The 40-pixel shift keeps things just left of the view at small negative x instead of
    // wrapping them to the far right. Leaf removal relies on this at -30.
    return wrap(s + 40, w) - 40;
}

double Stage::street_x(double screen) const {
    return wrap(screen + snapped_camera_x, geo.world_width);
}

void Stage::float_icon(std::string icon, double x, double y, double delay) {
    // The icon expires float_life seconds after now plus delay (step 7 of advance).
    const double drift = rng.range(-4, 4);
    floats.push_back({std::move(icon), x, y, drift, now + delay});
}

void Stage::spawn_bird(double x, double y, double dx, double dy, double duration, double delay) {
    Bird bird;
    bird.x = x;
    bird.y = y;
    bird.dx = dx;
    bird.dy = dy;
    bird.start = now + delay;
    bird.duration = duration;
    // Wings start up to 0.3 seconds after the bird appears, and a random phase offsets its bob, so
    // birds spawned together don't move in lockstep.
    bird.wing_start = bird.start + 0.3 * rng.unit();
    bird.phase = tau * rng.unit();
    bird.at = {x, y};
    bird.anim.start("flap", anim::FromSheet{});
    birds.push_back(std::move(bird));
}

void Stage::scatter_birds(double x, double y) {
    const std::uint64_t count = 3 + rng.below(3);
    for (std::uint64_t i = 0; i < count; ++i) {
        const double bx = x + 8 * rng.unit() - 4;
        const double by = y + 6 * rng.unit() - 3;
        const double side = rng.chance(0.5) ? 1.0 : -1.0;
        const double dx = side * (170 + 70 * rng.unit());
        const double dy = -(30 + 40 * rng.unit());
        const double duration = 3.5 + 1.5 * rng.unit();
        // Each bird of the burst starts 0.07 seconds after the previous one.
        spawn_bird(bx, by, dx, dy, duration, 0.07 * double(i));
    }
}

void Stage::kick_leaves(double x, double facing) {
    for (Leaf& leaf : leaves) {
        // Only resting leaves within 14 street pixels are kicked, measured across the wrap seam.
        if (!leaf.on_ground() || std::abs(wrapped_distance(x, leaf.x, geo.world_width)) > 14)
            continue;
        leaf.vy = -(25 + 20 * rng.unit());
        leaf.vx = (15 + 25 * rng.unit()) * facing;
        // Lifting y just above rest makes on_ground false, so advance treats the leaf as airborne
        // and applies vy. Marking it watched keeps leaf_to_chase from offering it.
        leaf.y = leaf.rest - 0.01;
        leaf.watched = true;
    }
}

std::optional<std::size_t> Stage::leaf_to_chase(double x) const {
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        const Leaf& leaf = leaves[i];
        // A chase candidate is unwatched, lying on the ground and sliding faster than 6 pixels per
        // second.
        if (leaf.watched || !leaf.on_ground() || std::abs(leaf.vx) <= 6) continue;
        const double sx = screen_x(leaf.x);
        // The leaf must be on screen with a 10-pixel margin, and 20 to 90 street pixels away. The
        // first match in vector order wins, not the nearest.
        if (sx < 10 || sx >= geo.width - 10) continue;
        const double d = std::abs(wrapped_distance(x, leaf.x, geo.world_width));
        if (d >= 20 && d <= 90) return i;
    }
    return std::nullopt;
}

void Stage::start_train() {
    if (train.running) return;
    train.running = true;
    train.direction = rng.chance(0.5) ? -1 : 1;
    // x is the front of the train in screen pixels. It starts 6 pixels outside the edge it enters
    // from.
    train.x = train.direction < 0 ? geo.width + 6 : -6;
    train.speed = 45 + 15 * rng.unit();
}

void Stage::start_glide(double target_x, double duration) {
    // Storing the origin and the signed shortest distance lets advance ease across the wrap seam.
    glide = Glide{camera_x, wrapped_distance(camera_x, target_x, geo.world_width), now, duration};
}

void Stage::hold_feather(double x, double y) {
    Toy toy;
    toy.anim.start("still", anim::FromSheet{});
    toy.top = {x, y};
    // The feather starts hanging straight down at full string length, and before equals at, so it
    // starts at rest.
    toy.at = {x, y + string_length};
    toy.before = toy.at;
    toy.held = true;
    toys.push_back(std::move(toy));
}

Toy* Stage::held_toy() {
    for (Toy& toy : toys)
        if (toy.held) return &toy;
    return nullptr;
}

const Toy* Stage::held_toy() const {
    for (const Toy& toy : toys)
        if (toy.held) return &toy;
    return nullptr;
}

void Stage::advance(const StageSheets& sheets, double dt) {
    // An empty sheet stands in when a sheet pointer is null, so the animations still step.
    static const Sheet no_sheet;
    const double world = geo.world_width;
    // 1. The clock.
    now += dt;

    // 2. The camera: a glide eases along the shorter way, otherwise the pan moves it.
    const double camera_before = snapped_camera_x;
    if (glide) {
        const double t =
            glide->duration > 0 ? std::min((now - glide->start) / glide->duration, 1.0) : 1.0;
        // Smoothstep easing: it starts and ends with zero speed, and at t 0.5 it covers half the
        // distance.
        camera_x = wrap(glide->origin + (3 - 2 * t) * t * t * glide->distance, world);
        // When the glide ends, the pan takes over from the next step.
        if (t >= 1) glide.reset();
    } else {
        camera_x = wrap(camera_x + pan_speed * dt, world);
    }
    snapped_camera_x = snap(camera_x, scale);
    // The train's parallax in step 9 reads camera_change.
    camera_change = wrapped_distance(camera_before, snapped_camera_x, world);

    // 3. Gusts and the wind that follows them.
    if (now >= next_gust) {
        // Strength is 0.6 plus up to 0.4. The gust lasts 4 to 9 seconds, and the next one is due
        // 30 to 90 seconds after it ends. Setting next_gust to now, as Street::act does, starts a
        // gust on the next step.
        gust = Gust{0.6 + 0.4 * rng.unit(), 0};
        gust->end = now + 4 + 5 * rng.unit();
        next_gust = gust->end + 30 + 60 * rng.unit();
    }
    const double target = gust && now < gust->end ? gust->strength : calm_wind;
    // Exponential easing that doesn't depend on frame rate: after one second about 70% of the gap
    // is closed, because 1 - e^-1.2 ≈ 0.70.
    wind += (target - wind) * (1 - std::exp(-1.2 * dt));

    // 4. Clouds drift faster in wind.
    cloud_clock += (2.5 * wind + 1) * dt;

    // 5. Leaves blow in from the left edge of the view.
    if (wind > 0.35 && leaves.size() < max_leaves && rng.chance(2.2 * wind * dt)) {
        // Spawning chance grows with wind, at 2.2 × wind per second, and stops at 14 leaves.
        Leaf leaf;
        // The leaf appears 6 pixels left of the view and blows rightward into it. Removal waits
        // until -30.
        leaf.x = wrap(snapped_camera_x - 6, world);
        leaf.rest = 176 + 21 * rng.unit();
        // Six in ten spawned leaves start lying on the sidewalk; the rest start in the air.
        if (rng.chance(0.6)) {
            leaf.y = leaf.rest;
            leaf.vy = 0;
        } else {
            leaf.y = 95 + 55 * rng.unit();
            leaf.vy = -10 + 15 * rng.unit();
        }
        leaf.vx = 30 + 20 * rng.unit();
        leaf.spin = 4 * rng.unit();
        leaf.phase = tau * rng.unit();
        leaf.colour = static_cast<std::uint32_t>(rng.below(3));
        leaves.push_back(leaf);
    }

    // 6. Leaves move: along the ground in wind, hopping now and then; through the air
    // wobbling down to where they come to rest.
    const double s = 20 + 110 * wind;
    for (Leaf& leaf : leaves) {
        if (leaf.on_ground()) {
            if (wind > 0.3) {
                // On the ground in wind, vx eases toward 0.6 × s. The min caps the blend at 1, so
                // a long dt can't overshoot. At wind 1, s is 130, giving 78 on the ground and 117
                // in the air.
                leaf.vx += (0.6 * s - leaf.vx) * std::min(1.2 * dt, 1.0);
                if (rng.chance(0.9 * wind * dt)) {
                    leaf.vy = -(8 + 14 * rng.unit());
                    // A hop uses the same lift trick as kick_leaves.
                    leaf.y = leaf.rest - 0.01;
                }
            } else {
                leaf.vx *= std::exp(-3 * dt);
            }
        } else {
            leaf.vx += (0.9 * s - leaf.vx) * std::min(1.5 * dt, 1.0);
            // The fall accelerates at 30 pixels per second squared, up to 22 pixels per second.
            leaf.vy = std::min(leaf.vy + 30 * dt, 22.0);
            leaf.y += leaf.vy * dt + 10 * std::sin(leaf.phase + 5 * now) * dt;
            if (leaf.y >= leaf.rest) {
                leaf.y = leaf.rest;
                leaf.vy = 0;
            }
        }
        leaf.x = wrap(leaf.x + leaf.vx * dt, world);
        // One turn of spin, and so one frame step, for every 5 pixels travelled.
        leaf.spin += std::abs(leaf.vx) * dt / 5;
    }
    std::erase_if(leaves, [&](const Leaf& leaf) {
        const double sx = screen_x(leaf.x);
        // Leaves leave once they pass 10 pixels beyond the right edge or 30 beyond the left.
        return sx < -30 || sx >= geo.width + 10;
    });

    // 7. Floating icons.
    std::erase_if(floats, [&](const Float& f) { return now - f.start > float_life; });

    // 8. Birds.
    for (Bird& bird : birds) {
        // A bird stays hidden until its delayed start.
        if (now < bird.start) continue;
        bird.visible = true;
        const double t =
            bird.duration > 0 ? std::min((now - bird.start) / bird.duration, 1.0) : 1.0;
        bird.at = {snap(bird.x + t * bird.dx, scale),
                   snap(bird.y + t * bird.dy - 2 * std::sin(18 * t + bird.phase), scale)};
        if (now >= bird.wing_start) bird.anim.update(sheets.fx ? *sheets.fx : no_sheet, dt);
    }
    // A bird is removed once its full duration has passed, or as soon as it starts if its duration
    // is zero or less.
    std::erase_if(birds, [&](const Bird& bird) {
        return now >= bird.start && (bird.duration <= 0 || now - bird.start >= bird.duration);
    });

    // 9. The train keeps its place on the hillside while the camera moves.
    if (train.running) {
        // The train is gone when its far end, 180 pixels behind the front, clears the edge by 10.
        train.x += train.speed * train.direction * dt - camera_change * geo.train_parallax;
        const bool gone =
            train.direction < 0 ? train.x + 180 < -10 : train.x - 180 > geo.width + 10;
        if (gone) train.running = false;
    } else if (now >= next_train) {
        // The next train is due 120 to 300 seconds later. This timer is checked only while no
        // train runs.
        next_train = now + 120 + 180 * rng.unit();
        start_train();
    }

    // 10. Toys.
    for (Toy& toy : toys)
        toy.update(sheets.toy ? *sheets.toy : no_sheet, now, dt, geo.ground_y + 9);
    // Held toys stay; let-go feathers go once above y -12.
    std::erase_if(toys, [](const Toy& toy) { return !toy.held && toy.at.y < -12; });

    // 11. A flock crosses the view now and then.
    if (now >= next_flock) {
        // A flock crosses every 25 to 60 seconds.
        next_flock = now + 25 + 35 * rng.unit();
        const std::uint64_t count = 2 + rng.below(4);
        const double height = 30 + 65 * rng.unit();
        const bool from_left = rng.chance(0.5);
        for (std::uint64_t i = 0; i < count; ++i) {
            const double k = double(i);
            // Birds line up 9 pixels apart outside one edge, travel the view width plus 70 so they
            // clear the other edge, and start 0.3 seconds apart.
            const double x = from_left ? -10 - 9 * k : geo.width + 10 + 9 * k;
            const double dx = from_left ? geo.width + 70 : -(geo.width + 70);
            const double y = height + 12 * rng.unit() - 6;
            const double dy = 10 - 24 * rng.unit();
            const double duration = 14 + 4 * rng.unit();
            spawn_bird(x, y, dx, dy, duration, 0.3 * k);
        }
    }
}

}  // namespace kumiro::street
