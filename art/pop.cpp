// Bubble Pop's sheet: six glossy bubbles (plain, greyed, squashed on landing), the burst ring,
// glints, the background bokeh, the launcher with its crank, the cradle, and Voroz, the small
// round fellow who plays when nobody else does.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "art/kit/canvas.hpp"
#include "art/kit/colour.hpp"
#include "art/kit/inks.hpp"
#include "art/kit/picture.hpp"
#include "art/kit/shapes.hpp"
#include "art/kit/sheet.hpp"
#include "art/preview.hpp"
#include "art/subjects.hpp"

namespace kumiro::art {
namespace {

// Builds the "pop" sprite sheet by painting every frame into a Canvas from palette indices that a
// single shared Inks hands out, so all frames end up on one palette. make_pop creates that Inks,
// and pop_sheet calls the painters (bubble, ring, glint, bokeh, launcher, cradle and the three
// voroz_* helpers through voroz) in a fixed order, naming each frame and adding preview
// animations. The palette is read from the same Inks only after pop_sheet has painted every frame;
// the sheet is then packed, written and previewed. shade, declared here, scales each colour
// channel by f, clamps it to 0..255 and always returns alpha 255.
Rgba shade(Rgba c, double f) {
    return {std::uint8_t(std::clamp(c.r * f, 0.0, 255.0)),
            std::uint8_t(std::clamp(c.g * f, 0.0, 255.0)),
            std::uint8_t(std::clamp(c.b * f, 0.0, 255.0)), 255};
}

// The game's six bubble colours.
constexpr std::array<Rgba, 6> bubble_base = {hex(0xff96aa), hex(0xffc482), hex(0xffec96),
                                             hex(0x96f0b4), hex(0x96cdff), hex(0xd6aaff)};
constexpr Rgba night_violet = hex(0x3a2250);  // what shadows lean towards

// The six palette indices one bubble needs, from its darkest tone (outline) to pure white (shine).
struct BubbleInks {
    std::uint8_t outline, dark, base, light, shine, rim;
};

// Returns the inks for one bubble; with grey set, the colour is first reduced to its luminance.
// Example for 0xff96aa: l = 0.3·255 + 0.59·150 + 0.11·170 ≈ 183.7, which times 0.78 gives g = 143,
// and blue is lifted to 155.
BubbleInks bubble_inks(Inks& ink, Rgba base, bool grey) {
    if (grey) {
        const double l = 0.3 * base.r + 0.59 * base.g + 0.11 * base.b;
        const auto g = std::uint8_t(std::clamp(l * 0.78, 0.0, 255.0));
        // The blue channel gets +12 (capped at 255) so the grey stays slightly cool, then the
        // result is blended with the original colour at weight 0.12.
        base = mix(Rgba{g, g, std::uint8_t(std::min(255, g + 12)), 255}, base, 0.12);
    }
    // The outline and dark tones are the base at 38% and 74% brightness, pulled towards
    // night_violet by 0.45 and 0.18; light and rim are the base mixed with white at 0.45 and 0.25.
    return {ink(mix(shade(base, 0.38), night_violet, 0.45)),
            ink(mix(shade(base, 0.74), night_violet, 0.18)),
            ink(base),
            ink(mix(base, hex(0xffffff), 0.45)),
            ink(hex(0xffffff)),
            ink(mix(base, hex(0xffffff), 0.25))};
}

// A lit sphere squeezed into a w × h box: outline, three tones from the upper left, a bright
// rim of bounced light on the lower right and a two-pixel shine.
Canvas bubble(Inks& ink, Rgba base, bool grey, std::int32_t w, std::int32_t h) {
    const BubbleInks k = bubble_inks(ink, base, grey);
    Canvas c(w, h);
    const double cx = w / 2.0, cy = h / 2.0;
    const double rx = w / 2.0, ry = h / 2.0;
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) {
            // Pixel centres are normalised by the half-sizes, so d ≤ 1 means the pixel lies inside
            // the w × h ellipse; non-square boxes such as 18 × 14 come out squashed.
            const double nx = (x + 0.5 - cx) / rx;
            const double ny = (y + 0.5 - cy) / ry;
            const double d = nx * nx + ny * ny;
            if (d > 1.0) continue;
            // A second test uses radii one pixel smaller, and pixels inside the outer ellipse but
            // outside this one become the outline. For w = h = 16 at (0, 8): d ≈ 0.88 passes the
            // outer test, but ix = −7.5/7 gives ix² ≈ 1.15, so it is outline.
            const double ix = (x + 0.5 - cx) / (rx - 1);
            const double iy = (y + 0.5 - cy) / (ry - 1);
            if (ix * ix + iy * iy > 1.0) {
                c.set(x, y, k.outline);
                continue;
            }
            // Light from the upper left and a little in front.
            const double nz = std::sqrt(std::max(0.0, 1 - d));
            // nz is the height of a unit hemisphere, and lit is its dot product with a light
            // vector that points left, up and forward. At the centre of a 16-pixel bubble lit ≈
            // 0.51, which stays on the base tone.
            const double lit = -0.55 * nx - 0.6 * ny + 0.58 * nz;
            std::uint8_t tone = k.base;
            if (lit > 0.62) tone = k.light;
            else if (lit < 0.02) tone = k.dark;
            // Light bouncing back in along the lower right edge.
            if (nx + ny > 0.95 && d > 0.62 && d < 0.86) tone = k.rim;
            c.set(x, y, tone);
        }
    }
    // The shine: a short bar with a dot below it.
    const std::int32_t sx = std::int32_t(std::round(w * 0.28));
    // The shine is placed in proportion to the box: 16 × 16 gives (4, 4) and 18 × 14 gives (5, 3).
    // It is drawn after the sphere, so it lies on top.
    const std::int32_t sy = std::int32_t(std::round(h * 0.22));
    rect(c, sx, sy, 3, 1, k.shine);
    rect(c, sx - 1, sy + 1, 2, 1, k.shine);
    c.set(sx - 1, sy + 3, k.shine);
    return c;
}

