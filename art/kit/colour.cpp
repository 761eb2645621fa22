/*
 * Blends and multiplies colours channel by channel, turning each double result into a byte through
 * byte_of.
 */
#include "art/kit/colour.hpp"

#include <algorithm>
#include <cmath>

#include "core/draw.hpp"

namespace kumiro::art {

namespace {
std::uint8_t channel(double v) { return byte_of(v); }
}  // namespace

Rgba mix(Rgba a, Rgba b, double t) {
    return Rgba{channel(a.r + (b.r - a.r) * t), channel(a.g + (b.g - a.g) * t),
                channel(a.b + (b.b - a.b) * t), channel(a.a + (b.a - a.a) * t)};
}

// Alpha is kept from c rather than multiplied.
Rgba multiply(Rgba c, Rgba light) {
    return Rgba{channel(c.r * light.r / 255.0), channel(c.g * light.g / 255.0),
                channel(c.b * light.b / 255.0), c.a};
}

}  // namespace kumiro::art
