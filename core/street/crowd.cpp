/*
 * Keeps the passers-by on the street and drives them each step. update stamps the crowd's clock,
 * lets the routines bring scheduled visitors into the free group room, adds random walkers at an
 * hour-dependent pace, hands the rest to behave, then prunes speech bubbles. m_persons holds
 * everyone: companions point to a leader by id, and only leaders count as groups against
 * m_max_groups. Bubbles carry the time they are said, possibly in the future, and say and
 * prune_bubbles both judge them by m_now. Drawing turns each person into a frame name, dresses it
 * from the wardrobe or falls back to the kind's own sheet pieces, and tints it by the light.
 */
#include "core/street/crowd.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <numeric>

#include "core/street/dress.hpp"

namespace kumiro::street {
namespace {

// Screen x of a street position, within half the street of the camera, so that someone just
// past either edge is still found there.
double view_x(const Stage& stage, double x) {
    return wrapped_distance(stage.camera_x, x, double(stage.geo.world_width));
}

// How often passers-by come, by the hour: few at night, most at the rush hours.
double spawn_rate(double hour) {
    // The rate divides the spawn interval. At 3 in the morning, gaps are 1/0.06 ≈ 17 times those
    // of the rush hours.
    if (hour < 5.0) return 0.06;
    if (hour < 6.5) return 0.3;
    if (hour < 9.0) return 1.0;
    if (hour < 15.0) return 0.6;
    if (hour < 19.5) return 1.0;
    if (hour < 22.0) return 0.5;
    return 0.18;
}

const Sheet& empty_sheet() {
    // A function-local static, so kinds without a sheet still get a reference that stays valid.
    static const Sheet sheet{};
    return sheet;
}

}  // namespace

std::string_view plan_name(Plan plan) {
    switch (plan) {
        case Plan::Pet: return "pet";
        case Plan::Photo: return "photo";
        case Plan::Wave: return "wave";
        case Plan::Chase: return "chase";
        case Plan::Beckon: return "beckon";
    }
    // Reached only for a Plan value outside the listed ones.
    return "wave";
}

bool bubble_shown(double age) {
    // A bubble with negative age is said for later and is not shown yet.
    if (age < 0 || age >= 2.2) return false;
    if (age < 1.85) return true;
    // From 1.85 s it blinks in 0.08 s slots, showing the odd ones until 2.2 s. At age 1.9, slot 23
    // is shown; at 1.93, slot 24 is hidden.
    return std::int64_t(std::floor(age / 0.08)) % 2 == 1;
}

Reach reach_of(const Kind& kind) {
    // A dog reaches unevenly, 30 px one way and 7 the other. Walkers reach 7 px each way and
    // riders 18.
    if (kind.dog) return {30, 7};
    return kind.walks() ? Reach{7, 7} : Reach{18, 18};
}

double width_of(const Kind& kind) {
    if (kind.dog) return 48;
    return kind.walks() ? 19 : 24;
}

double meeting_distance(const Kind& kind, bool behind) {
    const Reach r = reach_of(kind);
    // The cat's reach plus the person's reach on that side plus 1 px. For a walker that is
    // cat_reach + 8.
    return cat_reach + (behind ? r.behind : r.ahead) + 1;
}

Crowd::Crowd(std::vector<Kind> kinds, std::vector<KindSheet> sheets, Wardrobe wardrobe,
             std::vector<std::uint32_t> wardrobe_images, Sheet bubbles,
             std::uint32_t bubbles_image)
    : m_kinds(std::move(kinds)),
      m_sheets(std::move(sheets)),
      m_wardrobe(std::move(wardrobe)),
      m_wardrobe_images(std::move(wardrobe_images)),
      m_bubbles_sheet(std::move(bubbles)),
      m_bubbles_image(bubbles_image) {}

// Density is held between one and five groups.
void Crowd::set_density(std::uint32_t groups) { m_max_groups = std::clamp(groups, 1u, 5u); }

void Crowd::set_clock(double hour, const Calendar& calendar) {
    m_hour = hour;
    m_calendar = calendar;
}

void Crowd::update(Stage& stage, Cat& cat, bool petting, double dt) {
    // m_now is set first so say and prune_bubbles judge this step's time. Pruning runs last, so
    // bubbles added during behave are included.
    m_now = stage.now;
    schedule(stage);
    spawn_at_random(stage);
    behave(stage, cat, petting, dt);
    prune_bubbles();
}

// ---- routines and spawns ----

void Crowd::schedule(Stage& stage) {
    VisitRoom room;
    const std::uint32_t groups = groups_out();
    // Free group slots, or 0 when the street is full or over full. This avoids an unsigned wrap
    // below zero.
    room.groups = groups < m_max_groups ? m_max_groups - groups : 0;
    room.out.assign(m_kinds.size(), false);
    for (const Person& p : m_persons)
        if (p.kind < room.out.size()) room.out[p.kind] = true;
    const VisitTime time{stage.now, m_hour, m_calendar};
    for (const std::size_t kind : m_routines.step(m_kinds, time, stage.rng, std::move(room)))
        spawn(stage, kind);
}

void Crowd::spawn_at_random(Stage& stage) {
    const double now = stage.now;
    if (now < m_next_spawn) return;
    // Each interval is 10 to 34 s, divided by the hour's rate and scaled by 2/max groups. With
    // rate 1, max 2 and a draw of 0.5, that is 22 s. It is reset before the room check, so a full
    // street still waits a whole interval before the next try.
    m_next_spawn = now + (10 + 24 * stage.rng.unit()) / spawn_rate(m_hour) * 2.0 /
                             double(m_max_groups);
    if (groups_out() >= m_max_groups) return;

    const double hour = m_hour;
    std::vector<std::size_t> candidates;
    double total = 0;
    for (std::size_t k = 0; k < m_kinds.size(); ++k) {
        const Kind& kind = m_kinds[k];
        // Named kinds, kinds already out, and non-positive weights are never picked here. The
        // negated test also drops a NaN weight.
        if (kind.named || kind_out(k) || !(kind.weight > 0)) continue;
        if (kind.kid && (hour < 8 || hour >= 19)) continue;
        if (kind.dog && (hour < 6 || hour >= 21)) continue;
        // Kids come 8 to 19 h, dogs 6 to 21 h, and slow walkers (under 22) stay away between 22
        // and 5 h.
        if ((hour >= 22 || hour < 5) && kind.walks() && kind.speed < 22) continue;
        candidates.push_back(k);
        total += kind.weight;
    }
    if (candidates.empty()) return;
    // A weighted draw. With weights 1 and 3, r = 2.5 becomes 1.5, then -1.5, so the second kind is
    // chosen. The default of the last candidate covers rounding that leaves r at or above zero.
    double r = stage.rng.unit() * total;
    std::size_t chosen = candidates.back();
    for (const std::size_t k : candidates) {
        r -= m_kinds[k].weight;
        if (r < 0) {
            chosen = k;
            break;
        }
    }
    spawn(stage, chosen);
}

bool Crowd::kind_out(std::size_t kind) const {
    return std::any_of(m_persons.begin(), m_persons.end(),
                       [&](const Person& p) { return p.kind == kind; });
}

std::optional<std::uint32_t> Crowd::spawn(Stage& stage, std::size_t kind) {
    if (kind >= m_kinds.size()) return std::nullopt;
    const Kind& k = m_kinds[kind];
    const double world = double(stage.geo.world_width);
    const bool from_right = stage.rng.chance(0.5);
    // Newcomers enter 34 px beyond either screen edge, heading inward. Their position is converted
    // to street x through the camera and wrapped.
    const double screen = from_right ? double(stage.geo.width) + 34 : -34;
    const double direction = from_right ? -1 : 1;
    const double x = wrap(screen + stage.camera_x, world);
    // Walkers get y 182 to 192, riders 184 to 190.
    const double y = k.walks() ? 182 + double(stage.rng.next() % 11)
                               : 184 + double(stage.rng.next() % 7);
    const std::uint32_t id = add(stage, kind, false, std::nullopt, x, y, direction);
    // A companion is placed 26 px behind the leader and 2 px lower, at most 193, and tied to it by
    // id.
    if (k.companion)
        if (const auto other = kind_named(*k.companion))
            add(stage, *other, true, id, wrap(x - 26 * direction, world), std::min(y + 2, 193.0),
                direction);
    const Person* person = find(id);
    m_last_event = fmt::format("{} comes by",
                               person && !person->name.empty() ? person->name : "someone");
    return id;
}

std::optional<std::uint32_t> Crowd::spawn_as(Stage& stage, std::size_t kind, const Outfit* outfit,
                                             std::span<const Rgb> colours, std::string name) {
    const auto id = spawn(stage, kind);
    if (!id) return id;
    Person* person = find(*id);
    // The caller's outfit, colours and name replace the random ones. Colours are copied only as
    // far as both arrays reach.
    if (outfit) person->outfit = *outfit;
    for (std::size_t i = 0; i < colours.size() && i < person->colours.size(); ++i)
        person->colours[i] = colours[i];
    person->name = std::move(name);
    // Only a named visitor rewrites the event text set by spawn.
    if (!person->name.empty()) m_last_event = fmt::format("{} comes by", person->name);
    return id;
}

std::uint32_t Crowd::add(Stage& stage, std::size_t kind, bool is_companion,
                         std::optional<std::uint32_t> leader, double x, double y,
                         double direction) {
    // An unknown kind adds nobody and returns 0. Real ids come from m_next_id.
    if (kind >= m_kinds.size()) return 0;
    const Kind& k = m_kinds[kind];
    Rng& rng = stage.rng;
    Person p;
    p.id = m_next_id++;
    p.kind = kind;
    p.x = x;
    p.y = y;
    p.to_y = y;
    p.direction = direction < 0 ? -1 : 1;
    p.facing = p.direction;
    p.spawned = stage.now;
    if (is_companion) p.leader = leader;

    // 30% of leaders get a quirk moment at a screen x 70 px or more inside both edges.
    if (!is_companion && rng.chance(0.3) && !k.quirks.empty()) {
        const std::string& quirk = k.quirks[rng.below(k.quirks.size())];
        const double at = 70 + (double(stage.geo.width) - 140) * rng.unit();
        p.moment = Moment{quirk, at, false};
    }
    // Only talking kinds may chat: named ones 75% of the time, others 50%.
    p.may_chat = k.talks && rng.chance(k.named ? 0.75 : 0.5);
    if (is_companion) {
        p.doing = doing::Tagging{};
    } else {
        p.doing = doing::Going{};
        // A random start in travelled offsets the walk-cycle frame, so people do not step in
        // unison.
        p.travelled = 40 * rng.unit();
    }
    p.moving = true;

    if (k.rig) p.outfit = dress(m_wardrobe, rng, k, m_calendar.month, m_hour);
    // Templated kinds pick colours to suit the month and the outfit's top and dog pieces. Their
    // speed varies ±15% and their liking falls between 0.2 and 0.95. Other kinds take their fixed
    // values and blank colours.
    if (k.templated) {
        const std::string_view top = p.outfit ? piece_of(m_wardrobe, *p.outfit, "top") : "";
        const std::string_view dog = p.outfit ? piece_of(m_wardrobe, *p.outfit, "dog") : "";
        p.colours = pick_colours(rng, k.palette.value_or(Profile{}), m_calendar.month, top, dog);
        p.speed = k.speed * (0.85 + 0.3 * rng.unit());
        p.liking = 0.2 + 0.75 * rng.unit();
    } else {
        p.colours.fill(Rgb{});
        p.speed = k.speed;
        p.liking = k.likes;
    }
    p.anim.start("stand", anim::FromSheet{});
    m_persons.push_back(std::move(p));
    return m_persons.back().id;
}

bool Crowd::send(Stage& stage, std::optional<std::string_view> name) {
    m_now = stage.now;
    // A named request spawns that kind, or fails if no kind has the name.
    if (name) {
        const auto kind = kind_named(*name);
        if (!kind) return false;
        spawn(stage, *kind);
        return true;
    }
    // Companions come with the one who brings them, never alone.
    std::vector<std::size_t> candidates;
    for (std::size_t k = 0; k < m_kinds.size(); ++k) {
        const bool brought = std::any_of(m_kinds.begin(), m_kinds.end(), [&](const Kind& o) {
            // A kind counts as brought only when another kind names it as companion. Naming itself
            // does not count.
            return &o != &m_kinds[k] && o.companion == m_kinds[k].name;
        });
        if (!brought) candidates.push_back(k);
    }
    if (candidates.empty()) return false;
    spawn(stage, candidates[stage.rng.next() % candidates.size()]);
    return true;
}

// ---- the user ----

void Crowd::greet(Stage& stage, std::size_t index) {
    if (index >= m_persons.size()) return;
    m_now = stage.now;
    const double now = stage.now;
    Person& p = m_persons[index];
    const Kind& kind = m_kinds[p.kind];
    static constexpr std::string_view icons[] = {"heart", "sun", "laugh", "question", "notes"};
    const std::string_view icon = icons[stage.rng.below(std::size(icons))];

    const bool busy = std::holds_alternative<doing::Chatting>(p.doing) ||
                      std::holds_alternative<doing::PettingCat>(p.doing);
    if (kind.walks() && !busy) {
        // held is worked out before act replaces p.doing, which would erase the Heading or Calling
        // it checks.
        const bool held = m_engaged == p.id && (std::holds_alternative<doing::Heading>(p.doing) ||
                                                std::holds_alternative<doing::Calling>(p.doing));
        // Kids who can hop_wave do so. Otherwise there is a 40% bow lasting its sheet animation,
        // else a wave, or a stand if they cannot wave.
        if (kind.kid && Kind::can(kind.acts, "hop_wave"))
            act(p, "hop_wave", now + 1.6);
        else if (Kind::can(kind.acts, "bow") && stage.rng.chance(0.4))
            act(p, "bow", now + sheet_of(p.kind).duration("bow"));
        else
            act(p, Kind::can(kind.acts, "wave") ? "wave" : "stand", now + 1.6);
        if (held) m_engaged.reset();
    }
    const std::uint32_t id = p.id;
    // All of their bubbles, scheduled ones included, give way to the greeting icon.
    std::erase_if(m_bubbles, [&](const Bubble& b) { return b.person == id; });
    say(id, std::string(icon), now);
    m_last_event = fmt::format("you greet {}", who(m_persons[index]));
}

void Crowd::say_hello(Stage& stage, std::size_t index, bool heart) {
    if (index >= m_persons.size()) return;
    m_now = stage.now;
    Person& p = m_persons[index];
    const Kind& kind = m_kinds[p.kind];
    std::string name = "stand";
    // The first of hop_wave, wave and bow the kind can do, else stand.
    for (const char* act : {"hop_wave", "wave", "bow"})
        if (Kind::can(kind.acts, act)) {
            name = act;
            break;
        }
    // The moment triggers within 40 px of screen centre.
    const double at = double(stage.geo.width) / 2 + 80 * stage.rng.unit() - 40;
    p.moment = Moment{std::move(name), at, heart};
}

void Crowd::walk_on(std::size_t index) {
    if (index >= m_persons.size()) return;
    Person& p = m_persons[index];
    // Engagement is released before go_on, so this person is no longer held.
    if (m_engaged == p.id) m_engaged.reset();
    go_on(p);
}

void Crowd::say_now(const Stage& stage, std::uint32_t person, std::string icon) {
    // Between steps the crowd's clock can lag the street's: catch up so the bubble replaces
    // the ones showing rather than waiting behind them.
    m_now = std::max(m_now, stage.now);
    say(person, std::move(icon), stage.now);
}

void Crowd::retire(std::span<const std::uint32_t> ids) {
    // Persons, their bubbles and a matching engagement all go together.
    const auto gone = [&](std::uint32_t id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    std::erase_if(m_persons, [&](const Person& p) { return gone(p.id); });
    std::erase_if(m_bubbles, [&](const Bubble& b) { return gone(b.person); });
    if (m_engaged && gone(*m_engaged)) m_engaged.reset();
}

void Crowd::say(std::uint32_t person, std::string icon, double time) {
    // A bubble for later leaves the present one showing until it appears (prune_bubbles).
    if (time <= m_now)
        std::erase_if(m_bubbles,
                      [&](const Bubble& b) { return b.person == person && b.said <= m_now; });
    m_bubbles.push_back(Bubble{std::move(icon), time, person});
}

void Crowd::prune_bubbles() {
    const double now = m_now;
    std::vector<bool> drop(m_bubbles.size(), false);
    for (std::size_t i = 0; i < m_bubbles.size(); ++i) {
        const Bubble& b = m_bubbles[i];
        // Bubbles are dropped at 2.2 s, when bubble_shown stops showing them.
        if (now - b.said >= 2.2) {
            drop[i] = true;
            continue;
        }
        // A newer bubble of the same person that has appeared replaces it.
        for (std::size_t j = 0; j < m_bubbles.size(); ++j) {
            const Bubble& c = m_bubbles[j];
            if (j == i || c.person != b.person || c.said > now) continue;
            // A later-said bubble already showing replaces an older one. On equal times, the later
            // entry in the list wins. Future bubbles never replace anything.
            if (c.said > b.said || (c.said == b.said && j > i)) {
                drop[i] = true;
                break;
            }
        }
    }
    std::size_t i = 0;
    // drop is filled first so every comparison sees the whole list. The counter in the predicate
    // then walks it in the same order erase_if visits.
    std::erase_if(m_bubbles, [&](const Bubble&) { return drop[i++]; });
}

void Crowd::act(Person& person, std::string_view name, double until) {
    person.doing = doing::Acting{std::string(name), until};
    // Not moving, so frame draws from the sheet animation, not the walk cycle.
    person.moving = false;
    const Sheet& sheet = sheet_of(person.kind);
    // An act the kind's sheet cannot show is stood through rather than drawn as nothing.
    const bool shown = sheet.anims.contains(name) || sheet.frames.contains(name);
    person.anim.start(shown ? name : "stand", anim::FromSheet{});
}

// ---- questions ----

std::optional<std::size_t> Crowd::hit(const Stage& stage, Point p) const {
    std::vector<std::size_t> order(m_persons.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorted by y, with stable_sort keeping list order on ties. The largest y is tested first.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return m_persons[a].y < m_persons[b].y;
    });
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const Person& person = m_persons[*it];
        const Kind& kind = m_kinds[person.kind];
        const double sx = view_x(stage, person.x);
        double left = sx - width_of(kind) / 2;
        double right = sx + width_of(kind) / 2;
        // A dog's box is 48 px wide, weighted 36 px toward its facing and 12 px behind.
        if (kind.dog) {
            // The dog walks ahead on its leash.
            left = person.facing < 0 ? sx - 36 : sx - 12;
            right = person.facing < 0 ? sx + 12 : sx + 36;
        }
        // The box spans from 2 px above the kind's height to 2 px below the feet.
        if (p.x >= left && p.x < right && p.y >= person.y - kind.height - 2 && p.y < person.y + 2)
            return *it;
    }
    return std::nullopt;
}

