#pragma once
// Kumiro's Street: a side-scrolling Japanese street at dusk with a railing above the
// sidewalk, houses whose windows light up, swaying trees, a train on the hillside, stars and
// a crescent moon, Kumiro the ginger cat, the townsfolk, birds, leaves and a feather on a
// string. This is the scene itself: it adapts the street's record (street_state.hpp) to a
// scene and to friendship, and calls the parts that work on it in the frame's order.
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets.hpp"
#include "core/friendly_scene.hpp"
#include "core/scene.hpp"
#include "core/street/friendship.hpp"
#include "core/street/street_draw.hpp"
#include "core/street/street_state.hpp"

namespace kumiro::street {

class Street final : public FriendlyScene {
public:
    // Longer updates are clamped to this: a stalled frame must never throw the cat.
    static constexpr double LONGEST_STEP = 0.1;

    // Reads "scene/scene.json", the sheets, the people and their wardrobe through `loader`;
    // fails with the loader's or a reader's message.
    static std::expected<std::unique_ptr<Street>, std::string> create(const Loader& loader,
                                                                       std::uint64_t seed);
    explicit Street(StreetState state);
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
    bool calm() const override;
    double longest_step() const override { return LONGEST_STEP; }
    std::vector<Action> actions() const override;
    void act(std::string_view key) override;
    std::optional<IconRequest> icon() const override;
    std::string guide() const override;

    // The friend slots come from FriendlyScene; the portrait is the street's own.
    void portrait(std::uint64_t friend_id, double x, double y, double w, double h,
                  DrawList& list) const override;

    // Friendly: what only the street can do with its townsfolk (friendship.cpp).
    Bonds& bonds() override { return m_state.bonds; }
    const Bonds& bonds() const override { return m_state.bonds; }
    double clock() const override { return m_state.stage.now; }
    Met now() const override;
    Rng& rng() override { return m_state.stage.rng; }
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

    // The street as it is now.
    [[nodiscard]] const StreetState& state() const { return m_state; }
    [[nodiscard]] StreetState& state() { return m_state; }

private:
    void click(Point p);
    void hold(Point p);
    void release();
    [[nodiscard]] std::optional<std::size_t> index_of(Character who) const;

    StreetState m_state;

    // Reused from frame to frame.
    DrawScratch m_scratch;
    std::vector<Onlooker> m_onlookers;
    std::vector<std::uint32_t> m_labelled;  // persons whose names show
};

}  // namespace kumiro::street
