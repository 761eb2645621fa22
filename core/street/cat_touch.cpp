// Her answers to the user's hand: clicks on her, petting, clicks on the street near her, and
// the sudden things that make her jump.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/street/cat.hpp"

namespace kumiro::street {
namespace {

// A hit area measured from her feet: offset of its left edge from her anchor column, width, and
// height above the feet.
struct Box {
    double left = 0;
    double width = 0;
    double height = 0;
};

// 1, -1 or 0 by the sign of v.
double sign_of(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// Clicks on her within this many seconds count together towards her patience.
constexpr double click_memory = 4;
// Strokes that lift and come back within this many seconds continue the same petting.
constexpr double stroke_gap = 2.5;

}  // namespace

bool Cat::contains(const Stage& stage, Point p) const {
    Box box{-20, 42, 32};
    // Standing, walking and the other unlisted modes use the default 42×32 box. Loaf and curl get
    // a low box, and flop and belly a lower, wider one.
    if (sitting()) {
        box = {-16, 34, 30};
    } else if (const auto* r = std::get_if<mode::Resting>(&m_mode)) {
        box = (r->pose == Rest::Loaf || r->pose == Rest::Curled) ? Box{-19, 38, 19}
                                                                  : Box{-20, 41, 17};
    }
    const Point f = feet(stage);
    // Facing left the box is mirrored about her anchor column.
    const double left = m_facing < 0 ? f.x - (box.width + box.left) : f.x + box.left;
    // The box gets a 2 px margin all round. Its bottom edge is 2 px below the feet.
    return p.x >= left - 2 && p.x < left + box.width + 2 && p.y >= f.y - box.height - 2 &&
           p.y < f.y + 2;
}

void Cat::poke(Stage& stage) {
    const double now = stage.now;
    m_last_attention = now;
    // Clicks older than click_memory are forgotten before this one is added. The fourth click
    // inside 4 s is what tips her over.
    std::erase_if(m_clicks, [now](double t) { return now - t > click_memory; });
    m_clicks.push_back(now);

    // A dozing sitter is woken whatever the count. A sitter who is already reacting only has the
    // click recorded.
    if (sitting()) {
        if (m_mood == Mood::Dozing) {
            wake_startled(stage);
        } else if (m_clicks.size() > 3) {
            m_clicks.clear();
            grumpy();
        } else if (m_mood == Mood::Idle) {
            react(stage, pick_reaction(stage));
        }
    } else if (const auto* r = std::get_if<mode::Resting>(&m_mode)) {
        switch (r->pose) {
            case Rest::Loaf:
                if (m_mood == Mood::Idle) {
                    m_mood = Mood::Reacting;
                    float_icon(stage, "heart");
                    animate("loafPurr", anim::Steps{{{"loaf_happy", 1200}}, false});
                    m_after = After::Loaf;
                }
                break;
            // A poke turns a flop into a belly-up rest.
            case Rest::Flop: rest(stage, Rest::Belly, 8, 16); break;
            case Rest::Belly:
                // On her belly, a poke is an even chance of a heart or a grab.
                if (stage.rng.unit() < 0.5) {
                    float_icon(stage, "heart");
                } else {
                    belly_trap(stage);
                }
                break;
            case Rest::Curled: wake_startled(stage); break;
        }
    } else if (standing() || std::holds_alternative<mode::Walking>(m_mode)) {
        sit_idle(stage);
        float_icon(stage, "bang");
    }
    // Stalking, crouching, jumping, landing: she's busy.
}

Reaction Cat::pick_reaction(Stage& stage) {
    return choose_reaction(stage.rng.unit(), m_last_reaction);
}

void Cat::react(Stage& stage, Reaction reaction) {
    // Reaction and time are recorded before the switch. Every branch ends with m_after set to Sit.
    m_last_reaction = reaction;
    m_last_reaction_time = stage.now;
    m_mood = Mood::Reacting;
    switch (reaction) {
        case Reaction::Purr:
            animate("purr");
            float_icon(stage, "heart");
            float_icon(stage, "heart", 0.5);
            break;
        case Reaction::Meow:
            animate("meow");
            float_icon(stage, "note");
            break;
        case Reaction::SlowBlink:
            animate("slowBlink", anim::Steps{{{"blink", 900}, {"sit", 400}}, false});
            float_icon(stage, "heart", 0.4);
            break;
        case Reaction::Startle:
            hop(stage.now);
            animate("startle");
            float_icon(stage, "bang");
            break;
    }
    m_after = After::Sit;
}

void Cat::wake_startled(Stage& stage) {
    // Whatever she was doing, she is put straight into a sit.
    m_mode = mode::Sitting{};
    float_icon(stage, "bang");
    hop(stage.now);
    m_mood = Mood::Reacting;
    animate("startle");
    m_after = After::Sit;
}

void Cat::startle(Stage& stage) {
    // Petting and play shield her from sudden noises. In modes not listed below she also keeps her
    // m_last_attention unchanged.
    if (m_petting || m_playing) return;
    if (sitting()) {
        if (m_mood == Mood::Reacting) return;
        wake_startled(stage);
    } else if (resting()) {
        wake_startled(stage);
    } else if (standing()) {
        hop(stage.now);
        float_icon(stage, "bang");
    } else {
        return;
    }
    m_last_attention = stage.now;
}

void Cat::grumpy() {
    static constexpr std::array<std::string_view, 4> flicks{"tail_left", "ear", "tail_right", "ear"};
    anim::Steps steps;
    // Twenty 90 ms flicks cycle tail, ear, tail, ear: 1.8 s, then a 600 ms ear hold, 2.4 s in all.
    for (std::size_t i = 0; i < 20; ++i) steps.steps.push_back({std::string(flicks[i % 4]), 90});
    steps.steps.push_back({"ear", 600});
    m_mood = Mood::Reacting;
    animate("grumpy", std::move(steps));
    m_after = After::Sit;
}

void Cat::annoyed(Stage& stage, double x) {
    // Only an idle, unpetted sitter gets annoyed. She turns toward x first.
    if (!sitting() || m_mood != Mood::Idle || m_petting) return;
    m_last_attention = stage.now;
    face(stage, x);
    grumpy();
}

void Cat::end_session(double now, bool remember) {
    // Does nothing when no session is open, so it is harmless to call twice.
    if (!m_petting) return;
    // Only a stroke the user lifted carries over to the next one; a session she cut short
    // starts again from nothing.
    m_last_session_total = remember ? now - m_petting->start : 0;
    m_last_session_end = now;
    m_petting.reset();
}

void Cat::belly_trap(Stage& stage) {
    // Ended without remembering, so the next stroke starts from zero.
    end_session(stage.now, false);
    m_mood = Mood::Reacting;
    // She stays belly-up until the grab is over and she runs off.
    m_rest_end = std::numeric_limits<double>::infinity();
    float_icon(stage, "bang");
    animate("grab");
    m_after = After::RunOff;
}

void Cat::fall_off_rail(Stage& stage) {
    end_session(stage.now, false);
    m_mood = Mood::Reacting;
    float_icon(stage, "bang");
    play("falling");
    // A small hop of 6 px the way she faces, landing on the sidewalk.
    leap(6 * m_facing, Lane::Sidewalk, 3, 0.5);
    m_landing = LandingPlan::Fall;
}

bool Cat::pet_began(Stage& stage) {
    const double now = stage.now;
    m_last_attention = now;
    // Grabs and airborne phases refuse the stroke with false, but m_last_attention is still
    // recorded.
    if (m_anim.name == "grab" || std::holds_alternative<mode::Crouching>(m_mode) ||
        std::holds_alternative<mode::Jumping>(m_mode) ||
        std::holds_alternative<mode::Landing>(m_mode))
        return false;
    // A walk or stalk is interrupted into a plain stand.
    if (std::holds_alternative<mode::Walking>(m_mode) ||
        std::holds_alternative<mode::Stalking>(m_mode)) {
        m_mood = Mood::Idle;
        m_mode = mode::Standing{now};
        animate("stand");
    } else if (sitting()) {
        if (m_mood == Mood::Dozing) {
            m_mood = Mood::Idle;
        } else if (m_mood == Mood::Reacting) {
            sit_idle(stage);
        }
    }
    double start = now;
    // A stroke within stroke_gap of the last one continues it. Last total 2 s and a 1 s gap give
    // start = now - 2, so she resumes at the kneading stage instead of purring.
    if (now - m_last_session_end < stroke_gap) start -= m_last_session_total;
    m_petting = Petting{start, now, now + 1.5};
    return true;
}

void Cat::lie_down(Stage& stage) {
    // On the rail she loafs, elsewhere she flops.
    rest(stage, m_lane == Lane::Rail ? Rest::Loaf : Rest::Flop, 20, 40);
}

void Cat::pet_step(Stage& stage) {
    Rng& rng = stage.rng;
    const double now = stage.now;
    // Only valid while a session is open: m_petting is dereferenced unchecked.
    Petting& session = *m_petting;
    const double petted_for = now - session.start;
    if (now >= session.next_heart) {
        // Hearts come every 1.1 to 1.8 s for as long as the stroke lasts.
        session.next_heart = now + 1.1 + 0.7 * rng.unit();
        float_icon(stage, "heart");
    }
    // Stages run on total petted time, so a carried-over session can skip straight to later ones.
    if (sitting()) {
        // Facing you.
        if (petted_for < 1.2) {
            play("purring");
        } else if (petted_for < 3.2) {
            play("knead");
        } else {
            lie_down(stage);
        }
    } else if (standing()) {
        // Side-on.
        if (petted_for < 1.5) {
            play("lean");
        } else if (petted_for < 3.2) {
            play("butt_up");
        } else {
            lie_down(stage);
        }
    } else if (const auto* r = std::get_if<mode::Resting>(&m_mode)) {
        const double rested = now - m_rest_start;
        switch (r->pose) {
            case Rest::Loaf:
                play("loaf_happy");
                // After 2 s of petted loafing she rolls into a flop.
                if (rested > 2) rest(stage, Rest::Flop, 20, 40);
                break;
            case Rest::Curled:
                m_mood = Mood::Idle;
                // A curled cat wakes to idle, and after 3 s of petting lies down.
                if (petted_for > 3) {
                    lie_down(stage);
                } else {
                    custom();
                }
                break;
            case Rest::Flop:
                play("flop");
                // After 1.4 s of flop she either goes belly-up or, on the rail half the time,
                // falls off.
                if (rested > 1.4) {
                    if (m_lane == Lane::Rail && rng.unit() < 0.5) {
                        fall_off_rail(stage);
                    } else {
                        rest(stage, Rest::Belly, 15, 30);
                    }
                }
                break;
            case Rest::Belly:
                // From 1.2 s belly-up, there is one 30% trap check per second.
                if (rested >= 1.2 && now >= session.next_trap) {
                    session.next_trap = now + 1;
                    if (rng.unit() < 0.3) belly_trap(stage);
                }
                break;
        }
    }
}

void Cat::pet_ended(Stage& stage) {
    const double now = stage.now;
    m_last_attention = now;
    // A release after she has already ended the session herself (the belly trap, a fall)
    // must not undo what she is doing now.
    if (!m_petting) return;
    end_session(now, true);
    if (standing()) {
        m_mood = Mood::Idle;
        // She stays standing another 2.5 s.
        m_mode = mode::Standing{now + 2.5};
        play("stand");
    } else if (const auto* r = std::get_if<mode::Resting>(&m_mode)) {
        const Rest pose = r->pose;
        // A curled cat returns to dozing, every other pose to idle.
        m_mood = pose == Rest::Curled ? Mood::Dozing : Mood::Idle;
        // The rest is extended to at least 8 to 20 s from now. It is never shortened.
        m_rest_end = std::max(m_rest_end, now + 8 + 12 * stage.rng.unit());
        switch (pose) {
            case Rest::Loaf: play("loaf"); break;
            case Rest::Curled: play("curl"); break;
            case Rest::Flop: play("flop"); break;
            case Rest::Belly: play("belly"); break;
        }
    } else if (sitting()) {
        m_mood = Mood::Reacting;
        // She holds whatever she looked like for a moment, then sits as usual.
        const std::string frame(m_anim.frame(m_sheet));
        animate("afterglow", anim::Steps{{{frame, 2500}}, false});
        m_after = After::Sit;
    }
}

void Cat::noticed(Stage& stage, Lane level, double x) {
    Rng& rng = stage.rng;
    const double now = stage.now;
    m_last_attention = now;
    const auto* r = std::get_if<mode::Resting>(&m_mode);
    // Only a dozing cat that is curled or sitting counts as asleep, and she merely wakes.
    const bool asleep = m_mood == Mood::Dozing &&
                        ((r != nullptr && r->pose == Rest::Curled) || sitting());
    if (asleep) {
        wake_startled(stage);
        return;
    }
    // A resting cat is stood for 1 s first, so the cases below treat her as standing.
    if (r != nullptr) m_mode = mode::Standing{now + 1};
    // A jump in progress is not redirected.
    if (std::holds_alternative<mode::Jumping>(m_mode)) return;
    const double d = distance_to(stage, x);
    const double far = std::abs(d);
    // Same level: within 6 px she stands 1.5 s; beyond 64 px she walks there and sits; in between
    // she pounces after 0.5 to 0.9 s.
    if (level == m_lane) {
        if (far < 6) {
            m_mode = mode::Standing{now + 1.5};
            m_mood = Mood::Idle;
            animate("stand");
        } else if (far > 64) {
            walk(stage, far > 110, arrival::Sit{}, x);
        } else {
            // A pounce onto the spot.
            crouch(stage, now + 0.5 + 0.4 * rng.unit(), x, level);
        }
    } else if (far > 74) {
        // Other level: beyond 74 px she walks to 36 px short on her own side, then jumps across to
        // x. Nearer, she pounces after 0.3 to 0.6 s.
        walk(stage, far > 110, arrival::Jump{x, level}, x - 36 * sign_of(d));
    } else {
        crouch(stage, now + 0.3 + 0.3 * rng.unit(), x, level);
    }
}

}  // namespace kumiro::street
