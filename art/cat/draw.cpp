/*
 * Rasterises the cat's shapes into a cell-sized canvas of material indices, using anchor space
 * where x runs right from the anchor column and y runs up from the anchor row. Each shape (oval,
 * blob, capsule, polygon, Bezier tube) tests every pixel of the cell and sets a material where it
 * falls inside. Later passes (paint_oval, volume, stripes) recolour only pixels that are already
 * set, and most read a copy of the canvas taken first so their own writes do not feed back.
 * Figure::put layers finished parts with an optional dark rim, finish draws the outline, colour_of
 * turns materials into colours, and turned rotates a canvas by quarter turns.
 */
#include "art/cat/draw.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/kit/passes.hpp"

namespace kumiro::art::cat {

// Looks the material up in a table that must stay in Mat order with MatCount entries. None is
// returned as a default Rgba before the table is used.
Rgba colour_of(Mat m) {
    // Warm ginger with red-brown creases and stripes, cream that stays warm beside it;
    // outlines are dark tints of the fur and of the cream, never black.
    static constexpr std::array<std::uint32_t, MatCount> colours = {
        0x000000,  // None (transparent, unused)
        0x5e2616,  // Line
        0xe8873c,  // Fur
        0xf8ae62,  // FurLit
        0xc8642e,  // FurShade
        0xb4501f,  // Stripe
        0x8e3a1c,  // Deep
        0xc4642f,  // Far
        0xa24b24,  // FarShade
        0x8f3f1b,  // FarStripe
        0xf4dcb8,  // Cream
        0xfff3df,  // CreamLit
        0xd8b48a,  // CreamShade
        0x855238,  // CreamLine
        0x2a1410,  // Eye
        0xfffaf0,  // Shine
        0xe67f86,  // Nose
        0xeb9a94,  // Pink
        0x6e1f2c,  // Maw
        0xf0808e,  // Tongue
        0xfff8ec,  // Tooth
    };
    if (m == None) return Rgba{};
    return hex(colours[m]);
}

// Rotates by a radians, counter-clockwise in this y-up space: rotate({1, 0}, π/2) gives {0, 1}.
V rotate(V v, double a) {
    const double c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
V lerp(V a, V b, double t) { return a + (b - a) * t; }
double length(V v) { return std::hypot(v.x, v.y); }

namespace {

// Calls f(x, y, col, row) for every pixel of the cell: its anchor-space and cell position.
template <typename F>
void each_pixel(F&& f) {
    // Row 0 is the top of the cell, so y = anchor_y - row grows upward. The pixel at column
    // anchor_x and row anchor_y is (0, 0).
    for (std::int32_t row = 0; row < cell_h; ++row)
        for (std::int32_t col = 0; col < cell_w; ++col) f(col - anchor_x, anchor_y - row, col, row);
}

// Projects p onto ab and clamps t to [0, 1], so the point used is the nearest one on the segment;
// t is written out for callers to interpolate radius or arc length. A zero-length segment gives t
// = 0 and the distance to a. For a = (0,0), b = (4,0) and p = (6,3), t clamps from 1.5 to 1, and
// the distance is hypot(2, 3).
double segment_distance(V p, V a, V b, double& t) {
    const V ab = b - a;
    const double len2 = ab.x * ab.x + ab.y * ab.y;
    t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0, 1.0) : 0.0;
    return length(p - (a + ab * t));
}

// Works in the oval's own frame by rotating by -angle. The bound is 1 plus 0.2/(rx·ry + 1), so
// small ovals get more slack: 1.1 for rx = ry = 1, but only about 1.012 for rx = ry = 4.
bool in_oval(V p, V centre, double rx, double ry, double angle) {
    const V d = rotate(p - centre, -angle);
    const double u = d.x / rx, v = d.y / ry;
    return u * u + v * v <= 1.0 + 0.2 / (rx * ry + 1);
}

}  // namespace

// Takes anchor-space coordinates and converts them to cell column and row.
void dot(Part& p, std::int32_t x, std::int32_t y, Mat m) { p.c.set(col_of(x), row_of(y), m); }

void oval(Part& p, V centre, double rx, double ry, double angle, Mat m) {
    // A non-positive radius draws nothing, and the check keeps in_oval from dividing by zero.
    if (rx <= 0 || ry <= 0) return;
    each_pixel([&](std::int32_t x, std::int32_t y, std::int32_t col, std::int32_t row) {
        if (in_oval({double(x), double(y)}, centre, rx, ry, angle)) p.c.set(col, row, m);
    });
}

// A superellipse: power 2 is an ellipse with a fixed 1.02 bound instead of in_oval's slack, and
// larger powers give squarer shapes.
void blob(Part& p, V centre, double rx, double ry, double power, double angle, Mat m) {
    if (rx <= 0 || ry <= 0) return;
    each_pixel([&](std::int32_t x, std::int32_t y, std::int32_t col, std::int32_t row) {
        const V d = rotate(V{double(x), double(y)} - centre, -angle);
        if (std::pow(std::abs(d.x / rx), power) + std::pow(std::abs(d.y / ry), power) <= 1.02)
            p.c.set(col, row, m);
    });
}

void capsule(Part& p, V a, V b, double ra, double rb, Mat m) {
    each_pixel([&](std::int32_t x, std::int32_t y, std::int32_t col, std::int32_t row) {
        double t = 0;
        const double d = segment_distance({double(x), double(y)}, a, b, t);
        // The radius tapers linearly from ra at a to rb at b. Because t is clamped, the ends are
        // round caps.
        if (d <= ra + (rb - ra) * t) p.c.set(col, row, m);
    });
}

// Draws a chain of capsules, one per pair of neighbouring points. Point i uses radius i, and the
// last radius is reused when there are fewer radii than points: three points with radii {2, 1}
// give segments 2→1 and 1→1. Fewer than two points draw nothing.
void limb(Part& p, std::initializer_list<V> points, std::initializer_list<double> radii, Mat m) {
    const std::vector<V> pts(points);
    const std::vector<double> rs(radii);
    if (rs.empty()) return;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        capsule(p, pts[i], pts[i + 1], rs[std::min(i, rs.size() - 1)],
                rs[std::min(i + 1, rs.size() - 1)], m);
}

// Even-odd crossing test with the pixel at integer coordinates, each edge running from point i to
// the previous point j. Edges whose ends both lie on one side of y fail the first test, so
// horizontal edges never reach the division.
void poly(Part& p, std::initializer_list<V> points, Mat m) {
    const std::vector<V> pts(points);
    if (pts.size() < 3) return;
    each_pixel([&](std::int32_t x, std::int32_t y, std::int32_t col, std::int32_t row) {
        bool inside = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const V a = pts[i], b = pts[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        if (inside) p.c.set(col, row, m);
    });
}

// Cubic Bezier in Bernstein form: t = 0 gives p0 and t = 1 gives p3.
V Curve::at(double t) const {
    const double u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

namespace {

struct Sample {
    V at;
    double s = 0;  // arc length from the start
};

// Returns n + 1 points, 65 by default. The arc length is the running sum of chord lengths,
// starting at 0.
std::vector<Sample> samples(const Curve& spine, int n = 64) {
    std::vector<Sample> out;
    double s = 0;
    V prev = spine.at(0);
    for (int i = 0; i <= n; ++i) {
        const V here = spine.at(double(i) / n);
        s += length(here - prev);
        out.push_back({here, s});
        prev = here;
    }
    return out;
}

}  // namespace

// For each pixel, finds the segment where the distance minus the local radius is smallest; the
// radius runs linearly from r0 to r1 by the fraction of arc length. The pixel is inside when that
// value is not above 0. Within the last style.tip of length it gets tip_mat; otherwise rings
// repeat every ring_every. With ring_every 4 and ring_width 1.5, s = 9 gives 1 (ring), and s = 6
// gives 2 (body).
void tube(Part& p, const Curve& spine, double r0, double r1, const TubeStyle& style) {
    const std::vector<Sample> pts = samples(spine);
    const double total = pts.back().s;
    each_pixel([&](std::int32_t x, std::int32_t y, std::int32_t col, std::int32_t row) {
        const V q{double(x), double(y)};
        // Nearest point on the polyline, and the arc length there.
        double best = 1e9, best_s = 0;
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            double t = 0;
            const double d = segment_distance(q, pts[i].at, pts[i + 1].at, t);
            const double s = pts[i].s + (pts[i + 1].s - pts[i].s) * t;
            // A curve of zero length uses r0 throughout.
            const double r = r0 + (r1 - r0) * (total > 0 ? s / total : 0);
            if (d - r < best) {
                best = d - r;
                best_s = s;
            }
        }
        if (best > 0) return;
        Mat m = style.body;
        if (style.tip > 0 && best_s >= total - style.tip) {
            m = style.tip_mat;
        } else if (style.ring_every > 0) {
            const double k = std::fmod(best_s + style.ring_phase, style.ring_every);
            if (k < style.ring_width) m = style.ring;
        }
        p.c.set(col, row, m);
    });
}

// Spreads the radii evenly along the arc length and interpolates between them. For radii {3, 2, 1}
// and a total of 20, s = 15 gives f = 1.5 and i = 1, so the radius is 1.5. The first segment that
// covers a pixel sets it and ends the search.
void tube_profile(Part& p, const Curve& spine, const std::vector<double>& radii, Mat m) {
    if (radii.empty()) return;
    const std::vector<Sample> pts = samples(spine);
    const double total = pts.back().s;
    auto radius = [&](double s) {
        if (radii.size() == 1 || total <= 0) return radii.front();
        const double f = std::clamp(s / total, 0.0, 1.0) * double(radii.size() - 1);
        // The min keeps i + 1 in range when s reaches the total and f equals size - 1.
        const auto i = std::min(std::size_t(f), radii.size() - 2);
        return radii[i] + (radii[i + 1] - radii[i]) * (f - double(i));
    };
    each_pixel([&](std::int32_t x, std::int32_t y, std::int32_t col, std::int32_t row) {
        const V q{double(x), double(y)};
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            double t = 0;
            const double d = segment_distance(q, pts[i].at, pts[i + 1].at, t);
            if (d <= radius(pts[i].s + (pts[i + 1].s - pts[i].s) * t)) {
                p.c.set(col, row, m);
                return;
            }
        }
    });
}

bool is_fur(Mat m) {
    return m == Fur || m == FurLit || m == FurShade || m == Stripe || m == Far || m == FarShade ||
           m == FarStripe;
}

// Only recolours pixels already set, so the part never grows. When from is given, only that
// material changes; when from is None, any fur does.
void paint_oval(Part& p, V centre, double rx, double ry, double angle, Mat to, Mat from) {
    each_pixel([&](std::int32_t x, std::int32_t y, std::int32_t col, std::int32_t row) {
        const auto here = Mat(p.c.get(col, row));
        if (here == None) return;
        if (from != None ? here != from : !is_fur(here)) return;
        if (in_oval({double(x), double(y)}, centre, rx, ry, angle)) p.c.set(col, row, to);
    });
}

void volume(Part& p, Mat base, Mat lit, Mat shade, std::int32_t shade_depth,
            std::int32_t lit_depth) {
    // Reads from this copy, so a pixel just shaded does not count as empty and spread the shading.
    const Canvas before = p.c;
    auto in = [&](std::int32_t col, std::int32_t row) { return before.get(col, row) != 0; };
    for (std::int32_t row = 0; row < cell_h; ++row)
        for (std::int32_t col = 0; col < cell_w; ++col) {
            if (before.get(col, row) != base) continue;
            // Rows grow downward, so row + k is below. A base pixel is shaded when the pixel below
            // and to its right, or any of the shade_depth pixels straight below, is empty. It is
            // lit when an empty pixel lies within lit_depth straight above or diagonally up-left.
            // Shade wins over light.
            bool dark = !in(col + 1, row + 1);
            for (std::int32_t k = 1; k <= shade_depth && !dark; ++k) dark = !in(col, row + k);
            bool light = false;
            for (std::int32_t k = 1; k <= lit_depth && !light; ++k)
                light = !in(col, row - k) || !in(col - k, row - k);
            if (dark && shade != None) p.c.set(col, row, shade);
            else if (light && lit != None) p.c.set(col, row, lit);
        }
}

void stripes(Part& p, const StripeStyle& s) {
    // from points out of the back. Once normalised it is the step for measuring depth, and along,
    // its perpendicular, runs the stripes across the body.
    const double n = length(s.from);
    if (n <= 0 || s.period <= 0) return;
    const Canvas before = p.c;
    const V out{s.from.x / n, s.from.y / n};
    const V along{out.y, -out.x};  // perpendicular to the back direction
    each_pixel([&](std::int32_t x, std::int32_t y, std::int32_t col, std::int32_t row) {
        const auto here = Mat(before.get(col, row));
        // Only plain near and far fur is striped, so Stripe pixels and other materials stay as
        // they are.
        if (here != Fur && here != FurLit && here != FurShade && here != Far && here != FarShade)
            return;
        // at is the position along s.axis from s.origin, and only pixels between from_at and to_at
        // are striped.
        const double at = (x - s.origin.x) * s.axis.x + (y - s.origin.y) * s.axis.y;
        if (at < s.from_at || at > s.to_at) return;
        // How deep under the back this pixel lies: step outwards until leaving the part.
        double depth = 0;
        // Steps outward one pixel at a time until leaving the part, for at most s.depth + 1 steps.
        // A pixel deeper than s.depth is skipped.
        for (; depth < s.depth + 1; depth += 1) {
            const V q = V{double(x), double(y)} + out * (depth + 1);
            if (before.get(col_of(std::int32_t(std::lround(q.x))),
                           row_of(std::int32_t(std::lround(q.y)))) == 0)
                break;
        }
        if (depth > s.depth) return;
        const double u = x * along.x + y * along.y + s.slant * depth + s.phase;
        // Subtracting with floor keeps k in [0, period) for negative u, where fmod would go
        // negative: period 5 and u = -2 give 3.
        const double k = u - s.period * std::floor(u / s.period);
        // Two pixels wide near the back, one lower down, fading out at the depth.
        const double width = depth < s.depth * 0.45 ? 2.0 : 1.0;
        if (k < width) {
            // Far fur always takes FarStripe, whatever s.stripe is.
            const bool far = here == Far || here == FarShade;
            p.c.set(col, row, far ? FarStripe : s.stripe);
        }
    });
}

// The darker tone for a rim: every fur material gives Deep, cream gives CreamShade, and anything
// else gives Line.
Mat deep_of(Mat m) {
    switch (m) {
        case Fur:
        case FurLit:
        case FurShade:
        case Stripe:
        case Far:
        case FarShade:
        case FarStripe: return Deep;
        case Cream:
        case CreamLit:
        case CreamShade: return CreamShade;
        default: return Line;
    }
}

// rim is a mask of sides. A pixel that is already set, lies outside the part and touches the part
// on a chosen side is darkened with deep_of. The check reads a copy taken before any darkening,
// and the part is stamped last.
void Figure::put(const Part& part, std::uint8_t rim) {
    if (rim != 0) {
        const Canvas before = c;
        for (std::int32_t row = 0; row < cell_h; ++row)
            for (std::int32_t col = 0; col < cell_w; ++col) {
                const auto under = Mat(before.get(col, row));
                if (under == None || part.has(col, row)) continue;
                // This pixel lies to the left of the part when the part is on its right.
                const bool touch = ((rim & Left) && part.has(col + 1, row)) ||
                                   ((rim & Above) && part.has(col, row + 1)) ||
                                   ((rim & Right) && part.has(col - 1, row)) ||
                                   ((rim & Below) && part.has(col, row - 1));
                if (touch) c.set(col, row, deep_of(under));
            }
    }
    stamp(c, part.c, 0, 0);
}

Canvas Figure::finish() const {
    IndexMap dark_of;
    // By default every material grows a Line outline, but None stays empty.
    for (std::size_t i = 0; i < dark_of.to.size(); ++i) dark_of.to[i] = Line;
    dark_of.to[None] = None;
    // Outline pixels and small features already are the edge: nothing grows from them.
    for (const Mat m : {Line, CreamLine, Deep, Eye, Maw}) dark_of.to[m] = None;
    // Light, cream-coloured materials take the softer CreamLine outline instead of Line.
    for (const Mat m : {Cream, CreamLit, CreamShade, Tooth, Pink}) dark_of.to[m] = CreamLine;
    Canvas out = c;
    outline(out, dark_of);
    return out;
}

// Works on a copy, so the figure is left unchanged.
Canvas turned(const Canvas& c, int quarter_turns) {
    // Wraps any count into 0 to 3: -1 becomes 3 and 5 becomes 1.
    const int q = ((quarter_turns % 4) + 4) % 4;
    Canvas out(c.width, c.height);
    // The cell's sizes are even, so its centre is a pixel corner and every pixel lands
    // exactly on another.
    const double cx = c.width / 2.0 - 0.5, cy = c.height / 2.0 - 0.5;
    for (std::int32_t row = 0; row < c.height; ++row)
        for (std::int32_t col = 0; col < c.width; ++col) {
            const double dx = col - cx, dy = row - cy;
            double sx = dx, sy = dy;
            // Inverse rotation: where does this destination pixel come from?
            for (int k = 0; k < q; ++k) {
                const double t = sx;
                sx = sy;
                sy = -t;
            }
            const auto scol = std::int32_t(std::lround(cx + sx));
            const auto srow = std::int32_t(std::lround(cy + sy));
            out.set(col, row, c.get(scol, srow));
        }
    return out;
}

}  // namespace kumiro::art::cat
