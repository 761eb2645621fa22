// What the townsfolk do once they are out: walk, chat, ring their bells, have their little
// moments, and deal with Kumiro until they walk off.
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "core/street/crowd.hpp"

namespace kumiro::street {
namespace {

// Screen x of a world position: its wrapped distance from the camera over the world's width, so
// positions on either side of the wrap seam are measured from the camera and not from zero.
double view_x(const Stage& stage, double x) {
    return wrapped_distance(stage.camera_x, x, double(stage.geo.world_width));
}

// Zero counts as positive, so a facing or direction taken from it is never 0: sign(0) gives 1.
double sign(double v) { return v < 0 ? -1.0 : 1.0; }

double width(const Stage& stage) { return double(stage.geo.width); }
double world(const Stage& stage) { return double(stage.geo.world_width); }

// Allows an 8-pixel margin on each side, so a person half past an edge still counts as on screen;
// for a width of 320 that is sx from -8 up to, but not including, 328.
bool person_on_screen(const Stage& stage, double sx) {
    return sx >= -8 && sx < width(stage) + 8;
}

// Stricter than the test for persons: she must be at least 10 pixels inside either edge, so
// someone only notices her when she is plainly in view.
bool cat_on_screen(const Stage& stage, const Cat& cat) {
    const double sx = view_x(stage, cat.x());
    return sx >= 10 && sx < width(stage) - 10;
}

template <class T>
bool is(const Mode& mode) {
    return std::holds_alternative<T>(mode);
}

// Mid-air or about to be: she can be neither petted nor reached.
bool airborne(const Cat& cat) {
    return is<mode::Crouching>(cat.mode()) || is<mode::Jumping>(cat.mode()) ||
           is<mode::Landing>(cat.mode());
}

// Settled enough for someone to come over: sitting, resting or standing, not busy with the
// user, the feather, a grab, or a reaction (her afterglow excepted).
bool approachable(const Cat& cat) {
    // Checks run cheapest first: being petted or playing rules her out whatever her pose.
    if (cat.petted() || cat.playing()) return false;
    if (!(cat.sitting() || cat.resting() || cat.standing())) return false;
    // A grab rules her out even when her mood is not Reacting. Any other reaction blocks her
    // unless its animation is the afterglow.
    if (cat.animation() == "grab") return false;
    return cat.mood() != Mood::Reacting || cat.animation() == "afterglow";
}

template <class T>
bool is(const Person& p) {
    return std::holds_alternative<T>(p.doing);
}

// Going and Tagging are the only states not counted as busy. retire_far removes only persons that
// are not busy, unless they are far off and old, and it sends anyone busy for over 150 s on their
// way.
bool busy(const Person& p) {
    return is<doing::Heading>(p) || is<doing::Acting>(p) || is<doing::Chatting>(p) ||
           is<doing::PettingCat>(p) || is<doing::Calling>(p);
}

// Chooses uniformly from a fixed array; N is deduced from the array, so lists with repeated
// entries, such as "heart" twice, weight the draw toward those entries.
template <std::size_t N>
std::string_view pick(Rng& rng, const std::string_view (&list)[N]) {
    return list[rng.below(N)];
}

// Where a person's heels are, for her walking along behind it.
double heels(const Person& p, const Kind& kind, double world_width) {
    // Steps back from the person against its walking direction by the meeting distance, then wraps
    // into the world. For example, walking right at x 100 with a distance of 20 gives 80.
    return wrap(p.x - meeting_distance(kind, true) * p.direction, world_width);
}

// Where she comes to meet a person who calls her: in front of it (`way`) at the meeting
// distance, or on its other side when that would leave the view.
double meeting_point(const Stage& stage, const Cat& cat, const Person& p, const Kind& kind,
                     double way) {
    // `way` is the walking direction when she is called and the facing when she is beckoned.
    // in_view decides which side she ends up on.
    return cat.in_view(stage, p.x, way * meeting_distance(kind));
}

// Whether she is close enough to whoever meets her to be petted, and not too far to go on.
bool within_reach(const Kind& kind, double d) {
    // Strictly less than the meeting distance plus reach_slack, in either direction. pet() and
    // call() both use this test, so petting starts and ends at the same limit.
    return std::abs(d) < meeting_distance(kind) + reach_slack;
}

// Plays an animation of the kind's sheet, or stands when the sheet lacks it.
void show(const Sheet& sheet, Person& p, std::string_view name) {
    // Falls back to "stand" when neither the animations nor the frames of the sheet have the name,
    // so a kind without, for example, a "bow" still shows a pose.
    const bool shown = sheet.anims.contains(name) || sheet.frames.contains(name);
    p.anim.play(shown ? name : "stand");
}

}  // namespace

// A tick runs in this order: new chats are paired, riders ring their bells, each person acts on
// its state, then the far persons are retired, her petting session is released, and the engagement
// is checked. Because meet runs first, a fresh chat is already handled by chat() in the same tick.
void Crowd::behave(Stage& stage, Cat& cat, bool petting, double dt) {
    meet(stage);
    ring_bells(stage, cat);
    for (std::size_t i = 0; i < m_persons.size(); ++i) {
        Person& p = m_persons[i];
        spot_feather(stage, p);
        if (is<doing::Going>(p)) {
            go(stage, cat, petting, p, dt);
        } else if (is<doing::Heading>(p)) {
            head(stage, cat, petting, p, dt);
        } else if (const auto* a = std::get_if<doing::Acting>(&p.doing)) {
            // An Acting state ends only by time. go_on then returns the person to Going, or to
            // Tagging when it has a leader.
            if (stage.now >= a->until) go_on(p);
        } else if (is<doing::Chatting>(p)) {
            chat(stage, cat, p);
        } else if (is<doing::PettingCat>(p)) {
            pet(stage, cat, petting, p);
        } else if (is<doing::Calling>(p)) {
            call(stage, cat, petting, p);
        } else if (is<doing::Tagging>(p)) {
            tag_along(p, world(stage), dt);
        }
        // Marks the person as seen in every state, not only Going, because retire_far keeps unseen
        // newcomers for their first 30 s.
        if (person_on_screen(stage, view_x(stage, p.x))) p.seen = true;
        // y eases toward to_y at no more than 8 pixels a second. With dt 0.05 it moves at most 0.4
        // toward its lane.
        const double reach = 8 * dt;
        p.y += std::clamp(p.to_y - p.y, -reach, reach);
        p.anim.update(sheet_of(p.kind), dt);
    }
    // Retirement runs after the loop, so the loop's references into m_persons are not disturbed by
    // it.
    retire_far(stage);
    // This runs after retirement, so a petter retired in this tick frees her in the same tick.
    release_cat(stage, cat, petting);
    // Engagement holds only while the engaged person still exists and is heading over, petting,
    // calling, or has an along_until deadline. Otherwise the slot is freed for the next encounter.
    if (m_engaged) {
        const Person* p = find(*m_engaged);
        if (!p || !(is<doing::Heading>(*p) || is<doing::PettingCat>(*p) ||
                    is<doing::Calling>(*p) || p->along_until))
            m_engaged.reset();
    }
}

// Each unordered pair is tested once, since j starts after i. Only the first person's screen
// position is checked against the 30-pixel inset.
void Crowd::meet(Stage& stage) {
    const double now = stage.now;
    for (std::size_t i = 0; i < m_persons.size(); ++i) {
        for (std::size_t j = i + 1; j < m_persons.size(); ++j) {
            Person& a = m_persons[i];
            Person& b = m_persons[j];
            // Both must still be allowed to chat and must be walking toward each other. Anyone
            // with a leader is excluded.
            if (!a.may_chat || !b.may_chat || a.direction == b.direction) continue;
            if (!is<doing::Going>(a) || !is<doing::Going>(b) || a.leader || b.leader) continue;
            const double sx = view_x(stage, a.x);
            if (sx < 30 || sx >= width(stage) - 30) continue;
            // How far b is ahead of a along a's walking direction; it is negative when b is
            // behind.
            const double ahead = wrapped_distance(a.x, b.x, world(stage)) * a.direction;
            // They stop when their bodies are just about touching. With widths of 12 and 14 the
            // gap is 26, so a chat starts once b is 24 to 32 pixels ahead.
            const double gap = width_of(m_kinds[a.kind]) + width_of(m_kinds[b.kind]);
            if (ahead < gap - 2 || ahead > gap + 6) continue;

            // One end time is shared by both people, so they finish together.
            const double until = now + 4.5 + 3.5 * stage.rng.unit();
            // may_chat is cleared so the two never chat again. The first bubbles are staggered, at
            // 1.4 s for a and 2.3 s for b, so they don't speak at once. Both bow until 1.25 s have
            // passed.
            for (Person* p : {&a, &b}) {
                Person& other = p == &a ? b : a;
                p->may_chat = false;
                p->facing = p->direction;
                p->to_y = p->y;
                p->moving = false;
                p->doing = doing::Chatting{other.id, until, now + 1.25, now + (p == &a ? 1.4 : 2.3)};
                show(sheet_of(p->kind), *p, "bow");
            }
            m_last_event = fmt::format("{} and {} stop to chat", who(a), who(b));
        }
    }
}

// Only riders (kinds that don't walk) that are moving and strictly on screen ring, and each at
// most once every 5 s.
void Crowd::ring_bells(Stage& stage, Cat& cat) {
    const double now = stage.now;
    const double feet = double(stage.geo.ground_y) + 1;
    for (Person& r : m_persons) {
        if (m_kinds[r.kind].walks() || !r.moving) continue;
        const double sx = view_x(stage, r.x);
        if (sx < 0 || sx >= width(stage) || now - r.last_bell < 5) continue;

        // Finds the first walker within 46 pixels ahead and within 5 pixels of the rider's lane. A
        // rider and its own follower or leader are skipped.
        Person* in_way = nullptr;
        for (Person& q : m_persons) {
            if (&q == &r || !m_kinds[q.kind].walks()) continue;
            if (q.leader == r.id || r.leader == q.id) continue;
            const double ahead = wrapped_distance(r.x, q.x, world(stage)) * r.direction;
            if (ahead > 0 && ahead < 46 && std::abs(q.y - r.y) <= 5) {
                in_way = &q;
                break;
            }
        }
        // She only counts when she is on the sidewalk, within 46 pixels ahead, and the rider is
        // within 7 pixels of her feet line (ground_y + 1).
        const double cat_ahead = wrapped_distance(r.x, cat.x(), world(stage)) * r.direction;
        const bool cat_in_way = cat.lane() == Lane::Sidewalk && std::abs(r.y - feet) <= 7 &&
                                cat_ahead > 0 && cat_ahead < 46;
        if (!in_way && !cat_in_way) continue;

        say(r.id, "bell", now);
        r.last_bell = now;
        // The band from 181 to 193 is split at 187, and the two sides move apart. A walker and a
        // rider both at 185 end up at 181 and 189 respectively, 8 pixels apart.
        if (in_way) {
            in_way->to_y = in_way->y < 187 ? std::max(in_way->y - 6, 181.0)
                                           : std::min(in_way->y + 6, 193.0);
            r.to_y = r.y < 187 ? std::min(r.y + 4, 193.0) : std::max(r.y - 4, 181.0);
        }
        // She is startled, and the rider swerves to the edge of the band on its own side of her
        // feet line.
        if (cat_in_way) {
            cat.startle(stage);
            r.to_y = r.y <= feet ? 181 : 193;
        }
        m_last_event = fmt::format("{} rings the bell", who(r));
    }
}

// Each person can spot the feather only once, and only kids whose kind can hop_wave, while Going
// or Acting. The toy position is compared with the person's screen x, within 60 pixels.
void Crowd::spot_feather(Stage& stage, Person& p) {
    const Kind& kind = m_kinds[p.kind];
    if (p.spotted_feather || !kind.kid || !Kind::can(kind.acts, "hop_wave")) return;
    if (!is<doing::Going>(p) && !is<doing::Acting>(p)) return;
    const Toy* toy = stage.held_toy();
    if (!toy) return;
    const double sx = view_x(stage, p.x);
    if (std::abs(toy->at.x - sx) > 60) return;
    p.spotted_feather = true;
    say(p.id, "exclaim", stage.now);
    p.facing = sign(toy->at.x - sx);
    act(p, "hop_wave", stage.now + 0.6);
    m_last_event = fmt::format("{} spots the feather", who(p));
}

void Crowd::go(Stage& stage, Cat& cat, bool petting, Person& p, double dt) {
    const double now = stage.now;
    // "stand" is set first, so it is the default for this tick; a moment or dog reaction later in
    // go() overrides it through act().
    show(sheet_of(p.kind), p, "stand");
    // The walk-along continues only while the person is on screen, the user isn't petting, the
    // deadline hasn't passed and she agrees to stay at its heels this tick. Any failure ends it,
    // frees the engagement, and shows a heart if the person is visible.
    if (p.along_until) {
        const bool on = person_on_screen(stage, view_x(stage, p.x));
        const bool along = on && !petting && now < *p.along_until &&
                           cat.tag_along(stage, heels(p, m_kinds[p.kind], world(stage)));
        if (!along) {
            p.along_until.reset();
            if (m_engaged == p.id) m_engaged.reset();
            if (on) say(p.id, "heart", now);
        }
    }
    // After noticing her, a person walks at half speed until half_speed_until. While she walks
    // along, speed is capped at 24 pixels a second.
    const bool looking = now < p.half_speed_until;
    double v = p.speed;
    if (looking) v *= 0.5;
    if (p.along_until) v = std::min(v, 24.0);
    p.x = wrap(p.x + v * dt * p.direction, world(stage));
    p.travelled += v * dt;
    p.moving = true;
    const double d = wrapped_distance(p.x, cat.x(), world(stage));
    // While looking, the person turns toward her, except within 6 pixels, where it keeps facing
    // its walking direction.
    p.facing = looking && std::abs(d) > 6 ? sign(d) : p.direction;

    const double sx = view_x(stage, p.x);
    // Off-screen persons keep walking, but they get no moments, no dog lunges and no noticing.
    if (!person_on_screen(stage, sx)) return;
    p.seen = true;
    // A moment fires once, when the screen x reaches moment->at in the walking direction. It takes
    // the place of the dog and notice checks for that tick.
    if (p.moment && (p.direction > 0 ? sx >= p.moment->at : sx <= p.moment->at)) {
        moment(stage, cat, p);
        return;
    }
    dog(stage, cat, p);
    // The dog check may already have switched the person to Acting. Noticing only happens if it is
    // still Going.
    if (is<doing::Going>(p)) notice(stage, cat, petting, p);
}

void Crowd::moment(Stage& stage, Cat& cat, Person& p) {
    const double now = stage.now;
    // The moment is copied before being cleared, so it is consumed even though the code below
    // keeps reading it.
    const Moment m = *p.moment;
    p.moment.reset();
    double length = 0;
    // Named acts have fixed lengths. phone_look adds a random part, and any other act uses its
    // sheet duration with a 1-second floor.
    if (m.act == "tug")
        length = 2.8;
    else if (m.act == "photo")
        length = 1.8;
    else if (m.act == "hop_wave")
        length = 2.2;
    else if (m.act == "phone_bow")
        length = 3.4;
    else if (m.act == "phone_look")
        length = 2.5 + 2 * stage.rng.unit();
    else
        length = std::max(sheet_of(p.kind).duration(m.act), 1.0);
    act(p, m.act, now + length);
    if (m.act == "tug") {
        say(p.id, "sweat", now);
    } else if (m.act == "photo") {
        say(p.id, "camera", now);
    } else if (m.act == "sneeze") {
        // The sneeze bubble comes 0.75 s later, and it startles her if she is within 70 pixels on
        // either side.
        say(p.id, "exclaim", now + 0.75);
        if (std::abs(wrapped_distance(p.x, cat.x(), world(stage))) <= 70) cat.startle(stage);
    } else if (m.act == "hop_wave") {
        say(p.id, "notes", now);
    } else if (m.act == "phone_bow") {
        say(p.id, "dots", now);
    } else if (m.act == "back_stretch") {
        if (stage.rng.chance(0.5)) say(p.id, "sweat", now + 0.6);
    }
    if (m.heart) say(p.id, "heart", now + 0.6);
    m_last_event = fmt::format("{}: {}", who(p), m.act);
}

void Crowd::dog(Stage& stage, Cat& cat, Person& p) {
    const double now = stage.now;
    // Each dog gets only one chance at her: dog_lunged is set even when the coin flip below does
    // nothing.
    if (!m_kinds[p.kind].dog || p.dog_lunged) return;
    if (std::abs(wrapped_distance(p.x, cat.x(), world(stage))) >= 46) return;
    const Mode& mode = cat.mode();
    if (!(is<mode::Sitting>(mode) || is<mode::Resting>(mode) || is<mode::Standing>(mode) ||
          is<mode::Walking>(mode) || is<mode::Stalking>(mode)))
        return;
    p.dog_lunged = true;
    // On the railing or while she is being petted, she reacts at most half the time, by glaring.
    // Otherwise she flees the dog.
    if (cat.lane() == Lane::Rail || cat.petted()) {
        if (!stage.rng.chance(0.5)) return;
        cat.annoyed(stage, p.x);
        act(p, "tug", now + 2.2);
        say(p.id, "sweat", now);
        m_last_event = fmt::format("Kumiro glares at {}'s dog", who(p));
    } else {
        cat.flee(stage, p.x);
        act(p, "tug", now + 2.6);
        say(p.id, "sweat", now);
        m_last_event = fmt::format("{}'s dog lunges at Kumiro", who(p));
    }
}

void Crowd::notice(Stage& stage, Cat& cat, bool petting, Person& p) {
    const double now = stage.now;
    // Each person notices her only once, and only while she is well on screen, less than 110
    // pixels away and ahead of it (d times its direction is positive).
    if (p.noticed || !cat_on_screen(stage, cat)) return;
    const double d = wrapped_distance(p.x, cat.x(), world(stage));
    if (std::abs(d) >= 110 || d * p.direction <= 0) return;
    p.noticed = true;

    Rng& rng = stage.rng;
    const Kind& kind = m_kinds[p.kind];
    const auto can = [&](std::string_view act) { return Kind::can(kind.acts, act); };
    // A fuss needs 35 s since the last one, nobody engaged, and the user not petting.
    const bool free = now - m_last_fuss > 35 && !m_engaged && !petting;
    const bool near = approachable(cat);
    const bool rail = cat.lane() == Lane::Rail;
    const bool dozing = cat.dozing();
    const auto& low = kind.hands.low;
    const auto& high = kind.hands.high;
    std::optional<Plan> plan;

    // Riders can only photograph her when she is approachable; otherwise they smile 70% of the
    // time.
    if (!kind.walks()) {
        if (can("photo") && near && free && rng.chance(0.5)) {
            plan = Plan::Photo;
        } else if (rng.chance(0.7)) {
            say(p.id, rng.chance(0.4) ? "heart" : "cat", now);
            m_last_event = fmt::format("{} smiles at Kumiro riding by", who(p));
        }
    } else if (kind.kid) {
        // Kids chase, pet or beckon only when a fuss is free. Failing that, they wave if 20 s have
        // passed since the last wave.
        if (free) {
            if (!rail && !dozing && rng.chance(0.5))
                plan = Plan::Chase;
            else if (near) {
                if (!rail && low && rng.chance(0.5))
                    plan = Plan::Pet;
                else if (can("beckon") && rng.chance(0.4))
                    plan = Plan::Beckon;
            }
        }
        if (!plan && now - m_last_wave > 20) plan = Plan::Wave;
    } else {
        bool called = false;
        if (kind.pets) {
            if (free && near) {
                // Liking raises the odds, and the railing halves them. With liking 0.5 the chance
                // is 0.45 on the sidewalk and 0.225 on the railing.
                const double p_call = (0.3 + 0.3 * p.liking) * (rail ? 0.5 : 1.0);
                // The && chain is evaluated in order, so come_to is only asked once every other
                // condition passes. Its answer decides whether the call happens.
                if (low && can("pet_low") && !dozing && rng.chance(p_call) &&
                    cat.come_to(stage, meeting_point(stage, cat, p, kind, p.direction), true)) {
                    called = true;
                    // The person waits where it is for up to 8 s, not beckoning but expecting her
                    // to come. call() then starts petting when she arrives.
                    p.doing = doing::Calling{false, true, now + 8};
                    p.moving = false;
                    show(sheet_of(p.kind), p, "stand");
                    say(p.id, "exclaim", now);
                    say(p.id, "heart", now + 2.2);
                    m_last_fuss = now;
                    m_engaged = p.id;
                    m_last_event = fmt::format("Kumiro trots over to {}", who(p));
                }
                if (!called) {
                    // Which hand counts depends on her lane: the high hand with pet_high on the
                    // railing, the low hand with pet_low on the sidewalk.
                    const bool reach = rail ? high && can("pet_high") : low && can("pet_low");
                    if (reach && rng.chance(0.8 * p.liking)) {
                        plan = Plan::Pet;
                        // A fond person may have her come along the railing toward it. The point
                        // is max(0.6·|d|, 20) + 18 pixels ahead of it, so with d = 100 she heads
                        // 78 pixels ahead.
                        if (p.liking >= 0.8 && rail && rng.chance(0.5)) {
                            const double meet =
                                std::max(0.6 * std::abs(d), 20.0) + 18;
                            cat.come_to(stage, wrap(p.x + p.direction * meet, world(stage)),
                                        false);
                        }
                    } else if (low && can("beckon") && !dozing &&
                               rng.chance(0.3 + 0.3 * p.liking)) {
                        plan = Plan::Beckon;
                    } else if (can("photo") && rng.chance(0.5)) {
                        plan = Plan::Photo;
                    }
                }
            }
        } else if (can("photo") && near && free && rng.chance(0.5)) {
            plan = Plan::Photo;
        }
        // These fallbacks apply only when no plan was made and no call succeeded. Each branch is
        // tried only if the earlier ones fail.
        if (!plan && !called) {
            if (p.liking > 0.4 && free && !dozing && rng.chance(0.5) &&
                cat.tag_along(stage, heels(p, kind, world(stage)))) {
                // along_until arms the walk-along that go() re-checks each tick.
                p.along_until = now + 6 + 6 * rng.unit();
                say(p.id, "notes", now);
                m_last_fuss = now;
                m_engaged = p.id;
                m_last_event = fmt::format("Kumiro walks along with {}", who(p));
            } else if (can("wave") && now - m_last_wave > 20 && rng.chance(0.45)) {
                plan = Plan::Wave;
            } else if (now - m_last_wave > 20 && rng.chance(0.35) && cat.call_out(stage, p.x)) {
                p.facing = sign(d);
                act(p, can("wave") ? "wave" : "stand", now + 1.8);
                say(p.id, "exclaim", now + 0.3);
                say(p.id, "heart", now + 1.62);
                m_last_wave = now;
                m_last_event = fmt::format("Kumiro meows at {}, who waves back", who(p));
            } else if (rng.chance(0.7)) {
                static constexpr std::string_view looks[] = {"cat", "cat", "heart", "exclaim"};
                // When she is dozing, pick is not evaluated, so the random number generator is not
                // advanced for it.
                say(p.id, std::string(dozing ? "dots" : pick(rng, looks)), now);
                p.half_speed_until = now + 1.6 + rng.unit();
                m_last_event = fmt::format("{} notices Kumiro", who(p));
            }
        }
    }

    if (!plan) return;
    // Wave updates the wave clock; every other plan updates the fuss clock. Only Pet, Chase and
    // Beckon take the engagement, so a photo or wave never blocks another person.
    p.doing = doing::Heading{*plan, now};
    if (*plan == Plan::Wave)
        m_last_wave = now;
    else
        m_last_fuss = now;
    if (*plan == Plan::Pet || *plan == Plan::Chase || *plan == Plan::Beckon) m_engaged = p.id;
    m_last_event = fmt::format("{} heads over to Kumiro ({})", who(p), plan_name(*plan));
}

void Crowd::head(Stage& stage, Cat& cat, bool petting, Person& p, double dt) {
    const double now = stage.now;
    // Copied because give_up and arrive may replace p.doing.
    const doing::Heading heading = std::get<doing::Heading>(p.doing);
    const Plan plan = heading.plan;
    const Kind& kind = m_kinds[p.kind];
    const double d = wrapped_distance(p.x, cat.x(), world(stage));
    // The person gives up with a sweat after 14 s of heading over or when it is more than 160
    // pixels away, and with a laugh if the user starts petting first.
    if (now - heading.since > 14 || std::abs(d) > 160) return give_up(p, plan, "sweat");
    if (plan == Plan::Pet && petting) return give_up(p, plan, "laugh");

    const bool rail = cat.lane() == Lane::Rail;
    // Ground level plus 2, but no lower than the bottom of the sidewalk band at 193.
    const double sidewalk_y = std::min(double(stage.geo.ground_y) + 2, 193.0);
    // Whoever comes to meet her stands beside her, never in her: up on the railing she is
    // above the heads and a petting hand reaches up to her from below.
    const double apart = meeting_distance(kind);
    double offset = 30;
    switch (plan) {
        case Plan::Pet: {
            const auto& hand = rail ? kind.hands.high : kind.hands.low;
            if (!hand) return give_up(p, plan, "question");
            if (!approachable(cat) && !airborne(cat)) return give_up(p, plan, "question");
            // On the railing the offset is the first value of the high hand; on the sidewalk it is
            // the meeting distance.
            offset = rail ? (*hand)[0] : apart;
            p.to_y = rail ? 182 : sidewalk_y;
            break;
        }
        case Plan::Photo: offset = std::max(46.0, apart); break;
        case Plan::Wave: offset = std::max(30.0, apart); break;
        case Plan::Chase: offset = 18; break;  // not a meeting: she runs before it arrives
        case Plan::Beckon:
            offset = std::max(52.0, apart);
            p.to_y = sidewalk_y;
            break;
    }

    if (plan == Plan::Chase && std::abs(d) < 26) {
        cat.flee(stage, p.x);
        p.facing = sign(d);
        act(p, "hop_wave", now + 2.4);
        say(p.id, stage.rng.chance(0.5) ? "exclaim" : "laugh", now);
        if (m_engaged == p.id) m_engaged.reset();
        m_last_event = fmt::format("{} chases Kumiro up the railing", who(p));
        return;
    }

    // Approaches from whichever side of her it is already on, falling back to its direction when
    // it is nearly on top of her. If she is 50 pixels ahead with offset 30, the target is 20
    // pixels short of her.
    const double s = std::abs(d) < 1 ? p.direction : sign(d);
    const double target = wrap(cat.x() - s * offset, world(stage));
    const double g = wrapped_distance(p.x, target, world(stage));
    // Just past the point is near enough, unless that is in her: then it steps back.
    const bool passed = g * p.direction < 0 && std::abs(g) < 40 && std::abs(d) >= apart;
    const bool arrived = std::abs(g) <= 1 || (plan != Plan::Pet && passed);
    if (!arrived) {
        const double v = p.speed * (plan == Plan::Chase ? 1.6 : 1.0);
        // The step is clamped to the remaining distance, so the person stops exactly on the target
        // instead of moving back and forth around it. A chase moves at 1.6 times speed.
        const double step = std::min(v * dt, std::abs(g));
        p.x = wrap(p.x + sign(g) * step, world(stage));
        p.travelled += step;
        p.facing = sign(g);
        p.moving = true;
        return;
    }
    p.facing = s;
    p.moving = false;
    arrive(stage, cat, p, plan);
}

void Crowd::arrive(Stage& stage, Cat& cat, Person& p, Plan plan) {
    const double now = stage.now;
    const Kind& kind = m_kinds[p.kind];
    const Sheet& sheet = sheet_of(p.kind);
    Rng& rng = stage.rng;
    switch (plan) {
        case Plan::Pet: {
            // Petting waits until y has settled within 1.5 pixels of its target lane.
            if (std::abs(p.y - p.to_y) > 1.5) {
                show(sheet, p, "stand");  // still stepping up to her
                return;
            }
            // If she refuses, the plan fails. Otherwise m_petting_cat is recorded, so release_cat
            // can end her session if this person stops some other way.
            if (!cat.pet_began(stage)) return give_up(p, plan, "question");
            const bool high = cat.lane() == Lane::Rail;
            p.doing = doing::PettingCat{high, now + 3.5 + 3.5 * rng.unit(), now + 0.7};
            show(sheet, p, high ? "pet_high" : "pet_low");
            m_petting_cat = p.id;
            m_last_event = fmt::format("{} pets Kumiro", who(p));
            return;
        }
        case Plan::Photo: {
            act(p, "photo", now + 1.9);
            say(p.id, "camera", now);
            // Whether she poses decides the bubble that appears one second later.
            const bool posed = cat.photographed(stage, p.x);
            say(p.id, posed ? "heart" : "sweat", now + 1);
            m_last_event = fmt::format("{} takes Kumiro's picture ({})", who(p),
                                       posed ? "she poses" : "she's unimpressed");
            return;
        }
        case Plan::Wave: {
            // Kids who can hop wave by hopping; everyone else waves plainly.
            const bool hop = kind.kid && Kind::can(kind.acts, "hop_wave");
            act(p, hop ? "hop_wave" : "wave", now + 1.7);
            say(p.id, rng.chance(0.4) ? "heart" : "cat", now);
            cat.greeted(stage, p.x, p.liking);
            m_last_event = fmt::format("{} waves at Kumiro", who(p));
            return;
        }
        case Plan::Beckon: {
            // Beckoning is done crouched, so it needs a low hand. The person waits 9 s if she is
            // coming and 3 s if not.
            if (!kind.hands.low) return give_up(p, plan, "question");
            const bool comes =
                cat.beckoned(stage, meeting_point(stage, cat, p, kind, p.facing), p.liking);
            p.doing = doing::Calling{true, comes, now + (comes ? 9.0 : 3.0)};
            show(sheet, p, "beckon");
            say(p.id, rng.chance(0.5) ? "notes" : "cat", now);
            m_last_event = fmt::format("{} crouches and calls Kumiro{}", who(p),
                                       comes ? " (she's coming)" : "");
            return;
        }
        case Plan::Chase: act(p, "stand", now + 1); return;  // she was reached on the way
    }
}

void Crowd::give_up(Person& p, Plan plan, std::string_view icon) {
    // Only Pet and Chase release the engagement here.
    if (m_engaged == p.id && (plan == Plan::Pet || plan == Plan::Chase)) m_engaged.reset();
    say(p.id, std::string(icon), m_now);
    go_on(p);
}

void Crowd::go_on(Person& p) {
    // Followers go back to trailing their leader; everyone else walks on, facing their direction
    // again.
    if (p.leader)
        p.doing = doing::Tagging{};
    else
        p.doing = doing::Going{};
    p.moving = true;
    p.facing = p.direction;
}

void Crowd::chat(Stage& stage, Cat& cat, Person& p) {
    const double now = stage.now;
    // Copied, so the next bubble time is written back through p.doing at the end.
    const doing::Chatting c = std::get<doing::Chatting>(p.doing);
    const Person* partner = find(c.partner);
    const auto* theirs = partner ? std::get_if<doing::Chatting>(&partner->doing) : nullptr;
    // The chat ends with a 1.25-second bow when time runs out, or when the partner is gone or is
    // no longer chatting with this person.
    if (now >= c.until || !theirs || theirs->partner != p.id) {
        act(p, "bow", now + 1.25);
        return;
    }
    const Kind& kind = m_kinds[p.kind];
    if (now < c.bow_until)
        show(sheet_of(p.kind), p, "bow");
    else
        show(sheet_of(p.kind), p, Kind::can(kind.acts, "talk") ? "talk" : "stand");
    // No new bubble appears in the last 0.8 s of a chat.
    if (now < c.next_bubble || c.until - now <= 0.8) return;
    Rng& rng = stage.rng;
    std::string_view icon;
    // A cat icon is the first choice when she is on screen, a sun in daylight (darkness below
    // 0.4), and otherwise a random one of five.
    if (cat_on_screen(stage, cat) && rng.chance(0.25)) {
        icon = "cat";
    } else if (stage.darkness < 0.4 && rng.chance(0.15)) {
        icon = "sun";
    } else {
        static constexpr std::string_view talk[] = {"laugh", "dots", "notes", "question",
                                                    "heart"};
        icon = pick(rng, talk);
    }
    say(p.id, std::string(icon), now);
    std::get<doing::Chatting>(p.doing).next_bubble = now + 2 + 0.8 * rng.unit();
}

void Crowd::pet(Stage& stage, Cat& cat, bool petting, Person& p) {
    const double now = stage.now;
    const doing::PettingCat c = std::get<doing::PettingCat>(p.doing);
    Rng& rng = stage.rng;
    show(sheet_of(p.kind), p, c.high ? "pet_high" : "pet_low");
    const double d = wrapped_distance(p.x, cat.x(), world(stage));
    const bool rail = cat.lane() == Lane::Rail;
    // Petting stops once she is out of reach, has changed lane since petting began, or is no
    // longer being petted.
    if (!within_reach(m_kinds[p.kind], d) || c.high != rail || !cat.petted()) {
        say(p.id, rng.chance(0.5) ? "sweat" : "laugh", now);
        if (m_engaged == p.id) m_engaged.reset();
        act(p, "stand", now + 1);
        m_last_event = fmt::format("Kumiro is done with {}", who(p));
        return;
    }
    if (now >= c.next_bubble) {
        std::string_view icon;
        // The kind named "fumi" says "cat" half the time.
        if (m_kinds[p.kind].name == "fumi" && rng.chance(0.5)) {
            icon = "cat";
        } else {
            static constexpr std::string_view fond[] = {"heart", "heart", "notes", "laugh"};
            icon = pick(rng, fond);
        }
        say(p.id, std::string(icon), now);
        std::get<doing::PettingCat>(p.doing).next_bubble = now + 1.8 + 0.8 * rng.unit();
    }
    if (now >= c.until) {
        // Her session is ended only if the user isn't petting her too. m_petting_cat is cleared
        // first, so release_cat doesn't end it a second time.
        if (!petting) cat.pet_ended(stage);
        m_petting_cat.reset();
        if (m_engaged == p.id) m_engaged.reset();
        say(p.id, "heart", now);
        act(p, Kind::can(m_kinds[p.kind].acts, "wave") ? "wave" : "stand", now + 1.2);
        m_last_event = fmt::format("{} says goodbye to Kumiro", who(p));
    }
}

void Crowd::call(Stage& stage, Cat& cat, bool petting, Person& p) {
    const double now = stage.now;
    const doing::Calling c = std::get<doing::Calling>(p.doing);
    show(sheet_of(p.kind), p, c.calling ? "beckon" : "stand");
    const double d = wrapped_distance(p.x, cat.x(), world(stage));
    // The person turns toward her unless she is within 4 pixels, where the sign would flip back
    // and forth.
    if (std::abs(d) > 4) p.facing = sign(d);
    // She is petted only if she was coming, is within reach on the sidewalk, is approachable, and
    // the user isn't petting. pet_began is checked last, so it is only asked when everything else
    // holds.
    if (c.coming && within_reach(m_kinds[p.kind], d) && cat.lane() == Lane::Sidewalk &&
        approachable(cat) &&
        !petting && cat.pet_began(stage)) {
        m_engaged = p.id;
        m_petting_cat = p.id;
        p.doing = doing::PettingCat{false, now + 4 + 4 * stage.rng.unit(), now + 0.6};
        show(sheet_of(p.kind), p, "pet_low");
        say(p.id, "heart", now);
        m_last_event = c.calling ? fmt::format("Kumiro comes when {} calls", who(p))
                                 : fmt::format("Kumiro rubs against {}'s legs", who(p));
        return;
    }
    // The call ends on timeout or when the user starts petting. A "question" shows if she was
    // expected; a "sweat" shows if she ignored the call.
    if (now >= c.until || petting) {
        if (m_engaged == p.id) m_engaged.reset();
        if (c.coming) {
            say(p.id, "question", now);
        } else {
            say(p.id, "sweat", now);
            m_last_event = fmt::format("Kumiro ignores {}", who(p));
        }
        act(p, "stand", now + 0.9);
    }
}

void Crowd::tag_along(Person& p, double world_width, double dt) {
    const Person* leader = p.leader ? find(*p.leader) : nullptr;
    // Without a leader, the person also gets its own kind's speed back.
    if (!leader) {
        // On its own now: it walks on at its own pace.
        p.doing = doing::Going{};
        p.speed = m_kinds[p.kind].speed;
        p.moving = true;
        p.facing = p.direction;
        return;
    }
    // The target is 24 pixels behind the leader, in the lane 2 pixels below it (capped at 193).
    // Within 3 pixels the follower stands, facing the way the leader faces.
    const double target = wrap(leader->x - 24 * leader->direction, world_width);
    const double g = wrapped_distance(p.x, target, world_width);
    p.direction = leader->direction;
    p.to_y = std::min(leader->y + 2, 193.0);
    if (std::abs(g) <= 3) {
        p.moving = false;
        p.facing = leader->facing;
        show(sheet_of(p.kind), p, "stand");
        return;
    }
    // The follower catches up at 1.6 times the leader kind's speed, never overshooting the target.
    const double step = std::min(m_kinds[leader->kind].speed * 1.6 * dt, std::abs(g));
    p.x = wrap(p.x + sign(g) * step, world_width);
    p.travelled += step;
    p.facing = sign(g);
    p.moving = true;
}

void Crowd::retire_far(Stage& stage) {
    const double now = stage.now;
    std::vector<std::uint32_t> gone;
    for (Person& p : m_persons) {
        const double e = view_x(stage, p.x);
        const double age = now - p.spawned;
        // A person is removed once it is 50 pixels past the edge it walks toward, provided it was
        // seen or is older than 30 s, and is not busy. Anyone more than 600 pixels off and older
        // than 60 s goes regardless. Anyone busy for over 150 s is sent on.
        const bool beyond = (p.direction < 0 && e < -50) || (p.direction > 0 && e > width(stage) + 50);
        if (beyond && (p.seen || age > 30) && !busy(p))
            gone.push_back(p.id);
        else if (std::abs(e) > 600 && age > 60)
            gone.push_back(p.id);
        else if (age > 150 && busy(p))
            go_on(p);
    }
    if (!gone.empty()) retire(gone);
}

void Crowd::release_cat(Stage& stage, Cat& cat, bool petting) {
    // Whoever was petting her and stopped some other way than saying goodbye (retired, sent
    // on, she walked off) lets her go too, so her session does not outlast them.
    if (!m_petting_cat) return;
    const Person* p = find(*m_petting_cat);
    // The petter is still petting, so her session stays.
    if (p && is<doing::PettingCat>(*p)) return;
    m_petting_cat.reset();
    // Her session is only ended when she is still petted and the user isn't the one petting her.
    if (!petting && cat.petted()) cat.pet_ended(stage);
}

}  // namespace kumiro::street
