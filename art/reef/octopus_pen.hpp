#pragma once
// The octopus's pen: soft ovals and arms that taper and curl, as masks on a cell, and the
// small passes that shade and outline them.
#include <cstdint>
#include <vector>

#include "art/reef/octopus.hpp"

namespace kumiro::art::octopus {

// Points along an arm with the width there and the direction of travel (radians, y down).
struct ArmSample {
    P at;
    double width = 1;
    double heading = 0;
};
std::vector<ArmSample> trace(const Arm& arm);

// Pixels whose centre is inside the oval.
bool inside(const Oval& o, double x, double y);
void fill_oval(Canvas& c, const Oval& o, std::uint8_t v);
// The arm as a run of discs; every sample sets at least its own pixel, so a tip one pixel
// wide never breaks apart.
void fill_arm(Canvas& c, const std::vector<ArmSample>& arm, std::uint8_t v);

// Lit on the upper-left edge, shaded on the lower-right edge, `mid` inside.
void shade_volume(Canvas& c, std::uint8_t mid, std::uint8_t lit, std::uint8_t shade);
// Lays `top` over `dst`; where the ring around `top` falls on something already drawn, it
// becomes `crease`, so an arm in front of the body keeps its edge.
void lay_over(Canvas& dst, const Canvas& top, std::uint8_t crease);
// A ring of `line` around everything drawn.
void rim(Canvas& c, std::uint8_t line);
// Clears every row from `row` down.
void clip_rows(Canvas& c, std::int32_t row);
// True when the pixel and its four neighbours are all drawn (not on an edge).
bool interior(const Canvas& c, std::int32_t x, std::int32_t y);

}  // namespace kumiro::art::octopus
