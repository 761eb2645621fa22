#pragma once
// Wardrobe files ("sprites/{name}_parts.json"): characters assembled from tinted pieces.
//
//   WardrobeSpec w;
//   w.images = {"sprites/people.png"};
//   w.size = {24, 40}; w.anchor = {12, 39};
//   w.dims = {{"hair", {"short", "bun"}}};
//   w.layers = {"skin", "hair"};                       // tint slots, in slot order
//   w.pieces = {{0, 0, 8, 6, 0, 1}};                   // sx, sy, w, h, image, slot (255: untinted)
//   w.sets = {{{1, 0, 8, 2}}};                         // placed pieces: z, piece, dx, dy
//   w.rigs["walker"]["walk0"] = {{{0}, {0, 0}}};       // rule: dims it reads, set per choice
//   auto doc = wardrobe_json(w);                       // checked, fields in file order
//
// Draw the pieces in white and greys: a tint multiplies, so colour comes from the slot.
#include <array>
#include <cstdint>
#include <expected>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace kumiro::art {

inline constexpr std::int32_t untinted = 255;

struct WardrobePiece {
    std::int32_t sx = 0, sy = 0, w = 0, h = 0;
    std::int32_t image = 0;
    std::int32_t slot = untinted;
};

struct PlacedPiece {
    std::int32_t z = 0, piece = 0, dx = 0, dy = 0;
};

// The sets to draw for one frame, chosen by the combination of some dimensions' choices
// (mixed radix in the order of `dims`); -1 in the table draws nothing for that combination.
struct RigRule {
    std::vector<std::int32_t> dims;
    std::vector<std::int32_t> sets;
};

struct WardrobeSpec {
    std::vector<std::string> images;
    std::array<std::int32_t, 2> size{};
    std::array<std::int32_t, 2> anchor{};
    std::vector<std::pair<std::string, std::vector<std::string>>> dims;
    std::vector<std::string> layers;
    std::vector<WardrobePiece> pieces;
    std::vector<std::vector<PlacedPiece>> sets;
    std::map<std::string, std::map<std::string, std::vector<RigRule>>> rigs;  // rig → frame → rules
};

// The file's JSON, fields in the order the format lists them. Fails, naming the culprit, when
// a piece's image or slot, a set's piece, a rule's dimension or set, or a rule's table size
// (the product of its dimensions' choice counts) does not fit.
std::expected<nlohmann::ordered_json, std::string> wardrobe_json(const WardrobeSpec& w);

}  // namespace kumiro::art
