#pragma once
// Dressing characters from parts: townsfolk, reef creatures and the octopus.
//
// Wardrobe file, "sprites/{name}_parts.json" (all fields required):
//
//   {
//     "images": ["fish_parts.png"],              pictures under sprites/, numbered from 0
//     "size": [48, 32], "anchor": [24, 31],      cell size; anchor placed at the position
//     "dims": [["tail", ["fan", "fork"]],        dimensions with their choices, in order
//              ["eye", ["dot"]]],
//     "layers": ["white", "body", "fin"],        tint slot names, in slot order
//     "pieces": [[0, 0, 12, 10, 0, 1],           source x, y, width, height, image number, tint
//                [12, 0, 12, 10, 0, 255]],       slot (255: drawn untinted)
//     "sets": [[[0, 0, 2, 3]], [[1, 1, 2, 3]]],  each set: placed pieces as z, piece, dx, dy
//     "rigs": {
//       "slim": {"frames": {                     frame name -> rules
//         "swim0": [[[0], [0, 1]]]               rule: [dimension numbers, set table]; the
//       }}                                       table is indexed by the dimensions' choices
//     }                                          combined as a mixed-radix number
//   }
//
// Every number is a signed 32-bit integer except dimension and set numbers in rules
// (unsigned). A set number outside `sets` draws nothing; an empty set is "nothing" too.
#include <array>
#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/draw.hpp"
#include "core/json.hpp"
#include "core/rng.hpp"

namespace kumiro {

// A character's look: its rig and one choice index per dimension, in the wardrobe's order.
// Saved as {"rig": "slim", "choice": [1, 0]}.
struct Outfit {
    std::string rig;
    std::vector<std::uint32_t> choice;
    friend bool operator==(const Outfit&, const Outfit&) = default;
};

struct Dimension {
    std::string name;
    std::vector<std::string> choices;
};

struct PieceCut {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    std::int32_t image = 0;
    std::int32_t slot = 255;  // tint slot; 255 draws untinted

    [[nodiscard]] bool tinted() const { return slot != 255; }
};

// A piece placed in a set: drawing order, piece number and offset.
struct SetPiece {
    std::int32_t z = 0;
    std::int32_t piece = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
};

// Which set to draw for each combination of the listed dimensions' choices.
struct Rule {
    std::vector<std::uint32_t> dims;
    std::vector<std::uint32_t> sets;
};

struct Rig {
    NameMap<std::vector<Rule>> frames;
};

// What `pieces` hands to `draw`: a piece number and its offset from the cell's origin, with
// the drawing order it was sorted by.
struct Placed {
    std::int32_t piece = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::int32_t z = 0;
    friend bool operator==(const Placed&, const Placed&) = default;
};

// A wearer's weights: per dimension name, (piece name, weight) pairs.
using Wear = std::map<std::string, std::vector<std::pair<std::string, double>>>;
// The chosen piece name per dimension name.
using Chosen = std::map<std::string, std::string>;
// (dimension, piece, weight) -> the weight actually used.
using Weighting = std::function<double(std::string_view, std::string_view, double)>;
// May change the choices once every dimension is chosen.
using Adjustment = std::function<void(Chosen&)>;

struct Wardrobe {
    std::vector<std::string> images;
    std::array<std::int32_t, 2> size{};
    std::array<std::int32_t, 2> anchor{};
    std::vector<Dimension> dims;
    std::vector<std::string> layers;
    std::vector<PieceCut> piece_cuts;  // the file's "pieces"
    std::vector<std::vector<SetPiece>> sets;
    NameMap<Rig> rigs;

    static std::expected<Wardrobe, std::string> from_json(std::string_view text);

    // Picks one piece per dimension by the wearer's weights: one draw per dimension with a
    // non-empty list of positive sum, none otherwise. Empty hooks mean "unchanged".
    Outfit choose(Rng& rng, std::string_view rig, const Wear& wear, const Weighting& weighting,
                  const Adjustment& adjustment) const;
    // An outfit from piece names; unknown names and missing dimensions get choice 0.
    [[nodiscard]] Outfit outfit(std::string_view rig,
                                std::span<const std::pair<std::string, std::string>> names) const;
    // The placed pieces of a frame in drawing order: untinted first, then by z.
    [[nodiscard]] std::vector<Placed> pieces(const Outfit& outfit, std::string_view frame) const;
    // The same into a list reused from frame to frame.
    void pieces(const Outfit& outfit, std::string_view frame, std::vector<Placed>& out) const;
    // Appends one sprite per placed piece, the character's anchor at (x, y). `tints` are the
    // colours of the tint slots; `image_numbers` maps the wardrobe's images to the scene's.
    void draw(DrawList& list, std::span<const Placed> placed, double x, double y, bool mirrored,
              std::span<const Rgb> tints, std::span<const std::uint32_t> image_numbers) const;
};

Checked read_value(const Json& v, Outfit& out);
// {"rig": ..., "choice": [...]}, in that order.
OrderedJson outfit_json(const Outfit& outfit);
Checked read_value(const Json& v, Dimension& out);
Checked read_value(const Json& v, PieceCut& out);
Checked read_value(const Json& v, SetPiece& out);
Checked read_value(const Json& v, Rule& out);
Checked read_value(const Json& v, Rig& out);
Checked read_value(const Json& v, Wardrobe& out);

}  // namespace kumiro
