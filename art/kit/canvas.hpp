#pragma once
// The indexed-colour canvas every drawing starts on.
//
//   Canvas c(64, 32);                 // all index 0 (transparent)
//   c.set(3, 4, 7);                   // outside the canvas: ignored
//   Canvas strip(960, 200, Wrap::X);  // x taken modulo the width: a shape that crosses the
//                                     // right edge continues on the left, so a looping
//                                     // layer has no seam by construction
#include <cstdint>
#include <vector>

namespace kumiro::art {

enum class Wrap : std::uint8_t { None, X };

struct Canvas {
    std::int32_t width = 0;
    std::int32_t height = 0;
    Wrap wrap = Wrap::None;
    std::vector<std::uint8_t> pixels;  // row-major colour indices, 0 = transparent

    Canvas() = default;
    Canvas(std::int32_t w, std::int32_t h, Wrap how = Wrap::None);

    // Maps x into the canvas when wrapping; false when (x, y) falls outside.
    [[nodiscard]] bool locate(std::int32_t& x, std::int32_t y) const;
    [[nodiscard]] std::uint8_t get(std::int32_t x, std::int32_t y) const;  // 0 outside
    void set(std::int32_t x, std::int32_t y, std::uint8_t index);          // clipped
    // Sets only where the pixel currently holds `only` (paint behind / inside a shape).
    void set_if(std::int32_t x, std::int32_t y, std::uint8_t index, std::uint8_t only);
};

// Copies the non-transparent pixels of `src` with its top-left at (x, y); mirrored left to
// right when asked. Wrapping follows the destination.
void stamp(Canvas& dst, const Canvas& src, std::int32_t x, std::int32_t y, bool mirrored = false);

// Replaces index `from` by `to` everywhere.
void recolour(Canvas& c, std::uint8_t from, std::uint8_t to);

}  // namespace kumiro::art
