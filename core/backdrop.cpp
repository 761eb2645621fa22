/*
 * Builds the backdrop's repeating layers and draws one of them as a row of tiles. The constructor
 * registers one picture per palette for each layer, or a single picture when the layer is tinted.
 * The draw method finds the layer's scroll phase within one tile and lays tiles from there to the
 * right edge of the view. Each tile is either tinted by the light or handed to paletted with every
 * palette picture.
 */
#include "core/backdrop.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/sky.hpp"

namespace kumiro {

Backdrop::Backdrop(std::span<const LayerMeta> metas, Images& images, std::string_view folder,
                   std::span<const std::string> palettes, std::int32_t tile_width,
                   std::int32_t tile_height)
    : m_tile_width(tile_width), m_tile_height(tile_height) {
    m_layers.reserve(metas.size());
    for (const LayerMeta& meta : metas) {
        Layer layer{meta.name, {}, meta.parallax, meta.tinted};
        if (meta.tinted) {
            layer.images.push_back(images.add(fmt::format("{}/{}.png", folder, meta.name)));
        } else {
            for (const std::string& palette : palettes)
                layer.images.push_back(
                    images.add(fmt::format("{}/{}_{}.png", folder, meta.name, palette)));
        }
        m_layers.push_back(std::move(layer));
    }
}

std::optional<std::size_t> Backdrop::index(std::string_view name) const {
    for (std::size_t i = 0; i < m_layers.size(); ++i)
        if (m_layers[i].name == name) return i;
    return std::nullopt;
}

void Backdrop::draw(DrawList& list, std::size_t layer_index, const Light& light,
                    double device_pixels, double camera_x, double offset, double view_width) const {
    // An out-of-range layer index stops the program with a message instead of reading past the
    // vector.
    if (layer_index >= m_layers.size()) {
        std::fprintf(stderr, "Backdrop::draw: no layer %zu\n", layer_index);
        std::abort();
    }
    const Layer& layer = m_layers[layer_index];
    const double tile_w = m_tile_width;
    if (!(tile_w > 0)) return;  // nothing to tile with, and the loop below would never end
    // The remainder from fmod keeps its sign. With tile 320, offset 0, camera −50 and parallax 1,
    // fmod gives −50, which becomes 270. Tiles then start at −270 and 50, covering a view 320
    // wide.
    double s = std::fmod(offset + camera_x * layer.parallax, tile_w);
    if (s < 0) s += tile_w;
    const Rect source{0, 0, m_tile_width, m_tile_height};
    // A zero device scale gives NaN here, and then no tiles at all.
    for (double x = -std::round(s * device_pixels) / device_pixels; x < view_width; x += tile_w) {
        if (layer.tinted) {
            // A tinted layer holds exactly one picture, so the front entry is the one to use.
            Draw tile = Draw::sprite(layer.images.front(), source, x, 0);
            tile.red = light.tint.red;
            tile.green = light.tint.green;
            tile.blue = light.tint.blue;
            list.push_back(tile);
        } else {
            paletted(list, light, layer.images, source, FlipNone, x, 0);
        }
    }
}

}  // namespace kumiro