// The burst ring in white and greys: the tint gives it the bubble's colour.
Canvas ring(Inks& ink, int stage) {
    Canvas c(20, 20);
    const std::uint8_t white = ink(hex(0xffffff));
    const std::uint8_t soft = ink(hex(0xd8d8e0));
    // Stage 0 is a small double ring, stage 1 a larger broken ring, and any other stage the
    // scattered dots of the fading burst.
    if (stage == 0) {
        ellipse_ring(c, 3, 3, 14, 14, white);
        ellipse_ring(c, 4, 4, 12, 12, soft);
    } else if (stage == 1) {
        ellipse_ring(c, 1, 1, 18, 18, white);
        // Break the ring into arcs.
        for (std::int32_t y = 0; y < 20; ++y) {
            for (std::int32_t x = 0; x < 20; ++x) {
                const double a = std::atan2(y - 9.5, x - 9.5);
                // sin(4a) has four positive lobes per turn, so four gaps are cleared and four arcs
                // remain. Cleared pixels off the ring were already empty.
                if (std::sin(4 * a) > 0.55) c.set(x, y, clear);
            }
        }
    } else {
        const Pt dots[] = {{9, 0},  {16, 3}, {19, 10}, {15, 16}, {9, 19},
                           {2, 16}, {0, 9},  {3, 2}};
        for (const Pt p : dots) {
            c.set(p.x, p.y, white);
            // Each dot gets a soft neighbour one pixel to the right when x is below 10, otherwise
            // one pixel to the left.
            c.set(p.x + (p.x < 10 ? 1 : -1), p.y, soft);
        }
    }
    return c;
}

