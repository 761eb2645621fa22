#pragma once
// A small 8 × 8 bitmap font for the status line, standing in for the renderer's built-in
// debug font: printable ASCII only, anything else shows as "?".
#include <array>
#include <cstdint>

namespace kumiro::shot {

struct DebugGlyph {
    std::array<std::uint8_t, 8> rows{};  // bit 7 is the leftmost column
    [[nodiscard]] bool lit(int column, int row) const {
        return (rows[std::size_t(row)] >> (7 - column)) & 1;
    }
};

const DebugGlyph& debug_glyph(char c);

}  // namespace kumiro::shot
