#pragma once
// The Reef: a coral garden wider than the window that wraps round, with a shoal of fish, the
// critters, a shy octopus in her den and the ambient life of the water. This is the scene
// itself: how it is built from its assets, the camera, the order each frame runs its parts
// in, the drawing, the pointer, the status line and the menu's actions. The parts live
// beside it.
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
#include "core/reef/view.hpp"
#include "core/rng.hpp"
#include "core/scene.hpp"
#include "core/sky.hpp"

namespace kumiro::reef {

struct Kelp {
    double x = 0;
    double base = 0;
    std::array<std::string, 4> frames;  // per sway
    std::size_t layer = 0;
};

// The species that turned up last, for the status line.
struct Newest {
    std::string name;
    double at = 0;  // scene clock
};

struct LastClicked {
    enum class What : std::uint8_t { Fish, Critter };
    What what = What::Fish;
    std::size_t index = 0;
    std::string name;
    double at = 0;
};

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
    double clock() const override { return m_clock; }
    Met now() const override;
    Rng& rng() override { return m_rng; }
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

    // What tests and tools look at.
    [[nodiscard]] Shoal& shoal() { return m_shoal; }
    [[nodiscard]] const Shoal& shoal() const { return m_shoal; }
    [[nodiscard]] Critters& critters() { return m_critters; }
    [[nodiscard]] Octopus& octopus() { return m_octopus; }
    [[nodiscard]] const Octopus& octopus() const { return m_octopus; }
    [[nodiscard]] Life& life() { return m_life; }
    [[nodiscard]] const Life& life() const { return m_life; }
    [[nodiscard]] std::vector<Flake>& flakes() { return m_flakes; }
    [[nodiscard]] const std::vector<Scare>& scares() const { return m_scares; }
    [[nodiscard]] const std::vector<Particle>& particles() const { return m_particles; }
    [[nodiscard]] const std::vector<Symbol>& symbols() const { return m_symbols; }
    [[nodiscard]] const Ground& ground() const { return m_ground; }
    [[nodiscard]] const ReefMeta& meta() const { return m_meta; }
    [[nodiscard]] Maker& maker() { return m_maker; }
    [[nodiscard]] const Wardrobes& wardrobes() const { return m_wardrobes; }
    [[nodiscard]] double camera_x() const { return m_camera_x; }
    void set_camera_x(double x);
    [[nodiscard]] std::optional<double> camera_target() const { return m_camera_target; }
    [[nodiscard]] const Light& light() const { return m_light; }
    [[nodiscard]] bool night() const { return m_light.darkness > 0.75; }
    [[nodiscard]] std::uint32_t density() const { return m_density; }
    [[nodiscard]] double device_pixels() const { return m_device_pixels; }
    [[nodiscard]] bool stroking() const { return m_stroking; }
    [[nodiscard]] const std::string& last_input() const { return m_last_input; }
    [[nodiscard]] const std::optional<LastClicked>& last_clicked() const { return m_last_clicked; }
    [[nodiscard]] const std::optional<Newest>& newest() const { return m_newest; }
    [[nodiscard]] const std::vector<Kelp>& kelps() const { return m_kelps; }
    // The world x under a window x.
    [[nodiscard]] double world_x(double window_x) const;
    // The view the shoal and critters live in this frame: world x of its edges.
    [[nodiscard]] std::pair<double, double> view() const;

    struct Parts;  // everything construction reads, in reef.cpp

private:
    explicit Reef(Parts parts, std::uint64_t seed);

    void move_camera(double dx);
    [[nodiscard]] bool on_octopus(double world_x, double y) const;
    [[nodiscard]] Surroundings surroundings(double left, double right) const;
    void apply(const OctopusEvents& events);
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

    ReefMeta m_meta;
    Ground m_ground;
    Backdrop m_backdrop;
    std::optional<std::size_t> m_near;
    std::optional<std::size_t> m_far;
    std::vector<Kelp> m_kelps;

    Images m_images;
    Sheet m_kelp_sheet, m_turtle_sheet, m_whale_sheet, m_seahorse_sheet, m_fx, m_icon,
        m_octopus_sheet;
    std::uint32_t m_kelp_image = 0, m_turtle_image = 0, m_whale_image = 0, m_seahorse_image = 0,
                  m_fx_image = 0, m_icon_image = 0, m_octopus_image = 0;
    Dresser m_octopus_dress;
    Wardrobes m_wardrobes;

    Rng m_rng;
    Maker m_maker;
    Shoal m_shoal;
    Critters m_critters;
    Octopus m_octopus;
    Life m_life;

    double m_camera_x = 0;
    double m_camera_travel = 0;  // unwrapped, so slow layers never jump at the wrap
    bool m_panning = false;
    std::optional<double> m_camera_target;
    bool m_pointer = false;
    double m_pointer_x = 0;  // window pixels
    double m_pointer_y = 0;
    bool m_stroking = false;

    double m_hour = 12;
    Calendar m_calendar{};
    std::uint32_t m_density = 3;
    double m_device_pixels = 1;
    Light m_light;
    double m_clock = 0;
    double m_shark_scare_timer = 0;

    std::vector<Flake> m_flakes;
    std::vector<Scare> m_scares;
    std::vector<Symbol> m_symbols;
    std::vector<Particle> m_particles;

    std::optional<Newest> m_newest;
    std::string m_last_input = "-";
    std::optional<LastClicked> m_last_clicked;
    Bonds m_bonds;
    // A fondness in the saved file that could not be hers (negative, not a number).
    bool m_fondness_refused = false;

    // Reused from frame to frame.
    std::vector<std::size_t> m_order;
    std::vector<Placed> m_placed;
};

}  // namespace kumiro::reef
