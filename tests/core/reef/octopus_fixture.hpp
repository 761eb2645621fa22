#pragma once
// A flat reef for the octopus alone: rock at y 200 everywhere, a crack over [100, 120).
#include <cstdint>
#include <vector>

#include "core/reef/octopus.hpp"

namespace kumiro::reef::octopus_test {

inline Ground flat_ground(std::int32_t width = 640) {
    Ground g;
    g.width = width;
    g.top.assign(std::size_t(width), 200);
    g.sand.assign(std::size_t(width), 200);
    for (std::int32_t x = 100; x < 120 && x < width; ++x) g.sand[std::size_t(x)] = 210;
    return g;
}

// Her den at (300, 200), the view over [150, 450).
inline OctopusInputs calm_water(const Ground& ground) {
    OctopusInputs in;
    in.ground = &ground;
    in.den_x = 300;
    in.den_y = 200;
    in.left = 150;
    in.right = 450;
    return in;
}

// Out on the rock, resting, a little way from her den.
inline Octopus resting_at(double x, const OctopusInputs& in, double width = 640) {
    Octopus o(in.den_x, in.den_y);
    Rng rng(7);
    o.update(rng, in, 0.01, width);  // she learns her bounds and world
    o.state = OctopusState::Resting;
    o.time_in_state = 0;
    o.rest_for = 1000;
    o.x = x;
    o.y = 200;
    return o;
}

}  // namespace kumiro::reef::octopus_test
