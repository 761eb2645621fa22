#pragma once
// Pixel primitives on an indexed canvas. All clip to the canvas (or wrap, see Canvas), all
// take whole-pixel coordinates, none smooths: one colour index per pixel, hard edges.
#include <cstdint>
#include <span>

#include "art/kit/canvas.hpp"

namespace kumiro::art {

struct Pt {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Bresenham line, both ends included.
void line(Canvas& c, Pt a, Pt b, std::uint8_t index);
// Filled rectangle with top-left (x, y).
void rect(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
          std::uint8_t index);
// Filled ellipse covering the w × h box at (x, y): pixel centres inside the ellipse.
// Even and odd sizes both come out symmetric.
void ellipse(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
             std::uint8_t index);
// The one-pixel rim of that same ellipse (4-connected ring: no doubled corners).
void ellipse_ring(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                  std::uint8_t index);
// Filled polygon (even-odd rule, pixel centres); at least three points.
void polygon(Canvas& c, std::span<const Pt> points, std::uint8_t index);
// Replaces the 4-connected region of the colour at (x, y) by `index`. Returns the count.
std::int64_t flood_fill(Canvas& c, std::int32_t x, std::int32_t y, std::uint8_t index);

// Ordered (Bayer 4 × 4) dithering: level 0 keeps everything `a`, level 16 everything `b`,
// level k turns exactly k of every 16 pixels of a 4 × 4 block into `b`. Only pixels that
// already hold `only` change when `only` is given (not 0).
std::uint8_t bayer4(std::int32_t x, std::int32_t y);  // 0..15
void dither_rect(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                 std::uint8_t a, std::uint8_t b, std::int32_t level, std::uint8_t only = 0);
// A vertical gradient through `bands` (top to bottom) over rows [y0, y1): each band is solid
// in its middle and dithered into the next over `blend` rows, so no hard banding shows.
void gradient_rows(Canvas& c, std::int32_t y0, std::int32_t y1, std::span<const std::uint8_t> bands,
                   std::int32_t blend);

}  // namespace kumiro::art
