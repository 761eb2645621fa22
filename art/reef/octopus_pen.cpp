/*
 * Rasterises the octopus's shapes onto mask canvases. trace turns an Arm's quadratic curve plus
 * its tip curl into samples that taper towards the tip. fill_oval and fill_arm set pixels for
 * ovals and for those samples, so an arm is traced before it is filled. shade_volume, rim and
 * lay_over then rework a finished mask, reading a copy or a separate canvas so each decision sees
 * the mask as it was before the pass. interior applies the same four-neighbour test as a query.
 */
#include "art/reef/octopus_pen.hpp"

#include <algorithm>
#include <cmath>

namespace kumiro::art::octopus {

namespace {

// Quadratic Bezier in Bernstein form: the weights (1-t)^2, 2(1-t)t and t^2 sum to 1, so t = 0
// gives a and t = 1 gives c, while b only pulls the middle; at t = 0.5 the point is a/4 + b/2 +
// c/4.
P bezier(P a, P b, P c, double t) {
    const double u = 1 - t;
    return a * (u * u) + b * (2 * u * t) + c * (t * t);
}

}  // namespace

std::vector<ArmSample> trace(const Arm& arm) {
    // The curve first, sampled finely, then the curl continuing from its end direction on a
    // radius that shrinks towards the tip.
    std::vector<P> pts;
    // i runs 0..40 inclusive, giving 41 points, so pts holds at least two entries and pts[size -
    // 2] below is valid.
    constexpr int curve_steps = 40;
    for (int i = 0; i <= curve_steps; ++i) pts.push_back(bezier(arm.base, arm.bend, arm.end, double(i) / curve_steps));
    double length = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) length += std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    // The tip direction comes from the curve's last chord, so the curl continues smoothly from
    // where the curve ends.
    const P last = pts.back(), before = pts[pts.size() - 2];
    double heading = std::atan2(last.y - before.y, last.x - before.x);
    const double turn = std::abs(arm.curl);
    const double sign = arm.curl < 0 ? -1 : 1;
    // About one step per 0.12 radians of turn: curl -2.6 gives turn 2.6 and ceil(21.7) = 22 steps.
    // The max(1, ...) only matters for curl 0, which the loop's turn > 0 test skips anyway.
    const int curl_steps = std::max(1, int(std::ceil(turn / 0.12)));
    P p = last;
    for (int i = 0; i < curl_steps && turn > 0; ++i) {
        const double t = double(i) / curl_steps;
        // The radius falls linearly from curl_radius at the first step towards 0.4 of it, so the
        // spiral tightens at the tip; each step moves an arc of r*d along the new heading.
        const double r = arm.curl_radius * (1 - 0.6 * t);
        const double d = turn / curl_steps;
        heading += sign * d;
        p = p + P{std::cos(heading), std::sin(heading)} * (r * d);
        pts.push_back(p);
    }
    // The curl's arc is estimated as curl_radius*turn*0.7, where 0.7 is the mean of the shrinking
    // factor 1 - 0.6t. The total is clamped to at least 1 so walked/total below never divides by
    // zero.
    double total = length + (turn > 0 ? arm.curl_radius * turn * 0.7 : 0);
    total = std::max(total, 1.0);
    std::vector<ArmSample> out;
    double walked = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        if (i > 0) walked += std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
        // The heading at each point uses its two neighbours; at the ends the index is clamped, so
        // it becomes a one-sided difference.
        const std::size_t j = std::min(i + 1, pts.size() - 1), k = i > 0 ? i - 1 : 0;
        const double h = std::atan2(pts[j].y - pts[k].y, pts[j].x - pts[k].x);
        const double t = std::min(walked / total, 1.0);
        // Width runs from arm.width at the base to 1 at the tip along t^0.8: width 2.6 at t = 0.5
        // gives 2.6 - 1.6*0.574 ≈ 1.68.
        out.push_back({pts[i], arm.width + (1.0 - arm.width) * std::pow(t, 0.8), h});
    }
    return out;
}

bool inside(const Oval& o, double x, double y) {
    const double dx = x - o.centre.x, dy = y - o.centre.y;
    const double c = std::cos(o.tilt), s = std::sin(o.tilt);
    // Rotates the offset by -tilt into the oval's own axes and divides by the radii, so one
    // unit-circle test covers any tilt.
    const double u = (dx * c + dy * s) / o.rx, v = (-dx * s + dy * c) / o.ry;
    return u * u + v * v <= 1.0;
}

