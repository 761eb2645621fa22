/*
 * Turns people met on the street into friend profiles and implements the Street's side of
 * befriending. A Look (kind, resident flag, outfit, twelve colours, liking, kid and office flags)
 * is written to JSON by look_json when a profile is made and read back by look_of whenever a
 * friend's stored look is needed. Static tables give named residents their description and facts
 * and townspeople their names and quirk lines. The Street methods find persons by id in the crowd,
 * link them to friend ids and decide when a friend is away, drops by or is brought on stage. The
 * `seen` and `on_their_way` sets, shared by link, summon, unlink and together, keep each person's
 * first greeting to once per stay on the street.
 */
#include "core/street/friendship.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/street/crowd.hpp"
#include "core/street/dress.hpp"
#include "core/street/people.hpp"
#include "core/street/street.hpp"

namespace kumiro::street {

namespace {

// A named resident: `kind` is matched against the normalized kind name, `what` is the one-line
// description and `facts` the lines added to its profile.
struct ResidentEntry {
    std::string_view kind;
    std::string_view what;
    std::span<const std::string_view> facts;
};

// Each resident's facts are listed in the order facts_of adds them, after the routine line.
constexpr std::string_view fumi_facts[] = {
    "Has lived on this street longer than anyone.",
    "Kumiro is her favourite. She always stops.",
    "Her back gets stiff; she stops to stretch it.",
};
constexpr std::string_view couple_facts[] = {
    "Out for walks together, most evenings.",
    "Take photos of Kumiro for their phones.",
};
constexpr std::string_view teen_facts[] = {
    "Zips about on an e-scooter in the evenings.",
    "Takes photos of Kumiro.",
};
constexpr std::string_view mom_facts[] = {"Always on her bike, always busy."};
constexpr std::string_view kid_a_facts[] = {
    "Walks home with a friend on a kick scooter.",
    "Waves with a hop.",
};
constexpr std::string_view kid_b_facts[] = {
    "Tags along after a friend, on a kick scooter.",
    "Goes to the school down the hill.",
};
constexpr std::string_view grandpa_facts[] = {
    "Walks his shiba every day, at dawn and at dusk.",
    "The shiba tugs at the leash; he lets it.",
};
constexpr std::string_view salaryman_facts[] = {
    "Commutes to an office in town.",
    "Always on his phone. He bows to it.",
    "Has a soft spot for Kumiro, when he isn't late.",
};
constexpr std::string_view schoolgirl_facts[] = {
    "Cycles to school in the morning and walks home after.",
    "Stops to check her phone.",
};

// Looked up by linear scan; a kind not in this table gets "a neighbour" and no facts.
constexpr ResidentEntry residents[] = {
    {"fumi", "Kumiro's neighbour, with her shopping cart", fumi_facts},
    {"couple", "a couple out for a walk", couple_facts},
    {"teen", "a teen on an e-scooter", teen_facts},
    {"mom", "a mom on her bike", mom_facts},
    {"kid_a", "a kid walking home from school", kid_a_facts},
    {"kid_b", "a kid on a kick scooter", kid_b_facts},
    {"grandpa", "a grandpa with his shiba", grandpa_facts},
    {"salaryman", "a salaryman", salaryman_facts},
    {"schoolgirl", "a high school student", schoolgirl_facts},
};

// Normalizes through resident_kind first, so "schoolgirl_bike" finds the "schoolgirl" entry; the
// pointer is into the static table.
const ResidentEntry* find_resident(std::string_view kind) {
    const std::string_view name = resident_kind(kind);
    for (const ResidentEntry& r : residents)
        if (r.kind == name) return &r;
    return nullptr;
}

// The pool new_name draws from through street_names; a couple takes two names from it.
constexpr std::string_view names[] = {
    "Haruto", "Yui",    "Sota",  "Aoi",    "Ren",     "Hina",   "Yuto",   "Mei",
    "Riku",   "Sakura", "Kaito", "Yuna",   "Daiki",   "Rin",    "Kenji",  "Emi",
    "Takumi", "Nanami", "Hiroshi", "Keiko", "Akira",  "Mariko", "Shota",  "Ayaka",
    "Kazuo",  "Michiko", "Jiro", "Chika",  "Tomo",    "Noriko",
};

// Pairs of quirk key and fact line; facts_of adds the line for each of a kind's quirks that equals
// a key, and unknown quirks add nothing.
constexpr std::string_view quirk_facts[][2] = {
    {"tug", "Their dog tugs at the leash."},
    {"phone_look", "Forever checking their phone."},
    {"photo", "Stops to take photos of things they like."},
    {"back_stretch", "Stops now and then to stretch their back."},
    {"sneeze", "Sneezes a lot. Hay fever, probably."},
    {"hop_wave", "Waves with a hop."},
    {"phone_bow", "Bows on the phone, out of habit."},
};

// Cap on facts_of's list; resizing drops from the end, so the liking and sleep lines are the first
// to go when there are too many.
constexpr std::size_t most_facts = 8;

// For example "shiba_inu" becomes "shiba inu".
std::string blanks_for_underscores(std::string_view piece) {
    std::string out(piece);
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

// Searching resumes at the erase point, so every occurrence goes: "conbini onigiri" with cut
// "conbini " becomes "onigiri".
std::string without_all(std::string text, std::string_view cut) {
    for (std::size_t at = text.find(cut); at != std::string::npos; at = text.find(cut, at))
        text.erase(at, cut.size());
    return text;
}

// Any value other than "weekday" or "weekend", an empty one included, reads as every day.
std::string_view days_words(std::string_view days) {
    if (days == "weekday") return "on weekdays";
    if (days == "weekend") return "at weekends";
    return "every day";
}

// Wraps negative values first: -1 becomes 6 and is not a weekday, while 0 to 4 are.
bool is_weekday(std::int32_t weekday) { return ((weekday % 7) + 7) % 7 < 5; }

// The names friends of the circle already go by, a couple's two counted one by one.
std::vector<std::string> names_in_use(const Circle& circle) {
    std::vector<std::string> out;
    for (const Friend& f : circle.friends) {
        std::string_view name = f.name;
        // Each " & " splits off one name, so "Yui & Ren" yields "Yui" here and "Ren" after the
        // loop.
        for (std::size_t at = name.find(" & "); at != std::string_view::npos;
             at = name.find(" & ")) {
            out.emplace_back(name.substr(0, at));
            name.remove_prefix(at + 3);
        }
        out.emplace_back(name);
    }
    return out;
}

}  // namespace

// ---- the look ----

OrderedJson look_json(const Look& look) {
    // The shape read_value reads back: colours as [r, g, b] arrays, outfit null when there is
    // none.
    OrderedJson colors = OrderedJson::array();
    for (const Rgb& c : look.colors) colors.push_back(OrderedJson::array({c.red, c.green, c.blue}));
    OrderedJson out = OrderedJson::object();
    out["kind"] = look.kind;
    out["resident"] = look.resident;
    out["outfit"] = look.outfit ? outfit_json(*look.outfit) : OrderedJson(nullptr);
    out["colors"] = std::move(colors);
    out["likes"] = look.likes;
    out["kid"] = look.kid;
    out["office"] = look.office;
    return out;
}

// All seven fields are required; the colours go into a fixed 12 by 3 byte array and are copied
// into Rgb only once every field has read.
Checked read_value(const Json& v, Look& out) {
    if (auto ok = expect_object(v, "struct Look"); !ok) return ok;
    std::array<std::array<std::uint8_t, 3>, 12> colors{};
    const Checked ok = read_fields(
        v, required("kind", out.kind), required("resident", out.resident),
        required("outfit", out.outfit), required("colors", colors), required("likes", out.likes),
        required("kid", out.kid), required("office", out.office));
    if (!ok) return ok;
    for (std::size_t i = 0; i < colors.size(); ++i)
        out.colors[i] = Rgb{colors[i][0], colors[i][1], colors[i][2]};
    return ok;
}

// Parses the JSON a friend's profile stored; a look that fails to read gives nullopt, which
// callers treat as an unknown friend.
std::optional<Look> look_of(const Friend& friend_) {
    Look look;
    if (!read_value(Json(friend_.look), look)) return std::nullopt;
    return look;
}

// ---- residents and descriptions ----

std::string_view resident_kind(std::string_view kind) {
    // Both schoolgirl kinds are the same resident, so they share one entry, one routine and one
    // friend.
    return kind == "schoolgirl_bike" ? std::string_view("schoolgirl") : kind;
}

// Unknown kinds get the generic description.
std::string_view resident_what(std::string_view kind) {
    const ResidentEntry* r = find_resident(kind);
    return r ? r->what : std::string_view("a neighbour");
}

// Empty for kinds with no entry.
std::span<const std::string_view> resident_facts(std::string_view kind) {
    const ResidentEntry* r = find_resident(kind);
    return r ? r->facts : std::span<const std::string_view>{};
}

// Splits a label of the form "who w/ what": "local w/ negi" becomes a("neighbour") followed by
// "with negi", and negi is the only piece not passed through a. A label without " w/ " is only
// who.
std::string townsperson(std::string_view label) {
    std::string_view who = label;
    std::string_view what;
    if (const auto at = label.find(" w/ "); at != std::string_view::npos) {
        who = label.substr(0, at);
        what = label.substr(at + 4);
    }
    if (who == "local") who = "neighbour";
    std::string out = a(who);
    if (what.empty()) return out;
    if (what == "negi") return fmt::format("{} with negi", out);
    return fmt::format("{} with {}", out, a(what));
}

std::span<const std::string_view> street_names() { return names; }

// Worked through: 13.5 gives whole 13, minutes 30, h 13, shown 1, "pm", so "1:30 pm"; 24 and 0
// both give "12 am". Minutes are clamped to 59, so 9.999 reads "9:59 am" instead of rolling to
// ten. Non-finite hours read as midnight.
std::string twelve_hour(double hour) {
    if (!std::isfinite(hour)) hour = 0;
    const double whole = std::floor(hour);
    const auto minutes =
        std::int64_t(std::clamp(std::round((hour - whole) * 60), 0.0, 59.0));
    // A schedule may run to 24 (midnight) or past it: read on the next day's clock.
    const std::int64_t h = ((std::int64_t(std::fmod(whole, 24.0)) % 24) + 24) % 24;
    const std::int64_t shown = h % 12 == 0 ? 12 : h % 12;
    const std::string_view half = h < 12 ? "am" : "pm";
    if (minutes == 0) return fmt::format("{} {}", shown, half);
    return fmt::format("{}:{:02} {}", shown, minutes, half);
}

// Collects every schedule slot of every kind whose resident name matches, so both schoolgirl kinds
// add to one sentence, e.g. "Comes by on weekdays between 7:30 am and 8 am, and every day between
// 4 pm and 6 pm." Nullopt when no slot is found.
std::optional<std::string> routine(std::span<const Kind> kinds, std::string_view name) {
    std::vector<std::string> phrases;
    for (const Kind& kind : kinds) {
        if (resident_kind(kind.name) != name) continue;
        for (const Slot& slot : kind.schedule)
            phrases.push_back(fmt::format("{} between {} and {}", days_words(slot.days),
                                          twelve_hour(slot.from), twelve_hour(slot.to)));
    }
    if (phrases.empty()) return std::nullopt;
    return fmt::format("Comes by {}.", fmt::join(phrases, ", and "));
}

// Builds facts in a fixed order: routine and resident facts, one occupation line, one travel line,
// then for townspeople their dog, what they carry, quirks and chattiness, and last the liking and
// sleep lines; the total is capped at most_facts.
std::vector<std::string> facts_of(const Crowd& crowd, const Person& person, const Look& look,
                                  std::string_view age) {
    const Kind& kind = crowd.kinds()[person.kind];
    const std::string_view name = resident_kind(kind.name);
    const bool resident = kind.named;
    std::vector<std::string> facts;

    if (resident) {
        if (auto line = routine(crowd.kinds(), name)) facts.push_back(std::move(*line));
        for (const std::string_view fact : resident_facts(name)) facts.emplace_back(fact);
    }
    // Only one occupation line: kid wins over office, office over elder.
    if (look.kid)
        facts.emplace_back("Goes to school on weekdays, until three.");
    else if (look.office)
        facts.emplace_back("Works in an office in town on weekdays, nine to six.");
    else if (age == "elder")
        facts.emplace_back("Retired, and out for a walk most days.");

    // The kick scooter line is skipped for residents, whose own facts already speak of it.
    if (kind.mode == "escooter")
        facts.emplace_back("Gets about on an e-scooter.");
    else if (kind.mode == "scooter" && !resident)
        facts.emplace_back("Never without the kick scooter.");
    else if (kind.mode == "bike")
        facts.emplace_back("Gets everywhere by bike, ringing the bell at anyone in the way.");

    if (!resident) {
        const Wardrobe& wardrobe = crowd.wardrobe();
        // With no outfit every piece is "", so the dog and carry lines are dropped.
        const auto piece = [&](std::string_view slot) -> std::string_view {
            return person.outfit ? piece_of(wardrobe, *person.outfit, slot) : std::string_view();
        };
        const std::string_view dog = piece("dog");
        // "none" counts as no piece, and the dog line also needs the kind to have a dog.
        if (kind.dog && !dog.empty() && dog != "none")
            facts.push_back(fmt::format("Walks a {} every day.", blanks_for_underscores(dog)));
        const std::string_view carry = piece("carry");
        // The piece name loses underscores and any "conbini " before going through a.
        if (!carry.empty() && carry != "none")
            facts.push_back(fmt::format(
                "Was carrying {} the day you met.",
                a(without_all(blanks_for_underscores(carry), "conbini "))));
        for (const std::string& quirk : kind.quirks)
            for (const auto& [key, fact] : quirk_facts)
                if (quirk == key) facts.emplace_back(fact);
        if (kind.talks) facts.emplace_back("Loves a chat with the neighbours.");
    }

    // Strict thresholds: 0.75 exactly and 0.35 exactly both get the middle line.
    if (look.likes > 0.75)
        facts.emplace_back("Can't walk past Kumiro without stopping.");
    else if (look.likes < 0.35)
        facts.emplace_back("Not much of a cat person, but polite about it.");
    else
        facts.emplace_back("Likes Kumiro, and stops for her when there's time.");
    facts.emplace_back("Up at six, in bed by eleven.");

    if (facts.size() > most_facts) facts.resize(most_facts);
    return facts;
}

// Fills a Look from the person, names the friend without clashing with the circle and stores the
// look as JSON for look_of to read later.
FriendProfile make_profile(const Crowd& crowd, const Person& person, const Circle& circle,
                           Rng& rng) {
    const Kind& kind = crowd.kinds()[person.kind];
    const std::string_view name = resident_kind(kind.name);
    // Kinds without a palette count as adults.
    const std::string_view age = kind.palette ? std::string_view(kind.palette->age) : "adult";

    Look look;
    look.kind = std::string(name);
    look.resident = kind.named;
    look.outfit = person.outfit;
    look.colors = person.colours;
    look.likes = person.liking;
    // A kid by the kind's own flag or by its palette age.
    look.kid = kind.kid || age == "kid";
    // A salaryman always works in an office; anyone else only when their top piece is a suit or a
    // suit with a tie.
    if (kind.name == "salaryman") {
        look.office = true;
    } else if (person.outfit) {
        const std::string_view top = piece_of(crowd.wardrobe(), *person.outfit, "top");
        look.office = top == "suit" || top == "suit_tie";
    }

    FriendProfile profile;
    // Each half of a couple's name is counted as taken.
    std::vector<std::string> taken = names_in_use(circle);
    // Fumi always keeps her own name, whatever the circle holds.
    if (name == "fumi") {
        profile.name = "Fumi";
    } else if (name == "couple") {
        // The first name goes into `taken` so the second draw avoids it.
        std::string first = new_name(circle, rng, street_names(), taken);
        taken.push_back(first);
        std::string second = new_name(circle, rng, street_names(), taken);
        // Only a pool with every name taken can give the same name twice: number the second.
        if (second == first) second = fmt::format("{} 2", second);
        profile.name = fmt::format("{} & {}", first, second);
    } else {
        profile.name = new_name(circle, rng, street_names(), taken);
    }
    // Named kinds use the resident table; townspeople are described from their label, or the kind
    // name when there is no label.
    profile.what = kind.named ? std::string(resident_what(name))
                              : townsperson(kind.label ? std::string_view(*kind.label)
                                                       : std::string_view(kind.name));
    profile.facts = facts_of(crowd, person, look, age);
    profile.look = look_json(look);
    return profile;
}

std::optional<std::string> away_reason(const Look& look, std::string_view name, double hour,
                                       std::int32_t weekday) {
    // Sleep is checked before anything else and on every day: from 23:00 to 5:30, with 5.5 itself
    // counting as awake.
    if (hour < 5.5 || hour >= 23) return fmt::format("{} is asleep. Try in the morning.", name);
    const bool workday = is_weekday(weekday);
    // School (8:30 to 15:00) is checked before work (9:00 to 18:00), both only on weekdays.
    if (look.kid && workday && hour >= 8.5 && hour < 15)
        return fmt::format("{} is at school until three.", name);
    if (look.office && workday && hour >= 9 && hour < 18)
        return fmt::format("{} is at work until six.", name);
    return std::nullopt;
}

// ---- the street's portrait ----

void Street::portrait(std::uint64_t friend_id, double x, double y, double w, double h,
                      DrawList& list) const {
    // The look is nullopt for an unknown friend id and goes to draw_portrait as it is.
    draw_portrait(m_state.crowd, look(friend_id), m_state.light, m_state.art.meta.palettes, x, y, w,
                  h, list);
}

// Reads the friend's stored look afresh on each call.
std::optional<Look> Street::look(std::uint64_t friend_id) const {
    const Friend* f = find_friend(m_state.bonds.circle, friend_id);
    if (f == nullptr) return std::nullopt;
    return look_of(*f);
}

// ---- Friendly ----

Met Street::now() const {
    // The weekday is wrapped into 0 to 6 before the unsigned cast, so a negative weekday cannot
    // become a huge value.
    return Met{m_state.calendar.day, std::uint32_t(((m_state.calendar.weekday % 7) + 7) % 7),
               m_state.hour};
}

// A linear scan matching the character's id against each person's id; the index is only good until
// the crowd's persons change.
std::optional<std::size_t> Street::index_of(Character who) const {
    const auto& persons = m_state.crowd.persons();
    for (std::size_t i = 0; i < persons.size(); ++i)
        if (persons[i].id == who.id) return i;
    return std::nullopt;
}

bool Street::exists(Character who) const { return index_of(who).has_value(); }

// The crowd's hit test returns an index, which is turned back into the person's id.
std::optional<Character> Street::who_at(Point p) const {
    const auto index = m_state.crowd.hit(m_state.stage, p);
    if (!index) return std::nullopt;
    return Character{m_state.crowd.persons()[*index].id};
}

// Only persons already linked to a friend are reported.
std::vector<Presence> Street::present() const {
    std::vector<Presence> out;
    for (const Person& person : m_state.crowd.persons())
        if (person.friend_id) out.push_back({Character{person.id}, *person.friend_id});
    return out;
}

// An empty profile when the person is no longer out; naming draws from the stage's rng, so each
// call advances it.
FriendProfile Street::profile(Character who) {
    const auto index = index_of(who);
    if (!index) return {};
    return make_profile(m_state.crowd, m_state.crowd.persons()[*index], m_state.bonds.circle,
                        m_state.stage.rng);
}

// Marking the person seen here is what keeps together from adding the first-sight bonus and
// greeting on this same visit.
void Street::link(Character who, std::uint64_t friend_id) {
    Person* person = m_state.crowd.find(std::uint32_t(who.id));
    if (person == nullptr) return;
    person->friend_id = friend_id;
    // The welcome for a friend coming by is for a later visit, not for the one on which you
    // met: a new friend starts where befriending puts them.
    m_state.seen.insert(person->id);
}

// Unlike link, relink leaves `seen` alone and ignores the level.
void Street::relink(Character who, std::uint64_t friend_id, std::uint32_t /*level*/) {
    if (Person* person = m_state.crowd.find(std::uint32_t(who.id))) person->friend_id = friend_id;
}

// The on-their-way mark is cleared even when the person is no longer in the crowd.
void Street::unlink(Character who) {
    if (Person* person = m_state.crowd.find(std::uint32_t(who.id))) person->friend_id.reset();
    m_state.on_their_way.erase(std::uint32_t(who.id));
}

// Does nothing for a person who has left.
void Street::hello(Character who) {
    const auto index = index_of(who);
    if (!index) return;
    m_state.crowd.greet(m_state.stage, *index);
    m_state.crowd.say_now(m_state.stage, std::uint32_t(who.id), "heart");
}

void Street::heart(Character who) {
    if (!exists(who)) return;
    m_state.crowd.say_now(m_state.stage, std::uint32_t(who.id), "heart");
}

// "Here now." only while the person's screen x lies in [0, width); a person who has left reads as
// along the street.
std::string Street::here(Character who) const {
    const Person* person = m_state.crowd.find(std::uint32_t(who.id));
    if (person != nullptr) {
        const double x = m_state.stage.screen_x(person->x);
        if (x >= 0 && x < m_state.stage.geo.width) return "Here now.";
    }
    return "Just along the street.";
}

// Nullopt both when the friend is free and when the friend is unknown.
std::optional<std::string> Street::away(std::uint64_t friend_id, std::string_view name) const {
    const auto stored = look(friend_id);
    if (!stored) return std::nullopt;
    return away_reason(*stored, name, m_state.hour, m_state.calendar.weekday);
}

// Spawns a friend on the street. Residents spawn with no outfit and no colours, so their kind
// dresses them; townspeople come back in their stored outfit and colours. A kid_b friend is sent
// as kid_a, and the follower whose leader is the new kid_a takes the friend's name and id.
std::optional<Character> Street::bring(std::uint64_t friend_id, bool /*called*/) {
    const Friend* f = find_friend(m_state.bonds.circle, friend_id);
    if (f == nullptr) return std::nullopt;
    const auto stored = look_of(*f);
    if (!stored) return std::nullopt;
    // She tags along after her friend, who is the one to send.
    const bool tagging = stored->kind == "kid_b";
    const auto kind = m_state.crowd.kind_named(tagging ? std::string_view("kid_a") : stored->kind);
    if (!kind) return std::nullopt;
    const bool dressed = !stored->resident;
    const Outfit* outfit = dressed && stored->outfit ? &*stored->outfit : nullptr;
    const std::span<const Rgb> colours =
        dressed ? std::span<const Rgb>(stored->colors) : std::span<const Rgb>{};
    // The leader is named for the friend except when tagging, when the name goes to the follower
    // below.
    const auto leader = m_state.crowd.spawn_as(m_state.stage, *kind, outfit, colours,
                                               tagging ? std::string() : f->name);
    if (!leader) return std::nullopt;
    std::uint32_t id = *leader;
    if (tagging) {
        const auto behind = std::find_if(
            m_state.crowd.persons().begin(), m_state.crowd.persons().end(),
            [&](const Person& p) { return p.leader == *leader; });
        if (behind == m_state.crowd.persons().end()) return std::nullopt;
        behind->name = f->name;
        id = behind->id;
    }
    // Whoever stands for the friend, leader or follower, carries the friend id.
    if (Person* person = m_state.crowd.find(id)) person->friend_id = friend_id;
    return Character{id};
}

// An on-screen person not yet marked arrived is greeted at once; anyone else who is still out
// walks on, waves and is marked on their way so together does not greet them again. A person who
// has left gets the same "Here comes" reply with nothing done.
std::string Street::summon(Character who, std::uint64_t friend_id, std::string_view name,
                           bool arrived) {
    const auto index = index_of(who);
    if (!arrived && index) {
        const double x = m_state.stage.screen_x(m_state.crowd.persons()[*index].x);
        if (x >= 0 && x < m_state.stage.geo.width) {
            m_state.on_their_way.erase(std::uint32_t(who.id));
            greet(*this, who, friend_id);
            return fmt::format("{} is right here.", name);
        }
    }
    if (index) {
        m_state.crowd.walk_on(*index);
        m_state.crowd.say_hello(m_state.stage, *index, false);
        m_state.on_their_way.insert(std::uint32_t(who.id));
    }
    return fmt::format("Here comes {}!", name);
}

// Checked in order: level 0 never drops by, level 1 residents never do, no drop-in when the
// crowd's groups are at their cap or the friend is already out, and otherwise only when away gives
// no reason.
bool Street::drops_by(std::uint64_t friend_id, std::uint32_t level) const {
    if (level == 0) return false;
    const auto stored = look(friend_id);
    if (!stored) return false;
    if (level == 1 && stored->resident) return false;
    if (m_state.crowd.groups_out() >= m_state.crowd.max_groups()) return false;
    for (const Person& person : m_state.crowd.persons()) {
        if (person.friend_id == friend_id) return false;
        // A resident out but not yet linked is this friend all the same.
        if (stored->resident &&
            resident_kind(m_state.crowd.kinds()[person.kind].name) == stored->kind)
            return false;
    }
    const Friend* f = find_friend(m_state.bonds.circle, friend_id);
    return !away(friend_id, f != nullptr ? std::string_view(f->name) : std::string_view());
}

// For each unlinked person of a named kind, only the first friend in the circle with a matching
// resident look is tried, and it is linked only if no person already carries that id. Links made
// earlier in the loop count as taken for later persons.
void Street::link_residents() {
    auto& persons = m_state.crowd.persons();
    for (Person& person : persons) {
        if (person.friend_id) continue;
        const Kind& kind = m_state.crowd.kinds()[person.kind];
        if (!kind.named) continue;
        const std::string_view name = resident_kind(kind.name);
        for (const Friend& f : m_state.bonds.circle.friends) {
            const auto stored = look_of(f);
            if (!stored || !stored->resident || stored->kind != name) continue;
            const bool taken = std::any_of(persons.begin(), persons.end(), [&](const Person& o) {
                return o.friend_id == f.id;
            });
            if (!taken) person.friend_id = f.id;
            break;
        }
    }
}

// Reports, for each linked person, the closeness gained over `seconds`, taken as 0 when it is not
// finite or not positive. Near the pointer a minute is worth 1.2, otherwise 0.3; 30 seconds near
// gives 0.6. The first time someone is seen on screen adds 0.4, and friends of closeness 3 or more
// wave, with the flag set at 10 or more.
std::vector<Together> Street::together(double seconds) {
    link_residents();
    const double minutes = std::isfinite(seconds) && seconds > 0 ? seconds / 60 : 0;
    const Stage& s = m_state.stage;
    const double width = s.geo.width;
    std::vector<Together> out;
    std::set<std::uint32_t> out_now;
    for (std::size_t i = 0; i < m_state.crowd.persons().size(); ++i) {
        const Person& person = m_state.crowd.persons()[i];
        out_now.insert(person.id);
        if (!person.friend_id) continue;
        const Character who{person.id};
        const std::uint64_t friend_id = *person.friend_id;
        const double x = s.screen_x(person.x);
        // Off-screen persons gain nothing and are not marked seen, so their first-sight bonus
        // waits until they come into view.
        if (!(x >= 0 && x < width)) {
            out.push_back({who, friend_id, 0, false});
            continue;
        }
        const double height = m_state.crowd.kinds()[person.kind].height;
        // Near means within 16 pixels of the snapped x, and from 6 pixels above the head down to 2
        // below the feet.
        const bool near = s.pointer.inside && std::abs(s.pointer.x - s.snapped(x)) < 16 &&
                          s.pointer.y > person.y - height - 6 && s.pointer.y < person.y + 2;
        double gain = (near ? 1.2 : 0.3) * minutes;
        if (m_state.seen.insert(person.id).second) {
            gain += 0.4;
            const Friend* f = find_friend(m_state.bonds.circle, friend_id);
            // Someone already summoned is waving anyway.
            if (f != nullptr && f->closeness >= 3 && !m_state.on_their_way.contains(person.id))
                m_state.crowd.say_hello(m_state.stage, i, f->closeness >= 10);
        }
        out.push_back({who, friend_id, gain, near});
    }
    // Ids no longer in the crowd leave both sets, so a friend who leaves and later comes back is
    // greeted again.
    std::erase_if(m_state.seen, [&](std::uint32_t id) { return !out_now.contains(id); });
    std::erase_if(m_state.on_their_way, [&](std::uint32_t id) { return !out_now.contains(id); });
    return out;
}

std::optional<Character> Street::hovered() const {
    // Nothing is hovered while the pointer is outside the stage.
    if (!m_state.stage.pointer.inside) return std::nullopt;
    return who_at(Point{m_state.stage.pointer.x, m_state.stage.pointer.y});
}

Point Street::label_at(Character who) const {
    const Person* person = m_state.crowd.find(std::uint32_t(who.id));
    // A default point for a person who has left.
    if (person == nullptr) return {};
    return m_state.crowd.label_anchor(m_state.stage, *person);
}

// The friend marks are kept on the crowd's persons, so nothing more is written here.
void Street::save_more(OrderedJson& /*object*/) const {}

void Street::restored(const Json& /*value*/) {
    // The circle may have changed under the persons out: marks for friends no longer in it
    // go, and residents find their friends again.
    for (Person& person : m_state.crowd.persons())
        if (person.friend_id && find_friend(m_state.bonds.circle, *person.friend_id) == nullptr)
            person.friend_id.reset();
    link_residents();
}

// Fixed help texts, which the hours in away_reason bear out.
std::vector<Hint> Street::own_hints() const {
    return {
        {"Passing by", "Every time a friend comes along the street counts."},
        {"In return",
         "Friends wave when they come by, and drop by on their own. Close friends show a heart "
         "when you come near."},
        {"Hours", "Asleep at night. On weekdays, kids are at school and office workers at work."},
    };
}

}  // namespace kumiro::street
