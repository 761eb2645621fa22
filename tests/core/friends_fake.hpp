/*
 * A test double of Friendly whose characters are Figures in a map keyed by id, each standing at x
 * = 10 × id. who_at, present and together read that map, so the shared rules see exactly what a
 * test has added, removed or linked. Public fields let a test set the clock, the date, the
 * generator, the name pool, away reasons, which friends can be brought and which drop by. link,
 * unlink, hello, heart, bring and summon append a line to log, while relink writes none. befriend
 * goes through double_click, so befriending in tests follows the same rules as a real click.
 */
#pragma once
// A small befriending scene for the friends tests: characters are small numbers standing on
// a line (character n at x = 10 n), and everything the shared rules ask of the scene is
// recorded so a test can see what was asked.
#include <fmt/format.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/friends.hpp"

namespace kumiro::friends_test {

// level is set only by link (to 0), relink and unlink. gain_per_second × seconds is the gain
// together reports, and near is passed through unchanged.
struct Figure {
    double x = 0;
    std::string kind = "salaryman";
    std::optional<std::uint64_t> friend_id;
    std::uint32_t level = 0;
    double gain_per_second = 0;  // what `together` reports
    bool near = false;
};

class FakeScene : public Friendly {
public:
    FakeScene() : m_bonds(make_bonds(street_drop_by)) {}

    // ---- setting the scene up ----
    Character add(std::uint64_t id, std::string kind = "salaryman") {
        // Adding an id that is already present replaces its Figure, dropping any friend link. Its
        // x matches at(id), so a click at at(n) finds character n.
        Figure& f = m_figures[id] = Figure{};
        f.x = double(id) * 10;
        f.kind = std::move(kind);
        return Character{id};
    }
    void remove(std::uint64_t id) { m_figures.erase(id); }
    Figure& figure(std::uint64_t id) { return m_figures.at(id); }
    [[nodiscard]] bool has(std::uint64_t id) const { return m_figures.contains(id); }
    static Point at(std::uint64_t id) { return Point{double(id) * 10, 50}; }

    double time = 0;
    // Day 100, weekday 2, hour 18.5, in the field order met_words reads.
    Met today{100, 2, 18.5};
    Rng random{7};
    std::vector<std::string> pool = {"Mei", "Ren", "Yui", "Sota", "Hina"};
    std::map<std::uint64_t, std::string> reasons;  // away
    std::set<std::uint64_t> bringable;
    std::set<std::uint64_t> dropping;  // drops_by answers true
    std::optional<Character> pointer_on;
    OrderedJson extra = 42;  // the scene's own saved key "extra"
    std::vector<Hint> scene_hints = {{"Passing by", "Every visit counts."}};

    // ---- what the rules asked ----
    std::vector<std::string> log;
    std::vector<Json> restored_with;
    // Characters made by bring get ids from 100 up, which places them at x ≥ 1000, far from the
    // small ids tests add.
    std::uint64_t next_token = 100;

    // ---- Friendly ----
    Bonds& bonds() override { return m_bonds; }
    const Bonds& bonds() const override { return m_bonds; }
    double clock() const override { return time; }
    Met now() const override { return today; }
    Rng& rng() override { return random; }

