#pragma once
// Sprite sheets: frames drawn as indexed canvases, packed into one picture, written as the
// sheet JSON ("sprites/{name}.json") plus its picture(s).
//
//   SheetSpec s{.name = "trees", .size = {48, 64}, .anchor = {24, 63}};
//   s.frames.push_back({"pine_0", canvas});          // every frame shares the anchor
//   s.anims["sway"] = {{{"pine_0", 120}, {"pine_1", 120}}, true};
//   auto packed = pack_sheet(s);                     // layout + one atlas canvas
//   write_sheet(assets, s, *packed, palettes, PerPalette::Yes);
//
// With one palette per time of day the pictures are "sprites/{name}_{palette}.png" and the
// JSON's "image" names the first of them; otherwise one "sprites/{name}.png".
#include <array>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "art/kit/canvas.hpp"
#include "art/kit/colour.hpp"
#include "art/kit/pack.hpp"

namespace kumiro::art {

struct SheetFrame {
    std::string name;
    Canvas art;
};

struct SheetStep {
    std::string frame;
    std::uint32_t ms = 100;
};

struct SheetAnim {
    std::vector<SheetStep> steps;
    bool loop = true;
};

// One piece of a frame: colour slot, source x, source y, width, height, dx, dy. Source x and
// y are relative to the named source frame and become picture coordinates when written.
struct SheetPiece {
    std::int32_t slot = 0;
    std::string source;  // frame name holding the piece's pixels
    std::int32_t sx = 0, sy = 0, w = 0, h = 0;
    std::int32_t dx = 0, dy = 0;
};

struct SheetSpec {
    std::string name;
    std::array<std::int32_t, 2> size{};    // cell width, height
    std::array<std::int32_t, 2> anchor{};  // shared by every frame
    std::vector<SheetFrame> frames;        // names unique
    std::map<std::string, SheetAnim> anims;
    std::map<std::string, std::vector<SheetPiece>> parts;  // optional
};

struct PackedSheet {
    Packing layout;  // boxes in the order of plan.frames
    Canvas atlas;    // every frame at its box
};

// Packs the frames into a picture at most `max_width` wide with a one-pixel gap. Fails on
// duplicate frame names, empty frames, or animation steps and parts naming unknown frames.
std::expected<PackedSheet, std::string> pack_sheet(const SheetSpec& plan,
                                                   std::int32_t max_width = 512);

// The sheet JSON for the packed layout, naming `image` as its picture.
nlohmann::json sheet_json(const SheetSpec& plan, const PackedSheet& packed,
                          const std::string& image);

// Writes "sprites/{name}.json" and the picture(s) under `assets`: one per palette named
// "sprites/{name}_{palette}.png" when several palettes are given, else "sprites/{name}.png".
std::expected<void, std::string> write_sheet(const std::filesystem::path& assets,
                                             const SheetSpec& plan, const PackedSheet& packed,
                                             const std::vector<Palette>& palettes);

// Deterministic JSON text (keys sorted, two-space indent, final newline) written atomically.
std::expected<void, std::string> write_json(const std::filesystem::path& path,
                                            const nlohmann::json& doc);

}  // namespace kumiro::art
