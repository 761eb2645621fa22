#pragma once
// Time-of-day light: which two palettes to cross-fade, how dark it is, lamps, stars, tint.
#include <cstdint>
#include <span>
#include <string>

#include "core/draw.hpp"

namespace kumiro {

struct LightStop {
    std::string name;  // "dawn", "day", "dusk" or "night"
    double red = 255;
    double green = 255;
    double blue = 255;
    double amount = 0;
};

struct Light {
    std::uint32_t first = 0;   // palette index of the segment's first stop
    std::uint32_t second = 0;  // palette index of the segment's second stop
    double mix = 0;            // how much of the second palette shows
    double darkness = 0;
    double lamps = 0;
    double stars = 0;
    Rgb tint{};
};

Light light_with(std::span<const LightStop> stops, std::span<const std::string> palettes,
                 double hour);

}  // namespace kumiro