std::string Crowd::frame(std::size_t index) const {
    if (index >= m_persons.size()) return "stand";
    const Person& p = m_persons[index];
    const Kind& kind = m_kinds[p.kind];
    if (p.moving) {
        std::int64_t n = 0;
        // Frames 0 to 7 come from distance travelled per step length. The double modulo keeps
        // negatives in range: travelled -3 with step 2 gives floor(-1.5) = -2, then frame 6. A
        // zero step or non-finite ratio stays at frame 0.
        if (kind.step > 0 && std::isfinite(p.travelled / kind.step))
            n = ((std::int64_t(std::floor(p.travelled / kind.step)) % 8) + 8) % 8;
        return fmt::format("{}{}", kind.walks() ? "walk" : "ride", n);
    }
    return std::string(p.anim.frame(sheet_of(p.kind)));
}

std::string Crowd::standing(std::size_t kind) const {
    const Sheet& sheet = sheet_of(kind);
    const auto it = sheet.anims.find("stand");
    // The first frame of the sheet's stand animation, or the plain name when the sheet has none.
    if (it != sheet.anims.end() && !it->second.steps.empty()) return it->second.steps.front().frame;
    return "stand";
}

std::uint32_t Crowd::groups_out() const {
    // Companions carry a leader, so this counts one per group.
    return std::uint32_t(std::count_if(m_persons.begin(), m_persons.end(),
                                       [](const Person& p) { return !p.leader; }));
}