// A 7 × 7 sparkle that grows with stage: a five-pixel plus, then longer warm arms, then
// full-length arms with diagonals and a white cross. Any stage above 1 draws the largest form.
Canvas glint(Inks& ink, int stage) {
    Canvas c(7, 7);
    const std::uint8_t white = ink(hex(0xffffff));
    const std::uint8_t warm = ink(hex(0xfff2c0));
    if (stage == 0) {
        c.set(3, 3, white);
        c.set(3, 2, warm);
        c.set(3, 4, warm);
        c.set(2, 3, warm);
        c.set(4, 3, warm);
    } else if (stage == 1) {
        line(c, {3, 1}, {3, 5}, warm);
        line(c, {1, 3}, {5, 3}, warm);
        c.set(3, 3, white);
    } else {
        line(c, {3, 0}, {3, 6}, warm);
        line(c, {0, 3}, {6, 3}, warm);
        c.set(2, 2, warm);
        c.set(4, 4, warm);
        c.set(2, 4, warm);
        c.set(4, 2, warm);
        rect(c, 3, 2, 1, 3, white);
        rect(c, 2, 3, 3, 1, white);
    }
    return c;
}

// A soft disc, white so the scene can tint it; the scene sets its faint alpha.
Canvas bokeh(Inks& ink) {
    Canvas c(28, 28);
    // The layers are drawn in order: an alpha-150 disc, a fainter alpha-110 inner disc over it,
    // then an alpha-230 edge, so the rim reads brighter than the middle.
    ellipse(c, 0, 0, 28, 28, ink(Rgba{255, 255, 255, 150}));
    ellipse(c, 3, 3, 22, 22, ink(Rgba{255, 255, 255, 110}));
    ellipse_ring(c, 0, 0, 28, 28, ink(Rgba{255, 255, 255, 230}));
    return c;
}

// The seven palette indices shared by the launcher and the cradle.
struct MetalInks {
    std::uint8_t outline, dark, mid, light, gold, gold_dark, hole;
};

MetalInks metal(Inks& ink) {
    return {ink(0x1c1230), ink(0x4a3a7a), ink(0x6c5aa8), ink(0x9a8ad0),
            ink(0xffd678), ink(0xc08a3c), ink(0x120c20)};
}

// The launcher: a cup that holds the loaded bubble on a stout body, and on its left the crank
// wheel that Voroz turns; `turn` rotates the wheel's spokes a third of the way round.
Canvas launcher(Inks& ink, int turn) {
    const MetalInks m = metal(ink);
    Canvas c(32, 19);
    // Body: a rounded trapezoid standing on the floor.
    const Pt body[] = {{9, 6}, {26, 6}, {29, 18}, {6, 18}};
    // The body's outline trapezoid is filled by an inner one inset one pixel at the top and sides.
    // The bottom row is later overdrawn by the wider outline strip at row 18.
    polygon(c, body, m.outline);
    const Pt inner[] = {{10, 7}, {25, 7}, {28, 18}, {7, 18}};
    polygon(c, inner, m.mid);
    line(c, {10, 7}, {8, 17}, m.light);
    line(c, {25, 8}, {27, 17}, m.dark);
    rect(c, 7, 15, 21, 1, m.gold_dark);
    rect(c, 8, 14, 19, 1, m.gold);
    rect(c, 5, 18, 25, 1, m.outline);
    // The cup the bubble sits in.
    ellipse(c, 8, 1, 16, 8, m.outline);
    ellipse(c, 9, 2, 14, 6, m.hole);
    rect(c, 9, 1, 14, 3, clear);
    line(c, {8, 4}, {8, 5}, m.gold);
    line(c, {23, 4}, {23, 5}, m.gold);
    line(c, {9, 6}, {22, 6}, m.gold);
    c.set(9, 5, m.gold_dark);
    c.set(22, 5, m.gold_dark);
    // The crank wheel, on the side facing Voroz.
    ellipse(c, 0, 8, 9, 9, m.outline);
    ellipse(c, 1, 9, 7, 7, m.gold_dark);
    ellipse(c, 2, 10, 5, 5, m.dark);
    const double cx = 4, cy = 12;
    for (int s = 0; s < 3; ++s) {
        // The spokes sit 120° apart and step 40° per turn, so turns 0, 1 and 2 give 0°, 40° and
        // 80°, and a fourth step (120°) would look like turn 0 again. Example: turn 1, s = 0 ends
        // at (round(4 + 3cos40°), round(12 + 3sin40°)) = (6, 14).
        const double a = (turn * 40 + s * 120) * std::acos(-1.0) / 180;
        line(c, {std::int32_t(cx), std::int32_t(cy)},
             {std::int32_t(std::round(cx + 3 * std::cos(a))),
              std::int32_t(std::round(cy + 3 * std::sin(a)))},
             m.gold);
    }
    // The hub pixel is set after the spokes so they all meet under one highlight.
    c.set(4, 12, m.light);
    // The handle on the rim.
    const double a = (turn * 40 - 90) * std::acos(-1.0) / 180;
    const std::int32_t hx = std::int32_t(std::round(cx + 4 * std::cos(a)));
    const std::int32_t hy = std::int32_t(std::round(cy + 4 * std::sin(a)));
    // A 2 × 2 gold knob centred on (hx, hy), with a pale highlight at its upper-left pixel.
    rect(c, hx - 1, hy - 1, 2, 2, m.gold);
    c.set(hx - 1, hy - 1, ink(0xfff2c0));
    return c;
}

