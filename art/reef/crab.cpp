// Crabs, hermit crabs and a cleaner shrimp. The crab is seen from the front, as it walks
// sideways: a wide shell on splayed legs, eyes on stalks, a claw each side. The hermit crab is
// seen from the side with its borrowed shell (whelk, round or cone; the pale slot holds a
// crab's shell colour) and pulls into it to hide. The shrimp arches its back, carries a red
// and white stripe along it and waves long white feelers.
#include "art/reef/critters.hpp"

namespace kumiro::art::critters {
namespace {

enum Dim { pattern, claws, shell };
namespace pat {
enum { none, plain, spots, bands };
}
namespace claw {
enum { none, pinch, big, lopsided };
}
namespace shl {
enum { none, whelk, round, cone };
}

const Family& shape() {
    static const Family f = [] {
        Family out;
        out.name = "reef_crab";
        out.size = {26, 18};
        out.anchor = {12, 17};
        out.dims = {{"pattern", {"none", "plain", "spots", "bands"}},
                    {"claws", {"none", "pinch", "big", "lopsided"}},
                    {"shell", {"none", "whelk", "round", "cone"}}};
        out.rigs = {{"crab", {"walk0", "walk1", "wave"}},
                    {"hermit", {"walk0", "walk1", "hide"}},
                    {"shrimp", {"idle0", "idle1", "hop"}}};
        return out;
    }();
    return f;
}

int step_of(const std::string& frame) { return frame == "walk1" ? 1 : 0; }

// ------------------------------------------------------------------------------ the crab

Canvas crab_shell() {
    const Tones& t = tone();
    Pen p(shape());
    p.ellipse(-4, -6, 9, 5, t.base);
    p.rect(-3, -3, 7, 1, t.base);
    shade(p.canvas());
    outline(p.canvas());
    return p.canvas();
}

void crab_body(Layers& out, const std::string& frame) {
    const Tones& t = tone();
    add(out, slot::body, 10, crab_shell());
    // Legs splay out both sides; the pairs step in turn.
    Pen legs(shape());
    const int k = step_of(frame);
    for (int side : {-1, 1}) {
        const int a = (side < 0) == (k == 0) ? 0 : 1;  // this side's stride
        legs.line({side * 5, -3}, {side * (7 + a), -1}, t.deep);
        legs.dot(side * (7 + a), 0, t.deep);
        legs.line({side * 4, -2}, {side * (5 + 1 - a), 0}, t.deep);
        legs.line({side * 3, -2}, {side * 3, 0}, t.shade);
    }
    add(out, slot::fin, 8, legs.canvas());
    // Eyes on stalks.
    Pen stalks(shape()), eyes(shape());
    for (int x : {-2, 2}) {
        stalks.dot(x, -8, t.shade);
        eyes.dot(x, -9, t.eye);
    }
    add(out, slot::body, 9, stalks.canvas());
    add(out, slot::white, 30, eyes.canvas());
}

void crab_pattern(Layers& out, int which) {
    const Tones& t = tone();
    const Canvas s = crab_shell();
    Pen p(shape());
    if (which == pat::spots) {
        p.rows(-3, -6, {"...b.", "b....", "..b.b", "b...."}, {{'b', t.base}});
        p.rows(1, -5, {".b", "..", "b."}, {{'b', t.base}});
    } else if (which == pat::bands) {
        p.rect(-5, -5, 11, 1, t.base);
        p.rect(-5, -3, 11, 1, t.shade);
    } else {
        return;
    }
    add(out, slot::marking, 12, masked(p.canvas(), s));
}

// One claw on the given side (+1 right): small pincers beside the shell, or big ones; raised
// and open when waving.
Canvas crab_claw(int side, bool big, bool wave) {
    const Tones& t = tone();
    Pen p(shape());
    const auto put = [&](int x0, int y0, const std::vector<std::string>& rows) {
        std::vector<std::string> r = rows;
        if (side < 0)
            for (std::string& s : r) s = std::string(s.rbegin(), s.rend());
        const int w = int(r.front().size());
        p.rows(side > 0 ? x0 : -x0 - w + 1, y0, r, {{'b', t.base}, {'s', t.shade}});
    };
    if (wave) {
        if (big) put(5, -12, {"b..b", "bb.b", ".bbb", "..bs", "..s."});
        else put(5, -10, {"b.b", "b.b", ".bs", ".s."});
        // The arm down to the shell.
        p.line({side * 5, -6}, {side * 6, -7}, t.shade);
    } else {
        if (big) put(5, -8, {".b.b", "bbbb", "bbbs", ".ss."});
        else put(5, -6, {"b.b", "bbs", ".s."});
    }
    shade(p.canvas());
    outline(p.canvas());
    return p.canvas();
}

void crab_claws(Layers& out, const std::string& frame, int which) {
    if (which == claw::none) return;
    const bool wave = frame == "wave";
    for (int side : {-1, 1}) {
        const bool big = which == claw::big || (which == claw::lopsided && side > 0);
        add(out, slot::fin, side > 0 ? 20 : 19, crab_claw(side, big, wave));
    }
}

// ------------------------------------------------------------------------ the hermit crab

bool hiding(const std::string& frame) { return frame == "hide"; }

// The borrowed shell sits on the back (left), its opening facing forward and down.
Canvas hermit_shell(int which, const std::string& frame) {
    const Tones& t = tone();
    Pen p(shape());
    const int bob = step_of(frame);  // the shell rocks as the crab steps
    const int y = -bob;
    switch (which) {
        case shl::whelk:
            p.rows(-7, y - 9,
                   {"..b.....", "..bb....", ".bbbs...", ".bbbbb..", "bbbbbbs.",
                    "bbbbbbbb", "bbbbbbbs", ".bbbbbbb", "..sbbbs."},
                   {{'b', t.base}, {'s', t.shade}});
            break;
        case shl::round:
            p.ellipse(-6, y - 8, 9, 8, t.base);
            break;
        case shl::cone:
            p.polygon({{-8, y - 1}, {1, y - 8}, {2, y}, {-1, y}}, t.base);
            break;
        default:
            return p.canvas();
    }
    shade(p.canvas());
    // The spiral: a darker whorl line and the opening.
    if (which == shl::round) {
        p.rows(-4, y - 6, {".ss.", "s..s", "s.s.", ".s.."}, {{'s', t.deep}});
    } else if (which == shl::whelk) {
        p.rows(-5, y - 6, {"..s.", ".s..", "..ss", "s...", ".sss"}, {{'s', t.shade}});
    } else {
        p.line({-6, y - 3}, {-3, y - 4}, t.shade);
        p.line({-2, y - 4}, {0, y - 5}, t.shade);
    }
    outline(p.canvas());
    // The opening, dark, low at the front.
    p.rows(0, y - 4, {".o", "oo", "o."}, {{'o', t.line}});
    return p.canvas();
}

void hermit_body(Layers& out, const std::string& frame, int shell_choice) {
    const Tones& t = tone();
    if (hiding(frame)) {
        // Without a shell it can only crouch.
        if (shell_choice != shl::none) return;
        Pen p(shape());
        p.ellipse(-3, -4, 7, 4, t.base);
        shade(p.canvas());
        outline(p.canvas());
        add(out, slot::body, 10, p.canvas());
        Pen eyes(shape());
        eyes.dot(2, -3, t.eye);
        add(out, slot::white, 30, eyes.canvas());
        return;
    }
    const int k = step_of(frame);
    Pen p(shape());
    // Head and front body out of the shell's opening.
    p.rows(0, -7, {".bbb.", "bbbbb", "bbbbb", "bbbbs", ".bbs."}, {{'b', t.base}, {'s', t.shade}});
    if (shell_choice == shl::none) {
        // Bare: the soft curled abdomen shows.
        p.rows(-5, -6, {"..sbb", ".sbbb", "sbbb.", "sbb..", ".s..."}, {{'b', t.base}, {'s', t.shade}});
    }
    shade(p.canvas());
    outline(p.canvas());
    add(out, slot::body, 10, p.canvas());
    Pen legs(shape());
    // Walking legs step in turn under the front.
    legs.line({1, -2}, {1 - k, 0}, t.deep);
    legs.line({3, -2}, {4 + k, 0}, t.deep);
    legs.line({4, -3}, {6 - k, -1}, t.deep);
    legs.dot(6 - k, 0, t.deep);
    add(out, slot::fin, 8, legs.canvas());
    // Eye stalks and feelers lean forward.
    Pen stalks(shape()), eyes(shape());
    stalks.dot(3, -9, t.shade);
    stalks.line({4, -8}, {7, -11}, t.shade);
    eyes.dot(3, -10, t.eye);
    eyes.dot(4, -10, t.eye);
    add(out, slot::body, 11, stalks.canvas());
    add(out, slot::white, 30, eyes.canvas());
}

void hermit_claws(Layers& out, const std::string& frame, int which, int shell_choice) {
    if (which == claw::none) return;
    const Tones& t = tone();
    Pen p(shape());
    if (hiding(frame)) {
        // The big claw plugs the shell's opening.
        if (shell_choice == shl::none) return;
        p.rows(1, -4, {"b", "b"}, {{'b', t.base}});
        add(out, slot::fin, 22, p.canvas());
        return;
    }
    const bool big = which == claw::big || which == claw::lopsided;
    if (big) p.rows(5, -5, {".bb", "bbb", "bbs"}, {{'b', t.base}, {'s', t.shade}});
    else p.rows(6, -4, {"b.", "bb"}, {{'b', t.base}, {'s', t.shade}});
    if (which != claw::lopsided) p.rows(6, -7, {"bb"}, {{'b', t.shade}});
    shade(p.canvas());
    outline(p.canvas());
    add(out, slot::fin, 20, p.canvas());
}

// ------------------------------------------------------------------------------ the shrimp

// Height of the body above the rock: it leaps when hopping.
int lift(const std::string& frame) { return frame == "hop" ? 3 : 0; }

Canvas shrimp_body(const std::string& frame) {
    const Tones& t = tone();
    Pen p(shape());
    const int y = -lift(frame);
    // The arched abdomen from the tail, the carapace and a pointed rostrum at the front.
    p.tube({{-7, y - 3}, {-5, y - 5}, {-2, y - 6}, {1, y - 6}}, 3, t.base);
    p.tube({{1, y - 6}, {4, y - 5}}, 4, t.base);
    p.dot(6, y - 6, t.base);
    // The tail fan, flicked down when hopping.
    if (frame == "hop") p.rows(-10, y - 2, {"bbb", ".b."}, {{'b', t.base}});
    else p.rows(-10, y - 3, {".b.", "bbb"}, {{'b', t.base}});
    shade(p.canvas());
    // Segments across the abdomen.
    for (int x : {-4, -2}) p.dot_if(x, y - 5, t.shade, t.base);
    outline(p.canvas());
    return p.canvas();
}

// The first row of the body's inside in column x.
int inside_top(const Canvas& b, int x) {
    const auto& f = shape();
    for (int y = -f.anchor[1]; y <= 0; ++y) {
        const std::uint8_t v = b.get(x + f.anchor[0], y + f.anchor[1]);
        if (v && v != tone().line) return y;
    }
    return 1;
}

void shrimp_parts(Layers& out, const std::string& frame, const Choices& ch) {
    const Tones& t = tone();
    const Canvas b = shrimp_body(frame);
    add(out, slot::body, 10, b);
    const int y = -lift(frame);
    const int k = frame == "idle1" ? 1 : 0;
    // The cleaner's stripe: red along the back with a white line in it.
    Pen stripe(shape()), line(shape());
    for (int x = -7; x <= 4; ++x) {
        const int top = inside_top(b, x);
        stripe.dot(x, top, t.base);
        if (x > -6 && x < 3) line.dot(x, top + 1, t.base);
    }
    add(out, slot::marking, 12, masked(stripe.canvas(), b));
    add(out, slot::pale, 13, masked(line.canvas(), b));
    // Markings of a made-up shrimp.
    Pen marks(shape());
    if (ch[pattern] == pat::spots) marks.rows(-5, y - 4, {"b..b..b", "..b..b."}, {{'b', t.base}});
    if (ch[pattern] == pat::bands)
        for (int x = -4; x <= 3; x += 3) marks.line({x, y - 5}, {x, y - 3}, t.base);
    add(out, slot::marking, 14, masked(marks.canvas(), b));
    // Legs: planted, or spread in the leap.
    Pen legs(shape());
    for (int x : {-3, -1, 1, 3}) {
        if (frame == "hop") legs.line({x, y - 3}, {x - 1, y}, t.shade);
        else legs.line({x, y - 3}, {x + (x == -1 ? k : 0), 0}, t.shade);
    }
    add(out, slot::fin, 8, legs.canvas());
    // Long white feelers, waving.
    Pen feelers(shape());
    if (k == 0) {
        feelers.line({5, y - 6}, {8, y - 11}, t.base);
        feelers.line({8, y - 11}, {10, y - 12}, t.base);
        feelers.line({5, y - 5}, {11, y - 8}, t.shade);
    } else {
        feelers.line({5, y - 6}, {7, y - 12}, t.base);
        feelers.line({7, y - 12}, {9, y - 14}, t.base);
        feelers.line({5, y - 5}, {11, y - 6}, t.shade);
    }
    add(out, slot::pale, 16, feelers.canvas());
    Pen eyes(shape());
    eyes.dot(4, y - 6, t.eye);
    add(out, slot::white, 30, eyes.canvas());
}

void shrimp_claws(Layers& out, const std::string& frame, int which) {
    if (which == claw::none) return;
    const Tones& t = tone();
    const int y = -lift(frame);
    Pen p(shape());
    const bool big = which == claw::big || which == claw::lopsided;
    // Slender arms held forward under the head, pincers up.
    p.line({3, y - 2}, {5, y - 2}, t.shade);
    if (big) p.rows(6, y - 4, {"b.", "bb", "b."}, {{'b', t.base}});
    else p.rows(6, y - 3, {"b", "b"}, {{'b', t.base}});
    if (which != claw::lopsided) p.dot(5, y - 3, t.base);
    add(out, slot::fin, 18, p.canvas());
}

// --------------------------------------------------------------------------------- groups

void draw_body(Layers& out, const std::string& rig, const std::string& frame, const Choices& ch) {
    if (rig == "crab") crab_body(out, frame);
    else if (rig == "hermit") hermit_body(out, frame, ch[shell]);
    else shrimp_parts(out, frame, ch);
}

void draw_pattern(Layers& out, const std::string& rig, const std::string&, const Choices& ch) {
    if (rig == "crab") crab_pattern(out, ch[pattern]);
}

void draw_claws(Layers& out, const std::string& rig, const std::string& frame, const Choices& ch) {
    if (rig == "crab") crab_claws(out, frame, ch[claws]);
    else if (rig == "hermit") hermit_claws(out, frame, ch[claws], ch[shell]);
    else shrimp_claws(out, frame, ch[claws]);
}

void draw_shell(Layers& out, const std::string& rig, const std::string& frame, const Choices& ch) {
    if (rig != "hermit") return;
    add(out, slot::pale, 15, hermit_shell(ch[shell], frame));
}

}  // namespace

Family crab_family() {
    Family f = shape();
    // The shrimp's body and markings read the pattern; the hermit's body the shell it wears.
    f.groups = {{{pattern, shell}, draw_body},
                {{pattern}, draw_pattern},
                {{claws, shell}, draw_claws},
                {{shell}, draw_shell}};
    f.preview_colours = {{0xe2683e, 0xfac8a0, 0xf08a52, 0xfafafa},
                         {0xd63e32, 0xf0dcc8, 0xe2503c, 0xe8d6be},
                         {0xf4ce46, 0xd62c2c, 0xecbe50, 0xfafaf6},
                         {0x4a7ad0, 0x22222e, 0x6a9ae0, 0xd8c49a}};
    return f;
}

}  // namespace kumiro::art::critters
