// Clothes on the pose: tops with their sleeves, bottoms, shoes and socks.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "art/people/pen.hpp"
#include "art/people/pieces.hpp"

namespace kumiro::art::people::draw {

// ------------------------------------------------------------------------------ tops

namespace {

// The sleeve cuts arm_piece draws, each with its own stroke width and length.
enum class Sleeve { short_, long_, thick, wide };

// T-shirts and dresses get short sleeves, coats and puffers thick ones, yukata wide ones, and any
// other top long ones.
Sleeve sleeve_of(int top) {
    switch (top) {
    case top::tshirt:
    case top::dress: return Sleeve::short_;
    case top::coat:
    case top::puffer: return Sleeve::thick;
    case top::yukata: return Sleeve::wide;
    default: return Sleeve::long_;
    }
}

// The skirt of a garment: from the waist to `reach` along each thigh (1 = knee) or, past 1,
// on down the shin (2 = ankle).
std::vector<P> skirt_points(const Pose& p, const Torso& t, double waist, double reach, double flare) {
    // The waist pair spans the full depth plus 0.2 each side. Each leg then adds a pair at reach,
    // widened by 1.3 + flare per side and lowered 0.6: reach 0.72 stops 72% of the way to the
    // knee, 1.85 stops 85% down the shin. The points are not in outline order, so every caller
    // fills them with fill_hull.
    std::vector<P> pts = {t.at(waist, -t.back - 0.2), t.at(waist, t.front + 0.2)};
    for (const Leg& l : p.legs) {
        P end;
        if (reach <= 1) end = l.hip + (l.knee - l.hip) * reach;
        else end = l.knee + (l.ankle - l.knee) * (reach - 1);
        pts.push_back(end + P{-1.3 - flare, 0.6});
        pts.push_back(end + P{1.3 + flare, 0.6});
    }
    // The back of the hips.
    pts.push_back(t.at(-0.8, -t.back - 0.4));
    return pts;
}

// A sparse print for yukata cotton.
void print_pattern(Canvas& c, const Greys& g) {
    // A lit pixel turns dark when (2x + 3y) % 7 is 0 and its right and lower neighbours are also
    // lit, so dots such as (0, 0) and (2, 1) stay off the garment's edges.
    for (std::int32_t y = 0; y < c.height; ++y)
        for (std::int32_t x = 0; x < c.width; ++x)
            if (c.get(x, y) == g.lit && (x * 2 + y * 3) % 7 == 0 && c.get(x + 1, y) == g.lit &&
                c.get(x, y + 1) == g.lit)
                c.set(x, y, g.dark);
}

}  // namespace

// Each call fills up to three canvases and adds all three, even when the shirt or accent one stays
// empty, as it does for a plain T-shirt.
void top_piece(Out& out, const Pose& p, int top) {
    const auto& k = K();
    const Greys& g = k.near;
    const Torso t = torso_of(p);
    const double L = t.len;
    Canvas c = blank();
    Canvas second = blank();  // slot shirt: collars, the shirt under a jacket
    Canvas accent = blank();  // slot accent: ties, ribbons, obi
    switch (top) {
    case top::suit:
    case top::suit_tie: {
        // Suit and suit_tie share the jacket; only suit_tie draws the tie into the accent canvas.
        fill_poly(c, torso_shape(t, -2.2, 0.2), g.lit);
        finish(c, g);
        // The shirt in the opening, lapels, a pocket line.
        fill_poly(second, {t.at(L + 0.2, 0.4), t.at(L + 0.2, 2.4), t.at(L - 4.2, 2.8)}, g.lit);
        if (top == top::suit_tie) stroke(accent, t.at(L - 0.2, 1.9), t.at(L - 5.5, 2.6), 1.1, g.lit);
        // A dark pixel near the chest and a mid one near the hem, both drawn on the jacket canvas.
        put_on(c, t.at(L - 4.8, 2.4).x, t.at(L - 4.8, 2.4).y, g.dark);
        put_on(c, t.at(-0.6, 2.2).x, t.at(-0.6, 2.2).y, g.mid);
        break;
    }
    case top::sailor: {
        fill_poly(c, torso_shape(t, -0.6), g.lit);
        finish(c, g);
        // The square collar lies on the back; its front edges run down to the ribbon.
        fill_poly(second, {t.at(L + 0.3, -0.6), t.at(L + 0.3, -3.5), t.at(L - 3.6, -3.5), t.at(L - 3.6, -1.2)},
                  g.lit);
        // The collar's front edge is a 1.3 stroke from the neck toward the ribbon.
        stroke(second, t.at(L + 0.1, 0.9), t.at(L - 3.0, 2.7), 1.3, g.lit);
        finish(second, g);
        put_on(second, t.at(L - 2.6, -3.1).x, t.at(L - 2.6, -3.1).y, g.mid);
        // The ribbon is a disc with a one-pixel tail hanging down from it.
        disc(accent, t.at(L - 3.4, 2.9), 1.2, g.lit);
        stroke(accent, t.at(L - 3.4, 2.9), t.at(L - 5.6, 3.3), 1, g.lit);
        break;
    }
    case top::dress: {
        fill_poly(c, torso_shape(t, -0.6), g.lit);
        finish(c, g);
        // The waist seam crosses the dress at 28% of the torso length, counted from the end away
        // from the neck.
        const P w1 = t.at(L * 0.28, -t.back), w2 = t.at(L * 0.28, t.front);
        stroke(c, w1, w2, 1, g.mid);
        break;
    }
    case top::yukata: {
        fill_poly(c, torso_shape(t, -0.6), g.lit);
        // The yukata's skirt reaches 92% of the way from knee to ankle. The print goes on before
        // finish, so finish sees the dots as part of the cloth.
        fill_hull(c, skirt_points(p, t, 0.5, 1.92, 0.6), g.lit);
        print_pattern(c, g);
        finish(c, g);
        stroke(second, t.at(L + 0.2, 0.4), t.at(L - 4.0, 2.9), 1.2, g.lit);
        finish(second, g);
        // The obi is a band from 0.6 to 3.4 along the torso, a little wider than the full depth,
        // with its bow disc behind the back.
        fill_poly(accent, {t.at(3.4, -t.back - 0.2), t.at(3.4, t.front + 0.3), t.at(0.6, t.front + 0.3),
                           t.at(0.6, -t.back - 0.2)},
                  g.lit);
        disc(accent, t.at(2.2, -t.back - 1.4), 1.4, g.lit);  // the bow at the back
        break;
    }
    case top::coat: {
        fill_poly(c, torso_shape(t, -1, 0.3), g.lit);
        // The coat's skirt runs from the waist to just past the knee, reach 1.05. Its three
        // buttons sit 4, 6.5 and 9 below the neck.
        fill_hull(c, skirt_points(p, t, 0.0, 1.05, 0.2), g.lit);
        finish(c, g);
        fill_poly(second, {t.at(L + 0.2, 0.3), t.at(L + 0.2, 2.2), t.at(L - 3.0, 2.6)}, g.lit);
        for (double a : {L - 4.0, L - 6.5, L - 9.0})
            put_on(c, t.at(a, 2.3).x, t.at(a, 2.3).y, g.dark);
        break;
    }
    case top::puffer: {
        fill_poly(c, torso_shape(t, -1.2, 0.7), g.lit);
        // The puffer's high collar is a disc; its three quilting lines cross slightly past the
        // full depth at L - 3.2, L - 6.4 and 0.3.
        disc(c, t.at(L - 0.2, -0.3), 2.2, g.lit);  // the high collar
        finish(c, g);
        for (double a : {L - 3.2, L - 6.4, 0.3}) {
            stroke(c, t.at(a, -t.back - 0.4), t.at(a, t.front + 0.4), 1, g.mid);
        }
        break;
    }
    case top::hoodie: {
        fill_poly(c, torso_shape(t, -0.8, 0.2), g.lit);
        disc(c, t.at(L + 0.4, -2.6), 2.1, g.lit);  // the hood, down
        finish(c, g);
        // The pocket patch is filled in mid grey after finish, on the hoodie's own canvas.
        fill_poly(c, {t.at(3.2, 0.6), t.at(3.2, t.front + 0.1), t.at(0.6, t.front + 0.1), t.at(0.6, 0.6)}, g.mid);
        put_on(c, t.at(L - 1.8, 1.9).x, t.at(L - 1.8, 1.9).y, g.dark);
        put_on(c, t.at(L - 3.0, 2.1).x, t.at(L - 3.0, 2.1).y, g.dark);
        break;
    }
    case top::sweater: {
        fill_poly(c, torso_shape(t, -0.8, 0.1), g.lit);
        finish(c, g);
        // A mid line near the bottom edge marks the ribbing, and one mid pixel the neck.
        stroke(c, t.at(-0.3, -t.back), t.at(-0.3, t.front), 1, g.mid);
        put_on(c, t.at(L - 0.2, 0.6).x, t.at(L - 0.2, 0.6).y, g.mid);
        break;
    }
    case top::cardigan: {
        fill_poly(c, torso_shape(t, -1.0, 0.1), g.lit);
        finish(c, g);
        // The cardigan's opening shows the shirt from the neck down to the hem at -0.6, with two
        // dark buttons.
        fill_poly(second, {t.at(L + 0.2, 0.4), t.at(L + 0.2, 2.4), t.at(-0.6, 2.9), t.at(-0.6, 1.8)}, g.lit);
        for (double a : {L - 4.5, L - 7.0}) put_on(c, t.at(a, 1.6).x, t.at(a, 1.6).y, g.dark);
        break;
    }
    case top::shirt: {
        fill_poly(c, torso_shape(t, -0.7), g.lit);
        finish(c, g);
        put_on(c, t.at(L - 0.4, 1.6).x, t.at(L - 0.4, 1.6).y, g.mid);
        for (double a : {L - 3.5, L - 6.0}) put_on(c, t.at(a, 2.4).x, t.at(a, 2.4).y, g.mid);
        break;
    }
    // T-shirts and any unknown top value share this plain body.
    case top::tshirt:
    default: {
        fill_poly(c, torso_shape(t, -0.6), g.lit);
        finish(c, g);
        put_on(c, t.at(L - 0.3, 0.8).x, t.at(L - 0.3, 0.8).y, g.mid);
        break;
    }
    }
    out.add(slot::top, z::torso, std::move(c));
    out.add(slot::shirt, z::torso_detail, std::move(second));
    out.add(slot::accent, z::torso_accent, std::move(accent));
}

// ------------------------------------------------------------------------------ bottoms

void bottom_piece(Out& out, const Pose& p, int which) {
    const auto& k = K();
    const Torso t = torso_of(p);
    // For kids the seat's lower corners pull in to 0.8 of their offset.
    const double kid = is_kid(p) ? 0.8 : 1.0;
    // Pants and shorts are drawn per leg. Leg 0 uses the far greys and far z, and leg 1 the near
    // ones, so the near leg covers the far one.
    if (which == bottom::pants || which == bottom::shorts) {
        for (int i = 0; i < 2; ++i) {
            const Leg& l = p.legs[std::size_t(i)];
            const Greys& g = i == 0 ? k.far : k.near;
            Canvas c = blank();
            if (which == bottom::pants) {
                // Pants stop 8% of the way back from ankle toward knee; shorts stop 78% of the way
                // from hip to knee, at width 3.0.
                strokes(c, {l.hip + P{0, -0.8}, l.knee, l.ankle + (l.knee - l.ankle) * 0.08}, 2.8, g.lit);
            } else {
                strokes(c, {l.hip + P{0, -0.8}, l.hip + (l.knee - l.hip) * 0.78}, 3.0, g.lit);
            }
            finish(c, g);
            out.add(slot::bottom, i == 0 ? z::far_pants : z::near_pants, std::move(c));
        }
        // The seat joins the two leg tops across the hips at z::skirt.
        Canvas seat = blank();
        fill_poly(seat, {t.at(1.2, -t.back), t.at(1.2, t.front), t.at(-1.4 * kid, t.front - 0.2),
                         t.at(-1.6 * kid, -t.back + 0.2)},
                  k.near.lit);
        finish(seat, k.near);
        out.add(slot::bottom, z::skirt, std::move(seat));
        return;
    }
    Canvas c = blank();
    const Greys& g = k.near;
    // Long skirts reach 85% down the shin and pleated ones 72% to the knee; any other value gets
    // 0.95. Pleated skirts flare 0.3, the rest 0.5.
    double reach = which == bottom::long_skirt ? 1.85 : (which == bottom::pleated ? 0.72 : 0.95);
    fill_hull(c, skirt_points(p, t, 1.2, reach, which == bottom::pleated ? 0.3 : 0.5), g.lit);
    finish(c, g);
    if (which == bottom::pleated) {
        // Pleats: every other column darker below the waistband.
        const Canvas before = c;
        for (std::int32_t y = 0; y < c.height; ++y)
            for (std::int32_t x = 0; x < c.width; x += 2)
                if (before.get(x, y) == g.lit && before.get(x, y - 2) != 0 && before.get(x, y - 2) != g.line)
                    c.set(x, y, g.mid);
    }
    out.add(slot::bottom, z::skirt, std::move(c));
}

void shoes(Out& out, const Pose& p) {
    const auto& k = K();
    for (int i = 0; i < 2; ++i) {
        const Leg& l = p.legs[std::size_t(i)];
        const Greys& g = i == 0 ? k.far : k.near;
        Canvas c = blank();
        // The ankle is rounded to whole pixels, and each shoe is built from two rows below it.
        const int ax = px(l.ankle.x), ay = px(l.ankle.y);
        const bool small = is_kid(p);
        // On tiptoe the upper row spans -1 to 1 and the sole starts at the ankle column, so it
        // points forward. Flat, the upper spans -1 to 1 for everyone, and the sole spans -1 to 1
        // for kids and -1 to 2 for adults.
        if (l.tiptoe) {
            for (int x = -1; x <= 1; ++x) c.set(ax + x, ay + 1, g.lit);
            for (int x = 0; x <= (small ? 1 : 2); ++x) c.set(ax + x, ay + 2, g.mid);
        } else {
            for (int x = -1; x <= (small ? 1 : 1); ++x) c.set(ax + x, ay + 1, g.lit);
            for (int x = -1; x <= (small ? 1 : 2); ++x) c.set(ax + x, ay + 2, g.mid);
        }
        rim(c, g.line);
        out.add(slot::shoes, i == 0 ? z::far_shoe : z::near_shoe, std::move(c));
    }
}

void socks(Out& out, const Pose& p) {
    const auto& k = K();
    for (int i = 0; i < 2; ++i) {
        const Leg& l = p.legs[std::size_t(i)];
        const Greys& g = i == 0 ? k.far : k.near;
        Canvas c = blank();
        // Socks rise from the ankle 70% of the way to the knee for kids and 55% for adults, in the
        // trim slot.
        stroke(c, l.ankle, l.ankle + (l.knee - l.ankle) * (is_kid(p) ? 0.7 : 0.55), 2, g.lit);
        shade(c, g);
        out.add(slot::trim, i == 0 ? z::far_sock : z::near_sock, std::move(c));
    }
}

// ------------------------------------------------------------------------------ arms

Hold hold_of(const Choice& ch) {
    // A held leash (d_hold of 1) wins over whatever is carried. The Hold returned indexes
    // p.near_hold, both in carry_grip and in near_arm_of.
    if (ch[d_hold] == 1) return Hold::leash;
    switch (ch[d_carry]) {
    case carry::parasol:
    case carry::ice_cream:
    case carry::flowers: return Hold::up;
    case carry::conbini_bag:
    case carry::negi: return Hold::hang;
    default: return Hold::swing;
    }
}

void arm_piece(Out& out, const Pose& p, const Arm& a, int top, bool is_far) {
    const auto& k = K();
    const Greys& g = is_far ? k.far : k.near;
    // Kids' arms are 1.8 wide, others 2.0; each sleeve width is this plus its own margin.
    const double w = is_kid(p) ? 1.8 : 2.0;
    // Over the chest the near arm's edge is a crease, not an outline.
    Canvas chest = blank();
    // Only the near arm builds this torso mask, filled with 1; the far arm passes an empty mask to
    // rim_over.
    if (!is_far) fill_poly(chest, torso_shape(torso_of(p), -0.6), 1);
    {
        Canvas c = blank();
        // The bare arm is a stroke through shoulder, elbow and hand, with a disc for the hand, in
        // the skin slot.
        strokes(c, {a.shoulder, a.elbow, a.hand}, w, g.lit);
        disc(c, a.hand, 1.15, g.lit);
        shade(c, g);
        rim_over(c, g.line, g.dark, chest);
        out.add(slot::skin, is_far ? z::far_arm : z::near_arm, std::move(c));
    }
    Canvas s = blank();
    const Sleeve kind = sleeve_of(top);
    // The wrist lies 28% of the way back from hand to elbow; the three longer sleeves stop there,
    // leaving the hand and wrist bare.
    const P wrist = a.hand + (a.elbow - a.hand) * 0.28;
    switch (kind) {
    case Sleeve::short_:
        // A short sleeve covers 70% of the upper arm, 0.7 wider than the arm.
        strokes(s, {a.shoulder + P{0, -0.3}, a.shoulder + (a.elbow - a.shoulder) * 0.7}, w + 0.7, g.lit);
        break;
    case Sleeve::long_: strokes(s, {a.shoulder + P{0, -0.3}, a.elbow, wrist}, w + 0.4, g.lit); break;
    case Sleeve::thick: strokes(s, {a.shoulder + P{0, -0.3}, a.elbow, wrist}, w + 1.2, g.lit); break;
    case Sleeve::wide: {
        strokes(s, {a.shoulder + P{0, -0.3}, a.elbow, wrist}, w + 0.6, g.lit);
        // The sleeve hangs below the forearm.
        const P mid = a.elbow + (wrist - a.elbow) * 0.5;
        // The wide sleeve adds a panel hanging up to 3 below the forearm's midpoint.
        fill_poly(s, {a.elbow + P{-0.8, 0}, wrist + P{0.5, 0}, mid + P{0.8, 3.0}, a.elbow + P{-0.6, 2.6}}, g.lit);
        break;
    }
    }
    shade(s, g);
    rim_over(s, g.line, g.dark, chest);
    out.add(slot::top, is_far ? z::far_sleeve : z::near_sleeve, std::move(s));
    // The sailor cuff covers the quarter of the forearm next to the wrist, in the shirt slot. It
    // takes z::near_cuff on the near arm and z::far_sleeve on the far one.
    if (top == top::sailor) {
        Canvas cuff = blank();
        stroke(cuff, wrist, wrist + (a.elbow - wrist) * 0.25, w + 0.5, g.lit);
        out.add(slot::shirt, is_far ? z::far_sleeve : z::near_cuff, std::move(cuff));
    }
}

const Arm& far_arm_of(const Pose& p, const Choice& ch) {
    // The briefcase pose applies only when the bag is a briefcase and far_briefcase_ok is set, the
    // same test bag_piece uses to place the case in this arm's hand.
    if (ch[d_bag] == bag::briefcase && p.far_briefcase_ok) return p.far_case;
    return p.arms[0];
}

const Arm& near_arm_of(const Pose& p, const Choice& ch) {
    // This uses the same rule as carry_grip, so the drawn near arm and the carried item's hand
    // agree.
    if (p.near_carries) return p.near_hold[std::size_t(hold_of(ch))];
    return p.arms[1];
}


}  // namespace kumiro::art::people::draw
