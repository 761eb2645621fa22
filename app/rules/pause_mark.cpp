/*
 * Computes the rectangles of the pause badge and its two bars, centred in the output and scaled by
 * whole device pixels per scene pixel.
 */
#include "app/rules/pause_mark.hpp"

#include <algorithm>

namespace kumiro {

PauseMark pause_mark(std::int32_t output_width, std::int32_t output_height, std::uint32_t pixels) {
    // n is clamped to 1–64. For example, n = 2 on a 100×80 output gives a side of 36 at (32, 22),
    // with 8×20 bars at x 38 and 54 and y 30.
    const std::int32_t n = std::int32_t(std::clamp<std::uint32_t>(pixels, 1, 64));
    const std::int32_t side = PAUSE_BADGE * n;
    const std::int32_t left = (output_width - side) / 2;
    const std::int32_t top = (output_height - side) / 2;
    PauseMark mark;
    mark.badge = {MarkRect{left + n, top, side - 2 * n, side},
                  MarkRect{left, top + n, n, side - 2 * n},
                  MarkRect{left + side - n, top + n, n, side - 2 * n}};
    const std::int32_t bars_width = (2 * PAUSE_BAR_WIDTH + PAUSE_BAR_GAP) * n;
    const std::int32_t bar_left = left + (side - bars_width) / 2;
    const std::int32_t bar_top = top + (side - PAUSE_BAR_HEIGHT * n) / 2;
    mark.bars = {MarkRect{bar_left, bar_top, PAUSE_BAR_WIDTH * n, PAUSE_BAR_HEIGHT * n},
                 MarkRect{bar_left + (PAUSE_BAR_WIDTH + PAUSE_BAR_GAP) * n, bar_top,
                          PAUSE_BAR_WIDTH * n, PAUSE_BAR_HEIGHT * n}};
    return mark;
}

}  // namespace kumiro
