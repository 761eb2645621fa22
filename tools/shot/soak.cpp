/*
 * Drives a scene through a long simulated run as a restless user and tallies what it sees. Before
 * each step the caller calls poke, which may send pointer events through the World or run a scene
 * action. After the step the caller calls observe, which scans the draw list for non-finite
 * numbers and parses the scene's status text with the free parsers here. A press held across calls
 * to poke lives in m_release_at and m_held. observe keeps the previous step's people and newcomer
 * so that it counts changes, and runs its friend, memory, census and save checks on its own
 * simulated-time timers; report turns the accumulated tally into text.
 */
#include "tools/shot/soak.hpp"

#include <fmt/format.h>

#include <cmath>
#include <fstream>

#include "core/friends.hpp"

namespace kumiro::shot {
namespace {

constexpr std::string_view separator = " \xc2\xb7 ";  // " · "

// Returns the rest of the first line of status that starts with prefix, or an empty view when no
// line does. Looping while at <= size also tests a last line that has no newline, and each pass
// jumps past the newline, so an empty status ends after one pass.
std::string_view line_after(std::string_view status, std::string_view prefix) {
    std::size_t at = 0;
    while (at <= status.size()) {
        const std::size_t end = std::min(status.find('\n', at), status.size());
        const std::string_view line = status.substr(at, end - at);
        if (line.starts_with(prefix)) return line.substr(prefix.size());
        at = end + 1;
    }
    return {};
}

// Reads the second field of /proc/self/statm, the resident set in pages, and returns 0 when the
// file cannot be read or parsed.
long resident_kb() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(in >> pages >> resident)) return 0;
    // Each page counts as 4 KB, so 1000 resident pages report 4000.
    return resident * 4;
}

}  // namespace

std::vector<std::string> people_out(std::string_view status) {
    std::string_view line = line_after(status, "people: ");
    const std::size_t out = line.find(" out: ");
    if (out == std::string_view::npos) return {};
    // Steps past the six characters of " out: ". Below, anything from the last separator on is a
    // following field and is cut off, which leaves only the list.
    line.remove_prefix(out + 6);
    const std::size_t last = line.rfind(separator);
    if (last != std::string_view::npos) line = line.substr(0, last);
    std::vector<std::string> names;
    // A list reading "nobody" yields no names.
    if (line == "nobody") return names;
    // Entries are "name(doing)" joined by ", ".
    std::size_t at = 0;
    // Each name runs from at to the next '(', and the loop then jumps past the next ')' and an
    // optional ", ". "Fumi(going), someone(chatting)" yields Fumi, then someone. A missing '(' or
    // ')' stops the loop with the names found so far, and a repeated name is kept each time.
    while (at < line.size()) {
        const std::size_t open = line.find('(', at);
        if (open == std::string_view::npos) break;
        names.emplace_back(line.substr(at, open - at));
        const std::size_t close = line.find(')', open);
        if (close == std::string_view::npos) break;
        at = close + 1;
        if (line.substr(at).starts_with(", ")) at += 2;
    }
    return names;
}

// The first field is the mode and the second is the mood. With no separator the whole line is the
// mode and the mood is empty. With only one separator, rest.find gives npos and the mood runs to
// the end of the line.
std::pair<std::string, std::string> cat_state(std::string_view status) {
    const std::string_view line = line_after(status, "cat: ");
    const std::size_t first = line.find(separator);
    if (first == std::string_view::npos) return {std::string(line), ""};
    const std::string_view rest = line.substr(first + separator.size());
    const std::size_t second = rest.find(separator);
    return {std::string(line.substr(0, first)), std::string(rest.substr(0, second))};
}

// Searches the whole status rather than one line, and takes the text up to the next comma, or to
// the end when there is none.
std::string newest_species(std::string_view status) {
    constexpr std::string_view mark = " | new: ";
    const std::size_t at = status.find(mark);
    if (at == std::string_view::npos) return {};
    const std::string_view rest = status.substr(at + mark.size());
    return std::string(rest.substr(0, rest.find(',')));
}

