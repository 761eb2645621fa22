#include "app/rules/frame_rate.hpp"

#include <algorithm>
#include <cmath>

namespace kumiro {

double frame_interval(Motion motion, bool dragging, double display_rate) {
    if (motion != Motion::Fast && !dragging)
        return 1 / (motion == Motion::Calm ? CALM_RATE : STEADY_RATE);
    const double rate =
        std::isfinite(display_rate) && display_rate > 0 ? display_rate : FALLBACK_DISPLAY_RATE;
    return 1 / std::max(rate, STEADY_RATE);
}

std::uint32_t update_steps(double seconds) {
    if (!(seconds > 0)) return 1;  // also not-a-number
    const double steps = std::ceil(seconds * STEADY_RATE - 1e-9);
    return std::uint32_t(std::clamp(steps, 1.0, double(MOST_STEPS)));
}

}  // namespace kumiro