std::string Crowd::who(const Person& person) const {
    if (!person.name.empty()) return person.name;
    const Kind& kind = m_kinds[person.kind];
    // The person's own name, else the kind's label, else the kind's name.
    return kind.label ? *kind.label : kind.name;
}

std::string Crowd::doing_word(const Person& person) const {
    struct Word {
        const Person& p;
        std::string operator()(const doing::Going&) const {
            return p.along_until ? "walking with Kumiro" : "going";
        }
        std::string operator()(const doing::Heading& h) const {
            return std::string(plan_name(h.plan));
        }
        std::string operator()(const doing::Acting& a) const { return a.act; }
        std::string operator()(const doing::Chatting&) const { return "chatting"; }
        std::string operator()(const doing::PettingCat&) const { return "petting"; }
        std::string operator()(const doing::Calling& c) const {
            return c.calling ? "calling Kumiro" : "waiting for Kumiro";
        }
        std::string operator()(const doing::Tagging&) const { return "tagging along"; }
    };
    return std::visit(Word{person}, person.doing);
}

std::string Crowd::status() const {
    std::string names;
    for (const Person& p : m_persons) {
        if (!names.empty()) names += ", ";
        names += fmt::format("{}({})", who(p), doing_word(p));
    }
    return fmt::format("{}/{} out: {} · {}", groups_out(), m_max_groups,
                       names.empty() ? "nobody" : names, m_last_event);
}

