// Sea stars on the rock, seen face on as they cling to it: five stout arms, five thin ones
// (a blue linckia) or the many short arms of a sunflower star. Creeping, the arms reach and
// curl in turn. Spots or a row of knobs in the marking colour; lowest arm tips on the rock.
#include <cmath>
#include <numbers>

#include "art/reef/critters.hpp"

namespace kumiro::art::critters {
namespace {

enum Dim { arms, pattern };
namespace arm {
enum { none, five, thin, sun };
}
namespace pat {
enum { none, plain, spots, bumps };
}

const Family& shape() {
    static const Family f = [] {
        Family out;
        out.name = "reef_star";
        out.size = {16, 15};
        out.anchor = {7, 14};
        out.dims = {{"arms", {"none", "five", "thin", "sun"}},
                    {"pattern", {"none", "plain", "spots", "bumps"}}};
        out.rigs = {{"star", {"creep0", "creep1"}}};
        return out;
    }();
    return f;
}

struct Arms {
    int count;
    double length, thickness, disc;
};
Arms arms_of(int which) {
    if (which == arm::thin) return {5, 5.5, 1, 3};
    if (which == arm::sun) return {9, 4.2, 1, 5};
    if (which == arm::five) return {5, 4.5, 2, 3};
    return {0, 0, 0, 4};  // a bare disc
}

// The arm tips around the centre (0, 0); creeping, alternate arms reach a pixel further
// and the star turns a hair.
std::vector<Pt> tips(int which, const std::string& frame) {
    const Arms a = arms_of(which);
    const int k = frame == "creep1" ? 1 : 0;
    std::vector<Pt> out;
    for (int i = 0; i < a.count; ++i) {
        const double turn = (k ? 0.07 : -0.03);
        const double angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * i / a.count + turn;
        const double len = a.length + ((i + k) % 2 == 0 ? 0.6 : -0.2);
        out.push_back({int(std::lround(std::cos(angle) * len)), int(std::lround(std::sin(angle) * len))});
    }
    return out;
}

// The star drawn about a centre, then moved down so its lowest pixel sits just above the
// anchor's row (its outline lands on the rock).
Canvas star_canvas(int which, const std::string& frame, int& lift) {
    const Tones& t = tone();
    const Arms a = arms_of(which);
    Pen p(shape());
    const int cy = -8;
    const int dr = int(a.disc);
    p.ellipse(-dr / 2, cy - dr / 2, dr, dr, t.base);
    for (Pt tip : tips(which, frame))
        p.tube({{0, cy}, {tip.x, cy + tip.y}}, int(a.thickness), t.base);
    p.dot(0, cy, t.base);
    // Settle onto the rock.
    int lowest = -100;
    for (int y = -14; y <= 0; ++y)
        for (int x = -8; x <= 8; ++x)
            if (p.get(x, y)) lowest = std::max(lowest, y);
    lift = -1 - lowest;
    Canvas moved(p.canvas().width, p.canvas().height);
    stamp(moved, p.canvas(), 0, lift);
    shade(moved);
    outline(moved);
    return moved;
}

void draw_body(Layers& out, const std::string&, const std::string& frame, const Choices& ch) {
    int lift = 0;
    add(out, slot::body, 10, star_canvas(ch[arms], frame, lift));
}

void draw_pattern(Layers& out, const std::string&, const std::string& frame, const Choices& ch) {
    const Tones& t = tone();
    int lift = 0;
    const Canvas body = star_canvas(ch[arms], frame, lift);
    const int cy = -8 + lift;
    Pen p(shape());
    switch (ch[pattern]) {
        case pat::spots:
            for (int y = -14; y <= 0; ++y)
                for (int x = -8; x <= 8; ++x)
                    if (((x * 5 + y * 3) % 4) == 0 && (x + y) % 2 == 0) p.dot(x, y, t.base);
            break;
        case pat::bumps:
            // A row of knobs down each arm and one in the middle.
            p.dot(0, cy, t.lit);
            for (Pt tip : tips(ch[arms], frame)) {
                p.dot(tip.x / 2, cy + tip.y / 2, t.lit);
                p.dot(tip.x * 4 / 5, cy + tip.y * 4 / 5, t.lit);
            }
            break;
        default:
            return;
    }
    add(out, slot::marking, 12, masked(p.canvas(), body));
}

}  // namespace

Family star_family() {
    Family f = shape();
    f.groups = {{{arms}, draw_body}, {{arms, pattern}, draw_pattern}};
    f.preview_colours = {{0xd64034, 0xfad6be, 0xd64034, 0xfafafa},
                         {0x4678dc, 0x96befa, 0x4678dc, 0xfafafa},
                         {0xf08c50, 0xfac88c, 0xf08c50, 0xfafafa},
                         {0x8a4ad0, 0xf6d440, 0x9a5ae0, 0xfafafa}};
    return f;
}

}  // namespace kumiro::art::critters
