// Her side of the townsfolk's encounters: photos, waves, calls, walking along, and running
// from a kid or a dog.
#include <algorithm>
#include <cmath>

#include "core/street/cat.hpp"

namespace kumiro::street {
namespace {

// Returns 1, -1 or 0 with the sign of v.
double sign_of(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

}  // namespace

// Only an idle, sitting cat who isn't being petted takes any notice. Either way she goes into
// Reacting and sits again when the animation ends; true means she posed (a 60% draw), false means
// she groomed.
bool Cat::photographed(Stage& stage, double x) {
    if (!sitting() || m_mood != Mood::Idle || m_petting) return false;
    m_last_attention = stage.now;
    m_mood = Mood::Reacting;
    if (stage.rng.unit() < 0.6) {
        face(stage, x);
        animate("pose", anim::Steps{{{"happy", 1400}, {"blink", 300}, {"sit", 300}}, false});
        m_after = After::Sit;
        return true;
    }
    // Unimpressed: she turns her back on the camera and washes.
    face_way(-distance_to(stage, x));
    animate("groom");
    m_after = After::Sit;
    return false;
}

void Cat::greeted(Stage& stage, double x, double liking) {
    if (!sitting() || m_mood != Mood::Idle || m_petting || m_playing) return;
    Rng& rng = stage.rng;
    m_last_attention = stage.now;
    face(stage, x);
    // Only a well-liked greeter can get a purr, and then on half the draws; otherwise 45% slow
    // blink, 55% meow.
    if (liking > 0.75 && rng.unit() < 0.5) {
        react(stage, Reaction::Purr);
    } else {
        react(stage, rng.unit() < 0.45 ? Reaction::SlowBlink : Reaction::Meow);
    }
}

bool Cat::call_out(Stage& stage, double x) {
    if (!sitting() || m_mood != Mood::Idle || m_petting || m_playing) return false;
    m_last_attention = stage.now;
    face(stage, x);
    react(stage, Reaction::Meow);
    return true;
}

bool Cat::refuses_call() const {
    // A true result means she ignores a beckon or a summons.
    if (m_petting || m_playing || m_anim.name == "grab") return true;
    // Walking, stalking, crouching, jumping and landing come after standing.
    if (m_mode.index() > Mode(mode::Standing{}).index()) return true;
    if (dozing()) return true;
    // While reacting she still answers during the "afterglow" animation.
    return m_mood == Mood::Reacting && m_anim.name != "afterglow";
}

bool Cat::beckoned(Stage& stage, double x, double liking) {
    if (refuses_call()) return false;
    Rng& rng = stage.rng;
    // Her chance to come grows with liking: 0.3 at liking 0, 0.85 at liking 1. When she comes, a
    // second draw (60%) decides whether she stands on arrival.
    if (rng.unit() < 0.3 + 0.55 * liking) return come_to(stage, x, rng.unit() < 0.6);
    // A refusal is shown only when she sits idle: a yawn or a wash.
    if (sitting() && m_mood == Mood::Idle) {
        m_last_attention = stage.now;
        face(stage, x);
        m_mood = Mood::Reacting;
        animate(rng.unit() < 0.5 ? "yawn" : "groom");
        m_after = After::Sit;
    }
    return false;
}

bool Cat::come_to(Stage& stage, double x, bool stand_on_arrival) {
    if (refuses_call()) return false;
    // Flopped or belly-up she won't get up for a call.
    if (const auto* r = std::get_if<mode::Resting>(&m_mode);
        r != nullptr && (r->pose == Rest::Flop || r->pose == Rest::Belly))
        return false;
    const double now = stage.now;
    const double width = stage.geo.width;
    double lo = 24;
    double hi = width - 24;
    // The meeting point is kept 24 px inside the screen edges; on a screen narrower than 48 px
    // both bounds fall to its centre.
    if (hi < lo) lo = hi = width / 2;
    const double meet =
        wrap(stage.street_x(std::clamp(stage.screen_x(x), lo, hi)), stage.geo.world_width);
    const double d = distance_to(stage, meet);
    if (m_lane == Lane::Sidewalk) {
        const Arrival then =
            stand_on_arrival ? Arrival{arrival::Stand{}} : Arrival{arrival::Sit{}};
        walk(stage, std::abs(d) > 40, then, meet);
    } else if (std::abs(d) <= 30) {
        crouch(stage, now + 0.3, meet, Lane::Sidewalk);
    } else {
        // Farther off she trots to a point 24 px short of the meeting point on her side of it,
        // then jumps: with d = 100 she runs to meet - 24 and lands at meet.
        walk(stage, true, arrival::Jump{meet, Lane::Sidewalk}, meet - 24 * sign_of(d));
    }
    float_icon(stage, "note");
    m_last_attention = now;
    return true;
}

bool Cat::tag_along(Stage& stage, double x) {
    if (m_petting || m_playing || dozing()) return false;
    if (std::holds_alternative<mode::Crouching>(m_mode) ||
        std::holds_alternative<mode::Jumping>(m_mode) ||
        std::holds_alternative<mode::Landing>(m_mode) || resting() ||
        std::holds_alternative<mode::Stalking>(m_mode))
        return false;
    const double screen = stage.screen_x(x);
    if (screen < 24 || screen >= stage.geo.width - 24) return false;
    // While reacting she counts as tagging along but doesn't move.
    if (m_mood == Mood::Reacting) return true;
    const double now = stage.now;
    m_last_attention = now;
    m_next_decision = std::max(m_next_decision, now + 4);
    const double d = distance_to(stage, x);
    const bool run = std::abs(d) > 18;
    // Already walking, she is retargeted in place, keeping her planned arrival.
    if (auto* walking = std::get_if<mode::Walking>(&m_mode)) {
        walking->target = wrap(x, stage.geo.world_width);
        walking->run = run;
        play(run ? "trot" : "walk");
    } else if (std::abs(d) > 6) {
        walk(stage, run, arrival::Stand{}, x);
    }
    return true;
}

void Cat::flee(Stage& stage, double x) {
    if (std::holds_alternative<mode::Crouching>(m_mode) ||
        std::holds_alternative<mode::Jumping>(m_mode) ||
        std::holds_alternative<mode::Landing>(m_mode))
        return;
    const double now = stage.now;
    end_session(now, false);
    m_playing = false;
    m_last_attention = now;
    if (m_lane == Lane::Rail) {
        // Up on the railing she is out of reach: a start at most.
        if (sitting() || resting()) wake_startled(stage);
        return;
    }
    float_icon(stage, "bang");
    m_mood = Mood::Idle;
    const double d = distance_to(stage, x);
    // She runs directly away, or the way she faces when x is exactly on her; the target lies 24 to
    // 40 px off, and the crouch leads to a jump back up to the railing.
    const double away = d > 0 ? -1.0 : (d < 0 ? 1.0 : m_facing);
    const double target = in_view(stage, m_x, (24 + 16 * stage.rng.unit()) * away);
    crouch(stage, now + 0.08, target, Lane::Rail);
}

}  // namespace kumiro::street
