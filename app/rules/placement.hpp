#pragma once
// Where one draw-list entry lands in device pixels. The program's renderer and kumiro-shot
// both place entries with this, so a picture from one matches the other pixel for pixel.
#include <cstdint>

#include "core/draw.hpp"

namespace kumiro {

// A destination rectangle in device pixels, laid out like the platform's float rectangle.
struct DeviceRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

// Rounds to the nearest whole number, halves away from zero, in single precision.
float round_device(float value);

// The destination of `entry` at `scale` device pixels per scene pixel: the top-left corner
// is rounded to whole device pixels, the size is scaled exactly (never rounded), so pixel
// art stays crisp at whole scales and stretches evenly at fractional ones. A canvas entry's
// size is its canvas's, given as canvas_width × canvas_height. A sprite with a width and a
// height of its own is drawn at that size (the album's close-ups: whole multiples of its
// source, so its pixels stay square blocks).
DeviceRect place(const Draw& entry, double scale, std::uint32_t canvas_width = 0,
                 std::uint32_t canvas_height = 0);

}  // namespace kumiro
