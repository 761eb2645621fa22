// The "toy" sheet: the feather on a string that the user dangles for Kumiro. A teal plume with
// a white tip, bound with a gold wrap where the string ties on; it sways when it hangs still
// and its barbs stream when it is swung about.
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "art/kit/passes.hpp"
#include "art/street/props.hpp"

namespace kumiro::art {
namespace {

constexpr std::int32_t width = 9;
constexpr std::int32_t height = 15;
constexpr std::int32_t tie_x = 4;  // the string ties on here, on the top row
constexpr std::int32_t plume_top = 3;

// The plume hanging straight, quill down the middle: a slim vane that swells and tapers to a
// fluffy white tip, barbs drawn as darker strokes. Column 2 is the quill.
const std::vector<std::string_view> plume = {
    "..q..",
    ".lqm.",
    "llqmd",
    ".lqb.",
    "llqmd",
    "lbqbd",
    ".lqm.",
    "lwqwg",
    ".wqw.",
    "wwwgg",
    ".w.g.",
};

struct FeatherInks {
    std::uint8_t string, wrap, wrap_dark, quill, lit, mid, shade, barb, white, white_shade,
        white_quill;
    std::uint8_t line, white_line, wrap_line;
};

FeatherInks feather_inks(Inks& ink) {
    return {ink(Rgba{85, 82, 79, 255}), ink(0xf2c14e), ink(0xb9802a), ink(0xc8fff4),
            ink(0x7fe6d4), ink(0x35bfae), ink(0x1f8f88), ink(0x27a396), ink(0xfdfdf8),
            ink(0xcfe0dc), ink(0xe8f4f0), ink(0x135456), ink(0x5e8484), ink(0x6a4214)};
}

// One barb standing out of the plume: row of the plume, side (-1 left, +1 right).
struct Barb {
    std::int32_t row;
    std::int32_t side;
};

// `bend` moves the tip sideways (the plume curves from the wrap down); `barbs` stick out.
Canvas feather(Inks& ink, double bend, std::initializer_list<Barb> barbs) {
    const FeatherInks k = feather_inks(ink);
    Canvas c(width, height);
    c.set(tie_x, 0, k.string);
    c.set(tie_x, 1, k.string);
    c.set(tie_x - 1, 2, k.wrap);
    c.set(tie_x, 2, k.wrap);
    c.set(tie_x + 1, 2, k.wrap_dark);
    const auto rows = std::int32_t(plume.size());
    auto shift = [&](std::int32_t r) {
        const double t = double(r) / (rows - 1);
        return std::int32_t(std::lround(bend * t * t));
    };
    for (std::int32_t r = 0; r < rows; ++r) {
        const std::string_view row = plume[std::size_t(r)];
        const bool tip = r >= rows - 4;
        for (std::int32_t i = 0; i < std::int32_t(row.size()); ++i) {
            std::uint8_t v = 0;
            switch (row[std::size_t(i)]) {
                case 'q': v = tip ? k.white_quill : k.quill; break;
                case 'l': v = k.lit; break;
                case 'm': v = k.mid; break;
                case 'd': v = k.shade; break;
                case 'b': v = k.barb; break;
                case 'w': v = k.white; break;
                case 'g': v = k.white_shade; break;
                default: continue;
            }
            c.set(tie_x - 2 + i + shift(r), plume_top + r, v);
        }
    }
    for (const Barb& b : barbs) {
        const std::string_view row = plume[std::size_t(b.row)];
        const auto first = std::int32_t(row.find_first_not_of('.'));
        const auto last = std::int32_t(row.find_last_not_of('.'));
        const std::int32_t x = tie_x - 2 + shift(b.row) + (b.side < 0 ? first - 1 : last + 1);
        const bool tip = b.row >= rows - 4;
        c.set(x, plume_top + b.row, tip ? k.white : (b.side < 0 ? k.lit : k.shade));
    }
    // Outline in a dark tint of whatever it borders; the string and its tie need none.
    IndexMap dark;
    for (const std::uint8_t v : {k.quill, k.lit, k.mid, k.shade, k.barb}) dark.to[v] = k.line;
    for (const std::uint8_t v : {k.white, k.white_shade, k.white_quill}) dark.to[v] = k.white_line;
    for (const std::uint8_t v : {k.wrap, k.wrap_dark}) dark.to[v] = k.wrap_line;
    dark.to[k.string] = 0;
    outline(c, dark);
    return c;
}

}  // namespace

SheetSpec toy_sheet(Inks& ink) {
    SheetSpec s;
    s.name = "toy";
    s.size = {width, height};
    s.anchor = {tie_x, 0};
    // Hanging still, only the tip drifts a pixel either way.
    s.frames.push_back({"still0", feather(ink, -0.7, {})});
    s.frames.push_back({"still1", feather(ink, 0.7, {})});
    // Swung about, the tip whips from side to side and loose barbs stand out of the vane.
    s.frames.push_back({"flutter0", feather(ink, -1.3, {{3, 1}, {5, -1}, {7, 1}})});
    s.frames.push_back({"flutter1", feather(ink, 0.0, {{2, -1}, {4, 1}, {6, -1}})});
    s.frames.push_back({"flutter2", feather(ink, 1.3, {{3, -1}, {5, 1}, {7, -1}})});
    s.frames.push_back({"flutter3", feather(ink, 0.0, {{2, 1}, {4, -1}, {6, 1}})});
    s.anims["still"] = {{{"still0", 700}, {"still1", 700}}, true};
    s.anims["flutter"] = {{{"flutter0", 70}, {"flutter1", 70}, {"flutter2", 70}, {"flutter3", 70}},
                          true};
    return s;
}

}  // namespace kumiro::art