Canvas cradle(Inks& ink) {
    const MetalInks m = metal(ink);
    // A 12 × 4 stand whose rows narrow downward: a gold lip, a darker gold band, then an outlined
    // base with a dark inset.
    Canvas c(12, 4);
    rect(c, 0, 0, 12, 1, m.gold);
    rect(c, 1, 1, 10, 1, m.gold_dark);
    rect(c, 2, 2, 8, 2, m.outline);
    rect(c, 3, 2, 6, 1, m.dark);
    return c;
}

// ---- Voroz ----

enum class Eyes { Open, Blink, Left, Right, Up, Wide, Happy, Dizzy, Worried };
enum class Mouth { Smile, Small, Open, O, Wavy, Frown, Grin };
enum class Arms { Down, Up, Wave, Crank0, Crank1, Crank2, Out };

// squash and stretch both move the body's top (top = 7 + squash − stretch), so setting both
// cancels out.
struct VorozPose {
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Smile;
    Arms arms = Arms::Down;
    std::int32_t squash = 0;  // rows the body sinks (breathing)
    std::int32_t stretch = 0; // rows the body rises (cheering)
    bool sweat = false;
    bool stars = false;
    bool brows = false;
};

struct VorozInks {
    std::uint8_t outline, fur, fur_shade, fur_light, belly, ear, cheek, eye, eye_shine, scarf,
        scarf_dark, sweat, star;
};

VorozInks voroz_inks(Inks& ink) {
    return {ink(0x3a2036), ink(0x8fd4e8), ink(0x5a9ec0), ink(0xc8f0f8), ink(0xd8f2f4),
            ink(0xff9fb4), ink(0xff8ca4), ink(0x24142a), ink(0xffffff), ink(0xffb347),
            ink(0xd07a2a), ink(0xa8e4ff), ink(0xffe680)};
}

