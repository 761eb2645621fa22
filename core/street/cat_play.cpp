// Her play and her attention: the feather on a string, blowing leaves, and what she looks at.
#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "core/street/cat.hpp"

namespace kumiro::street {
namespace {

// Gives 1, -1 or 0 by the sign of v. Callers multiply it into offsets, so a zero distance adds no
// offset at all.
double sign_of(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The feather.

void Cat::feather_step(Stage& stage, Toy& toy, double dt) {
    const double now = stage.now;
    // Crouching, jumping and landing are left alone, so a feather moving mid-leap never redirects
    // a jump already under way.
    if (std::holds_alternative<mode::Crouching>(m_mode) ||
        std::holds_alternative<mode::Jumping>(m_mode) ||
        std::holds_alternative<mode::Landing>(m_mode))
        return;
    // d is her signed distance to the feather along the street. Its magnitude picks between
    // walking, stalking and pouncing, and its sign picks the side.
    const double d = distance_to(stage, stage.street_x(toy.at.x));
    // fresh means the feather moved fast within the last 0.4 s, and idle means it has been still
    // for over 5 s. In between, she keeps playing only if she already was.
    const bool fresh = now - toy.last_fast < 0.4;
    const bool idle = now - toy.last_fast > 5;

    // A curled, dozing cat never joins in. A fresh twitch within 50 px wakes her with a start, and
    // anything else leaves her asleep.
    if (const auto* r = std::get_if<mode::Resting>(&m_mode);
        r != nullptr && r->pose == Rest::Curled && m_mood == Mood::Dozing) {
        if (fresh && std::abs(d) <= 50) wake_startled(stage);
        return;
    }
    // While playing, a standing hold that has not yet run out (such as the half second after a
    // swat) is waited through before she reacts again.
    if (const auto* s = std::get_if<mode::Standing>(&m_mode);
        s != nullptr && now < s->until && m_playing)
        return;
    if (m_anim.name == "grab") return;

    if (idle) {
        // A feather left still for long is no longer a game; one she was not playing with
        // changes nothing.
        if (!m_playing) return;
        m_playing = false;
        // A stalk breaks off into a sit and a groom, with m_after set to Sit for what follows. A
        // plain stand goes straight to sit_idle.
        if (std::holds_alternative<mode::Stalking>(m_mode)) {
            m_mode = mode::Sitting{};
            m_mood = Mood::Reacting;
            animate("groom");
            m_after = After::Sit;
        } else if (standing()) {
            sit_idle(stage);
        }
        return;
    }
    // Only a fresh movement starts a game. Once she is playing, she carries on through quiet
    // spells of up to 5 s.
    if (!fresh && !m_playing) return;

    m_playing = true;
    m_last_attention = now;
    // A resting cat is stood up here, so the walk and stalk branches below see her on her feet.
    if (resting()) m_mode = mode::Standing{now};
    m_mood = Mood::Idle;

    const double feather_x = stage.street_x(toy.at.x);
    // Beyond 72 px she walks to a point 40 px short of the feather on her own side. For example,
    // with the feather at 300 and d positive, she heads for 260.
    if (std::abs(d) > 72) {
        // Trot up to it, stopping a little short on her side.
        const double target = wrap(feather_x - 40 * sign_of(d), stage.geo.world_width);
        auto* walking = std::get_if<mode::Walking>(&m_mode);
        // A walk that already ends in a stalk only has its target moved, so a drifting feather
        // does not restart the walk on every step.
        if (walking != nullptr && std::holds_alternative<arrival::Stalk>(walking->then)) {
            walking->target = target;
        } else {
            walk(stage, true, arrival::Stalk{}, target);
        }
        return;
    }
    const auto* stalking = std::get_if<mode::Stalking>(&m_mode);
    if (stalking == nullptr) {
        start_stalking(stage, d);
        return;
    }
    face_way(d);
    // Inside 72 px she creeps at 9 px/s until she is within 26 px, wrapping round the world width.
    if (std::abs(d) > 26) m_x = wrap(m_x + 9 * dt * sign_of(d), stage.geo.world_width);
    const double stalked = now - stalking->since;
    const double feet_y = level_y(stage, m_lane) + 1;
    // low: the feather hangs less than 12 px above her feet line. still: there has been no fast
    // movement for 1.2 s.
    const bool low = feet_y - toy.at.y < 12;
    const bool still = now - toy.last_fast >= 1.2;
    // She pounces once the stalk outlasts its random wait: at once if the feather is low and
    // still, otherwise 2.5 s later regardless. With pounce_after 1.0, she pounces between 1.0 s
    // and 3.5 s into the stalk.
    if (stalked > stalking->pounce_after &&
        ((low && still) || stalked > stalking->pounce_after + 2.5))
        pounce(stage, toy);
}

void Cat::start_stalking(Stage& stage, double dx) {
    m_mood = Mood::Idle;
    face_way(dx);
    // The wait before a pounce is 0.6 s plus a random share of up to 0.9 s.
    m_mode = mode::Stalking{stage.now, 0.6 + 0.9 * stage.rng.unit()};
    play("wiggle");
}

void Cat::pounce(Stage& stage, Toy& toy) {
    const Geometry& geo = stage.geo;
    const double h = toy.at.y;
    const double feather_x = stage.street_x(toy.at.x);
    const double e = distance_to(stage, feather_x);
    // above is positive when the feather's y is smaller than her feet line, the same sense as low
    // in feather_step.
    const double above = (level_y(stage, m_lane) + 1) - h;
    // A feather no higher than rail_y - 26 counts as being on a level: the sidewalk from rail_y +
    // 36 down, the rail otherwise. With rail_y 100, h 80 is the rail and h 140 the sidewalk. She
    // jumps there when the level is not hers, or when the feather sits under 22 px above her.
    if (h >= geo.rail_y - 26) {
        const Lane level = h >= geo.rail_y + 36 ? Lane::Sidewalk : Lane::Rail;
        if (level != m_lane || above < 22) {
            m_landing = LandingPlan::Pounce;
            jump_to(stage, feather_x, level);
            return;
        }
    }
    if (above < 34 && std::abs(e) < 22) {
        // Up on her hind legs to swat it away.
        m_mode = mode::Standing{stage.now + 0.5};
        animate("swat");
        // A feather exactly level with her is sent the way she faces. Only the toy's before point
        // is moved, not its position.
        const double away = e != 0 ? sign_of(e) : m_facing;
        toy.before.x -= 2 * away;
        toy.before.y += 0.06;
        return;
    }
    // Straight up after it.
    const double dx = std::clamp(e, -30.0, 30.0);
    const double height = std::clamp(above - 8, 10.0, 42.0);
    m_landing = LandingPlan::Pounce;
    leap(dx, m_lane, height, std::abs(dx) / 320 + 0.28 + height / 220);
    animate("leap");
}

void Cat::knock_feather(Stage& stage) {
    Toy* toy = stage.held_toy();
    if (toy == nullptr) return;
    const double dx = distance_to(stage, stage.street_x(toy->at.x));
    const double dy = (level_y(stage, m_lane) + 1) - toy->at.y;
    // She only reaches a held toy within 12 px sideways and 24 px of her feet line. When she does,
    // there is a 40% chance of a heart.
    if (std::abs(dx) > 12 || std::abs(dy) > 24) return;
    toy->before.x -= 3 * m_facing;
    toy->before.y += 0.06;
    if (stage.rng.unit() < 0.4) float_icon(stage, "heart");
}

// ---------------------------------------------------------------------------------------------
// Leaves.

bool Cat::try_leaf(Stage& stage) {
    Rng& rng = stage.rng;
    const double now = stage.now;
    // Leaves are only chased from a calm, unpetted sit or stand, and no sooner than m_next_leaf.
    const bool ready = (sitting() || standing()) && m_mood == Mood::Idle && !m_petting;
    if (!ready || now < m_next_leaf) return false;
    const auto found = stage.leaf_to_chase(m_x);
    if (!found || *found >= stage.leaves.size()) return false;
    // The next try is set 4 to 10 s ahead, and the leaf is marked watched, whether she chases it
    // or not.
    m_next_leaf = now + 4 + 6 * rng.unit();
    Leaf& leaf = stage.leaves[*found];
    leaf.watched = true;
    if (rng.unit() < 0.6) return false;  // she only watches it go
    const double lead_time = 0.3 + 0.3 * rng.unit();
    // She aims where the leaf will be when she lands. For example, vx 40, lead_time 0.5 and
    // distance 30 give 0.95·40 + 30 = 68, clamped to ±100 before in_view.
    const double lead = std::clamp((0.45 + lead_time) * leaf.vx + distance_to(stage, leaf.x),
                                   -100.0, 100.0);
    const double target = in_view(stage, m_x, lead);
    crouch(stage, now + lead_time, target, Lane::Sidewalk);
    m_landing = LandingPlan::Pounce;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Looks.

std::optional<Point> Cat::look_target(const Stage& stage,
                                      std::span<const Onlooker> onlookers) const {
    // Order of interest: the held toy; a recently active pointer within 110 px; the nearest moving
    // leaf within 100 px; a train on screen; the nearest onlooker within 90 px; then the nearest
    // visible bird on screen.
    if (const Toy* toy = stage.held_toy()) return toy->at;
    const double sx = stage.screen_x(m_x);
    const Pointer& pointer = stage.pointer;
    if (pointer.inside && stage.now - stage.last_activity < 3 && std::abs(pointer.x - sx) <= 110)
        return Point{pointer.x, pointer.y};

    std::optional<Point> best;
    double nearest = 0;
    // consider keeps the candidate horizontally nearest to her, and on ties the one seen first.
    // nearest only means something once best is set.
    const auto consider = [&](Point p, double within) {
        const double away = std::abs(p.x - sx);
        if (away > within || (best && away >= nearest)) return;
        best = p;
        nearest = away;
    };
    for (const Leaf& leaf : stage.leaves)
        if (leaf.moving()) consider({stage.screen_x(leaf.x), leaf.y - 2}, 100);
    if (best) return best;

    const double width = stage.geo.width;
    if (stage.train.running && stage.train.x >= 0 && stage.train.x <= width)
        return Point{stage.train.x, double(stage.geo.train_y) - 6};

    for (const Onlooker& person : onlookers) consider({person.x, person.y}, 90);
    if (best) return best;

    const double height = stage.geo.height;
    for (const Bird& bird : stage.birds) {
        const bool on_screen = bird.at.x >= 0 && bird.at.x < width && bird.at.y >= 0 &&
                               bird.at.y < height;
        if (bird.visible && on_screen) consider(bird.at, width);
    }
    return best;
}

void Cat::look_sitting(Stage& stage, std::optional<Point> target) {
    if (!target) {
        // With nothing to look at, only a look frame is dropped back to idle. Other animations
        // keep playing.
        if (m_anim.name.starts_with("look:")) animate("idle");
        return;
    }
    const Point f = feet(stage);
    // Where the target lies along her facing, from just in front of her chest.
    const double t = m_facing * (target->x - (f.x + 8 * m_facing));
    // A target over 40 px behind turns her, at most once every 2 s. The turning step shows no look
    // frame.
    if (t < -40 && stage.now - m_last_turn > 2) {
        m_facing = -m_facing;
        m_last_turn = stage.now;
        return;
    }
    const double eye_y = f.y - 28;
    std::string_view frame;
    // Targets no more than 16 px above eye level get level looks, with a ±6 px dead zone. Higher
    // ones get upward looks, which lean forward past 4 px and back past -12.
    if (eye_y - target->y <= 16) {
        frame = t < -6 ? "look_l" : (t > 6 ? "look_r" : "sit");
    } else {
        frame = t > 4 ? "look_up_r" : (t < -12 ? "look_l" : "look_up");
    }
    // The look: prefix lets the no-target branch recognise and clear these frames.
    show(fmt::format("look:{}", frame), frame);
}

void Cat::look_standing(Stage& stage, std::optional<Point> target) {
    // Turns are at least 1.2 s apart, and only for a target more than 10 px behind her.
    if (!target || stage.now - m_last_turn <= 1.2) return;
    const double side = (target->x - stage.screen_x(m_x)) * m_facing;
    if (side < -10) {
        m_facing = -m_facing;
        m_last_turn = stage.now;
    }
}

void Cat::glance_around(Stage& stage) {
    static constexpr std::array<std::string_view, 5> looks{"look_l", "look_r", "look_up",
                                                           "look_up_r", "ear"};
    Rng& rng = stage.rng;
    // The clamp keeps a draw of exactly 1 from indexing past the five looks.
    const auto pick = std::min(std::size_t(rng.unit() * double(looks.size())), looks.size() - 1);
    const double hold = 0.8 + 1.2 * rng.unit();
    // The chosen look is held for 0.8 to 2 s, given in milliseconds, then 200 ms of sit.
    animate("glance", anim::Steps{{{std::string(looks[pick]), std::uint32_t(std::lround(hold * 1000))},
                                   {"sit", 200}},
                                  false});
    // The next glance comes 3 to 8 s later.
    m_next_glance = stage.now + 3 + 5 * rng.unit();
    m_after = After::Idle;
}

}  // namespace kumiro::street
