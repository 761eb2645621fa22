/*
 * Size rules for the window: the menu's scale steps, the step nearest a given scale, window sizes
 * in points, and how many whole device pixels each scene pixel is drawn at.
 */
#include "app/rules/scale.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/rules/placement.hpp"

namespace kumiro {

float clamp_scale(float scale) {
    return std::clamp(scale, MIN_SCALE, MAX_SCALE);
}

std::vector<float> scale_steps(float display_scale) {
    // Real displays stop around 4; the cap keeps a nonsense reading (NaN, a huge number) from
    // overflowing the conversion or the menu's 100 size codes.
    const float sane = display_scale >= 1.0f ? std::min(display_scale, 16.0f) : 1.0f;
    const int d = static_cast<int>(std::round(sane));
    std::vector<float> steps;
    if (d >= 2) steps = {0.5f, 0.75f};
    for (int i = 0; i <= 2 * d; ++i) {
        steps.push_back(1.0f + static_cast<float>(i) / static_cast<float>(d));
    }
    return steps;
}

std::size_t nearest_step(const std::vector<float>& steps, float scale) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        // The strict comparison keeps the earlier step on a tie. An empty list still gives 0.
        if (std::abs(steps[i] - scale) < std::abs(steps[best] - scale)) best = i;
    }
    return best;
}

WindowPoints initial_window_points(Size scene, float scale) {
    return {static_cast<std::int32_t>(static_cast<float>(scene.width) * scale),
            static_cast<std::int32_t>(static_cast<float>(scene.height) * scale)};
}

// initial_window_points truncates, but this rounds. A 161-wide scene at 0.75 is 120 there and 121
// here.
WindowPoints window_points(Size scene, float scale) {
    return {static_cast<std::int32_t>(round_device(static_cast<float>(scene.width) * scale)),
            static_cast<std::int32_t>(round_device(static_cast<float>(scene.height) * scale))};
}

DevicePixels device_pixels(std::uint32_t output_width, Size scene) {
    const double ratio =
        static_cast<double>(output_width) / static_cast<double>(std::max(scene.width, 1u));
    const double whole = std::round(ratio);
    // A ratio within 0.01 of a whole number counts as whole, and a scene width of 0 is treated as
    // 1. For example, with a scene 160 wide, an output of 320 gives 2 with the flag false. An
    // output of 240 gives a ratio of 1.5, so the result is 2 with the flag true and a size of 320
    // by twice the scene height.
    if (std::abs(ratio - whole) <= 0.01) {
        return {static_cast<std::uint32_t>(std::max(whole, 1.0)), false, {}};
    }
    const auto pixels = static_cast<std::uint32_t>(std::ceil(ratio));
    return {pixels, true, Size{scene.width * pixels, scene.height * pixels}};
}

std::string scale_text(float scale) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, scale);
    return std::string(text, written.ptr);
}

}  // namespace kumiro