std::optional<std::size_t> Crowd::kind_named(std::string_view name) const {
    // The first kind with that name wins.
    for (std::size_t k = 0; k < m_kinds.size(); ++k)
        if (m_kinds[k].name == name) return k;
    return std::nullopt;
}

Person* Crowd::find(std::uint32_t id) {
    for (Person& p : m_persons)
        if (p.id == id) return &p;
    return nullptr;
}

const Person* Crowd::find(std::uint32_t id) const {
    for (const Person& p : m_persons)
        if (p.id == id) return &p;
    return nullptr;
}

const Sheet& Crowd::sheet_of(std::size_t kind) const {
    return kind < m_sheets.size() ? m_sheets[kind].sheet : empty_sheet();
}

void Crowd::onlookers(const Stage& stage, std::vector<Onlooker>& out) const {
    out.clear();
    for (const Person& p : m_persons)
        out.push_back(Onlooker{view_x(stage, p.x), p.y - m_kinds[p.kind].height});
}

// ---- drawing ----

void Crowd::draw_person(DrawList& list, const Stage& stage, std::size_t index, Rgb light) const {
    if (index >= m_persons.size()) return;
    const Person& p = m_persons[index];
    const double x = stage.snapped(view_x(stage, p.x));
    const double y = stage.snapped(p.y);
    const std::string name = frame(index);
    const bool mirrored = p.facing < 0;
    // Only draws appended after first belong to this person, so only they are tinted.
    const std::size_t first = list.size();
    figure(list, p.kind, p.outfit ? &*p.outfit : nullptr, name, mirrored, p.colours, x, y);
    // The light dims every piece, the untinted ones (eyes, residents' full-colour frames)
    // as much as the tinted.
    if (light == Rgb{}) return;
    const std::uint32_t tint = rgb(light.red, light.green, light.blue);
    for (std::size_t i = first; i < list.size(); ++i) list[i] = list[i].tinted(tint);
}

