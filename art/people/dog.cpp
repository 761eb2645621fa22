// The dog on a leash: four breeds trotting their own cycle, lunging and pulling.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "art/people/pen.hpp"
#include "art/people/pieces.hpp"

namespace kumiro::art::people::draw {


namespace {

// len and body_h are the body ellipse's full width and height, body_y its centre row, head_r the
// head radius, head_dx and head_dy the head's offset from the body centre, and leg_w the leg
// stroke width.
struct DogShape {
    double len, body_h, body_y, head_r, head_dx, head_dy, leg_w;
};

// Any breed not listed gets the shiba's measurements.
DogShape dog_shape(int breed) {
    switch (breed) {
    case dogs::corgi: return {12.5, 5, 37.6, 2.4, 6.6, -3.0, 1.4};
    case dogs::poodle: return {9, 5.6, 35.4, 2.6, 5.0, -4.4, 1.7};
    case dogs::dachshund: return {14.5, 4, 38.6, 2.1, 7.6, -2.2, 1.3};
    default: return {11, 5, 35.6, 2.4, 6.0, -3.6, 1.3};  // shiba
    }
}

struct DogFrame {
    P body, head, front, back;
    double tilt;
};

DogFrame dog_frame(const Pose& p, const DogShape& s) {
    double tilt = 0, lift_front = 0, lean_x = 0;
    // Lunging raises the front by 3 and tilts it up; pulling tilts the front slightly down. Both
    // lean the body forward.
    if (p.dog_mode == DogMode::lunge) {
        lift_front = 3;
        tilt = -0.25;
        lean_x = 1;
    } else if (p.dog_mode == DogMode::pull) {
        tilt = 0.08;
        lean_x = 1.5;
    }
    DogFrame f;
    // A trotting dog bobs with its stride.
    const double bob = p.dog_mode == DogMode::walk && p.dog_k % 2 == 1 ? -0.5 : 0;
    // The body centre rises by half the lift and the front hip by the other half. For a lunging
    // corgi, the body centre and front hip sit at 36.1 and the back hip at 37.6.
    f.body = {p.dog_x + lean_x, s.body_y - lift_front * 0.5 + bob};
    f.front = {f.body.x + s.len * 0.32, f.body.y + s.body_h * 0.3 - lift_front * 0.5};
    f.back = {f.body.x - s.len * 0.34, f.body.y + s.body_h * 0.3};
    // The head rises by 0.6 of the lift on top of the body's half.
    f.head = f.body + P{s.head_dx, s.head_dy - lift_front * 0.6};
    f.tilt = tilt;
    return f;
}

}  // namespace

void dog_piece(Out& out, const Pose& p, int breed) {
    const auto& k = K();
    const DogShape s = dog_shape(breed);
    const DogFrame d = dog_frame(p, s);
    Canvas c = blank();
    Canvas marks = blank();
    // Legs: diagonal pairs alternate on a four-frame stride, two strides per person cycle, so
    // a paw on the ground moves back two pixels a frame, as the walker's feet do.
    const auto foot = [&](int leg_phase, double base_x, bool is_front) -> P {
        // A lunging dog's front paws rise 4 above the ground row 43 and reach 2.5 forward. Pulling
        // spreads the front and back paws 1.5 each way, and any mode besides walk stands still.
        if (p.dog_mode == DogMode::lunge && is_front) return {base_x + 2.5, 43 - 4.0};
        if (p.dog_mode == DogMode::pull) return {base_x + (is_front ? 1.5 : -1.5), 43.0};
        if (p.dog_mode != DogMode::walk) return {base_x, 43.0};
        static constexpr std::array<double, 4> fx = {1, -1, -1, 1.5};
        static constexpr std::array<double, 4> lift = {0, 0, 1, 1};
        // Phases 0 and 2 are half a stride apart, with diagonal legs sharing a phase. At dog_k 0,
        // a phase-0 paw is 1 forward on the ground and a phase-2 paw 1 back and lifted by 1.
        const std::size_t q = std::size_t((p.dog_k + leg_phase) % 4);
        return {base_x + fx[q], 43 - lift[q]};
    };
    const auto leg = [&](P hip, P ft, const Greys& g) { strokes(c, {hip, ft + P{0, -0.6}}, s.leg_w, g.lit); };
    // Everything shares one canvas, so draw order decides overlap: the far legs go first, then the
    // body, then the near legs on top.
    leg(d.front + P{-0.6, 0}, foot(2, d.front.x - 0.6, true), k.far);
    leg(d.back + P{-0.6, 0}, foot(0, d.back.x - 0.6, false), k.far);
    const double rx = s.len / 2, ry = s.body_h / 2;
    // The scan adds a 3-pixel margin so the tilted ellipse still fits.
    for (std::int32_t y = std::int32_t(d.body.y - ry - 3); y <= std::int32_t(d.body.y + ry + 3); ++y)
        for (std::int32_t x = std::int32_t(d.body.x - rx - 3); x <= std::int32_t(d.body.x + rx + 3); ++x) {
            // Subtracting dx * tilt shears the ellipse, so with a negative tilt its front end
            // rides higher.
            const double dx = x + 0.5 - d.body.x, dy = y + 0.5 - d.body.y - dx * d.tilt;
            if ((dx / rx) * (dx / rx) + (dy / ry) * (dy / ry) <= 1.0) c.set(x, y, k.near.lit);
        }
    leg(d.front + P{0.6, 0}, foot(0, d.front.x + 0.6, true), k.near);
    leg(d.back + P{0.6, 0}, foot(2, d.back.x + 0.6, false), k.near);
    const P h = d.head;
    // The neck joins head and chest.
    stroke(c, h + P{-0.6, 1.0}, d.front + P{-0.4, -1.6}, 2.6, k.near.lit);
    disc(c, h, s.head_r, k.near.lit);
    // The tail starts near the upper rear edge of the body.
    const P tail = d.body + P{-rx + 0.6, -ry + 0.8};
    P nose_at;
    switch (breed) {
    case dogs::corgi:
        fill_poly(c, {h + P{0.6, 0.0}, h + P{3.6, 0.9}, h + P{3.4, 2.0}, h + P{0.4, 2.2}}, k.near.lit);
        fill_poly(c, {h + P{-2.0, -0.8}, h + P{-1.8, -5.2}, h + P{0.0, -1.6}}, k.near.lit);
        fill_poly(c, {h + P{0.0, -1.6}, h + P{1.0, -5.4}, h + P{2.0, -0.8}}, k.near.lit);
        nose_at = h + P{3.4, 0.6};
        break;
    case dogs::poodle:
        disc(c, h + P{2.0, 0.9}, 1.4, k.near.lit);                    // round muzzle
        disc(c, h + P{-0.2, -2.0}, 1.9, k.near.lit);                  // topknot
        stroke(c, tail, tail + P{-0.8, -2.4}, 1.0, k.near.lit);
        disc(c, tail + P{-1.0, -3.2}, 1.5, k.near.lit);               // pompom tail
        nose_at = h + P{3.1, 0.4};
        break;
    case dogs::dachshund:
        fill_poly(c, {h + P{0.4, -0.4}, h + P{4.2, 0.6}, h + P{4.0, 1.7}, h + P{0.2, 2.0}}, k.near.lit);
        stroke(c, tail, tail + P{-4.4, -1.4}, 1.0, k.near.lit);
        nose_at = h + P{4.0, 0.5};
        break;
    default:  // shiba: pricked ears, a pointed muzzle, the tail curled over the back
        fill_poly(c, {h + P{0.6, -0.4}, h + P{3.8, 0.7}, h + P{3.4, 1.8}, h + P{0.4, 2.0}}, k.near.lit);
        fill_poly(c, {h + P{-2.0, -0.6}, h + P{-1.6, -3.8}, h + P{-0.2, -1.6}}, k.near.lit);
        fill_poly(c, {h + P{0.0, -1.6}, h + P{0.8, -4.0}, h + P{1.8, -0.8}}, k.near.lit);
        disc(c, tail + P{0.8, -2.3}, 1.9, k.near.lit);
        nose_at = h + P{3.6, 0.6};
        break;
    }
    // Shading and outlining run once all the shapes are in place, so the whole dog gets one
    // outline.
    shade(c, k.near);
    rim(c, k.near.line);
    if (breed == dogs::shiba) put_on(c, tail.x + 0.8, tail.y - 2.3, k.near.mid);
    if (breed == dogs::poodle || breed == dogs::dachshund) {
        // The drop ear, a shade darker, over the side of the head.
        Canvas ear = blank();
        strokes(ear, {h + P{-0.8, -1.2}, h + P{-1.2, 1.6}}, breed == dogs::poodle ? 2.0 : 1.6, 1);
        for (std::int32_t y = 0; y < c.height; ++y)
            for (std::int32_t x = 0; x < c.width; ++x)
                if (ear.get(x, y)) c.set(x, y, k.near.mid);
    }
    if (breed == dogs::poodle) {
        // Curls.
        const Canvas before = c;
        for (std::int32_t y = 0; y < c.height; ++y)
            for (std::int32_t x = 0; x < c.width; ++x)
                if (before.get(x, y) == k.near.lit && (x + 2 * y) % 4 == 0) c.set(x, y, k.near.mid);
    }
    // Eye, nose, collar and the pale markings keep their own colours.
    put(marks, h.x + 0.9, h.y - 0.4, k.nose);
    put(marks, nose_at.x, nose_at.y, k.nose);
    if (breed == dogs::shiba || breed == dogs::corgi) {
        put(marks, nose_at.x - 1.2, nose_at.y + 1.0, k.cream);
        put(marks, h.x + 0.4, h.y + 1.2, k.cream);
        put(marks, h.x + 1.4, h.y + 1.4, k.cream);
        put(marks, d.front.x + 0.8, d.front.y - 1.0, k.cream);
        put(marks, d.front.x + 1.6, d.front.y - 2.0, k.cream_shade);
        put(marks, d.front.x - 0.4, d.front.y, k.cream_shade);
    }
    put(marks, h.x - 0.8, h.y + s.head_r - 0.2, k.collar);
    put(marks, h.x - 1.8, h.y + s.head_r - 0.6, k.collar);
    out.add(slot::dog, z::dog, std::move(c));
    out.add(slot::white, z::dog + 1, std::move(marks));
}

namespace {

// This builds the same frame as dog_piece, so the leash meets the drawn collar just below and
// behind the head.
P collar_of(const Pose& p, int breed) {
    const DogShape s = dog_shape(breed);
    const DogFrame d = dog_frame(p, s);
    return d.head + P{-1.2, s.head_r - 1.2};
}

}  // namespace

void leash_piece(Out& out, const Pose& p, int breed) {
    const auto& k = K();
    P hand;
    // Frames whose name starts with "tug" hold the leash in arms[1]. Otherwise it uses the near
    // leash hold when the near hand carries, else arms[0].
    if (p.frame.starts_with("tug")) hand = p.arms[1].hand;
    else if (p.near_carries) hand = p.near_hold[std::size_t(Hold::leash)].hand;
    else hand = p.arms[0].hand;
    const P end = collar_of(p, breed);
    const double sag = p.frame.starts_with("tug") ? 0 : 1.5;
    Canvas c = blank();
    // A quadratic curve that sags through the middle when the leash is slack.
    const P ctrl = (hand + end) * 0.5 + P{0, 2 * sag};
    P last = hand;
    // The curve is drawn as 24 short joined strokes, each starting where the last one ended, so
    // the line has no gaps.
    for (int i = 1; i <= 24; ++i) {
        const double t = i / 24.0;
        const P q = hand * ((1 - t) * (1 - t)) + ctrl * (2 * t * (1 - t)) + end * (t * t);
        stroke(c, last, q, 1, k.leash);
        last = q;
    }
    out.add(slot::white, z::leash, std::move(c));
}


}  // namespace kumiro::art::people::draw
