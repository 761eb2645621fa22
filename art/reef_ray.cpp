// Rays, seen from the side and a little above so the disc shows: a stingray that naps flat on
// the sand and glides with a ripple, and an eagle ray with a domed head, a duck-bill snout
// and pointed wings that beat slowly. The back takes the body colour, a white belly edge
// shows while swimming; spots, dots or rings in the marking colour; a whip or a short tail.
#include <cmath>
#include <numbers>

#include "art/reef_critters.hpp"

namespace kumiro::art::critters {
namespace {

enum Dim { pattern, tail };
namespace pat {
enum { none, plain, spots, rings, dots };
}
namespace tl {
enum { none, whip, shorter };
}

const Family& shape() {
    static const Family f = [] {
        Family out;
        out.name = "reef_ray";
        out.size = {56, 26};
        out.anchor = {26, 14};
        out.dims = {{"pattern", {"none", "plain", "spots", "rings", "dots"}},
                    {"tail", {"none", "whip", "short"}}};
        out.rigs = {{"sting", {"rest", "glide0", "glide1", "glide2", "glide3"}},
                    {"eagle", {"glide0", "glide1", "glide2", "glide3"}}};
        return out;
    }();
    return f;
}

// The disc's outline per frame: its extent, its middle line and how far the far (upper) and
// near (lower) wing edges stand from it. A beat lifts both wing edges, then lowers them.
struct Disc {
    int back, front, middle;
    double far_edge, near_edge, beat, point;
    bool eagle, resting;
};

Disc disc(const std::string& rig, const std::string& frame) {
    const int k = frame == "rest" ? 0 : frame.back() - '0';
    const double beats[4] = {0, 1, 0, -1};
    if (rig == "eagle")
        return {-15, 11, 0, 6.5, 4.0, 2.2 * beats[k], 2.2, true, false};
    if (frame == "rest") return {-10, 10, -2, 3.2, 1.2, 0, 1.0, false, true};
    return {-10, 10, -3, 3.6, 2.2, 1.0 * beats[k], 1.0, false, false};
}

// The wing's reach across the disc at column x: 0 at the ends, 1 at the widest point (a
// little forward of the middle); `point` > 1 sharpens the wingtips.
double reach(const Disc& d, int x) {
    const double t = (x - d.back + 0.5) / double(d.front - d.back + 1);
    const double peak = d.eagle ? 0.42 : 0.55;
    const double s = t < peak ? t / peak : (1 - t) / (1 - peak);
    return std::pow(std::sin(std::clamp(s, 0.0, 1.0) * std::numbers::pi / 2), d.point);
}

Canvas body(const std::string& rig, const std::string& frame) {
    const Disc d = disc(rig, frame);
    const Tones& t = tone();
    Pen p(shape());
    for (int x = d.back; x <= d.front; ++x) {
        const double r = reach(d, x);
        const double lift = d.beat * r * r;
        const int top = int(std::lround(d.middle - 0.6 - d.far_edge * r - lift));
        const int bottom = int(std::lround(d.middle + 0.4 + d.near_edge * r - lift));
        for (int y = top; y <= bottom; ++y) p.dot(x, y, t.base);
    }
    if (d.eagle) {
        // The head stands out in front of the wings, with its duck-bill snout.
        p.rows(d.front - 1, d.middle - 2, {"bbbb.", "bbbbb", "bbbbbb", ".bbb.."}, {{'b', t.base}});
    } else {
        p.rows(d.front - 1, d.middle - 1, {"bb", "b."}, {{'b', t.base}});
    }
    if (d.resting)
        for (int x = -30; x < 30; ++x) p.dot(x, 0, 0);  // flat on the sand: nothing below
    shade(p.canvas());
    outline(p.canvas());
    return p.canvas();
}

void draw_body(Layers& out, const std::string& rig, const std::string& frame, const Choices&) {
    const Disc d = disc(rig, frame);
    const Tones& t = tone();
    const Canvas b = body(rig, frame);
    add(out, slot::body, 10, b);
    // The belly's white edge under the near wing, while it swims.
    if (!d.resting) {
        Pen belly(shape());
        const Canvas in = interior(b, t.base);
        for (int y = 1; y < in.height - 1; ++y)
            for (int x = 0; x < in.width; ++x)
                if (in.get(x, y) && !in.get(x, y + 1)) belly.canvas().set(x, y, t.base);
        add(out, slot::pale, 11, belly.canvas());
    }
    // Eyes high on the head, a breathing hole (spiracle) behind each.
    Pen eyes(shape());
    const int ex = d.eagle ? d.front + 1 : d.front - 4;
    const int ey = d.eagle ? d.middle - 2 : d.middle - (d.resting ? 2 : 3);
    eyes.dot(ex, ey, t.eye);
    if (!d.eagle) eyes.dot(ex + 2, ey + (d.resting ? 0 : 1), t.eye);
    add(out, slot::white, 30, eyes.canvas());
}

void draw_pattern(Layers& out, const std::string& rig, const std::string& frame, const Choices& ch) {
    const Disc d = disc(rig, frame);
    const Tones& t = tone();
    const Canvas b = body(rig, frame);
    Pen p(shape());
    // Marks scattered over the back on a fixed jittered grid, clear of the outline.
    const int step = ch[pattern] == pat::dots ? 3 : (ch[pattern] == pat::rings ? 5 : 4);
    for (int gx = d.back + 2; gx <= d.front - 1; gx += step)
        for (int gy = -12; gy <= 6; gy += ch[pattern] == pat::dots ? 2 : 3) {
            const int jx = ((gx * 7 + gy * 13) & 3) - 1, jy = (gx * 5 + gy * 3) & 1;
            const int x = gx + jx, y = gy + jy + (d.eagle ? 0 : -1);
            switch (ch[pattern]) {
                case pat::spots:
                    p.dot(x, y, t.base);
                    if ((gx + gy) & 1) p.dot(x + 1, y, t.base);
                    break;
                case pat::dots: p.dot(x, y, t.lit); break;
                case pat::rings:
                    p.rows(x - 1, y - 1, {".b.", "b.b", ".b."}, {{'b', t.base}});
                    break;
                default: return;
            }
        }
    // Only on the back: the white belly edge keeps clear.
    Canvas back = interior(b, t.base);
    for (int y = 1; y < back.height - 1; ++y)
        for (int x = 0; x < back.width; ++x)
            if (back.get(x, y) && !back.get(x, y + 1) && !d.resting) back.set(x, y, 0);
    Canvas marks = masked(p.canvas(), b);
    marks = masked(marks, back);
    add(out, slot::marking, 12, marks);
}

void draw_tail(Layers& out, const std::string& rig, const std::string& frame, const Choices& ch) {
    if (ch[tail] == tl::none) return;
    const Disc d = disc(rig, frame);
    const Tones& t = tone();
    const int k = frame == "rest" ? 0 : frame.back() - '0';
    Pen p(shape());
    const int length = ch[tail] == tl::whip ? (d.eagle ? 22 : 13) : (d.eagle ? 7 : 5);
    // A thin tail from the back of the disc; the whip sways as the ray swims and lies along
    // the sand when it rests.
    const int wave[4] = {0, 1, 0, -1};
    int px = d.back, py = d.middle;
    for (int i = 1; i <= length; ++i) {
        const int x = d.back - i;
        int y = d.middle;
        if (!d.resting) y += int(std::lround(wave[(k + i / 6) % 4] * std::min(1.0, i / 8.0)));
        else y = -1;
        p.line({px, py}, {x, y}, i < 3 ? t.shade : t.deep);
        px = x;
        py = y;
    }
    // A stingray's barb near the base.
    if (!d.eagle && ch[tail] == tl::whip) p.dot(d.back - 4, (d.resting ? -1 : d.middle) - 1, t.deep);
    add(out, slot::body, 8, p.canvas());
}

}  // namespace

Family ray_family() {
    Family f = shape();
    f.groups = {{{}, draw_body}, {{pattern}, draw_pattern}, {{tail}, draw_tail}};
    f.preview_colours = {{0xc0aa78, 0x468ce6, 0xd9d9d9, 0xfafafa},
                         {0x2c3454, 0xf0f0ec, 0xd9d9d9, 0xfafafa},
                         {0x7a6a5a, 0x22222e, 0xd9d9d9, 0xfafafa},
                         {0x5a7a8a, 0xf6d440, 0xd9d9d9, 0xfafafa}};
    return f;
}

}  // namespace kumiro::art::critters