// A round, sky-blue puff with pointed ears, a cream belly and an orange scarf, 24 × 24,
// standing on the bottom row.
// Feet, ears, the round body with its light and shade, the belly and the scarf.
void voroz_body(Canvas& c, const VorozInks& k, std::int32_t top, std::int32_t body_h) {
    // Feet.
    ellipse(c, 6, 20, 5, 4, k.outline);
    ellipse(c, 13, 20, 5, 4, k.outline);
    ellipse(c, 7, 21, 3, 2, k.fur_shade);
    ellipse(c, 14, 21, 3, 2, k.fur_shade);

    // Ears, then the body over their bases.
    const std::int32_t et = top - 5;
    // The ear tips sit five rows above the body top and move with it. Ears are drawn before the
    // body so the body's ellipse covers their bases.
    const Pt left_ear[] = {{2, top + 5}, {5, et}, {11, top + 1}};
    const Pt right_ear[] = {{12, top + 1}, {18, et}, {21, top + 5}};
    polygon(c, left_ear, k.outline);
    polygon(c, right_ear, k.outline);
    const Pt left_fur[] = {{4, top + 5}, {5, et + 2}, {9, top + 2}};
    const Pt right_fur[] = {{14, top + 2}, {18, et + 2}, {19, top + 5}};
    polygon(c, left_fur, k.fur);
    polygon(c, right_fur, k.fur);
    const Pt left_inner[] = {{5, top + 3}, {6, et + 3}, {8, top + 2}};
    const Pt right_inner[] = {{15, top + 2}, {17, et + 3}, {18, top + 3}};
    polygon(c, left_inner, k.ear);
    polygon(c, right_inner, k.ear);

    ellipse(c, 2, top, 20, body_h, k.outline);
    ellipse(c, 3, top + 1, 18, body_h - 2, k.fur);
    // Let the ears grow out of the head: no outline across their bases.
    for (std::int32_t x = 4; x < 20; ++x) {
        if (c.get(x, top) == k.outline && c.get(x, top - 1) != 0 && c.get(x, top - 1) != k.outline) {
            c.set(x, top, k.fur);
        }
        if (c.get(x, top + 1) == k.outline && c.get(x, top) == k.fur) c.set(x, top + 1, k.fur);
    }
    // Shade on the lower right, light on the upper left.
    for (std::int32_t y = top + 1; y < top + body_h - 1; ++y) {
        for (std::int32_t x = 3; x < 21; ++x) {
            if (c.get(x, y) != k.fur) continue;
            const double nx = (x + 0.5 - 12) / 9.0;
            const double ny = (y + 0.5 - (top + body_h / 2.0)) / (body_h / 2.0);
            if (nx * 0.7 + ny > 0.95) c.set(x, y, k.fur_shade);
            else if (-nx * 0.6 - ny > 0.95) c.set(x, y, k.fur_light);
        }
    }
    // Belly.
    ellipse(c, 7, top + body_h - 8, 10, 7, k.belly);
    for (std::int32_t x = 0; x < 24; ++x) {
        for (std::int32_t y = top + body_h - 1; y < 24; ++y) {
            if (c.get(x, y) == k.belly) c.set(x, y, k.outline);
        }
    }

    // Scarf at the neck, its tail flapping out to the left.
    const std::int32_t sy = top + 9;
    for (std::int32_t x = 4; x < 20; ++x) {
        if (c.get(x, sy) != 0 && c.get(x, sy) != k.outline) c.set(x, sy, k.scarf);
        if (c.get(x, sy + 1) != 0 && c.get(x, sy + 1) != k.outline) c.set(x, sy + 1, k.scarf_dark);
    }
    // The scarf's tail, blowing out behind.
    c.set(4, sy + 1, k.scarf);
    c.set(3, sy + 2, k.scarf);
    c.set(4, sy + 2, k.scarf_dark);
    c.set(3, sy + 3, k.scarf_dark);
}

