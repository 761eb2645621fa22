#pragma once
// Small drawing helpers for the townsfolk: thick strokes along limbs, filled outlines from
// fractional points, and the finishing pass (shadow on the lower right, a dark rim).
#include <cstdint>
#include <vector>

#include "art/kit/canvas.hpp"
#include "art/people/figure.hpp"

namespace kumiro::art::people {

// Pixels whose centre lies within w / 2 of the segment a–b.
void stroke(Canvas& c, P a, P b, double w, std::uint8_t v);
// A polyline of strokes.
void strokes(Canvas& c, const std::vector<P>& pts, double w, std::uint8_t v);
// Pixels whose centre lies inside the polygon (even-odd).
void fill_poly(Canvas& c, const std::vector<P>& pts, std::uint8_t v);
// The convex hull of the points, filled.
void fill_hull(Canvas& c, std::vector<P> pts, std::uint8_t v);
// Pixels whose centre lies within r of the centre.
void disc(Canvas& c, P centre, double r, std::uint8_t v);
void put(Canvas& c, double x, double y, std::uint8_t v);
// Only where something is drawn already.
void put_on(Canvas& c, double x, double y, std::uint8_t v);

// Light from the upper left: lit pixels on a lower or right edge take the mid grey; then a
// one-pixel rim of the line grey grows around everything.
void finish(Canvas& c, const Greys& g);
void shade(Canvas& c, const Greys& g);
void rim(Canvas& c, std::uint8_t line);
// The same rim, but a softer grey where it falls on what `under` covers (an arm over the
// chest, hair over the face): a crease rather than an outline.
void rim_over(Canvas& c, std::uint8_t line, std::uint8_t soft, const Canvas& under);

// Whole-pixel position of a point (rounding halves down-left, so 23.5 stays in column 23).
std::int32_t px(double v);

}  // namespace kumiro::art::people
