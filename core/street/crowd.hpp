#pragma once
// The townsfolk: residents on their routines and passers-by dressed from parts, walking or
// riding along the sidewalk, chatting, ringing bells, having their little moments, greeting
// the user with speech bubbles and dealing with Kumiro.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/anim.hpp"
#include "core/draw.hpp"
#include "core/scene.hpp"
#include "core/street/cat.hpp"
#include "core/street/people.hpp"
#include "core/street/stage.hpp"
#include "core/street/visits.hpp"
#include "core/wardrobe.hpp"

namespace kumiro::street {

enum class Plan : std::uint8_t { Pet = 0, Photo, Wave, Chase, Beckon };
std::string_view plan_name(Plan plan);  // "pet", "photo", "wave", "chase", "beckon"

// What a person is doing now.
namespace doing {
struct Going {};
struct Heading {
    Plan plan = Plan::Wave;
    double since = 0;
};
struct Acting {
    std::string act;
    double until = 0;
};
struct Chatting {
    std::uint32_t partner = 0;
    double until = 0;
    double bow_until = 0;
    double next_bubble = 0;
};
struct PettingCat {
    bool high = false;
    double until = 0;
    double next_bubble = 0;
};
struct Calling {
    bool calling = true;  // false: waiting for her
    bool coming = false;
    double until = 0;
};
struct Tagging {};
}  // namespace doing
using Doing = std::variant<doing::Going, doing::Heading, doing::Acting, doing::Chatting,
                           doing::PettingCat, doing::Calling, doing::Tagging>;

struct Moment {
    std::string act;
    double at = 0;  // screen x where it happens
    bool heart = false;
};

struct Person {
    std::uint32_t id = 0;
    std::size_t kind = 0;
    std::string name;
    double x = 0;  // street x
    double y = 182;  // ground y, 181..193 (larger is nearer)
    double to_y = 182;
    double direction = 1;
    double facing = 1;
    double speed = 0;
    double liking = 0;
    double travelled = 0;
    double spawned = 0;
    double last_bell = -10;
    AnimPlayer anim;
    std::optional<std::uint32_t> leader;
    std::optional<std::uint64_t> friend_id;  // the friend this person is
    std::optional<Outfit> outfit;
    std::array<Rgb, 12> colours{};
    std::optional<Moment> moment;
    std::optional<double> along_until;  // walking along with Kumiro until then
    double half_speed_until = 0;
    Doing doing = doing::Going{};
    bool moving = true;
    bool may_chat = false;
    bool noticed = false;
    bool dog_lunged = false;
    bool spotted_feather = false;
    bool seen = false;  // has been on screen
};

struct Bubble {
    std::string icon;
    double said = 0;
    std::uint32_t person = 0;
};

class Crowd {
public:
    Crowd(std::vector<Kind> kinds, std::vector<KindSheet> sheets, Wardrobe wardrobe,
          std::vector<std::uint32_t> wardrobe_images, Sheet bubbles, std::uint32_t bubbles_image);

    // The street's settings.
    void set_density(std::uint32_t groups);  // the most groups out at once, 1..5
    void set_clock(double hour, const Calendar& calendar);

    // One step: the routines and spawns, then what everyone out does.
    void update(Stage& stage, Cat& cat, bool petting, double dt);

