// The reef's small sheets: kelp and seagrass that sway, a green sea turtle, the whale's
// shadow, a seahorse and the menu icon. Each is drawn in daylight colours; the scene tints
// them by the hour.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "art/kit/passes.hpp"
#include "art/kit/shapes.hpp"
#include "art/reef/reef.hpp"
#include "art/street/props_pixels.hpp"

namespace kumiro::art::reef {

namespace {

using props::pixels;

constexpr std::int32_t kelp_w = 36;
constexpr std::int32_t kelp_h = 100;

struct Weed {
    std::uint8_t lit, mid, shade, dark, extra;
};

// How far the plant leans at height h (0 at the foot) for a sway of -1..1: the foot stays
// put, the top swings furthest, with a lazy S so it reads as water moving through it.
double lean(double sway, double h, double height, double reach) {
    const double t = h / height;
    return sway * reach * std::pow(t, 1.6) + 0.9 * std::sin(t * 5.0 + sway * 1.4) * t;
}

void blade(Canvas& c, Pt at, std::int32_t side, double sway, std::int32_t len, std::uint8_t index) {
    // A long narrow blade reaching up and out, its tip drooping the way the water pushes it.
    const double a = side * 0.85 + sway * 0.3;
    Pt prev = at;
    for (std::int32_t i = 1; i <= len; ++i) {
        const double t = i / double(len);
        const Pt p{at.x + std::int32_t(std::lround(std::sin(a) * len * t + sway * 2.5 * t * t)),
                   at.y - std::int32_t(std::lround(std::cos(a) * len * t * 0.9 - 4.0 * t * t))};
        line(c, prev, p, index);
        if (t < 0.75) line(c, {prev.x, prev.y + 1}, {p.x, p.y + 1}, index);
        prev = p;
    }
}

Canvas giant_kelp(const Weed& w, double sway) {
    Canvas c(kelp_w, kelp_h);
    const std::int32_t foot = kelp_w / 2;
    const double height = 90;
    Pt prev{foot, kelp_h - 1};
    for (std::int32_t h = 1; h <= std::int32_t(height); ++h) {
        const Pt p{foot + std::int32_t(std::lround(lean(sway, h, height, 7))), kelp_h - 1 - h};
        line(c, prev, p, w.mid);
        if (h < 30) c.set(p.x + 1, p.y, w.mid);
        prev = p;
        if (h > 8 && h % 7 == 0) {
            const std::int32_t side = (h / 7) % 2 == 0 ? 1 : -1;
            blade(c, p, side, sway, 9 + (h * 7) % 5, w.mid);
            c.set(p.x + side, p.y, w.extra);  // the float at the blade's foot
        }
    }
    blade(c, prev, 1, sway, 8, w.mid);
    blade(c, prev, -1, sway, 7, w.mid);
    IndexMap light, shadow;
    light.to[w.mid] = w.lit;
    shadow.to[w.mid] = w.shade;
    shade_edges(c, light, shadow);
    // Holdfast.
    rect(c, foot - 2, kelp_h - 2, 5, 2, w.shade);
    IndexMap dark;
    for (std::size_t i = 1; i < dark.to.size(); ++i) dark.to[i] = 0;
    for (auto v : {w.lit, w.mid, w.shade, w.extra}) dark.to[v] = w.dark;
    outline(c, dark);
    return c;
}

Canvas wrack(const Weed& w, double sway) {
    Canvas c(kelp_w, kelp_h);
    const std::int32_t foot = kelp_w / 2;
    for (std::int32_t f = 0; f < 4; ++f) {
        const double height = 30 + 6 * ((f * 7) % 4);
        const std::int32_t off = (f - 2) * 2 + 1;
        Pt prev{foot + off / 2, kelp_h - 1};
        for (std::int32_t h = 1; h <= std::int32_t(height); ++h) {
            const double spread = off * 0.22 * h;
            const Pt p{foot + std::int32_t(std::lround(lean(sway, h, height, 5) + spread * 0.3)),
                       kelp_h - 1 - h};
            line(c, prev, p, w.shade);
            prev = p;
            if (h > 4 && (h + f * 2) % 5 == 0) {
                // Small oval leaves and a gold float among them.
                const std::int32_t side = (h / 5 + f) % 2 == 0 ? 1 : -1;
                ellipse(c, p.x + (side > 0 ? 1 : -4), p.y - 2, 4, 3, w.mid);
                if ((h + f) % 3 == 0) c.set(p.x - side, p.y + 1, w.extra);
            }
        }
        ellipse(c, prev.x - 2, prev.y - 2, 4, 4, w.mid);
    }
    light_and_shade(c, w.mid, w.lit, 0, 1);
    IndexMap dark;
    for (std::size_t i = 1; i < dark.to.size(); ++i) dark.to[i] = 0;
    for (auto v : {w.lit, w.mid, w.shade, w.extra}) dark.to[v] = w.dark;
    outline(c, dark);
    return c;
}

Canvas seagrass(const Weed& w, double sway) {
    Canvas c(kelp_w, kelp_h);
    const std::int32_t foot = kelp_w / 2;
    const std::int32_t heights[] = {18, 26, 30, 22, 28, 16, 24};
    for (std::int32_t b = 0; b < 7; ++b) {
        const double height = heights[b];
        const double splay = (b - 3) * 0.9;
        Pt prev{foot + (b - 3), kelp_h - 1};
        for (std::int32_t h = 1; h <= std::int32_t(height); ++h) {
            const double t = h / height;
            const Pt p{foot + (b - 3) +
                           std::int32_t(std::lround(lean(sway, h, height, 4) + splay * t * 3)),
                       kelp_h - 1 - h};
            line(c, prev, p, b % 2 == 0 ? w.mid : w.lit);
            prev = p;
        }
    }
    IndexMap dark;
    for (std::size_t i = 1; i < dark.to.size(); ++i) dark.to[i] = 0;
    for (auto v : {w.lit, w.mid}) dark.to[v] = w.shade;
    outline(c, dark);
    return c;
}

// A green sea turtle swimming right: domed carapace with its scutes, a pale plastron, the
// long fore flipper rowing through four beats.
Canvas turtle(Inks& ink, std::int32_t beat) {
    const std::uint8_t shell = ink(0x7c6a3c), shell_lit = ink(0xa89058), shell_shade = ink(0x5a4a2a),
                       scute = ink(0x4a3c22), belly = ink(0xe8d8a0), skin = ink(0x8ca476),
                       skin_lit = ink(0xb4c896), skin_shade = ink(0x5e7650), line_ink = ink(0x2e2818),
                       eye = ink(0x141008);
    Canvas c(48, 30);
    // Far flipper first, a shade darker, half hidden behind the body.
    const double far_a = std::sin(beat * std::numbers::pi / 2 + 0.9) * 0.6;
    const Pt far_root{32, 14};
    const Pt far_tip{far_root.x - 12 + std::int32_t(far_a * 3), far_root.y - 4 - std::int32_t(far_a * 8)};
    line(c, far_root, far_tip, skin_shade);
    line(c, {far_root.x, far_root.y + 1}, {far_tip.x, far_tip.y + 1}, skin_shade);
    // Rear flipper.
    const Pt rear[] = {{13, 15}, {5, 18}, {3, 21}, {8, 21}, {14, 18}};
    polygon(c, rear, skin);
    // Carapace (a dome) over the pale plastron.
    ellipse(c, 9, 5, 28, 20, shell);
    for (std::int32_t y = 15; y < 30; ++y)
        for (std::int32_t x = 0; x < 48; ++x)
            if (c.get(x, y) == shell) c.set(x, y, 0);
    Canvas under(48, 30);
    ellipse(under, 11, 10, 25, 10, belly);
    for (std::int32_t y = 15; y < 18; ++y)
        for (std::int32_t x = 0; x < 48; ++x)
            if (under.get(x, y) != 0) c.set(x, y, belly);
    light_and_shade(c, shell, shell_lit, shell_shade, 2);
    // Scutes: a row of plates down the middle, a row on the side.
    for (std::int32_t x = 14; x <= 30; x += 6) {
        line(c, {x, 8}, {x + 1, 14}, scute);
        line(c, {x - 2, 11}, {x + 3, 11}, scute);
    }
    // Head and neck.
    ellipse(c, 34, 9, 10, 7, skin);
    rect(c, 33, 12, 4, 3, skin);
    light_and_shade(c, skin, skin_lit, skin_shade, 1);
    c.set(40, 11, eye);
    c.set(43, 13, skin_shade);  // the beak line
    c.set(37, 10, skin_shade);
    // The near fore flipper: a long tapering paddle.
    const double a = std::sin(beat * std::numbers::pi / 2) * 0.7;
    const Pt root{31, 15};
    const Pt tip{root.x - 13 + std::int32_t(std::abs(a) * 3), root.y + std::int32_t(a * 9) + 2};
    // A broad paddle: thick at the shoulder, tapering to the tip.
    for (std::int32_t i = 0; i < 4; ++i)
        line(c, {root.x + 1, root.y - 1 + i}, {tip.x + i / 2, tip.y + i / 3}, skin);
    line(c, {root.x + 1, root.y - 1}, tip, skin_lit);
    IndexMap dark;
    for (std::size_t i = 1; i < dark.to.size(); ++i) dark.to[i] = line_ink;
    dark.to[eye] = 0;
    outline(c, dark);
    return c;
}

// The whale's shadow: a long soft silhouette, flukes rising and falling. Its rim is dithered
// into a lighter tone so it reads as something big and far, not a cut-out.
Canvas whale(Inks& ink, std::int32_t beat) {
    const std::uint8_t body = ink(0x1c2838), rim = ink(0x34465a);
    Canvas c(150, 48);
    const double fl = std::sin(beat * std::numbers::pi / 2) * 6;
    // Body: thick in front, tapering to the tail stock; the back a shallow curve.
    for (std::int32_t x = 22; x < 146; ++x) {
        const double t = (x - 22) / 124.0;  // 0 at the tail stock, 1 at the snout
        const double bend = (1 - t) * (1 - t) * fl * 0.6;
        // Thickest a little ahead of the middle, a rounded head, a slim tail stock.
        const double half =
            2.5 + 12.5 * std::pow(std::sin(std::numbers::pi * std::pow(t, 1.5)), 0.6);
        const double centre = 24 - 2 * t + bend;
        rect(c, x, std::int32_t(std::lround(centre - half * 0.85)), 1,
             std::int32_t(std::lround(half * 1.85)), body);
    }
    // Flukes.
    const Pt fluke[] = {{26, std::int32_t(24 + fl)}, {6, std::int32_t(14 + fl * 1.6)},
                        {12, std::int32_t(23 + fl * 1.3)}, {4, std::int32_t(33 + fl * 1.6)}};
    polygon(c, fluke, body);
    // The long pectoral fin of a humpback, trailing down and back.
    const Pt fin[] = {{112, 30}, {80, 44}, {84, 45}, {118, 33}};
    polygon(c, fin, body);
    // Soft rim.
    const Canvas before = c;
    for (std::int32_t y = 0; y < c.height; ++y)
        for (std::int32_t x = 0; x < c.width; ++x) {
            if (before.get(x, y) != body) continue;
            const bool edge = before.get(x - 1, y) == 0 || before.get(x + 1, y) == 0 ||
                              before.get(x, y - 1) == 0 || before.get(x, y + 1) == 0;
            if (edge) c.set(x, y, rim);
        }
    for (std::int32_t y = 0; y < c.height; ++y)
        for (std::int32_t x = 0; x < c.width; ++x)
            if (before.get(x, y) == 0 && (x + y) % 2 == 0 &&
                (before.get(x - 1, y) == body || before.get(x + 1, y) == body ||
                 before.get(x, y - 1) == body || before.get(x, y + 1) == body))
                c.set(x, y, rim);
    return c;
}

Canvas seahorse(Inks& ink, std::int32_t beat) {
    const std::initializer_list<props::Key> keys = {
        {'o', ink(0x7a4418)}, {'Y', ink(0xf0a83c)}, {'L', ink(0xffd870)}, {'y', ink(0xffe4a0)},
        {'e', ink(0x201008)}, {'f', ink(0xfff0c8)}, {'s', ink(0xc87828)}};
    Canvas art;
    if (beat == 0)
        art = pixels(ink,
                     {"...oo.....",
                      "..oLLo....",
                      "..oLeYooo.",
                      "..oYYYYYYo",
                      "...oYsooo.",
                      "...oLYo...",
                      "..oLYYyo..",
                      "foLYYyYo..",
                      "ffoYYyYYo.",
                      ".foYYyYYo.",
                      "..oYsyYo..",
                      "...oYYo...",
                      "....oYo...",
                      "....oYo.o.",
                      "....oYsoYo",
                      ".....oYYo.",
                      "......oo.."},
                     keys);
    else
        art = pixels(ink,
                     {"...oo.....",
                      "..oLLo....",
                      "..oLeYooo.",
                      "..oYYYYYYo",
                      "...oYsooo.",
                      "...oLYo...",
                      "..oLYYyo..",
                      ".oLYYyYo..",
                      "fooYYyYYo.",
                      "ffoYYyYYo.",
                      ".foYsyYo..",
                      "...oYYo...",
                      "....oYo...",
                      "....oYo...",
                      "....oYsoo.",
                      ".....oYYYo",
                      "......ooo."},
                     keys);
    return props::on_anchor(art, 5, 8, 6, 10, 12, 20);
}

// A clownfish in a 16 × 16 icon: orange with three white bars, readable in a menu.
Canvas icon(Inks& ink) {
    return pixels(ink,
                  {"................",
                   "................",
                   "................",
                   "........ddd.....",
                   "......ddLOOd....",
                   ".dd..dWLOOWWd...",
                   "dOOd.dWOOOWOOd..",
                   "dWOOdOWOOOWOeOd.",
                   "dWWOOOWOOOWOOOOd",
                   "dWOOdOWOOOWOOOd.",
                   "dOOd.dWOOOWOdd..",
                   ".dd..dWOOOdd....",
                   "......ddOOd.....",
                   "........dd......",
                   "................",
                   "................"},
                  {{'d', ink(0x3a1408)}, {'O', ink(0xf07828)}, {'L', ink(0xffb060)},
                   {'W', ink(0xfcf6ee)}, {'e', ink(0x101010)}});
}

}  // namespace

SheetSpec kelp_sheet(Inks& ink) {
    const Weed kelp{ink(0xc8b454), ink(0x98883a), ink(0x6c5e28), ink(0x3a3018), ink(0xe0c860)};
    const Weed brown{ink(0xe0a848), ink(0xb47c30), ink(0x7e5422), ink(0x40280e), ink(0xf0d070)};
    const Weed grass{ink(0x8ccc6a), ink(0x5c9c4a), ink(0x3c6c3a), ink(0x22402a), 0};
    SheetSpec s;
    s.name = "reef_kelp";
    s.size = {kelp_w, kelp_h};
    s.anchor = {kelp_w / 2, kelp_h - 1};
    for (std::int32_t f = 0; f < 4; ++f) {
        const double sway = -1.0 + 2.0 * f / 3.0;  // frame 0 leans one way, 3 the other
        s.frames.push_back({"kelp_" + std::to_string(f), giant_kelp(kelp, sway)});
        s.frames.push_back({"wrack_" + std::to_string(f), wrack(brown, sway)});
        s.frames.push_back({"grass_" + std::to_string(f), seagrass(grass, sway)});
    }
    return s;
}

SheetSpec turtle_sheet(Inks& ink) {
    SheetSpec s;
    s.name = "reef_turtle";
    s.size = {48, 30};
    s.anchor = {24, 15};
    for (std::int32_t b = 0; b < 4; ++b)
        s.frames.push_back({"swim" + std::to_string(b), turtle(ink, b)});
    s.anims["swim"] = {{{"swim0", 260}, {"swim1", 200}, {"swim2", 260}, {"swim3", 200}}, true};
    return s;
}

SheetSpec whale_sheet(Inks& ink) {
    SheetSpec s;
    s.name = "reef_whale";
    s.size = {150, 48};
    s.anchor = {75, 24};
    for (std::int32_t b = 0; b < 4; ++b)
        s.frames.push_back({"swim" + std::to_string(b), whale(ink, b)});
    s.anims["swim"] = {{{"swim0", 200}, {"swim1", 200}, {"swim2", 200}, {"swim3", 200}}, true};
    return s;
}

SheetSpec seahorse_sheet(Inks& ink) {
    SheetSpec s;
    s.name = "reef_seahorse";
    s.size = {12, 20};
    s.anchor = {6, 10};
    s.frames.push_back({"bob0", seahorse(ink, 0)});
    s.frames.push_back({"bob1", seahorse(ink, 1)});
    s.anims["bob"] = {{{"bob0", 180}, {"bob1", 180}}, true};
    return s;
}

SheetSpec icon_sheet(Inks& ink) {
    SheetSpec s;
    s.name = "reef_icon";
    s.size = {16, 16};
    s.anchor = {8, 15};
    s.frames.push_back({"icon", icon(ink)});
    return s;
}

}  // namespace kumiro::art::reef
