// Her poses, one per frame the reef shows. Positions are offsets from the anchor (the rock
// under her middle): x to the right, y up.
#include <cmath>
#include <numbers>

#include "art/reef/octopus.hpp"

namespace kumiro::art::octopus {

// Twenty names. pose_of reads each name's prefix and last digit, so a new name needs a matching
// branch there or it falls back to the plain resting pose.
const std::vector<std::string>& frame_names() {
    static const std::vector<std::string> names = {
        "idle0", "idle1", "idle2",  "idle3",  "crawl0", "crawl1", "crawl2", "crawl3",
        "jet0",  "jet1",  "jet2",   "peek0",  "peek1",  "sleep0", "sleep1", "curl0",
        "curl1", "startle", "reach0", "reach1"};
    return names;
}

namespace {

// The oval's tilt is in radians (inside uses its cosine and sine) and defaults to 0 for an upright
// oval.
Oval oval(double dx, double dy, double rx, double ry, double tilt = 0) { return {at(dx, dy), rx, ry, tilt}; }

// Arguments in order: base, bend (the curve's control point), end, curl (radians the tip turns,
// its sign choosing the direction), curl radius, base width, and the far flag.
Arm arm(P base, P bend, P end, double curl, double r, double w, bool far = false) {
    return {at(base.x, base.y), at(bend.x, bend.y), at(end.x, end.y), curl, r, w, far};
}

P eyes_at(double dx, double dy) { return at(dx, dy); }

// Resting: a round mantle leaning back, arms spread on the rock with their tips curling up.
// `breath` swells the mantle, `curl` winds the tips a little further.
Pose resting(double breath, double curl, double reach) {
    Pose p;
    // breath 1 raises the mantle's centre by 0.5 and its vertical radius from 8 to 8.5.
    p.mantle = oval(-2, 18.5 + breath * 0.5, 8.5, 8 + breath * 0.5, -0.3);
    p.face = oval(2, 12, 8.5, 5.5);
    p.web = oval(0, 6.5, 9.5, 3.5);
    p.eyes = eyes_at(1, 18);
    // Four far arms come first, then four near ones. Each left arm mirrors a right arm, with x
    // negated and the curl's sign flipped. curl is subtracted from negative curls and added to
    // positive ones, so it always winds a tip further. reach moves the outermost ends outwards.
    p.arms = {
        arm({8, 10}, {14, 9}, {17 + reach, 6}, -2.6 - curl, 1.8, 2.6, true),
        arm({3, 8}, {8, 4}, {11, 3}, -2.0 - curl, 1.5, 2.4, true),
        arm({-3, 8}, {-8, 4}, {-11, 3}, 2.0 + curl, 1.5, 2.4, true),
        arm({-8, 10}, {-14, 9}, {-17 - reach, 6}, 2.6 + curl, 1.8, 2.6, true),
        arm({-7, 8}, {-12, 2}, {-15 - reach, 2}, 3.4 + curl, 2.0, 3.2),
        arm({-3, 6}, {-5, 1}, {-9, 1.2}, 2.2 + curl, 1.6, 3.0),
        arm({2, 6}, {4, 1}, {8, 1.2}, -2.2 - curl, 1.6, 3.0),
        arm({6, 8}, {12, 2}, {15 + reach, 2}, -3.4 - curl, 2.0, 3.2),
    };
    return p;
}

Pose crawling(int i) {
    // a advances a quarter turn per frame, so (s, c) run (0,1), (1,0), (0,-1), (-1,0) for i =
    // 0..3, up to rounding. The max(0, s) terms act on only half the cycle: the first arm's end is
    // (19, 7) at i = 1 but (15, 5) at i = 3.
    const double a = i * std::numbers::pi / 2;
    const double s = std::sin(a), c = std::cos(a);
    Pose p;
    // Odd frames lift the mantle, face and eyes by 1 and the web by 0.5.
    const double bob = (i % 2) ? 1 : 0;
    p.mantle = oval(-4, 16 + bob, 8.5, 7.5, -0.5);
    p.face = oval(2, 11 + bob, 8, 5.2);
    p.web = oval(0, 6 + bob * 0.5, 10, 3.2);
    p.eyes = eyes_at(1, 17 + bob);
    // Front arms reach ahead and pull; back arms push off, in turn.
    p.arms = {
        arm({8, 10}, {13, 8 + s}, {17 + 2 * s, 5 + std::max(0.0, s) * 2}, -2.4, 1.6, 2.5, true),
        arm({3, 8}, {8, 3}, {11 + c, 1.5}, -1.6, 1.4, 2.3, true),
        arm({-3, 8}, {-8, 3}, {-11 + c, 1.5}, 1.6, 1.4, 2.3, true),
        arm({-8, 10}, {-13, 7}, {-17 - 2 * s, 4 - std::max(0.0, -s)}, 2.2, 1.6, 2.5, true),
        arm({-7, 8}, {-12, 2}, {-16 + 2 * c, 1.5}, 2.6 + 0.6 * c, 1.8, 3.1),
        arm({-3, 6}, {-5, 1}, {-9 - s, 1.2}, 1.8, 1.5, 2.9),
        arm({2, 6}, {5, 1}, {9 - c, 1.2 + std::max(0.0, -c) * 1.5}, -1.8, 1.5, 2.9),
        arm({6, 8}, {12, 3 + std::max(0.0, -s) * 2}, {16 - 2 * s, 1.5 + std::max(0.0, -s) * 2}, -2.6 - 0.6 * s,
            1.8, 3.1),
    };
    return p;
}

// Jetting mantle first with the arms trailing: open (1) at the start of a pulse, sweeping
// shut (2) as she pushes, and streamed out behind her (0) while she glides.
Pose jetting(int i) {
    Pose p;
    // Three pulse phases are chosen by i, and any i other than 1 or 2 takes the glide. The web is
    // never assigned here, so it keeps whatever value Pose p started with.
    if (i == 1) {
        // The mantle sits ahead at x 6, with the face and eyes behind it. Every arm base is at
        // negative x, so the arms trail to the left.
        p.mantle = oval(6, 22, 8.5, 7.5, 0.05);
        p.face = oval(-2, 21.5, 5.5, 5.5);
        p.eyes = eyes_at(-4, 24);
        p.arms = {
            arm({-5, 26}, {-10, 30}, {-14, 31}, 2.2, 1.6, 2.4, true),
            arm({-6, 18}, {-11, 13}, {-15, 11}, -2.2, 1.6, 2.4, true),
            arm({-5, 24}, {-12, 27}, {-18, 27}, 1.6, 1.5, 2.3, true),
            arm({-5, 19}, {-12, 17}, {-18, 15}, -1.6, 1.5, 2.3, true),
            arm({-4, 25}, {-9, 31}, {-15, 33}, 2.4, 1.6, 2.8),
            arm({-6, 22}, {-13, 24}, {-19, 24}, 1.2, 1.4, 2.7),
            arm({-6, 20}, {-13, 19}, {-19, 18}, -1.2, 1.4, 2.7),
            arm({-4, 17}, {-9, 12}, {-15, 9}, -2.4, 1.6, 2.8),
        };
    } else if (i == 2) {
        // Shut phase: the mantle flattens (ry 7.5 to 6.2), and the arms sweep further back, ending
        // near x -19 to -21 with smaller curls.
        p.mantle = oval(6, 22, 9.5, 6.2, 0.05);
        p.face = oval(-2, 21.5, 5, 5);
        p.eyes = eyes_at(-4, 24);
        p.arms = {
            arm({-5, 25}, {-12, 28}, {-19, 28}, 1.4, 1.4, 2.4, true),
            arm({-5, 19}, {-12, 16}, {-19, 15}, -1.4, 1.4, 2.4, true),
            arm({-5, 23}, {-13, 24}, {-21, 24}, 0.8, 1.3, 2.3, true),
            arm({-5, 20}, {-13, 19}, {-21, 19}, -0.8, 1.3, 2.3, true),
            arm({-4, 24}, {-11, 28}, {-18, 29}, 1.8, 1.5, 2.8),
            arm({-6, 22}, {-14, 23}, {-21, 22.5}, 0.8, 1.3, 2.7),
            arm({-6, 21}, {-14, 20}, {-21, 20}, -0.8, 1.3, 2.7),
            arm({-4, 18}, {-11, 15}, {-18, 13}, -1.8, 1.5, 2.8),
        };
    } else {
        p.mantle = oval(7, 22, 9.5, 6.5, 0.02);
        p.face = oval(-1, 21.5, 5, 5);
        p.eyes = eyes_at(-3, 24);
        // Streamed out behind her, loosely: the tips part and wave a little.
        p.arms = {
            arm({-4, 24}, {-10, 27}, {-16, 30}, 1.4, 1.3, 2.4, true),
            arm({-4, 19}, {-10, 16}, {-16, 13.5}, -1.4, 1.3, 2.4, true),
            arm({-4, 23}, {-12, 25}, {-20, 27.5}, -0.6, 1.2, 2.2, true),
            arm({-4, 20}, {-12, 18}, {-20, 17}, 0.6, 1.2, 2.2, true),
            arm({-3, 23}, {-10, 26}, {-18, 28.5}, 1.2, 1.3, 2.8),
            arm({-5, 22}, {-13, 23.5}, {-22, 24.5}, -0.7, 1.2, 2.6),
            arm({-5, 21}, {-13, 20}, {-22, 20}, 0.7, 1.2, 2.6),
            arm({-3, 20}, {-10, 17}, {-18, 15}, -1.2, 1.3, 2.8),
        };
    }
    return p;
}

// Peeking out of the cave mouth: only her head and two arm tips show above the lip.
Pose peeking(int i) {
    Pose p;
    // peek1 raises mantle, face, eyes and the right arm's tip by 1, and adds 1 to that arm's curl
    // magnitude.
    const double rise = i == 1 ? 1 : 0;
    p.mantle = oval(-1, 5 + rise, 7.5, 5.5, -0.2);
    p.face = oval(1, 2.5 + rise, 7.5, 4);
    // The web is cleared, and only two arm tips are listed.
    p.web = {};
    p.eyes = eyes_at(0, 7 + rise);
    // Records a cut row one past anchor_y; the pen's clip_rows clears every row from a given row
    // down.
    p.clip_below = anchor_y + 1;
    p.arms = {
        arm({6, -1}, {10, 0}, {10, 3 + rise}, -2.6 - rise, 1.4, 2.4),
        arm({-6, -1}, {-9, 0}, {-10, 2}, 2.4, 1.3, 2.3),
    };
    return p;
}

// Asleep at the cave mouth: flattened on the rock, arms spread loose.
Pose sleeping(int i) {
    Pose p;
    // sleep1 is the slow breath: the mantle's vertical radius grows by 0.6 and its centre rises by
    // 0.3.
    const double b = i == 1 ? 0.6 : 0;
    p.mantle = oval(-6, 6.5 + b * 0.5, 9.5, 5 + b, -0.12);
    p.face = oval(3, 4.8, 7.5, 4.5);
    p.web = oval(0, 2.5, 12, 2.5);
    p.eyes = eyes_at(2, 8);
    p.arms = {
        arm({8, 4}, {14, 3}, {18, 2.5}, -1.2, 1.4, 2.4, true),
        arm({-9, 4}, {-15, 3}, {-19, 2.5}, 1.2, 1.4, 2.4, true),
        arm({4, 3}, {9, 1.5}, {13, 1.2}, -0.8, 1.3, 2.2, true),
        arm({-5, 3}, {-10, 1.5}, {-14, 1.2}, 0.8, 1.3, 2.2, true),
        arm({-7, 3}, {-13, 1}, {-17, 1.2}, 1.8, 1.5, 2.8),
        arm({-2, 2}, {-5, 1}, {-8, 1}, 1.2, 1.3, 2.6),
        arm({3, 2}, {6, 1}, {9, 1}, -1.2, 1.3, 2.6),
        arm({7, 3}, {13, 1}, {17, 1.2}, -1.8, 1.5, 2.8),
    };
    return p;
}

// Being stroked: arms wound up into curls at her sides, mantle a little squashed.
Pose curled(int i) {
    Pose p;
    // curl1 squashes the figure: the mantle's centre and vertical radius drop by 0.5, the face and
    // eyes drop by 0.5, and the two outer near arms wind 0.5 further.
    const double b = i == 1 ? 0.5 : 0;
    p.mantle = oval(-1, 17.5 - b, 9, 7.5 - b, -0.15);
    p.face = oval(2, 11.5 - b, 8.5, 5.5);
    p.web = oval(0, 6.5, 9, 3.5);
    p.eyes = eyes_at(1, 17 - b);
    // Curls here run from 4.0 to 5.5 radians, against at most 3.4 in the resting pose. trace turns
    // the tip heading by the full curl, so 4.2 is about two thirds of a circle.
    p.arms = {
        arm({8, 11}, {13, 13}, {14, 17 + b}, -4.2, 2.0, 2.6, true),
        arm({-8, 12}, {-13, 14}, {-13, 18 + b}, 4.2, 2.0, 2.6, true),
        arm({4, 8}, {9, 6}, {12, 8}, -4.0, 1.6, 2.4, true),
        arm({-4, 8}, {-9, 6}, {-12, 8}, 4.0, 1.6, 2.4, true),
        arm({-6, 7}, {-11, 2}, {-13, 6 - b}, 5.0 + b, 2.2, 3.2),
        arm({-2, 6}, {-4, 1}, {-7, 2}, 4.0, 1.5, 2.8),
        arm({2, 6}, {4, 1}, {7, 2}, -4.0, 1.5, 2.8),
        arm({6, 7}, {11, 2}, {13, 6 - b}, -5.0 - b, 2.2, 3.2),
    };
    return p;
}

// Startled: drawn up tall, eyes wide, arms flung out stiff.
Pose startled() {
    Pose p;
    p.mantle = oval(-1, 22, 8, 9.5, -0.1);
    p.face = oval(1, 15, 8, 5.5);
    p.web = oval(0, 9, 9, 4);
    p.eyes = eyes_at(0, 19);
    // The only pose in this file that sets eye_shape.
    p.eye_shape = EyeShape::wide;
    // The curl signs are the reverse of resting, with the right arms positive, so the tips turn
    // the other way; small magnitudes keep the arms nearly straight.
    p.arms = {
        arm({8, 12}, {14, 14}, {19, 16}, 0.8, 1.4, 2.4, true),
        arm({-8, 12}, {-14, 14}, {-19, 16}, -0.8, 1.4, 2.4, true),
        arm({4, 9}, {10, 7}, {15, 7}, 0.6, 1.3, 2.3, true),
        arm({-4, 9}, {-10, 7}, {-15, 7}, -0.6, 1.3, 2.3, true),
        arm({-6, 9}, {-12, 3}, {-18, 1.5}, -0.7, 1.5, 3.0),
        arm({-2, 8}, {-5, 2}, {-9, 1}, -0.5, 1.3, 2.8),
        arm({2, 8}, {5, 2}, {9, 1}, 0.5, 1.3, 2.8),
        arm({6, 9}, {12, 3}, {18, 1.5}, 0.7, 1.5, 3.0),
    };
    return p;
}

// Reaching: leaning in, one front arm stretched forward and up, its tip curling to feel.
Pose reaching(int i) {
    // Starts from the still resting pose, so the web and arms 1 to 6 carry over; only the mantle,
    // face, eyes and arms 0 and 7 are replaced.
    Pose p = resting(0, 0, 0);
    // reach1 gives e = 1.5: the last arm's end moves from (19, 18) to (20.5, 19.5), its bend rises
    // to 12.75, and its curl grows to -3.0.
    const double e = i == 1 ? 1.5 : 0;
    p.mantle = oval(-3, 18, 8.5, 8, -0.45);
    p.face = oval(2, 12.5, 8.5, 5.5);
    p.eyes = eyes_at(1, 18.5);
    p.arms.back() = arm({6, 10}, {14, 12 + e * 0.5}, {19 + e, 18 + e}, -2.4 - e * 0.4, 1.6, 3.0);
    // The first far arm is replaced by a shorter one that ends at (16, 15).
    p.arms[0] = arm({8, 11}, {13, 12}, {16, 15}, -2.2, 1.5, 2.4, true);
    return p;
}

}  // namespace

Pose pose_of(const std::string& frame) {
    if (frame.starts_with("idle")) {
        // A four-frame breathing cycle: idle2, for example, gives breath 1, curl 0.5 and reach 1.
        static constexpr double breath[4] = {0, 1, 1, 0};
        static constexpr double curl[4] = {0, 0.25, 0.5, 0.25};
        static constexpr double reach[4] = {0, 0, 1, 1};
        // The last character is read as a digit and masked to 0..3, so a higher digit wraps
        // instead of indexing past the tables: idle7 reads as idle3.
        const int i = (frame.back() - '0') & 3;
        return resting(breath[i], curl[i], reach[i]);
    }
    if (frame.starts_with("crawl")) return crawling((frame.back() - '0') & 3);
    // % 3 covers the three phases: jet0 is the glide, jet1 opens and jet2 sweeps shut.
    if (frame.starts_with("jet")) return jetting((frame.back() - '0') % 3);
    // Two-frame poses keep only the lowest bit of the digit.
    if (frame.starts_with("peek")) return peeking((frame.back() - '0') & 1);
    if (frame.starts_with("sleep")) return sleeping((frame.back() - '0') & 1);
    if (frame.starts_with("curl")) return curled((frame.back() - '0') & 1);
    // startle has no digit, so it is matched exactly.
    if (frame == "startle") return startled();
    if (frame.starts_with("reach")) return reaching((frame.back() - '0') & 1);
    // Any unknown name falls back to the plain resting pose.
    return resting(0, 0, 0);
}

}  // namespace kumiro::art::octopus