// Eyes, brows, cheeks and mouth; `ey` is the eyes' top row.
void voroz_face(Canvas& c, const VorozInks& k, const VorozPose& p, std::int32_t ey) {
    // A 2 × 3 pupil with a one-pixel shine at its upper-left corner; most eye styles reuse it.
    auto eye = [&](std::int32_t x, std::int32_t y) {
        rect(c, x, y, 2, 3, k.eye);
        c.set(x, y, k.eye_shine);
    };
    switch (p.eyes) {
        case Eyes::Open: eye(8, ey); eye(14, ey); break;
        case Eyes::Left: eye(7, ey); eye(13, ey); break;
        case Eyes::Right: eye(9, ey); eye(15, ey); break;
        case Eyes::Up:
            eye(8, ey - 1);
            eye(14, ey - 1);
            break;
        case Eyes::Blink:
            // Blink leaves only the bottom row of each eye, as a closed line.
            rect(c, 8, ey + 2, 2, 1, k.eye);
            rect(c, 14, ey + 2, 2, 1, k.eye);
            break;
        case Eyes::Wide:
            rect(c, 7, ey - 1, 3, 4, k.eye);
            rect(c, 14, ey - 1, 3, 4, k.eye);
            c.set(7, ey - 1, k.eye_shine);
            c.set(14, ey - 1, k.eye_shine);
            c.set(8, ey, k.eye_shine);
            c.set(15, ey, k.eye_shine);
            break;
        case Eyes::Happy:
            // Happy eyes are upward carets (^), and Dizzy eyes below are small X shapes, both
            // three pixels wide.
            for (const std::int32_t x : {7, 14}) {
                c.set(x, ey + 2, k.eye);
                c.set(x + 1, ey + 1, k.eye);
                c.set(x + 2, ey + 2, k.eye);
            }
            break;
        case Eyes::Dizzy:
            for (const std::int32_t x : {7, 14}) {
                c.set(x, ey, k.eye);
                c.set(x + 2, ey, k.eye);
                c.set(x + 1, ey + 1, k.eye);
                c.set(x, ey + 2, k.eye);
                c.set(x + 2, ey + 2, k.eye);
            }
            break;
        // Worried eyes are drawn the same as Open; the worried look comes from the brows flag,
        // which the worry pose also sets.
        case Eyes::Worried:
            eye(8, ey);
            eye(14, ey);
            break;
    }
    if (p.brows) {
        // Brows slanting up towards the middle: worry.
        c.set(7, ey - 1, k.outline);
        c.set(8, ey - 2, k.outline);
        c.set(16, ey - 1, k.outline);
        c.set(15, ey - 2, k.outline);
    }
    // Cheeks.
    c.set(6, ey + 4, k.cheek);
    c.set(7, ey + 4, k.cheek);
    c.set(16, ey + 4, k.cheek);
    c.set(17, ey + 4, k.cheek);
    // The mouth sits one row below the cheeks, five rows under the eye tops.
    const std::int32_t my = ey + 5;
    switch (p.mouth) {
        case Mouth::Smile:
            c.set(11, my, k.outline);
            c.set(12, my, k.outline);
            c.set(10, my - 1, k.outline);
            c.set(13, my - 1, k.outline);
            break;
        case Mouth::Small: rect(c, 11, my, 2, 1, k.outline); break;
        case Mouth::Grin:
        case Mouth::Open:
            rect(c, 10, my - 1, 4, 2, k.outline);
            rect(c, 11, my, 2, 1, k.cheek);
            // Open and Grin share a dark 4 × 2 mouth with a cheek-coloured tongue; Grin then turns
            // the top row white for teeth.
            if (p.mouth == Mouth::Grin) rect(c, 10, my - 1, 4, 1, k.eye_shine);
            break;
        case Mouth::O:
            rect(c, 11, my - 1, 2, 2, k.outline);
            break;
        case Mouth::Wavy:
            c.set(10, my, k.outline);
            c.set(11, my - 1, k.outline);
            c.set(12, my, k.outline);
            c.set(13, my - 1, k.outline);
            break;
        case Mouth::Frown:
            rect(c, 11, my - 1, 2, 1, k.outline);
            c.set(10, my, k.outline);
            c.set(13, my, k.outline);
            break;
    }
}

