// The critters' frame: each plan's small life, the passers-by crossing the view, hermit crabs
// sizing up each other's shells, the passers' own timers and the quiet turnover out of sight.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/loop.hpp"
#include "core/reef/critters.hpp"

namespace kumiro::reef {
namespace {

double distance(double a, double b, double width) {
    return std::abs(wrapped_distance(a, b, width));
}

// Straight-line distance with the x gap taken the short way round the world.
double reach(double x, double y, double px, double py, double width) {
    return std::hypot(wrapped_distance(x, px, width), py - y);
}

// A fraction of 1 lands on the goal and 0 stays put.
double approach(double value, double goal, double fraction) {
    return value + (goal - value) * fraction;
}

// Moves towards the goal by at most `up` per second rising and `down` per second falling.
double towards(double value, double goal, double up, double down, double dt) {
    // Never overshoots the goal. Rising from 0 to 1 at 0.35/s takes about 2.9 s.
    if (goal > value) return std::min(goal, value + up * dt);
    return std::max(goal, value - down * dt);
}

// A scare that happened this frame within `radius` of (x, y).
bool fresh_scare(const Surroundings& around, double dt, double x, double y, double radius) {
    // The age test lets only a scare from this frame count, so each critter reacts to it once
    // rather than for as long as it lingers.
    return std::ranges::any_of(around.scares, [&](const Scare& s) {
        return s.age < 1.5 * dt && reach(x, y, s.x, s.y, around.width) < radius;
    });
}

bool pointer_near(const Surroundings& around, double x, double y, double radius) {
    return around.pointer && reach(x, y, around.pointer_x, around.pointer_y, around.width) < radius;
}

bool octopus_near(const Surroundings& around, double x, double y, double radius) {
    return around.octopus &&
           reach(x, y, around.octopus_x, around.octopus_y, around.width) < radius;
}

bool fish_near(const Surroundings& around, double x, double y, double radius) {
    return std::ranges::any_of(around.fish, [&](const FishSpot& f) {
        return reach(x, y, f.x, f.y, around.width) < radius;
    });
}

// Still lasts base plus up to spread seconds.
void to_still(Critter& c, Rng& rng, double base, double spread) {
    c.state = CritterState::Still;
    c.timer = base + spread * rng.unit();
}

// Same timing as to_still, and the critter also turns round with probability flip.
void to_moving(Critter& c, Rng& rng, double base, double spread, double flip) {
    c.state = CritterState::Moving;
    c.timer = base + spread * rng.unit();
    if (rng.unit() < flip) c.facing = -c.facing;
}

// Slugs crawl at 1.6 px/s and stars at 0.35 px/s. Still and Moving alternate on the timer, and Shy
// ends in Still.
void creep(Critter& c, Rng& rng, const Ground& ground, double dt, const Surroundings& around) {
    const double width = around.width;
    const bool slug = c.plan == Plan::Slug;
    switch (c.state) {
    case CritterState::Moving:
        c.x = wrap(c.x + c.facing * (slug ? 1.6 : 0.35) * dt, width);
        if (c.timer <= 0) to_still(c, rng, 2, 6);
        break;
    case CritterState::Shy:
        if (c.timer <= 0) to_still(c, rng, 2, 6);
        break;
    default:
        if (c.timer <= 0) to_moving(c, rng, 6, 19, 0.3);
        break;
    }
    // Checked after the state switch so a scare overrides a move chosen this same frame. It is not
    // re-armed while already Shy, so the 4 s is not stretched.
    if (slug && c.state != CritterState::Shy && fresh_scare(around, dt, c.x, c.y, 22)) {
        c.state = CritterState::Shy;
        c.timer = 4;
    }
    // A star keeps to its crack.
    if (!slug && !ground.crack_at(c.x + 4 * c.facing)) c.facing = -c.facing;
    // Either way the critter rides the ground's top at its new x.
    c.y = ground.top_at(c.x);
}

void scuttle(Critter& c, Rng& rng, const Ground& ground, double dt, const Surroundings& around) {
    const double width = around.width;
    const bool crab = c.plan == Plan::Crab;
    // target is a speed boost that fades at 8/s. After a poke sets it to 22, a crab runs fast for
    // about 1.9 s before falling back to 7 px/s.
    c.target = std::max(c.target - 8 * dt, 0.0);
    switch (c.state) {
    case CritterState::Moving: {
        const double speed = std::max(c.target, crab ? 7.0 : 3.0);
        const double next = wrap(c.x + c.facing * speed * dt, width);
        // A step that would land in a crack turns the walker round instead of moving it.
        if (ground.crack_at(next))
            c.facing = -c.facing;
        else
            c.x = next;
        if (c.timer <= 0) to_still(c, rng, 3, 9);
        break;
    }
    case CritterState::Waving:
        if (c.timer <= 0) {
            // If a boost is left when the wave ends, the crab runs for 2 s on it; otherwise it
            // walks on normally.
            if (c.target > 0) {
                c.state = CritterState::Moving;
                c.timer = 2;
            } else {
                to_moving(c, rng, 1, 4, 0.4);
            }
        }
        break;
    default:
        if (c.timer <= 0) to_moving(c, rng, 1, 4, 0.4);
        break;
    }
    c.y = ground.top_at(c.x);
    // The test is around the shell, 5 px above the feet. The cooldown allows one wave per 6 s, and
    // zeroing target stops a leftover boost.
    if (crab && c.cooldown <= 0 && c.state != CritterState::Waving &&
        pointer_near(around, c.x, c.y - 5, 24)) {
        c.state = CritterState::Waving;
        c.timer = 1.4;
        c.cooldown = 6;
        c.target = 0;
    }
    // Hermits hide from a scare within 26 px or the octopus within 16 px, for 5 to 9 s. Already
    // hiding, the timer is not refreshed.
    if (!crab && c.state != CritterState::Hiding &&
        (fresh_scare(around, dt, c.x, c.y - 5, 26) || octopus_near(around, c.x, c.y, 16))) {
        c.state = CritterState::Hiding;
        c.timer = 5 + 4 * rng.unit();
    }
}

void shrimp(Critter& c, Rng& rng, const Ground& ground, double dt, const Surroundings& around) {
    (void)rng;
    // A hop lasts its 0.5 s; scares are only checked while not hopping.
    if (c.state == CritterState::Hopping) {
        if (c.timer <= 0) c.state = CritterState::Still;
    } else if (fresh_scare(around, dt, c.x, c.y, 20)) {
        c.state = CritterState::Hopping;
        c.timer = 0.5;
    }
    c.y = ground.top_at(c.x);
}

void stingray(Critter& c, Rng& rng, const Ground& ground, double dt, const Surroundings& around,
              std::vector<CritterEffect>& effects) {
    const double width = around.width;
    if (c.state == CritterState::Resting) {
        // Resting eases the ray down onto the ground beneath it.
        c.y = approach(c.y, ground.top_at(c.x), std::min(2 * dt, 1.0));
        const bool octopus = octopus_near(around, c.x, c.y, 20);
        if (octopus || fresh_scare(around, dt, c.x, c.y, 34)) {
            effects.push_back({CritterEffect::Puff::Sand, c.x, c.y});
            c.state = CritterState::Gliding;
            // Fleeing the octopus, the ray turns to face away from it before picking a spot 90 to
            // 160 px ahead.
            if (octopus) c.facing = wrapped_distance(around.octopus_x, c.x, width) >= 0 ? 1 : -1;
            c.home_x = wrap(c.x + c.facing * (90 + 70 * rng.unit()), width);
        } else if (c.timer <= 0) {
            // Up to 40 random tries within ±160 px for ground without a crack. If all fail, home
            // stays at c.x and the next frame arrives at once and rests again.
            double home = c.x;
            for (int i = 0; i < 40; ++i) {
                const double tried = wrap(c.x + 320 * rng.unit() - 160, width);
                if (!ground.crack_at(tried)) {
                    home = tried;
                    break;
                }
            }
            c.home_x = home;
            if (home != c.x) c.facing = wrapped_distance(c.x, home, width) >= 0 ? 1 : -1;
            c.state = CritterState::Gliding;
        }
        return;
    }
    const double gap = wrapped_distance(c.x, c.home_x, width);
    // Within 1 px of home the glide ends in 30 to 90 s of rest.
    if (std::abs(gap) <= 1) {
        c.state = CritterState::Resting;
        c.timer = 30 + 60 * rng.unit();
        return;
    }
    c.facing = gap >= 0 ? 1 : -1;
    // 11 px/s, cut to the remaining gap so it never passes home. It cruises 9 px above the ground
    // and sinks onto it over the last 12 px.
    c.x = wrap(c.x + c.facing * std::min(11 * dt, std::abs(gap)), width);
    const double top = ground.top_at(c.x);
    const double goal = std::abs(gap) < 12 ? top : top - 9;
    c.y = approach(c.y, goal, std::min(1.5 * dt, 1.0));
}

// travelled adds up the unwrapped distance, which update uses to drop the passer once it has
// crossed the view.
void pass_by(Critter& c, double dt, double width) {
    const double speed = c.plan == Plan::Shark ? 17 : 12;
    c.x = wrap(c.x + c.facing * speed * dt, width);
    c.y += 3 * std::sin(0.45 * c.phase) * dt;
    c.travelled += speed * dt;
}

// A backward burst at 48 px/s against facing, with a vertical kick of up to ±10 px/s.
void jet(Critter& c, Rng& rng, bool ink, std::vector<CritterEffect>& effects) {
    c.state = CritterState::Jetting;
    c.timer = 0.6 + 0.4 * rng.unit();
    c.vx = -48 * c.facing;
    c.vy = 20 * rng.unit() - 10;
    if (ink) effects.push_back({CritterEffect::Puff::Ink, c.x, c.y});
}

void hover(Critter& c, Rng& rng, const Ground& ground, double dt, const Surroundings& around,
           std::vector<CritterEffect>& effects) {
    const double width = around.width;
    const bool cuttle = c.plan == Plan::Cuttle;
    if (c.state == CritterState::Jetting) {
        // Jet speed bleeds off. When the jet ends, home is reset to where it stopped so the
        // critter does not swim back.
        const double keep = 1 - std::min(2.5 * dt, 1.0);
        c.vx *= keep;
        c.vy *= keep;
        if (c.timer <= 0) {
            c.state = CritterState::Hovering;
            c.home_x = c.x;
            c.home_y = c.y;
        }
    } else {
        if (c.state == CritterState::Waving && c.timer <= 0) c.state = CritterState::Hovering;
        // Home drifts along facing; a cuttle's home also hugs 16 px above the ground.
        c.home_x = wrap(c.home_x + c.facing * (cuttle ? 1.5 : 2.5) * dt, width);
        if (cuttle) c.home_y = ground.top_at(c.home_x) - 16;
        const double tx = c.home_x + 6 * std::sin(0.3 * c.phase);
        const double ty = c.home_y + 3 * std::cos(0.5 * c.phase);
        // Capped so a long frame settles on the target rather than swinging past it.
        const double ease = std::min(2 * dt, 1.0);
        // The velocity eases towards 0.8 times the offset to a point wobbling ±6 px across and ±3
        // px up and down around home.
        c.vx += ease * (0.8 * wrapped_distance(c.x, tx, width) - c.vx);
        c.vy += ease * (0.8 * (ty - c.y) - c.vy);
        // A cuttle within 50 px of the pointer turns to face it and flashes for 2.5 s, at most
        // once per 4 s.
        if (cuttle && c.cooldown <= 0 && pointer_near(around, c.x, c.y, 50)) {
            c.facing = wrapped_distance(c.x, around.pointer_x, width) >= 0 ? 1 : -1;
            c.state = CritterState::Waving;
            c.timer = 2.5;
            c.cooldown = 4;
        }
        // A nearby scare always sets off a jet, and half of those jets leave ink.
        if (fresh_scare(around, dt, c.x, c.y, 45)) jet(c, rng, rng.unit() < 0.5, effects);
    }
    c.x = wrap(c.x + c.vx * dt, width);
    c.y += c.vy * dt;
}

void jelly(Critter& c, double dt, double width) {
    // Only the positive half of a 1.38 s sine pushes. The jelly sinks at 1.2 px/s and rises at up
    // to 4.8 px/s at the pulse's peak, kept between 30 and 175.
    const double pulse = std::max(std::sin(2 * std::numbers::pi * c.phase / 1.38), 0.0);
    c.y = std::clamp(c.y + (1.2 - 6 * pulse) * dt, 30.0, 175.0);
    // target is the sideways drift here, clamped to ±6 px/s and fading by 5% per second.
    c.target = std::clamp(c.target, -6.0, 6.0) * (1 - 0.05 * dt);
    c.x = wrap(c.x + c.target * dt, width);
}

void moray(Critter& c, Rng& rng, double dt, const Surroundings& around) {
    const double lean = c.lean();
    // The head sits where Critter::hit puts the moray's hit circle.
    const double head_x = c.x + (3 + lean) * c.facing;
    const double head_y = c.y - 0.3 * lean;
    // A scare within 48 px of the head or 30 px of the body sends it all the way in for 6 to 12 s.
    const bool scared = fresh_scare(around, dt, head_x, head_y, 48) ||
                        fresh_scare(around, dt, c.x, c.y, 30);
    if (scared) {
        c.state = CritterState::Shy;
        c.target = 0;
        c.timer = 6 + 6 * rng.unit();
    } else if (c.state == CritterState::Shy) {
        if (c.timer <= 0) {
            c.state = CritterState::Hovering;
            c.target = 1;
            c.timer = 3 + 3 * rng.unit();
        }
    } else {
        const bool interesting = pointer_near(around, head_x, head_y, 40) ||
                                 octopus_near(around, head_x, head_y, 40) ||
                                 fish_near(around, head_x, head_y, 40);
        // Something within 40 px of the head draws a curious kind right out to 5 and others to 1,
        // once per 8 s.
        if (interesting) {
            if (c.cooldown <= 0) {
                const bool curious = c.kind && c.kind->temper.curious >= 0.5;
                c.target = curious ? 5 : 1;
                c.timer = 3 + 3 * rng.unit();
                c.cooldown = 8;
            }
        } else if (c.timer <= 0) {
            // With nothing going on, it picks a new depth of 1 or 2, with 2 twice as likely.
            constexpr double moods[] = {1, 2, 2};
            c.target = moods[rng.next() % 3];
            c.timer = 4 + 8 * rng.unit();
        }
    }
    // Out at 1.2/s and in at 4/s, so it retreats much faster than it emerges.
    c.level = towards(c.level, c.target, 1.2, 4, dt);
}

void garden_eel(Critter& c, Rng& rng, double dt, const Surroundings& around) {
    const double width = around.width;
    const double head_x = c.x;
    const double head_y = c.y - 20 * c.level;
    // Passing means within 24 px across and 36 px up or down of the head.
    const auto over = [&](double x, double y) {
        return distance(head_x, x, width) < 24 && std::abs(y - head_y) < 36;
    };
    bool passing = (around.pointer && over(around.pointer_x, around.pointer_y)) ||
                   (around.octopus && over(around.octopus_x, around.octopus_y));
    for (const FishSpot& f : around.fish) passing = passing || over(f.x, f.y);
    // Each passer or scare restarts a 2 to 4 s wait, so the eel only rises again once things have
    // stayed quiet that long.
    if (passing || fresh_scare(around, dt, head_x, head_y, 60)) {
        c.target = 0;
        c.timer = 2 + 2 * rng.unit();
    } else if (c.timer <= 0) {
        c.target = 1;
    }
    // Rising at 0.35/s takes about 2.9 s from the sand to full height; sinking at 5/s takes a
    // fifth of a second.
    c.level = towards(c.level, c.target, 0.35, 5, dt);
}

}  // namespace

// Dispatches one frame of movement by plan. Passers-by only glide on; other plans react to the
// surroundings.
void Critters::step(Critter& c, Rng& rng, const Ground& ground, double dt,
                    const Surroundings& around, std::vector<CritterEffect>& effects) {
    switch (c.plan) {
    case Plan::Slug:
    case Plan::Star: creep(c, rng, ground, dt, around); break;
    case Plan::Crab:
    case Plan::Hermit: scuttle(c, rng, ground, dt, around); break;
    case Plan::Shrimp: shrimp(c, rng, ground, dt, around); break;
    case Plan::Stingray: stingray(c, rng, ground, dt, around, effects); break;
    case Plan::EagleRay:
    case Plan::Shark: pass_by(c, dt, around.width); break;
    case Plan::Squid:
    case Plan::Cuttle: hover(c, rng, ground, dt, around, effects); break;
    case Plan::Jelly: jelly(c, dt, around.width); break;
    case Plan::Moray: moray(c, rng, dt, around); break;
    case Plan::GardenEel: garden_eel(c, rng, dt, around); break;
    }
}

// Checks every pair once. Both must be moving hermits off cooldown and under 9 px apart. They then
// size each other up for 3 s, face each other, and wait 30 s before meeting again; 40% of meetings
// swap shells.
void Critters::meet_hermits(Rng& rng, double width) {
    for (std::size_t a = 0; a < critters.size(); ++a) {
        for (std::size_t b = a + 1; b < critters.size(); ++b) {
            Critter& one = critters[a];
            Critter& two = critters[b];
            const auto ready = [](const Critter& c) {
                return c.plan == Plan::Hermit && c.state == CritterState::Moving &&
                       c.cooldown <= 0;
            };
            if (!ready(one) || !ready(two)) continue;
            const double gap = wrapped_distance(one.x, two.x, width);
            if (std::abs(gap) >= 9) continue;
            for (Critter* c : {&one, &two}) {
                c->state = CritterState::SizingUp;
                c->timer = 3;
                c->cooldown = 30;
            }
            one.facing = gap >= 0 ? 1 : -1;
            two.facing = -one.facing;
            if (rng.unit() < 0.4) std::swap(one.outfit.choice, two.outfit.choice);
        }
    }
}

// Only slugs, stars, crabs, hermits, cuttles and jellies change, and only strangers out of sight.
// One is picked at random and remade in place with a new kind from maker. The answer is that kind,
// or null when nobody qualified.
KindRef Critters::turn_over(Rng& rng, Maker& maker, const Wardrobes& wardrobes,
                            const Surroundings& around) {
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < critters.size(); ++i) {
        const Critter& c = critters[i];
        const bool kind_that_changes = c.plan == Plan::Slug || c.plan == Plan::Star ||
                                       c.plan == Plan::Crab || c.plan == Plan::Hermit ||
                                       c.plan == Plan::Cuttle || c.plan == Plan::Jelly;
        if (kind_that_changes && !c.friend_ && out_of_sight(around.view(), c.x))
            candidates.push_back(i);
    }
    KindRef newest;
    if (!candidates.empty()) {
        Critter& old = critters[candidates[rng.next() % candidates.size()]];
        const Plan plan = old.plan;
        KindRef kind = maker.other(rng, plan_family(plan), plan_rig(plan));
        const Dresser& dresser = wardrobes[std::size_t(plan_family(plan))];
        old = Critter::make(rng, dresser.wardrobe, kind, plan, old.x, old.y);
        if (plan == Plan::Jelly) old.target = 6 * rng.unit() - 3;
        newest = std::move(kind);
    }
    return newest;
}

