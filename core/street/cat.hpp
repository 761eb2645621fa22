#pragma once
// Kumiro, the street's ginger cat: two levels (the railing and the sidewalk), her own ideas,
// sleepiness, and her answers to the user, the feather, the leaves and the townsfolk.
// Every timer is an absolute time on the street clock (Stage::now).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/anim.hpp"
#include "core/assets.hpp"
#include "core/draw.hpp"
#include "core/street/stage.hpp"

namespace kumiro::street {

enum class Lane : std::uint8_t { Rail = 0, Sidewalk = 1 };
enum class Rest : std::uint8_t { Loaf = 0, Curled, Flop, Belly };
enum class Mood : std::uint8_t { Idle = 0, Reacting, Dozing };
enum class Idea : std::uint8_t { Wander = 0, Hop, Groom, Yawn, Loaf, Flop, Hunt, Zoomies, Stretch, Sit };
enum class Reaction : std::uint8_t { Purr = 0, Meow, SlowBlink, Startle };

namespace arrival {
struct Sit {};
struct Stand {};
struct Jump {
    double x = 0;
    Lane lane = Lane::Rail;
};
struct Stalk {};
struct Dash {
    double x = 0;
};
}  // namespace arrival
using Arrival = std::variant<arrival::Sit, arrival::Stand, arrival::Jump, arrival::Stalk,
                             arrival::Dash>;

namespace mode {
struct Sitting {};
struct Resting {
    Rest pose = Rest::Loaf;
};
struct Standing {
    double until = 0;
};
struct Walking {
    double target = 0;
    bool run = false;
    Arrival then = arrival::Sit{};
};
struct Stalking {
    double since = 0;
    double pounce_after = 0;
};
struct Crouching {
    double until = 0;
    double target = 0;
    Lane lane = Lane::Rail;
};
struct Jumping {
    double from = 0;
    double dx = 0;
    Lane from_lane = Lane::Rail;
    Lane to_lane = Lane::Rail;
    double t = 0;
    double duration = 1;
    double height = 0;
};
struct Landing {
    double until = 0;
};
}  // namespace mode
using Mode = std::variant<mode::Sitting, mode::Resting, mode::Standing, mode::Walking,
                          mode::Stalking, mode::Crouching, mode::Jumping, mode::Landing>;

struct Petting {
    double start = 0;
    double next_heart = 0;
    double next_trap = 0;
};

// How far her body reaches from her anchor, nose or rump, as she sits or stands for whoever
// meets her: a cat about 40 pixels long. Her tail tip and her lying poses reach a little
// further; whoever stands nearer the viewer is then drawn over them.
inline constexpr double cat_reach = 20;

// Where a townsperson stands, for the cat to look at: screen x and the y of the head.
struct Onlooker {
    double x = 0;
    double y = 0;
};

// Her own ideas' weights on each level; 0 for an idea she never has there.
[[nodiscard]] int idea_weight(Idea idea, Lane lane);
// The idea a draw u in [0, 1) picks among every idea but `last`, by weight (Sit when rounding
// leaves nothing taken).
[[nodiscard]] Idea choose_idea(double u, Lane lane, std::optional<Idea> last);
[[nodiscard]] int reaction_weight(Reaction reaction);
// The reaction a draw u in [0, 1) picks among every reaction but `last`, by weight.
[[nodiscard]] Reaction choose_reaction(double u, std::optional<Reaction> last);
// How far a startled hop lifts her, `elapsed` seconds after it began: a 0.28 s bounce.
[[nodiscard]] double hop_offset(double elapsed);
// Whether a cat left alone for `alone` seconds in `darkness` (0 day, 1 night) may nod off.
[[nodiscard]] bool sleepy_after(double alone, double darkness);

class Cat {
public:
    Cat(Sheet sheet, Stage& stage, double x);

    // One step. `onlookers` are the townsfolk on the street, for her looks.
    void update(Stage& stage, std::span<const Onlooker> onlookers, double dt);
    void decide(Stage& stage);

    // The user.
    [[nodiscard]] bool contains(const Stage& stage, Point p) const;
    void poke(Stage& stage);
    bool pet_began(Stage& stage);
    void pet_ended(Stage& stage);
    void noticed(Stage& stage, Lane level, double x);

    // Sudden things.
    void startle(Stage& stage);
    void annoyed(Stage& stage, double x);
    void flee(Stage& stage, double x);

    // The townsfolk; x is the person's (or the given point's) street x.
    bool photographed(Stage& stage, double x);
    void greeted(Stage& stage, double x, double liking);
    bool call_out(Stage& stage, double x);
    bool beckoned(Stage& stage, double x, double liking);  // true when she comes
    bool come_to(Stage& stage, double x, bool stand_on_arrival);
    bool tag_along(Stage& stage, double x);

    // What the others read.
    [[nodiscard]] const Mode& mode() const { return m_mode; }
    [[nodiscard]] Mood mood() const { return m_mood; }
    [[nodiscard]] Lane lane() const { return m_lane; }
    [[nodiscard]] double x() const { return m_x; }
    [[nodiscard]] double facing() const { return m_facing; }
    [[nodiscard]] bool playing() const { return m_playing; }
    [[nodiscard]] bool petted() const { return m_petting.has_value(); }
    [[nodiscard]] std::string_view animation() const { return m_anim.name; }
    [[nodiscard]] bool dozing() const { return m_mood == Mood::Dozing; }
    [[nodiscard]] bool sitting() const;
    [[nodiscard]] bool resting() const;
    [[nodiscard]] bool standing() const;
    // Her level's y: the railing's or the sidewalk's; her feet stand one row below it.
    [[nodiscard]] double level_y(const Stage& stage, Lane lane) const;
    // Screen x and feet y, snapped to whole device pixels.
    [[nodiscard]] Point feet(const Stage& stage) const;
    [[nodiscard]] Point head(const Stage& stage) const;
    // Her depth among the figures: the ground under her paws, not her paws in the air, so a
    // leap never carries her behind someone she stood in front of. Between the two levels it
    // goes from one to the other as she crosses.
    [[nodiscard]] double depth(const Stage& stage) const;
    [[nodiscard]] std::string status() const;
    [[nodiscard]] std::optional<Idea> last_idea() const { return m_last_idea; }
    [[nodiscard]] std::optional<Reaction> last_reaction() const { return m_last_reaction; }
    [[nodiscard]] const std::optional<Petting>& petting() const { return m_petting; }

