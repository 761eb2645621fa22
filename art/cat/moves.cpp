// On four legs (and sometimes two): standing, the gaits, the hunt, stretches and tumbles.
#include <cmath>

#include "art/cat/poses.hpp"

namespace kumiro::art::cat {
namespace {

constexpr double pi = 3.14159265358979323846;

double frac(double v) { return v - std::floor(v); }

}  // namespace

Canvas stand(const Quad& q) {
    Figure f;
    draw_quad(f, q);
    return f.finish();
}

Quad standing(std::int32_t breath, std::int32_t tail) {
    Quad q;
    q.depth += breath * 0.35;
    q.chest += breath * 0.5;
    q.head.y += breath * 0.5;
    // The tail's tip sways: -1 back, 0, +1 forward over her back.
    q.tail.path.p2.x += tail;
    q.tail.path.p3.x += tail * 2.0;
    q.tail.path.p3.y -= std::abs(tail) * 0.5;
    return q;
}

// A gait cycle of eight frames. Each foot is planted for part of the cycle and slides back
// under her at the walking speed, then swings forward lifted; walk and trot differ in
// which feet move together, how long they stay down and how far they reach.
Quad gait(std::int32_t frame, bool trot) {
    Quad q;
    const double t = frame / 8.0;
    // Planted feet travel back exactly as fast as she moves, so they stay put on the ground.
    const double duty = trot ? 0.46 : 0.62;
    const double cycle = 8 * (trot ? trot_step_ms : walk_step_ms) / 1000.0;
    const double reach = (trot ? trot_speed : walk_speed) * cycle * duty / 2;
    const double lift = trot ? 3.2 : 2.4;
    struct Foot {
        V at;
        bool swinging;
        double u;  // how far through its own stance (0..1) or swing (0..1)
    };
    auto foot = [&](double phase, double home) {
        const double u = frac(t + phase);
        if (u < duty) return Foot{V{home + reach - 2 * reach * (u / duty), 1}, false, u / duty};
        const double s = (u - duty) / (1 - duty);
        const double eased = 0.5 - 0.5 * std::cos(pi * s);
        return Foot{V{home - reach + 2 * reach * eased, 1 + lift * std::sin(pi * s)}, true, s};
    };
    // Near hind, near fore, far hind, far fore.
    const double nh = 0, nf = trot ? 0.5 : 0.25, fh = 0.5, ff = trot ? 0.0 : 0.75;
    const Foot hind[2] = {foot(nh, -10.5), foot(fh, -12.0)};
    const Foot front[2] = {foot(nf, 7.5), foot(ff, 6.0)};
    // A fore leg folds at the wrist as it swings, the paw trailing; a hind foot pushes off
    // with the heel rising and trails behind until it swings through.
    q.front_bone = 9.0;
    q.front_lower = 5.0;
    for (std::size_t i = 0; i < 2; ++i) {
        q.front[i] = front[i].at;
        q.front_bend[i] = front[i].swinging ? 1 : -1;
        q.hind[i] = hind[i].at;
        q.hind_foot[i] = hind[i].swinging ? -2.3 + 1.1 * hind[i].u : -1.2 - 0.9 * hind[i].u;
    }
    // The body rides a little higher between footfalls; the head nods with it.
    const double bob = trot ? (frame % 4 == 1 || frame % 4 == 2 ? 1.0 : 0.0)
                            : (frame % 4 == 2 ? 0.5 : 0.0);
    q.hip.y += bob;
    q.shoulder.y += bob;
    q.head.y += bob - (trot ? 1.0 : 0.0);
    q.head.x += trot ? 1.0 : 0.0;
    const double sway = std::sin(2 * pi * t);
    if (trot) {
        // Tail out behind and up, streaming a little.
        q.tail.path = Curve{{-15, 17 + bob}, {-20, 18 + bob}, {-24, 22 + bob + sway * 0.5},
                            {-25, 26 + bob + sway}};
        q.arch = 1.5;
    } else {
        q.tail.path.p2.x += sway * 0.8;
        q.tail.path.p3.x += sway * 1.5;
        q.tail.path.p3.y += bob;
        q.tail.path.p0.y += bob;
    }
    return q;
}

Quad crouch(std::int32_t frame) {
    Quad q;
    // Low in front, rear up and swaying, eyes wide on the prey.
    const double sway[4] = {0, -1, 0, 1};
    const double s = sway[frame % 4];
    q.shoulder = {6, 9.5};
    q.hip = {-9 + s, 12.5 + std::abs(s) * 0.8};
    q.front = {V{11, 1}, V{9, 1}};
    q.hind = {V{-9.5, 1}, V{-12, 1}};
    q.arch = 1.2;
    q.head = {12.5, 14};
    q.face.eyes = Eyes::Wide;
    q.tail.path = Curve{{-13.5, 13}, {-18, 12}, {-22, 9}, {-26, 9.5 + s}};
    q.tail.r0 = 1.9;
    return q;
}

Quad leap(std::int32_t frame) {
    Quad q;
    q.face.eyes = Eyes::Wide;
    if (frame == 0) {
        // Launching: hind legs still pushing, fore legs reaching.
        q.shoulder = {8, 17};
        q.hip = {-7, 12};
        q.front = {V{18.5, 17}, V{17, 15}};
        q.front_bend = {1, 1};
        q.hind = {V{-16, 3}, V{-14, 2}};
        q.hind_foot = {-2.6, -2.6};
        q.head = {15, 23};
        q.tilt = 0.1;
        q.tail.path = Curve{{-11, 14}, {-17, 14}, {-21, 16}, {-26, 19}};
    } else {
        // Stretched out full length in the air.
        q.shoulder = {7, 14};
        q.hip = {-8, 14};
        q.arch = 1.0;
        q.front = {V{20.5, 11}, V{19, 9.5}};
        q.front_bend = {1, 1};
        q.hind = {V{-19, 9.5}, V{-17.5, 7.5}};
        q.hind_foot = {3.0, 2.9};
        q.head = {15, 19};
        q.tail.path = Curve{{-12, 16}, {-17, 17}, {-21, 19}, {-27, 21}};
    }
    return q;
}

Quad land(std::int32_t frame) {
    Quad q;
    if (frame == 0) {
        // Fore paws down first, the rear still coming down.
        q.shoulder = {6, 10};
        q.hip = {-8, 15};
        q.front = {V{10, 1}, V{8, 1}};
        q.hind = {V{-10, 6}, V{-12, 7}};
        q.hind_foot = {-1.6, -1.6};
        q.head = {12, 16};
        q.tail.path = Curve{{-12, 17}, {-16, 20}, {-20, 22}, {-24, 24}};
    } else {
        // All four down, knees giving.
        q.shoulder = {6, 12};
        q.hip = {-9, 12.5};
        q.front = {V{9, 1}, V{6, 1}};
        q.hind = {V{-10, 1}, V{-12.5, 1}};
        q.head = {12.5, 18.5};
        q.tail.path = Curve{{-13.5, 13}, {-19, 15}, {-21, 20}, {-20, 24}};
    }
    return q;
}

Quad stretch(std::int32_t frame) {
    Quad q;
    q.tail.path = Curve{{-14, 19}, {-17, 25}, {-16, 31}, {-12, 33}};
    if (frame == 0) {
        q.shoulder = {7, 11};
        q.hip = {-9, 16};
        q.front = {V{13, 1}, V{11, 1}};
        q.head = {13, 16};
        q.face.eyes = Eyes::Half;
    } else {
        // Chest to the ground, fore legs long in front, rear high.
        q.shoulder = {7, 7.5};
        q.hip = {-9, 17};
        q.arch = 0.5;
        q.front = {V{18, 1.5}, V{16, 1.5}};
        q.front_bend = {1, 1};
        q.head = {14, 11};
        q.tilt = 0.25;
        q.face.eyes = Eyes::Shut;
        if (frame == 2) q.face.mouth = Mouth::Wide;
        if (frame == 3) q.tail.path.p3 = {-10, 32};
    }
    return q;
}

Quad lean(std::int32_t frame) {
    Quad q = standing(0, 0);
    // Pushing her cheek into a hand: head up and forward, eyes shut, tail up and happy.
    const double rub[4] = {0, 0.5, 1, 0.5};
    q.shoulder = {6.5, 16};
    q.head = {14, 24 + rub[frame % 4]};
    q.tilt = 0.3 + rub[frame % 4] * 0.12;
    q.face.eyes = Eyes::Shut;
    q.face.ears = frame % 4 == 2 ? Ears::Back : Ears::Up;
    q.tail.path = Curve{{-15, 18}, {-19, 22}, {-19, 29}, {-15 - rub[frame % 4], 31}};
    return q;
}

Quad butt_up(std::int32_t frame) {
    Quad q;
    // Rear raised into the stroke, tail straight up with its tip curling.
    q.hip = {-10, 18 + (frame % 2) * 0.5};
    q.shoulder = {6, 14.5};
    q.hind = {V{-10.5, 1}, V{-13.5, 1}};
    q.head = {12.5, 21};
    q.tilt = 0.15;
    q.face.eyes = Eyes::Happy;
    const double tip = frame % 2 == 0 ? 0 : 1.5;
    q.tail.path = Curve{{-14, 20}, {-15, 26}, {-15, 32}, {-13 + tip, 36}};
    return q;
}

Quad startled(std::int32_t frame) {
    Quad q;
    // The arched, puffed-up sideways cat: legs stiff and tall, back humped high, tail a
    // bottle brush standing straight up.
    q.puffed = true;
    q.hip = {-8, 17};
    q.shoulder = {4.5, 17};
    q.arch = frame == 0 ? 6.0 : 8.0;
    q.depth = 4.4;
    q.front = {V{7.5, 1}, V{5.5, 1}};
    q.hind = {V{-11, 1}, V{-9, 1}};
    q.hind_foot = {-1.4, -1.4};
    q.head = {11.5, 20};
    q.tilt = -0.1;
    q.face.eyes = Eyes::Wide;
    q.face.ears = Ears::Flat;
    q.face.mouth = frame == 0 ? Mouth::Shut : Mouth::Open;
    q.tail.path = Curve{{-12, 21}, {-14, 26}, {-14, 31}, {-12.5, 36}};
    return q;
}

Quad swat(std::int32_t frame) {
    Quad q;
    // Up on her hind legs, batting at something above her.
    q.hind = {V{-6, 1}, V{-9, 1}};
    q.front_bend = {1, 1};
    q.face.eyes = Eyes::Wide;
    q.tail.path = Curve{{-10, 7}, {-16, 5}, {-20, 4}, {-24, 6}};
    if (frame == 0) {
        q.hip = {-7, 9};
        q.shoulder = {1, 21};
        q.front = {V{8, 22}, V{6, 19}};
        q.head = {6, 28};
        q.tilt = 0.3;
    } else if (frame == 1) {
        q.front_up = {true, false};
        q.hip = {-5.5, 10};
        q.shoulder = {-1, 24};
        q.front = {V{9, 40}, V{7, 31}};
        q.head = {3.5, 31};
        q.tilt = 0.6;
    } else {
        q.hip = {-5.5, 10};
        q.shoulder = {0, 23.5};
        q.front = {V{11, 27}, V{6, 28}};
        q.head = {5, 31};
        q.tilt = 0.35;
    }
    return q;
}

Quad tumble() {
    Quad q;
    // Legs flung out, eyes wide: turned a quarter at a time, she tumbles.
    q.hip = {-8, 23};
    q.shoulder = {6, 23};
    q.front = {V{11, 14}, V{14, 19}};
    q.hind = {V{-14, 14}, V{-17, 18}};
    q.hind_foot = {-2.0, -2.4};
    q.head = {12, 30};
    q.face.eyes = Eyes::Wide;
    q.face.mouth = Mouth::Open;
    q.face.ears = Ears::Flat;
    q.tail.path = Curve{{-12, 25}, {-18, 29}, {-20, 33}, {-17, 37}};
    return q;
}

Quad righting() {
    Quad q;
    // Turned the right way up at last, all four legs stretched down for the ground.
    q.hip = {-8, 17};
    q.shoulder = {6, 18};
    q.front = {V{10, 4}, V{8, 5.5}};
    q.hind = {V{-11, 3}, V{-13, 4.5}};
    q.hind_foot = {-1.6, -1.6};
    q.head = {12, 25};
    q.tilt = -0.1;
    q.face.eyes = Eyes::Wide;
    q.face.ears = Ears::Back;
    q.tail.path = Curve{{-12, 19}, {-18, 22}, {-21, 27}, {-19, 31}};
    q.tail.bushy = true;
    return q;
}

Canvas falling(std::int32_t quarter) { return turned(stand(tumble()), quarter); }

}  // namespace kumiro::art::cat
