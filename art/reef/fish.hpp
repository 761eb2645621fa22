#pragma once
// The reef's fish, drawn for the "reef_fish" wardrobe: ten body rigs that swim in four frames
// (the puffer also blown up into a spiky ball in four more), and the pieces that dress them:
// tails, dorsal fins, patterns and eyes. Everything faces right (the reef mirrors) and is
// drawn in white and greys for the reef's tint slots: 0 white, 1 body, 2 marking, 3 fin,
// 4 pale. Outlines, pupils, eye shines and mouths are untinted and stay dark.
//
// The wardrobe draws untinted pieces before every tinted one, so an untinted pixel that must
// show (a pupil, a mouth) is cut out of every tinted piece above it.
//
// Cells are 40 × 32; the fish's centre sits on the anchor, the cell point (20, 16).
#include <array>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "art/kit/canvas.hpp"
#include "art/kit/inks.hpp"
#include "art/kit/picture.hpp"
#include "art/kit/wardrobe.hpp"
#include "art/people/figure.hpp"
#include "art/subjects.hpp"

namespace kumiro::art::reef_fish {

using people::P;

inline constexpr std::int32_t cell_w = 40;
inline constexpr std::int32_t cell_h = 32;
inline constexpr std::int32_t anchor_x = 20;
inline constexpr std::int32_t anchor_y = 16;

// The cell point of a position given relative to the anchor.
inline P at(double x, double y) { return {anchor_x + x, anchor_y + y}; }

// ---------------------------------------------------------------------------------------------
// The wardrobe's vocabulary, in file order.

namespace slot {
inline constexpr std::int32_t white = 0, body = 1, marking = 2, fin = 3, pale = 4;
inline constexpr std::int32_t none = 255;
}  // namespace slot
const std::vector<std::string>& layer_names();

enum Dim : std::uint8_t { d_tail, d_dorsal, d_pattern, d_eye, dim_count };

struct DimInfo {
    std::string name;
    std::vector<std::string> choices;
};
const std::array<DimInfo, dim_count>& dims();

namespace tail {
enum : int { none, fork, round, lyre, fan, crescent, pointed };
}
namespace dorsal {
enum : int { none, low, sail, spiny, pennant, long_ };
}
namespace pattern {
enum : int { none, plain, stripes, stripe, bands, spots, mask, half, saddle, eyespot, dots, netted, lines };
}
namespace eye {
enum : int { normal, big };
}

using Choice = std::array<int, dim_count>;

// ---------------------------------------------------------------------------------------------
// Inks: the greys of the tinted pieces and the few untinted colours.

struct FishInks {
    Inks ink;
    std::uint8_t white, light, mid;     // greys, lightest first
    std::uint8_t outline, pupil, shine;           // untinted
    FishInks();
};
const FishInks& inks();

// ---------------------------------------------------------------------------------------------
// Rigs and their frames.

enum class Rig : std::uint8_t { small, round, long_, torpedo, box, puffer, tall, big, snout, tiny };
inline constexpr std::array<Rig, 10> all_rigs = {Rig::small, Rig::round, Rig::long_, Rig::torpedo,
                                                 Rig::box,   Rig::puffer, Rig::tall, Rig::big,
                                                 Rig::snout, Rig::tiny};
std::string_view rig_name(Rig r);

struct Frame {
    Rig rig = Rig::small;
    int step = 0;         // 0..3
    bool puffed = false;  // the puffer blown up
    std::string name;     // "swim0".."swim3", "puff0".."puff3"
};
std::vector<Frame> rig_frames(Rig r);

// One rig in one frame: its body's pixels and where everything attaches. Points are cell
// coordinates.
struct Body {
    Rig rig = Rig::small;
    bool puffed = false;
    Canvas mask;                      // 1 on the body's pixels
    std::array<std::int32_t, cell_w> top{}, bottom{};  // per column, -1 where no body
    std::array<std::int32_t, cell_w> shift{};  // per column, how far the swing moved it down
    double rear = 0, nose = 0;        // the body's x extent before bending (cell x)
    double height = 0;                // the body's greatest depth
    P peduncle;                       // where the tail joins
    double peduncle_half = 1;
    double tail_length = 3, tail_half = 2, tail_tilt = 0;
    double tail_spread = 1;           // the tail folds a little as it beats
    double dorsal_from = 0, dorsal_to = 0;  // the dorsal's base, rear and front cell x
    double dorsal_scale = 1;
    bool anal_mirrors_dorsal = false;  // tall bodies: the anal fin takes the dorsal's shape
    P eye;
    int eye_size = 1;                  // the normal eye's pupil width
    std::vector<std::vector<P>> fins_behind;  // anal and pelvic fins
    std::vector<P> pectoral;                  // the fin on the flank
    std::vector<std::array<std::int32_t, 2>> mouth;  // untinted pixels
    std::vector<P> gill;                              // a crease behind the head
    std::vector<std::pair<P, P>> spikes;              // the puffed ball's spines
    double belly = 0.62;  // depth (0 back .. 1 belly) where the pale belly starts

    [[nodiscard]] bool has(std::int32_t x, std::int32_t y) const { return mask.get(x, y) != 0; }
    // 0 at the rear .. 1 at the nose, for a column.
    [[nodiscard]] double along(std::int32_t x) const;
    // 0 on the back .. 1 on the belly, for a pixel of the body.
    [[nodiscard]] double depth(std::int32_t x, std::int32_t y) const;
};

Body body_of(const Frame& f);

// ---------------------------------------------------------------------------------------------
// Pieces: each drawer gives cell-sized layers in the inks above.

struct Layer {
    std::int32_t slot = slot::white;
    std::int32_t z = 0;
    Canvas art;
};

// Drawing order of the tinted layers, back to front.
namespace z {
inline constexpr std::int32_t fins_behind = 1, tail = 2, dorsal = 3, body = 10, belly = 11,
                              pattern = 20, pattern_ring = 21, gill = 25, pectoral = 30,
                              eye = 40;
inline constexpr std::int32_t outline = 0, features = 1;  // untinted
}  // namespace z

inline Canvas blank() { return Canvas(cell_w, cell_h); }

std::vector<Layer> body_layers(const Body& b);
std::vector<Layer> tail_layers(const Body& b, int which);
std::vector<Layer> dorsal_layers(const Body& b, int which);
std::vector<Layer> pattern_layers(const Body& b, int which);
std::vector<Layer> eye_layers(const Body& b, int which);

// The untinted one-pixel rim round everything the tinted layers cover.
Layer outline_of(const std::vector<Layer>& layers);

// ---------------------------------------------------------------------------------------------
// The wardrobe: per rig and frame, one rule per group of pieces (body, tail, dorsal, pattern,
// eye) over the dimensions the group reads.

struct Parts {
    WardrobeSpec wardrobe;
    Canvas atlas;  // indices of inks()
};

std::expected<Parts, std::string> build_parts();

// The colours of the five tint slots.
using Tints = std::array<Rgba, 5>;

// A fish as the reef draws it from the wardrobe (rules, mixed-radix tables, untinted pieces
// first, then by z), tinted, in a cell-sized picture.
Picture dress(const Parts& parts, Rig rig, const std::string& frame, const Choice& choice, const Tints& tints);

// Preview pictures of the wardrobe under `folder`.
Made write_previews(const std::filesystem::path& folder, const Parts& parts);

}  // namespace kumiro::art::reef_fish
