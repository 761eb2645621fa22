#pragma once
// The reef's octopus: a shy, curious character who lives in a den in the rock. She rests,
// crawls, jets across the reef in pulses, goes home and sleeps at her den's mouth at night;
// clicks flush or startle her, a hold and stroke makes her curl up, blush and grow fond.
// She only keeps her own state and reports what she did; the scene shows it.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/draw.hpp"
#include "core/reef/ground.hpp"
#include "core/rng.hpp"
#include "core/wardrobe.hpp"

namespace kumiro::reef {

struct Flake;

enum class OctopusState : std::uint8_t {
    Resting,
    Crawling,
    Jetting,
    InCave,
    PeekingOut,
    Asleep,
    BeingStroked,
    Startled,
    Reaching,
};

// What she reads each frame.
struct OctopusInputs {
    bool pointer = false;
    double pointer_x = 0;  // world x
    double pointer_y = 0;
    std::optional<Point> food;  // a flake offered to her
    const Ground* ground = nullptr;
    double den_x = 0;
    double den_y = 0;
    double left = 0;  // the bounds she may wander in: the view's edges, left < right
    double right = 0;
    bool night = false;
};

// What she did this frame, for the scene to show.
struct OctopusEvents {
    std::optional<Point> ink;
    std::optional<Point> heart;
    std::optional<Point> bubble;
    std::optional<Point> doze;
    std::optional<Point> scare;
};

struct Jet {
    double start_x = 0, start_y = 0;
    double end_x = 0, end_y = 0;
    double duration = 0;  // seconds
    double arc = 0;       // how high the path bows up
};

// Her skin: eased towards the colour and pattern her state calls for.
struct OctopusSkin {
    double red = 204, green = 98, blue = 80;
    double mottle = 0;  // 0 smooth .. 1 mottled
};

class Octopus {
public:
    Octopus() = default;
    // At home, in her cave at the den.
    Octopus(double home_x, double home_y) : x(home_x), y(home_y), den_x(home_x), den_y(home_y) {}

    OctopusEvents update(Rng& rng, const OctopusInputs& inputs, double dt, double width);
    // A click on her.
    void poke(Rng& rng, double at_x, double at_y);
    // Crawl to a point close by, or jet there.
    void go(Rng& rng, double to_x, double to_y, double width);
    // A point on the rock to wander to: near `from_x`, or anywhere in her bounds.
    [[nodiscard]] Point wander_target(Rng& rng, bool near, double from_x) const;
    // Leave the den and crawl a little way out.
    void come_out(Rng& rng, const OctopusInputs& inputs);
    // A hold on her; a drag while holding; letting go.
    void stroke_start(double at_x, double at_y);
    void stroke(double at_x, double at_y);
    void stroke_end(Rng& rng);
    // "Find the Octopus": in her cave she looks out.
    void peek();
    // She keeps to herself for at least this long (a shark, a whale going over): she sits
    // camouflaged and does not leave her den while it lasts.
    void shy(double seconds);
    // Out of her den she goes shy when a shark passes within 160 px, and when a whale has
    // just come into the blue.
    void mind_shark(double shark_x, double world_width);
    void mind_whale();

    [[nodiscard]] bool in_cave() const { return state == OctopusState::InCave; }
    [[nodiscard]] bool jetting() const { return state == OctopusState::Jetting; }
    [[nodiscard]] bool camouflaged() const { return camouflage > 0; }
    [[nodiscard]] bool blinking() const { return blink > 0; }
    // The wardrobe frame for her state, e.g. "idle2".
    [[nodiscard]] std::string frame() const;
    // The wardrobe's tint slots: white, body, shade, light.
    [[nodiscard]] std::array<Rgb, 4> colors() const;
    [[nodiscard]] Outfit outfit(const Wardrobe& wardrobe) const;
    // "in her cave (calm)" and the like.
    [[nodiscard]] std::string describe() const;

    OctopusState state = OctopusState::InCave;
    double time_in_state = 0;
    double phase = 0;  // animation
    double x = 0;      // her anchor: the point on the rock under her body
    double y = 0;
    double facing = 1;  // +1 right, -1 left
    double target_x = 0;
    Jet jet;
    double rest_for = 6;  // seconds of rest before she chooses something else
    bool going_home = false;
    OctopusSkin skin;
    double pale = 0;        // 0..1, a flash towards white
    double camouflage = 0;  // seconds left of hiding in plain sight
    double blink = 0;       // seconds left of a blink
    double next_blink = 3;
    double stirred = 0;  // seconds left of being half awake
    double fondness = 0;  // seconds of stroking, saved with the reef
    double shyness = 0;   // seconds left of keeping to herself
    std::vector<double> clicks;  // clock times of recent clicks
    bool pointer = false;
    double pointer_x = 0;
    double pointer_y = 0;
    double clock = 0;

    // Where she lives and where she may go, as of her last update.
    double den_x = 0;
    double den_y = 0;
    double left = 0;
    double right = 0;
    double width = 0;
    const Ground* ground = nullptr;

private:
    void become(OctopusState next);
    void rest(double seconds);
    void face(double towards_x, double slack);
    void head_home(Rng& rng);
    void arrive_home(bool night);
    [[nodiscard]] bool pointer_near() const;
    [[nodiscard]] double rock_at(double at_x) const;
    [[nodiscard]] double clamp_to_bounds(double at_x) const;
    void ease_skin(double dt);
    void resting(Rng& rng, const OctopusInputs& inputs, double dt);
    void reaching(Rng& rng, const OctopusInputs& inputs);
    void crawling(Rng& rng, const OctopusInputs& inputs, double dt);
    void jetting_step(Rng& rng, const OctopusInputs& inputs, double dt, OctopusEvents& events);
    void startled(Rng& rng, OctopusEvents& events);
};

// The flake she reaches for: the nearest one drifting down within 50 px of her either way and
// no more than 60 px above her.
std::optional<Point> food_for(const Octopus& octopus, std::span<const Flake> flakes, double width);

}  // namespace kumiro::reef
