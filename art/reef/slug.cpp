// Sea slugs: a low soft body creeping on its foot, two horns (rhinophores) at the front, a
// gill plume at the back, and cerata along the back: finger spikes (an aeolid), a frilly
// mantle edge or knobbly bumps. Markings on the mantle; tips in the pale slot, which holds a
// slug's tip colour.
#include <array>

#include "art/reef/critters.hpp"

namespace kumiro::art::critters {
namespace {

enum Dim { pattern, cerata, gills, horns };
namespace pat {
enum { none, plain, spots, rim, stripe, dots };
}
namespace cer {
enum { none, spikes, frills, bumps };
}
namespace hrn {
enum { none, straight, curly };
}

const Family& shape() {
    static const Family f = [] {
        Family out;
        out.name = "reef_slug";
        out.size = {22, 14};
        out.anchor = {10, 13};
        out.dims = {{"pattern", {"none", "plain", "spots", "rim", "stripe", "dots"}},
                    {"cerata", {"none", "spikes", "frills", "bumps"}},
                    {"gills", {"none", "plume"}},
                    {"horns", {"none", "straight", "curly"}}};
        out.rigs = {{"slug", {"crawl0", "crawl1", "crawl2", "crawl3", "shy"}}};
        return out;
    }();
    return f;
}

// How the body lies in a frame: its back end, its front end and the hump's height. Crawling
// stretches the front forward, then draws the tail after it.
struct Stance {
    int back, front, height;
    bool shy;
};

Stance stance(const std::string& frame) {
    if (frame == "shy") return {-5, 4, 4, true};
    const int k = frame.back() - '0';
    const int front[4] = {5, 6, 6, 5};
    const int back[4] = {-6, -6, -5, -5};
    const int height[4] = {3, 3, 2, 3};
    return {back[k], front[k], height[k], false};
}

// The body with its outline: the outline's bottom row is the anchor's row.
Canvas body(const std::string& frame) {
    const Stance s = stance(frame);
    const Tones& t = tone();
    Pen p(shape());
    // The mantle: a long low dome over the foot, the head end a little fuller.
    p.ellipse(s.back, -s.height - 1, s.front - s.back + 1, 2 * s.height + 1, t.base);
    p.rect(s.back + 1, -2, s.front - s.back, 2, t.base);
    // The tail tapers to a point behind.
    p.polygon({{s.back - 3, -1}, {s.back + 1, -3}, {s.back + 1, -1}}, t.base);
    // Below y 0 the rock hides it.
    for (int x = -12; x < 12; ++x)
        for (int y = 0; y < 4; ++y) p.dot(x, y, 0);
    shade(p.canvas());
    // The foot: a darker seam along the bottom.
    for (int x = s.back - 3; x <= s.front + 1; ++x) p.dot_if(x, -1, t.shade, t.base);
    for (int x = s.back - 3; x <= s.front + 1; ++x) p.dot_if(x, -1, t.shade, t.lit);
    outline(p.canvas());
    return p.canvas();
}

// The first drawn row of the body in column x (relative to the anchor); 0 when empty.
int top(const Canvas& b, int x) {
    const auto& f = shape();
    for (int y = -f.anchor[1]; y <= 0; ++y)
        if (b.get(x + f.anchor[0], y + f.anchor[1])) return y;
    return 0;
}

void draw_body(Layers& out, const std::string&, const std::string& frame, const Choices&) {
    add(out, slot::body, 10, body(frame));
}

void draw_pattern(Layers& out, const std::string&, const std::string& frame, const Choices& ch) {
    const Canvas b = body(frame);
    const Stance s = stance(frame);
    const Tones& t = tone();
    Pen p(shape());
    switch (ch[pattern]) {
        case pat::spots:
            for (int x = s.back + 1; x <= s.front - 1; x += 3) {
                const int y = top(b, x) + 2 + ((x - s.back) / 3) % 2;
                p.dot(x, y, t.base);
                p.dot(x + 1, y, t.shade);
            }
            break;
        case pat::dots:
            for (int x = s.back; x <= s.front; x += 2) p.dot(x, top(b, x) + 1 + (x & 2 ? 1 : 0) + 1, t.base);
            break;
        case pat::stripe:
            for (int x = s.back; x <= s.front - 1; ++x) p.dot(x, top(b, x) + 1, t.base);
            break;
        case pat::rim: {
            // The mantle's edge: every body pixel next to the outline.
            const Canvas in = interior(b, t.base);
            Pen edge(shape());
            for (int y = 0; y < in.height; ++y)
                for (int x = 0; x < in.width; ++x)
                    if (in.get(x, y) && (!in.get(x - 1, y) || !in.get(x + 1, y) || !in.get(x, y - 1)))
                        edge.canvas().set(x, y, t.base);
            add(out, slot::pale, 12, masked(edge.canvas(), b));
            return;
        }
        default:
            return;
    }
    add(out, slot::marking, 12, masked(p.canvas(), b));
}

void draw_cerata(Layers& out, const std::string&, const std::string& frame, const Choices& ch) {
    const Canvas b = body(frame);
    const Stance s = stance(frame);
    const Tones& t = tone();
    Pen stem(shape()), tip(shape());
    const int k = s.shy ? 0 : frame.back() - '0';
    switch (ch[cerata]) {
        case cer::spikes:
            // Finger-like cerata in a row along the back; they sway as the slug creeps, and
            // lie flat when it is shy.
            for (int x = s.back; x <= s.front - 3; x += 2) {
                const int y0 = top(b, x);
                const int lean = s.shy ? -1 : ((x / 2 + k) % 4 == 0 ? 1 : 0);
                const int h = s.shy ? 1 : 2 + ((x / 2) & 1);
                stem.line({x, y0 - 1}, {x + lean, y0 - h}, t.base);
                tip.dot(x + lean, y0 - h - 1, t.base);
            }
            outline(stem.canvas());
            break;
        case cer::frills:
            // A wavy mantle skirt over the back, its crests moving tailwards.
            for (int x = s.back - 1; x <= s.front - 2; ++x) {
                const int y0 = top(b, x);
                const bool crest = ((x + 8 - k) % 3) == 0;
                stem.dot(x, y0 - 1, t.base);
                if (crest && !s.shy) {
                    stem.dot(x, y0 - 2, t.base);
                    tip.dot(x, y0 - 3, t.base);
                } else {
                    tip.dot(x, y0 - 2, t.shade);
                }
            }
            break;
        case cer::bumps:
            for (int x = s.back + 1; x <= s.front - 2; x += 3) tip.dot(x, top(b, x) - 1, t.base);
            for (int x = s.back + 2; x <= s.front - 3; x += 3) tip.dot(x, top(b, x) + 1, t.shade);
            break;
        default:
            return;
    }
    add(out, slot::fin, 14, stem.canvas());
    add(out, slot::pale, 15, tip.canvas());
}

void draw_gills(Layers& out, const std::string&, const std::string& frame, const Choices& ch) {
    if (ch[gills] == 0) return;
    const Canvas b = body(frame);
    const Stance s = stance(frame);
    const Tones& t = tone();
    Pen plume(shape()), tip(shape());
    // A feathery tuft on the back, just before the tail; closed up when shy.
    const int x = s.back + 1;
    const int y0 = top(b, x + 1);
    if (s.shy) {
        plume.rows(x, y0 - 1, {"bb"}, {{'b', t.base}});
    } else {
        const int k = frame.back() - '0';
        plume.rows(x - 1, y0 - 3, {"b.b.b", ".bbb.", "..b.."}, {{'b', t.base}});
        tip.rows(x - 1 + (k == 2 ? 1 : 0), y0 - 4, {"p...p"}, {{'p', t.base}});
    }
    add(out, slot::fin, 13, plume.canvas());
    add(out, slot::pale, 16, tip.canvas());
}

void draw_horns(Layers& out, const std::string&, const std::string& frame, const Choices& ch) {
    if (ch[horns] == 0) return;
    const Canvas b = body(frame);
    const Stance s = stance(frame);
    const Tones& t = tone();
    Pen stem(shape()), tip(shape());
    const int k = s.shy ? 0 : frame.back() - '0';
    // Two rhinophores: the far one a shade darker, a pixel behind.
    const int xs[2] = {s.front - 3, s.front - 1};
    for (int i = 0; i < 2; ++i) {
        const int x = xs[i];
        const int y0 = top(b, x);
        const std::uint8_t c = i == 0 ? t.shade : t.base;
        if (s.shy) {
            // Pulled in: stubs.
            tip.dot(x, y0 - 1, c);
            continue;
        }
        const int bob = (k == 1 && i == 1) ? 1 : 0;
        if (ch[horns] == hrn::straight) {
            stem.line({x, y0 - 1}, {x + 1, y0 - 3 + bob}, c);
            tip.dot(x + 1, y0 - 4 + bob, c);
        } else {
            stem.line({x, y0 - 1}, {x, y0 - 3 + bob}, c);
            tip.dot(x + 1, y0 - 4 + bob, c);
            tip.dot(x + 2, y0 - 3 + bob, c);
        }
    }
    add(out, slot::fin, 17, stem.canvas());
    add(out, slot::pale, 18, tip.canvas());
}

}  // namespace

Family slug_family() {
    Family f = shape();
    f.groups = {{{}, draw_body},
                {{pattern}, draw_pattern},
                {{cerata}, draw_cerata},
                {{gills}, draw_gills},
                {{horns}, draw_horns}};
    // A chromodoris, a yellow aeolid, a dark one with orange tips, a rosy one.
    f.preview_colours = {{0x3c68d8, 0x22222e, 0xf0b428, 0xfafaf6},
                         {0xf2cc3a, 0xfa8c32, 0xe8a030, 0xfad63c},
                         {0x3a2e5a, 0xfaf8f0, 0x6a4aa0, 0xfa8c32},
                         {0xe87aa6, 0x8a2e5a, 0xf4a2c2, 0xfafaf6}};
    return f;
}

}  // namespace kumiro::art::critters
