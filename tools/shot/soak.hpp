#pragma once
// A long run with a restless user: random clicks, holds with drags, double-clicks, pointer
// moves and menu actions, with every frame's draw list checked for numbers that are not
// finite, and a tally of what the scene said about itself along the way.
#include <cstdint>
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/draw.hpp"
#include "core/rng.hpp"
#include "core/scene.hpp"
#include "core/world.hpp"

namespace kumiro::shot {

struct SoakTally {
    std::uint64_t steps = 0;
    std::uint64_t inputs = 0;
    std::uint64_t actions = 0;
    std::uint64_t bad_draws = 0;  // draw entries with a NaN or an infinity
    std::string first_bad;        // the first status seen with one
    // Seconds spent in each state the status's "cat:" line names (its first word), and
    // seconds asleep (mood "dozing"), petted and playing.
    std::map<std::string, double> cat_modes;
    double cat_asleep = 0;
    double cat_petted = 0;
    double cat_playing = 0;
    // How often each townsperson (by the name or label the status shows) came out.
    std::map<std::string, std::uint64_t> arrivals;
    std::vector<std::pair<double, long>> memory_kb;  // (simulated hour, resident memory)
    // The reef's newcomers (the names its status gives after "new: ") and, once an hour,
    // how many fish and species it counted.
    std::map<std::string, std::uint64_t> newcomers;
    struct Census {
        double hour = 0;
        std::string fish;
        std::string species;
    };
    std::vector<Census> census;
    // The scene's saved text, restored into a fresh scene and saved again, each hour: how
    // often that was tried and how often it came back different (or was refused).
    std::uint64_t saves_checked = 0;
    std::uint64_t saves_differed = 0;
    std::string first_differed;
    // Friends (for scenes that have them): every friend ever in the circle, double-clicks
    // aimed at someone, and at each hourly check how many friends the circle held, how many
    // the fresh scene kept and put back on stage, and how many it lost.
    std::set<std::uint64_t> friends_made;
    std::uint64_t aimed_double_clicks = 0;
    struct FriendCheck {
        double hour = 0;
        std::size_t in_circle = 0;
        std::size_t kept = 0;
        std::size_t put_back = 0;
        std::size_t lost = 0;
    };
    std::vector<FriendCheck> friend_checks;
    std::size_t friends_lost = 0;
};

// A fresh scene of the same kind that has restored `saved`; nothing when it had to leave
// some of it behind.
using Reopen = std::function<std::unique_ptr<Scene>(std::string_view saved)>;

class Soak {
public:
    explicit Soak(std::uint64_t seed, Reopen reopen = {})
        : m_rng(seed), m_reopen(std::move(reopen)) {}

    // Before a step at simulated time t: maybe a pointer event or an action.
    void poke(World& world, double t);
    // After a step: checks the draw list and tallies the status.
    void observe(const DrawList& list, const Scene& scene, double t, double dt);

    [[nodiscard]] const SoakTally& tally() const { return m_tally; }
    [[nodiscard]] std::string report() const;

private:
    void check_saved(const Scene& scene, double t);
    // Looks for someone under the pointer at a few random points; where it found one.
    std::optional<Point> aim(World& world);

    Rng m_rng;
    Reopen m_reopen;
    SoakTally m_tally;
    double m_next_poke = 5;
    double m_release_at = -1;
    Point m_held{};
    std::map<std::string, std::uint64_t> m_out;  // who the status showed last step
    double m_next_memory = 0;
    double m_next_friends = 0;
    std::string m_newest;  // the newcomer the status named last step
};

// The names the status's "people:" line shows out, e.g. "Fumi(going), someone(chatting)".
std::vector<std::string> people_out(std::string_view status);
// The newest species a reef status names ("... | new: violet banded boxfish, 3 flakes ..."),
// or nothing.
std::string newest_species(std::string_view status);
// The number written just before `word` in the status ("49" for " fish" in "49 fish (2
// hiding)"), or nothing.
std::string count_before(std::string_view status, std::string_view word);
// The first word of the status's "cat:" line and its mood, e.g. {"sitting", "idle"}.
std::pair<std::string, std::string> cat_state(std::string_view status);
// True when every number of the entry is finite.
bool finite(const Draw& d);

}  // namespace kumiro::shot
