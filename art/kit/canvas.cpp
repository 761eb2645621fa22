/*
 * Stores the canvas's colour indices in one row-major vector and sends every read and write
 * through locate, which wraps x on Wrap::X canvases and rejects any other point outside, so get
 * reads 0 and set does nothing there; stamp and set_if build on get and set.
 */
#include "art/kit/canvas.hpp"

namespace kumiro::art {

// Negative sizes become 0, so such a canvas has no pixels and locate rejects every point.
Canvas::Canvas(std::int32_t w, std::int32_t h, Wrap how)
    : width(w > 0 ? w : 0),
      height(h > 0 ? h : 0),
      wrap(how),
      pixels(std::size_t(width) * std::size_t(height), 0) {}

bool Canvas::locate(std::int32_t& x, std::int32_t y) const {
    if (y < 0 || y >= height || width == 0) return false;
    if (wrap == Wrap::X) {
        // Example: width 16, x = -3 gives -3 here, and adding 16 gives 13; y never wraps.
        x %= width;
        if (x < 0) x += width;
        return true;
    }
    return x >= 0 && x < width;
}

std::uint8_t Canvas::get(std::int32_t x, std::int32_t y) const {
    if (!locate(x, y)) return 0;
    return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
}

void Canvas::set(std::int32_t x, std::int32_t y, std::uint8_t index) {
    if (!locate(x, y)) return;
    pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = index;
}

void Canvas::set_if(std::int32_t x, std::int32_t y, std::uint8_t index, std::uint8_t only) {
    if (get(x, y) == only) set(x, y, index);
}

void stamp(Canvas& dst, const Canvas& src, std::int32_t x, std::int32_t y, bool mirrored) {
    for (std::int32_t sy = 0; sy < src.height; ++sy)
        for (std::int32_t sx = 0; sx < src.width; ++sx) {
            // When mirrored, the source is read right to left while the destination is still
            // written left to right.
            const std::uint8_t v = src.get(mirrored ? src.width - 1 - sx : sx, sy);
            if (v != 0) dst.set(x + sx, y + sy, v);
        }
}

void recolour(Canvas& c, std::uint8_t from, std::uint8_t to) {
    for (auto& p : c.pixels)
        if (p == from) p = to;
}

}  // namespace kumiro::art
