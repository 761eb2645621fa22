/*
 * Keeps the window's left edge on the wrapping reef. move wraps x but adds the raw step to travel;
 * look_at and update turn every jump or glide into one signed step through move, so travel stays
 * continuous across the seam.
 */
#include "core/reef/camera.hpp"

#include <algorithm>
#include <cmath>

#include "core/loop.hpp"

namespace kumiro::reef {

namespace {
constexpr double pan_speed = 5;  // px/s
}

void Camera::move(double dx, double world_width) {
    // Returning before x or travel changes keeps one bad step from spoiling travel for good.
    if (!std::isfinite(dx)) return;
    x = wrap(x + dx, world_width);
    travel += dx;
}

void Camera::look_at(double to_x, double world_width) {
    if (!std::isfinite(to_x)) return;
    move(wrapped_distance(x, wrap(to_x, world_width), world_width), world_width);
}

void Camera::update(double dt, double world_width) {
    if (panning) move(pan_speed * dt, world_width);
    if (!target) return;
    // Each frame closes 2.5·dt of the remaining gap, capped at all of it, so the glide slows as it
    // nears.
    move(wrapped_distance(x, *target, world_width) * std::min(2.5 * dt, 1.0), world_width);
    if (std::abs(wrapped_distance(x, *target, world_width)) < 0.5) {
        move(wrapped_distance(x, *target, world_width), world_width);
        target.reset();
    }
}

}  // namespace kumiro::reef
