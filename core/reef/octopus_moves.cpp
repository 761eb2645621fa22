// Where the octopus goes: a crawl or a jet to a point, a place to wander to, out of her den.
#include <algorithm>
#include <cmath>

#include "core/loop.hpp"
#include "core/reef/fish.hpp"
#include "core/reef/octopus.hpp"

namespace kumiro::reef {

// Her bounds are the view's edges, which may run past the world's seam while her x is
// wrapped; measuring from the view's middle keeps a clamp from sending her round the world.
double Octopus::clamp_to_bounds(double at_x) const {
    const double span = right - left;
    if (!(span > 0) || (width > 0 && span >= width)) return wrap(at_x, width);
    const double middle = left + span / 2;
    const double d = std::clamp(wrapped_distance(middle, at_x, width), -span / 2, span / 2);
    return wrap(middle + d, width);
}

Point Octopus::wander_target(Rng& rng, bool near, double from_x) const {
    const double u = rng.unit();
    const double to = near ? clamp_to_bounds(from_x + 120 * u - 60)
                           : right > left ? wrap(left + u * (right - left), width)
                                          : wrap(from_x, width);
    return {to, rock_at(to)};
}

void Octopus::go(Rng& rng, double to_x, double to_y, double world_width) {
    width = world_width;
    const double dx = std::abs(wrapped_distance(x, to_x, width));
    if (dx < 70 && std::abs(y - to_y) < 14 && rng.unit() < 0.7) {
        target_x = to_x;
        become(OctopusState::Crawling);
        return;
    }
    const double arc = std::max(y - to_y, 0.0) + 20 + 26 * rng.unit();
    jet = Jet{x, y, to_x, to_y, std::clamp(dx / 38, 1.6, 5.0), arc};
    become(OctopusState::Jetting);
}

void Octopus::come_out(Rng& rng, const OctopusInputs& inputs) {
    x = inputs.den_x;
    y = inputs.den_y;
    const double side = rng.unit() < 0.5 ? -1.0 : 1.0;
    target_x = wrap(inputs.den_x + side * (18 + 32 * rng.unit()), width);
    going_home = false;
    become(OctopusState::Crawling);
}

std::optional<Point> food_for(const Octopus& octopus, std::span<const Flake> flakes, double width) {
    std::optional<Point> food;
    double nearest = 0;
    for (const Flake& f : flakes) {
        const double dx = std::abs(wrapped_distance(octopus.x, f.x, width));
        if (dx < 50 && f.y > octopus.y - 60 && (!food || dx < nearest)) {
            food = Point{f.x, f.y};
            nearest = dx;
        }
    }
    return food;
}

}  // namespace kumiro::reef
