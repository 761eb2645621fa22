#pragma once
// Whole-pixel rounding shared by the renderer bridge, entry placement and the window rules:
// to the nearest integer with halves away from zero, done in single precision so that the
// window and the offline pictures land on exactly the same pixels.
#include <cmath>

namespace kumiro {

// Halves away from zero in single precision: 0.5 -> 1, -0.5 -> -1, 2.5 -> 3.
inline float round_half_away(float value) {
    return std::round(value);
}

// A scene coordinate scaled to device pixels and snapped: round(value × scale), with the
// product taken to single precision before rounding.
inline float snap_to_device(double value, double scale) {
    return round_half_away(static_cast<float>(value * scale));
}

}  // namespace kumiro