// Uses only the first occurrence of word. Walking back over ASCII digits, "49 fish (2 hiding)"
// with " fish (" gives "49". A word with no digit right before it gives an empty string.
std::string count_before(std::string_view status, std::string_view word) {
    const std::size_t at = status.find(word);
    if (at == std::string_view::npos) return {};
    std::size_t start = at;
    while (start > 0 && status[start - 1] >= '0' && status[start - 1] <= '9') --start;
    return std::string(status.substr(start, at - start));
}

bool finite(const Draw& d) {
    return std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.w) && std::isfinite(d.h);
}

// Works only on scenes that are Friendly, because hovered() comes from that interface. Each try
// moves the pointer through world.input, so when all 40 tries fail the pointer is left at the last
// random point.
std::optional<Point> Soak::aim(World& world) {
    const auto* friendly = dynamic_cast<const Friendly*>(&world.scene());
    if (friendly == nullptr) return std::nullopt;
    const Size size = world.scene().size();
    for (int tries = 0; tries < 40; ++tries) {
        const Point q{m_rng.range(0, size.width), m_rng.range(0, size.height)};
        world.input({InputKind::Move, q.x, q.y});
        if (friendly->hovered()) return q;
    }
    return std::nullopt;
}

// While a press is held, no new poke starts until its release. Otherwise a poke comes due at
// m_next_poke, which starts at 5.
void Soak::poke(World& world, double t) {
    Scene& scene = world.scene();
    if (m_release_at >= 0) {
        if (t >= m_release_at) {
            world.input({InputKind::Release, m_held.x, m_held.y});
            m_release_at = -1;
            // The release is what counts a hold as one input; the drags in between are not
            // counted.
            ++m_tally.inputs;
        } else if (m_rng.chance(0.3)) {
            // A held press wanders: a stroke on the cat or the feather dangled about.
            m_held.x += m_rng.range(-6, 6);
            m_held.y += m_rng.range(-4, 4);
            world.input({InputKind::Drag, m_held.x, m_held.y});
        }
        return;
    }
    if (t < m_next_poke) return;
    // The next poke is set before the kind is chosen, so an action poke with nothing to act on
    // still waits its turn.
    m_next_poke = t + m_rng.range(2, 40);
    const Size size = scene.size();
    // Characters get most of the attention, as they would from a person.
    Point p{m_rng.range(0, size.width), m_rng.range(0, size.height)};
    // In 60% of pokes, up to 40 random points are tried for one over a character. When none is
    // found, p stays the first random point.
    if (m_rng.chance(0.6)) {
        for (int tries = 0; tries < 40; ++tries) {
            const Point q{m_rng.range(0, size.width), m_rng.range(0, size.height)};
            if (scene.has_character(q.x, q.y)) {
                p = q;
                break;
            }
        }
    }
    // One draw picks the kind: below 0.12 a scene action (12%), up to 0.5 a click (38%), up to 0.6
    // a double-click (10%), up to 0.95 a hold (35%), otherwise the pointer leaving (5%).
    const double what = m_rng.unit();
    if (what < 0.12) {
        const auto actions = scene.actions();
        if (!actions.empty()) {
            scene.act(actions[m_rng.below(actions.size())].key);
            ++m_tally.actions;
        }
        return;
    }
    ++m_tally.inputs;
    // Every pointer kind first moves the pointer to p, so the scene sees the hover before any
    // press.
    world.input({InputKind::Move, p.x, p.y});
    if (what < 0.5) {
        world.input({InputKind::Click, p.x, p.y});
    } else if (what < 0.6) {
        // Most double-clicks are meant for someone: a friend to be.
        if (m_rng.chance(0.7)) {
            // In 70% of double-clicks, aim searches for someone who reacts to hovering. When it
            // finds one, the click pair goes to that point; otherwise it goes to p.
            if (const auto someone = aim(world)) {
                p = *someone;
                ++m_tally.aimed_double_clicks;
            }
        }
        // A single Click is sent before the DoubleClick.
        world.input({InputKind::Click, p.x, p.y});
        world.input({InputKind::DoubleClick, p.x, p.y});
    } else if (what < 0.95) {
        world.input({InputKind::Hold, p.x, p.y});
        m_held = p;
        // The hold lasts 0.3 to 9 simulated seconds, and until then poke only drags or releases.
        m_release_at = t + m_rng.range(0.3, 9);
    } else {
        world.input({InputKind::Leave, 0, 0});
    }
}

