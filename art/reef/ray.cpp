// Rays, seen from the side and a little above so the disc shows: a stingray that naps flat on
// the sand and glides with a ripple, and an eagle ray with a domed head, a duck-bill snout
// and pointed wings that beat slowly. The back takes the body colour, a white belly edge
// shows while swimming; spots, dots or rings in the marking colour; a whip or a short tail.
#include <cmath>
#include <numbers>

#include "art/reef/critters.hpp"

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
        out.size = {56, 32};
        out.anchor = {26, 15};
        out.dims = {{"pattern", {"none", "plain", "spots", "rings", "dots"}},
                    {"tail", {"none", "whip", "short"}}};
        out.rigs = {{"sting", {"rest", "glide0", "glide1", "glide2", "glide3"}},
                    {"eagle", {"glide0", "glide1", "glide2", "glide3"}}};
        return out;
    }();
    return f;
}

// The stingray's disc per frame: its extent, its middle line and how far the far (upper)
// and near (lower) edges stand from it. A ripple lifts both edges, then lowers them.
struct Disc {
    int back, front, middle;
    double far_edge, near_edge, beat;
    bool resting;
};

int step_of(const std::string& frame) { return frame == "rest" ? 0 : frame.back() - '0'; }

Disc disc(const std::string& frame) {
    const double beats[4] = {0, 1, 0, -1};
    if (frame == "rest") return {-10, 10, -2, 3.2, 1.2, 0, true};
    return {-10, 10, -3, 3.6, 2.2, beats[step_of(frame)], false};
}

// The disc's reach across at column x: 0 at the ends, 1 at its widest, a little forward.
double reach(const Disc& d, int x) {
    const double t = (x - d.back + 0.5) / double(d.front - d.back + 1);
    const double s = t < 0.55 ? t / 0.55 : (1 - t) / 0.45;
    return std::sin(std::clamp(s, 0.0, 1.0) * std::numbers::pi / 2);
}

Canvas sting_body(const std::string& frame) {
    const Disc d = disc(frame);
    const Tones& t = tone();
    Pen p(shape());
    for (int x = d.back; x <= d.front; ++x) {
        const double r = reach(d, x);
        const double lift = d.beat * r * r;
        const int top = int(std::lround(d.middle - 0.6 - d.far_edge * r - lift));
        const int bottom = int(std::lround(d.middle + 0.4 + d.near_edge * r - lift));
        for (int y = top; y <= bottom; ++y) p.dot(x, y, t.base);
    }
    p.rows(d.front - 1, d.middle - 1, {"bb", "b."}, {{'b', t.base}});
    if (d.resting)
        for (int x = -30; x < 30; ++x) p.dot(x, 0, 0);  // flat on the sand: nothing below
    shade(p.canvas());
    outline(p.canvas());
    return p.canvas();
}

// The eagle ray: a body with a domed head and a duck-bill snout, and two pointed wings swept
// back. The far wing rises behind the body; the near one comes towards us below it and shows
// its white underside when it beats up.
int eagle_lift(const std::string& frame) {
    const int lifts[4] = {0, 3, 0, -3};
    return lifts[step_of(frame)];
}

Canvas eagle_body() {
    const Tones& t = tone();
    Pen p(shape());
    p.ellipse(-9, -3, 19, 6, t.base);
    p.rows(9, -3, {"bb...", "bbbb.", "bbbbb", ".bb.."}, {{'b', t.base}});
    shade(p.canvas());
    outline(p.canvas());
    return p.canvas();
}

Canvas eagle_wing(const std::string& frame, bool near) {
    const Tones& t = tone();
    const int l = eagle_lift(frame);
    Pen p(shape());
    if (near)
        p.polygon({{7, 1}, {-1, 7 - l}, {-9, 12 - l}, {-5, 6 - l / 2}, {-8, 1}}, t.base);
    else
        p.polygon({{7, -2}, {-1, -7 - l}, {-8, -11 - l}, {-5, -5 - l / 2}, {-8, -2}}, t.base);
    shade(p.canvas());
    outline(p.canvas());
    return p.canvas();
}

bool near_wing_up(const std::string& frame) { return eagle_lift(frame) > 0; }

