// Jellyfish: a translucent bell that pulses (squeezes narrow and tall to rise, then relaxes
// wide and flat) with its tentacles trailing. Bells: a moon jelly's dome with its four rings,
// a sea nettle's flat striped saucer, a box jelly's tall square bell, a bumpy one. Tentacles
// hang from the rim: long threads, frilly arms, a short fringe or thick oral ribbons. The
// anchor is the bell's crown; the reef draws jellies see-through and glowing.
#include <cmath>

#include "art/kit/passes.hpp"
#include "art/reef/critters.hpp"

namespace kumiro::art::critters {
namespace {

enum Dim { bell, tentacles };
namespace bl {
enum { none, dome, flat, tall, bumpy };
}
namespace tn {
enum { none, longer, frilly, shorter, oral };
}

const Family& shape() {
    static const Family f = [] {
        Family out;
        out.name = "reef_jelly";
        out.size = {18, 26};
        out.anchor = {8, 1};
        out.dims = {{"bell", {"none", "dome", "flat", "tall", "bumpy"}},
                    {"tentacles", {"none", "long", "frilly", "short", "oral"}}};
        out.rigs = {{"jelly", {"pulse0", "pulse1", "pulse2", "pulse3"}}};
        return out;
    }();
    return f;
}

// The bell's size in a frame: squeezed on the stroke, wide as it relaxes.
struct Bell {
    int left, width, height;  // the bell's columns and its depth from the crown
};

Bell bell_of(int which, const std::string& frame) {
    const int k = frame.back() - '0';
    const int dw[4] = {-1, -2, 0, 1};
    const int dh[4] = {1, 2, 1, 0};
    int w = 11, h = 5;
    if (which == bl::flat) w = 13, h = 3;
    if (which == bl::tall) w = 8, h = 7;
    w += dw[k];
    h += dh[k];
    // Centred on the crown; even widths lean left by half a pixel.
    return {-(w - 1) / 2, w, h};
}

// A lighter rim than other critters: a jelly is see-through.
void soft_outline(Canvas& c) {
    IndexMap rim;
    for (std::size_t i = 1; i < rim.to.size(); ++i) rim.to[i] = tone().deep;
    art::outline(c, rim);
}

Canvas bell_canvas(int which, const std::string& frame) {
    const Tones& t = tone();
    const Bell b = bell_of(which, frame);
    Pen p(shape());
    if (which == bl::tall) {
        p.ellipse(b.left, 1, b.width, 4, t.base);
        p.rect(b.left, 3, b.width, b.height - 2, t.base);
    } else {
        p.ellipse(b.left, 1, b.width, 2 * b.height, t.base);
        for (int x = -12; x < 12; ++x)
            for (int y = b.height + 1; y < 20; ++y) p.dot(x, y, 0);
    }
    if (which == bl::bumpy)
        for (int x = b.left + 1; x < b.left + b.width - 1; x += 2)
            for (int y = 0; y < 8; ++y)
                if (p.get(x, y + 1) && !p.get(x, y)) {
                    p.dot(x, y, t.base);
                    break;
                }
    // The rim turns in under the bell: its middle is hollow.
    if (which != bl::tall)
        for (int x = b.left + 2; x < b.left + b.width - 2; ++x) p.dot(x, b.height, 0);
    shade(p.canvas());
    soft_outline(p.canvas());
    return p.canvas();
}

// A jelly is never without a bell: an outfit that names none gets the plain dome, unmarked.
int drawn(int which) { return which == bl::none ? bl::dome : which; }

void draw_bell(Layers& out, const std::string&, const std::string& frame, const Choices& ch) {
    const Tones& t = tone();
    const Canvas c = bell_canvas(drawn(ch[bell]), frame);
    add(out, slot::body, 10, c);
    if (ch[bell] == bl::none) return;
    const Bell b = bell_of(ch[bell], frame);
    // Markings inside the bell: the moon jelly's rings, radial stripes on the saucers, the
    // box jelly's dark corners.
    Pen m(shape());
    const int mid = b.left + b.width / 2;
    switch (ch[bell]) {
        case bl::dome:
            m.rows(mid - 3, b.height - 3, {".b..b.", "b.bb.b", ".b..b."}, {{'b', t.base}});
            break;
        case bl::flat:
        case bl::bumpy:
            for (int x = b.left + 1; x < b.left + b.width; x += 2)
                m.line({x, b.height - 1}, {mid + (x - mid) / 2, 2}, t.base);
            break;
        case bl::tall:
            m.line({b.left + 1, 3}, {b.left + 1, b.height}, t.base);
            m.line({b.left + b.width - 2, 3}, {b.left + b.width - 2, b.height}, t.base);
            break;
        default:
            break;
    }
    add(out, slot::marking, 12, masked(m.canvas(), c));
    // A glassy shine on the crown.
    Pen shine(shape());
    shine.dot(b.left + 2, 3, t.base);
    shine.dot(b.left + 3, 2, t.base);
    add(out, slot::pale, 14, masked(shine.canvas(), c));
}

void draw_tentacles(Layers& out, const std::string&, const std::string& frame, const Choices& ch) {
    if (ch[tentacles] == tn::none) return;
    const Tones& t = tone();
    const int k = frame.back() - '0';
    // Hanging from the rim of whatever bell it has.
    const Bell b = bell_of(drawn(ch[bell]), frame);
    const int top = b.height + 1;
    const int mid = b.left + b.width / 2;
    // On the stroke they stream straight behind; relaxed they drift apart and wave.
    const double spread = k == 1 ? 0.5 : (k == 0 ? 0.8 : 1.0);
    Pen p(shape());
    const auto strand = [&](int x0, int length, std::uint8_t c, int thick) {
        for (int i = 0; i < length; ++i) {
            const double drift = (x0 - mid) * (spread - 1.0) * 0.5 * i / length;
            const double sway = (k == 1 ? 0.3 : 1.0) * std::sin((i + 2 * k + x0) * 0.8);
            const int x = int(std::lround(x0 + drift + sway * std::min(1.0, i / 4.0)));
            for (int d = 0; d < thick; ++d) p.dot(x + d, top + i, c);
        }
    };
    switch (ch[tentacles]) {
        case tn::longer:
            for (int x = b.left + 1; x < b.left + b.width - 1; x += 2)
                strand(x, 12 + ((x + 9) % 3) * 2, (x & 1) ? t.base : t.shade, 1);
            break;
        case tn::frilly:
            strand(mid - 2, 10, t.base, 2);
            strand(mid + 1, 11, t.shade, 2);
            for (int x = b.left + 1; x < b.left + b.width - 1; x += 3) strand(x, 6, t.shade, 1);
            break;
        case tn::shorter:
            for (int x = b.left; x < b.left + b.width; ++x) strand(x, 2 + (x & 1), t.shade, 1);
            break;
        case tn::oral:
            strand(mid - 2, 8, t.base, 2);
            strand(mid + 1, 9, t.base, 2);
            strand(mid - 1, 7, t.shade, 1);
            break;
        default:
            break;
    }
    add(out, slot::fin, 8, p.canvas());
}

}  // namespace

Family jelly_family() {
    Family f = shape();
    f.groups = {{{bell}, draw_bell}, {{bell, tentacles}, draw_tentacles}};
    f.preview_colours = {{0xd6e6f6, 0xbea0dc, 0xe2ecfa, 0xfafafa},
                         {0xf0b46e, 0xbe5a46, 0xf6d2a0, 0xfafafa},
                         {0xe4c4ec, 0x824696, 0xc896dc, 0xfafafa},
                         {0xa8f0d8, 0x30a880, 0x9ee0cc, 0xfafafa}};
    return f;
}

}  // namespace kumiro::art::critters