void voroz_arms(Canvas& c, const VorozInks& k, const VorozPose& p, std::int32_t top) {
    // Arms: a short outlined limb from the shoulder to a round paw.
    auto arm = [&](Pt shoulder, Pt hand) {
        // Drawing the shoulder-to-hand line four times, shifted one pixel in each direction, makes
        // a thick outline. The one-pixel fur line drawn over it later becomes the limb.
        for (const Pt d : {Pt{-1, 0}, Pt{1, 0}, Pt{0, -1}, Pt{0, 1}}) {
            line(c, {shoulder.x + d.x, shoulder.y + d.y}, {hand.x + d.x, hand.y + d.y}, k.outline);
        }
        ellipse(c, hand.x - 2, hand.y - 2, 5, 5, k.outline);
        line(c, shoulder, hand, k.fur);
        rect(c, hand.x - 1, hand.y - 1, 3, 3, k.fur);
        c.set(hand.x - 1, hand.y - 1, k.fur_light);
    };
    // Shoulders sit ten rows below the body top, so arms follow squash and stretch.
    const std::int32_t ay = top + 10;
    const Pt left_shoulder{4, ay};
    const Pt right_shoulder{19, ay};
    switch (p.arms) {
        case Arms::Down: break;
        case Arms::Up:
            arm(left_shoulder, {2, top - 1});
            arm(right_shoulder, {21, top - 1});
            break;
        case Arms::Wave:
            arm(left_shoulder, {1, ay - 4});
            arm(right_shoulder, {21, top - 2});
            break;
        case Arms::Out:
            arm(left_shoulder, {1, ay - 3});
            arm(right_shoulder, {22, ay - 3});
            break;
        // The crank poses draw only the right arm, with the paw above, level with and below the
        // shoulder in turn.
        case Arms::Crank0: arm(right_shoulder, {21, ay - 4}); break;
        case Arms::Crank1: arm(right_shoulder, {22, ay}); break;
        case Arms::Crank2: arm(right_shoulder, {21, ay + 3}); break;
    }
}

Canvas voroz(Inks& ink, const VorozPose& p) {
    const VorozInks k = voroz_inks(ink);
    Canvas c(24, 24);
    // Example: squash 1 gives top 8 and stretch 1 gives top 6; the face moves by the same lift.
    const std::int32_t top = 7 + p.squash - p.stretch;  // top of the body
    // body_h = 23 − top, so the body ellipse always ends on row 22 whatever the pose, and the feet
    // stay on the floor.
    const std::int32_t body_h = 24 - top - 1;
    const std::int32_t lift = top - 7;  // how far the face moves with the body

    voroz_body(c, k, top, body_h);

    // Face.
    const std::int32_t ey = 10 + lift;  // eye top
    voroz_face(c, k, p, ey);

    // Arms are drawn after the face and may cover parts of it; the sweat drop and stars come last,
    // on top of everything.
    voroz_arms(c, k, p, top);
    if (p.sweat) {
        c.set(20, ey - 2, k.sweat);
        rect(c, 20, ey - 1, 2, 2, k.sweat);
        c.set(21, ey - 1, k.eye_shine);
    }
    if (p.stars) {
        // The stars are fixed in the top rows and do not move with lift.
        for (const Pt s : {Pt{3, 1}, Pt{12, 0}, Pt{20, 2}}) {
            c.set(s.x, s.y + 1, k.star);
            c.set(s.x - 1, s.y + 1, k.star);
            c.set(s.x + 1, s.y + 1, k.star);
            c.set(s.x, s.y, k.star);
            c.set(s.x, s.y + 2, k.star);
        }
    }
    return c;
}

