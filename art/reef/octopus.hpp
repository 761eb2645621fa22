#pragma once
// The reef's octopus: one figure builder whose layers become the "reef_octopus" wardrobe.
// She is drawn in greys for her tint slots (0 white, 1 body, 2 shade, 3 light tint), so her
// colour can ease from resting red to blush pink, camouflage sand or sleepy pale without
// redrawing anything. Eyes are pieces of their own: they look where the wardrobe's "eyes"
// choice says, and "skin" lays a mottle over the same body.
//
// Cells are 52 × 40 with the anchor at the bottom middle (26, 39), the point on the rock
// under her body; she faces right (the reef mirrors her).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "art/kit/canvas.hpp"
#include "art/kit/colour.hpp"
#include "art/kit/inks.hpp"

namespace kumiro::art::octopus {

inline constexpr std::int32_t cell_w = 52;
inline constexpr std::int32_t cell_h = 40;
inline constexpr std::int32_t anchor_x = 26;
inline constexpr std::int32_t anchor_y = 39;

// Tint slots, in slot order.
namespace slot {
inline constexpr std::int32_t white = 0, body = 1, shade = 2, light = 3;
}
const std::vector<std::string>& layer_names();

// The wardrobe's dimensions, in file order; every first choice is "none".
enum class Skin : std::uint8_t { none, smooth, mottled };
enum class Eyes : std::uint8_t { none, front, back, up, down, closed };
const std::vector<std::string>& skin_names();
const std::vector<std::string>& eyes_names();

// Every frame the reef shows her in, by state: idle0-3, crawl0-3, jet0-2, peek0-1,
// sleep0-1, curl0-1, startle, reach0-1.
const std::vector<std::string>& frame_names();

// A point in the cell, x to the right, y down, in continuous pixel units (a pixel's centre
// is at +0.5).
struct P {
    double x = 0;
    double y = 0;
};
inline P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
inline P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
inline P operator*(P a, double k) { return {a.x * k, a.y * k}; }

// Offsets from the anchor: dx to the right, dy up from the rock (dy 0 is the rock's top).
inline P at(double dx, double dy) { return {anchor_x + 0.5 + dx, anchor_y + 1.0 - dy}; }

// One arm: a quadratic curve from the base through the bend to the end, then a curl that
// keeps turning (radians, positive clockwise on screen) while it narrows to the tip.
struct Arm {
    P base, bend, end;
    double curl = 0;
    double curl_radius = 2;
    double width = 3.2;  // at the base; the tip is about one pixel
    bool far = false;    // behind the body, a shade darker
};

// A soft oval, turned by `tilt` radians.
struct Oval {
    P centre;
    double rx = 0, ry = 0, tilt = 0;
};

enum class EyeShape : std::uint8_t { normal, wide };

struct Pose {
    Oval mantle;                // the round head-bag
    Oval face;                  // the lower head that carries the eyes
    Oval web;                   // where the arms join
    std::vector<Arm> arms;      // far ones go behind the head, near ones in front, in order
    P eyes;                     // top-left pixel of the near eye
    EyeShape eye_shape = EyeShape::normal;
    std::int32_t clip_below = cell_h;  // rows from here down are hidden (inside the cave)
};

Pose pose_of(const std::string& frame);

// The greys her pieces are drawn in, and the own colours of her eyes.
struct OctoInks {
    Inks ink;
    std::uint8_t lit, mid, shade, deep, crease, line;  // near body (slot body)
    std::uint8_t far_lit, far_mid, far_shade;           // far arms
    std::uint8_t tone;                                  // full strength of shade / light slots
    std::uint8_t soft;                                  // a lighter light-slot grey
    std::uint8_t white, white_shade, pupil, glint, lid;  // eyes (slot white)
    OctoInks();
};
const OctoInks& inks();

// One layer of the figure: a whole cell with its tint slot and drawing order.
struct Layer {
    std::int32_t slot = slot::body;
    std::int32_t z = 0;
    Canvas art;
};

// The layers of a frame for one choice of skin and eyes.
std::vector<Layer> body_layers(const Pose& pose);              // always drawn
std::vector<Layer> skin_layers(const Pose& pose, Skin skin);   // the mottle, if any
std::vector<Layer> eye_layers(const Pose& pose, Eyes eyes);

}  // namespace kumiro::art::octopus
