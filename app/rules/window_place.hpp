#pragma once
// Where a window may stand on its display: wholly on it where it fits, and where it is taller
// or wider than the display, with its top-left corner on it (the top edge is where the
// window is dragged from, so it must stay reachable).
#include <cstdint>

namespace kumiro {

struct ScreenRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The window's rectangle moved as little as possible to stand on `display`.
ScreenRect keep_on_display(ScreenRect window, ScreenRect display);

}  // namespace kumiro