void draw_body(Layers& out, const std::string& rig, const std::string& frame, const Choices&) {
    const Tones& t = tone();
    Pen eyes(shape());
    if (rig == "eagle") {
        add(out, slot::body, 8, eagle_wing(frame, false));
        add(out, slot::body, 10, eagle_body());
        add(out, near_wing_up(frame) ? slot::pale : slot::body, 11, eagle_wing(frame, true));
        eyes.dot(11, -2, t.eye);
        add(out, slot::white, 30, eyes.canvas());
        return;
    }
    const Disc d = disc(frame);
    const Canvas b = sting_body(frame);
    add(out, slot::body, 10, b);
    // The belly's white edge under the disc, while it swims.
    if (!d.resting) {
        Pen belly(shape());
        const Canvas in = interior(b, t.base);
        for (int y = 1; y < in.height - 1; ++y)
            for (int x = 0; x < in.width; ++x)
                if (in.get(x, y) && !in.get(x, y + 1)) belly.canvas().set(x, y, t.base);
        add(out, slot::pale, 11, belly.canvas());
    }
    // Eyes high on the head, a breathing hole (spiracle) behind each.
    const int ex = d.front - 4;
    const int ey = d.middle - (d.resting ? 2 : 3);
    eyes.dot(ex, ey, t.eye);
    eyes.dot(ex - 2, ey, t.eye);
    add(out, slot::white, 30, eyes.canvas());
}

// Marks on one piece of the back.
Canvas marks_on(const Canvas& piece, int which, unsigned seed) {
    const Tones& t = tone();
    switch (which) {
        case pat::spots: return speckle(piece, 5, 3, seed, t.base);
        case pat::dots: return speckle(piece, 3, 2, seed, t.lit);
        case pat::rings: {
            const Canvas centres = speckle(piece, 6, 5, seed, t.base);
            Canvas out(piece.width, piece.height);
            for (int y = 0; y < centres.height; ++y)
                for (int x = 0; x < centres.width; ++x)
                    if (centres.get(x, y)) {
                        out.set(x - 1, y, t.base);
                        out.set(x + 1, y, t.base);
                        out.set(x, y - 1, t.base);
                        out.set(x, y + 1, t.base);
                    }
            return masked(out, piece);
        }
        default: return Canvas(piece.width, piece.height);
    }
}

void draw_pattern(Layers& out, const std::string& rig, const std::string& frame, const Choices& ch) {
    const int which = ch[pattern];
    if (which == pat::none || which == pat::plain) return;
    if (rig == "eagle") {
        add(out, slot::marking, 9, marks_on(eagle_wing(frame, false), which, 1));
        add(out, slot::marking, 12, marks_on(eagle_body(), which, 2));
        if (!near_wing_up(frame)) add(out, slot::marking, 13, marks_on(eagle_wing(frame, true), which, 3));
        return;
    }
    // Only on the back: the white belly edge keeps clear.
    const Disc d = disc(frame);
    const Canvas b = sting_body(frame);
    Canvas back = b;
    const Canvas in = interior(b, tone().base);
    if (!d.resting)
        for (int y = 1; y < in.height - 1; ++y)
            for (int x = 0; x < in.width; ++x)
                if (in.get(x, y) && !in.get(x, y + 1)) back.set(x, y, tone().line);
    add(out, slot::marking, 12, marks_on(back, which, 4));
}

void draw_tail(Layers& out, const std::string& rig, const std::string& frame, const Choices& ch) {
    if (ch[tail] == tl::none) return;
    const bool eagle = rig == "eagle";
    const int back = eagle ? -10 : disc(frame).back;
    const int middle = eagle ? 0 : disc(frame).middle;
    const bool resting = frame == "rest";
    const Tones& t = tone();
    const int k = step_of(frame);
    Pen p(shape());
    const int length = ch[tail] == tl::whip ? (eagle ? 22 : 13) : (eagle ? 7 : 5);
    // A thin tail from the back of the body; the whip sways as the ray swims and lies along
    // the sand when it rests.
    const int wave[4] = {0, 1, 0, -1};
    int px = back, py = middle;
    for (int i = 1; i <= length; ++i) {
        const int x = back - i;
        int y = resting ? -1 : middle + int(std::lround(wave[(k + i / 6) % 4] * std::min(1.0, i / 8.0)));
        p.line({px, py}, {x, y}, i < 3 ? t.shade : t.deep);
        px = x;
        py = y;
    }
    // A stingray's barb near the base.
    if (!eagle && ch[tail] == tl::whip) p.dot(back - 4, (resting ? -1 : middle) - 1, t.deep);
    add(out, slot::body, 7, p.canvas());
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
