#pragma once
// The reef's scene file, "reef/scene.json": the canvas, the wrapping world, the backdrop
// layers, the rock and sand profiles, the octopus's den and the kelp.
//
//   {
//     "size": [320, 240], "world_width": 1280,
//     "palettes": ["dawn", "day", "dusk", "night"],
//     "layers": [{"name": "far", "parallax": 0.3}, {"name": "near", "parallax": 1}],
//     "ground": [190, 190, ...],   per world column, the y of the rock's top
//     "sand":   [196, 196, ...],   per world column, a second profile below it
//     "den": [600, 180],
//     "kelp": [{"x": 40, "base": 190, "frame": "tall", "layer": "near"}]
//   }
#include <array>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "core/backdrop.hpp"
#include "core/json.hpp"

namespace kumiro::reef {

struct KelpMeta {
    std::int32_t x = 0;
    std::int32_t base = 0;  // the y of its foot
    std::string frame;      // "{frame}_0".."{frame}_3" in the kelp sheet
    std::string layer;      // the backdrop layer it stands on; unknown names mean layer 0
};

struct ReefMeta {
    std::array<std::int32_t, 2> size{};
    std::int32_t world_width = 0;
    std::vector<std::string> palettes;
    std::vector<LayerMeta> layers;
    std::vector<std::int32_t> ground;
    std::vector<std::int32_t> sand;
    std::array<std::int32_t, 2> den{};
    std::vector<KelpMeta> kelp;

    // Fails with "reef/scene.json: " and the reader's message; also when the numbers would
    // leave the reef nothing to wrap or draw on (an empty canvas or world, no palette or
    // layer, an empty ground or sand profile, fewer than two kelps, a den outside the world).
    static std::expected<ReefMeta, std::string> from_json(std::string_view text);
};

Checked read_value(const Json& v, KelpMeta& out);
Checked read_value(const Json& v, ReefMeta& out);

}  // namespace kumiro::reef
