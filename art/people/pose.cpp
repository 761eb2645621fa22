// Poses: where the joints of a townsperson are in every frame of every rig. Walk cycles plant
// the feet: a foot on the ground moves back by exactly the kind's `step` from one frame to the
// next, which is what the street moves the person forward by, so it stays put on the pavement.
#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "art/people/figure.hpp"

namespace kumiro::art::people {

namespace {

// Sizes in pixels: the leg and arm bones, the spine from hip to neck, the head box, and how far
// below the neck the shoulder sits along the spine.
struct Measure {
    double thigh, shin, torso, upper, fore, head_w, head_h, drop;
};

Measure measure(Build b) {
    switch (b) {
    case Build::kid: return {3.5, 3.5, 5, 4.2, 4.1, 8, 8, 1.0};
    case Build::elder: return {4.4, 4.4, 9, 4.7, 4.5, 8, 9, 1.2};
    case Build::adult: break;
    }
    return {4.5, 4.5, 10, 5.0, 4.8, 8, 9, 1.2};
}

constexpr double ankle_ground = 41;  // shoes fill rows 42-43, the ground is row 43

// Two-bone reach: the middle joint for ends a and c; `forward` bends it towards +x (knees),
// otherwise towards -x (elbows). Out of reach, the limb points straight at the target.
P joint(P a, P c, double l1, double l2, bool forward) {
    // Uses the law of cosines: `along` is the distance from a to the foot of the perpendicular,
    // and h is the joint's offset from the a–c line. With l1 = l2 = 4.5 and ends 6 apart, along =
    // 36 / 12 = 3 and h = √(20.25 − 9) ≈ 3.35. When the ends coincide, the joint goes l1 straight
    // below a.
    const P d = c - a;
    double len = std::hypot(d.x, d.y);
    if (len < 1e-6) return a + P{0, l1};
    // Clamping just under full length makes an over-long reach settle on an almost straight limb;
    // the direction u below still uses the true distance.
    const double reach = l1 + l2 - 1e-3;
    if (len > reach) len = reach;
    const double along = (l1 * l1 - l2 * l2 + len * len) / (2 * len);
    // When the target is closer than |l1 − l2|, the argument goes negative; the max then puts the
    // joint on the line.
    const double h = std::sqrt(std::max(0.0, l1 * l1 - along * along));
    const P u = d * (1 / std::hypot(d.x, d.y));
    const P base = a + u * along;
    const P n1{-u.y, u.x}, n2{u.y, -u.x};
    const P k1 = base + n1 * h, k2 = base + n2 * h;
    // The two candidates mirror each other across a–c. Choosing by x makes knees point ahead (+x,
    // the way the figure faces) and elbows point behind.
    if (forward) return k1.x >= k2.x ? k1 : k2;
    return k1.x <= k2.x ? k1 : k2;
}

// Ends a limb at `target` or, out of reach, as far along the line as it goes.
P reach_to(P a, P target, double l1, double l2) {
    // For example, an adult arm (5 + 4.8) aimed 12 pixels away stops 9.799 pixels along the same
    // line.
    const P d = target - a;
    const double len = std::hypot(d.x, d.y);
    const double most = l1 + l2 - 1e-3;
    if (len <= most || len < 1e-6) return target;
    return a + d * (most / len);
}

// Holds a pose under construction plus the build's sizes. The points derive from one another, so
// order matters: set the hip first, then lean (which sets the neck and head), then the legs and
// arms. Legs and arms read the hip and shoulder at the moment they are placed, so anything that
// moves the hip or neck later must re-place them.
struct Builder {
    Pose p;
    Measure m;

    Builder(Rig rig, Build build, std::string_view frame) : m(measure(build)) {
        p.rig = rig;
        p.build = build;
        p.frame = std::string(frame);
        // The hip starts one full leg length above the ankle row (adult 41 − 4.5 − 4.5 = 32), so
        // the default legs stand straight.
        p.hip = {24, ankle_ground - m.thigh - m.shin};
        lean(0);
        leg(0, {23, ankle_ground});
        leg(1, {25, ankle_ground});
        hang_arms();
    }

