#include "art/kit/pack.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

namespace kumiro::art {

// Checks every size first, then places boxes tallest first, left to right on shelves, starting a
// new shelf below the tallest box of the current one when the next box would pass max_width.
std::expected<Packing, std::string> pack(const std::vector<Box>& sizes, std::int32_t max_width,
                                         std::int32_t gap) {
    gap = std::max(gap, 0);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (sizes[i].w <= 0 || sizes[i].h <= 0)
            return std::unexpected(
                fmt::format("box {} has no area ({}x{})", i, sizes[i].w, sizes[i].h));
        if (sizes[i].w > max_width)
            return std::unexpected(fmt::format("box {} is {} wide, wider than the picture's {}", i,
                                               sizes[i].w, max_width));
    }
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps input order among equal heights, so the same input always gives the
    // same layout.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizes[a].h > sizes[b].h; });

    Packing out;
    out.boxes.resize(sizes.size());
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t shelf = 0;
    for (std::size_t i : order) {
        const Box& s = sizes[i];
        // Example: max_width 10, gap 1, widths 6 then 4: the second box would start at 7, and 7 +
        // 4 passes 10, so it opens a new shelf; the x > 0 test stops a box from breaking an empty
        // shelf.
        if (x > 0 && x + s.w > max_width) {
            y += shelf + gap;
            x = 0;
            shelf = 0;
        }
        out.boxes[i] = Box{x, y, s.w, s.h};
        out.width = std::max(out.width, x + s.w);
        out.height = std::max(out.height, y + s.h);
        shelf = std::max(shelf, s.h);
        x += s.w + gap;
    }
    return out;
}

}  // namespace kumiro::art
