#pragma once
// The Reef: a coral garden wider than the window that wraps round, with a shoal of fish, the
// critters, a shy octopus in her den and the ambient life of the water. This is the scene
// itself: how it is built from its assets, and the adapter of its state (state.hpp) to the
// scene and to friendship: the order each frame runs the parts in, the drawing, the pointer,
// the status line and the menu's actions. The parts live beside it.
#include <array>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets.hpp"
#include "core/backdrop.hpp"
#include "core/friendly_scene.hpp"
#include "core/friends.hpp"
#include "core/reef/critters.hpp"
#include "core/reef/effects.hpp"
#include "core/reef/fish.hpp"
#include "core/reef/friendship.hpp"
#include "core/reef/ground.hpp"
#include "core/reef/kinds.hpp"
#include "core/reef/life.hpp"
#include "core/reef/meta.hpp"
#include "core/reef/octopus.hpp"
#include "core/reef/state.hpp"
#include "core/reef/view.hpp"
#include "core/rng.hpp"
#include "core/scene.hpp"
#include "core/sky.hpp"

namespace kumiro::reef {

// One of the reef's creatures as this frame knows it: a fish or a critter, by index.
struct Who {
    enum class What : std::uint8_t { Fish, Critter };
    What what = What::Fish;
    std::size_t index = 0;
};

// The reef's time-of-day word: "night", "dawn", "day", "dusk", or "twilight" between two.
std::string_view time_of_day(double hour);

class Reef final : public FriendlyScene {
public:
    // Reads "reef/scene.json", the sheets and the wardrobes through `loader`; fails with the
    // loader's or a reader's message.
    static std::expected<std::unique_ptr<Scene>, std::string> create(const Loader& loader,
                                                                      std::uint64_t seed);
    // The same, for tests and tools that look inside.
    static std::expected<std::unique_ptr<Reef>, std::string> open(const Loader& loader,
                                                                   std::uint64_t seed);
    ~Reef() override;

    std::vector<std::string> images() const override;
    Size size() const override;
    void set_device_pixels(double pixels) override;
    void set_hour(double hour) override;
    void set_calendar(const Calendar& calendar) override;
    void set_density(std::uint32_t level) override;
    void set_panning(bool on) override;
    void input(const Input& event) override;
    void update(double seconds) override;
    double longest_step() const override;
    void draw(DrawList& list) override;
    std::string status() const override;
    bool has_character(double x, double y) const override;
    bool wants_full_frame_rate() const override;
    std::vector<Action> actions() const override;
    void act(std::string_view key) override;
    std::optional<IconRequest> icon() const override;
    std::string guide() const override;

    // The friend slots come from FriendlyScene; the portrait is the reef's own, and a
    // restore is damaged also when the octopus's fondness in it was not hers.
    bool restore(std::string_view text) override;
    void portrait(std::uint64_t friend_id, double x, double y, double w, double h,
                  DrawList& list) const override;

    // Friendly: what only the reef can do with its fish and critters (reef_friends.cpp).
    // A character is a fish's or a critter's id, never an index: indexes shift as
    // creatures come and go.
    Bonds& bonds() override { return m_bonds; }
    const Bonds& bonds() const override { return m_bonds; }
    double clock() const override { return m_state.clock; }
    Met now() const override;
    Rng& rng() override { return m_state.rng; }
    bool exists(Character who) const override;
    std::optional<Character> who_at(kumiro::Point p) const override;
    std::vector<Presence> present() const override;
    FriendProfile profile(Character who) override;
    void link(Character who, std::uint64_t friend_id) override;
    void relink(Character who, std::uint64_t friend_id, std::uint32_t level) override;
    void unlink(Character who) override;
    void hello(Character who) override;
    void heart(Character who) override;
    std::string here(Character who) const override;
    std::optional<std::string> away(std::uint64_t friend_id,
                                    std::string_view name) const override;
    std::optional<Character> bring(std::uint64_t friend_id, bool called) override;
    std::string summon(Character who, std::uint64_t friend_id, std::string_view name,
                       bool arrived) override;
    bool drops_by(std::uint64_t friend_id, std::uint32_t level) const override;
    std::optional<std::string> drop_by(std::uint64_t friend_id, std::string_view name) override;
    std::vector<Together> together(double seconds) override;
    std::optional<Character> hovered() const override;
    kumiro::Point label_at(Character who) const override;
    void save_more(OrderedJson& object) const override;
    void restored(const Json& value) override;
    std::vector<Hint> own_hints() const override;

    // The friend's look read back with its species loaded; nothing when there is no such
    // friend or its look does not read.
    [[nodiscard]] std::optional<Remembered> look(std::uint64_t friend_id) const;
    // Whether the friend is up now; why it does not come when it is not.
    [[nodiscard]] bool awake(std::uint64_t friend_id) const;
    [[nodiscard]] std::string asleep(std::uint64_t friend_id, std::string_view name) const;
    // Where a heart or a name label goes above the creature (world x).
    [[nodiscard]] kumiro::Point top_of(Who who) const;
    // A fish out of view moves to just outside the nearer edge of the view.
    void to_the_edge(std::size_t fish);
    // The creature a character names, if it is still here, and the reverse.
    [[nodiscard]] std::optional<Who> find(Character who) const;
    [[nodiscard]] Character character(Who who) const;

    // The shoal and the critters brought to the level for the current view; the reef's
    // opening cast may also start in view.
    enum class Opening : bool { No, Yes };
    void populate(Opening opening = Opening::No);
    // A new fish species swims in; it becomes the newest.
    void newcomer();
    void sprinkle(double x, double y);
    void scare(double x, double y);
    // Moves the window to look at world x, the short way round.
    void set_camera_x(double x);

    // Everything the reef is; tests and tools read it and set up their cases in it.
    [[nodiscard]] ReefState& state() { return m_state; }
    [[nodiscard]] const ReefState& state() const { return m_state; }

    struct Parts;  // everything construction reads, in reef.cpp

private:
    explicit Reef(Parts parts, std::uint64_t seed);

    [[nodiscard]] bool on_octopus(double world_x, double y) const;
    [[nodiscard]] Surroundings surroundings(const View& view) const;
    [[nodiscard]] OctopusInputs octopus_inputs(const View& view) const;
    void apply(const OctopusEvents& events);
    // A species new to the reef becomes the newest.
    void arrived(const KindRef& kind);
    void show(const std::vector<CritterEffect>& effects);
    void click(double x, double y);
    [[nodiscard]] LifeView life_view() const;
    [[nodiscard]] ReefView drawing_view() const;
    void draw_fish(DrawList& list, bool hidden_pass, const ReefView& view);
    void draw_life(DrawList& list, const ReefView& view) const;
    void draw_octopus(DrawList& list, const ReefView& view);
    void draw_small(DrawList& list, const ReefView& view) const;
    // Friends.
    [[nodiscard]] bool in_view(double x) const;
    [[nodiscard]] bool can_be_seen(const Critter& critter) const;
    void come_over(std::size_t fish, double seconds);
    void float_heart(Who who);

    ReefState m_state;
    Bonds m_bonds;
    // A fondness in the saved file that could not be hers (negative, not a number).
    bool m_fondness_refused = false;

    // Reused from frame to frame.
    std::vector<std::size_t> m_order;
    std::vector<Placed> m_placed;
};

}  // namespace kumiro::reef
