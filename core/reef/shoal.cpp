// One step of the whole shoal: the schools move, then every fish in turn takes fright,
// schools or leads its own life, goes for food, and swims within its limits.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/loop.hpp"
#include "core/reef/shoal_steps.hpp"

namespace kumiro::reef {
namespace {

double unit_or(double value, double fallback) {
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : fallback;
}

void add(Steer& to, Steer more) {
    to.x += more.x;
    to.y += more.y;
}

// Speed limit, bounds above and below, and the move itself.
void swim(Fish& fish, const Temper& temper, const Pace& pace, Steer steer, const Step& step) {
    const double dt = step.dt;
    const bool hiding = fish.mode == FishMode::Hide;
    const bool sleeping = asleep(fish, step);
    double limit = pace.top;
    if (fish.puffed()) {
        limit = 4;
    } else if (fish.startle > 0) {
        limit = 70;
    } else if (fish.mode == FishMode::Drive || hiding) {
        limit = 1.6 * pace.top;
    }

    // Hiding and sleeping fish may go down into the crack below the rock's top.
    const double rock = step.ground.top_at(fish.x);
    double floor = rock - 8;
    if (hiding || sleeping) {
        floor = rock + 10;
    } else if (temper.percher) {
        floor = rock - 1;
    }
    if (!temper.percher && !hiding) {
        if (fish.y > floor - 10) steer.y += (fish.y - floor + 10) * -3;
        if (fish.y < 30) steer.y += (30 - fish.y) * 2;
    }

    const double x = fish.x;
    const double y = fish.y;
    fish.vx += steer.x * dt;
    fish.vy = (fish.vy + steer.y * dt) * (1 - std::min(0.8 * dt, 1.0));
    const double speed = std::hypot(fish.vx, fish.vy);
    if (speed > limit) {
        fish.vx *= limit / speed;
        fish.vy *= limit / speed;
    }
    fish.x = wrap(fish.x + fish.vx * dt, step.width);
    // Above the floor, but never above the water line, even where the rock reaches it.
    fish.y = std::clamp(fish.y + fish.vy * dt, 20.0, std::max(floor, 20.0));

    // Whatever went wrong upstream, a fish never swims off to nowhere: it stays put.
    if (!std::isfinite(fish.x) || !std::isfinite(fish.y) || !std::isfinite(fish.vx) ||
        !std::isfinite(fish.vy)) {
        fish.x = x;
        fish.y = y;
        fish.vx = 0;
        fish.vy = 0;
    }
}

void face_and_beat(Fish& fish, std::optional<Point> looking, const Step& step) {
    if (looking) {
        const double dx = wrapped_distance(fish.x, looking->x, step.width);
        if (dx != 0) fish.facing = dx > 0 ? 1 : -1;
    } else if (std::abs(fish.vx) > 1.5) {
        fish.facing = fish.vx > 0 ? 1 : -1;
    }
    const double speed = std::hypot(fish.vx, fish.vy);
    const bool resting = fish.mode == FishMode::Perch || asleep(fish, step);
    fish.swim_phase += (resting && speed < 2 ? 0.6 : 0.3 * speed + 3) * step.dt;
}

void tuck(Fish& fish, const Step& step) {
    const bool in_crack = (fish.mode == FishMode::Hide || fish.mode == FishMode::Sleep) &&
                          distance(fish.x, fish.y, fish.target_x, fish.target_y, step.width) < 8;
    fish.hidden = std::clamp(fish.hidden + (in_crack ? 2 : -2) * step.dt, 0.0, 1.0);
}

}  // namespace

Temper sane_temper(const KindRef& kind) {
    Temper temper = kind ? kind->temper : Temper{};
    temper.curious = unit_or(temper.curious, 0.2);
    temper.shy = unit_or(temper.shy, 0.3);
    temper.speed = std::isfinite(temper.speed) ? std::clamp(temper.speed, 0.0, 3.0) : 1.0;
    return temper;
}

Pace pace_of(const Temper& temper, bool in_school) {
    if (in_school) return {26, 12};
    return {std::max(temper.speed, 0.8) * 18, temper.speed * 6};
}

double distance(double x0, double y0, double x1, double y1, double width) {
    return std::hypot(wrapped_distance(x0, x1, width), y1 - y0);
}

bool asleep(const Fish& fish, const Step& step) {
    return fish.mode == FishMode::Sleep || !fish.awake(step.around.night);
}

void Shoal::update(Rng& rng, const Surroundings& around, std::vector<Flake>& flakes, double dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    static const Ground no_ground;
    const Ground& ground = around.ground ? *around.ground : no_ground;
    const double width = around.width;
    Step step{rng, around, ground, around.view(), width, dt, {}, {}};

    for (Fish& f : fish) {
        // A school that is gone, or a member sent off on an errand, leaves it swimming alone.
        if (f.school && (*f.school >= schools.size() || f.mode != FishMode::Roam)) f.school.reset();
    }
    std::vector<Steer> school_velocity(schools.size());
    for (std::size_t s = 0; s < schools.size(); ++s)
        school_velocity[s] = move_school(schools[s], rng, ground, around.night, dt, width);
    std::vector<std::vector<std::size_t>> members(schools.size());
    for (std::size_t i = 0; i < fish.size(); ++i) {
        if (fish[i].school) members[*fish[i].school].push_back(i);
        if (fish[i].arrival > 0) step.newcomers.push_back(i);
    }

    for (std::size_t i = 0; i < fish.size(); ++i) {
        Fish& f = fish[i];
        f.startle = std::max(f.startle - dt, 0.0);
        f.puff = std::max(f.puff - dt, 0.0);
        f.arrival = std::max(f.arrival - dt, 0.0);
        const Temper temper = sane_temper(f.kind);
        const Pace pace = pace_of(temper, f.school.has_value());

        Steer steer;
        if (f.school) {
            // Frightened school fish keep schooling: the school is their shelter.
            const std::size_t s = *f.school;
            steer =
                schooling(fish, i, members[s], schools[s], school_velocity[s], pace.cruise, width);
        } else {
            frighten(f, temper, step);
            steer = loner_step(fish, i, temper, pace, step);
        }
        add(steer, feed(f, temper, pace.top, flakes, step));
        add(steer, scare_push(f, step));
        swim(f, temper, pace, steer, step);
        face_and_beat(f, looking_at(fish, i, step), step);
        tuck(f, step);
    }

    // Seen off by a territorial fish: it darts, and a loner turns back the way it came (once,
    // however many chased it).
    std::ranges::sort(step.caught);
    step.caught.erase(std::ranges::unique(step.caught).begin(), step.caught.end());
    for (const std::size_t c : step.caught) {
        if (c >= fish.size()) continue;
        fish[c].startle = 1;
        if (!fish[c].school) fish[c].heading = std::numbers::pi - fish[c].heading;
    }
    std::erase_if(flakes, [](const Flake& flake) { return flake.eaten; });
}

}  // namespace kumiro::reef