    // A person of the kind at a screen edge, with its companion 26 pixels behind; nothing
    // for a kind that does not exist.
    std::optional<std::uint32_t> spawn(Stage& stage, std::size_t kind);
    std::optional<std::uint32_t> spawn_as(Stage& stage, std::size_t kind, const Outfit* outfit,
                                          std::span<const Rgb> colours, std::string name);
    // Builds one person at street x, ground y, walking in `direction`, and appends it.
    std::uint32_t add(Stage& stage, std::size_t kind, bool is_companion,
                      std::optional<std::uint32_t> leader, double x, double y, double direction);
    // Sends the named kind, or (no name) one drawn among the kinds no other kind brings along.
    // False when nobody could be sent.
    bool send(Stage& stage, std::optional<std::string_view> name);
    void greet(Stage& stage, std::size_t index);
    void say_hello(Stage& stage, std::size_t index, bool heart);
    // Whatever the person was doing, they walk on their way again.
    void walk_on(std::size_t index);
    void retire(std::span<const std::uint32_t> ids);
    // A speech bubble said at `time` (now or later). Said now, it replaces the person's
    // bubbles already showing; said for later, those keep showing until it appears.
    void say(std::uint32_t person, std::string icon, double time);
    // A bubble said right now on the street's clock, in place of the person's bubbles.
    void say_now(const Stage& stage, std::uint32_t person, std::string icon);
    // The person plays the act (its animation) until `until`, standing still.
    void act(Person& person, std::string_view name, double until);

    [[nodiscard]] std::optional<std::size_t> hit(const Stage& stage, Point p) const;
    [[nodiscard]] std::string frame(std::size_t index) const;
    [[nodiscard]] std::string standing(std::size_t kind) const;
    [[nodiscard]] std::string status() const;
    // Persons out who are not someone's companion.
    [[nodiscard]] std::uint32_t groups_out() const;
    // What a person is doing, as the status line says it.
    [[nodiscard]] std::string doing_word(const Person& person) const;
    // The person's name, else its kind's label, else the kind's name.
    [[nodiscard]] std::string who(const Person& person) const;
    // Where everyone out stands, for the cat to look at: screen x and head height.
    void onlookers(const Stage& stage, std::vector<Onlooker>& out) const;
    [[nodiscard]] std::uint32_t max_groups() const { return m_max_groups; }

    // Drawing: one person (its pieces, tinted by its colours times `light`), and the bubbles.
    void draw_person(DrawList& list, const Stage& stage, std::size_t index, Rgb light) const;
    // A labelled person's bubble sits above the name label rather than over it.
    void draw_bubbles(DrawList& list, const Stage& stage,
                      std::span<const std::uint32_t> labelled = {}) const;
    // The point a person's name label is centred above, in screen pixels.
    [[nodiscard]] Point label_anchor(const Stage& stage, const Person& person) const;
    // A standing figure of a kind with the given colours (and outfit), anchored at (x, y).
    void draw_figure(DrawList& list, std::size_t kind, const Outfit* outfit,
                     std::span<const Rgb> colours, double x, double y) const;

    [[nodiscard]] const std::vector<Person>& persons() const { return m_persons; }
    [[nodiscard]] std::vector<Person>& persons() { return m_persons; }
    [[nodiscard]] const std::vector<Kind>& kinds() const { return m_kinds; }
    [[nodiscard]] const Wardrobe& wardrobe() const { return m_wardrobe; }
    [[nodiscard]] std::optional<std::size_t> kind_named(std::string_view name) const;
    [[nodiscard]] const std::vector<Bubble>& bubbles() const { return m_bubbles; }
    [[nodiscard]] const std::string& last_event() const { return m_last_event; }
    [[nodiscard]] std::optional<std::uint32_t> engaged() const { return m_engaged; }
    [[nodiscard]] const std::vector<Visit>& visits() const { return m_routines.visits(); }
    [[nodiscard]] Person* find(std::uint32_t id);
    [[nodiscard]] const Person* find(std::uint32_t id) const;
    [[nodiscard]] const Sheet& sheet_of(std::size_t kind) const;

private:
    // The routines and random spawns (crowd.cpp).
    void schedule(Stage& stage);
    void spawn_at_random(Stage& stage);
    bool kind_out(std::size_t kind) const;
    // A figure in a frame: through the wardrobe when it has an outfit the wardrobe can
    // dress, else from the kind sheet's parts.
    void figure(DrawList& list, std::size_t kind, const Outfit* outfit, std::string_view frame,
                bool mirrored, std::span<const Rgb> colours, double x, double y) const;
    void prune_bubbles();

