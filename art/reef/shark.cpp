// Sharks cruising past, side on: a reef shark with a pointed snout, a tall swept dorsal and a
// long upper tail lobe; a hammerhead whose broad head shows as a crossbar with an eye at each
// end. Countershaded (the pale slot is the belly), fins in the fin slot; white or black fin
// tips or spots in the marking slot. The tail beats through four frames.
#include "art/reef/critters.hpp"

namespace kumiro::art::critters {
namespace {

enum Dim { marks };
namespace mk {
enum { none, plain, whitetip, blacktip, spots };
}

const Family& shape() {
    static const Family f = [] {
        Family out;
        out.name = "reef_shark";
        out.size = {62, 28};
        out.anchor = {30, 13};
        out.dims = {{"marks", {"none", "plain", "whitetip", "blacktip", "spots"}}};
        out.rigs = {{"reef", {"swim0", "swim1", "swim2", "swim3"}},
                    {"hammer", {"swim0", "swim1", "swim2", "swim3"}}};
        return out;
    }();
    return f;
}

// The tail's sweep: its lobes foreshorten as the tail swings towards and away from us, and
// the body's back end follows a pixel.
struct Beat {
    int reach, lift, flex;
};
Beat beat_of(const std::string& frame) {
    const int k = frame.back() - '0';
    const Beat beats[4] = {{0, 0, 0}, {1, 1, 0}, {3, 2, 1}, {1, 1, 0}};
    return beats[k];
}

Canvas body(const std::string& rig, const std::string& frame) {
    const Tones& t = tone();
    const Beat b = beat_of(frame);
    Pen p(shape());
    const bool hammer = rig == "hammer";
    p.polygon({{hammer ? 20 : 23, 1},
               {18, -3},
               {8, -5},
               {-6, -4},
               {-17, -1 + b.flex},
               {-17, 2 + b.flex},
               {-6, 4},
               {10, 4},
               {18, 3}},
              t.base);
    p.ellipse(15, -3, 8, 7, t.base);
    shade(p.canvas());
    outline(p.canvas());
    return p.canvas();
}

Canvas fins(const std::string& rig, const std::string& frame) {
    const Tones& t = tone();
    const Beat b = beat_of(frame);
    Pen p(shape());
    const bool hammer = rig == "hammer";
    // First dorsal, tall and swept back (taller and sickle-shaped on a hammerhead).
    if (hammer) p.polygon({{9, -5}, {0, -14}, {2, -9}, {1, -5}}, t.base);
    else p.polygon({{9, -5}, {1, -12}, {2, -8}, {0, -4}}, t.base);
    // Second dorsal and anal fin, small.
    p.polygon({{-9, -4}, {-13, -7}, {-13, -3}}, t.base);
    p.polygon({{-9, 3}, {-13, 5}, {-13, 2}}, t.base);
    // The pectoral fin below the gills.
    p.polygon({{11, 3}, {4, 9}, {6, 3}}, t.base);
    // The tail: a crescent with a long upper lobe and a shorter lower one.
    const int x0 = -16, f = b.flex, r = b.reach, l = b.lift;
    p.polygon({{x0 + 1, -2 + f},
               {x0 - 12 + r, -11 + l},
               {x0 - 9 + r, -8 + l},
               {x0 - 6, 0 + f},
               {x0 - 9 + r, 6 - l},
               {x0 - 6 + r, 6 - l},
               {x0 + 1, 3 + f}},
              t.base);
    shade(p.canvas());
    outline(p.canvas());
    return p.canvas();
}

// The belly's countershading: the lowest rows of the body.
Canvas belly(const Canvas& b) {
    const Tones& t = tone();
    const Canvas in = interior(b, t.base);
    Canvas out(in.width, in.height);
    for (int x = 0; x < in.width; ++x)
        for (int y = 0; y < in.height; ++y)
            if (in.get(x, y) && (!in.get(x, y + 1) || !in.get(x, y + 2)))
                out.set(x, y, in.get(x, y - 1) ? t.base : 0);
    return out;
}

void draw_body(Layers& out, const std::string& rig, const std::string& frame, const Choices&) {
    const Tones& t = tone();
    const Canvas b = body(rig, frame);
    add(out, slot::body, 10, b);
    add(out, slot::fin, 8, fins(rig, frame));
    add(out, slot::pale, 11, belly(b));
    // Gill slits and the mouth.
    Pen d(shape());
    for (int x : {10, 12, 14}) d.line({x, -1}, {x, 1}, t.deep);
    d.line({15, 3}, {18, 3}, t.deep);
    add(out, slot::body, 12, masked(d.canvas(), b));
    Pen eyes(shape());
    if (rig == "hammer") {
        // The hammer: a crossbar seen a little from above, an eye at each end.
        Pen head(shape());
        head.rows(19, -6, {".bb", "bbb", "bbb", "bbb", "bbs", "bbs", "bbs", "bss", "ss."},
                  {{'b', t.base}, {'s', t.shade}});
        shade(head.canvas());
        outline(head.canvas());
        add(out, slot::body, 14, head.canvas());
        eyes.dot(20, -6, t.eye);
        eyes.dot(20, 2, t.eye);
    } else {
        eyes.dot(18, -1, t.eye);
    }
    add(out, slot::white, 30, eyes.canvas());
}

void draw_marks(Layers& out, const std::string& rig, const std::string& frame, const Choices& ch) {
    const Tones& t = tone();
    const Beat b = beat_of(frame);
    if (ch[marks] == mk::whitetip || ch[marks] == mk::blacktip) {
        // Tips of the dorsal, the upper tail lobe and the pectoral.
        const Canvas f = fins(rig, frame);
        Pen p(shape());
        const int top = rig == "hammer" ? -14 : -12;
        p.rect(-1, top, 4, 3, t.base);
        p.rect(-29 + b.reach, -12 + b.lift, 4, 4, t.base);
        p.rect(3, 7, 3, 3, t.base);
        add(out, slot::marking, 13, masked(p.canvas(), f));
    } else if (ch[marks] == mk::spots) {
        const Canvas body_art = body(rig, frame);
        Pen p(shape());
        for (int x = -16; x <= 16; x += 3)
            for (int y = -4; y <= 2; y += 3) p.dot(x + ((y + 6) / 3) % 2, y + (x & 1), t.base);
        Canvas spots = masked(p.canvas(), body_art);
        Canvas out_belly = belly(body_art);
        for (std::size_t i = 0; i < spots.pixels.size(); ++i)
            if (out_belly.pixels[i]) spots.pixels[i] = 0;
        add(out, slot::marking, 13, spots);
    }
}

}  // namespace

Family shark_family() {
    Family f = shape();
    f.groups = {{{}, draw_body}, {{marks}, draw_marks}};
    f.preview_colours = {{0x7c8692, 0xf4f4f0, 0x747e8a, 0xe8eaec},
                         {0x969284, 0x24242c, 0x8c887a, 0xeceae4},
                         {0x78848c, 0x646e78, 0x707c84, 0xe2e6e8},
                         {0xceba8c, 0x46382e, 0xc4b082, 0xf0e8d2}};
    return f;
}

}  // namespace kumiro::art::critters