    // The torso leans about the hip; forward is positive.
    void lean(double a) {
        p.lean = a;
        // `a` is in radians about the hip. With a = 0 the neck is straight above the hip: adult
        // hip (24, 32) gives neck (24, 22). Elders then have the neck pushed forward and down by a
        // fixed amount.
        p.neck = p.hip + P{std::sin(a) * m.torso, -std::cos(a) * m.torso};
        if (p.build == Build::elder) p.neck = p.neck + P{1.5, 0.6};
        // lean always re-places the head and drops any `extra` nudge. A nudge therefore has to be
        // applied with place_head after leaning, as sneeze does.
        place_head();
    }
    void place_head(P extra = {}) {
        const P up = unit(p.neck - p.hip);
        // The head's centre sits half a head beyond the neck along the spine, and p.head is the
        // rounded top-left of the head box. For an upright adult with neck (24, 22), the centre is
        // (24, 17.5) and the box is at (20, 13).
        P c = p.neck + up * (m.head_h / 2) + extra;
        if (p.build == Build::elder) c = c + P{0.8, 0.6};
        p.head = {std::round(c.x - m.head_w / 2), std::round(c.y - m.head_h / 2)};
    }
    static P unit(P d) {
        const double l = std::hypot(d.x, d.y);
        return l < 1e-9 ? P{0, -1} : d * (1 / l);
    }
    // The shoulder sits a little behind the middle of the chest, so the chest shows in front
    // of the arm.
    P shoulder() const {
        const P down = unit(p.hip - p.neck);
        // Of the two perpendiculars to the spine, the one with x ≥ 0 counts as forward, so the
        // figure always faces +x.
        const P fwd = P{-down.y, down.x}.x >= 0 ? P{-down.y, down.x} : P{down.y, -down.x};
        return p.neck + down * m.drop - fwd * 0.8;
    }
    // A wave: the shoulder comes forward and the arm reaches up and out ahead, the hand well
    // clear of the face; the second frame lifts it higher.
    void wave(int n) {
        const P down = unit(p.hip - p.neck);
        const P fwd = P{-down.y, down.x}.x >= 0 ? P{-down.y, down.x} : P{down.y, -down.x};
        const bool kid = p.build == Build::kid;
        // The aims are measured from the head box, so they follow lean and build. n = 0 aims
        // beside the face; any other n aims three pixels higher and half a pixel nearer.
        const P aim = n == 0 ? P{p.head.x + m.head_w + 4.0, p.head.y + (kid ? 6.0 : 7.0)}
                             : P{p.head.x + m.head_w + 3.5, p.head.y + (kid ? 3.0 : 4.0)};
        Arm& a = p.arms[1];
        a.shoulder = shoulder() + fwd * 1.0;
        a.hand = reach_to(a.shoulder, aim, m.upper, m.fore);
        const P e1 = joint(a.shoulder, a.hand, m.upper, m.fore, true);
        const P e2 = joint(a.shoulder, a.hand, m.upper, m.fore, false);
        // Of the two possible elbows, the lower one (larger y) is kept, so the elbow stays beneath
        // the raised hand.
        a.elbow = e1.y >= e2.y ? e1 : e2;
    }
    double arm_len() const { return m.upper + m.fore; }

