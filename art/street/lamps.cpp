// The street lamps and the light they throw. A lamp is a slim post on the wall top behind the
// railing with its lamp held out on an arm over the cat's path; at night its light falls in a
// faint cone onto the railing and pools on the pavement below, and the vending machine spills
// its cool light round itself. The light is drawn once, in translucent inks that are the same
// at every hour: the scene lays the layer over the street as strongly as the hour asks.
#include <algorithm>
#include <cmath>

#include "art/kit/shapes.hpp"
#include "art/street/street.hpp"

namespace kumiro::art::street {

namespace {

// The middle of a lamp's glass.
std::int32_t glass_x(std::int32_t post) { return post + lamp_arm; }

void lamp_post(Canvas& c, std::int32_t x) {
    const Ink& k = ink();
    const std::int32_t top = lamp_glass_y - 3;  // the arm's row
    // A footing on the coping, then the post: lit on its left, shaded on its right.
    rect(c, x - 1, wall_top - 2, 4, 2, k.metal_shade);
    rect(c, x - 1, wall_top - 2, 3, 1, k.metal);
    rect(c, x, top + 2, 1, wall_top - top - 4, k.metal_lit);
    rect(c, x + 1, top + 2, 1, wall_top - top - 4, k.metal_shade);
    // The post bends over into the arm.
    c.set(x, top + 1, k.metal_lit);
    c.set(x + 1, top + 1, k.metal);
    c.set(x + 1, top, k.metal_lit);
    rect(c, x + 2, top, glass_x(x) - x - 4, 1, k.metal_lit);
    rect(c, x + 2, top + 1, glass_x(x) - x - 4, 1, k.metal_shade);
    // The lamp: a flat housing, its glass underneath.
    const std::int32_t left = glass_x(x) - 3;
    rect(c, left, top - 1, 7, 1, k.metal_lit);
    rect(c, left - 1, top, 9, 2, k.metal);
    rect(c, left - 1, top + 1, 9, 1, k.metal_shade);
    rect(c, left, lamp_glass_y, 7, 1, k.lamp_glass);
}

// Pixel centres inside the ellipse centred on (cx, cy) with radii rx, ry.
bool inside(std::int32_t x, std::int32_t y, double cx, double cy, double rx, double ry) {
    const double dx = (x + 0.5 - cx) / rx;
    const double dy = (y + 0.5 - cy) / ry;
    return dx * dx + dy * dy <= 1;
}

// Nested ellipses of light, the outermost first: each band keeps its own ink.
struct Band {
    double rx = 0;
    double ry = 0;
    std::uint8_t ink = 0;
};

void pool(Canvas& c, double cx, double cy, std::initializer_list<Band> bands) {
    for (const Band& b : bands) {
        const auto x0 = std::int32_t(std::floor(cx - b.rx));
        const auto x1 = std::int32_t(std::ceil(cx + b.rx));
        const auto y0 = std::int32_t(std::floor(cy - b.ry));
        const auto y1 = std::int32_t(std::ceil(cy + b.ry));
        for (std::int32_t y = y0; y <= y1; ++y)
            for (std::int32_t x = x0; x <= x1; ++x)
                if (inside(x, y, cx, cy, b.rx, b.ry)) c.set(x, y, b.ink);
    }
}

void lamp_light(Canvas& c, std::int32_t post) {
    const Ink& k = ink();
    const std::int32_t gx = glass_x(post);
    const double cx = gx + 0.5;
    // A faint cone from the glass down to the kerb, widening as it falls; its edges thin out
    // in a checker so it reads as light in the air rather than as a shape.
    const std::int32_t pavement = view_h - 5;
    for (std::int32_t y = lamp_glass_y + 1; y < pavement; ++y) {
        const double half = 3 + 0.34 * (y - lamp_glass_y);
        const auto left = std::int32_t(std::floor(cx - half));
        const auto right = std::int32_t(std::ceil(cx + half));
        for (std::int32_t x = left; x < right; ++x) {
            const bool edge = x < left + 2 || x >= right - 2;
            if (!edge || (x + y) % 2 == 0) c.set(x, y, k.glow_faint);
        }
    }
    // Where it lands: the coping and the railing's top pipe catch it, the pavement pools it.
    const std::int32_t pipe = rail_y - 14;
    for (std::int32_t x = gx - 13; x <= gx + 13; ++x) c.set(x, pipe, k.glow_soft);
    for (std::int32_t x = gx - 16; x <= gx + 16; ++x) {
        c.set(x, wall_top, k.glow_warm);
        c.set(x, wall_top + 1, k.glow_soft);
    }
    const double floor_y = (sidewalk_top + view_h - 5) / 2.0 + 1;
    pool(c, cx, floor_y,
         {{38, 10.5, k.glow_soft}, {27, 7.5, k.glow_warm}, {15, 4.5, k.glow_hot}});
    // The glow round the lamp itself, and its bright glass.
    pool(c, cx, lamp_glass_y + 0.5,
         {{12, 6, k.glow_faint}, {9, 4.5, k.glow_soft}, {6, 2.5, k.glow_warm}});
    rect(c, gx - 3, lamp_glass_y, 7, 1, k.glow_core);
    rect(c, gx - 2, lamp_glass_y + 1, 5, 1, k.glow_hot);
}

void vending_light(Canvas& c) {
    const Ink& k = ink();
    const std::int32_t base = sidewalk_top + 4;
    const double cx = vending_x + vending_w / 2.0;
    // Its cool light on the wall round it, on its own front and on the pavement before it.
    pool(c, cx, base - 17, {{21, 24, k.vglow_faint}});
    rect(c, vending_x + 2, base - 32, vending_w - 4, 17, k.vglow_soft);
    const double floor_y = (sidewalk_top + view_h - 5) / 2.0 + 1;
    pool(c, cx, floor_y, {{26, 8.5, k.vglow_faint}, {16, 5, k.vglow_soft}, {7, 2.5, k.vglow_hot}});
}

}  // namespace

void street_lamps(Canvas& c) {
    for (const std::int32_t x : lamp_posts) lamp_post(c, x);
}

Canvas lamplight_layer() {
    Canvas c(world, view_h, Wrap::X);
    vending_light(c);
    for (const std::int32_t x : lamp_posts) lamp_light(c, x);
    return c;
}

}  // namespace kumiro::art::street
