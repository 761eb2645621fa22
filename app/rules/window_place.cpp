#include "app/rules/window_place.hpp"

#include <algorithm>

namespace kumiro {
namespace {

// One axis: the far edge comes back onto the display first, then the near edge, so a window
// too large for the display keeps its near edge (top or left) on it.
std::int32_t fit(std::int32_t at, std::int32_t size, std::int32_t start, std::int32_t length) {
    at = std::min(at, start + length - size);
    return std::max(at, start);
}

}  // namespace

ScreenRect keep_on_display(ScreenRect window, ScreenRect display) {
    window.x = fit(window.x, window.w, display.x, display.w);
    window.y = fit(window.y, window.h, display.y, display.h);
    return window;
}

}  // namespace kumiro

namespace kumiro {

ScreenRect WindowPlace::fit(ScreenCorner current, std::int32_t width, std::int32_t height,
                            ScreenRect display) const {
    const ScreenCorner corner = m_chosen.value_or(current);
    return keep_on_display({corner.x, corner.y, width, height}, display);
}

}  // namespace kumiro
