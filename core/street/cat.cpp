/*
 * Runs the street cat as a state machine over a Mode variant and a Mood, advanced once a frame by
 * update. update first handles petting, a held feather or the end of play. It then runs the step
 * for the current mode, steers her back into view during a pan, advances the animation and fires
 * any queued After action once a one-shot animation finishes. When she has nothing to do, decide
 * draws an Idea by weight and turns it into a walk, a crouch and jump, a rest or a groom. Timers
 * such as m_next_decision and m_rest_end hold absolute stage times that are compared with
 * stage.now.
 */
#include "core/street/cat.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace kumiro::street {
namespace {

// A hop lasts 0.28 s in 0.04 s steps, which is seven steps, one for each entry of hop_offset's
// lift table.
constexpr double hop_length = 0.28;
constexpr double hop_step = 0.04;

// weighted_pick walks candidates in this order, so the order decides which idea each slice of the
// draw falls on.
constexpr std::array<Idea, 10> ideas{Idea::Wander, Idea::Hop,   Idea::Groom,   Idea::Yawn,
                                     Idea::Loaf,   Idea::Flop,  Idea::Hunt,    Idea::Zoomies,
                                     Idea::Stretch, Idea::Sit};
constexpr std::array<Reaction, 4> reactions{Reaction::Purr, Reaction::Meow, Reaction::SlowBlink,
                                            Reaction::Startle};

// Gives zero for zero, so an exact hit neither moves her nor turns her.
double sign_of(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// A random direction: left on the lower half of the draw.
double random_sign(Rng& rng) { return rng.unit() < 0.5 ? -1.0 : 1.0; }

std::string_view pose_animation(Rest pose) {
    switch (pose) {
        case Rest::Loaf: return "loaf";
        case Rest::Curled: return "curl";
        case Rest::Flop: return "flop";
        case Rest::Belly: return "belly";
    }
    return "loaf";
}

std::string_view mood_name(Mood mood) {
    switch (mood) {
        case Mood::Idle: return "idle";
        case Mood::Reacting: return "reacting";
        case Mood::Dozing: return "dozing";
    }
    return "idle";
}

// A resting cat shows its pose, such as "resting(curl)". Every other mode indexes the table by its
// variant index, so the table must follow the order of the Mode alternatives.
std::string mode_name(const Mode& mode) {
    if (const auto* r = std::get_if<mode::Resting>(&mode))
        return fmt::format("resting({})", pose_animation(r->pose));
    static constexpr std::array<std::string_view, 8> names{
        "sitting", "resting", "standing", "walking", "stalking", "crouching", "jumping", "landing"};
    return std::string(names[mode.index()]);
}

// Walks weighted candidates in order, taking the first whose weight exceeds what is left of
// the draw. Nothing when every weight is used up (rounding at the top of the range).
template <class T, std::size_t N, class Weight>
std::optional<T> weighted_pick(double u, const std::array<T, N>& all, std::optional<T> last,
                               Weight weight) {
    // The previous pick is left out of the total. For example, on the sidewalk with last = Wander
    // the total is 74, and u = 0.1 gives w = 7.4, which Hop's 16 exceeds, so Hop is chosen.
    int total = 0;
    for (const T item : all)
        if (item != last) total += weight(item);
    double w = u * total;
    for (const T item : all) {
        if (item == last) continue;
        const int wi = weight(item);
        // The comparison is strict, so a candidate of weight zero is never chosen.
        if (wi > w) return item;
        w -= wi;
    }
    return std::nullopt;
}

}  // namespace

// On the rail, Hop and Flop are less likely: the full total is 94 on the sidewalk and 77 on the
// rail.
int idea_weight(Idea idea, Lane lane) {
    const bool rail = lane == Lane::Rail;
    switch (idea) {
        case Idea::Wander: return 20;
        case Idea::Hop: return rail ? 7 : 16;
        case Idea::Groom: return 10;
        case Idea::Yawn: return 5;
        case Idea::Loaf: return 9;
        case Idea::Flop: return rail ? 4 : 12;
        case Idea::Hunt: return 8;
        case Idea::Zoomies: return 4;
        case Idea::Stretch: return 4;
        case Idea::Sit: return 6;
    }
    return 0;
}

// Sit is the fallback when rounding leaves the draw past every weight.
Idea choose_idea(double u, Lane lane, std::optional<Idea> last) {
    return weighted_pick(u, ideas, last, [lane](Idea i) { return idea_weight(i, lane); })
        .value_or(Idea::Sit);
}

int reaction_weight(Reaction reaction) {
    switch (reaction) {
        case Reaction::Purr: return 4;
        case Reaction::Meow: return 3;
        case Reaction::SlowBlink: return 2;
        case Reaction::Startle: return 1;
    }
    return 0;
}

Reaction choose_reaction(double u, std::optional<Reaction> last) {
    // With no previous reaction the total is 10: u below 0.4 purrs, below 0.7 meows, below 0.9
    // slow-blinks, and the rest startle.
    const auto picked = weighted_pick(u, reactions, last, reaction_weight);
    if (picked) return *picked;
    // Only rounding at the very top gets here: the last candidate in order.
    return last == Reaction::Startle ? Reaction::SlowBlink : Reaction::Startle;
}

// A hop 0.1 s in falls on step 2 and lifts 3 px. A negative or NaN time fails the first test and
// gives no lift.
double hop_offset(double elapsed) {
    static constexpr std::array<double, 7> lift{1, 2, 3, 3, 2, 1, 0};
    if (!(elapsed >= 0) || elapsed >= hop_length) return 0;
    const auto step = std::size_t(elapsed / hop_step);
    return step < lift.size() ? lift[step] : 0;
}

// The wait before sleep shrinks from 60 s alone in full light to 30 s in full dark; at darkness
// 0.5 she gets sleepy after 45 s.
bool sleepy_after(double alone, double darkness) { return alone > 60 - 30 * darkness; }

// ---------------------------------------------------------------------------------------------

Cat::Cat(Sheet sheet, Stage& stage, double x) : m_sheet(std::move(sheet)) {
    m_x = wrap(x, stage.geo.world_width);
    m_anim.start("idle", anim::FromSheet{});
    m_next_decision = std::max(5 + 9 * stage.rng.unit(), 10.0);
    m_now = stage.now;
}

bool Cat::sitting() const { return std::holds_alternative<mode::Sitting>(m_mode); }
bool Cat::resting() const { return std::holds_alternative<mode::Resting>(m_mode); }
bool Cat::standing() const { return std::holds_alternative<mode::Standing>(m_mode); }

double Cat::level_y(const Stage& stage, Lane lane) const {
    return lane == Lane::Rail ? stage.geo.rail_y : stage.geo.ground_y;
}

// The one pixel below the lane level and the jump lift m_lift both raise or lower the feet, and a
// hop in progress bounces them up.
Point Cat::feet(const Stage& stage) const {
    const double bounce = m_hop ? hop_offset(stage.now - *m_hop) : 0;
    return {stage.snapped(stage.screen_x(m_x)),
            stage.snapped(level_y(stage, m_lane) + 1 - m_lift - bounce)};
}

// While she jumps, the baseline slides linearly from the start lane to the target lane by jump
// progress and ignores the arc, so her depth changes smoothly across the lanes.
double Cat::depth(const Stage& stage) const {
    double ground = level_y(stage, m_lane) + 1;
    if (const auto* jump = std::get_if<mode::Jumping>(&m_mode)) {
        const double p =
            jump->duration > 0 ? std::clamp(jump->t / jump->duration, 0.0, 1.0) : 1.0;
        const double from = level_y(stage, jump->from_lane);
        ground = from + 1 + (level_y(stage, jump->to_lane) - from) * p;
    }
    return stage.snapped(ground);
}

// Offsets from the feet to the head for each pose, mirrored by m_facing. Floating icons start from
// this point.
Point Cat::head(const Stage& stage) const {
    double dx = 12;
    double dy = 24;
    if (std::holds_alternative<mode::Stalking>(m_mode) ||
        std::holds_alternative<mode::Crouching>(m_mode)) {
        dx = 13, dy = 19;
    } else if (const auto* r = std::get_if<mode::Resting>(&m_mode)) {
        switch (r->pose) {
            case Rest::Loaf: dx = 12, dy = 18; break;
            case Rest::Curled: dx = 11, dy = 14; break;
            case Rest::Flop:
            case Rest::Belly: dx = 13, dy = 12; break;
        }
    } else if (sitting()) {
        dx = 8, dy = 27;
    }
    const Point f = feet(stage);
    return {f.x + dx * m_facing, f.y - dy};
}

std::string Cat::status() const {
    std::string text = fmt::format("{} · {} · {} · {}", mode_name(m_mode), mood_name(m_mood),
                                   m_anim.name, m_lane == Lane::Rail ? "railing" : "sidewalk");
    // Uses m_now, the time of the last update, so a const call can still report how long she has
    // been petted.
    if (m_petting) text += fmt::format(" · petted {:.1f}s", m_now - m_petting->start);
    if (m_playing) text += " · playing";
    return text;
}

std::optional<Draw> Cat::sprite(const Stage& stage, std::uint32_t image,
                                std::uint32_t tint) const {
    const Point at = feet(stage);
    const auto draw = kumiro::sprite(m_sheet, image, m_anim.frame(m_sheet), m_facing < 0, at.x, at.y);
    if (!draw) return std::nullopt;
    return draw->tinted(tint);
}

// ---------------------------------------------------------------------------------------------
// Small helpers.

void Cat::animate(std::string_view name) {
    m_anim.start(name, anim::FromSheet{});
    m_after.reset();
}

void Cat::animate(std::string_view name, anim::Steps steps) {
    m_anim.start(name, std::move(steps));
    m_after.reset();
}

void Cat::play(std::string_view name) {
    m_anim.play(name);
    m_after.reset();
}

void Cat::show(std::string_view key, std::string_view frame) {
    // A still frame restarts only when the key changes, so calling this every frame leaves it
    // alone.
    if (m_anim.name != key) m_anim.start(key, anim::Still{std::string(frame)});
    m_after.reset();
}

void Cat::custom() {
    // Returns early when already playing, so calling it each frame does not restart the loop.
    if (m_anim.name == "curlTwitch") return;
    m_anim.start("curlTwitch", anim::Steps{{{"curl_ear", 150}, {"curl_breathe", 500}}, false});
}

// Signed and taken the short way round the world, so its sign gives the direction for facing and
// walking.
double Cat::distance_to(const Stage& stage, double street_x) const {
    return wrapped_distance(m_x, street_x, stage.geo.world_width);
}

void Cat::face(const Stage& stage, double street_x) { face_way(distance_to(stage, street_x)); }

// A distance of zero keeps her current facing.
void Cat::face_way(double d) {
    if (d > 0) m_facing = 1;
    if (d < 0) m_facing = -1;
}

void Cat::float_icon(Stage& stage, std::string_view icon, double delay) const {
    const Point at = head(stage);
    stage.float_icon(std::string(icon), at.x, at.y, delay);
}

// Flips the offset when only the other side lands inside the margins, then clamps. For example, at
// width 320 with the cat at screen 300 and offset +40, 340 is outside and 260 inside, so she aims
// for 260.
double Cat::in_view(const Stage& stage, double x, double offset) const {
    const double width = stage.geo.width;
    double lo = 24;
    double hi = width - 24;
    // A view too narrow for the margins has no inside: aim at its middle.
    if (hi < lo) lo = hi = width / 2;
    const auto inside = [&](double v) { return v >= lo && v < hi; };
    const double c = stage.screen_x(x);
    if (!inside(c + offset) && inside(c - offset)) offset = -offset;
    const double screen = std::clamp(c + offset, lo, hi);
    return wrap(stage.street_x(screen), stage.geo.world_width);
}

// ---------------------------------------------------------------------------------------------
// Her moves.

void Cat::walk(const Stage& stage, bool run, Arrival then, double target) {
    // Resetting the landing plan here keeps a Hunt's Pounce from carrying over into a later jump.
    target = wrap(target, stage.geo.world_width);
    m_mood = Mood::Idle;
    m_landing = LandingPlan::Normal;
    face(stage, target);
    m_mode = mode::Walking{target, run, std::move(then)};
    play(run ? "trot" : "walk");
}

// A curled rest dozes. The first zee comes 2 s in, the rest ends between min and max seconds, and
// the first roll check comes 3 to 6 s in.
void Cat::rest(Stage& stage, Rest pose, double min, double max) {
    const double now = stage.now;
    m_mode = mode::Resting{pose};
    m_mood = pose == Rest::Curled ? Mood::Dozing : Mood::Idle;
    m_rest_start = now;
    m_next_zee = now + 2;
    m_rest_end = now + min + (max - min) * stage.rng.unit();
    m_next_roll = now + 3 + 3 * stage.rng.unit();
    animate(pose_animation(pose));
}

// Only the mood changes, so she dozes where she sits. m_next_zee = 0 makes the first zee come on
// the next sitting step.
void Cat::doze(double until) {
    m_mood = Mood::Dozing;
    m_doze_end = until;
    m_next_zee = 0;
    play("doze");
}

void Cat::sit_idle(Stage& stage) {
    const double now = stage.now;
    m_mode = mode::Sitting{};
    m_mood = Mood::Idle;
    // Keeps a decision that is already due later, and otherwise schedules one 5 to 14 s from now.
    m_next_decision = std::max(m_next_decision, now + 5 + 9 * stage.rng.unit());
    animate("idle");
}

void Cat::crouch(const Stage& stage, double until, double target, Lane to) {
    target = wrap(target, stage.geo.world_width);
    m_mood = Mood::Idle;
    face(stage, target);
    m_mode = mode::Crouching{until, target, to};
    play("wiggle");
}

void Cat::leap(double dx, Lane to, double height, double duration) {
    m_mode = mode::Jumping{m_x, dx, m_lane, to, 0, duration, height};
}

void Cat::jump_to(Stage& stage, double target, Lane to) {
    face(stage, target);
    const double dx = distance_to(stage, target);
    // up is positive when the target lane sits higher on screen, and those jumps get a 12 px arc
    // instead of 7. A 40 px jump within one lane takes about 0.125 + 0.28 + 0.032 ≈ 0.44 s.
    const double up = (level_y(stage, m_lane) + 1) - (level_y(stage, to) + 1);
    const double height = up > 0 ? 12 : 7;
    const double duration = std::abs(dx) / 320 + 0.28 + std::abs(up) / 260 + height / 220;
    leap(dx, to, height, duration);
    animate("leap");
}

// ---------------------------------------------------------------------------------------------
// Her own ideas.

void Cat::decide(Stage& stage) {
    Rng& rng = stage.rng;
    const double now = stage.now;
    const std::int32_t world = stage.geo.world_width;
    // The next decision is set before the idea runs, so even ideas that set no timer of their own
    // wait 7 to 18 s before another.
    m_next_decision = now + 7 + 11 * rng.unit();
    const Idea idea = choose_idea(rng.unit(), m_lane, m_last_idea);
    m_last_idea = idea;
    switch (idea) {
        case Idea::Wander: {
            // Aims anywhere in the current window with a 30 px margin on each side, wrapped into
            // the world.
            const double target =
                wrap(stage.camera_x + 30 + (stage.geo.width - 60) * rng.unit(), world);
            const Arrival then =
                rng.unit() < 0.5 ? Arrival{arrival::Sit{}} : Arrival{arrival::Stand{}};
            walk(stage, false, then, target);
            break;
        }
        case Idea::Hop: {
            // Goes 18 to 40 px ahead and switches to the other lane.
            const double target = in_view(stage, m_x, (18 + 22 * rng.unit()) * m_facing);
            crouch(stage, now + 0.25, target, m_lane == Lane::Rail ? Lane::Sidewalk : Lane::Rail);
            break;
        }
        case Idea::Groom:
        case Idea::Yawn:
            m_mode = mode::Sitting{};
            m_mood = Mood::Reacting;
            animate(idea == Idea::Groom ? "groom" : "yawn");
            // When the groom or yawn animation finishes, run_after sits her idle.
            m_after = After::Sit;
            break;
        case Idea::Loaf: rest(stage, Rest::Loaf, 15, 40); break;
        case Idea::Flop: rest(stage, Rest::Flop, 12, 30); break;
        case Idea::Hunt: {
            const double sign = random_sign(rng);
            const double target = in_view(stage, m_x, sign * (18 + 32 * rng.unit()));
            crouch(stage, now + 0.8 + 0.8 * rng.unit(), target, m_lane);
            // Set after crouch so step_landing reads it when the pounce lands.
            m_landing = LandingPlan::Pounce;
            break;
        }
        case Idea::Zoomies: {
            const double sign = random_sign(rng);
            // Dashes 60 to 110 px one way, then walks back 10 to 40 px the opposite way from where
            // she started.
            const double far = in_view(stage, m_x, sign * (60 + 50 * rng.unit()));
            const double way = sign_of(distance_to(stage, far));
            const double back = in_view(stage, m_x, -way * (10 + 30 * rng.unit()));
            walk(stage, true, arrival::Dash{back}, far);
            break;
        }
        case Idea::Stretch:
            m_mood = Mood::Idle;
            m_mode = mode::Standing{now + 2.4};
            animate("stretch");
            m_after = After::Stand;
            break;
        case Idea::Sit: sit_idle(stage); break;
    }
}

// ---------------------------------------------------------------------------------------------
// One step.

void Cat::update(Stage& stage, std::span<const Onlooker> onlookers, double dt) {
    // A step of no time (or a broken clock) must not move or divide anything.
    if (!(dt > 0)) dt = 0;
    const double now = stage.now;
    m_now = now;
    // The hop is cleared once its length has passed.
    if (m_hop && now - *m_hop > hop_length) m_hop.reset();

    // Petting comes before the feather, and the feather before ending play. When play ends while
    // she stalks or walks toward the feather, she stands for a moment instead.
    if (m_petting) {
        pet_step(stage);
    } else if (Toy* toy = stage.held_toy()) {
        feather_step(stage, *toy, dt);
    } else if (m_playing) {
        m_playing = false;
        const auto* walking = std::get_if<mode::Walking>(&m_mode);
        const bool to_feather =
            walking != nullptr && std::holds_alternative<arrival::Stalk>(walking->then);
        if (std::holds_alternative<mode::Stalking>(m_mode) || to_feather) {
            m_mode = mode::Standing{now + (to_feather ? 1.0 : 1.5)};
            m_mood = Mood::Idle;
            play("stand");
        }
    }

    if (sitting()) {
        // Petting freezes the sitting, resting and standing steps, but a walk or jump in progress
        // still finishes.
        if (!m_petting) step_sitting(stage, onlookers);
    } else if (const auto* r = std::get_if<mode::Resting>(&m_mode)) {
        if (!m_petting) step_resting(stage, r->pose);
    } else if (const auto* s = std::get_if<mode::Standing>(&m_mode)) {
        if (!m_petting) step_standing(stage, onlookers, s->until);
    } else if (std::holds_alternative<mode::Walking>(m_mode)) {
        step_walking(stage, dt);
    } else if (const auto* c = std::get_if<mode::Crouching>(&m_mode)) {
        // The crouch turns into a jump when its time is up; the target and lane are copied first
        // because jump_to replaces m_mode.
        if (now >= c->until) {
            const double target = c->target;
            const Lane to = c->lane;
            jump_to(stage, target, to);
        }
    } else if (std::holds_alternative<mode::Jumping>(m_mode)) {
        step_jumping(stage, dt);
    } else if (std::holds_alternative<mode::Landing>(m_mode)) {
        step_landing(stage);
    }

    // Runs after the mode step, so a pan can override an idea chosen this same frame.
    stay_in_view(stage);

    m_anim.update(m_sheet, dt);
    // The action is copied and cleared before it runs, so run_after can queue a new one.
    if (m_anim.finished && m_after) {
        const After action = *m_after;
        m_after.reset();
        run_after(stage, action);
    }
}

void Cat::step_sitting(Stage& stage, std::span<const Onlooker> onlookers) {
    Rng& rng = stage.rng;
    const double now = stage.now;
    // A doze while sitting sends a zee every 1.6 s until it ends, then she sits idle.
    if (m_mood == Mood::Dozing) {
        if (now >= m_doze_end) {
            sit_idle(stage);
        } else if (now >= m_next_zee) {
            m_next_zee = now + 1.6;
            float_icon(stage, "zee");
        }
        return;
    }
    // A reacting cat waits for its animation's After action.
    if (m_mood == Mood::Reacting || m_playing) return;
    if (try_leaf(stage)) return;
    if (now >= m_next_decision) {
        decide(stage);
        return;
    }
    // Checks every 40 to 90 s. Once sleepy, she sleeps with a chance of 0.5 in full light up to
    // 0.85 in full dark, split evenly between a 40 to 120 s curled rest and a 25 to 60 s doze.
    if (now >= m_next_sleep_check) {
        m_next_sleep_check = now + 40 + 50 * rng.unit();
        const double darkness = stage.darkness;
        if (sleepy_after(now - m_last_attention, darkness) &&
            rng.unit() < 0.5 + 0.35 * darkness) {
            if (rng.unit() < 0.5) {
                rest(stage, Rest::Curled, 40, 120);
            } else {
                doze(now + 25 + 35 * rng.unit());
            }
        }
        // The check frame skips looking around even when she stays awake.
        return;
    }
    const auto target = look_target(stage, onlookers);
    look_sitting(stage, target);
    if (!target && m_anim.name == "idle" && now >= m_next_glance) glance_around(stage);
}

void Cat::step_resting(Stage& stage, Rest pose) {
    Rng& rng = stage.rng;
    const double now = stage.now;
    // A loaf ends in sitting, and the other poses stretch and then stand.
    if (now >= m_rest_end) {
        if (pose == Rest::Loaf) {
            sit_idle(stage);
        } else {
            m_mood = Mood::Idle;
            m_mode = mode::Standing{now + 2.4};
            animate("stretch");
            m_after = After::Stand;
        }
    } else if (m_mood == Mood::Dozing) {
        if (now >= m_next_zee) {
            m_next_zee = now + 1.8;
            float_icon(stage, "zee");
        }
    } else if (m_mood == Mood::Idle && now >= m_next_roll) {
        m_next_roll = now + 4 + 5 * rng.unit();
        if (pose == Rest::Belly) {
            if (rng.unit() < 0.3) rest(stage, Rest::Flop, 8, 16);
        } else if (pose == Rest::Flop && m_lane == Lane::Sidewalk) {
            if (rng.unit() < 0.35) rest(stage, Rest::Belly, 6, 14);
        }
    }
}

void Cat::step_standing(Stage& stage, std::span<const Onlooker> onlookers, double until) {
    if (!m_playing) {
        if (try_leaf(stage)) return;
        if (stage.now >= until) decide(stage);
    }
    // A new idea may have taken her elsewhere; only a cat still standing looks about.
    if (!standing()) return;
    look_standing(stage, look_target(stage, onlookers));
}

void Cat::step_walking(Stage& stage, double dt) {
    auto& walking = std::get<mode::Walking>(m_mode);
    const double speed = walking.run ? 46 : 20;
    const double step = speed * dt;
    const double d = distance_to(stage, walking.target);
    // Within one step of the target she snaps onto it rather than overshooting and turning back;
    // steps are 20 px/s walking or 46 px/s running.
    if (std::abs(d) <= step) {
        m_x = walking.target;
        // Copied because arrive replaces m_mode, which destroys the Walking state that walking
        // refers to.
        const Arrival then = walking.then;
        arrive(stage, then);
        return;
    }
    m_x = wrap(m_x + step * sign_of(d), stage.geo.world_width);
    face_way(d);
}

void Cat::arrive(Stage& stage, const Arrival& then) {
    Rng& rng = stage.rng;
    const double now = stage.now;
    if (std::holds_alternative<arrival::Sit>(then)) {
        sit_idle(stage);
    } else if (std::holds_alternative<arrival::Stand>(then)) {
        m_mode = mode::Standing{now + 2 + 3 * rng.unit()};
        m_mood = Mood::Idle;
        play("stand");
    } else if (const auto* jump = std::get_if<arrival::Jump>(&then)) {
        crouch(stage, now + 0.35, jump->x, jump->lane);
    } else if (std::holds_alternative<arrival::Stalk>(then)) {
        m_mood = Mood::Idle;
        m_mode = mode::Stalking{now, 0.6 + 0.9 * rng.unit()};
        play("wiggle");
    } else if (const auto* dash = std::get_if<arrival::Dash>(&then)) {
        const double back = dash->x;
        // After the dash back she either stands or sits.
        const Arrival after =
            rng.unit() >= 0.5 ? Arrival{arrival::Stand{}} : Arrival{arrival::Sit{}};
        walk(stage, true, after, back);
    }
}

void Cat::step_jumping(Stage& stage, double dt) {
    auto& jump = std::get<mode::Jumping>(m_mode);
    jump.t += dt;
    // A jump of no length is over at once.
    const double p = jump.duration > 0 ? std::min(jump.t / jump.duration, 1.0) : 1.0;
    // x moves linearly. The lift blends the height difference between the lanes with a parabola
    // that peaks at height at p = 0.5, where 4 · h · 0.25 = h. The lane stays from_lane so the
    // lift is measured from its level.
    m_x = wrap(jump.from + p * jump.dx, stage.geo.world_width);
    m_lane = jump.from_lane;
    m_lift = (level_y(stage, jump.from_lane) - level_y(stage, jump.to_lane)) * p +
             4 * jump.height * p * (1 - p);
    if (p < 1) return;
    // The lane switches only on arrival, the lift is cleared and a 0.18 s landing follows.
    m_lane = jump.to_lane;
    m_lift = 0;
    m_mode = mode::Landing{stage.now + 0.18};
    animate("land");
    if (m_playing) knock_feather(stage);
    if (m_lane == Lane::Sidewalk) stage.kick_leaves(m_x, m_facing);
}

void Cat::step_landing(Stage& stage) {
    Rng& rng = stage.rng;
    const double now = stage.now;
    if (now < std::get<mode::Landing>(m_mode).until) return;
    // The plan is reset before it is acted on, so the next jump lands Normal unless it sets one.
    const LandingPlan plan = m_landing;
    m_landing = LandingPlan::Normal;
    switch (plan) {
        // A fall ends in a hop and a groom, then sitting.
        case LandingPlan::Fall:
            hop(now);
            m_mode = mode::Sitting{};
            m_mood = Mood::Reacting;
            animate("groom");
            m_after = After::Sit;
            break;
        case LandingPlan::Normal:
            m_mode = mode::Standing{now + 0.6 + 0.8 * rng.unit()};
            m_mood = Mood::Idle;
            play("stand");
            break;
        case LandingPlan::Pounce:
            if (rng.unit() < 0.5) float_icon(stage, "bang");
            m_mode = mode::Standing{now + 0.8 + 0.8 * rng.unit()};
            m_mood = Mood::Idle;
            play("stand");
            break;
    }
}

void Cat::stay_in_view(Stage& stage) {
    // Acts only while the camera pans and she is within 20 px of the window's left edge.
    if (!(stage.pan_speed > 0) || stage.screen_x(m_x) >= 20) return;
    if (m_petting || m_playing || m_mood == Mood::Reacting) return;
    const auto* r = std::get_if<mode::Resting>(&m_mode);
    // Only settled poses get up; curled, flopped or belly-up rests stay put and may be left
    // behind.
    const bool settled = standing() || sitting() || (r != nullptr && r->pose == Rest::Loaf);
    if (!settled) return;
    // She runs 170 to 250 px into the window and sits.
    const double target = wrap(stage.camera_x + 170 + 80 * stage.rng.unit(), stage.geo.world_width);
    walk(stage, true, arrival::Sit{}, target);
}

void Cat::run_after(Stage& stage, After action) {
    switch (action) {
        case After::Sit: sit_idle(stage); break;
        case After::Idle: animate("idle"); break;
        case After::Stand: play("stand"); break;
        case After::Loaf:
            m_mood = Mood::Idle;
            animate("loaf");
            break;
        // Hops and then runs 30 to 50 px either way, kept inside the window.
        case After::RunOff: {
            hop(stage.now);
            const double sign = random_sign(stage.rng);
            const double target = in_view(stage, m_x, sign * (30 + 20 * stage.rng.unit()));
            walk(stage, true, arrival::Sit{}, target);
            break;
        }
    }
}

}  // namespace kumiro::street
