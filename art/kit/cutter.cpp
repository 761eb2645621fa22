/*
 * Cuts pieces out of layer canvases and shares them by content. piece keys a crop on slot, size
 * and raw pixel bytes, and set_of keys a list of placed pieces on their z, piece and offset; a key
 * already seen returns the earlier index. pack, callable only on an rvalue, shelf-packs the
 * collected crops with a one-pixel gap, stamps them into one atlas and records each piece's
 * position.
 */
#include "art/kit/cutter.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "art/kit/pack.hpp"

namespace kumiro::art {

Crop bounds(const Canvas& c) {
    // The box starts inverted so the first drawn pixel sets all four edges; x1 stays -1 when
    // nothing is drawn.
    std::int32_t x0 = c.width, y0 = c.height, x1 = -1, y1 = -1;
    for (std::int32_t y = 0; y < c.height; ++y)
        for (std::int32_t x = 0; x < c.width; ++x)
            if (c.get(x, y)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    // Example: pixels drawn only at (2,3) and (5,4) give x 2, y 3, w 4, h 2.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

std::int32_t Cutter::piece(std::int32_t slot, const Canvas& art, const Crop& box) {
    std::string key = fmt::format("{}:{}x{}:", slot, box.w, box.h);
    Canvas crop(box.w, box.h);
    for (std::int32_t y = 0; y < box.h; ++y)
        for (std::int32_t x = 0; x < box.w; ++x) {
            const std::uint8_t v = art.get(box.x + x, box.y + y);
            crop.set(x, y, v);
            // Every pixel goes into the key as a raw byte, 0 included, so two crops share a piece
            // only when slot, size and all pixels match.
            key.push_back(char(v));
        }
    if (const auto found = m_piece_index.find(key); found != m_piece_index.end())
        return found->second;
    const auto n = std::int32_t(wardrobe.pieces.size());
    // m_crops and wardrobe.pieces grow together, so crop i is piece i, which pack relies on when
    // it writes positions back.
    wardrobe.pieces.push_back({0, 0, box.w, box.h, 0, slot});
    m_crops.push_back(std::move(crop));
    m_piece_index.emplace(std::move(key), n);
    return n;
}

std::int32_t Cutter::set_of(std::vector<PlacedPiece> placed, std::int32_t none) {
    if (placed.empty()) return none;
    std::string key;
    for (const PlacedPiece& p : placed)
        key += fmt::format("{},{},{},{};", p.z, p.piece, p.dx, p.dy);
    if (const auto found = m_set_index.find(key); found != m_set_index.end())
        return found->second;
    const auto n = std::int32_t(wardrobe.sets.size());
    wardrobe.sets.push_back(std::move(placed));
    m_set_index.emplace(std::move(key), n);
    return n;
}

std::expected<CutParts, std::string> Cutter::pack(std::int32_t width, const std::string& what) && {
    std::vector<Box> sizes;
    for (const Canvas& c : m_crops) sizes.push_back({0, 0, c.width, c.height});
    auto layout = art::pack(sizes, width, 1);
    if (!layout) return std::unexpected(what + ": " + layout.error());
    CutParts out{std::move(wardrobe), Canvas(layout->width, layout->height)};
    for (std::size_t i = 0; i < m_crops.size(); ++i) {
        const Box& b = layout->boxes[i];
        stamp(out.atlas, m_crops[i], b.x, b.y);
        out.wardrobe.pieces[i].sx = b.x;
        out.wardrobe.pieces[i].sy = b.y;
    }
    return out;
}

}  // namespace kumiro::art
