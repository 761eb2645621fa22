/*
 * Turns the frame's kind of motion into the time between frames, and the time since the last frame
 * into a number of equal updates.
 */
#include "app/rules/frame_rate.hpp"

#include <algorithm>
#include <cmath>

namespace kumiro {

double frame_interval(Motion motion, bool dragging, double display_rate, double calm_rate) {
    if (motion == Motion::Calm && !dragging) {
        const double rate = std::isnan(calm_rate) ? CALM_RATE : calm_rate;
        // A calm rate of 10 gives 0.1 seconds; a rate of 50 is held at 30, giving about 0.033.
        return 1 / std::clamp(rate, SLOWEST_CALM_RATE, STEADY_RATE);
    }
    if (motion == Motion::Steady && !dragging) return 1 / STEADY_RATE;
    const double rate =
        std::isfinite(display_rate) && display_rate > 0 ? display_rate : FALLBACK_DISPLAY_RATE;
    return 1 / std::max(rate, STEADY_RATE);
}

std::uint32_t update_steps(double seconds, double longest_step) {
    if (!(seconds > 0)) return 1;  // also not-a-number
    const double longest =
        std::isfinite(longest_step) && longest_step > 0 ? longest_step : 1 / STEADY_RATE;
    // Subtracting a hair keeps floating-point noise from adding a step: a quotient that comes out
    // just above 2 when it should be exactly 2 still gives 2.
    const double steps = std::ceil(seconds / longest - 1e-9);
    return std::uint32_t(std::clamp(steps, 1.0, double(MOST_STEPS)));
}

}  // namespace kumiro