    bool exists(Character who) const override { return m_figures.contains(who.id); }
    // Only x is checked, within 5 units either side. With 10-unit spacing at most one figure
    // matches, and the map visits ids in ascending order.
    std::optional<Character> who_at(Point p) const override {
        for (const auto& [id, f] : m_figures)
            if (f.x > p.x - 5 && f.x < p.x + 5) return Character{id};
        return std::nullopt;
    }
    std::vector<Presence> present() const override {
        std::vector<Presence> out;
        for (const auto& [id, f] : m_figures)
            if (f.friend_id) out.push_back({Character{id}, *f.friend_id});
        return out;
    }
    FriendProfile profile(Character who) override {
        const Figure& f = m_figures.at(who.id);
        FriendProfile p;
        // Every profile draws a name with new_name, which advances random, so the order of
        // befriending decides who is named what.
        p.name = new_name(m_bonds.circle, random, pool);
        p.what = a(f.kind);
        p.facts = {"One.", "Two.", "Three.", "Four.", "Five."};
        p.look = OrderedJson{{"kind", f.kind}, {"born", who.id}};
        return p;
    }
    void link(Character who, std::uint64_t friend_id) override {
        log.push_back(fmt::format("link {} {}", who.id, friend_id));
        Figure& f = m_figures.at(who.id);
        f.friend_id = friend_id;
        f.level = 0;
    }
    // relink writes no log line, so a restore that re-links characters leaves only its unlinks in
    // log.
    void relink(Character who, std::uint64_t friend_id, std::uint32_t level) override {
        Figure& f = m_figures.at(who.id);
        f.friend_id = friend_id;
        f.level = level;
    }
    void unlink(Character who) override {
        log.push_back(fmt::format("unlink {}", who.id));
        Figure& f = m_figures.at(who.id);
        f.friend_id.reset();
        f.level = 0;
    }
    void hello(Character who) override { log.push_back(fmt::format("hello {}", who.id)); }
    void heart(Character who) override { log.push_back(fmt::format("heart {}", who.id)); }
    std::string here(Character who) const override {
        return fmt::format("Here now, at {}.", m_figures.at(who.id).x);
    }
    std::optional<std::string> away(std::uint64_t friend_id, std::string_view) const override {
        if (const auto it = reasons.find(friend_id); it != reasons.end()) return it->second;
        return std::nullopt;
    }
    // Every request is logged, even one that fails. A brought character is linked by setting
    // friend_id directly, without going through link.
    std::optional<Character> bring(std::uint64_t friend_id, bool called) override {
        log.push_back(fmt::format("bring {} {}", friend_id, called));
        if (!bringable.contains(friend_id)) return std::nullopt;
        const Character who = add(next_token++);
        m_figures[who.id].friend_id = friend_id;
        return who;
    }
    std::string summon(Character who, std::uint64_t friend_id, std::string_view name,
                       bool arrived) override {
        log.push_back(fmt::format("summon {} {} {}", who.id, friend_id, arrived));
        return arrived ? fmt::format("Here comes {}!", name)
                       : fmt::format("{} is right here.", name);
    }
    bool drops_by(std::uint64_t friend_id, std::uint32_t) const override {
        return dropping.contains(friend_id);
    }
    std::vector<Together> together(double seconds) override {
        std::vector<Together> out;
        for (const auto& [id, f] : m_figures)
            if (f.friend_id)
                out.push_back({Character{id}, *f.friend_id, f.gain_per_second * seconds, f.near});
        return out;
    }
    std::optional<Character> hovered() const override { return pointer_on; }
    Point label_at(Character who) const override { return {m_figures.at(who.id).x, 30}; }
    // Writing "extra" here and recording each value passed to restored lets tests check what the
    // scene's own key looked like in a save and after a restore.
    void save_more(OrderedJson& object) const override { object["extra"] = extra; }
    void restored(const Json& value) override { restored_with.push_back(value); }
    std::vector<Hint> own_hints() const override { return scene_hints; }

    // ---- helpers for tests ----
    std::vector<std::string> drain_news() {
        std::vector<std::string> out;
        while (auto note = next_news(m_bonds)) out.push_back(*note);
        return out;
    }
    // Befriends character n (adding it first when needed) and answers the new friend's id.
    std::uint64_t befriend(std::uint64_t n) {
        if (!has(n)) add(n);
        double_click(*this, at(n));
        return *m_figures.at(n).friend_id;
    }

private:
    // The friendship state the shared rules read and change through bonds(). It is built once, in
    // the constructor, from make_bonds(street_drop_by).
    Bonds m_bonds;
    std::map<std::uint64_t, Figure> m_figures;
};

}  // namespace kumiro::friends_test
