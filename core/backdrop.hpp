#pragma once
// Horizontally repeating parallax layers, one picture per palette, cross-faded by the light.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/draw.hpp"

namespace kumiro {

struct Light;

// One layer as a scene's metadata lists it.
struct LayerMeta {
    std::string name;
    double parallax = 1;
    bool tinted = false;  // one picture tinted by the light instead of one per palette
};

struct Layer {
    std::string name;
    std::vector<std::uint32_t> images;  // one per palette, or exactly one when tinted
    double parallax = 1;
    bool tinted = false;
};

class Backdrop {
public:
    Backdrop() = default;
    // Registers the layer pictures: "{folder}/{name}.png" for a tinted layer, else
    // "{folder}/{name}_{palette}.png" for each palette in order. Every picture is one tile of
    // tile_width × tile_height scene pixels.
    Backdrop(std::span<const LayerMeta> metas, Images& images, std::string_view folder,
             std::span<const std::string> palettes, std::int32_t tile_width,
             std::int32_t tile_height);

    [[nodiscard]] std::optional<std::size_t> index(std::string_view name) const;
    // Tiles the layer across the view, scrolled by the camera times the layer's parallax
    // plus `offset`, with the first tile snapped to a whole device pixel.
    void draw(DrawList& list, std::size_t layer, const Light& light, double device_pixels,
              double camera_x, double offset, double view_width) const;

    [[nodiscard]] const std::vector<Layer>& layers() const { return m_layers; }
    [[nodiscard]] std::int32_t tile_width() const { return m_tile_width; }
    [[nodiscard]] std::int32_t tile_height() const { return m_tile_height; }

private:
    std::vector<Layer> m_layers;
    std::int32_t m_tile_width = 0;
    std::int32_t m_tile_height = 0;
};

}  // namespace kumiro
