#pragma once
// Whole-canvas passes that turn flat shapes into pixel art: outlines in a dark tint of the
// local colour, and light from the upper left.
#include <array>
#include <cstdint>

#include "art/kit/canvas.hpp"

namespace kumiro::art {

// For each colour index, the index that replaces it (identity by default).
struct IndexMap {
    std::array<std::uint8_t, 256> to{};
    IndexMap() {
        for (std::size_t i = 0; i < to.size(); ++i) to[i] = std::uint8_t(i);
    }
    std::uint8_t operator()(std::uint8_t i) const { return to[i]; }
};

// Grows a one-pixel outline around the drawing: each transparent pixel that touches a drawn
// pixel (4-neighbours, checked left, up, right, down) takes `dark_of` of that neighbour, so
// the outline is a dark tint of whatever it borders. Neighbours whose map is 0 are skipped.
void outline(Canvas& c, const IndexMap& dark_of);

// Light from the upper left: pixels of a colour whose right or lower neighbour is not that
// colour take `shadow_of`; pixels whose left or upper neighbour is not that colour take
// `light_of` (when both apply, shadow wins). Maps that send a colour to itself or 0 leave it.
void shade_edges(Canvas& c, const IndexMap& light_of, const IndexMap& shadow_of);

}  // namespace kumiro::art

namespace kumiro::art {

// Light from the upper left on one colour region, `reach` pixels deep: pixels of `index`
// whose neighbour `reach` steps down-right is outside the region turn `shade`; otherwise
// those whose neighbour `reach` steps up-left is outside turn `lit`. Gives rounded volumes
// (clouds, crowns, bushes) a lit rim and a shaded belly. 0 for lit or shade leaves that side.
void light_and_shade(Canvas& c, std::uint8_t index, std::uint8_t lit, std::uint8_t shade,
                     std::int32_t reach);

}  // namespace kumiro::art