Point Crowd::label_anchor(const Stage& stage, const Person& person) const {
    const double height = m_kinds[person.kind].height;
    // The anchor sits 4 px above the head.
    return {stage.snapped(stage.screen_x(person.x)), stage.snapped(person.y - height - 4)};
}

void Crowd::draw_bubbles(DrawList& list, const Stage& stage,
                         std::span<const std::uint32_t> labelled) const {
    const double now = stage.now;
    for (const Bubble& b : m_bubbles) {
        const double age = now - b.said;
        if (!bubble_shown(age)) continue;
        const Person* p = find(b.person);
        if (!p) continue;
        // The bubble's tail tip sits on the row above `top`: over the head, or over the name
        // label's first row when the person's name shows.
        double top = p->y - m_kinds[p->kind].height - 2;
        if (std::ranges::find(labelled, p->id) != labelled.end())
            top = std::round(label_anchor(stage, *p).y - LABEL_RISE) - 1;
        if (age < 0.12) top -= 1;  // it pops up
        // Icons the bubble sheet cannot draw are skipped.
        if (auto d = sprite(m_bubbles_sheet, m_bubbles_image, b.icon, false,
                            stage.snapped(view_x(stage, p->x)), stage.snapped(top)))
            list.push_back(*d);
    }
}

void Crowd::draw_figure(DrawList& list, std::size_t kind, const Outfit* outfit,
                        std::span<const Rgb> colours, double x, double y) const {
    if (kind >= m_kinds.size()) return;
    figure(list, kind, outfit, standing(kind), false, colours, x, y);
}

