// The friendship rules the street and the reef share: befriending, greeting, calling, letting
// go, where a friend is, the album's cards and hints, name labels, and the friendship part of
// every frame. Everything scene-specific goes through `Friendly`.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/friends.hpp"

namespace kumiro {

namespace {

// Nothing is queued for an absent or empty note, so callers can pass the result of `grow` straight
// in.
void queue(Bonds& bonds, std::optional<std::string> note) {
    if (note && !note->empty()) bonds.news.push_back(std::move(*note));
}

// The character now standing for the friend, if one is in the scene.
std::optional<Character> character_of(const Friendly& scene, std::uint64_t friend_id) {
    // Linear scan of the scene's presences; if several characters stand for the same friend, the
    // first one found wins.
    for (const Presence& p : scene.present())
        if (p.friend_id == friend_id) return p.who;
    return std::nullopt;
}

// The friend the character stands for, if any.
std::optional<std::uint64_t> friend_of(const Friendly& scene, Character who) {
    for (const Presence& p : scene.present())
        if (p.who == who) return p.friend_id;
    return std::nullopt;
}

// The six ASCII blanks, tested directly so no locale or sign of `char` is involved.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

// The default visit asks the scene to bring the friend in and only reports it when that succeeds;
// `name` is used only for the text.
std::optional<std::string> Friendly::drop_by(std::uint64_t friend_id, std::string_view name) {
    if (bring(friend_id, true)) return fmt::format("{} comes by", name);
    return std::nullopt;
}

// Stamped with `scene.clock()`, which `double_click` compares against its one-second window.
void remember_press(Friendly& scene, Character who) {
    scene.bonds().pressed = LastPress{who, scene.clock()};
}

// Returns false only when nobody is under the pointer and no press from under a second ago still
// counts. Otherwise the click is used, in this order: greeting a known friend, refusing when the
// circle is full, or making a new friend.
bool double_click(Friendly& scene, Point p) {
    Bonds& bonds = scene.bonds();
    std::optional<Character> who = scene.who_at(p);
    // Someone pressed a moment ago may have walked out from under the pointer; a press kept
    // from before only counts while that same character is still here.
    if (!who && bonds.pressed && scene.clock() - bonds.pressed->at < 1 &&
        scene.exists(bonds.pressed->who))
        who = bonds.pressed->who;
    if (!who) return false;

    // A link is trusted only if the circle still holds that id; otherwise the character is
    // unlinked and befriended anew.
    if (const auto linked = friend_of(scene, *who)) {
        if (find_friend(bonds.circle, *linked) != nullptr) {
            greet(scene, *who, *linked);
            return true;
        }
        // Marked for a friend who is gone: an ordinary character after all.
        scene.unlink(*who);
    }

    // A full circle still counts as handled, so the click ends here with only the notice.
    if (bonds.circle.friends.size() >= max_friends) {
        bonds.news.push_back(
            fmt::format("Your circle here is full ({}). Let someone go in the album to make room.",
                        max_friends));
        return true;
    }

    FriendProfile profile = scene.profile(*who);
    Friend made;
    made.name = std::move(profile.name);
    made.what = std::move(profile.what);
    made.facts = std::move(profile.facts);
    made.look = std::move(profile.look);
    made.met = scene.now();
    made.closeness = 0;
    made.id = new_id(bonds.circle);
    // The id is copied before `made` is moved into the circle.
    const std::uint64_t id = made.id;
    const std::string note = fmt::format("New friend: {}, {}", made.name, made.what);
    bonds.circle.friends.push_back(std::move(made));
    // Clears any greeting time left under this id, so the greeting below is not skipped by the
    // three-second rule in `greet`.
    bonds.greeted.erase(id);
    scene.link(*who, id);
    // `greet` may queue a closeness note from `grow`, which then lands before the "New friend"
    // note.
    greet(scene, *who, id);
    bonds.news.push_back(note);
    if (bonds.circle.friends.size() == 1) bonds.news.emplace_back("Press F to see your friends");
    return true;
}

// Ids not in the circle are ignored. Otherwise `last_friend` is set even when the greeting is
// skipped. Example: greeted at 10.0, a click at 12.5 neither grows closeness nor says hello, while
// one at 13.0 does.
void greet(Friendly& scene, Character who, std::uint64_t friend_id) {
    Bonds& bonds = scene.bonds();
    if (find_friend(bonds.circle, friend_id) == nullptr) return;
    bonds.last_friend = friend_id;
    const double now = scene.clock();
    if (const auto it = bonds.greeted.find(friend_id);
        it != bonds.greeted.end() && now - it->second < 3)
        return;
    bonds.greeted[friend_id] = now;
    queue(bonds, grow(bonds.circle, friend_id, 0.3));
    scene.hello(who);
}

// Returns empty for an unknown id. A friend already here is summoned in place; one with a reason
// to be away returns that reason; otherwise the scene tries to bring them in before giving up.
std::string call(Friendly& scene, std::uint64_t friend_id) {
    const Friend* f = find_friend(scene.bonds().circle, friend_id);
    if (f == nullptr) return {};
    const std::string name = f->name;
    scene.bonds().last_friend = friend_id;
    if (const auto here = character_of(scene, friend_id))
        return scene.summon(*here, friend_id, name, false);
    if (auto reason = scene.away(friend_id, name)) return std::move(*reason);
    if (const auto brought = scene.bring(friend_id, true))
        return scene.summon(*brought, friend_id, name, true);
    return fmt::format("{} can't come just now.", name);
}

// Every character standing for the friend is unlinked before the record goes, so no presence is
// left pointing at a removed id.
void let_go(Friendly& scene, std::uint64_t friend_id) {
    for (const Presence& p : scene.present())
        if (p.friend_id == friend_id) scene.unlink(p.who);
    Bonds& bonds = scene.bonds();
    Circle& circle = bonds.circle;
    if (find_friend(circle, friend_id) != nullptr) {
        std::erase_if(circle.friends, [&](const Friend& f) { return f.id == friend_id; });
        // The id stays spent even when a damaged file left `next_id` behind the ids in use.
        circle.next_id = std::max(circle.next_id, friend_id);
    }
    bonds.greeted.erase(friend_id);
    if (bonds.last_friend == friend_id) bonds.last_friend.reset();
}

// A friend in the scene is described by the scene; an away reason is reshaped for the card; anyone
// else gets the default line.
std::string whereabouts(const Friendly& scene, std::uint64_t friend_id, std::string_view name) {
    if (const auto here = character_of(scene, friend_id)) return scene.here(*here);
    if (const auto reason = scene.away(friend_id, name)) {
        // "Mei is at school until three." reads on her own card as "At school until three."
        std::string_view rest = *reason;
        if (rest.starts_with(name)) rest.remove_prefix(name.size());
        while (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
        if (rest.starts_with("is ")) rest.remove_prefix(3);
        std::string out(rest);
        // Only an ASCII lowercase first letter is raised; anything else stays as it is.
        if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = char(out[0] - 'a' + 'A');
        return out;
    }
    return "Out and about. Call them over!";
}

// The three general hints come first, then the scene's own, with Hearts always last.
std::vector<Hint> hints(const Friendly& scene) {
    std::vector<Hint> out = {
        {"Befriend", fmt::format("Double-click anyone. Up to {} here.", max_friends)},
        {"Say hello", "Click a friend. They answer with a heart, and you grow closer."},
        {"Together",
         "A friend on screen brings you closer; four times as fast with your pointer resting by "
         "them."},
    };
    for (Hint& hint : scene.own_hints()) out.push_back(std::move(hint));
    out.push_back(
        {"Hearts",
         "Five, from just met to best friends, with more to learn about them as you go."});
    return out;
}

namespace {

struct Labelled {
    Character who;
    const Friend* record = nullptr;
};

// The hovered friend comes first, then any friend greeted in the last four seconds. `greeted` is
// also stamped when a heart shows, so hearts get labels too. Duplicates are dropped by name, not
// by id, so two friends sharing a name show one label.
std::vector<Labelled> labelled_friends(const Friendly& scene) {
    const Bonds& bonds = scene.bonds();
    const std::vector<Presence> present = scene.present();
    std::vector<Labelled> out;
    const auto add = [&](const Presence& p) {
        const Friend* f = find_friend(bonds.circle, p.friend_id);
        if (f == nullptr) return;
        if (std::ranges::any_of(out, [&](const Labelled& l) { return l.record->name == f->name; }))
            return;
        out.push_back(Labelled{p.who, f});
    };
    if (const auto hovered = scene.hovered()) {
        const auto it = std::ranges::find(present, *hovered, &Presence::who);
        if (it != present.end()) add(*it);
    }
    const double now = scene.clock();
    for (const Presence& p : present) {
        const auto it = bonds.greeted.find(p.friend_id);
        if (it != bonds.greeted.end() && now - it->second < 4) add(p);
    }
    return out;
}

}  // namespace

// One label per entry of `labelled_friends`, placed where the scene puts that character's label.
std::vector<Label> labels(const Friendly& scene) {
    std::vector<Label> out;
    for (const Labelled& l : labelled_friends(scene)) {
        const Point at = scene.label_at(l.who);
        out.push_back(Label{l.record->name, at.x, at.y});
    }
    return out;
}

// Same entries and order as `labels`, so the two lists line up index by index.
std::vector<Character> labelled(const Friendly& scene) {
    std::vector<Character> out;
    for (const Labelled& l : labelled_friends(scene)) out.push_back(l.who);
    return out;
}

// One card per friend in circle order, each dated against today's day number.
std::vector<Card> cards(const Friendly& scene) {
    const Circle& circle = scene.bonds().circle;
    const std::int64_t today = scene.now().day;
    std::vector<Card> out;
    out.reserve(circle.friends.size());
    for (const Friend& f : circle.friends)
        out.push_back(card(f, today, whereabouts(scene, f.id, f.name)));
    return out;
}

// News comes out in the order it was queued.
std::optional<std::string> next_news(Bonds& bonds) {
    if (bonds.news.empty()) return std::nullopt;
    std::string note = std::move(bonds.news.front());
    bonds.news.pop_front();
    return note;
}

void update_friends(Friendly& scene, double seconds) {
    Bonds& bonds = scene.bonds();
    const double now = scene.clock();
    // Each together entry may grow closeness first, so the level used below already includes this
    // frame's gain.
    for (const Together& t : scene.together(seconds)) {
        if (t.gain > 0) queue(bonds, grow(bonds.circle, t.friend_id, t.gain));
        const auto level = level_of(bonds.circle, t.friend_id);
        // No level means the friend is no longer in the circle, so the character is not relinked.
        if (!level) continue;
        scene.relink(t.who, t.friend_id, *level);
        // Close friends show a heart when you come near, not more than every 25 seconds.
        if (*level >= 3 && t.near) {
            const auto it = bonds.greeted.find(t.friend_id);
            // This shares `greeted` with `greet`, so a heart also starts the three-second window
            // in which clicks do not count as greetings.
            if (it == bonds.greeted.end() || now - it->second >= 25) {
                bonds.greeted[t.friend_id] = now;
                scene.heart(t.who);
            }
        }
    }

    // A frame time that is not a number would stop the timer for good.
    if (!std::isfinite(seconds) || seconds <= 0) return;
    bonds.drop_by_timer -= seconds;
    // The timer must go below zero to fire; landing exactly on zero waits another frame.
    if (!(bonds.drop_by_timer < 0)) return;
    const DropByTimes& times = bonds.drop_by_times;
    // The timer is reset before candidates are looked for, so a round with nobody eligible still
    // waits a whole new interval.
    bonds.drop_by_timer = times.base + times.spread * scene.rng().unit();
    struct Candidate {
        std::uint64_t id = 0;
        std::string name;
    };
    std::vector<Candidate> candidates;
    for (const Friend& f : bonds.circle.friends)
        if (scene.drops_by(f.id, level_of(f.closeness))) candidates.push_back({f.id, f.name});
    if (candidates.empty()) return;
    // The pick is the RNG's next value modulo the candidate count.
    const Candidate& chosen = candidates[scene.rng().next() % candidates.size()];
    queue(bonds, scene.drop_by(chosen.id, chosen.name));
}

}  // namespace kumiro
