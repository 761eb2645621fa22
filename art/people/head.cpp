// A townsperson's body and head: skin, face, hair, hats, masks, headphones, glasses, scarf.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "art/people/pen.hpp"
#include "art/people/pieces.hpp"

namespace kumiro::art::people::draw {

// ------------------------------------------------------------------------------ body

namespace {

// One leg's bare skin, drawn as a 2-pixel stroke through hip, knee and ankle in lit grey.
void draw_leg_skin(Canvas& c, const Leg& l, const Greys& g) {
    strokes(c, {l.hip, l.knee, l.ankle}, 2, g.lit);
}

}  // namespace

// The far leg, the near leg and the head each go on their own canvas so each gets its own z. The
// far leg uses the far greys and the rest use the near greys.
void body(Out& out, const Pose& p) {
    const auto& k = K();
    {
        Canvas c = blank();
        draw_leg_skin(c, p.legs[0], k.far);
        finish(c, k.far);
        out.add(slot::skin, z::far_leg, std::move(c));
    }
    {
        Canvas c = blank();
        draw_leg_skin(c, p.legs[1], k.near);
        finish(c, k.near);
        out.add(slot::skin, z::near_leg, std::move(c));
    }
    // The head and neck.
    Canvas c = blank();
    const Greys& g = k.near;
    // The neck runs from half a pixel below the neck point to 1.5 up and 0.3 right, and the head
    // is stamped over it next.
    const P neck_top = p.neck + P{0.3, -1.5};
    stroke(c, p.neck + P{0, 0.5}, neck_top, 2.2, g.mid);
    stamp_tpl(c, head_tpl(p), p.head, g);
    rim(c, g.line);
    // The eyes move down one pixel when look is 1 or more, and one right when look is 2 or more.
    // With look 3 they land one row lower, on columns 5 and 7.
    const int ex = std::int32_t(p.head.x), ey = std::int32_t(p.head.y) + eye_row(p) + std::min(p.look, 1);
    const int look_x = p.look >= 2 ? 1 : 0;
    // A blink draws the same two pixels in line grey instead of eye grey.
    if (p.blink) {
        c.set(ex + 4 + look_x, ey, g.line);
        c.set(ex + 6 + look_x, ey, g.line);
    } else {
        c.set(ex + 4 + look_x, ey, g.eye);
        c.set(ex + 6 + look_x, ey, g.eye);
    }
    // Mouth 1 is one dark pixel two rows below the eyes, between them, and mouth 2 adds a line
    // pixel beside it. Any other value draws no mouth.
    if (p.mouth == 1) {
        c.set(ex + 5 + look_x, ey + 2, g.dark);
    } else if (p.mouth == 2) {
        c.set(ex + 5 + look_x, ey + 2, g.line);
        c.set(ex + 6 + look_x, ey + 2, g.dark);
    }
    // A little cheek tone and an ear.
    c.set(ex + 7, ey + 1, g.mid);
    c.set(ex + 2, ey, g.mid);
    out.add(slot::skin, z::head, std::move(c));
}

// ------------------------------------------------------------------------------ hair

void hair_piece(Out& out, const Pose& p, int style) {
    // Hair covers the crown and the back of the head and leaves the face (columns 3-7 of the
    // head, eyes on 4 and 6) open.
    static const Tpl short_{-1, -1, {"..######..", ".########.", "##########", "####+#+#+.",
                                     "###+......", "###.......", "##+.......", ".+........"}};
    static const Tpl crop{-1, -1, {"...####...", ".#######..", "#########.", "###+.+.+..",
                                   "##+.......", "#+........"}};
    static const Tpl bob{-1, -1, {"..######..", ".########.", "##########", "#####+#+#.",
                                  "####+.....", "####......", "###+......", "####......",
                                  "####......", ".++......."}};
    static const Tpl long_{-1, -1, {"..######..", ".########.", "##########", "#####+#+#.",
                                    "####+.....", "####......", "###+......", "####......",
                                    "####......", "####......", "####......", "+###......",
                                    ".###......", ".+#+......", "..+......."}};
    static const Tpl bun{-1, -3, {".###......", "#####.....", "##+######.", ".########.",
                                  "##########", "###+#+#+#.", "###+......", "###.......",
                                  "##+.......", ".+........"}};
    static const Tpl pony{-3, -1, {"....######..", "...########.", "..##########", ".####+#+#+#.",
                                   "#####+......", "###+#.......", "###.........", "##+.........",
                                   "##..........", "#+..........", "+..........."}};
    static const Tpl bald{-1, 2, {"#.........", "##........", "#+........"}};
    // Every template but the ponytail starts one column left of the head box. The bun also rises
    // three rows, the ponytail starts three columns left, and bald keeps three left-side rows from
    // row 2 down.
    const Tpl* t = nullptr;
    switch (style) {
    case hair::short_: t = &short_; break;
    case hair::crop: t = &crop; break;
    case hair::bob: t = &bob; break;
    case hair::long_: t = &long_; break;
    case hair::bun: t = &bun; break;
    case hair::ponytail: t = &pony; break;
    case hair::bald: t = &bald; break;
    // An unknown style adds no layer.
    default: return;
    }
    Canvas c = blank();
    stamp_tpl(c, *t, p.head, K().near);
    // The outline is traced only after stamping, given the bare head as a mask along with the line
    // and dark greys.
    rim_over(c, K().near.line, K().near.dark, head_mask(p));
    out.add(slot::hair, z::hair, std::move(c));
}

// ------------------------------------------------------------------------------ hats etc.

void headwear(Out& out, const Pose& p, int which) {
    static const Tpl cap{-1, -2, {"...#####....", ".########...", "##########..", "+#########++",
                                  "............"}};
    static const Tpl sun{-4, -3, {".....######.....", "....########....", "....########....",
                                  "...+========+...", ".##############.", "++............++"}};
    static const Tpl straw{-4, -3, {".....#+#+#+.....", "....+#+#+#+#....", "....#+#+#+#+....",
                                    "...+========+...", ".#+#+#+#+#+#+#+.", "++............++"}};
    static const Tpl beanie{-1, -3, {"....##....", "..######..", ".########.", "##########",
                                     "##########", "+=+=+=+=+="}};
    static const Tpl bucket{-2, -2, {"...######...", "..########..", "..########..",
                                     ".+========+.", "++++++++++++"}};
    // Sun and straw hats start four columns left so the brim overhangs both sides, and each = row
    // is a dark-grey band. hat::none and unknown values add no layer.
    const Tpl* t = nullptr;
    switch (which) {
    case hat::cap: t = &cap; break;
    case hat::sun: t = &sun; break;
    case hat::straw: t = &straw; break;
    case hat::beanie: t = &beanie; break;
    case hat::bucket: t = &bucket; break;
    default: return;
    }
    Canvas c = blank();
    stamp_tpl(c, *t, p.head, K().near);
    rim(c, K().near.line);
    out.add(slot::hat, z::hat, std::move(c));
}

void mask(Out& out, const Pose& p) {
    const int ey = eye_row(p);
    // The mask starts at column 3 on the row below the eyes and covers three rows of the lower
    // face; it is tinted with the trim slot.
    const Tpl m{3, ey + 1, {".#####", "+#####", "..###."}};
    Canvas c = blank();
    stamp_tpl(c, m, p.head, K().near);
    rim(c, K().near.line);
    out.add(slot::trim, z::mask, std::move(c));
}

void headphones(Out& out, const Pose& p) {
    const int ey = eye_row(p);
    Canvas c = blank();
    // The band arcs from two rows above the head box, and the cup sits at column 0 starting two
    // rows above the eye row.
    const Tpl band{0, -2, {"..####..", ".#....#.", "#.......", "#......."}};
    stamp_tpl(c, band, p.head, K().near);
    const Tpl cup{0, ey - 2, {".#.", "###", "#+#", "###", ".+."}};
    stamp_tpl(c, cup, p.head, K().near);
    // Column 0 is filled between band and cup to join them. When eye_row is 4 or less the range is
    // empty and nothing is drawn.
    for (int y = 2; y < ey - 2; ++y) c.set(std::int32_t(p.head.x), std::int32_t(p.head.y) + y, K().near.lit);
    rim(c, K().near.line);
    out.add(slot::trim, z::ears, std::move(c));
}

// Uses own colours on the white slot and the same eye row and look offsets as body(), so the
// frames track the eyes. For none or any other value an empty canvas is still added.
void eyewear_piece(Out& out, const Pose& p, int which) {
    const auto& k = K();
    Canvas c = blank();
    const int hx = std::int32_t(p.head.x), ey = std::int32_t(p.head.y) + eye_row(p) + std::min(p.look, 1);
    const int lx = p.look >= 2 ? 1 : 0;
    if (which == eyewear::glasses) {
        // Thin metal rims either side of the eyes: the temple, the bridge and the front.
        c.set(hx + 3 + lx, ey, k.metal_dark);
        c.set(hx + 5 + lx, ey, k.metal);
        c.set(hx + 7 + lx, ey, k.metal);
        c.set(hx + 4 + lx, ey - 1, k.metal);
        c.set(hx + 6 + lx, ey - 1, k.metal);
    } else if (which == eyewear::sunglasses) {
        // A frame line runs on the row above the eyes, lenses fill columns 4 to 7 of the eye row,
        // and one shine pixel marks the first lens.
        for (int x = 3; x <= 7; ++x) c.set(hx + x + lx, ey - 1, k.frame);
        for (int x = 4; x <= 7; ++x) c.set(hx + x + lx, ey, k.lens);
        c.set(hx + 4 + lx, ey, k.lens_shine);
    }
    out.add(slot::white, z::eyewear, std::move(c));
}

void scarf(Out& out, const Pose& p) {
    const Torso t = torso_of(p);
    Canvas c = blank();
    const double L = t.len;
    // A band around the neck between L - 1.3 and L + 1.2 along the torso, reaching 2.4 to 2.8
    // behind and 2.0 to 2.6 in front.
    fill_poly(c, {t.at(L + 1.2, -2.4), t.at(L + 1.2, 2.0), t.at(L - 1.3, 2.6), t.at(L - 1.3, -2.8)},
              K().near.lit);
    // The loose end hangs down the front.
    stroke(c, t.at(L - 1, 1.8), t.at(L - 4.5, 2.2), 1.6, K().near.lit);
    finish(c, K().near);
    // The mid-grey pixel sits on the spine line just below the top of the torso.
    put_on(c, t.at(L - 0.2, 0).x, t.at(L - 0.2, 0).y, K().near.mid);
    out.add(slot::accent, z::scarf, std::move(c));
}


}  // namespace kumiro::art::people::draw
