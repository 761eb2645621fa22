#pragma once
// Lays rectangles out in one picture without overlap (shelf packing): tallest first, left to
// right in rows no wider than the limit, `gap` transparent pixels between neighbours.
#include <cstdint>
#include <expected>
#include <string>
#include <vector>

namespace kumiro::art {

struct Box {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
};

struct Packing {
    std::int32_t width = 0;  // of the whole picture
    std::int32_t height = 0;
    std::vector<Box> boxes;  // in the order of the sizes given
};

// `sizes` holds only w and h. Fails when a size is not positive or wider than max_width.
// The result depends only on the input (ties keep input order).
std::expected<Packing, std::string> pack(const std::vector<Box>& sizes, std::int32_t max_width,
                                         std::int32_t gap);

}  // namespace kumiro::art
