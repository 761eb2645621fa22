#pragma once
// Drawing the street from its record, changing nothing of it.
#include <cstdint>
#include <span>
#include <vector>

#include "core/draw.hpp"
#include "core/street/street_state.hpp"

namespace kumiro::street {

// Lists the drawing reuses from frame to frame, so a frame allocates nothing.
struct DrawScratch {
    // A run of figures in `figures` at one depth.
    struct Depth {
        double key = 0;
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
    };
    std::vector<Depth> depth;
    DrawList figures;
};

// Replaces `list` with the street as it is now; the persons in `labelled` show their names,
// so their bubbles sit above them.
void draw_street(const StreetState& street, std::span<const std::uint32_t> labelled,
                 DrawScratch& scratch, DrawList& list);

}  // namespace kumiro::street
