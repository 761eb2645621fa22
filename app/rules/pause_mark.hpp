#pragma once
// The quiet sign of a paused window: the picture dimmed, and a small pause mark (two bars on
// a dark rounded badge) in the middle. Rectangles in output pixels.
#include <array>
#include <cstdint>

namespace kumiro {

// Colour modulation of the dimmed picture (of 255).
inline constexpr std::uint8_t PAUSE_DIM = 150;
// The badge's side and the bars, in scene pixels.
inline constexpr std::int32_t PAUSE_BADGE = 18;
inline constexpr std::int32_t PAUSE_BAR_WIDTH = 4;
inline constexpr std::int32_t PAUSE_BAR_HEIGHT = 10;
inline constexpr std::int32_t PAUSE_BAR_GAP = 4;

struct MarkRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    friend bool operator==(const MarkRect&, const MarkRect&) = default;
};

struct PauseMark {
    // The badge in three rectangles that do not overlap (a middle column and two side
    // strips one scene pixel shorter at each end), so its corners are cut.
    std::array<MarkRect, 3> badge;
    std::array<MarkRect, 2> bars;  // left, right
};

// The mark centred in an output of the given size, `pixels` device pixels per scene pixel.
PauseMark pause_mark(std::int32_t output_width, std::int32_t output_height, std::uint32_t pixels);

}  // namespace kumiro