void Soak::observe(const DrawList& list, const Scene& scene, double t, double dt) {
    ++m_tally.steps;
    std::uint64_t bad = 0;
    for (const Draw& d : list)
        if (!finite(d)) ++bad;
    const std::string status = scene.status();
    // Only the first step with a non-finite draw records its status; later ones just add to the
    // count.
    if (bad > 0 && m_tally.bad_draws == 0) m_tally.first_bad = status;
    m_tally.bad_draws += bad;

    const auto [mode, mood] = cat_state(status);
    // Time is weighted by dt, so each total is in simulated seconds, not steps.
    if (!mode.empty()) m_tally.cat_modes[mode] += dt;
    if (mood == "dozing") m_tally.cat_asleep += dt;
    const std::string_view cat_line = line_after(status, "cat: ");
    if (cat_line.find("petted") != std::string_view::npos) m_tally.cat_petted += dt;
    // "petted" counts when it appears anywhere on the line, "playing" only when it is at the end.
    if (cat_line.ends_with("playing")) m_tally.cat_playing += dt;

    // Counts each name on this step's people line, and any count above the previous step's is
    // added to arrivals. With {Fumi:1} before and {Fumi:2, Aki:1} now, Fumi and Aki each get one.
    // Someone who leaves and comes back counts again, because m_out is replaced every step.
    std::map<std::string, std::uint64_t> out;
    for (std::string& name : people_out(status)) ++out[std::move(name)];
    for (const auto& [name, count] : out) {
        const auto before = m_out.find(name);
        const std::uint64_t had = before == m_out.end() ? 0 : before->second;
        if (count > had) m_tally.arrivals[name] += count - had;
    }
    m_out = std::move(out);

    // A species counts when it differs from the last one named. A status without a "new:" part
    // keeps m_newest, so a species counts again only if another was named in between.
    if (std::string newest = newest_species(status); !newest.empty()) {
        if (newest != m_newest) ++m_tally.newcomers[newest];
        m_newest = std::move(newest);
    }

    // Friend ids are gathered once per simulated minute, and the set keeps each id once.
    if (t >= m_next_friends) {
        for (const Card& card : scene.friends()) m_tally.friends_made.insert(card.id);
        m_next_friends = t + 60;
    }

    // m_next_memory starts at 0, so the first observe takes memory, census and save readings, then
    // once per simulated hour; hours are stored as t / 3600.
    if (t >= m_next_memory) {
        m_tally.memory_kb.emplace_back(t / 3600, resident_kb());
        const std::string fish = count_before(status, " fish (");
        if (!fish.empty())
            m_tally.census.push_back({t / 3600, fish, count_before(status, " species")});
        check_saved(scene, t);
        m_next_memory = t + 3600;
    }
}

