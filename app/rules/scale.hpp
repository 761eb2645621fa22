#pragma once
// Window scale rules: the steps offered in the Size menu and by the - and = keys, the nearest
// step, window sizes in points, and how many device pixels each scene pixel gets.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/scene.hpp"

namespace kumiro {

inline constexpr float MIN_SCALE = 0.5f;
inline constexpr float MAX_SCALE = 3.0f;

// The settings' scale as used: clamped to [0.5, 3].
float clamp_scale(float scale);

// The steps for a display scale d (SDL_GetWindowDisplayScale), d raised to at least 1 and
// rounded: 0.5 and 0.75 on displays of d >= 2, then 1 + i/d for i = 0..2d.
// d = 1: 1, 2, 3; d = 2: 0.5, 0.75, 1, 1.5, 2, 2.5, 3.
std::vector<float> scale_steps(float display_scale);

// The index of the first step with the smallest distance to `scale`. `steps` is never empty
// when it comes from scale_steps; an empty list answers 0.
std::size_t nearest_step(const std::vector<float>& steps, float scale);

struct WindowPoints {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const WindowPoints&, const WindowPoints&) = default;
};

// The window at start-up: scene size × scale, each truncated.
WindowPoints initial_window_points(Size scene, float scale);
// The window after a resize, and in the Size menu: round(scene size × scale).
WindowPoints window_points(Size scene, float scale);

// How a frame reaches the screen. When the output is a whole multiple of the scene (within
// 0.01) the scene is drawn straight at `pixels` device pixels per scene pixel; otherwise it is
// drawn at ceil(ratio) into an offscreen target of `target` size, stretched over the output.
struct DevicePixels {
    std::uint32_t pixels = 1;
    bool offscreen = false;
    Size target;  // only when offscreen
    friend bool operator==(const DevicePixels&, const DevicePixels&) = default;
};
DevicePixels device_pixels(std::uint32_t output_width, Size scene);

// "2", "1.5", "0.75": whole numbers without decimals, others in their shortest form.
std::string scale_text(float scale);

}  // namespace kumiro