    // What everyone out does (townsfolk.cpp).
    void behave(Stage& stage, Cat& cat, bool petting, double dt);
    void meet(Stage& stage);
    void ring_bells(Stage& stage, Cat& cat);
    void spot_feather(Stage& stage, Person& person);
    void go(Stage& stage, Cat& cat, bool petting, Person& person, double dt);
    void moment(Stage& stage, Cat& cat, Person& person);
    void dog(Stage& stage, Cat& cat, Person& person);
    void notice(Stage& stage, Cat& cat, bool petting, Person& person);
    void head(Stage& stage, Cat& cat, bool petting, Person& person, double dt);
    void arrive(Stage& stage, Cat& cat, Person& person, Plan plan);
    void chat(Stage& stage, Cat& cat, Person& person);
    void pet(Stage& stage, Cat& cat, bool petting, Person& person);
    void call(Stage& stage, Cat& cat, bool petting, Person& person);
    void tag_along(Person& person, double world, double dt);
    void give_up(Person& person, Plan plan, std::string_view icon);
    void go_on(Person& person);
    void retire_far(Stage& stage);
    void release_cat(Stage& stage, Cat& cat, bool petting);

    std::vector<Kind> m_kinds;
    std::vector<KindSheet> m_sheets;
    Wardrobe m_wardrobe;
    std::vector<std::uint32_t> m_wardrobe_images;
    Sheet m_bubbles_sheet;
    std::uint32_t m_bubbles_image = 0;

    std::vector<Person> m_persons;
    std::vector<Bubble> m_bubbles;
    Routines m_routines;
    std::string m_last_event = "-";
    std::optional<std::uint32_t> m_engaged;
    double m_last_fuss = -60;
    double m_last_wave = -30;
    double m_next_spawn = 4;
    std::uint32_t m_max_groups = 2;
    Calendar m_calendar{0, 1, 10};
    double m_hour = 18.6;
    std::uint32_t m_next_id = 1;

    double m_now = 0;  // the street clock at the last step, for bubbles said in between
    std::optional<std::uint32_t> m_petting_cat;  // the person whose petting the cat feels
    mutable std::vector<Placed> m_placed;        // reused when drawing through the wardrobe
};

// Whether a bubble `age` seconds old shows: steadily for 1.85 s, then blinking every 0.08 s
// until it goes at 2.2 s; not before it is said.
bool bubble_shown(double age);
// How far a person's drawn figure reaches ahead of its feet (the way it faces) and behind
// them, as the townsfolk are drawn: a walker's body 7 either way (a petting hand reaches
// further, over her), a bike or scooter 18, a dog on its leash 30 ahead.
struct Reach {
    double ahead = 0;
    double behind = 0;
};
Reach reach_of(const Kind& kind);
// How wide a person is, for the hit test and for two walkers meeting to chat: 48 with a
// dog, 19 walking, 24 riding.
double width_of(const Kind& kind);
// How far from Kumiro a person stands when it meets her (to pet her on the sidewalk, take her
// picture, call her over, wave at her): her reach and its own towards her, a pixel apart, so
// the two figures stand side by side and never one through the other. `behind` is for her
// walking along at its heels rather than face to face.
double meeting_distance(const Kind& kind, bool behind = false);
// How far she may be from someone who meets her and still be within their reach.
inline constexpr double reach_slack = 8;

// The sprites that draw a figure from a sheet's parts: each piece (colour slot, source x,
// source y, width, height, dx, dy) of the frame, tinted by colours[slot] (white for slot 12
// and above), placed by the sheet's anchor at (x, y), mirrored when asked.
void pieces(DrawList& list, const Sheet& sheet, std::uint32_t image, std::string_view frame,
            bool mirrored, double x, double y, std::span<const Rgb> colours);

}  // namespace kumiro::street
