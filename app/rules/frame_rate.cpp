#include "app/rules/frame_rate.hpp"

#include <algorithm>
#include <cmath>

namespace kumiro {

double frame_interval(bool scene_wants_full_rate, bool dragging, double display_rate) {
    if (!scene_wants_full_rate && !dragging) return 1 / STEADY_RATE;
    const double rate =
        std::isfinite(display_rate) && display_rate > 0 ? display_rate : FALLBACK_DISPLAY_RATE;
    return 1 / std::max(rate, STEADY_RATE);
}

}  // namespace kumiro