    void leg(int i, P ankle, bool tiptoe = false) {
        Leg& l = p.legs[std::size_t(i)];
        // Each leg's hip sits half a pixel to one side of the body hip: index 0 (far) behind,
        // index 1 (near) ahead. tiptoe is only stored and does not move any joint.
        l.hip = p.hip + P{i == 0 ? -0.5 : 0.5, 0};
        l.ankle = reach_to(l.hip, ankle, m.thigh, m.shin);
        l.knee = joint(l.hip, l.ankle, m.thigh, m.shin, true);
        l.tiptoe = tiptoe;
    }
    Arm make_arm(P hand, bool elbow_down = false) const {
        Arm a;
        a.shoulder = shoulder();
        a.hand = reach_to(a.shoulder, hand, m.upper, m.fore);
        if (elbow_down) {
            // Raised hands keep the elbow low and out in front.
            const P e1 = joint(a.shoulder, a.hand, m.upper, m.fore, true);
            const P e2 = joint(a.shoulder, a.hand, m.upper, m.fore, false);
            a.elbow = e1.y >= e2.y ? e1 : e2;
        } else {
            a.elbow = joint(a.shoulder, a.hand, m.upper, m.fore, false);
        }
        return a;
    }
    void arm(int i, P hand, bool elbow_down = false) {
        p.arms[std::size_t(i)] = make_arm(hand, elbow_down);
    }
    void hang_arms(double near_dx = 0.6, double far_dx = -0.4) {
        const P s = shoulder();
        // The hands hang 0.3 short of full reach, so the elbows keep a slight bend. With the
        // default arguments the near hand sits 0.6 ahead of the shoulder and the far hand 0.4
        // behind it.
        arm(0, s + P{far_dx, arm_len() - 0.3});
        arm(1, s + P{near_dx, arm_len() - 0.3});
        holds(near_dx, far_dx);
    }
    // The carrying arm's alternatives for walking and standing; `dx` is the free swing.
    void holds(double near_dx, double far_dx) {
        const P s = shoulder();
        const double len = arm_len();
        // The swing entry copies the near arm as it stands now, so holds must run after the arms
        // are set. Any later change to arms[1] does not update this copy.
        p.near_hold[std::size_t(Hold::swing)] = p.arms[1];
        // The other holds bring the hand in towards the body. hang keeps 35% of the swing. up
        // brings the hand forward with the elbow low: for an adult (len 9.8) the hand is at
        // shoulder + (6.08, 3.14). leash holds the hand forward and lower.
        p.near_hold[std::size_t(Hold::hang)] = make_arm(s + P{0.6 + near_dx * 0.35, len - 0.2});
        p.near_hold[std::size_t(Hold::up)] = make_arm(s + P{len * 0.62, len * 0.32}, true);
        p.near_hold[std::size_t(Hold::leash)] = make_arm(s + P{len * 0.62, len * 0.7});
        p.far_case = make_arm(s + P{far_dx * 0.35 - 0.2, len - 0.2});
    }
    void crouch(double drop, double back, P near_ankle, P far_ankle) {
        p.hip = p.hip + P{-back, drop};
        leg(1, near_ankle);
        leg(0, far_ankle, true);
    }
    Pose done() { return p; }
};

// Walk cycles: where each foot is relative to the hip, per cycle position k (0-7). A foot is
// on the ground for k = 0..4 and moves back evenly; k = 5..7 swing it forward, lifted.
struct Gait {
    // x is a foot's offset from hip column 24 and lift is its height above the ankle row, both in
    // pixels. While the foot is down, the adult foot moves back 2 pixels a frame (4, 2, 0, −2,
    // −4); kids and elders step 3, 2, 0, −2, −3.
    std::array<double, 8> x;
    std::array<double, 8> lift;
};

Gait gait(Build b) {
    switch (b) {
    case Build::kid:
        return {{3, 2, 0, -2, -3, -2, 0, 2}, {0, 0, 0, 0, 0, 1, 2, 1}};
    case Build::elder:
        return {{3, 2, 0, -2, -3, -2, 0, 2}, {0, 0, 0, 0, 0, 1, 1, 1}};
    case Build::adult: break;
    }
    return {{4, 2, 0, -2, -4, -3, 0, 3}, {0, 0, 0, 0, 0, 1, 2, 1}};
}

// Only a single trailing digit counts: "walk3" gives 3, while "walk", "walk12" or "walkx" give −1.
int frame_number(std::string_view frame, std::string_view prefix) {
    if (!frame.starts_with(prefix) || frame.size() != prefix.size() + 1) return -1;
    const char c = frame.back();
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

Pose walking(Rig rig, Build build, std::string_view frame, int f) {
    Builder b(rig, build, frame);
    const Gait g = gait(build);
    // The far foot runs half a cycle behind the near one, so whenever one foot is swinging the
    // other is planted.
    const auto near_k = std::size_t(f), far_k = std::size_t((f + 4) % 8);
    // At the ends of a stride both feet are down and far apart (adult f = 0: near x 4, far x −4).
    // The hip drops a pixel there so that both legs still reach the ground.
    const bool wide = std::abs(g.x[near_k]) >= 3 && g.lift[near_k] == 0 && g.lift[far_k] == 0;
    b.p.hip.y += wide ? 1 : 0;
    b.lean(build == Build::elder ? 0.12 : 0.04);
    // A foot that is lifted, or trailing 3 or more pixels behind, goes on tiptoe for the push-off.
    b.leg(1, {24 + g.x[near_k], ankle_ground - g.lift[near_k]}, g.lift[near_k] > 0 || g.x[near_k] <= -3);
    b.leg(0, {24 + g.x[far_k], ankle_ground - g.lift[far_k]}, g.lift[far_k] > 0 || g.x[far_k] <= -3);
    // Arms swing against the legs.
    const double swing = build == Build::elder ? 0.35 : 0.55;
    // Each arm swings opposite its own leg, and the near arm is biased 0.3 forward. For an adult
    // at f = 0 this gives near −1.9 and far 2.2. The hand rises 0.2 for each pixel of swing, so it
    // moves in an arc.
    const double near_dx = -g.x[near_k] * swing + 0.3, far_dx = -g.x[far_k] * swing;
    const P s = b.shoulder();
    const double len = b.arm_len();
    b.arm(1, s + P{near_dx, len - 0.3 - std::abs(near_dx) * 0.2});
    b.arm(0, s + P{far_dx, len - 0.3 - std::abs(far_dx) * 0.2});
    b.holds(near_dx, far_dx);
    // The dog trots on its own cycle: two of its strides to each of the person's.
    b.p.dog_mode = DogMode::walk;
    b.p.dog_k = f;
    return b.done();
}

// A jog: each foot is on the ground for three frames, moving back 3.5 pixels a frame, and in
// the two frames between footfalls both feet are off the ground.
Pose running(Build build, std::string_view frame, int f) {
    Builder b(Rig::runner, build, frame);
    // A near foot is down at k = 0–2 (x 3, −0.5, −4), moving back 3.5 a frame, and is lifted for k
    // = 3–7.
    static constexpr std::array<double, 8> x = {3, -0.5, -4, -5.5, -3, 0.5, 3.5, 4.5};
    static constexpr std::array<double, 8> lift = {0, 0, 0, 2.5, 4.5, 4.5, 3, 2};
    static constexpr std::array<double, 8> bob = {0.5, 1.2, 0.3, -0.8, -0.3, 0.5, 1.2, 0.3};
    const auto near_k = std::size_t(f), far_k = std::size_t((f + 4) % 8);
    // The hip takes the larger of the two feet's bobs. It then rises a further pixel in the two
    // flight frames, f = 3 and f = 7, when both feet are lifted.
    b.p.hip.y += bob[near_k] > bob[far_k] ? bob[near_k] : bob[far_k];
    if (lift[near_k] > 0 && lift[far_k] > 0) b.p.hip.y -= 1;
    b.lean(0.2);
    b.leg(1, {24 + x[near_k], ankle_ground - lift[near_k]}, lift[near_k] > 0 || x[near_k] <= -4);
    b.leg(0, {24 + x[far_k], ankle_ground - lift[far_k]}, lift[far_k] > 0 || x[far_k] <= -4);
    // Arms bent at the elbow, pumping against the legs.
    const P s = b.shoulder();
    const double near_dx = -x[near_k] * 0.55, far_dx = -x[far_k] * 0.55;
    // The hands sit 0.9 of the upper arm below the shoulder with the elbows low, so the arms fold
    // at the elbow. The near hand is placed 1.5 ahead of its swing.
    b.arm(1, s + P{near_dx + 1.5, b.m.upper * 0.9}, true);
    b.arm(0, s + P{far_dx + 1.0, b.m.upper * 0.9}, true);
    b.holds(near_dx, far_dx);
    b.p.near_hold[std::size_t(Hold::swing)] = b.p.arms[1];
    b.p.mouth = 2;
    return b.done();
}

Pose walker_act(Rig rig, Build build, std::string_view frame) {
    Builder b(rig, build, frame);
    const Measure& m = b.m;
    const double len = b.arm_len();
    const auto act = [&](std::string_view name) { return frame.starts_with(name); };
    // The act's frame index is its last character read as a digit. Only the act branches use it,
    // and they all come after the plain stand frames have returned.
    const int n = frame.empty() ? 0 : frame.back() - '0';
    Pose& p = b.p;
    if (frame == "stand" || frame == "blink") {
        p.blink = frame == "blink";
        return b.done();
    }
    if (frame == "stand1") {
        // Breathing in: the shoulders and head rise a pixel.
        p.neck.y -= 1;
        b.place_head();
        b.hang_arms();
        return b.done();
    }
    // Every act frame clears near_carries, including an unmatched frame name, which falls through
    // to the default standing pose.
    p.near_carries = false;
    if (act("hop_wave")) {
        // A little jump with both arms up.
        if (n == 0) {
            p.hip.y += 1.5;
            b.lean(0.15);
            b.leg(0, {23, ankle_ground});
            b.leg(1, {25, ankle_ground});
            const P s = b.shoulder();
            b.arm(0, s + P{-1.5, len - 0.5});
            b.arm(1, s + P{-1, len - 0.5});
        } else {
            const double up = n == 1 ? 3 : 2;
            p.hip.y -= up;
            b.lean(0);
            b.leg(0, {23, ankle_ground - up - 1}, true);
            b.leg(1, {25, ankle_ground - up}, true);
            const P s = b.shoulder();
            b.wave(n == 1 ? 1 : 0);
            b.arm(0, s + P{-2, -len + 2}, true);
        }
        p.mouth = n == 0 ? 1 : 2;
        return b.done();
    }
    if (act("wave")) {
        b.wave(n);
        p.mouth = 1;
        return b.done();
    }
    if (act("bow")) {
        // Frame 1 moves the hip back a pixel and bends to 0.9 rad. The legs are placed after both
        // changes so they follow the moved hip; far_case then copies the bowed far arm.
        if (n == 1) p.hip.x -= 1;
        b.lean(n == 0 ? 0.35 : 0.9);
        b.leg(0, {23, ankle_ground});
        b.leg(1, {25, ankle_ground});
        const P s = b.shoulder();
        b.arm(0, s + P{0.2, len - 0.3});
        b.arm(1, s + P{0.6, len - 0.3});
        p.look = n == 0 ? 1 : 2;
        p.far_briefcase_ok = true;
        p.far_case = p.arms[0];
        return b.done();
    }
    if (act("photo")) {
        // Both hands meet just ahead of the face at mid-head height, where the gadget is drawn.
        // Frame 1 fires the flash and closes the eyes.
        const P at{p.head.x + m.head_w + 1.5, p.head.y + m.head_h * 0.5};
        b.arm(1, at + P{0, 1}, true);
        b.arm(0, at + P{-0.5, 1.5}, true);
        p.gadget = n == 1 ? Gadget::camera_flash : Gadget::phone;
        p.gadget_at = at;
        p.blink = n == 1;
        p.far_briefcase_ok = false;
        return b.done();
    }
    if (act("phone_bow")) {
        // The ear point is taken after the optional lean, so it follows the bowed head. The near
        // hand is held 1.5 below the ear.
        if (n == 1) b.lean(0.5);
        const P ear{p.head.x + 1.8, p.head.y + m.head_h * 0.6};
        b.arm(1, ear + P{0, 1.5}, true);
        p.gadget = Gadget::phone_ear;
        p.gadget_at = ear;
        p.mouth = n == 0 ? 2 : 0;
        p.look = n == 1 ? 1 : 0;
        const P s = b.shoulder();
        b.arm(0, s + P{-0.2, len - 0.3});
        p.far_case = p.arms[0];
        return b.done();
    }
    if (act("phone_look")) {
        b.lean(0.08);
        const P s = b.shoulder();
        // The phone is held at chest height, half an arm ahead of the shoulder, with the far hand
        // just behind it.
        const P at = s + P{len * 0.5, len * 0.45};
        b.arm(1, at, true);
        b.arm(0, at + P{-0.5, 0.5}, true);
        p.gadget = Gadget::phone;
        p.gadget_at = at + P{0.5, -1};
        p.look = 2;
        p.blink = n == 1;
        p.far_briefcase_ok = false;
        return b.done();
    }
    if (act("sneeze")) {
        if (n == 0) {
            b.lean(-0.18);
            b.place_head({-0.5, -0.5});
            const P s = b.shoulder();
            b.arm(1, s + P{len * 0.45, len * 0.2}, true);
            p.mouth = 2;
        } else {
            b.lean(0.4);
            // Frame 1 pitches forward 0.4 rad and brings the near hand to a point just ahead of
            // the face, at 70% of the head's height.
            const P mouth{p.head.x + m.head_w + 0.5, p.head.y + m.head_h * 0.7};
            b.arm(1, mouth, true);
            p.mouth = 0;
        }
        p.blink = true;
        return b.done();
    }
    if (act("back_stretch")) {
        b.lean(n == 0 ? 0.12 : -0.32);
        // Both hands go to a point behind and above the hip; make_arm's default bends the elbows
        // backwards.
        const P back = p.hip + P{-2.5, -2.5};
        b.arm(1, back);
        b.arm(0, back + P{-0.5, 0});
        p.blink = n == 1;
        p.mouth = n == 1 ? 1 : 0;
        p.far_briefcase_ok = false;
        return b.done();
    }
    if (act("beckon") || act("pet_low")) {
        const bool kid = build == Build::kid;
        const double drop = kid ? 3 : 5;
        // Crouches by 3 (kid) or 5 pixels, with the near foot planted forward and the far foot
        // back on tiptoe. The hand aims at pet_low_hand converted to cell coordinates, which is
        // the point kind_json reports for pet_low0 once rounded, as long as it is within reach.
        // beckon curls the hand 1 or 2 pixels up and back; pet_low frame 1 moves it 2 pixels
        // forward.
        b.crouch(drop, 1, {kid ? 27.0 : 28.0, ankle_ground}, {kid ? 21.0 : 20.0, ankle_ground});
        b.lean(act("pet_low") ? 0.6 : 0.45);
        const P low = pet_low_hand(build);
        P hand = low + P{double(anchor_x), double(anchor_y)};
        if (act("beckon")) hand = hand + (n == 0 ? P{-1, -1} : P{-2, -2});
        else if (n == 1) hand = hand + P{2, 0};
        b.arm(1, hand, true);
        const P s = b.shoulder();
        b.arm(0, s + P{1.5, len - 1});
        p.mouth = 1;
        p.blink = act("pet_low") && n == 1;
        p.far_briefcase_ok = false;
        return b.done();
    }
    if (act("pet_high")) {
        b.lean(0.12);
        // Stays upright and reaches to pet_high_hand measured from the anchor; frame 1 moves the
        // hand 1.5 further forward.
        P hand = pet_high_hand() + P{double(anchor_x), double(anchor_y)};
        if (n == 1) hand = hand + P{1.5, 0};
        b.arm(1, hand, true);
        p.mouth = 1;
        p.blink = n == 1;
        p.far_briefcase_ok = false;
        return b.done();
    }
    if (act("tug")) {
        // Leans back with the feet wide and the near hand held out low and forward. Frame 1 leans
        // further and sets dog_x one pixel further ahead.
        b.lean(n == 0 ? -0.22 : -0.34);
        b.leg(1, {28, ankle_ground});
        b.leg(0, {21, ankle_ground});
        const P s = b.shoulder();
        b.arm(1, s + P{len * 0.75, len * (n == 0 ? 0.55 : 0.45)});
        p.mouth = 2;
        p.dog_mode = n == 0 ? DogMode::lunge : DogMode::pull;
        p.dog_x = n == 0 ? 46 : 47;
        p.far_briefcase_ok = false;
        return b.done();
    }
    if (act("talk")) {
        const P s = b.shoulder();
        b.arm(1, s + (n == 0 ? P{len * 0.5, len * 0.35} : P{len * 0.42, len * 0.62}), true);
        p.mouth = n == 0 ? 2 : 1;
        return b.done();
    }
    return b.done();
}

// Bikes: the wheels, crank and saddle, in cell coordinates.
constexpr P bike_crank{23, 37};
constexpr double crank_r = 2;

Pose bike_pose(Build build, std::string_view frame) {
    Builder b(Rig::bike, build, frame);
    Pose& p = b.p;
    const int ride = frame_number(frame, "ride");
    const P grip{28.5, 25.5};
    if (ride >= 0) {
        p.hip = {19, 30.5};
        b.lean(0.28);
        // Each ride frame turns the crank 45°, so eight frames make one turn, with the far pedal
        // always opposite the near one. For ride 2: a = 90°, near pedal (23, 39), far pedal (23,
        // 35), and the ankles 1.5 above each pedal at y 37.5 and 33.5. The hip is fixed, so the
        // knees follow the pedals.
        const double a = ride * std::numbers::pi / 4;
        const P near_pedal = bike_crank + P{std::cos(a) * crank_r, std::sin(a) * crank_r};
        const P far_pedal = bike_crank - P{std::cos(a) * crank_r, std::sin(a) * crank_r};
        b.leg(1, near_pedal + P{0, -1.5});
        b.leg(0, far_pedal + P{0, -1.5});
        b.arm(1, grip);
        b.arm(0, grip + P{-0.5, 0});
        p.wheel = ride;
        p.near_carries = false;
        return b.done();
    }
    // Stopped: standing astride the low frame, both feet down.
    p.stopped = true;
    // Any frame not named rideN is a stopped frame, with the hip lower and further forward than
    // when riding.
    p.hip = {21, ankle_ground - b.m.thigh - b.m.shin};
    b.lean(0.18);
    b.leg(0, {20, ankle_ground});
    b.leg(1, {23, ankle_ground});
    b.arm(1, grip + P{0, 0.5});
    b.arm(0, grip + P{-0.5, 0.5});
    p.near_carries = false;
    if (frame == "stand1") {
        // This runs after the arms are placed, so only the head box rises; the hands stay on the
        // grip.
        p.neck.y -= 1;
        b.place_head();
    }
    p.blink = frame == "blink";
    if (frame.starts_with("wave")) {
        const int n = frame.back() - '0';
        b.wave(n);
        p.mouth = 1;
    }
    return b.done();
}

constexpr double deck_top = 39;  // e-scooter deck (row 40, its rim row 39): shoes on rows 37-38

Pose escooter_pose(Build build, std::string_view frame) {
    Builder b(Rig::escooter, build, frame);
    Pose& p = b.p;
    // Ankles sit three rows above the deck top, so an adult hip is at 36 − 9 = 27.
    const double ankle = deck_top - 3;
    const int ride = frame_number(frame, "ride");
    p.hip = {23, ankle - b.m.thigh - b.m.shin};
    // Riding: the knees give a little over the bumps; the wheels turn.
    const double dip = ride >= 0 && (ride % 4 == 1 || ride % 4 == 2) ? 0.6 : 0;
    p.hip.y += dip;
    b.lean(0.14);
    if (frame == "stand1") {
        // Here the neck rises before the legs and arms are placed, so the shoulders and arms
        // follow it.
        p.neck.y -= 1;
        b.place_head();
    }
    b.leg(0, {19.5, ankle});
    b.leg(1, {26, ankle});
    const P grip{31, 25};
    b.arm(1, grip);
    b.arm(0, grip + P{-0.5, 0});
    p.near_carries = false;
    p.wheel = std::max(ride, 0);
    p.blink = frame == "blink";
    const int n = frame.empty() ? 0 : frame.back() - '0';
    if (frame.starts_with("wave")) {
        b.wave(n);
        p.mouth = 1;
    } else if (frame.starts_with("photo")) {
        const P at{p.head.x + b.m.head_w + 1.5, p.head.y + b.m.head_h * 0.5};
        b.arm(1, at + P{0, 1}, true);
        p.gadget = n == 1 ? Gadget::camera_flash : Gadget::phone;
        p.gadget_at = at;
        p.blink = n == 1;
    }
    return b.done();
}

constexpr double kick_deck = 42;  // kick scooter deck row, a pixel off the ground

Pose scooter_pose(Build build, std::string_view frame) {
    Builder b(Rig::scooter, build, frame);
    Pose& p = b.p;
    const double on_deck = kick_deck - 3;  // shoes on the deck fill rows 40-41
    const double upright = on_deck - b.m.thigh - b.m.shin;
    const int ride = frame_number(frame, "ride");
    const P grip{29.5, 29.5};
    const int n = frame.empty() ? 0 : frame.back() - '0';
    if (ride >= 0) {
        // One kick per cycle: the near foot lands ahead on the ground, pushes back by exactly
        // one step a frame while the deck knee bends, then rides behind as the scooter glides.
        struct Kick {
            double x, lift, drop;
        };
        static constexpr std::array<Kick, 8> kick = {{{24, 0, 2.2},
                                                       {21, 0, 2.2},
                                                       {18.5, 1, 1.2},
                                                       {17, 3, 0.2},
                                                       {17.5, 3.5, 0},
                                                       {19, 3, 0},
                                                       {21.5, 2, 0.6},
                                                       {23.5, 1, 1.5}}};
        // ride indexes the table directly, so riding frames must be 0–7. The near foot is down in
        // frames 0 and 1, moving from 24 to 21, while `drop` lowers the hip by 2.2 to bend the
        // deck knee. The foot then lifts, trails back to 17 and swings forward again.
        const Kick& k = kick[std::size_t(ride)];
        p.hip = {22.5, upright + k.drop};
        b.lean(0.18);
        b.leg(0, {22, on_deck});
        b.leg(1, {k.x, ankle_ground - k.lift}, k.lift > 0);
        p.wheel = ride;
    } else if (frame.starts_with("hop_wave")) {
        // hop_wave frame 0 crouches a pixel with the feet still on the deck, because the lift is
        // max(up, 0). Frames 1 and 2 rise 2.5 and 1.5 with both feet off the deck on tiptoe.
        const double up = n == 0 ? -1 : (n == 1 ? 2.5 : 1.5);
        p.hip = {22.5, upright - up};
        b.lean(0.05);
        b.leg(0, {21, on_deck - std::max(up, 0.0)}, up > 0);
        b.leg(1, {24, on_deck - std::max(up, 0.0)}, up > 0);
        p.mouth = n == 0 ? 1 : 2;
    } else {
        // Stopped: both feet on the deck.
        p.hip = {22.5, upright};
        b.lean(0.08);
        if (frame == "stand1") {
            p.neck.y -= 1;
            b.place_head();
        }
        b.leg(0, {21, on_deck});
        b.leg(1, {24, on_deck});
    }
    b.arm(1, grip);
    b.arm(0, grip + P{-0.5, 0});
    p.near_carries = false;
    p.blink = frame == "blink";
    // The grip set just above is overridden by the wave. hop_wave frames 1 and 2 reuse wave frames
    // 0 and 1, and the max keeps the larger mouth value hop_wave already set.
    if (frame.starts_with("wave") || (frame.starts_with("hop_wave") && n > 0)) {
        const int w = frame.starts_with("wave") ? n : n - 1;
        b.wave(w);
        p.mouth = std::max(p.mouth, 1);
    }
    return b.done();
}

}  // namespace

P pet_low_hand(Build build) {
    // These are offsets from the anchor, not cell coordinates; walker_act adds the anchor before
    // aiming.
    return build == Build::kid ? P{9, -6} : P{11, -8};
}
P pet_high_hand() { return {9, -20}; }

std::string_view rig_name(Rig r) {
    switch (r) {
    case Rig::walker: return "walker";
    case Rig::runner: return "runner";
    case Rig::kid: return "kid";
    case Rig::bike: return "bike";
    case Rig::escooter: return "escooter";
    case Rig::scooter: return "scooter";
    }
    return "walker";
}

bool rides(Rig r) { return r == Rig::bike || r == Rig::escooter || r == Rig::scooter; }

// Riding rigs name their eight cycle frames ride0–ride7 and the others walk0–walk7; the pose
// functions match these same prefixes.
std::string_view cycle_name(Rig r) { return rides(r) ? "ride" : "walk"; }

std::vector<std::string> rig_acts(Rig r) {
    switch (r) {
    case Rig::walker:
        return {"wave",      "bow",         "photo",  "phone_bow", "phone_look", "sneeze",
                "back_stretch", "beckon", "pet_low", "pet_high",  "tug",        "talk"};
    case Rig::kid: return {"wave", "hop_wave", "pet_low", "beckon", "sneeze"};
    case Rig::runner: return {"wave"};
    case Rig::bike: return {"wave"};
    case Rig::escooter: return {"wave", "photo"};
    case Rig::scooter: return {"wave", "hop_wave"};
    }
    return {};
}

std::vector<std::string> act_frames(Rig, std::string_view act) {
    const int count = act == "hop_wave" ? 3 : 2;
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(fmt::format("{}{}", act, i));
    return out;
}

// Frames come in this order: three idle frames, eight cycle frames, then each act's frames in
// rig_acts order. That is 3 + 8 + 24 = 35 frames for a walker and 3 + 8 + 11 = 22 for a kid.
std::vector<std::string> rig_frames(Rig r) {
    std::vector<std::string> out = {"stand", "stand1", "blink"};
    for (int i = 0; i < 8; ++i) out.push_back(fmt::format("{}{}", cycle_name(r), i));
    for (const std::string& act : rig_acts(r))
        for (std::string& f : act_frames(r, act)) out.push_back(std::move(f));
    return out;
}

Pose pose_of(Rig rig, Build build, std::string_view frame) {
    switch (rig) {
    case Rig::bike: return bike_pose(build, frame);
    case Rig::escooter: return escooter_pose(build, frame);
    case Rig::scooter: return scooter_pose(build, frame);
    case Rig::walker:
    case Rig::runner:
    case Rig::kid: break;
    }
    // Runners differ from walkers only in their cycle; their stand and wave frames come from
    // walker_act.
    const int walk = frame_number(frame, "walk");
    if (walk >= 0 && rig == Rig::runner) return running(build, frame, walk);
    if (walk >= 0) return walking(rig, build, frame, walk);
    return walker_act(rig, build, frame);
}

Pose shifted(const Pose& p, P by) {
    Pose q = p;
    // Every stored point moves, including the hold alternatives, the far case and the gadget.
    // dog_x takes only the x part, and dog_k is left unchanged.
    for (P* v : {&q.hip, &q.neck, &q.head, &q.gadget_at, &q.far_case.shoulder, &q.far_case.elbow,
                 &q.far_case.hand})
        *v = *v + by;
    for (Leg& l : q.legs)
        for (P* v : {&l.hip, &l.knee, &l.ankle}) *v = *v + by;
    for (Arm& a : q.arms)
        for (P* v : {&a.shoulder, &a.elbow, &a.hand}) *v = *v + by;
    for (Arm& a : q.near_hold)
        for (P* v : {&a.shoulder, &a.elbow, &a.hand}) *v = *v + by;
    q.dog_x += by.x;
    return q;
}

void reach(Pose& p, int arm, P hand) {
    // Re-aims an existing arm from its current shoulder. The elbow always bends backwards here,
    // since there is no elbow-down option.
    const Measure m = measure(p.build);
    Arm& a = p.arms[std::size_t(arm)];
    a.hand = reach_to(a.shoulder, hand, m.upper, m.fore);
    a.elbow = joint(a.shoulder, a.hand, m.upper, m.fore, false);
}

P hand_offset(Rig rig, Build build, std::string_view frame) {
    const Pose p = pose_of(rig, build, frame);
    // Uses the near arm (index 1). std::round sends halves away from zero, unlike px: a hand at x
    // 34.5 rounds to 35 before the anchor is subtracted.
    return {std::round(p.arms[1].hand.x) - anchor_x, std::round(p.arms[1].hand.y) - anchor_y};
}

}  // namespace kumiro::art::people
