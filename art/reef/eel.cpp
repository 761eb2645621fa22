// Eels that live in one spot. The moray leans out of its hole in the rock (the anchor is the
// hole's mouth) by five levels, its head rising as it comes, breathing with its mouth open
// and shut; hidden, only its eye glints in the dark. The garden eel is a thread standing out
// of its burrow in the sand, head bent into the current, swaying; it sinks to mid and low and
// vanishes into the burrow. Holes and burrows are drawn untinted, beneath the eel.
#include <cmath>
#include <string>

#include "art/reef/critters.hpp"

namespace kumiro::art::critters {
namespace {

enum Dim { pattern };
namespace pat {
enum { none, plain, spots, netted, bands };
}

std::string fmt_out(int level, int mouth) {
    return "out" + std::to_string(level) + "_" + std::to_string(mouth);
}

const Family& shape() {
    static const Family f = [] {
        Family out;
        out.name = "reef_eel";
        out.size = {46, 28};
        out.anchor = {8, 26};
        out.dims = {{"pattern", {"none", "plain", "spots", "netted", "bands"}}};
        std::vector<std::string> moray = {"hide"};
        for (int level = 0; level < 5; ++level)
            for (int mouth = 0; mouth < 2; ++mouth) moray.push_back(fmt_out(level, mouth));
        out.rigs = {{"moray", moray},
                    {"garden", {"hide", "low", "mid", "up0", "up1", "up2", "up3"}}};
        return out;
    }();
    return f;
}

// ------------------------------------------------------------------------------ the moray

struct Lean {
    bool out;
    int level;  // 0..4
    bool open;
};

Lean lean_of(const std::string& frame) {
    if (frame == "hide") return {false, 0, false};
    return {true, frame[3] - '0', frame[5] == '1'};
}

// The head's centre as the reef finds it for clicks (3 + L forward, 0.3 L up, L the lean),
// lifted clear of the sand.
struct Head {
    int x, y;
};
Head head_of(const Lean& l) {
    const int lean[5] = {2, 8, 14, 20, 26};
    const int len = lean[l.level];
    return {3 + len, -3 - int(std::lround(0.3 * len))};
}

Canvas moray_body(const Lean& l) {
    const Tones& t = tone();
    Pen p(shape());
    const Head h = head_of(l);
    // From inside the hole a thick body arcs up to the head.
    const int hx = h.x, hy = h.y;
    std::vector<Pt> spine = {{-3, -3}, {0, -3}};
    if (hx > 6) spine.push_back({hx / 2, -3 + (hy + 3) / 3});
    spine.push_back({hx - 3, hy + 1});
    p.tube(spine, 5, t.base);
    // The head: a long snout above a heavy jaw.
    p.rows(hx - 3, hy - 2, {"bbbbb..", "bbbbbbb", "bbbbbbb", "bbbbbb.", ".bbbb.."}, {{'b', t.base}});
    for (int x = -10; x < 40; ++x) p.dot(x, 0, 0);  // the sand hides what is below
    shade(p.canvas());
    if (l.open) {
        // Breathing: the mouth gapes.
        p.rows(hx, hy + 1, {"ddd", ".ddd"}, {{'d', t.line}});
        p.dot(hx + 4, hy + 1, 0);
        p.dot(hx + 4, hy + 2, 0);
    } else {
        p.line({hx, hy + 1}, {hx + 2, hy + 1}, t.deep);
    }
    outline(p.canvas());
    return p.canvas();
}

void hole(Layers& out) {
    const Tones& t = tone();
    Pen p(shape());
    p.ellipse(-5, -7, 7, 7, t.hole_rim);
    p.ellipse(-4, -6, 5, 6, t.hole);
    add(out, slot::untinted, 0, p.canvas());
}

void moray(Layers& out, const std::string& frame) {
    const Tones& t = tone();
    hole(out);
    const Lean l = lean_of(frame);
    Pen eyes(shape());
    if (!l.out) {
        // Deep in the hole: a snout tip and an eye catching the light.
        Pen snout(shape());
        snout.rows(-1, -3, {"bb", "s."}, {{'b', t.shade}, {'s', t.deep}});
        add(out, slot::body, 10, snout.canvas());
        eyes.dot(-2, -4, t.shine);
        add(out, slot::white, 30, eyes.canvas());
        return;
    }
    const Canvas b = moray_body(l);
    add(out, slot::body, 10, b);
    const Head h = head_of(l);
    // A fin ridge along the back, and a pale throat.
    Pen fin(shape()), throat(shape());
    const Canvas in = interior(b, t.base);
    for (int x = 0; x < in.width; ++x)
        for (int y = 0; y < in.height; ++y)
            if (in.get(x, y)) {
                if (x - shape().anchor[0] < h.x - 3) fin.canvas().set(x, y - 1, t.base);
                break;
            }
    throat.rows(h.x - 3, h.y + 2, {"bbbb", ".bb."}, {{'b', t.base}});
    add(out, slot::fin, 9, fin.canvas());
    add(out, slot::pale, 11, masked(throat.canvas(), b));
    eyes.dot(h.x + 1, h.y - 1, t.eye);
    eyes.dot(h.x + 2, h.y - 1, t.shine);
    add(out, slot::white, 30, eyes.canvas());
}

void moray_pattern(Layers& out, const std::string& frame, int which) {
    const Lean l = lean_of(frame);
    if (!l.out) return;
    const Tones& t = tone();
    const Canvas b = moray_body(l);
    Pen p(shape());
    for (int y = -16; y <= 0; ++y)
        for (int x = -4; x <= 34; ++x) {
            bool mark = false;
            if (which == pat::spots) mark = ((x * 3 + y * 5) % 7 == 0);
            if (which == pat::netted) mark = ((x + y) % 3 == 0) || ((x - y + 30) % 3 == 0);
            if (which == pat::bands) mark = ((x + 40) % 5) < 2;
            if (mark) p.dot(x, y, which == pat::netted ? t.shade : t.base);
        }
    Canvas marks = masked(p.canvas(), b);
    // The eye and the mouth stay clear.
    const Head h = head_of(l);
    for (int y = h.y - 2; y <= h.y + 3; ++y)
        for (int x = h.x - 1; x <= h.x + 4; ++x)
            marks.set(x + shape().anchor[0], y + shape().anchor[1], 0);
    add(out, slot::marking, 12, marks);
}

// ------------------------------------------------------------------------- the garden eel

// How high it stands (0 hidden) and which way the top sways.
struct Stand {
    int height, sway;
};
Stand stand_of(const std::string& frame) {
    if (frame == "hide") return {0, 0};
    if (frame == "low") return {6, 0};
    if (frame == "mid") return {12, 0};
    const int sways[4] = {0, 1, 2, 1};
    return {18, sways[frame.back() - '0']};
}

std::vector<Pt> garden_spine(const Stand& s) {
    // Straight up from the burrow, leaning with the sway higher up, then the head hooks
    // forward into the current.
    std::vector<Pt> pts = {{0, 0}};
    const int h = s.height;
    pts.push_back({0, -h / 2});
    pts.push_back({s.sway, -h + 2});
    pts.push_back({s.sway + 1, -h});
    return pts;
}

Canvas garden_body(const Stand& s) {
    const Tones& t = tone();
    Pen p(shape());
    p.tube(garden_spine(s), 1, t.base);
    // The head, a little fuller, looking forward.
    p.rows(s.sway + 1, -s.height, {"bb"}, {{'b', t.base}});
    for (int x = -10; x < 10; ++x) p.dot(x, 0, 0);
    outline(p.canvas());
    return p.canvas();
}

void garden(Layers& out, const std::string& frame) {
    const Tones& t = tone();
    Pen burrow(shape());
    burrow.rows(-2, -1, {".rrr.", "rhhhr"}, {{'r', t.hole_rim}, {'h', t.hole}});
    add(out, slot::untinted, 0, burrow.canvas());
    const Stand s = stand_of(frame);
    if (s.height == 0) return;
    const Canvas b = garden_body(s);
    add(out, slot::body, 10, b);
    Pen eye(shape());
    eye.dot(s.sway + 2, -s.height, t.eye);
    add(out, slot::white, 30, eye.canvas());
}

void garden_pattern(Layers& out, const std::string& frame, int which) {
    const Stand s = stand_of(frame);
    if (s.height == 0) return;
    const Tones& t = tone();
    const Canvas b = garden_body(s);
    Pen p(shape());
    for (int y = -s.height + 1; y < 0; ++y)
        for (int x = -3; x <= 4; ++x) {
            bool mark = false;
            if (which == pat::spots) mark = (y % 3 == 0);
            if (which == pat::bands) mark = ((y + 40) % 4) < 2;
            if (which == pat::netted) mark = (y % 2 == 0);
            if (mark) p.dot(x, y, t.base);
        }
    add(out, slot::marking, 12, masked(p.canvas(), b));
}

void draw_body(Layers& out, const std::string& rig, const std::string& frame, const Choices&) {
    if (rig == "moray") moray(out, frame);
    else garden(out, frame);
}

void draw_pattern(Layers& out, const std::string& rig, const std::string& frame, const Choices& ch) {
    if (rig == "moray") moray_pattern(out, frame, ch[pattern]);
    else garden_pattern(out, frame, ch[pattern]);
}

}  // namespace

Family eel_family() {
    Family f = shape();
    f.groups = {{{}, draw_body}, {{pattern}, draw_pattern}};
    f.preview_colours = {{0x608c48, 0x466e3c, 0x6e9c50, 0x96b46e},
                         {0x423432, 0xf0e8d6, 0x50403c, 0x78645a},
                         {0xecd282, 0x503c28, 0xdcbe6e, 0xf4e6b4},
                         {0xe2e2d2, 0x464650, 0xd2d2c4, 0xf0f0e6}};
    return f;
}

}  // namespace kumiro::art::critters
