#pragma once
// What every part of the street shares and what moves by itself: the scene clock and random
// generator, the camera, wind and gusts, the clouds' drift, the commuter train, birds, blowing
// leaves, the feather on a string and the little icons that float up from the characters.
// The cat and the townsfolk read and write it; the street draws it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/anim.hpp"
#include "core/assets.hpp"
#include "core/draw.hpp"
#include "core/loop.hpp"
#include "core/rng.hpp"

namespace kumiro::street {

// The street's geometry, copied from its scene file.
struct Geometry {
    std::int32_t width = 320;  // the view
    std::int32_t height = 200;
    std::int32_t world_width = 960;  // the whole looping street
    std::int32_t rail_y = 140;
    std::int32_t ground_y = 184;
    std::int32_t train_y = 90;  // the train line: the cars' bottom row
    double train_parallax = 0.3;
};


struct Glide {
    double origin = 0;
    double distance = 0;
    double start = 0;
    double duration = 0;
};

struct Pointer {
    bool inside = false;
    double x = 0;
    double y = 0;
};

struct Train {
    bool running = false;
    double x = 0;  // screen x of the front
    double direction = 1;
    double speed = 0;
};

struct Gust {
    double strength = 0;
    double end = 0;
};

struct Leaf {
    double x = 0;  // street x
    double y = 0;  // screen height
    double vx = 0;
    double vy = 0;
    double rest = 0;  // the y where it lies on the sidewalk
    double spin = 0;
    double phase = 0;
    std::uint32_t colour = 0;  // 0..2
    bool watched = false;      // the cat has already considered it

    [[nodiscard]] bool on_ground() const { return y >= rest; }
    // In the air or moving faster than 4 pixels per second.
    [[nodiscard]] bool moving() const;
    // The leaf sheet frame: "leaf{colour}_{spin frame}".
    [[nodiscard]] std::string frame() const;
};

struct Bird {
    AnimPlayer anim;  // "flap" on the fx sheet
    double x = 0, y = 0;    // start, screen pixels
    double dx = 0, dy = 0;  // travel
    double start = 0;
    double duration = 1;
    double wing_start = 0;
    double phase = 0;
    bool visible = false;
    Point at;  // current position, snapped
};

// The feather on a string. Moves by position-based integration: its velocity is
// position − previous position.
struct Toy {
    AnimPlayer anim;  // "still" or "flutter" on the toy sheet
    Point top;        // the string's top
    Point at;         // the feather
    Point before;     // the feather one step ago
    double speed = 0;
    double last_fast = -10;  // the last time it moved faster than 45 pixels per second
    bool held = true;

    void update(const Sheet& sheet, double now, double dt, double floor);
};

struct Float {
    std::string icon;  // an fx frame: "heart", "note", "bang", "zee"
    double x = 0, y = 0;
    double drift = 0;
    double start = 0;
};

// The four sheets the stage steps and draws with.
struct StageSheets {
    const Sheet* fx = nullptr;
    const Sheet* toy = nullptr;
};

struct Stage {
    Geometry geo;
    Rng rng{0};
    double now = 0;

    std::optional<Glide> glide;
    Pointer pointer;
    double last_activity = -10;  // the last pointer movement or press

    double camera_x = 0;
    double snapped_camera_x = 0;
    double camera_change = 0;  // the wrapped change of the camera in the last step
    double pan_speed = 0;
    double scale = 1;  // device pixels per scene pixel

    double darkness = 0;  // 0 by day, 1 at night (copied from the street's light)

    Train train;
    double next_train = 25;

    double wind = 0.12;
    std::optional<Gust> gust;
    double next_gust = 20;
    double cloud_clock = 0;

    std::vector<Leaf> leaves;
    std::vector<Bird> birds;
    std::vector<Toy> toys;
    std::vector<Float> floats;
    double next_flock = 8;

    // One step, in this order: clock, camera, gusts and wind, clouds, leaves, icons, birds,
    // train, toys, flocks.
    void advance(const StageSheets& sheets, double dt);

    void float_icon(std::string icon, double x, double y, double delay = 0);
    void spawn_bird(double x, double y, double dx, double dy, double duration, double delay);
    void scatter_birds(double x, double y);
    void kick_leaves(double x, double facing);
    [[nodiscard]] std::optional<std::size_t> leaf_to_chase(double x) const;
    void start_train();
    void start_glide(double target_x, double duration);
    // A feather held at the pointer, hanging 20 pixels below it.
    void hold_feather(double x, double y);
    [[nodiscard]] Toy* held_toy();
    [[nodiscard]] const Toy* held_toy() const;

    // Screen x of a street position: wrapped into [-40, world - 40) after the camera.
    [[nodiscard]] double screen_x(double street_x) const;
    // The street position under a screen x.
    [[nodiscard]] double street_x(double screen) const;
    [[nodiscard]] double snapped(double v) const { return snap(v, scale); }
};

}  // namespace kumiro::street