// Runs only with a Reopen and a scene whose save gives text. When the fresh scene is null, again
// stays empty.
void Soak::check_saved(const Scene& scene, double t) {
    if (!m_reopen) return;
    const std::optional<std::string> saved = scene.save();
    if (!saved) return;
    ++m_tally.saves_checked;
    const std::unique_ptr<Scene> fresh = m_reopen(*saved);
    const std::optional<std::string> again =
        fresh ? fresh->save() : std::optional<std::string>{};

    // Every friend of the circle must be in the fresh scene's circle too.
    const std::vector<Card> live = scene.friends();
    // The friend check is skipped when neither circle has anyone. lost counts the live ids the
    // fresh circle lacks, or all of them when there is no fresh scene.
    if (!live.empty() || (fresh && !fresh->friends().empty())) {
        SoakTally::FriendCheck check;
        check.hour = t / 3600;
        check.in_circle = live.size();
        for (const Card& card : live) m_tally.friends_made.insert(card.id);
        if (fresh) {
            std::set<std::uint64_t> kept;
            for (const Card& card : fresh->friends()) kept.insert(card.id);
            check.kept = kept.size();
            for (const Card& card : live)
                if (!kept.contains(card.id)) ++check.lost;
            // put_back is filled only when the fresh scene is Friendly; otherwise it stays 0.
            if (const auto* friendly = dynamic_cast<const Friendly*>(fresh.get()))
                check.put_back = friendly->present().size();
        } else {
            check.lost = live.size();
        }
        m_tally.friends_lost += check.lost;
        m_tally.friend_checks.push_back(check);
    }

    // The optionals are equal only when again holds the same text, so an empty again always
    // differs and is recorded as refused.
    if (again == saved) return;
    ++m_tally.saves_differed;
    if (m_tally.first_differed.empty())
        m_tally.first_differed = again ? "saved:\n" + *saved + "\nagain:\n" + *again
                                       : "refused:\n" + *saved;
}

// Each section appears only when it has data, and each list ends with a comma that pop_back
// removes.
std::string Soak::report() const {
    const SoakTally& s = m_tally;
    std::string text = fmt::format("steps {} · inputs {} · actions {} · non-finite draws {}",
                                   s.steps, s.inputs, s.actions, s.bad_draws);
    if (!s.first_bad.empty()) text += "\nfirst non-finite draw at: " + s.first_bad;
    // The cat's day and who came out are the street's; other scenes have neither.
    if (!s.cat_modes.empty()) {
        double total = 0;
        for (const auto& [mode, seconds] : s.cat_modes) total += seconds;
        text += "\nthe cat's day:";
        for (const auto& [mode, seconds] : s.cat_modes)
            text += fmt::format(" {} {:.1f}%", mode, total > 0 ? 100 * seconds / total : 0.0);
        text += fmt::format("\n  asleep {:.1f} h · petted {:.1f} min · playing {:.1f} min",
                            s.cat_asleep / 3600, s.cat_petted / 60, s.cat_playing / 60);
    }
    if (!s.arrivals.empty()) {
        text += "\nwho came out:";
        for (const auto& [name, count] : s.arrivals) text += fmt::format(" {} {},", name, count);
        text.pop_back();
    }
    if (!s.newcomers.empty()) {
        text += fmt::format("\nnew species met: {}", s.newcomers.size());
        text += "\nfish and species by the hour:";
        for (const auto& c : s.census)
            text += fmt::format(" {:.0f}h {}/{},", c.hour, c.fish, c.species);
        text.pop_back();
    }
    if (s.saves_checked > 0)
        text += fmt::format("\nsaved, restored and saved again: {} times, {} different",
                            s.saves_checked, s.saves_differed);
    if (!s.first_differed.empty()) text += "\nfirst difference: " + s.first_differed;
    if (!s.friends_made.empty() || s.aimed_double_clicks > 0) {
        text += fmt::format("\nfriends: {} made ({} double-clicks aimed at someone), {} lost",
                            s.friends_made.size(), s.aimed_double_clicks, s.friends_lost);
        text += "\nfriends by the hour (in the circle/kept by a fresh scene/put back):";
        for (const auto& c : s.friend_checks)
            text += fmt::format(" {:.0f}h {}/{}/{},", c.hour, c.in_circle, c.kept, c.put_back);
        if (!s.friend_checks.empty()) text.pop_back();
    }
    text += "\nresident memory:";
    for (const auto& [hour, kb] : s.memory_kb) text += fmt::format(" {:.0f}h {} KB,", hour, kb);
    text.pop_back();
    text += "\n";
    return text;
}

}  // namespace kumiro::shot
