#pragma once
// Cuts a wardrobe's pieces out of whole-cell layers: each layer's drawn pixels become one
// piece placed at their offset in the cell, every piece and every set drawn more than once is
// shared, and the pieces are finally packed into one picture.
#include <cstdint>
#include <expected>
#include <map>
#include <string>
#include <vector>

#include "art/kit/canvas.hpp"
#include "art/kit/wardrobe.hpp"

namespace kumiro::art {

struct Crop {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
};

// The smallest box holding every drawn (non-zero) pixel; width 0 when nothing is drawn.
Crop bounds(const Canvas& c);

struct CutParts {
    WardrobeSpec wardrobe;
    Canvas atlas;
};

class Cutter {
public:
    WardrobeSpec wardrobe;  // the caller fills in everything but the pieces and sets

    // The piece of `art` inside `box`, tinted by `slot`.
    std::int32_t piece(std::int32_t slot, const Canvas& art, const Crop& box);

    // The set drawing the layers (anything with `slot`, `z` and a cell-sized `art`), or
    // `none` when they draw nothing.
    template <class Layer>
    std::int32_t set(const std::vector<Layer>& layers, std::int32_t none = 0) {
        std::vector<PlacedPiece> placed;
        for (const Layer& l : layers) {
            const Crop b = bounds(l.art);
            if (b.w == 0) continue;
            placed.push_back({l.z, piece(l.slot, l.art, b), b.x, b.y});
        }
        return set_of(std::move(placed), none);
    }
    std::int32_t set_of(std::vector<PlacedPiece> placed, std::int32_t none);

    // Packs the pieces into a picture at most `width` wide and tells each piece its place.
    // Errors are prefixed with `what`.
    std::expected<CutParts, std::string> pack(std::int32_t width, const std::string& what) &&;

private:
    std::vector<Canvas> m_crops;
    std::map<std::string, std::int32_t> m_piece_index;
    std::map<std::string, std::int32_t> m_set_index;
};

}  // namespace kumiro::art