    // Her moves, for the street and the townsfolk as much as for herself.
    // Walk (or trot) to street x `target`, then do `then`.
    void walk(const Stage& stage, bool run, Arrival then, double target);
    // Lie down in `pose` for between `min` and `max` seconds.
    void rest(Stage& stage, Rest pose, double min, double max);
    // Nod off sitting up until `until`.
    void doze(double until);
    // A street position near x + offset that lies inside the view, mirrored back in when the
    // offset would leave it.
    [[nodiscard]] double in_view(const Stage& stage, double x, double offset) const;

    // Her sprite (the sheet's image number given), tinted by `tint`; nothing when the frame
    // is missing. Its depth key is her feet y.
    [[nodiscard]] std::optional<Draw> sprite(const Stage& stage, std::uint32_t image,
                                             std::uint32_t tint) const;
    [[nodiscard]] const Sheet& sheet() const { return m_sheet; }

private:
    // What runs when the current one-off animation has finished.
    enum class After : std::uint8_t { Sit = 0, Idle, Stand, Loaf, RunOff };
    // How a jump ends: a pounce, a fall off the railing, or an ordinary landing.
    enum class LandingPlan : std::uint8_t { Pounce = 0, Fall, Normal };

    // The mode steps (cat.cpp).
    void step_sitting(Stage& stage, std::span<const Onlooker> onlookers);
    void step_resting(Stage& stage, Rest pose);
    void step_standing(Stage& stage, std::span<const Onlooker> onlookers, double until);
    void step_walking(Stage& stage, double dt);
    void step_jumping(Stage& stage, double dt);
    void step_landing(Stage& stage);
    void arrive(Stage& stage, const Arrival& then);
    void stay_in_view(Stage& stage);
    void run_after(Stage& stage, After action);
    void jump_to(Stage& stage, double target, Lane to);
    void leap(double dx, Lane to, double height, double duration);
    void sit_idle(Stage& stage);
    void crouch(const Stage& stage, double until, double target, Lane to);

    // Small helpers.
    void animate(std::string_view name);
    void animate(std::string_view name, anim::Steps steps);
    void play(std::string_view name);
    void show(std::string_view key, std::string_view frame);
    void custom();
    void face(const Stage& stage, double street_x);
    void face_way(double d);
    void float_icon(Stage& stage, std::string_view icon, double delay = 0) const;
    void hop(double now) { m_hop = now; }
    [[nodiscard]] double distance_to(const Stage& stage, double street_x) const;

    // Her answers (cat_touch.cpp, cat_play.cpp, cat_folk.cpp).
    void react(Stage& stage, Reaction reaction);
    [[nodiscard]] Reaction pick_reaction(Stage& stage);
    void wake_startled(Stage& stage);
    void grumpy();
    void belly_trap(Stage& stage);
    void fall_off_rail(Stage& stage);
    void end_session(double now, bool remember);
    void pet_step(Stage& stage);
    void feather_step(Stage& stage, Toy& toy, double dt);
    void start_stalking(Stage& stage, double dx);
    void pounce(Stage& stage, Toy& toy);
    void knock_feather(Stage& stage);
    bool try_leaf(Stage& stage);
    [[nodiscard]] bool refuses_call() const;
    void lie_down(Stage& stage);
    [[nodiscard]] std::optional<Point> look_target(const Stage& stage,
                                                   std::span<const Onlooker> onlookers) const;
    void look_sitting(Stage& stage, std::optional<Point> target);
    void look_standing(Stage& stage, std::optional<Point> target);
    void glance_around(Stage& stage);

    Sheet m_sheet;
    AnimPlayer m_anim;
    Mode m_mode = mode::Sitting{};
    Mood m_mood = Mood::Idle;
    Lane m_lane = Lane::Rail;
    double m_x = 0;
    double m_lift = 0;
    double m_facing = 1;
    bool m_playing = false;
    std::optional<Petting> m_petting;
    std::optional<double> m_hop;  // when a startled hop began

    double m_now = 0;  // the street clock at the last update
    double m_last_attention = 0;
    double m_next_decision = 0;
    double m_next_sleep_check = 45;
    double m_doze_end = 0;
    double m_next_zee = 0;
    double m_rest_start = 0;
    double m_rest_end = 0;
    double m_next_roll = 0;
    double m_last_turn = 0;
    double m_next_glance = 4;
    double m_next_leaf = 0;
    LandingPlan m_landing = LandingPlan::Normal;
    std::optional<After> m_after;
    std::optional<Idea> m_last_idea;

    // The reactions' bookkeeping.
    std::optional<Reaction> m_last_reaction;
    double m_last_reaction_time = -10;
    std::vector<double> m_clicks;  // recent clicks on her
    double m_last_session_total = 0;
    double m_last_session_end = -10;
};

}  // namespace kumiro::street
