/*
 * Rasterising helpers for the figure drawings, writing ink indices into a Canvas where 0 means
 * empty. Strokes, polygons, hulls and discs all test pixel centres (x + 0.5, y + 0.5), so they
 * agree on which pixels a shape covers. shade, rim and rim_over read a copy of the canvas, so
 * their own writes never feed back into the same pass; finish runs shade and then rim.
 */
#include "art/people/pen.hpp"

#include <algorithm>
#include <cmath>

namespace kumiro::art::people {

// Rounds to the nearest integer with halves going down: 2.5 gives ceil(2.0) = 2, 2.6 gives
// ceil(2.1) = 3.
std::int32_t px(double v) { return std::int32_t(std::ceil(v - 0.5)); }

namespace {

double segment_distance(double x, double y, P a, P b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // A zero-length segment is measured as its start point, which avoids dividing by zero.
    double t = len2 < 1e-12 ? 0 : ((x - a.x) * dx + (y - a.y) * dy) / len2;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

}  // namespace

void stroke(Canvas& c, P a, P b, double w, std::uint8_t v) {
    // The 0.01 shave keeps centres lying exactly on the edge out: a width-2 stroke running along a
    // row of pixel centres covers that one row, not three.
    const double r = w / 2 - 0.01;
    // The box is grown by the radius plus one pixel so no covered centre falls outside it.
    const auto x0 = std::int32_t(std::floor(std::min(a.x, b.x) - r - 1));
    const auto x1 = std::int32_t(std::ceil(std::max(a.x, b.x) + r + 1));
    const auto y0 = std::int32_t(std::floor(std::min(a.y, b.y) - r - 1));
    const auto y1 = std::int32_t(std::ceil(std::max(a.y, b.y) + r + 1));
    for (std::int32_t y = y0; y <= y1; ++y)
        for (std::int32_t x = x0; x <= x1; ++x)
            if (segment_distance(x + 0.5, y + 0.5, a, b) <= r) c.set(x, y, v);
}

void strokes(Canvas& c, const std::vector<P>& pts, double w, std::uint8_t v) {
    for (std::size_t i = 1; i < pts.size(); ++i) stroke(c, pts[i - 1], pts[i], w, v);
    // A lone point is stamped as a dot; an empty list draws nothing.
    if (pts.size() == 1) stroke(c, pts[0], pts[0], w, v);
}

void fill_poly(Canvas& c, const std::vector<P>& pts, std::uint8_t v) {
    if (pts.size() < 3) return;
    double top = pts[0].y, bottom = pts[0].y;
    for (const P& p : pts) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Each row is sampled at its centre cy; an edge counts only when its ends lie on opposite
    // sides of cy, so horizontal edges are skipped and a shared vertex is counted once.
    for (auto y = std::int32_t(std::floor(top)); y <= std::int32_t(std::ceil(bottom)); ++y) {
        const double cy = y + 0.5;
        std::vector<double> xs;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const P a = pts[i], b = pts[(i + 1) % pts.size()];
            if ((a.y <= cy) != (b.y <= cy)) xs.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        // Crossings pair up even-odd; a pixel is filled when its centre lies from xs[i] up to, but
        // not including, xs[i+1].
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            for (auto x = std::int32_t(std::ceil(xs[i] - 0.5)); x + 0.5 < xs[i + 1]; ++x) c.set(x, y, v);
    }
}

void fill_hull(Canvas& c, std::vector<P> pts, std::uint8_t v) {
    // Monotone chain: points sorted by x then y, the lower chain built forwards and the upper
    // chain backwards; cross <= 0 pops points that do not keep the turn direction, collinear ones
    // included.
    std::sort(pts.begin(), pts.end(), [](P a, P b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return;
    const auto cross = [](P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<P> hull(2 * pts.size());
    std::size_t k = 0;
    for (const P& p : pts) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The chain ends on its starting point, so that copy is dropped; collinear input leaves two
    // points, which fill_poly ignores.
    hull.resize(k - 1);
    fill_poly(c, hull, v);
}

void disc(Canvas& c, P centre, double r, std::uint8_t v) {
    const auto x0 = std::int32_t(std::floor(centre.x - r - 1));
    const auto y0 = std::int32_t(std::floor(centre.y - r - 1));
    // The box starts one pixel beyond the disc and spans int(2r) + 3 pixels, enough to cover it
    // whatever the fractions of centre and r.
    for (std::int32_t y = y0; y <= y0 + std::int32_t(2 * r) + 3; ++y)
        for (std::int32_t x = x0; x <= x0 + std::int32_t(2 * r) + 3; ++x)
            if (std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y) <= r) c.set(x, y, v);
}

void put(Canvas& c, double x, double y, std::uint8_t v) {
    c.set(std::int32_t(std::floor(x)), std::int32_t(std::floor(y)), v);
}

// Only recolours a pixel that is already inked, so these marks never grow the silhouette.
void put_on(Canvas& c, double x, double y, std::uint8_t v) {
    const auto ix = std::int32_t(std::floor(x)), iy = std::int32_t(std::floor(y));
    if (c.get(ix, iy) != 0) c.set(ix, iy, v);
}

void shade(Canvas& c, const Greys& g) {
    // Lit pixels with an empty right or lower neighbour become mid; testing the copy keeps new mid
    // pixels from changing the later tests in the pass.
    const Canvas before = c;
    for (std::int32_t y = 0; y < c.height; ++y)
        for (std::int32_t x = 0; x < c.width; ++x)
            if (before.get(x, y) == g.lit && (before.get(x + 1, y) == 0 || before.get(x, y + 1) == 0))
                c.set(x, y, g.mid);
}

void rim(Canvas& c, std::uint8_t line) {
    // Each empty pixel touching ink on one of its four sides takes the line index, giving a
    // one-pixel outline; the copy keeps that outline from growing again in the same pass.
    const Canvas before = c;
    for (std::int32_t y = 0; y < c.height; ++y)
        for (std::int32_t x = 0; x < c.width; ++x) {
            if (before.get(x, y) != 0) continue;
            if (before.get(x - 1, y) || before.get(x + 1, y) || before.get(x, y - 1) || before.get(x, y + 1))
                c.set(x, y, line);
        }
}

void rim_over(Canvas& c, std::uint8_t line, std::uint8_t soft, const Canvas& under) {
    const Canvas before = c;
    for (std::int32_t y = 0; y < c.height; ++y)
        for (std::int32_t x = 0; x < c.width; ++x) {
            if (before.get(x, y) != 0) continue;
            if (before.get(x - 1, y) || before.get(x + 1, y) || before.get(x, y - 1) || before.get(x, y + 1))
                c.set(x, y, under.get(x, y) ? soft : line);
        }
}

void finish(Canvas& c, const Greys& g) {
    // shade must run first, since rim fills the empty neighbours that shade looks for.
    shade(c, g);
    rim(c, g.line);
}

}  // namespace kumiro::art::people
