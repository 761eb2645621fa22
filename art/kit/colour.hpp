#pragma once
// Colours and palettes. Every picture is drawn in colour indices and becomes RGBA only when
// written through a palette, so one drawing serves every time of day.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kumiro::art {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// An opaque colour from 0xRRGGBB.
constexpr Rgba hex(std::uint32_t rgb) {
    return Rgba{std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), 255};
}

// Index 0 is always transparent; a palette lists the colour of every index a drawing uses.
inline constexpr std::uint8_t clear = 0;

struct Palette {
    std::string name;
    std::vector<Rgba> colours;  // colours[0] should stay transparent
};

// The four times of day, in the order scenes list their palettes.
inline constexpr std::array<std::string_view, 4> times_of_day = {"dawn", "day", "dusk", "night"};

// Linear blend of two colours, t = 0 gives a, t = 1 gives b (alpha blends too).
Rgba mix(Rgba a, Rgba b, double t);
// Multiplies each channel by the matching channel of `light` / 255.
Rgba multiply(Rgba c, Rgba light);

}  // namespace kumiro::art
