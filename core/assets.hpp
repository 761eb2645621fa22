#pragma once
// The two JSON records that describe the art: a sprite sheet and the street's scene file.
//
// Both are JSON objects read by field name: field order does not matter, unknown fields are
// ignored, every field is required unless marked optional, integers have no fraction part.
// A repeated key, a missing field or a wrong type fails with "sprite sheet: " or
// "scene.json: " and a message naming the problem, the field and its line and column.
//
// Sprite sheet, "sprites/{name}.json", describing one PNG:
//
//   {
//     "name": "cat",
//     "image": "cat.png",               the picture, under sprites/ (sheets drawn once per
//                                       palette use "sprites/{name}_{palette}.png" instead)
//     "size": [32, 24],                 cell width, height
//     "anchor": [16, 23],               the pixel of each frame placed at the sprite's
//                                       position; it lands one row above the given y
//     "frames": {                       frame name -> rectangle in the picture
//       "walk0": {"x": 0,  "y": 0, "w": 32, "h": 24},
//       "walk1": {"x": 32, "y": 0, "w": 32, "h": 24}
//     },
//     "anims": {                        animation name -> steps in play order
//       "walk": {"steps": [{"frame": "walk0", "ms": 120},
//                          {"frame": "walk1", "ms": 120}], "loop": true}
//     },
//     "parts": {                        optional, default empty: per-frame pieces of seven
//       "walk0": [[1, 64, 0, 8, 6, 3, 2]]   integers: colour slot, source x, source y,
//     }                                     width, height, dx, dy
//   }
//
//   Rectangle fields and sizes are signed 32-bit; "ms" is unsigned 32-bit (0 counts as 1).
//
// Scene file, "scene/scene.json" (the street):
//
//   {
//     "size": [320, 200],               the view in scene pixels
//     "world_width": 1280,              the whole looping street
//     "rail_y": 120, "ground_y": 180,
//     "palettes": ["day", "dusk", "night"],     palette-index order
//     "layers": [{"name": "sky", "parallax": 0.1},       back to front; "tinted" is
//                {"name": "houses", "parallax": 1, "tinted": false}],   optional (false)
//     "windows": [[[10, 40, 6, 8, 0, 1], [20, 40, 6, 8, 0, 1]]],  groups of 6 integers
//     "trees": [{"x": 200, "frame": "pine", "base": 178}],
//     "train": {"rail_y": 90, "parallax": 0.4}
//   }
#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/backdrop.hpp"
#include "core/draw.hpp"
#include "core/json.hpp"

namespace kumiro {

struct Step {
    std::string frame;
    std::uint32_t ms = 0;  // 0 counts as 1 when played
};

struct Anim {
    std::vector<Step> steps;
    bool loop = false;
};

// One piece of a frame: colour slot, source x, source y, width, height, dx, dy.
using PartPiece = std::array<std::int32_t, 7>;

struct Sheet {
    std::string name;
    std::string image;
    std::array<std::int32_t, 2> size{};
    std::array<std::int32_t, 2> anchor{};
    NameMap<Rect> frames;
    NameMap<Anim> anims;
    NameMap<std::vector<PartPiece>> parts;

    static std::expected<Sheet, std::string> from_json(std::string_view text);

    // Seconds the named animation takes once through; 0 for an unknown name.
    [[nodiscard]] double duration(std::string_view anim) const;
};

struct TreeMeta {
    std::int32_t x = 0;
    std::string frame;
    std::int32_t base = 0;
};

struct TrainMeta {
    std::int32_t rail_y = 0;
    double parallax = 0;
};

// One window: six integers whose meaning the street gives.
using WindowMeta = std::array<std::int32_t, 6>;

struct SceneMeta {
    std::array<std::int32_t, 2> size{};
    std::int32_t world_width = 0;
    std::int32_t rail_y = 0;
    std::int32_t ground_y = 0;
    std::vector<std::string> palettes;
    std::vector<LayerMeta> layers;
    std::vector<std::vector<WindowMeta>> windows;  // one list per group
    std::vector<TreeMeta> trees;
    TrainMeta train;

    static std::expected<SceneMeta, std::string> from_json(std::string_view text);
};

// A named frame placed by the sheet's anchor: the anchor pixel lands at (x, y - 1), so a
// sprite anchored at its feet stands on the line y; mirrored, the anchor column stays under
// x. An unknown frame gives nothing.
std::optional<Draw> sprite(const Sheet& sheet, std::uint32_t image, std::string_view frame,
                           bool flip, double x, double y);

// The readers, for other records that hold these (the reef's scene file holds layers).
Checked read_value(const Json& v, Rect& out);
Checked read_value(const Json& v, Step& out);
Checked read_value(const Json& v, Anim& out);
Checked read_value(const Json& v, Sheet& out);
Checked read_value(const Json& v, LayerMeta& out);
Checked read_value(const Json& v, TreeMeta& out);
Checked read_value(const Json& v, TrainMeta& out);
Checked read_value(const Json& v, SceneMeta& out);

}  // namespace kumiro