void fill_oval(Canvas& c, const Oval& o, std::uint8_t v) {
    // Non-positive radii draw nothing, which also keeps inside from dividing by zero.
    if (o.rx <= 0 || o.ry <= 0) return;
    // Scans the whole canvas, testing each pixel's centre (x + 0.5, y + 0.5).
    for (std::int32_t y = 0; y < c.height; ++y)
        for (std::int32_t x = 0; x < c.width; ++x)
            if (inside(o, x + 0.5, y + 0.5)) c.set(x, y, v);
}

void fill_arm(Canvas& c, const std::vector<ArmSample>& arm, std::uint8_t v) {
    for (const ArmSample& s : arm) {
        const double r = s.width / 2;
        // The disc's bounding box, padded by one pixel on each side; the exact distance test below
        // decides which pixels are set.
        const auto x0 = std::int32_t(std::floor(s.at.x - r - 1)), x1 = std::int32_t(std::ceil(s.at.x + r + 1));
        const auto y0 = std::int32_t(std::floor(s.at.y - r - 1)), y1 = std::int32_t(std::ceil(s.at.y + r + 1));
        for (std::int32_t y = y0; y <= y1; ++y)
            for (std::int32_t x = x0; x <= x1; ++x)
                if (std::hypot(x + 0.5 - s.at.x, y + 0.5 - s.at.y) <= r) c.set(x, y, v);
        // A width-1 sample has r = 0.5 and may catch no pixel centre, so the pixel under its point
        // is set regardless.
        c.set(std::int32_t(std::floor(s.at.x)), std::int32_t(std::floor(s.at.y)), v);
    }
}

void shade_volume(Canvas& c, std::uint8_t mid, std::uint8_t lit, std::uint8_t shade) {
    // Decisions read this unmodified copy, so a pixel recoloured earlier in the scan never changes
    // a neighbour's outcome.
    const Canvas before = c;
    for (std::int32_t y = 0; y < c.height; ++y)
        for (std::int32_t x = 0; x < c.width; ++x) {
            if (!before.get(x, y)) continue;
            // The right and lower edges are tested first, so a one-pixel-thick part that is open
            // on both sides ends up as shade.
            if (!before.get(x + 1, y) || !before.get(x, y + 1)) c.set(x, y, shade);
            else if (!before.get(x - 1, y) || !before.get(x, y - 1)) c.set(x, y, lit);
            else c.set(x, y, mid);
        }
}

void lay_over(Canvas& dst, const Canvas& top, std::uint8_t crease) {
    for (std::int32_t y = 0; y < dst.height; ++y)
        for (std::int32_t x = 0; x < dst.width; ++x) {
            // Only pixels already drawn in dst and not covered by top can turn into crease, and
            // only when they are 4-adjacent to top.
            if (top.get(x, y) || !dst.get(x, y)) continue;
            if (top.get(x - 1, y) || top.get(x + 1, y) || top.get(x, y - 1) || top.get(x, y + 1)) dst.set(x, y, crease);
        }
    stamp(dst, top, 0, 0);
}

void rim(Canvas& c, std::uint8_t line) {
    // The copy keeps the new ring pixels from counting as drawn, so the ring stays one pixel wide.
    const Canvas before = c;
    for (std::int32_t y = 0; y < c.height; ++y)
        for (std::int32_t x = 0; x < c.width; ++x) {
            if (before.get(x, y)) continue;
            if (before.get(x - 1, y) || before.get(x + 1, y) || before.get(x, y - 1) || before.get(x, y + 1))
                c.set(x, y, line);
        }
}

void clip_rows(Canvas& c, std::int32_t row) {
    // A negative row is clamped to 0, which clears the whole canvas.
    for (std::int32_t y = std::max(row, 0); y < c.height; ++y)
        for (std::int32_t x = 0; x < c.width; ++x) c.set(x, y, 0);
}

bool interior(const Canvas& c, std::int32_t x, std::int32_t y) {
    return c.get(x, y) && c.get(x - 1, y) && c.get(x + 1, y) && c.get(x, y - 1) && c.get(x, y + 1);
}

}  // namespace kumiro::art::octopus
