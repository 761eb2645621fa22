#pragma once
// Where a window may stand on its display: wholly on it where it fits, and where it is taller
// or wider than the display, with its top-left corner on it (the top edge is where the
// window is dragged from, so it must stay reachable).
#include <cstdint>
#include <optional>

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

// A top-left corner in screen points.
struct ScreenCorner {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const ScreenCorner&, const ScreenCorner&) = default;
};

// The place the user gave the window, kept apart from where the window stands now. A larger
// size may push the window up and left to keep it on the display; the place itself stays, so
// going back to a size that fits there puts the window back where the user left it.
class WindowPlace {
public:
    // The user put the window here (where it opened, or where a drag left it).
    void choose(ScreenCorner corner) { m_chosen = corner; }
    [[nodiscard]] const std::optional<ScreenCorner>& chosen() const { return m_chosen; }

    // Where a window `width` × `height` goes on `display`: the chosen corner (`current` while
    // none was chosen yet), moved only as far as it takes to stand on the display.
    [[nodiscard]] ScreenRect fit(ScreenCorner current, std::int32_t width, std::int32_t height,
                                 ScreenRect display) const;

private:
    std::optional<ScreenCorner> m_chosen;
};

}  // namespace kumiro
