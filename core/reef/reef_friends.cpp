// The reef's side of friendship: which fish or critter a character is, what a new friend is
// called and remembered by, how friends answer, come over, drop by and are put back after a
// restart, and the reef's friend slots of the scene. The shared rules are in
// core/friends.hpp; the looks, names, facts and hours in core/reef/friendship.hpp.
//
// A character is a creature's id, never its index: the shoal and the critters remove and
// add creatures every so often, and an index kept from an earlier frame could by then name
// someone else. Fish ids are even and critter ids odd, so the two never meet.
#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "core/loop.hpp"
#include "core/reef/reef.hpp"

namespace kumiro::reef {

namespace {

// near_pointer is a distance in world pixels from the pointer. The come times are seconds handed
// to the shoal's come.
constexpr double near_pointer = 50;     // px: "resting by" a friend
constexpr double hello_come = 4;        // s a fish comes over after a hello
constexpr double befriended_come = 6;   // ... when just befriended
constexpr double drop_by_come = 10;     // ... when it drops by
constexpr double called_come = 25;      // ... when called

// Eagle rays and sharks are the passers-by: they only come when called and enter from the left. A
// fish's empty plan is never one.
bool passer_by(std::optional<Plan> plan) {
    return plan == Plan::EagleRay || plan == Plan::Shark;
}

// A hopping shrimp is lifted by its hop.
double hop_lift(const Critter& c) {
    // A hopping shrimp rises by up to 3 px. Because of the absolute value, it peaks twice per unit
    // of its timer.
    if (c.plan != Plan::Shrimp || c.state != CritterState::Hopping) return 0;
    return 3 * std::abs(std::sin(2 * std::numbers::pi * c.timer));
}

// A creature without a kind reads as a default Kind, so names, facts and temper can be read
// without a check.
const Kind& kind_of(const KindRef& kind) {
    static const Kind nobody;
    return kind ? *kind : nobody;
}

}  // namespace

// ---- characters ----------------------------------------------------------------------------

Character Reef::character(Who who) const {
    // Fish get even characters and critters odd ones from the same creature id. Example: fish id 5
    // is character 10, critter id 5 is character 11. The index must be valid.
    if (who.what == Who::What::Fish) return Character{2 * m_state.shoal.fish[who.index].id};
    return Character{2 * m_state.critters.critters[who.index].id + 1};
}

// The parity picks the list, and halving recovers the creature id: 11 gives critter 5. There is no
// answer once that creature has left.
std::optional<Who> Reef::find(Character who) const {
    if (who.id % 2 == 0) {
        if (const auto i = m_state.shoal.index_of(who.id / 2)) return Who{Who::What::Fish, *i};
    } else if (const auto i = m_state.critters.index_of(who.id / 2)) {
        return Who{Who::What::Critter, *i};
    }
    return std::nullopt;
}

bool Reef::exists(Character who) const { return find(who).has_value(); }

bool Reef::in_view(double x) const {
    const double w = m_state.meta.size[0];
    // True when x lies less than half a window width from the window's centre along the wrapped
    // world. Example: camera 100, width 400, centre 300; x 450 (150 away) is in view, x 520 (220
    // away) is not.
    return std::abs(wrapped_distance(m_state.camera.x + w / 2, x, m_state.meta.world_width)) <
           w / 2;
}

bool Reef::can_be_seen(const Critter& c) const {
    if (c.plan == Plan::Moray) return c.level >= 0.5;
    if (c.plan == Plan::GardenEel) return c.level > 0.2;
    return true;
}

// Non-finite points hit nothing. Critters are checked before fish. Among critters, the one with
// the smallest hit distance below 1 wins, and on a tie the first in the list wins. Hidden morays
// and garden eels cannot be hit.
std::optional<Character> Reef::who_at(kumiro::Point p) const {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    const double width = m_state.meta.world_width;
    std::optional<std::size_t> best;
    double nearest = 1;
    for (std::size_t i = 0; i < m_state.critters.critters.size(); ++i) {
        const Critter& c = m_state.critters.critters[i];
        if (!can_be_seen(c)) continue;
        const double d = c.hit(p.x, p.y, width);
        if (d < nearest) nearest = d, best = i;
    }
    if (best) return character({Who::What::Critter, *best});
    // A fish is only looked for when no critter was hit.
    if (const auto fish = m_state.shoal.at(p.x, p.y, width))
        return character({Who::What::Fish, *fish});
    return std::nullopt;
}

// Lists every befriended creature with its friend id, fish first and then critters.
std::vector<Presence> Reef::present() const {
    std::vector<Presence> out;
    for (std::size_t i = 0; i < m_state.shoal.fish.size(); ++i)
        if (m_state.shoal.fish[i].friend_)
            out.push_back({character({Who::What::Fish, i}), m_state.shoal.fish[i].friend_id});
    for (std::size_t i = 0; i < m_state.critters.critters.size(); ++i)
        if (m_state.critters.critters[i].friend_)
            out.push_back(
                {character({Who::What::Critter, i}), m_state.critters.critters[i].friend_id});
    return out;
}

Met Reef::now() const {
    // The weekday is brought into 0..6 even when it is negative: −1 becomes ((−1 % 7) + 7) % 7 =
    // 6.
    return Met{m_state.calendar.day, std::uint32_t(((m_state.calendar.weekday % 7) + 7) % 7),
               m_state.hour};
}

// ---- a friend's record ---------------------------------------------------------------------

std::optional<Remembered> Reef::look(std::uint64_t friend_id) const {
    // There is no look when the friend is not in the circle. remember can also come back empty
    // when the saved look does not read.
    const Friend* f = find_friend(m_bonds.circle, friend_id);
    if (f == nullptr) return std::nullopt;
    return remember(*f);
}

bool Reef::awake(std::uint64_t friend_id) const {
    // awake and asleep pass tonight's night flag with the friend's look to the shared rules in
    // friendship.hpp.
    return reef::awake(look(friend_id), m_state.night());
}

std::string Reef::asleep(std::uint64_t friend_id, std::string_view name) const {
    return reef::asleep(look(friend_id), name, m_state.night());
}

// Gives an empty profile once the creature has left. The creature's colours go into look slots 1
// to 4, matching the empty slot 0 in drawing and the i + 1 that bring reads back. A fish's home is
// its home_x, a critter's its current x.
FriendProfile Reef::profile(Character who) {
    const auto found = find(who);
    if (!found) return {};
    Look look;
    KindRef kind;
    double home = 0;
    if (found->what == Who::What::Fish) {
        const Fish& f = m_state.shoal.fish[found->index];
        kind = f.kind;
        home = f.home_x;
        look.outfit = f.outfit;
        for (std::size_t i = 0; i < f.colors.size(); ++i) look.colors[i + 1] = f.colors[i];
    } else {
        const Critter& c = m_state.critters.critters[found->index];
        kind = c.kind;
        home = c.x;
        look.plan = c.plan;
        look.outfit = c.outfit;
        for (std::size_t i = 0; i < c.colors.size(); ++i) look.colors[i + 1] = c.colors[i];
    }
    const Kind& k = kind_of(kind);
    look.kind = Json(k.save());

    FriendProfile profile;
    // The name is drawn from the reef's names with the circle and the reef's rng, so each profile
    // advances the shared random stream.
    profile.name = new_name(m_bonds.circle, m_state.rng, reef_names());
    profile.what = a(k.name);
    profile.facts = facts_of(k, look.plan, home, m_state.meta.den[0], m_state.meta.world_width);
    profile.look = look_json(look);
    return profile;
}

// ---- marks and answers ---------------------------------------------------------------------

namespace {

// A creature's friend mark: whose friend it is (none: 0) and how close, 0..4.
template <typename Creature>
void mark(Creature& creature, bool friend_, std::uint64_t friend_id, std::uint32_t level) {
    creature.friend_ = friend_;
    creature.friend_id = friend_id;
    creature.closeness = level;
}

}  // namespace

// A new friend starts at level 0. Only a fish comes over, taking befriended_come (6 s); a critter
// stays where it is.
void Reef::link(Character who, std::uint64_t friend_id) {
    relink(who, friend_id, 0);
    // A new friend fish leaves its school and comes over to meet you.
    if (const auto found = find(who); found && found->what == Who::What::Fish)
        come_over(found->index, befriended_come);
}

// Does nothing when the creature has left. Otherwise it marks the creature with the friend id and
// closeness level.
void Reef::relink(Character who, std::uint64_t friend_id, std::uint32_t level) {
    const auto found = find(who);
    if (!found) return;
    if (found->what == Who::What::Fish)
        mark(m_state.shoal.fish[found->index], true, friend_id, level);
    else
        mark(m_state.critters.critters[found->index], true, friend_id, level);
}

// Clears the mark to no friend, id 0 and closeness 0. Does nothing when the creature has left.
void Reef::unlink(Character who) {
    const auto found = find(who);
    if (!found) return;
    if (found->what == Who::What::Fish)
        mark(m_state.shoal.fish[found->index], false, 0, 0);
    else
        mark(m_state.critters.critters[found->index], false, 0, 0);
}

void Reef::come_over(std::size_t fish, double seconds) {
    m_state.shoal.come(fish, seconds);
}

void Reef::float_heart(Who who) {
    const kumiro::Point at = top_of(who);
    // The heart starts at top_of's point, with 0 in its last field.
    m_state.symbols.push_back({SymbolKind::Heart, at.x, at.y, 0});
}

// Every hello floats a heart. Crabs and cuttles also wave for 0.8 s, and other critters do nothing
// more. A fish comes over within hello_come (4 s) unless it is asleep.
void Reef::hello(Character who) {
    const auto found = find(who);
    if (!found) return;
    float_heart(*found);
    if (found->what == Who::What::Critter) {
        Critter& c = m_state.critters.critters[found->index];
        if (c.plan == Plan::Crab || c.plan == Plan::Cuttle) {
            c.state = CritterState::Waving;
            c.timer = 0.8;
        }
    } else if (m_state.shoal.fish[found->index].mode != FishMode::Sleep) {
        come_over(found->index, hello_come);
    }
}

void Reef::heart(Character who) {
    if (const auto found = find(who)) float_heart(*found);
}

// Gives the point above the creature where a heart or label goes, by fixed offsets for each plan.
// A moray's point moves along its facing as it leans and is wrapped into the world. A garden eel's
// point rises with how far out it is: level 1 puts it 26 px up.
kumiro::Point Reef::top_of(Who who) const {
    if (who.what == Who::What::Fish) {
        const Fish& f = m_state.shoal.fish[who.index];
        // The fish's own size: the same as how far a click reaches it.
        return {f.x, f.y - hit_radius(f) - 2};
    }
    const Critter& c = m_state.critters.critters[who.index];
    switch (c.plan) {
    case Plan::Slug:
    case Plan::EagleRay: return {c.x, c.y - 14};
    case Plan::Shrimp: return {c.x, c.y - 14 - hop_lift(c)};
    case Plan::Star:
    case Plan::Stingray: return {c.x, c.y - 13};
    case Plan::Squid: return {c.x, c.y - 10};
    case Plan::Cuttle: return {c.x, c.y - 11};
    case Plan::Jelly: return {c.x, c.y - 4};
    case Plan::Shark: return {c.x, c.y - 28};
    case Plan::Crab:
    case Plan::Hermit: return {c.x, c.y - 15};
    case Plan::Moray: {
        const double lean = c.lean();
        return {wrap(c.x + (3 + lean) * c.facing, m_state.meta.world_width), c.y - 0.3 * lean - 6};
    }
    case Plan::GardenEel: return {c.x, c.y - 20 * c.level - 6};
    }
    // A plan not handled above falls back to the creature's own position.
    return {c.x, c.y};
}

std::string Reef::here(Character who) const {
    const auto found = find(who);
    if (!found) return "Somewhere on the reef.";
    if (found->what == Who::What::Critter) {
        const Critter& c = m_state.critters.critters[found->index];
        if (c.passing) return "Passing by right now.";
        return in_view(c.x) ? "Here now." : "Somewhere on the reef.";
    }
    const Fish& f = m_state.shoal.fish[found->index];
    // A fish is on shift when the reef's night matches whether its kind is nocturnal. Off shift it
    // sleeps in the rock.
    const bool shift = m_state.night() == kind_of(f.kind).temper.nocturnal;
    if (shift) return in_view(f.x) ? "Here now." : "Somewhere on the reef.";
    return in_view(f.x) ? "Here, asleep in the rock." : "Asleep in the rock somewhere.";
}

// Nothing when the friend is awake, otherwise the asleep line for it.
std::optional<std::string> Reef::away(std::uint64_t friend_id, std::string_view name) const {
    if (awake(friend_id)) return std::nullopt;
    return asleep(friend_id, name);
}

// ---- coming and going ----------------------------------------------------------------------

std::optional<Character> Reef::bring(std::uint64_t friend_id, bool called) {
    auto remembered = look(friend_id);
    if (!remembered) return std::nullopt;
    const Look& look = remembered->look;
    const double width = m_state.meta.world_width;
    const double v = m_state.meta.size[0];
    const double c = m_state.camera.x;
    const double r = c + v;
    // Every start is wrapped: a camera near the world's seam would put it off the world.
    double x = 0;
    if (passer_by(look.plan)) {
        if (!called) return std::nullopt;
        x = wrap(c - (look.plan == Plan::Shark ? 60 : 30), width);
    } else if (called) {
        x = wrap(r + 50, width);
    } else {
        // An uncalled fish starts anywhere from 40 px past the right edge round to 40 px before
        // the left edge, so it starts out of view. The max keeps the span positive when the world
        // is not wider than the view plus 80. Example: world 2000, view 400 gives a span of 1520.
        x = wrap(r + 40 + m_state.rng.unit() * std::max(width - v - 80, 1.0), width);
    }

    Who who;
    if (!look.plan) {
        const Wardrobe& wardrobe = m_state.wardrobes[std::size_t(Family::Fish)].wardrobe;
        std::size_t index = 0;
        // A called fish arrives by the shoal's own route into the view, without using x. An
        // uncalled one is placed as a loner at x.
        if (called) {
            index = m_state.shoal.arrive(m_state.rng, wardrobe, remembered->kind, m_state.ground,
                                         m_state.view());
        } else {
            index =
                m_state.shoal.add_loner(m_state.rng, wardrobe, remembered->kind, m_state.ground, x);
        }
        Fish& f = m_state.shoal.fish[index];
        f.outfit = look.outfit;
        // The remembered colours come back from slots 1 to 4, the reverse of profile.
        for (std::size_t i = 0; i < f.colors.size(); ++i) f.colors[i] = look.colors[i + 1];
        who = {Who::What::Fish, index};
    } else {
        const Plan plan = *look.plan;
        const Wardrobe& wardrobe = m_state.wardrobes[std::size_t(plan_family(plan))].wardrobe;
        const auto index = m_state.critters.place(m_state.rng, wardrobe, remembered->kind, plan,
                                                  m_state.ground, x, width);
        // If no critter could be placed, nobody is brought.
        if (!index) return std::nullopt;
        Critter& cr = m_state.critters.critters[*index];
        // Passers-by are made to face right, since they start left of the view.
        if (passer_by(plan)) cr.facing = 1;
        cr.outfit = look.outfit;
        for (std::size_t i = 0; i < cr.colors.size(); ++i) cr.colors[i] = look.colors[i + 1];
        who = {Who::What::Critter, *index};
    }
    const Character brought = character(who);
    // The new creature is marked with the friend's stored level, or 0 when the circle has none.
    relink(brought, friend_id, level_of(m_bonds.circle, friend_id).value_or(0));
    return brought;
}

// Does nothing for a bad index or a fish already in view. Otherwise it compares the wrapped
// distances to the left and right edges and puts the fish 20 px beyond the nearer one, with y kept
// within 60..150.
void Reef::to_the_edge(std::size_t index) {
    if (index >= m_state.shoal.fish.size()) return;
    Fish& f = m_state.shoal.fish[index];
    if (in_view(f.x)) return;
    const double width = m_state.meta.world_width;
    const double c = m_state.camera.x;
    const double r = c + m_state.meta.size[0];
    // The nearer edge the short way round, on either side of the seam.
    const double to_left = std::abs(wrapped_distance(c, f.x, width));
    const double to_right = std::abs(wrapped_distance(f.x, r, width));
    f.x = wrap(to_left < to_right ? c - 20 : r + 20, width);
    f.y = std::clamp(f.y, 60.0, 150.0);
}

std::string Reef::summon(Character who, std::uint64_t friend_id, std::string_view name,
                         bool /*arrived*/) {
    // A sleeping friend answers with its asleep line before anything moves. A friend whose
    // creature has left cannot come.
    if (!awake(friend_id)) return asleep(friend_id, name);
    const auto found = find(who);
    if (!found) return fmt::format("{} can't come just now.", name);
    if (found->what == Who::What::Critter) {
        const Critter& c = m_state.critters.critters[found->index];
        if (c.passing) return fmt::format("Here comes {}!", name);
        if (!in_view(c.x)) {
            // Those who keep to one spot are visited: the view goes over to them.
            m_state.camera.target =
                wrap(c.x - m_state.meta.size[0] / 2.0, m_state.meta.world_width);
            m_state.camera.panning = false;
        }
        // Forgetting the greeting lets greet run again for this summons.
        m_bonds.greeted.erase(friend_id);
        greet(*this, who, friend_id);
        return fmt::format("Here's {}.", name);
    }
    // A fish out of view is first set just past the nearer edge, so it can swim in within
    // called_come (25 s).
    to_the_edge(found->index);
    come_over(found->index, called_come);
    return fmt::format("Here comes {}!", name);
}

bool Reef::drops_by(std::uint64_t friend_id, std::uint32_t level) const {
    // Only friends at level 2 or more who are awake drop by. A fish already here drops by only
    // when out of view. A critter already here never does.
    if (level < 2 || !awake(friend_id)) return false;
    for (const Fish& f : m_state.shoal.fish)
        if (f.friend_ && f.friend_id == friend_id) return !in_view(f.x);
    for (const Critter& c : m_state.critters.critters)
        if (c.friend_ && c.friend_id == friend_id) return false;
    // Absent: fish and passers-by come; crabs, eels and shrimp never leave home.
    const auto remembered = look(friend_id);
    if (!remembered) return false;
    return !remembered->look.plan || passer_by(remembered->look.plan);
}

std::optional<std::string> Reef::drop_by(std::uint64_t friend_id, std::string_view name) {
    std::optional<Character> who;
    // If the friend is present, the last matching presence is used. Otherwise it is brought as if
    // called, which a failed placement or missing look can refuse.
    for (const Presence& p : present())
        if (p.friend_id == friend_id) who = p.who;
    if (!who) who = bring(friend_id, true);
    if (!who) return std::nullopt;
    // A fish is brought to the nearer edge and comes over within drop_by_come (10 s). A critter
    // only gets the message.
    if (const auto found = find(*who); found && found->what == Who::What::Fish) {
        to_the_edge(found->index);
        come_over(found->index, drop_by_come);
    }
    return fmt::format("{} dropped by", name);
}

// ---- time together -------------------------------------------------------------------------

std::vector<Together> Reef::together(double seconds) {
    // Zero, negative or non-finite seconds give no time credit, though flake credit still counts.
    const double minutes = std::isfinite(seconds) && seconds > 0 ? seconds / 60 : 0;
    const double width = m_state.meta.world_width;
    const bool pointer =
        m_state.pointer && std::isfinite(m_state.pointer_x) && std::isfinite(m_state.pointer_y);
    // The pointer counts only when it is present and both its coordinates are finite. Its window x
    // is turned into world x.
    const double px = m_state.world_x(m_state.pointer_x);
    const double py = m_state.pointer_y;
    const auto near = [&](double x, double y) {
        return pointer && std::hypot(wrapped_distance(px, x, width), y - py) < near_pointer;
    };

    std::vector<Together> out;
    for (std::size_t i = 0; i < m_state.shoal.fish.size(); ++i) {
        Fish& f = m_state.shoal.fish[i];
        // Flakes count from the last call on, for every fish: one befriended now brings no
        // meal from before.
        const double flakes = f.flakes_eaten;
        // Eaten flakes are reset for every fish before the friend check, so flakes eaten by a fish
        // that is not yet a friend are thrown away.
        f.flakes_eaten = 0;
        if (!f.friend_) continue;
        // Each flake is worth 0.25. Example: 2 flakes and 30 s near the pointer give 0.5 + 1.2 ·
        // 0.5 = 1.1. Far from the pointer the same time gives 0.5 + 0.3 · 0.5 = 0.65.
        Together t{character({Who::What::Fish, i}), f.friend_id, 0.25 * flakes, false};
        // Only a fish in view and not hidden earns time. A hidden or distant friend still gets an
        // entry, with its flake gain only.
        if (in_view(f.x) && f.hidden <= 0.5) {
            t.near = near(f.x, f.y);
            t.gain += (t.near ? 1.2 : 0.3) * minutes;
        }
        out.push_back(t);
    }
    for (std::size_t i = 0; i < m_state.critters.critters.size(); ++i) {
        const Critter& c = m_state.critters.critters[i];
        if (!c.friend_) continue;
        Together t{character({Who::What::Critter, i}), c.friend_id, 0, false};
        // A hermit hiding in its shell counts as unseen, like a moray or garden eel that is not
        // out. A hopping shrimp is measured at its lifted y.
        const bool seen = can_be_seen(c) &&
                          !(c.plan == Plan::Hermit && c.state == CritterState::Hiding);
        if (seen && in_view(c.x)) {
            t.near = near(c.x, c.y - hop_lift(c));
            t.gain = (t.near ? 1.2 : 0.3) * minutes;
        }
        out.push_back(t);
    }
    return out;
}

// There is no hovered character without a pointer. Otherwise who_at is asked at the pointer's
// world position.
std::optional<Character> Reef::hovered() const {
    if (!m_state.pointer) return std::nullopt;
    return who_at({m_state.world_x(m_state.pointer_x), m_state.pointer_y});
}

kumiro::Point Reef::label_at(Character who) const {
    const auto found = find(who);
    if (!found) return {};
    const double width = m_state.meta.world_width;
    const kumiro::Point top = top_of(*found);
    // A window x: just left of the window comes out negative, not a world away.
    double x = wrap(top.x - m_state.camera.x, width);
    if (x > width - 160) x -= width;
    return {x, top.y};
}

// These hints explain feeding, what friends do in return, and their hours. They state the same
// rules as together, drops_by and the awake checks.
std::vector<Hint> Reef::own_hints() const {
    return {
        {"Feeding", "Click the water near a friend: every flake they eat counts."},
        {"In return",
         "Friends swim over to your pointer, come far for food, and drop by on their own. Close "
         "friends show a heart when you come near."},
        {"Hours", "Fish keep day or night hours. Crabs, eels and shrimp never leave home."},
    };
}

// ---- the reef's portrait -------------------------------------------------------------------

void Reef::portrait(std::uint64_t friend_id, double x, double y, double w, double h,
                    DrawList& list) const {
    // The look may be empty when the friend is unknown, and draw_portrait is handed it as it is.
    draw_portrait(m_state.wardrobes, look(friend_id), m_state.clock, x, y, w, h, list);
}

}  // namespace kumiro::reef
