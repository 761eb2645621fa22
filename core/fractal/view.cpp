/*
 * Maps screen pixels to complex-plane points for each fractal room. `at` first pushes the pixel
 * radially by every active ripple, then rotates and scales its offset from the screen centre about
 * `origin`. `to_screen` reverses only the rotation and scale. The room functions pick the origin,
 * scale and turn, and `julia_view` and `newton_view` turn the view steadily with the clock.
 */
#include "core/fractal/view.hpp"

#include <algorithm>
#include <cmath>

namespace kumiro {

Mapper Mapper::of(Complex origin, double scale, double angle, double width, double height) {
    Mapper m;
    m.width = width;
    m.height = height;
    m.origin = origin;
    m.e = scale * std::cos(angle);
    m.f = scale * std::sin(angle);
    return m;
}

Complex Mapper::at(double x, double y) const {
    double dx = x;
    double dy = y;
    for (const Ripple& r : ripples) {
        const double vx = dx - r.x;
        const double vy = dy - r.y;
        // The 1e-6 floor keeps the direction vx / dist finite at the ripple's centre.
        const double dist = std::max(std::sqrt(vx * vx + vy * vy), 1e-6);
        // The ring's radius grows by 150 pixels per unit of age.
        const double front = 150.0 * r.age;
        if (dist > front) continue;  // the ring has not reached this point yet
        // Behind the front the push fades over 120 pixels; the whole ripple fades with age.
        const double h = std::sin(-14.0 * r.age + 0.22 * dist) *
                         std::max(1.0 - (front - dist) / 120.0, 0.0) * std::exp(-1.6 * r.age) *
                         r.strength;
        dx += h * vx / dist;
        dy += h * vy / dist;
    }
    const double gx = dx - width / 2;
    const double gy = dy - height / 2;
    // With angle 0, e = s and f = 0, so this is just origin + s·(gx, gy).
    return {origin.re + (e * gx - f * gy), origin.im + (e * gy + f * gx)};
}

ScreenPoint Mapper::to_screen(Complex p) const {
    const Complex v = p - origin;
    const double s2 = e * e + f * f;
    // Dividing by s² undoes both the scale and the rotation. With angle 0 this is v.re / s + width
    // / 2.
    return {(e * v.re + f * v.im) / s2 + width / 2, (e * v.im - f * v.re) / s2 + height / 2};
}

Mapper julia_view(double clock, const std::vector<Ripple>& ripples) {
    // The zoom swings between 3.05/256 and 3.55/256 plane units per pixel while the view turns
    // 0.035 radians per unit of clock.
    Mapper m = Mapper::of({0, 0}, (3.3 + 0.25 * std::sin(0.21 * clock)) / 256.0, 0.035 * clock);
    m.ripples = ripples;
    return m;
}

Mapper dive_view(Complex centre, double width, double angle, const std::vector<Ripple>& ripples) {
    // `width` is the plane distance spanned by the 256 screen pixels.
    Mapper m = Mapper::of(centre, width / 256.0, angle);
    m.ripples = ripples;
    return m;
}

Mapper newton_view(double clock, const std::vector<Ripple>& ripples) {
    Mapper m = Mapper::of({0, 0}, 0.0171875, 0.012 * clock);
    m.ripples = ripples;
    return m;
}

Mapper map_view() {
    // One map pixel covers as much plane as four screen pixels do at `map_scale`.
    return Mapper::of({-0.6, 0}, map_scale * screen_width / map_width, 0, map_width, map_height);
}

}  // namespace kumiro
