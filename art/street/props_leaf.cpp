// The "leaf" sheet: leaves the wind blows down the street, a red maple, a yellow ginkgo fan and
// a brown sakura leaf. Each tumbles through four turns about its long axis (face on, tilted,
// edge on, tilted showing its paler back), so a spinning leaf flickers between its face and a
// sliver; lying on the sidewalk it rests face on or edge on.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "art/street/props.hpp"
#include "art/street/props_pixels.hpp"

namespace kumiro::art {
namespace {

using props::pixels;

constexpr std::int32_t cell = 7;
constexpr std::int32_t anchor_x = 3;
constexpr std::int32_t anchor_y = 6;

struct LeafInks {
    std::uint8_t lit, mid, shade, edge, vein, back;
};

using Turns = std::array<std::vector<std::string_view>, 4>;

Canvas leaf(Inks& ink, const std::vector<std::string_view>& rows, const LeafInks& k) {
    const Canvas art = pixels(ink, rows,
                              {{'l', k.lit}, {'m', k.mid}, {'d', k.shade}, {'o', k.edge},
                               {'v', k.vein}, {'u', k.back}});
    // Bottom centre of the drawing on the anchor.
    return props::on_anchor(art, art.width / 2, art.height - 1, anchor_x, anchor_y, cell, cell);
}

// Red maple: five pointed lobes round a dark midrib, and a stem.
const Turns maple = {{
    {"...l...",
     "l.llm.d",
     "llmvmdd",
     ".lmvmd.",
     "lmmvmmd",
     "..mvd..",
     "...o..."},
    {"l.llm.d",
     "llmvmmd",
     "lmmvmdd",
     "..mvd..",
     "...o..."},
    {"m.....d",
     ".lmmmd."},
    {"...o...",
     "..uvu..",
     "uuuvuuu",
     ".uuvuu.",
     "u.u.u.u"},
}};

// Yellow ginkgo: a fan with a notch in its rim, on a long stem.
const Turns ginkgo = {{
    {"lmm.mmd",
     "lmmmmmd",
     ".lmmmd.",
     "..lmd..",
     "...o...",
     "...o..."},
    {"llmmmmd",
     ".lmmmd.",
     "...o...",
     "...o..."},
    {"l.....d",
     ".lmmmd."},
    {"...o...",
     "..uuv..",
     ".uuuvv.",
     "uuv.uvv"},
}};

// Sakura leaf gone russet in autumn: a pointed oval lying aslant round its midrib.
const Turns sakura = {{
    {"....lll",
     "...llmv",
     "..llmvd",
     ".lmmvdd",
     ".mvvdd.",
     "v......"},
    {"...llll",
     ".llmvvd",
     ".mvvdd.",
     "v......"},
    {"l.....d",
     "olmmdd."},
    {"v......",
     ".uvvu..",
     "..uuvvu",
     "....uuv"},
}};

}  // namespace

SheetSpec leaf_sheet(Inks& ink) {
    SheetSpec s;
    s.name = "leaf";
    s.size = {cell, cell};
    s.anchor = {anchor_x, anchor_y};
    const std::array<LeafInks, 3> inks = {
        LeafInks{ink(0xff7a45), ink(0xe0442c), ink(0xa82a24), ink(0x62181c), ink(0x9a2222),
                 ink(0xe8745a)},
        LeafInks{ink(0xfff27a), ink(0xf6c832), ink(0xc8901c), ink(0x6a4a10), ink(0xb08418),
                 ink(0xf8e4a0)},
        LeafInks{ink(0xe0925a), ink(0xb8602e), ink(0x84381c), ink(0x4e2012), ink(0x6e2c16),
                 ink(0xe0a884)},
    };
    const std::array<const Turns*, 3> shapes = {&maple, &ginkgo, &sakura};
    for (std::size_t colour = 0; colour < shapes.size(); ++colour)
        for (std::size_t turn = 0; turn < 4; ++turn)
            s.frames.push_back({fmt::format("leaf{}_{}", colour, turn),
                                leaf(ink, (*shapes[colour])[turn], inks[colour])});
    // Previews only: the scene picks the turn from each leaf's own spin.
    for (std::size_t colour = 0; colour < shapes.size(); ++colour) {
        SheetAnim spin;
        for (std::size_t turn = 0; turn < 4; ++turn)
            spin.steps.push_back({fmt::format("leaf{}_{}", colour, turn), 110});
        s.anims[fmt::format("spin{}", colour)] = spin;
    }
    return s;
}

}  // namespace kumiro::art