void Crowd::figure(DrawList& list, std::size_t kind, const Outfit* outfit,
                   std::string_view frame, bool mirrored, std::span<const Rgb> colours, double x,
                   double y) const {
    if (outfit) {
        // m_placed is a reused buffer. This const method fills it, so it is declared mutable.
        m_wardrobe.pieces(*outfit, frame, m_placed);
        if (!m_placed.empty()) {
            m_wardrobe.draw(list, m_placed, x, y, mirrored, colours, m_wardrobe_images);
            return;
        }
        // A rig or frame the wardrobe does not dress: the kind's own figure rather than
        // nobody at all.
    }
    // Without an outfit, or when the wardrobe places nothing, the kind's sheet pieces are drawn if
    // it has a sheet.
    if (kind < m_sheets.size())
        pieces(list, m_sheets[kind].sheet, m_sheets[kind].image, frame, mirrored, x, y, colours);
}

void pieces(DrawList& list, const Sheet& sheet, std::uint32_t image, std::string_view frame,
            bool mirrored, double x, double y, std::span<const Rgb> colours) {
    const auto it = sheet.parts.find(frame);
    if (it == sheet.parts.end()) return;
    const double ax = sheet.anchor[0];
    const double ay = sheet.anchor[1];
    for (const PartPiece& piece : it->second) {
        const auto [slot, sx, sy, w, h, dx, dy] = piece;
        // Only slots 0 to 11 that colours covers are tinted. Others get an all-zero tint.
        const Rgb tint = slot >= 0 && slot < 12 && std::size_t(slot) < colours.size()
                             ? colours[std::size_t(slot)]
                             : Rgb{};
        // Mirroring reflects each piece about the anchor column. With ax 10, dx 2, w 6 and x 100,
        // the piece starts at 92 normally and at 102 mirrored.
        const double left = mirrored ? x + ax - dx - w : x + dx - ax;
        // The anchor row sits 1 px above y, so y is the line just below the anchor.
        const double top = y + dy - (ay + 1);
        Draw d = Draw::sprite(image, Rect{sx, sy, w, h}, left, top, 255,
                              mirrored ? FlipHorizontal : FlipNone);
        d.red = tint.red;
        d.green = tint.green;
        d.blue = tint.blue;
        list.push_back(d);
    }
}

}  // namespace kumiro::street
