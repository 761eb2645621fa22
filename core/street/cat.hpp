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

// Where a townsperson stands, for the cat to look at: screen x and the y of the head.
struct Onlooker {
    double x = 0;
    double y = 0;
};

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
    [[nodiscard]] std::string status() const;

    // Her sprite (the sheet's image number given), tinted by `tint`; nothing when the frame
    // is missing. Its depth key is her feet y.
    [[nodiscard]] std::optional<Draw> sprite(const Stage& stage, std::uint32_t image,
                                             std::uint32_t tint) const;
    [[nodiscard]] const Sheet& sheet() const { return m_sheet; }

private:
    // Every member the behaviour needs lives below (see cat.cpp and cat_touch.cpp).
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
};

}  // namespace kumiro::street
