#pragma once
// Kumiro's Street: a side-scrolling Japanese street at dusk with a railing above the
// sidewalk, houses whose windows light up, swaying trees, a train on the hillside, stars and
// a crescent moon, Kumiro the ginger cat, the townsfolk, birds, leaves and a feather on a
// string. This is the scene itself: how it is built from its assets, the camera, the drawing,
// the pointer and the status line. The cat, the townsfolk and the props live beside it.
#include <array>
#include <cstdint>
#include <deque>
#include <expected>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets.hpp"
#include "core/friendly_scene.hpp"
#include "core/scene.hpp"
#include "core/sky.hpp"
#include "core/street/cat.hpp"
#include "core/street/crowd.hpp"
#include "core/street/friendship.hpp"
#include "core/street/stage.hpp"
#include "core/street/town.hpp"

namespace kumiro::street {

// The person the user clicked last, for a double-click that follows.
struct LastClick {
    std::size_t index = 0;
    std::uint32_t id = 0;
    double time = 0;
};

class Street final : public FriendlyScene {
public:
    // Reads "scene/scene.json", the sheets, the people and their wardrobe through `loader`;
    // fails with the loader's or a reader's message.
    static std::expected<std::unique_ptr<Street>, std::string> create(const Loader& loader,
                                                                       std::uint64_t seed);
    ~Street() override;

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

    // The friend slots come from FriendlyScene; the portrait is the street's own.
    void portrait(std::uint64_t friend_id, double x, double y, double w, double h,
                  DrawList& list) const override;

    // Friendly: what only the street can do with its townsfolk (friendship.cpp).
    Bonds& bonds() override { return m_bonds; }
    const Bonds& bonds() const override { return m_bonds; }
    double clock() const override { return m_stage.now; }
    Met now() const override;
    Rng& rng() override { return m_stage.rng; }
    bool exists(Character who) const override;
    std::optional<Character> who_at(Point p) const override;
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
    std::vector<Together> together(double seconds) override;
    std::optional<Character> hovered() const override;
    Point label_at(Character who) const override;
    void save_more(OrderedJson& object) const override;
    void restored(const Json& value) override;
    std::vector<Hint> own_hints() const override;

    // The stored look of that friend; nothing when absent or unreadable.
    [[nodiscard]] std::optional<Look> look(std::uint64_t friend_id) const;
    // Every resident out who is nobody's friend yet becomes the friend whose look names its
    // kind, so a resident counts as the same friend on every visit.
    void link_residents();

    // Sends the kind of that name, or without a name one of the kinds nobody brings along.
    // True when someone was sent for; false when no kind fits.
    bool send_person(std::optional<std::string_view> name = std::nullopt);

    // What tests and tools look at.
    [[nodiscard]] const Stage& stage() const { return m_stage; }
    [[nodiscard]] Stage& stage() { return m_stage; }
    [[nodiscard]] const Cat& cat() const { return m_cat; }
    [[nodiscard]] Cat& cat() { return m_cat; }
    [[nodiscard]] const Crowd& crowd() const { return m_crowd; }
    [[nodiscard]] Crowd& crowd() { return m_crowd; }
    [[nodiscard]] double hour() const { return m_hour; }
    [[nodiscard]] const Light& light() const { return m_light; }
    [[nodiscard]] const Calendar& calendar() const { return m_calendar; }
    [[nodiscard]] std::uint32_t density() const { return m_density; }
    [[nodiscard]] bool petting() const { return m_petting; }
    [[nodiscard]] const std::string& last_input() const { return m_last_input; }
    [[nodiscard]] const std::optional<LastClick>& last_click() const { return m_last_click; }
    [[nodiscard]] const std::vector<Window>& windows() const { return m_windows; }
    [[nodiscard]] const std::vector<Star>& stars() const { return m_stars; }
    [[nodiscard]] const std::vector<MoonPixel>& moon() const { return m_moon; }
    [[nodiscard]] const SceneMeta& meta() const { return m_meta; }

    struct Parts;  // everything construction reads, in street.cpp

private:
    explicit Street(Parts parts, std::uint64_t seed);

    // The layers the street adds to, found once by name.
    // The lamplight is the lamps' own light, the same picture in every palette, laid over
    // the street as strongly as the hour asks rather than cross-faded.
    enum class Role : std::uint8_t {
        Plain,
        Sky,
        Houses,
        Line,
        Near,
        Lamplight,
        CloudsNear,
        CloudsFar
    };

    // Keeps the distance the camera has travelled in all, unwrapped.
    void follow_camera();

    void click(Point p);
    void hold(Point p);
    void release();
    [[nodiscard]] std::optional<std::size_t> index_of(Character who) const;

    void draw_sky(DrawList& list) const;
    void draw_houses(DrawList& list, double offset) const;
    void draw_lamplight(DrawList& list, const std::vector<std::uint32_t>& images,
                        const Rect& whole, double offset) const;
    void draw_train(DrawList& list) const;
    void draw_figures(DrawList& list);
    void draw_birds(DrawList& list) const;
    void draw_floats(DrawList& list) const;
    void draw_toys(DrawList& list) const;

    Stage m_stage;
    Cat m_cat;
    Crowd m_crowd;
    Sheet m_fx;
    Sheet m_toy;
    Sheet m_leaf;
    Sheet m_train;
    Sheet m_trees;

    SceneMeta m_meta;  // layers, trees, train and palettes as read
    std::vector<Role> m_roles;  // per layer
    std::vector<std::array<std::string, 4>> m_tree_frames;  // per tree, per sway
    std::vector<std::string> m_lit_cars;                     // per car of the train

    std::vector<Window> m_windows;
    std::vector<Star> m_stars;
    std::vector<MoonPixel> m_moon;

    Images m_images;
    std::vector<std::vector<std::uint32_t>> m_layer_images;  // per layer, per palette
    std::vector<std::uint32_t> m_tree_images;                // per palette
    std::vector<std::uint32_t> m_train_images;               // per palette
    std::uint32_t m_cat_image = 0;
    std::uint32_t m_fx_image = 0;
    std::uint32_t m_toy_image = 0;
    std::uint32_t m_leaf_image = 0;

    // Friends: the circle and its news live in the bonds.
    std::optional<LastClick> m_last_click;
    Bonds m_bonds;
    // Persons already welcomed on this visit (closeness bonus, a wave): a friend who comes
    // back later is welcomed again.
    std::set<std::uint32_t> m_seen;
    // Persons summoned and on their way to the middle of the view.
    std::set<std::uint32_t> m_on_their_way;

    std::string m_last_input = "-";
    double m_hour = 18.6;
    Light m_light;
    Calendar m_calendar{0, 1, 10};
    std::uint32_t m_density = 2;
    bool m_petting = false;

    // The backdrop layers scroll by the camera's whole travel, not its position along the
    // loop: a layer slower than the street would otherwise jump back by (1 − parallax) of
    // the street's length whenever the camera wraps.
    double m_camera_seen = 0;
    double m_camera_travel = 0;

    // Reused from frame to frame.
    struct Depth {
        double key = 0;
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
    };
    std::vector<Depth> m_depth;
    DrawList m_figures;
    std::vector<Onlooker> m_onlookers;
    std::vector<std::uint32_t> m_labelled;  // persons whose names show
};

}  // namespace kumiro::street
