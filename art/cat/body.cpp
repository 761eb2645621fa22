#include "art/cat/body.hpp"

#include <algorithm>
#include <cmath>

namespace kumiro::art::cat {
namespace {

// A head's own frame: dx forward (towards `dir`), dy up, turned by `tilt`.
struct Local {
    V c;
    std::int32_t dir = 1;
    double tilt = 0;
    [[nodiscard]] V at(double dx, double dy) const {
        return c + rotate(V{dir * dx, dy}, dir * tilt);
    }
    [[nodiscard]] double angle(double a) const { return dir * (tilt + a); }
    void px(Part& p, double dx, double dy, Mat m) const {
        const V q = at(dx, dy);
        dot(p, std::int32_t(std::lround(q.x)), std::int32_t(std::lround(q.y)), m);
    }
};

void tri(Part& p, const Local& l, V a, V b, V c, Mat m) {
    poly(p, {l.at(a.x, a.y), l.at(b.x, b.y), l.at(c.x, c.y)}, m);
}

}  // namespace

// ---- the head turned to the viewer ----

Part front_head(V c, const Face& face, double tilt) {
    Part p;
    const Local l{c, 1, tilt};
    // Ears first, so the face covers their bases.
    auto ear = [&](double s, Ears how) {
        switch (how) {
            case Ears::Flat:  // pressed down flat: fear
                tri(p, l, {s * 4.5, 3.2}, {s * 9.4, 3.6}, {s * 5.2, 0.4}, Fur);
                tri(p, l, {s * 5.4, 2.8}, {s * 8.2, 3.0}, {s * 5.8, 1.4}, Pink);
                break;
            case Ears::Back:  // eased back and out: a yawn, a cheek rub
                tri(p, l, {s * 6.6, 1.4}, {s * 8.4, 6.9}, {s * 1.6, 3.9}, Fur);
                tri(p, l, {s * 5.9, 2.6}, {s * 7.4, 5.6}, {s * 3.4, 3.7}, Pink);
                break;
            case Ears::Flick:  // swivelled outwards to listen to the side
                tri(p, l, {s * 2.2, 3.9}, {s * 8.8, 6.4}, {s * 6.4, 0.6}, Fur);
                tri(p, l, {s * 3.9, 3.4}, {s * 7.5, 5.4}, {s * 6.0, 2.0}, Pink);
                break;
            case Ears::Up:
                tri(p, l, {s * 6.6, 1.0}, {s * 5.6, 8.4}, {s * 1.3, 3.9}, Fur);
                tri(p, l, {s * 5.3, 2.8}, {s * 5.0, 6.6}, {s * 2.9, 3.7}, Pink);
                break;
        }
    };
    // Only one ear flicks; otherwise the two move together.
    ear(-1, face.ears == Ears::Flick ? Ears::Up : face.ears);
    ear(+1, face.ears);
    oval(p, l.at(0, 0.4), 6.5, 4.7, tilt, Fur);
    oval(p, l.at(0, -1.4), 7.3, 3.3, tilt, Fur);  // full cheeks
    if (face.mouth == Mouth::Wide) oval(p, l.at(0, -4.4), 3.0, 2.6, tilt, Fur);
    // Keep the pink of the ears out of the lighting pass.
    Part lit = p;
    for (auto& v : lit.c.pixels)
        if (v == Pink) v = Fur;
    volume(lit, Fur, FurLit, FurShade, 1, 1);
    for (std::size_t i = 0; i < p.c.pixels.size(); ++i)
        if (p.c.pixels[i] != Pink) p.c.pixels[i] = lit.c.pixels[i];
    // Muzzle and chin.
    paint_oval(p, l.at(0, -2.6), 2.8, 1.9, tilt, Cream);
    if (face.mouth == Mouth::Wide) paint_oval(p, l.at(0, -4.6), 2.4, 2.2, tilt, Cream);
    // The tabby M on the forehead and a stripe on each cheek.
    for (const V s : {V{0, 3}, V{0, 4}, V{-2, 3}, V{2, 3}}) l.px(p, s.x, s.y, Stripe);
    for (const double s : {-1.0, 1.0}) {
        l.px(p, s * 6, -1, Stripe);
        l.px(p, s * 7, -1, Stripe);
    }
    // Eyes.
    const double ey = face.up ? 1 : 0;
    const double ex = face.look;
    for (const double s : {-1.0, 1.0}) {
        const double x = s * 3 + ex;
        switch (face.eyes) {
            case Eyes::Open:
                l.px(p, x, ey, Eye);
                l.px(p, x, ey - 1, Eye);
                break;
            case Eyes::Wide:
                l.px(p, x, ey, Eye);
                l.px(p, x, ey - 1, Eye);
                l.px(p, x + s, ey, Eye);
                l.px(p, x + s, ey - 1, Eye);
                l.px(p, x, ey, Shine);
                break;
            case Eyes::Half:
                l.px(p, x, ey, Deep);
                l.px(p, x + s, ey, Deep);
                l.px(p, x, ey - 1, Eye);
                break;
            case Eyes::Closed:  // a blink: a flat line
                l.px(p, x, ey - 1, Eye);
                l.px(p, x + s, ey - 1, Eye);
                break;
            case Eyes::Shut:  // asleep or content: a downward curve
                l.px(p, x - 1, ey, Eye);
                l.px(p, x, ey - 1, Eye);
                l.px(p, x + 1, ey, Eye);
                break;
            case Eyes::Happy:  // ^ ^
                l.px(p, x - 1, ey - 1, Eye);
                l.px(p, x, ey, Eye);
                l.px(p, x + 1, ey - 1, Eye);
                break;
        }
    }
    if (face.blush) {
        l.px(p, -5, -2, Nose);
        l.px(p, 5, -2, Nose);
    }
    // Nose and mouth.
    l.px(p, 0, -2, Nose);
    switch (face.mouth) {
        case Mouth::Shut:
            l.px(p, -1, -3, Line);
            l.px(p, 1, -3, Line);
            break;
        case Mouth::Smile:
            l.px(p, -2, -3, Line);
            l.px(p, -1, -4, Line);
            l.px(p, 1, -4, Line);
            l.px(p, 2, -3, Line);
            l.px(p, 0, -3, Line);
            break;
        case Mouth::Open:
            l.px(p, -1, -3, Line);
            l.px(p, 1, -3, Line);
            l.px(p, 0, -3, Maw);
            l.px(p, 0, -4, Maw);
            l.px(p, -1, -4, Line);
            l.px(p, 1, -4, Line);
            l.px(p, 0, -5, Line);
            break;
        case Mouth::Wide:
            for (double y = -3; y >= -6; --y)
                for (double x = -1; x <= 1; ++x) l.px(p, x, y, Maw);
            l.px(p, -2, -4, Maw);
            l.px(p, 2, -4, Maw);
            l.px(p, -2, -5, Maw);
            l.px(p, 2, -5, Maw);
            l.px(p, 0, -6, Tongue);
            l.px(p, -1, -6, Tongue);
            l.px(p, 1, -6, Tongue);
            l.px(p, -1, -3, Tooth);
            l.px(p, 1, -3, Tooth);
            break;
        case Mouth::Lick:
            l.px(p, -1, -3, Line);
            l.px(p, 1, -3, Line);
            l.px(p, 0, -3, Tongue);
            l.px(p, 0, -4, Tongue);
            break;
    }
    return p;
}

// ---- the head in profile ----

Part side_head(V c, double tilt, std::int32_t dir, const Face& face) {
    Part p;
    const Local l{c, dir, tilt};
    const bool flat = face.ears == Ears::Flat;
    const bool back = face.ears == Ears::Back;
    // The far ear peeks out ahead of the near one.
    if (flat) {
        tri(p, l, {-0.5, 3.4}, {-5.0, 5.2}, {-3.0, 1.8}, Far);
    } else if (back) {
        tri(p, l, {0.2, 3.8}, {0.4, 8.0}, {4.2, 2.6}, Far);
        tri(p, l, {1.0, 4.0}, {1.0, 6.6}, {3.2, 3.2}, Pink);
    } else {
        tri(p, l, {0.6, 3.4}, {3.4, 8.3}, {4.8, 2.0}, Far);
        tri(p, l, {1.7, 3.6}, {3.3, 6.6}, {4.0, 2.9}, Pink);
    }
    Part head;
    oval(head, l.at(0, 0), 5.4, 4.7, l.angle(0), Fur);
    oval(head, l.at(1.2, -1.5), 4.6, 3.3, l.angle(0), Fur);   // cheek
    oval(head, l.at(4.2, -1.5), 2.5, 2.0, l.angle(0), Fur);   // a short muzzle
    if (face.mouth == Mouth::Wide) {
        tri(head, l, {1.0, -3.0}, {6.0, -2.8}, {3.0, -6.6}, Fur);  // the dropped jaw
    }
    // The near ear; flicked, it turns back to listen behind her.
    if (flat) {
        tri(head, l, {-5.8, 3.6}, {-9.6, 4.0}, {-3.0, 1.2}, Fur);
    } else if (back) {
        tri(head, l, {-4.6, 2.2}, {-6.6, 7.4}, {-0.4, 4.3}, Fur);
    } else if (face.ears == Ears::Flick) {
        tri(head, l, {-4.8, 2.2}, {-7.4, 7.4}, {-0.6, 4.4}, Fur);
    } else {
        tri(head, l, {-4.4, 2.6}, {-2.2, 8.6}, {0.8, 4.2}, Fur);
    }
    volume(head, Fur, FurLit, FurShade, 1, 1);
    stamp(p.c, head.c, 0, 0);
    // Inside of the near ear, just at its front edge.
    if (!flat && !back && face.ears != Ears::Flick) {
        l.px(p, -1.8, 5.4, Pink);
        l.px(p, -1.4, 4.4, Pink);
    }
    // Cream muzzle and chin.
    paint_oval(p, l.at(4.6, -2.6), 2.0, 1.2, l.angle(0), Cream);
    paint_oval(p, l.at(2.4, -3.4), 1.6, 1.2, l.angle(0), Cream);
    if (face.mouth == Mouth::Wide) paint_oval(p, l.at(3.2, -4.8), 2.0, 2.0, l.angle(0), Cream);
    // Stripes sweep back from the eye and over the crown.
    for (const V s : {V{-1, 3}, V{-2, 2}, V{-3, 3}, V{-4, 1}, V{-1, -1}, V{-2, -1}})
        l.px(p, s.x, s.y, Stripe);
    // Eye.
    switch (face.eyes) {
        case Eyes::Open:
            l.px(p, 2, 0, Eye);
            l.px(p, 2, 1, Eye);
            break;
        case Eyes::Wide:
            l.px(p, 2, 0, Eye);
            l.px(p, 2, 1, Eye);
            l.px(p, 3, 1, Eye);
            l.px(p, 3, 0, Eye);
            l.px(p, 2, 1, Shine);
            break;
        case Eyes::Half:
            l.px(p, 2, 1, Deep);
            l.px(p, 3, 1, Deep);
            l.px(p, 2, 0, Eye);
            break;
        case Eyes::Closed:
            l.px(p, 2, 0, Eye);
            l.px(p, 3, 0, Eye);
            break;
        case Eyes::Shut:
            l.px(p, 1, 1, Eye);
            l.px(p, 2, 0, Eye);
            l.px(p, 3, 0, Eye);
            break;
        case Eyes::Happy:
            l.px(p, 1, 0, Eye);
            l.px(p, 2, 1, Eye);
            l.px(p, 3, 0, Eye);
            break;
    }
    // Nose at the tip, mouth below.
    l.px(p, 6, -1, Nose);
    switch (face.mouth) {
        case Mouth::Shut:
        case Mouth::Smile:
            l.px(p, 5, -3, Line);
            break;
        case Mouth::Open:
            l.px(p, 6, -2, Maw);
            l.px(p, 7, -2, Maw);
            l.px(p, 5, -3, Line);
            l.px(p, 6, -3, Maw);
            break;
        case Mouth::Wide:
            for (double y = -2; y >= -4; --y)
                for (double x = 3; x <= 6; ++x) l.px(p, x, y, Maw);
            l.px(p, 4, -5, Maw);
            l.px(p, 5, -4, Tongue);
            l.px(p, 4, -4, Tongue);
            l.px(p, 6, -2, Tooth);
            break;
        case Mouth::Lick:
            l.px(p, 6, -3, Line);
            l.px(p, 7, -3, Tongue);
            l.px(p, 8, -3, Tongue);
            l.px(p, 7, -2, Tongue);
            break;
    }
    return p;
}

// ---- legs and tail ----

V knee(V from, V to, double a, double b, double bend) {
    const V d = to - from;
    const double dist = length(d);
    if (dist >= a + b - 1e-6 || dist < 1e-6) return lerp(from, to, a / (a + b));
    // Distance along the line to the foot of the knee, and the knee's height off it.
    const double x = (a * a - b * b + dist * dist) / (2 * dist);
    const double h = std::sqrt(std::max(0.0, a * a - x * x));
    const V u{d.x / dist, d.y / dist};
    // Perpendicular, chosen so that +1 points forward (+x) for a leg reaching down.
    V n{-u.y, u.x};
    if (n.x < 0) n = n * -1.0;
    return from + u * x + n * (h * bend);
}

Part leg(const Leg& l) {
    Part p;
    const Mat fur = l.far ? Far : Fur;
    if (l.hind) {
        // Thigh, shin to the hock, then the long foot down to the paw.
        const V mid = lerp(l.top, l.bend, 0.45);
        const V along = l.bend - l.top;
        if (l.thigh) oval(p, mid, length(along) * 0.5 + 2.6, 4.4, std::atan2(along.y, along.x), fur);
        capsule(p, l.bend, l.hock, l.r_bend + 0.3, 1.5, fur);
        capsule(p, l.hock, l.paw, 1.5, l.r_paw, fur);
    } else {
        limb(p, {l.top, l.bend, l.paw}, {l.r_top, l.r_bend, l.r_paw}, fur);
    }
    if (l.far) {
        volume(p, Far, None, FarShade, 1, 1);
    } else {
        volume(p, Fur, FurLit, FurShade, 1, 1);
    }
    // The paw: a soft cream oval with the toes forward, or turned up showing a pink pad.
    const Mat cream = l.far ? CreamShade : Cream;
    Part paw;
    if (l.paw_up) {
        oval(paw, l.paw, 1.9, 2.0, 0, cream);
        dot(paw, std::int32_t(std::lround(l.paw.x)), std::int32_t(std::lround(l.paw.y + 0.6)),
            Pink);
    } else {
        oval(paw, l.paw + V{0.7, -0.2}, 2.3, 1.3, 0, cream);
        if (!l.far) volume(paw, Cream, CreamLit, CreamShade, 0, 1);
    }
    stamp(p.c, paw.c, 0, 0);
    return p;
}

Part tail(const Tail& t) {
    Part p;
    TubeStyle s;
    s.body = t.far ? Far : Fur;
    s.ring = t.far ? FarStripe : Stripe;
    s.ring_every = 4.0;
    s.ring_width = 1.6;
    s.ring_phase = 1.0;
    s.tip = 2.2;
    s.tip_mat = t.far ? FarStripe : Stripe;
    const double grow = t.bushy ? 1.6 : 0;
    tube(p, t.path, t.r0 + grow, t.r1 + grow, s);
    // Light the tail from the upper left, leaving the rings as they are.
    Part lit = p;
    for (auto& v : lit.c.pixels)
        if (v != 0) v = s.body;
    volume(lit, s.body, t.far ? None : FurLit, t.far ? FarShade : FurShade, 0, 1);
    for (std::size_t i = 0; i < p.c.pixels.size(); ++i)
        if (p.c.pixels[i] == s.body) p.c.pixels[i] = lit.c.pixels[i];
    return p;
}

// ---- four legs ----

void draw_quad(Figure& f, const Quad& q) {
    const V axis_v = q.shoulder - q.hip;
    const double axis_len = length(axis_v);
    const V ax{axis_v.x / axis_len, axis_v.y / axis_len};
    const V up{-ax.y, ax.x};  // the back's side of the body
    const double puff = q.puffed ? 1.2 : 0.0;
    auto hock_of = [&](int i) {
        const double a = q.hind_foot[std::size_t(i)];
        return q.hind[std::size_t(i)] - V{std::cos(a), std::sin(a)} * 4.7;
    };
    auto front_leg = [&](int i) {
        Leg l;
        l.top = q.shoulder - up * 1.5;
        l.paw = q.front[std::size_t(i)];
        l.bend = knee(l.top, l.paw, q.front_bone, q.front_lower, q.front_bend[std::size_t(i)]);
        l.far = i == 1;
        l.paw_up = q.front_up[std::size_t(i)];
        l.r_top = 2.4 + puff * 0.3;
        return leg(l);
    };
    const V hip_joint = q.hip - up * 1.0;
    auto hind_knee = [&](int i) {
        return knee(hip_joint, hock_of(i), q.hind_bone, q.hind_bone - 0.5, 1);
    };
    auto hind_leg = [&](int i, bool thigh) {
        Leg l;
        l.thigh = thigh;
        l.hind = true;
        l.top = hip_joint;
        l.paw = q.hind[std::size_t(i)];
        l.hock = hock_of(i);
        l.bend = hind_knee(i);
        l.far = i == 1;
        l.r_bend = 1.9 + puff * 0.3;
        return leg(l);
    };
    Tail t = q.tail;
    t.bushy = t.bushy || q.puffed;
    const Part tail_part = tail(t);
    f.put(hind_leg(1, true));
    f.put(front_leg(1));
    if (!q.tail_front) f.put(tail_part);

    Part body;
    const V rump = q.hip - ax * 4.5 + up * 0.5;
    const V chest = q.shoulder + ax * 4.0 - up * 0.8;
    const V side = chest - rump;
    const Curve spine{rump, rump + side * 0.33 + up * q.arch, rump + side * 0.66 + up * q.arch,
                      chest};
    tube_profile(body, spine, {q.rump + puff, q.depth + puff, q.depth - 0.2 + puff, q.chest + puff},
                 Fur);
    // The near thigh belongs to the body's silhouette.
    const V knee_at = hind_knee(0);
    const V thigh_dir = knee_at - hip_joint;
    oval(body, lerp(hip_joint, knee_at, 0.45), length(thigh_dir) * 0.5 + 2.6, 4.4 + puff * 0.5,
         std::atan2(thigh_dir.y, thigh_dir.x), Fur);
    // A neck into the head, so the head grows out of the chest.
    capsule(body, q.shoulder + ax * 2.5 + up * 2.0, q.head - (q.head - q.shoulder) * 0.25,
            4.0 + puff, 3.5, Fur);
    if (q.puffed) {
        // Fur on end along the back: a saw edge.
        const Canvas before = body.c;
        for (std::int32_t row = 1; row < cell_h; ++row)
            for (std::int32_t col = 0; col < cell_w; ++col)
                if (before.get(col, row) != 0 && before.get(col, row - 1) == 0 && col % 3 == 0)
                    body.c.set(col, row - 1, Fur);
    }
    volume(body, Fur, FurLit, FurShade, 1, 1);
    StripeStyle st;
    st.from = up;
    st.depth = q.depth + 0.5;
    st.origin = rump;
    st.axis = ax;
    st.from_at = -1;
    st.to_at = length(side) - 4;
    st.phase = -(rump.x * ax.x + rump.y * ax.y);
    st.period = 4.5;
    stripes(body, st);
    // The cream chest and a paler belly line.
    const double a = std::atan2(side.y, side.x);
    paint_oval(body, chest + rotate(V{1.4, -2.2}, a), 2.1, 3.0, a + 0.3, Cream);
    paint_oval(body, chest + rotate(V{-6.0, -q.chest + 0.5}, a), 5.0, 1.6, a, CreamShade);
    f.put(body);
    f.put(hind_leg(0, false), Right | Below | Left);
    f.put(front_leg(0), Left | Right);
    if (q.tail_front) f.put(tail_part, All);
    const Part head = q.front_face ? front_head(q.head, q.face)
                                   : side_head(q.head, q.tilt, q.head_dir, q.face);
    f.put(head, Below);
}

}  // namespace kumiro::art::cat
