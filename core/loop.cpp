/*
 * Keeps horizontal positions on a loop and rounds coordinates to device pixels; wrapped_distance
 * wraps the raw difference, then takes the shorter way.
 */
#include "core/loop.hpp"

#include <cmath>

namespace kumiro {

double wrap(double v, double world) {
    if (!(world > 0) || !std::isfinite(v)) return v;
    double w = std::fmod(v, world);
    if (w < 0) w += world;
    // A tiny negative v rounds to exactly `world` above.
    return w >= world ? 0.0 : w;
}

double wrapped_distance(double from, double to, double world) {
    if (!(world > 0)) return to - from;
    double d = wrap(to - from, world);
    // World 100, from 10 to 90: d is 80, which exceeds 50, so the result is -20.
    if (d > world / 2) d -= world;
    return d;
}

double snap(double v, double scale) {
    if (!(scale > 0)) return v;
    return std::round(v * scale) / scale;
}

}  // namespace kumiro
