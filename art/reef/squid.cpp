// Squid and cuttlefish hovering side on, arms forward (right), mantle behind. The squid is
// slim with diamond fins at the mantle's tip; the cuttlefish is broad with a fin skirt that
// ripples along its whole length and a W-shaped pupil. Both tuck their arms and slim down to
// jet; a cuttlefish flashing at the pointer raises its front arms and shows its stripes. The
// fins take the fin slot (the palette's pale colour), the markings the marking slot.
#include "art/reef/critters.hpp"

namespace kumiro::art::critters {
namespace {

enum Dim { pattern };
namespace pat {
enum { none, plain, bars, spots, zebra };
}

const Family& shape() {
    static const Family f = [] {
        Family out;
        out.name = "reef_squid";
        out.size = {30, 20};
        out.anchor = {15, 10};
        out.dims = {{"pattern", {"none", "plain", "bars", "spots", "zebra"}}};
        out.rigs = {{"squid", {"hover0", "hover1", "hover2", "hover3", "jet"}},
                    {"cuttle", {"hover0", "hover1", "hover2", "hover3", "jet", "wave"}}};
        return out;
    }();
    return f;
}

int step_of(const std::string& frame) {
    return frame.starts_with("hover") ? frame.back() - '0' : 0;
}
bool jetting(const std::string& frame) { return frame == "jet"; }

Canvas mantle(const std::string& rig, const std::string& frame) {
    const Tones& t = tone();
    Pen p(shape());
    if (rig == "squid") {
        if (jetting(frame)) p.polygon({{-10, 0}, {-3, -2}, {3, -2}, {3, 1}, {-3, 1}}, t.base);
        else p.polygon({{-9, 0}, {-3, -3}, {3, -3}, {3, 2}, {-3, 2}}, t.base);
        // The head, a little narrower than the mantle's mouth.
        p.rect(3, -2, 3, 4, t.base);
    } else {
        if (jetting(frame)) p.ellipse(-8, -3, 13, 6, t.base);
        else p.ellipse(-8, -4, 13, 8, t.base);
        p.rect(4, -2, 3, 4, t.base);
    }
    shade(p.canvas());
    outline(p.canvas());
    return p.canvas();
}

void draw_body(Layers& out, const std::string& rig, const std::string& frame, const Choices&) {
    const Tones& t = tone();
    const int k = step_of(frame);
    const bool jet = jetting(frame);
    const Canvas m = mantle(rig, frame);
    add(out, slot::body, 10, m);
    // Fins (fin slot): the squid's diamond at the tip, the cuttlefish's skirt all along.
    Pen fins(shape());
    if (rig == "squid") {
        // Two triangles hugging the mantle's tip, beating up and down; folded to jet.
        const int f = k == 1 ? 1 : (k == 3 ? -1 : 0);
        const int spread = jet ? 2 : 0;  // folded along the mantle to jet
        fins.polygon({{-10, -1}, {-6, -5 - f + spread}, {-3, -2}}, t.base);
        fins.polygon({{-10, 1}, {-6, 5 - f - spread}, {-3, 2}}, t.base);
        shade(fins.canvas());
        outline(fins.canvas());
        add(out, slot::fin, 8, fins.canvas());
    } else {
        // The skirt runs along the mantle's edge; a wave of crests runs tailwards.
        const int top = jet ? -4 : -5, bottom = jet ? 3 : 4;
        for (int x = -7; x <= 3; ++x) {
            const bool crest = !jet && ((x + 20 + k) % 4) < 2;
            const int y0 = [&] {
                for (int y = top - 1; y < 0; ++y)
                    if (m.get(x + shape().anchor[0], y + shape().anchor[1])) return y;
                return top;
            }();
            const int y1 = [&] {
                for (int y = bottom + 1; y > 0; --y)
                    if (m.get(x + shape().anchor[0], y + shape().anchor[1])) return y;
                return bottom;
            }();
            fins.dot(x, y0, t.base);
            fins.dot(x, y1, t.shade);
            if (crest) {
                fins.dot(x, y0 - 1, t.base);
                fins.dot(x, y1 + 1, t.shade);
            }
        }
        add(out, slot::fin, 12, fins.canvas());
    }
    // Arms and tentacles reach forward; bundled straight while jetting.
    Pen arms(shape());
    const int head = rig == "squid" ? 6 : 7;
    if (jet) {
        arms.rows(head, -1, {"bbbbbb", "bbbbbbb", "sssss"}, {{'b', t.base}, {'s', t.shade}});
    } else if (frame == "wave") {
        // A flashing cuttlefish lifts its front arms.
        arms.rows(head, -6, {"..b", ".b.", "b.b", "bbbb", "bbbbb", "sss.s", "s.s.."},
                  {{'b', t.base}, {'s', t.shade}});
    } else {
        const int sway = (k == 1 || k == 2) ? 1 : 0;
        if (rig == "squid")
            arms.rows(head, -2 + sway, {"bbb..", "bbbbb", "bbbb.", "s.s.s"},
                      {{'b', t.base}, {'s', t.shade}});
        else
            arms.rows(head, -2 + sway, {"bb..", "bbbb", "bbbs", "s.s."},
                      {{'b', t.base}, {'s', t.shade}});
    }
    outline(arms.canvas());
    add(out, slot::body, 14, arms.canvas());
    // The big eye on the head, with a shine; the cuttlefish's pupil is a W.
    Pen eye(shape()), ring(shape());
    const int ex = 4;
    ring.rows(ex, -2, {"bb", "bb"}, {{'b', t.lit}});
    add(out, slot::pale, 16, ring.canvas());
    if (rig == "squid") eye.rows(ex, -2, {"e.", "ee"}, {{'e', t.eye}});
    else eye.rows(ex, -1, {"ee"}, {{'e', t.eye}});
    eye.dot(ex + 1, -2, t.shine);
    add(out, slot::white, 30, eye.canvas());
}

void draw_pattern(Layers& out, const std::string& rig, const std::string& frame, const Choices& ch) {
    const Tones& t = tone();
    const Canvas m = mantle(rig, frame);
    // A flashing cuttlefish shows bold bars whatever its markings.
    const int which = frame == "wave" ? pat::bars : ch[pattern];
    Pen p(shape());
    switch (which) {
        case pat::bars:
            for (int x = -7; x <= 2; x += 3) p.line({x, -5}, {x + 1, 5}, t.base);
            break;
        case pat::spots:
            p.rows(-7, -3, {"..b...b...", "b...b...b.", "...b...b..", ".b...b...b", "....b...b."},
                   {{'b', t.base}});
            break;
        case pat::zebra:
            for (int x = -8; x <= 3; x += 2)
                for (int y = -5; y <= 5; ++y) p.dot(x + ((y + 5) / 3) % 2, y, t.shade);
            break;
        default:
            return;
    }
    Canvas marks = masked(p.canvas(), m);
    // Keep the head clear so the eye reads.
    for (int y = 0; y < marks.height; ++y)
        for (int x = 15 + 3; x < marks.width; ++x) marks.set(x, y, 0);
    add(out, slot::marking, 13, marks);
}

}  // namespace

Family squid_family() {
    Family f = shape();
    f.groups = {{{}, draw_body}, {{pattern}, draw_pattern}};
    f.preview_colours = {{0xdec4aa, 0xa0645a, 0xecd6c4, 0xfafafa},
                         {0xac9678, 0x504038, 0xd6c8aa, 0xfafafa},
                         {0x8a5ad0, 0xfaf8f0, 0xd2bcf0, 0xfafafa},
                         {0x46bea0, 0x22222e, 0xace6ca, 0xfafafa}};
    return f;
}

}  // namespace kumiro::art::critters