CritterFrame Critters::update(Rng& rng, Maker& maker, const Wardrobes& wardrobes,
                              const Ground& ground, double dt, const Surroundings& around) {
    CritterFrame frame;
    // A zero, negative or NaN dt leaves everything as it was.
    if (!(dt > 0) || !std::isfinite(dt)) return frame;
    const double width = around.width;
    for (Critter& c : critters) {
        c.phase += dt;
        c.timer -= dt;
        c.cooldown = std::max(c.cooldown - dt, 0.0);
        step(c, rng, ground, dt, around, frame.effects);
    }

    // A passer is dropped once it has travelled the view's width plus 240 px for a shark or 120 px
    // for a ray.
    const double view = around.view_right - around.view_left;
    std::erase_if(critters, [&](const Critter& c) {
        if (!c.passing) return false;
        return c.travelled > view + (c.plan == Plan::Shark ? 240 : 120);
    });

    meet_hermits(rng, width);

    // The shark keeps to the daylight; a passer already here just puts the next one off.
    if (!around.night) shark_timer -= dt;
    ray_timer -= dt;
    // A successful send resets its own timer; when one is already present, the timer is reset here
    // so the next try waits.
    if (shark_timer < 0 && !send(rng, maker, wardrobes, Plan::Shark, around.view()))
        shark_timer = 600 + 900 * rng.unit();
    if (ray_timer < 0 && !send(rng, maker, wardrobes, Plan::EagleRay, around.view()))
        ray_timer = 300 + 500 * rng.unit();

    turnover_timer -= dt;
    // Turnover comes every 40 to 100 s and is followed by a rebalance at the stored level and the
    // current night.
    if (turnover_timer < 0) {
        turnover_timer = 40 + 60 * rng.unit();
        frame.newest = turn_over(rng, maker, wardrobes, around);
        balance(rng, maker, wardrobes, ground, around.view(), m_level, around.night);
    }
    return frame;
}

}  // namespace kumiro::reef
