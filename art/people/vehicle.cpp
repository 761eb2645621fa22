// Bicycles and scooters, with their wheels turning.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "art/people/pen.hpp"
#include "art/people/pieces.hpp"

namespace kumiro::art::people::draw {


namespace {

// Drawn in layers over the same centre: a tyre disc of radius r, then ink 0 and metal at r−1, then
// ink 0 at r−1.8. This leaves a 1-pixel tyre ring and a 0.8-pixel metal ring around the hub.
void wheel(Canvas& c, P centre, double r, int turn, const PartInks& k) {
    disc(c, centre, r, k.tyre);
    disc(c, centre, r - 1.0, 0);
    disc(c, centre, r - 1.0, k.metal);
    disc(c, centre, r - 1.8, 0);
    // Spokes: a cross turning by an eighth each frame.
    const double a0 = turn * std::numbers::pi / 4;
    for (int s = 0; s < 4; ++s) {
        const double a = a0 + s * std::numbers::pi / 2;
        // Spokes stop at r−1.4, inside the metal ring.
        stroke(c, centre, centre + P{std::cos(a) * (r - 1.4), std::sin(a) * (r - 1.4)}, 0.9, k.metal_dark);
    }
    put(c, centre.x, centre.y, k.metal_dark);
    // The tyre's lit top.
    for (double a = -2.4; a <= -1.0; a += 0.1) put_on(c, centre.x + std::cos(a) * (r - 0.5), centre.y + std::sin(a) * (r - 0.5), k.tyre_lit);
}

}  // namespace

// Draws the vehicle for bike, escooter and scooter rigs into two canvases. `own` holds fixed-ink
// parts. `paint` holds the frame in greys, which is shaded, outlined and added under the trim slot
// so it takes the trim tint, one z step above `own`. Any other rig returns before adding anything.
void vehicle(Out& out, const Pose& p) {
    const auto& k = K();
    const Greys& g = k.near;
    Canvas own = blank();   // rubber, metal, saddle
    Canvas paint = blank();  // the frame, tinted
    if (p.rig == Rig::bike) {
        const P rear{12, 37.5}, front{35, 37.5}, crank{23, 37};
        // Both wheels share the pose's `wheel` counter, so they turn together.
        wheel(own, rear, 6.2, p.wheel, k);
        wheel(own, front, 6.2, p.wheel, k);
        const P seat{19.5, 30.5}, head_tube{32.5, 27.5};
        // Step-through frame, chain guard, rack, fenders.
        strokes(paint, {head_tube, P{29, 31.5}, P{25.5, 35.5}, crank}, 1.6, g.lit);
        stroke(paint, crank, seat + P{0, 1}, 1.5, g.lit);
        stroke(paint, crank, rear, 1.3, g.lit);
        stroke(paint, seat + P{-0.5, 1.5}, rear, 1.2, g.lit);
        stroke(paint, head_tube, front, 1.4, g.lit);
        fill_poly(paint, {P{14.5, 34.6}, P{24.5, 34.6}, P{24.5, 37.8}, P{14.5, 37.8}}, g.lit);
        stroke(paint, P{7.5, 30.2}, P{18, 30.2}, 1, g.lit);
        shade(paint, g);
        rim(paint, g.line);
        // Saddle, handlebar, basket.
        stroke(own, P{17.5, 29.8}, P{21.5, 29.8}, 1.6, k.seat);
        stroke(own, head_tube, P{31.5, 24.5}, 1.2, k.metal_dark);
        stroke(own, P{31.5, 24.5}, P{28, 25}, 1.3, k.seat_dark);
        // The basket's slats run one pixel apart from x 34.5 to 41.5, each leaning 0.3 pixels over
        // its 5-pixel height.
        for (double x = 34.5; x <= 41.5; x += 1) stroke(own, P{x, 25.5}, P{x - 0.3, 30.5}, 0.6, k.metal_dark);
        stroke(own, P{34, 25.2}, P{42, 25.2}, 1, k.metal);
        stroke(own, P{34, 30.8}, P{41.5, 30.8}, 1, k.metal_dark);
        // Pedals at the crank.
        const double a = p.wheel * std::numbers::pi / 4;
        put(own, crank.x + std::cos(a) * 2, crank.y + std::sin(a) * 2, k.seat_dark);
        put(own, crank.x, crank.y, k.metal_dark);
    } else if (p.rig == Rig::escooter) {
        wheel(own, {14.5, 41.5}, 2.4, p.wheel, k);
        wheel(own, {35.5, 41.5}, 2.4, p.wheel, k);
        fill_poly(paint, {P{15.5, 39.6}, P{32.5, 39.6}, P{33.2, 40.6}, P{15.5, 40.6}}, g.lit);
        stroke(paint, P{35.2, 40.2}, P{33.2, 25}, 1.3, g.lit);
        shade(paint, g);
        rim(paint, g.line);
        stroke(own, P{30.5, 24.6}, P{35, 24.6}, 1.3, k.seat_dark);
        put(own, 34.0, 27.5, k.screen);
    } else if (p.rig == Rig::scooter) {
        wheel(own, {14, 42.2}, 1.6, p.wheel, k);
        wheel(own, {31.2, 42.2}, 1.6, p.wheel, k);
        fill_poly(paint, {P{13.5, 41.6}, P{30.5, 41.6}, P{30.5, 42.6}, P{13.5, 42.6}}, g.lit);
        shade(paint, g);
        rim(paint, g.line);
        stroke(own, P{31.2, 41.5}, P{30.2, 29.8}, 1.1, k.metal);
        stroke(own, P{27.8, 29.3}, P{32, 29.3}, 1.2, k.seat_dark);
    } else {
        return;
    }
    out.add(slot::white, z::vehicle, std::move(own));
    out.add(slot::trim, z::vehicle + 1, std::move(paint));
}


}  // namespace kumiro::art::people::draw