SheetSpec pop_sheet(Inks& ink) {
    SheetSpec s;
    s.name = "pop";
    s.size = {16, 16};
    s.anchor = {0, 0};
    for (int i = 0; i < 6; ++i) {
        // Each colour gets three frames in turn: plain 16 × 16, greyed, and the wide 18 × 14
        // squashed form. The suffix number indexes bubble_base.
        s.frames.push_back({fmt::format("b{}", i), bubble(ink, bubble_base[i], false, 16, 16)});
        s.frames.push_back({fmt::format("b{}_grey", i), bubble(ink, bubble_base[i], true, 16, 16)});
        s.frames.push_back({fmt::format("b{}_wide", i), bubble(ink, bubble_base[i], false, 18, 14)});
    }
    for (int i = 0; i < 3; ++i) s.frames.push_back({fmt::format("pop{}", i), ring(ink, i)});
    for (int i = 0; i < 3; ++i) s.frames.push_back({fmt::format("glint{}", i), glint(ink, i)});
    s.frames.push_back({"bokeh", bokeh(ink)});
    for (int i = 0; i < 3; ++i) s.frames.push_back({fmt::format("launcher{}", i), launcher(ink, i)});
    s.frames.push_back({"cradle", cradle(ink)});

    // Designated initialisers must follow the field order of VorozPose; fields left out keep their
    // defaults, so "idle0" is the all-default pose.
    const std::pair<const char*, VorozPose> poses[] = {
        {"idle0", {}},
        {"idle1", {.eyes = Eyes::Blink}},
        {"idle2", {.squash = 1}},
        {"look_left", {.eyes = Eyes::Left}},
        {"look_right", {.eyes = Eyes::Right}},
        {"look_up", {.eyes = Eyes::Up, .mouth = Mouth::Small, .stretch = 1}},
        {"worry", {.eyes = Eyes::Worried, .mouth = Mouth::Frown, .sweat = true, .brows = true}},
        {"oops", {.eyes = Eyes::Wide, .mouth = Mouth::O, .arms = Arms::Out, .brows = true}},
        {"dizzy", {.eyes = Eyes::Dizzy, .mouth = Mouth::Wavy, .squash = 1, .stars = true}},
        {"cheer0", {.eyes = Eyes::Happy, .mouth = Mouth::Open, .arms = Arms::Up, .stretch = 1}},
        {"cheer1", {.eyes = Eyes::Happy, .mouth = Mouth::Grin, .arms = Arms::Wave}},
        {"crank0", {.eyes = Eyes::Right, .mouth = Mouth::Small, .arms = Arms::Crank0}},
        {"crank1", {.eyes = Eyes::Right, .mouth = Mouth::Small, .arms = Arms::Crank1, .squash = 1}},
        {"crank2", {.eyes = Eyes::Right, .mouth = Mouth::Small, .arms = Arms::Crank2}},
    };
    for (const auto& [name, pose] : poses) {
        s.frames.push_back({fmt::format("voroz_{}", name), voroz(ink, pose)});
    }
    // Previews only: the scene picks Voroz's frames itself.
    s.anims["voroz_idle"] = {{{"voroz_idle0", 700}, {"voroz_idle2", 700}, {"voroz_idle1", 130}}, true};
    s.anims["voroz_cheer"] = {{{"voroz_cheer0", 150}, {"voroz_cheer1", 150}}, true};
    s.anims["voroz_crank"] = {
        {{"voroz_crank0", 60}, {"voroz_crank1", 60}, {"voroz_crank2", 60}}, true};
    s.anims["launcher"] = {{{"launcher0", 80}, {"launcher1", 80}, {"launcher2", 80}}, true};
    // The trailing flag is true for the repeating cycles and false for pop and glint. glint plays
    // its stages up and back down again.
    s.anims["pop"] = {{{"pop0", 100}, {"pop1", 100}, {"pop2", 100}}, false};
    s.anims["glint"] = {{{"glint0", 70}, {"glint1", 70}, {"glint2", 70}, {"glint1", 70},
                         {"glint0", 70}}, false};
    return s;
}

}  // namespace

Made make_pop(const Output& out) {
    // One Inks is shared by every painter, so all frames index the same palette.
    Inks ink;
    const SheetSpec plan = pop_sheet(ink);
    auto packed = pack_sheet(plan, 256);
    // A packing failure returns its error before anything is written. If writing the sheet fails,
    // that result is returned and no previews are made.
    if (!packed) return std::unexpected(packed.error());
    const std::vector<Palette> palettes = {ink.palette("pop")};
    if (auto ok = write_sheet(out.assets, plan, *packed, palettes); !ok) return ok;
    return write_sheet_previews(out.preview / "sheets", plan, *packed, palettes);
}

}  // namespace kumiro::art
