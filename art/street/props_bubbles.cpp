// The "bubbles" sheet: what the townsfolk say, each a tiny picture in a white balloon whose
// tail points down at the speaker's head.
#include <string>
#include <utility>
#include <vector>

#include "art/street/props.hpp"
#include "art/street/props_pixels.hpp"

namespace kumiro::art {
namespace {

using props::pixels;

// The balloon is 11 wide; 9 rows of rounded box and a two-row tail whose tip is the anchor.
constexpr std::int32_t width = 11;
constexpr std::int32_t height = 11;
// The tail tip is column 5 of row 10, the single 'o' on the balloon's last row, and also the
// middle of the 11 columns, so the bubble hangs straight above the point it is placed at.
constexpr std::int32_t tip_x = 5;
constexpr std::int32_t tip_y = 10;

// Draws the empty balloon from a character map: 'o' is the outline, 'w' the white fill, and 'g' a
// pale shade down column 9 of rows 2..6 and along row 7.
Canvas balloon(Inks& ink) {
    // Every frame calls this afresh, so each starts from its own 11 by 11 balloon. The outline
    // colour is the same one the dots frame uses for its dots.
    return pixels(ink,
                  {"..ooooooo..",
                   ".owwwwwwwo.",
                   "owwwwwwwwgo",
                   "owwwwwwwwgo",
                   "owwwwwwwwgo",
                   "owwwwwwwwgo",
                   "owwwwwwwwgo",
                   ".owggggggo.",
                   "..oowwwoo..",
                   "....owo....",
                   ".....o....."},
                  {{'o', ink(0x4e4862)}, {'w', ink(0xfffdf6)}, {'g', ink(0xd9d5e6)}});
}

// The picture inside, with its top-left at (x, y) of the balloon. The clear box is rows 1..7
// by columns 2..8 (rows 2..6 also reach columns 1..9).
Canvas say(Inks& ink, const Canvas& picture, std::int32_t x, std::int32_t y) {
    // The picture is laid over the balloon, so it must stay inside the clear box described above.
    // A picture w wide and h tall at (x, y) covers columns x..x+w-1 and rows y..y+h-1.
    Canvas c = balloon(ink);
    stamp(c, picture, x, y);
    return c;
}

Canvas heart(Inks& ink) {
    // The heart is 7 by 6 at (2, 2), so it covers columns 2..8 and rows 2..7, and its point ends
    // on the last clear row.
    return say(ink,
               pixels(ink,
                      {".mm.mm.",
                       "mlmmmmm",
                       "mmmmmmd",
                       ".mmmmd.",
                       "..mmd..",
                       "...d..."},
                      {{'m', ink(0xf0445e)}, {'l', ink(0xff9cb0)}, {'d', ink(0xb82844)}}),
               2, 2);
}

Canvas sun(Inks& ink) {
    // Seven by seven at (2, 1) fills the clear box exactly, columns 2..8 and rows 1..7, leaving no
    // spare row or column to shift it.
    return say(ink,
               pixels(ink,
                      {"...r...",
                       ".r...r.",
                       "..lyy..",
                       "r.yyd.r",
                       "..ydd..",
                       ".r...r.",
                       "...r..."},
                      {{'r', ink(0xff8c2a)}, {'y', ink(0xffc93a)}, {'l', ink(0xfff1a0)},
                       {'d', ink(0xf0a020)}}),
               2, 1);
}

// A laughing face, Japanese style: eyes squeezed into arcs and a wide-open mouth.
Canvas laugh(Inks& ink) {
    // Five rows starting at row 2 take rows 2..6, one clear row short of both the top and the
    // bottom of the box.
    return say(ink,
               pixels(ink,
                      {".e...e.",
                       "e.e.e.e",
                       "c.....c",
                       "..mmm..",
                       "...m..."},
                      {{'e', ink(0x3e2c3c)}, {'m', ink(0xe0405a)}, {'c', ink(0xffa8b8)}}),
               2, 2);
}

Canvas question(Inks& ink) {
    // Five wide at column 3 puts its middle column on column 5, over the tail tip. The blank sixth
    // row separates the dot from the hook.
    return say(ink,
               pixels(ink,
                      {".ppp.",
                       "pp.pp",
                       "...pp",
                       "..pp.",
                       "..p..",
                       ".....",
                       "..p.."},
                      {{'p', ink(0x4c5cd0)}}),
               3, 1);
}

Canvas notes(Inks& ink) {
    return say(ink,
               pixels(ink,
                      {"..mmmmm",
                       "..m...m",
                       "..m...m",
                       "mmm.mmm",
                       "mm..mm."},
                      {{'m', ink(0x3e7ad6)}}),
               2, 2);
}

Canvas exclaim(Inks& ink) {
    // Two wide at column 4 covers columns 4 and 5, as near the centre column 5 as an even width
    // allows.
    return say(ink,
               pixels(ink,
                      {"mm",
                       "mm",
                       "mm",
                       "md",
                       "..",
                       "md"},
                      {{'m', ink(0xe8403c)}, {'d', ink(0xa82a2a)}}),
               4, 1);
}

Canvas camera(Inks& ink) {
    return say(ink,
               pixels(ink,
                      {".kk..r.",
                       "kkkkkkk",
                       "kkLLLkk",
                       "kkLbLkk",
                       "kkLLLkk",
                       "kkkkkkk"},
                      {{'k', ink(0x4a4858)}, {'L', ink(0xa6bede)}, {'b', ink(0x26305a)},
                       {'r', ink(0xe0405a)}}),
               2, 1);
}

Canvas sweat(Inks& ink) {
    return say(ink,
               pixels(ink,
                      {"..b..",
                       "..b..",
                       ".bbb.",
                       "bwbbb",
                       "bbbbd",
                       ".bdd."},
                      {{'b', ink(0x5cb8f0)}, {'w', ink(0xe6f6ff)}, {'d', ink(0x2e7ec6)}}),
               3, 1);
}

Canvas dots(Inks& ink) {
    // A single row at (3, 4) covers columns 3..7, centred on column 5, and row 4 is the middle of
    // the clear rows 1..7.
    return say(ink, pixels(ink, {"k.k.k"}, {{'k', ink(0x4e4862)}}), 3, 4);
}

// Kumiro's own face: ginger, pointed ears, a pink nose.
Canvas cat(Inks& ink) {
    return say(ink,
               pixels(ink,
                      {"m.....m",
                       "mm...mm",
                       "mmmmmmm",
                       "mkmmmkm",
                       "mmcpcmm",
                       ".mcccm."},
                      {{'m', ink(0xf09a3a)}, {'k', ink(0x3a2418)}, {'c', ink(0xfff0d8)},
                       {'p', ink(0xff8aa0)}}),
               2, 1);
}

// A bicycle bell ringing: a brass dome on its clamp, with the ring shaking out either side.
Canvas bell(Inks& ink) {
    // Nine wide, this is the only picture placed at column 1. Its ring marks land on columns 1 and
    // 9 in rows 3 and 4, inside the wider rows 2..6.
    return say(ink,
               pixels(ink,
                      {"....y....",
                       "...lyd...",
                       "s.lyyyd.s",
                       "s.lyyyd.s",
                       ".lyyyyyd.",
                       ".ddddddd.",
                       "....k...."},
                      {{'y', ink(0xf2c14e)}, {'l', ink(0xfff0b0)}, {'d', ink(0xb8802a)},
                       {'k', ink(0x4a4858)}, {'s', ink(0x8a849c)}}),
               1, 1);
}

}  // namespace

// The names pushed here are how frames are found later, and they must match those listed in the
// header. The street preview looks frames up by name and walks this list in order, so renaming or
// reordering changes what it shows.
SheetSpec bubbles_sheet(Inks& ink) {
    SheetSpec s;
    s.name = "bubbles";
    // The cell matches the balloon drawing, 11 by 11, because every frame is built on it.
    s.size = {width, height};
    // Anchoring at the tail tip lets a bubble be placed by the point just above the speaker's
    // head. The street preview draws that pixel one row above the y it is given.
    s.anchor = {tip_x, tip_y};
    s.frames.push_back({"heart", heart(ink)});
    s.frames.push_back({"sun", sun(ink)});
    s.frames.push_back({"laugh", laugh(ink)});
    s.frames.push_back({"question", question(ink)});
    s.frames.push_back({"notes", notes(ink)});
    s.frames.push_back({"exclaim", exclaim(ink)});
    s.frames.push_back({"camera", camera(ink)});
    s.frames.push_back({"sweat", sweat(ink)});
    s.frames.push_back({"dots", dots(ink)});
    s.frames.push_back({"cat", cat(ink)});
    s.frames.push_back({"bell", bell(ink)});
    return s;
}

}  // namespace kumiro::art
