// The "fx" sheet: the little icons that float up from Kumiro and the townsfolk (a heart, a
// note, a "!" and a "z") and the swallows that cross the sky in flocks; and the reef's specks.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "art/kit/passes.hpp"
#include "art/street/props.hpp"
#include "art/street/props_pixels.hpp"

namespace kumiro::art {
namespace {

using props::pixels;

// Every frame shares one anchor: the icons stand on it (bottom centre of a 9 × 9 cell), a
// bird has its body on it.
constexpr std::int32_t cell = 9;
constexpr std::int32_t anchor_x = 4;
constexpr std::int32_t anchor_y = 8;

// An icon is drawn inside, then ringed with its outline: the ring is what keeps a pink heart
// readable against a pink dusk sky.
Canvas icon(Canvas inner, std::uint8_t outline_ink) {
    Canvas c(cell, cell);
    // Bottom centre of the outlined icon on the anchor.
    const std::int32_t w = inner.width + 2;
    const std::int32_t h = inner.height + 2;
    stamp(c, inner, anchor_x - w / 2 + 1, anchor_y - h + 2);
    IndexMap ring;
    for (std::size_t i = 1; i < ring.to.size(); ++i) ring.to[i] = outline_ink;
    outline(c, ring);
    return c;
}

Canvas heart(Inks& ink) {
    return icon(pixels(ink,
                       {".mm.mm.",
                        "mlmmmmm",
                        "mmmmmmd",
                        ".mmmmd.",
                        "..mmd..",
                        "...d..."},
                       {{'m', ink(0xf24d72)}, {'l', ink(0xffb4c6)}, {'d', ink(0xc92c58)}}),
                ink(0x7a1a3e));
}

Canvas note(Inks& ink) {
    return icon(pixels(ink,
                       {"...lm.",
                        "...mmm",
                        "...m.m",
                        "...m..",
                        ".lmm..",
                        "mmmd..",
                        ".dd..."},
                       {{'m', ink(0x62b8f4)}, {'l', ink(0xc2e8ff)}, {'d', ink(0x3a86c8)}}),
                ink(0x1e3a6a));
}

Canvas bang(Inks& ink) {
    return icon(pixels(ink,
                       {"lm",
                        "mm",
                        "mm",
                        "md",
                        "..",
                        "md",
                        "dd"},
                       {{'m', ink(0xffd23a)}, {'l', ink(0xfff3b0)}, {'d', ink(0xeb9a1e)}}),
                ink(0x7c3c0c));
}

Canvas zee(Inks& ink) {
    return icon(pixels(ink,
                       {"lmmmm",
                        "...md",
                        "..md.",
                        ".md..",
                        "mmmmd"},
                       {{'m', ink(0xe6eaff)}, {'l', ink(0xffffff)}, {'d', ink(0xa9b6ea)}}),
                ink(0x2c3872));
}

// A swallow seen from below, wings spread and forked tail down: it flies either way without
// being mirrored. Its pale belly `p` is what catches the eye against a dark sky; it sits on
// the anchor at (3, 2) of each drawing.
Canvas bird(Inks& ink, int beat) {
    const std::initializer_list<props::Key> keys = {
        {'w', ink(0x2a2736)}, {'b', ink(0x1e1b28)}, {'p', ink(0xcfc3bd)}};
    Canvas art;
    switch (beat) {
        case 0:  // wings up
            art = pixels(ink, {"w.....w", ".w...w.", "..wpw..", "..b.b..", "......."}, keys);
            break;
        case 1:  // on the way down
            art = pixels(ink, {".......", "ww...ww", "..wpw..", "..b.b..", "......."}, keys);
            break;
        case 2:  // wings down
            art = pixels(ink, {".......", ".......", ".wwpww.", "w.b.b.w", "......."}, keys);
            break;
        default:  // level, on the way back up
            art = pixels(ink, {".......", ".......", "wwwpwww", "..b.b..", "......."}, keys);
            break;
    }
    return props::on_anchor(art, 3, 2, anchor_x, anchor_y, cell, anchor_y + 3);
}

// The reef's specks: food flakes, plankton, its night sparkle, bubbles and coral spawn. They
// are tiny, so each is placed pixel by pixel, standing on the anchor like the icons.
Canvas speck(Inks& ink, const std::vector<std::string_view>& rows,
             std::initializer_list<props::Key> keys) {
    const Canvas art = pixels(ink, rows, keys);
    return props::on_anchor(art, art.width / 2, art.height - 1, anchor_x, anchor_y, cell, cell);
}

void reef_specks(Inks& ink, SheetSpec& s) {
    // A flake is darker than the bright day water it sinks through, with a lit corner and a
    // dark edge, and three pixels across so a click plainly shows food.
    const std::initializer_list<props::Key> flake = {
        {'l', ink(0xffc878)}, {'m', ink(0xc0501e)}, {'d', ink(0x6e2c14)}};
    s.frames.push_back({"flake0", speck(ink, {"lm.", "mmd", ".dd"}, flake)});
    s.frames.push_back({"flake1", speck(ink, {".lm.", "lmmd", ".dd."}, flake)});
    s.frames.push_back({"mote", speck(ink, {"p"}, {{'p', ink(0xe4f4dc)}})});
    s.frames.push_back({"glint", speck(ink, {".g.", "gwg", ".g."},
                                       {{'g', ink(0x7ee8ff)}, {'w', ink(0xffffff)}})});
    // A bubble is a bright ring round a faint inside, lit at its upper left.
    const std::initializer_list<props::Key> bubble = {
        {'b', ink(0xd8f6ff)}, {'w', ink(0xffffff)}, {'i', ink(Rgba{200, 240, 255, 70})},
        {'d', ink(0x9cd8ec)}};
    s.frames.push_back({"bubble1", speck(ink, {".bb.", "bwib", "biid", ".dd."}, bubble)});
    s.frames.push_back({"bubble2", speck(ink,
                                         {".bbbb.",
                                          "bwiiib",
                                          "biiiib",
                                          "biiiid",
                                          "biiiid",
                                          ".dddd."},
                                         bubble)});
    s.frames.push_back({"spawn", speck(ink, {".p.", "plp", ".p."},
                                       {{'p', ink(0xff86b0)}, {'l', ink(0xffd4e4)}})});
}

}  // namespace

SheetSpec fx_sheet(Inks& ink) {
    SheetSpec s;
    s.name = "fx";
    s.size = {cell, cell};
    s.anchor = {anchor_x, anchor_y};
    s.frames.push_back({"heart", heart(ink)});
    s.frames.push_back({"note", note(ink)});
    s.frames.push_back({"bang", bang(ink)});
    s.frames.push_back({"zee", zee(ink)});
    for (int beat = 0; beat < 4; ++beat)
        s.frames.push_back({"bird" + std::to_string(beat), bird(ink, beat)});
    s.anims["flap"] = {{{"bird0", 90}, {"bird1", 90}, {"bird2", 100}, {"bird3", 90}}, true};
    reef_specks(ink, s);
    return s;
}

}  // namespace kumiro::art
