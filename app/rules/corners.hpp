#pragma once
// The window's rounded corners: a quarter-disc alpha mask drawn into each corner with a blend
// that multiplies the window's pixels by the mask's alpha, so the outside becomes see-through.
// The shell rebuilds the mask texture only when `corner_radius` changes.
#include <array>
#include <cstdint>
#include <vector>

namespace kumiro {

// 10 points in device pixels: round(pixel density × 10).
std::int32_t corner_radius(float pixel_density);

// An r × r RGBA picture, every pixel white, alpha the coverage of the disc of radius r centred
// at (r, r), from a 4 × 4 grid of samples per pixel: 255 × inside / 16, rounded down.
// This is the top-left corner; the others are the same picture mirrored.
std::vector<std::uint8_t> corner_mask(std::int32_t radius);

// Where a renderer cannot multiply by the mask, the corners are cut by clearing whole pixels:
// those of the top-left mask the disc covers less than half of (alpha below 128).
struct CornerPixel {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const CornerPixel&, const CornerPixel&) = default;
};
std::vector<CornerPixel> corner_cutouts(std::int32_t radius);

// Where the mask goes: r × r at each corner, mirrored so the round side faces outwards.
struct CornerPlacement {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool mirror_x = false;  // left to right
    bool mirror_y = false;  // top to bottom
    friend bool operator==(const CornerPlacement&, const CornerPlacement&) = default;
};
std::array<CornerPlacement, 4> corner_placements(std::int32_t radius, std::int32_t output_width,
                                                 std::int32_t output_height);

}  // namespace kumiro
