/*
 * Builds the rounded-corner alpha mask by supersampling, derives from it the whole pixels to
 * clear, and places the top-left mask at the four corners with mirroring.
 */
#include "app/rules/corners.hpp"

#include <cmath>

namespace kumiro {

std::int32_t corner_radius(float pixel_density) {
    return static_cast<std::int32_t>(std::round(pixel_density * 10.0f));
}

std::vector<std::uint8_t> corner_mask(std::int32_t radius) {
    if (radius < 1) return {};
    const auto size = static_cast<std::size_t>(radius);
    // Every byte starts at 255, so the colour stays white and only each pixel's alpha byte is
    // rewritten below.
    std::vector<std::uint8_t> pixels(size * size * 4, 255);
    const double r = radius;
    static constexpr double OFFSETS[] = {0.125, 0.375, 0.625, 0.875};
    for (std::size_t row = 0; row < size; ++row) {
        for (std::size_t column = 0; column < size; ++column) {
            int inside = 0;
            for (const double dy : OFFSETS) {
                for (const double dx : OFFSETS) {
                    const double x = static_cast<double>(column) + dx;
                    const double y = static_cast<double>(row) + dy;
                    // The disc is centred at (r, r), the mask's bottom-right corner. With radius
                    // 10, pixel (0, 0) has its nearest sample at (0.875, 0.875), about 12.9 from
                    // the centre, so all 16 samples miss and its alpha is 0.
                    if ((r - x) * (r - x) + (r - y) * (r - y) <= r * r) ++inside;
                }
            }
            // Integer division rounds down: 8 of 16 samples inside gives 255 × 8 / 16 = 127, just
            // under the 128 that corner_cutouts keeps.
            pixels[(row * size + column) * 4 + 3] = static_cast<std::uint8_t>(255 * inside / 16);
        }
    }
    return pixels;
}

std::vector<CornerPixel> corner_cutouts(std::int32_t radius) {
    const std::vector<std::uint8_t> mask = corner_mask(radius);
    std::vector<CornerPixel> cut;
    for (std::int32_t y = 0; y < radius; ++y)
        for (std::int32_t x = 0; x < radius; ++x)
            if (mask[(std::size_t(y) * std::size_t(radius) + std::size_t(x)) * 4 + 3] < 128)
                cut.push_back({x, y});
    return cut;
}

std::array<CornerPlacement, 4> corner_placements(std::int32_t radius, std::int32_t output_width,
                                                 std::int32_t output_height) {
    const std::int32_t right = output_width - radius;
    // A radius larger than the output makes these offsets negative.
    const std::int32_t bottom = output_height - radius;
    return {{{0, 0, false, false},
             {right, 0, true, false},
             {0, bottom, false, true},
             {right, bottom, true, true}}};
}

}  // namespace kumiro
