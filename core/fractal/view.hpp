#pragma once
// Screen to plane: the views of the fractal rooms, with the ripples that bend them.
#include <cstdint>
#include <vector>

namespace kumiro {

// A complex number as two doubles. The fractal code spells out every operation itself so
// that the fast painters can repeat exactly the same arithmetic lane by lane.
struct Complex {
    double re = 0;
    double im = 0;
    friend bool operator==(const Complex&, const Complex&) = default;
};

constexpr Complex operator+(Complex a, Complex b) {
    return {a.re + b.re, a.im + b.im};
}
constexpr Complex operator-(Complex a, Complex b) {
    return {a.re - b.re, a.im - b.im};
}
constexpr Complex operator*(double k, Complex a) {
    return {k * a.re, k * a.im};
}
constexpr double norm(Complex a) {
    return a.re * a.re + a.im * a.im;
}

// A ring pushed through the picture by a click: it spreads at 150 pixels a second.
struct Ripple {
    double x = 0;
    double y = 0;
    double age = 0;
    double strength = 0;
};

inline constexpr std::size_t max_ripples = 4;

struct ScreenPoint {
    double x = 0;
    double y = 0;
};

struct Mapper {
    std::vector<Ripple> ripples;
    double width = 256;
    double height = 192;
    Complex origin;  // the plane point at the screen centre
    double e = 0;    // s·cos θ, s being the plane distance per screen pixel
    double f = 0;    // s·sin θ

    // A view of `scale` plane units per pixel, turned by `angle`.
    static Mapper of(Complex origin, double scale, double angle, double width = 256,
                     double height = 192);

    [[nodiscard]] Complex at(double x, double y) const;
    // Plane to screen, the inverse of `at` without the ripples.
    [[nodiscard]] ScreenPoint to_screen(Complex p) const;
};

// The fractal screen's size, and the dive's half-size sample grid.
inline constexpr int screen_width = 256;
inline constexpr int screen_height = 192;
inline constexpr int dive_grid_width = 128;
inline constexpr int dive_grid_height = 96;
inline constexpr int map_width = 64;
inline constexpr int map_height = 48;
inline constexpr double screen_centre_x = screen_width / 2.0;
inline constexpr double screen_centre_y = screen_height / 2.0;
// Plane units per screen pixel when the map of c values is stretched across the screen.
inline constexpr double map_scale = 0.011328125;

Mapper julia_view(double clock, const std::vector<Ripple>& ripples);
Mapper dive_view(Complex centre, double width, double angle, const std::vector<Ripple>& ripples);
Mapper newton_view(double clock, const std::vector<Ripple>& ripples);
Mapper map_view();

}  // namespace kumiro
