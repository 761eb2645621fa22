// Sitting and lying: the poses she rests in, each with its own drawing.
#include "art/cat/poses.hpp"

#include <cstdint>

namespace kumiro::art::cat {

Canvas sit(const Sit& s) {
    Figure f;
    const double b = s.breath;
    // Far front leg, a shade darker.
    {
        Leg l;
        l.top = {3.5, 13};
        l.paw = s.far_paw;
        l.bend = lerp(l.top, l.paw, 0.5);
        l.far = true;
        f.put(leg(l));
    }
    // Torso, leaning back a little, the chest forward.
    {
        Part torso;
        oval(torso, {3.0, 12.5 + b * 0.5}, 6.0, 10.5 + b * 0.5, 0.16, Fur);
        volume(torso, Fur, FurLit, FurShade, 1, 1);
        StripeStyle st;
        st.from = {-1, 0.25};
        st.depth = 4;
        st.period = 4.2;
        st.slant = -0.2;
        st.to_at = 6;
        stripes(torso, st);
        paint_oval(torso, {7.0, 13.5 + b}, 3.2, 6.5, 0.15, Cream);
        f.put(torso);
    }
    // Haunch, with the hind foot along the ground in front of it.
    {
        Part h;
        oval(h, {-5.5, 7.2}, 8.4, 7.4, 0.1, Fur);
        volume(h, Fur, FurLit, FurShade, 1, 1);
        StripeStyle st;
        st.from = {-0.8, 1};
        st.depth = 4;
        st.period = 4.5;
        st.phase = 1;
        st.slant = 0.4;
        stripes(h, st);
        Part foot;
        oval(foot, {-0.5, 1.2}, 3.6, 1.4, 0, Cream);
        volume(foot, Cream, CreamLit, CreamShade, 0, 1);
        stamp(h.c, foot.c, 0, 0);
        f.put(h, Right | Above);
    }
    // Tail round the paws; its tip lifts and curls one way or the other.
    {
        Tail t;
        const double tip = s.tail_tip;
        const V end = tip > 0 ? V{13.5, 4.5} : tip < 0 ? V{10.5, 5.0} : V{12.0, 1.6};
        const V pull = tip > 0 ? V{10.0, 0.0} : tip < 0 ? V{13.0, 0.0} : V{4.0, 0.2};
        t.path = Curve{{-12, 4}, {-12.5, 0.2}, pull, end};
        t.r0 = 1.8;
        t.r1 = 1.4;
        f.put(tail(t), Above);
    }
    Leg near;
    near.top = {7, 13 + b * 0.5};
    near.paw = s.near_paw;
    near.bend = lerp(near.top, near.paw, 0.5);
    near.paw_up = s.paw_up;
    const bool raised = near.paw.y > 4;
    if (raised) {
        // A raised foreleg folds at the wrist, elbow back and low.
        near.bend = V{8.5, 12.5};
        near.r_bend = 1.9;
    }
    if (!s.paw_over_head) f.put(leg(near), raised ? All : Left);
    // Head.
    {
        const V c{7.0, 23.0 + b + s.head_dy};
        Part head;
        switch (s.look) {
            case Sit::Look::Front: head = front_head(c, s.face, s.head_tilt); break;
            case Sit::Look::Up: {
                Face up = s.face;
                up.up = true;
                head = front_head(c + V{0, 1}, up, s.head_tilt);
                break;
            }
            case Sit::Look::Right: head = side_head(c + V{1, 0}, s.head_tilt, 1, s.face); break;
            case Sit::Look::UpRight:
                head = side_head(c + V{0, 1}, 0.55 + s.head_tilt, 1, s.face);
                break;
            case Sit::Look::Left: head = side_head(c + V{-1, 0}, s.head_tilt, -1, s.face); break;
        }
        f.put(head, Below);
    }
    if (s.paw_over_head) f.put(leg(near), All);
    return f.finish();
}

Canvas loaf(const Loaf& l) {
    Figure f;
    const double b = l.breath;
    Part body;
    blob(body, {-2, 6.8 + b * 0.5}, 15.5, 6.9 + b * 0.5, 2.6, 0, Fur);
    volume(body, Fur, FurLit, FurShade, 1, 1);
    StripeStyle st;
    st.from = {0, 1};
    st.depth = 5;
    st.period = 4.6;
    st.phase = 2;
    st.to_at = 5;
    stripes(body, st);
    // The haunch shows as a round rise at the back.
    Part haunch;
    oval(haunch, {-9.5, 6.5 + b * 0.3}, 6.5, 5.6, 0, Fur);
    volume(haunch, Fur, FurLit, FurShade, 1, 0);
    for (auto& v : haunch.c.pixels)
        if (v == FurLit) v = Fur;
    StripeStyle hs;
    hs.from = {-0.5, 1};
    hs.depth = 3;
    hs.period = 4.6;
    hs.phase = 0;
    stripes(haunch, hs);
    paint_oval(body, {10.5, 5.5}, 2.4, 3.6, 0, Cream);
    f.put(body);
    f.put(haunch, Right | Below);
    Tail t;
    t.path = Curve{{-15.5, 5}, {-17.5, 0.8}, {-6, 0.6}, {2.5 + l.tail_tip, 1.4 + l.tail_tip}};
    t.r0 = 1.8;
    t.r1 = 1.4;
    f.put(tail(t), Above);
    f.put(front_head({10, 14 + b}, l.face), Below);
    return f.finish();
}

Canvas curl(const Curl& c) {
    Figure f;
    const double b = c.breath;
    // A round bun: the back rises in a dome, the haunch curls round at the rear.
    Part body;
    oval(body, {-3.0, 8.6 + b * 0.45}, 12.6, 8.6 + b * 0.45, 0, Fur);
    volume(body, Fur, FurLit, FurShade, 1, 1);
    StripeStyle st;
    st.from = {0, 1};
    st.depth = 4.5;
    st.period = 4.6;
    st.phase = 2;
    st.slant = 0;
    st.to_at = 6;
    stripes(body, st);
    f.put(body);
    Part haunch;
    oval(haunch, {-7.5, 6.6 + b * 0.3}, 5.6, 5.2, 0, Fur);
    volume(haunch, Fur, None, FurShade, 1, 0);
    f.put(haunch, Right | Above);
    // Her face tucked in at the front, turned to us, eyes shut; the chin sinks behind
    // the tail.
    Face face;
    face.eyes = Eyes::Shut;
    face.ears = c.ear_twitch ? Ears::Flick : Ears::Up;
    f.put(front_head({7, 7.5 + b * 0.5}, face, 0.12), Left | Above);
    // The tail wraps all the way round and over her nose.
    Tail t;
    t.path = Curve{{-14.5, 3}, {-8, -1.3}, {6, -1.3}, {12.5 + c.tail_tip * 0.5, 4.5 + c.tail_tip}};
    t.r0 = 2.1;
    t.r1 = 1.9;
    f.put(tail(t), Above | Left);
    return f.finish();
}

Canvas flop(const Flop& fl) {
    Figure f;
    const double b = fl.breath;
    const double reach = fl.paw;
    // Lying on her side, belly towards us, stretched long: one front leg reaching forward,
    // one hind leg back, the far legs hidden behind them, so that the pose reads at a glance.
    Tail t;
    t.path = Curve{{-14, 4.5}, {-19, 3}, {-23, 2.5}, {-26, 4.5 + fl.tail_tip * 1.5}};
    f.put(tail(t));
    Part body;
    oval(body, {-3, 5.4 + b * 0.4}, 13.2, 5.4 + b * 0.4, 0.03, Fur);
    oval(body, {-9.5, 5.2}, 5.8, 5.0, 0, Fur);  // the rump
    volume(body, Fur, FurLit, FurShade, 1, 1);
    StripeStyle st;
    st.from = {0, 1};
    st.depth = 3;
    st.period = 5.2;
    st.to_at = 5;
    stripes(body, st);
    // Her pale belly faces us along the bottom.
    paint_oval(body, {-1.5, 2.0}, 9.0, 2.4, 0, Cream);
    f.put(body);
    {
        Leg h;
        h.hind = true;
        h.thigh = true;
        h.top = {-9, 4.5};
        h.bend = {-13, 3.5};
        h.hock = {-16.5, 2.6};
        h.paw = {-20.5, 1.6};
        f.put(leg(h), Right | Above);
        Leg l;
        l.top = {6, 4};
        l.bend = {11.5, 3 + reach * 0.5};
        l.paw = {16.5 + reach * 1.5, 2.2 + reach};
        f.put(leg(l), Above | Right);
    }
    // Her head rests on its cheek, chin lifted lazily.
    f.put(side_head({13.5, 8 + b * 0.3}, 0.3, 1, fl.face), Left | Above | Below);
    return f.finish();
}

Canvas belly(const Belly& bl) {
    Figure f;
    const double b = bl.breath;
    const bool playing = bl.grab > 0 || bl.kick >= 0;
    // Her paws: curled over her chest, dangling, reaching for the hand (which the user's
    // pointer stands for, above her chest) or clamped round it. The far hind leg hides behind
    // the near one except when both kick.
    const V hand{3, 17};
    V front_near{5.5, 13.5}, front_far{8.5, 13}, hind_near{-9.5, 13.5};
    V hind_far = hind_near + V{-2, -1};
    if (bl.paws == 1) {
        front_near = {6.5, 14};
        front_far = {9, 13.5};
        hind_near = {-10.5, 14.5};
    }
    if (bl.grab == 1) {
        front_near = hand + V{2, -0.5};
        front_far = hand + V{4, -1.5};
        hind_near = hand + V{-5, -2.5};
    } else if (bl.grab == 2) {
        front_near = hand + V{1.5, -0.5};
        front_far = hand + V{3, 0.5};
        hind_near = hand + V{-2.5, -2};
    }
    if (bl.kick == 0) {
        hind_near = hand + V{-1, -4};
        hind_far = hand + V{-5, 0};
    } else if (bl.kick == 1) {
        hind_near = hand + V{-4.5, 0.5};
        hind_far = hand + V{-2, -4};
    }
    auto paw_leg = [](V top, V bend, V paw, bool far) {
        Leg l;
        l.top = top;
        l.bend = bend;
        l.paw = paw;
        l.far = far;
        l.paw_up = true;
        l.r_top = 2.2;
        return leg(l);
    };
    auto hind_leg = [&](V top, V paw, bool far) {
        return paw_leg(top, knee(top, paw, 5.2, 5.2, far ? -1 : 1), paw, far);
    };
    auto front_leg = [&](V top, V paw, bool far) {
        // The wrists fold forward over the chest.
        return paw_leg(top, knee(top, paw, 3.8, 3.8, 1), paw, far);
    };
    if (bl.kick >= 0) f.put(hind_leg({-11, 7}, hind_far, true));
    f.put(front_leg({7, 8.5}, front_far, true));
    // The tail lies along the ground behind her, its tip curling up.
    Tail t;
    t.path = Curve{{-13, 2.5}, {-18, 0.8}, {-22, 1}, {-24, 4.0 + bl.paws}};
    f.put(tail(t));
    // A round, soft body on its back: the striped back below, a wide cream belly on top.
    Part body;
    oval(body, {-2.5, 5.6 + b * 0.4}, 12.2, 5.6 + b * 0.4, 0, Fur);
    volume(body, Fur, FurLit, FurShade, 1, 1);
    StripeStyle st;
    st.from = {0, -1};  // her back is on the ground
    st.depth = 2.5;
    st.period = 4.6;
    st.to_at = 6;
    stripes(body, st);
    Part tummy;
    oval(tummy, {-2.0, 8.2 + b * 0.6}, 10.0, 4.0, 0, Cream);
    volume(tummy, Cream, CreamLit, CreamShade, 0, 1);
    for (std::int32_t row = 0; row < cell_h; ++row)
        for (std::int32_t col = 0; col < cell_w; ++col)
            if (!body.has(col, row)) tummy.c.set(col, row, None);
    stamp(body.c, tummy.c, 0, 0);
    f.put(body);
    f.put(hind_leg({-9, 8}, hind_near, false), All);
    // Her head lies on its side at the front, turned to us, ears towards the ground ahead of
    // her; playing, it lifts to watch the hand.
    Face face = bl.face;
    if (playing) {
        face.eyes = Eyes::Wide;
        face.mouth = Mouth::Open;
        face.ears = Ears::Back;
    }
    const double turn = playing ? -0.75 : -0.95;
    f.put(front_head({13.5, 6.8 + b * 0.3}, face, turn), Left | Above);
    f.put(front_leg({5, 9}, front_near, false), All);
    return f.finish();
}

}  // namespace kumiro::art::cat
