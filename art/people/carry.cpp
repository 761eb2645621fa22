// What a townsperson carries: bags, shopping, a parasol, an ice cream, flowers, a phone.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "art/people/pen.hpp"
#include "art/people/pieces.hpp"

namespace kumiro::art::people::draw {

// ------------------------------------------------------------------------------ bags

void bag_piece(Out& out, const Pose& p, const Choice& ch) {
    const auto& k = K();
    const Greys& g = k.near;
    const Torso t = torso_of(p);
    const double L = t.len;
    // The bag kind comes from the choice; a value matching no case reaches the default and returns
    // before anything is added.
    const int which = ch[d_bag];
    Canvas c = blank();
    // Every case adds its body at z::bag except the briefcase, which switches zz to z::far_item.
    std::int32_t zz = z::bag;
    switch (which) {
    case bag::backpack: {
        // The first t.at coordinate runs along the torso up to its length L at the neck end. The
        // second runs across it, and offsets past -t.back place the pack outside the back edge.
        fill_poly(c, {t.at(L - 0.8, -t.back + 0.3), t.at(L - 1.0, -t.back - 3.0), t.at(1.0, -t.back - 3.4),
                      t.at(0.6, -t.back + 0.3)},
                  g.lit);
        finish(c, g);
        // The strap runs from the top of the pack forward over the shoulder, ending just inside
        // the front edge.
        stroke(c, t.at(L - 0.6, -t.back + 0.8), t.at(L - 3.0, t.front - 0.6), 1, g.mid);
        // The same t.at point is computed twice, once for x and once for y.
        put_on(c, t.at(L * 0.45, -t.back - 2.2).x, t.at(L * 0.45, -t.back - 2.2).y, g.mid);
        break;
    }
    case bag::randoseru: {
        // The randoseru sits higher and longer than the backpack, from L + 0.8 down to -0.6 along
        // the torso, and reaches further out behind.
        fill_poly(c, {t.at(L + 0.8, -t.back + 0.4), t.at(L + 0.6, -t.back - 3.6), t.at(-0.6, -t.back - 3.8),
                      t.at(-0.4, -t.back + 0.4)},
                  g.lit);
        finish(c, g);
        stroke(c, t.at(L - 0.4, -t.back - 3.0), t.at(L * 0.35, -t.back - 3.2), 1, g.mid);
        stroke(c, t.at(L - 0.4, -t.back + 0.8), t.at(L - 2.0, t.front - 0.6), 1, g.mid);
        // The clasp gets its own canvas in the white slot at z::bag + 1. It is added before the
        // bag body but still draws above it because its z is higher.
        Canvas clasp = blank();
        put(clasp, t.at(L * 0.35, -t.back - 3.0).x, t.at(L * 0.35, -t.back - 3.0).y, k.metal);
        out.add(slot::white, z::bag + 1, std::move(clasp));
        break;
    }
    case bag::shoulder: {
        // Strap across the chest, the bag at the back of the hip.
        stroke(c, t.at(L - 0.3, 0.6), t.at(1.2, -2.4), 1, g.mid);
        // The bag is a box about 3.8 pixels along the torso at the hip, the strap ending on its
        // top edge.
        fill_poly(c, {t.at(1.8, -4.4), t.at(1.8, -0.6), t.at(-2.0, -0.6), t.at(-2.0, -4.4)}, g.lit);
        finish(c, g);
        stroke(c, t.at(1.1, -4.2), t.at(1.1, -0.8), 1, g.mid);
        break;
    }
    case bag::tote: {
        // Two handle strokes run from the shoulder down to the bag, which hangs below the torso's
        // base, from -0.6 to -5.4 along it.
        stroke(c, t.at(L - 0.2, -0.4), t.at(-0.8, -2.4), 1, g.mid);
        stroke(c, t.at(L - 0.2, 0.6), t.at(-0.8, 0.6), 1, g.mid);
        fill_poly(c, {t.at(-0.6, -3.4), t.at(-0.6, 1.4), t.at(-5.4, 1.8), t.at(-5.4, -3.6)}, g.lit);
        finish(c, g);
        break;
    }
    case bag::briefcase: {
        P h;
        // With far_briefcase_ok the case hangs 0.6 below the far arm's hand from far_arm_of,
        // otherwise it stands at a fixed canvas point; both branches draw at z::far_item.
        if (p.far_briefcase_ok) {
            h = far_arm_of(p, ch).hand + P{0, 0.6};
            zz = z::far_item;
        } else {
            h = {16.5, 37.5};  // put down by the far foot
            zz = z::far_item;
        }
        // The box is 7.2 pixels wide and spans rows h.y + 0.8 to h.y + 5.6 below the grip point;
        // the three line-coloured pixels at h form the handle.
        fill_poly(c, {h + P{-3.6, 0.8}, h + P{3.6, 0.8}, h + P{3.6, 5.6}, h + P{-3.6, 5.6}}, g.lit);
        finish(c, g);
        stroke(c, h + P{-3.0, 2.2}, h + P{3.0, 2.2}, 1, g.mid);
        put(c, h.x - 1, h.y, g.line);
        put(c, h.x, h.y, g.line);
        put(c, h.x + 1, h.y, g.line);
        break;
    }
    default: return;
    }
    // Every case that does not return ends here, adding its main canvas to the bag slot at zz.
    out.add(slot::bag, zz, std::move(c));
}

// ------------------------------------------------------------------------------ carried things

namespace {

// The grip point, and whether it belongs to the near hand; carry_piece uses near to choose
// z::near_item or z::far_item.
struct Grip {
    P hand;
    bool near;
};

// Where the carried thing is held: the near hand while walking or standing, else the far
// hand; nothing when both hands are busy (the bag is then put down).
bool carry_grip(const Pose& p, const Choice& ch, Grip& g) {
    if (p.near_carries) {
        // The near hand takes the near_hold pose picked by hold_of, so a parasol is held in the
        // Hold::up pose and a shopping bag in the Hold::hang pose.
        g = {p.near_hold[std::size_t(hold_of(ch))].hand, true};
        return true;
    }
    // The far hand is offered only when far_briefcase_ok is set; on false, g is left unchanged and
    // callers must not read it.
    if (!p.far_briefcase_ok) return false;
    g = {p.arms[0].hand, false};
    return true;
}

// h is the top of the handles, and the bag hangs below it. The plain bag uses one canvas in the
// white slot, while the negi bag splits into two layers and returns early.
void hanging_bag(Out& out, P h, bool negi, std::int32_t zz) {
    const auto& k = K();
    Canvas c = blank();
    Canvas bagc = blank();
    if (negi) {
        // An eco bag with spring onions standing out of it.
        fill_poly(bagc, {h + P{-2.6, 1.8}, h + P{2.8, 1.8}, h + P{3.2, 7.4}, h + P{-2.8, 7.4}}, k.near.lit);
        finish(bagc, k.near);
        stroke(bagc, h + P{-1.6, 1.8}, h + P{-0.2, -0.2}, 1, k.near.mid);
        out.add(slot::accent, zz, std::move(bagc));
        Canvas n = blank();
        // Two white stalks rise from inside the bag; the green tops continue them at width 1.2,
        // one tipped by a single leaf pixel.
        stroke(n, h + P{0.6, 2.2}, h + P{-1.6, -6.2}, 1, k.negi_white);
        stroke(n, h + P{1.6, 2.2}, h + P{0.4, -5.2}, 1, k.negi_white);
        stroke(n, h + P{-1.6, -6.2}, h + P{-2.6, -9.4}, 1.2, k.negi);
        stroke(n, h + P{0.4, -5.2}, h + P{0.4, -8.6}, 1.2, k.negi_light);
        put(n, h.x - 3.2, h.y - 8.8, k.negi);
        out.add(slot::white, zz + 1, std::move(n));
        return;
    }
    // The plastic bag widens toward the bottom, from 4.8 pixels at the handles to 6.2 at the base.
    fill_poly(c, {h + P{-2.4, 1.6}, h + P{2.4, 1.6}, h + P{3.2, 6.8}, h + P{-3.0, 6.8}}, k.plastic);
    stroke(c, h + P{-1.4, 1.6}, h + P{-0.4, -0.2}, 1, k.plastic_shade);
    stroke(c, h + P{1.4, 1.6}, h + P{0.4, -0.2}, 1, k.plastic_shade);
    // The outline is drawn after the fill and handles and before the bottom crease and the single
    // screen-coloured pixel.
    rim(c, k.plastic_line);
    stroke(c, h + P{-1.8, 5.8}, h + P{2.6, 5.8}, 1, k.plastic_shade);
    put(c, h.x + 0.4, h.y + 3.6, k.screen);
    out.add(slot::white, zz, std::move(c));
}

void parasol(Out& out, const Pose& p, P hand, bool near) {
    const auto& k = K();
    // The pole rises straight from the hand, in front of the face; the canopy shades the head.
    const double head_top = p.head.y;
    // The tip stands 6.5 above the head's y. The far hand shifts it 4 pixels back: for a near hand
    // at (20, 30) with head.y 10 the tip is (20.3, 3.5).
    const P top{hand.x + 0.3 - (near ? 0 : 4), head_top - 6.5};
    Canvas pole = blank();
    stroke(pole, hand, top, 1, k.metal_dark);
    out.add(slot::white, near ? z::near_item : z::far_item, std::move(pole));
    Canvas c = blank();
    // Kids get a canopy half-width of 7.5, others 9; the half-height 4.6 is the same for both.
    const double rx = is_kid(p) ? 7.5 : 9.0, ry = 4.6;
    // The ellipse is centred 3.2 below the tip and spans rows top.y - 1.4 to top.y + 7.8. Only
    // rows top.y - 1 to top.y + 3 are scanned, so just its upper cap fills, giving a dome with a
    // flat bottom row.
    for (std::int32_t y = std::int32_t(top.y) - 1; y <= std::int32_t(top.y + 3); ++y)
        for (std::int32_t x = std::int32_t(top.x - rx - 1); x <= std::int32_t(top.x + rx + 1); ++x) {
            // The + 0.5 tests each pixel's centre against the ellipse.
            const double dx = (x + 0.5 - top.x) / rx, dy = (y + 0.5 - (top.y + 3.2)) / ry;
            if (dx * dx + dy * dy <= 1.0) c.set(x, y, k.near.lit);
        }
    // Scalloped rim and ribs.
    const std::int32_t bottom_row = std::int32_t(top.y + 3);
    // Along the dome's bottom row, columns whose x is a multiple of 4 are cleared, and only where
    // the canopy has a pixel, which cuts the scallops.
    for (std::int32_t x = std::int32_t(top.x - rx); x <= std::int32_t(top.x + rx); ++x)
        if ((x + 100) % 4 == 0 && c.get(x, bottom_row)) c.set(x, bottom_row, 0);
    shade(c, k.near);
    rim(c, k.near.line);
    // Two ribs fan out from the tip to 0.55 of the half-width, 3.4 rows down.
    stroke(c, top + P{-0.5, 0.5}, top + P{-rx * 0.55, 3.4}, 1, k.near.mid);
    stroke(c, top + P{0.5, 0.5}, top + P{rx * 0.55, 3.4}, 1, k.near.mid);
    // The canopy sits in the accent slot at z::canopy, and the metal tip two rows above the pole
    // top goes one z higher.
    out.add(slot::accent, z::canopy, std::move(c));
    Canvas tip = blank();
    put(tip, top.x, top.y - 2, k.metal_dark);
    out.add(slot::white, z::canopy + 1, std::move(tip));
}

}  // namespace

void carry_piece(Out& out, const Pose& p, const Choice& ch) {
    const auto& k = K();
    const int what = ch[d_carry];
    // None and dog add nothing in this function.
    if (what == carry::none || what == carry::dog) return;
    // On a bike only the two bags and the flowers are drawn, in the fixed basket point, at
    // z::vehicle + 1 so they sit over the vehicle; any other item is dropped.
    if (p.rig == Rig::bike) {
        // Shopping rides in the front basket; nothing else fits on a bike.
        const P basket{38, 26.5};
        if (what == carry::conbini_bag) hanging_bag(out, basket + P{0, -5}, false, z::vehicle + 1);
        else if (what == carry::negi) hanging_bag(out, basket + P{0, -5}, true, z::vehicle + 1);
        else if (what == carry::flowers) {
            Canvas c = blank();
            // The bouquet in the basket is four small discs of radius 1.1 around the basket point.
            for (P d : {P{-1.5, -2.5}, P{0.5, -3.5}, P{2, -2}, P{-0.5, -1}}) disc(c, basket + d, 1.1, k.near.lit);
            finish(c, k.near);
            out.add(slot::accent, z::vehicle + 1, std::move(c));
        }
        return;
    }
    // On an e-scooter only the bags are drawn, hanging just off the hand of arms[1]; everything
    // else is dropped.
    if (p.rig == Rig::escooter) {
        if (what == carry::conbini_bag || what == carry::negi)
            hanging_bag(out, p.arms[1].hand + P{-1, 0.5}, what == carry::negi, z::near_item);
        return;
    }
    if (p.rig == Rig::scooter) return;
    Grip g;
    // When carry_grip finds no free hand, the bags stand at {16.5, 36.5}, one row above the
    // briefcase's fixed spot, and parasol, ice cream and flowers are not drawn.
    if (!carry_grip(p, ch, g)) {
        // Both hands busy: shopping waits on the ground by the far foot.
        if (what == carry::conbini_bag || what == carry::negi)
            hanging_bag(out, {16.5, 36.5}, what == carry::negi, z::far_item);
        return;
    }
    const std::int32_t zz = g.near ? z::near_item : z::far_item;
    const P h = g.hand;
    switch (what) {
    case carry::parasol: parasol(out, p, h, g.near); break;
    case carry::ice_cream: {
        Canvas c = blank();
        // The cone is a triangle with its point 2.4 below the hand; the scoop is a disc 2 above
        // it, in the accent slot at zz + 1, so it covers the cone's top.
        fill_poly(c, {h + P{-1.4, -0.8}, h + P{1.6, -0.8}, h + P{0.2, 2.4}}, k.cone);
        put(c, h.x, h.y - 0.4, k.cone_dark);
        out.add(slot::white, zz, std::move(c));
        Canvas s = blank();
        disc(s, h + P{0.1, -2.0}, 1.7, k.near.lit);
        finish(s, k.near);
        out.add(slot::accent, zz + 1, std::move(s));
        break;
    }
    case carry::flowers: {
        // A bouquet in a paper cone, held up: green leaves and three blooms on top.
        Canvas w = blank();
        // The bouquet uses three layers: wrapping and stems at zz, the blooms in the accent slot
        // at zz + 1, and their centres at zz + 2. The centres reuse the blooms' offsets, so each
        // lands on its own bloom.
        fill_poly(w, {h + P{-2.0, -3.6}, h + P{2.6, -4.2}, h + P{0.6, 1.6}}, k.paper);
        rim(w, k.paper_shade);
        put(w, h.x - 1.8, h.y - 4.6, k.stem);
        put(w, h.x + 2.4, h.y - 5.2, k.stem);
        put(w, h.x + 0.6, h.y - 4.2, k.stem);
        out.add(slot::white, zz, std::move(w));
        Canvas f = blank();
        for (P d : {P{-0.9, -5.6}, P{1.5, -6.2}, P{0.4, -7.6}}) disc(f, h + d, 0.95, k.near.lit);
        shade(f, k.near);
        rim(f, k.near.line);
        out.add(slot::accent, zz + 1, std::move(f));
        Canvas centres = blank();
        for (P d : {P{-0.9, -5.6}, P{1.5, -6.2}, P{0.4, -7.6}}) put(centres, h.x + d.x, h.y + d.y, k.helmet);
        out.add(slot::white, zz + 2, std::move(centres));
        break;
    }
    case carry::conbini_bag: hanging_bag(out, h, false, zz); break;
    case carry::negi: hanging_bag(out, h, true, zz); break;
    // Any other carry value draws nothing here.
    default: break;
    }
}

// The phone or camera in the hands.
void gadget(Out& out, const Pose& p) {
    const auto& k = K();
    // Gadget::none draws nothing.
    if (p.gadget == Gadget::none) return;
    Canvas c = blank();
    const P g = p.gadget_at;
    // At the ear the phone is a narrow 1.4 by 3.2 block. Every other gadget value draws a 2.2 by
    // 3.2 block with a screen pixel, and camera_flash adds four flash pixels to its upper right.
    if (p.gadget == Gadget::phone_ear) {
        fill_poly(c, {g + P{-0.6, -1.8}, g + P{0.8, -1.8}, g + P{0.8, 1.4}, g + P{-0.6, 1.4}}, k.phone);
    } else {
        fill_poly(c, {g + P{-1.0, -1.6}, g + P{1.2, -1.6}, g + P{1.2, 1.6}, g + P{-1.0, 1.6}}, k.phone);
        put(c, g.x + 0.5, g.y - 0.5, k.screen);
        if (p.gadget == Gadget::camera_flash) {
            put(c, g.x + 1.6, g.y - 2.2, k.flash);
            put(c, g.x + 2.6, g.y - 3.2, k.flash);
            put(c, g.x + 2.6, g.y - 1.2, k.flash);
            put(c, g.x + 1.6, g.y - 3.2, k.flash);
        }
    }
    // All gadgets go on one canvas in the white slot at z::gadget.
    out.add(slot::white, z::gadget, std::move(c));
}


}  // namespace kumiro::art::people::draw
