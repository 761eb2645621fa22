/*
 * Draws shapes onto an indexed canvas, writing one colour index per pixel through Canvas::set,
 * with no blending. It covers lines, rectangles, ellipses and their rims, scanline-filled
 * polygons, a stack-based flood fill, ordered dithering and dithered vertical gradients. Both
 * ellipse functions use in_ellipse as their pixel test. gradient_rows uses rect for solid rows and
 * dither_rect for blended ones, which takes its thresholds from bayer4.
 */
#include "art/kit/shapes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace kumiro::art {

void line(Canvas& c, Pt a, Pt b, std::uint8_t index) {
    const std::int32_t dx = std::abs(b.x - a.x);
    const std::int32_t dy = -std::abs(b.y - a.y);
    const std::int32_t sx = a.x < b.x ? 1 : -1;
    const std::int32_t sy = a.y < b.y ? 1 : -1;
    std::int32_t err = dx + dy;
    Pt p = a;
    for (;;) {
        c.set(p.x, p.y, index);
        if (p.x == b.x && p.y == b.y) break;
        const std::int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
}

void rect(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
          std::uint8_t index) {
    for (std::int32_t j = y; j < y + h; ++j)
        for (std::int32_t i = x; i < x + w; ++i) c.set(i, j, index);
}

namespace {
bool in_ellipse(std::int32_t i, std::int32_t j, std::int32_t w, std::int32_t h) {
    // Pixel centre relative to the box centre, in units of the half sizes.
    const double rx = w / 2.0;
    const double ry = h / 2.0;
    const double u = (i + 0.5 - rx) / rx;
    const double v = (j + 0.5 - ry) / ry;
    // The allowance past 1.0 shrinks as the ellipse grows. For w = h = 2 every pixel centre gives
    // 0.5 and is inside. For w = h = 4 the corner pixel gives 1.125 against a limit of 1.05 and is
    // left out.
    return u * u + v * v <= 1.0 + 0.25 / (rx * ry + 1);
}
}  // namespace

void ellipse(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
             std::uint8_t index) {
    if (w <= 0 || h <= 0) return;
    for (std::int32_t j = 0; j < h; ++j)
        for (std::int32_t i = 0; i < w; ++i)
            if (in_ellipse(i, j, w, h)) c.set(x + i, y + j, index);
}

void ellipse_ring(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                  std::uint8_t index) {
    if (w <= 0 || h <= 0) return;
    // Positions outside the box count as outside, so inside pixels on the box edge belong to the
    // rim.
    auto inside = [&](std::int32_t i, std::int32_t j) {
        return i >= 0 && j >= 0 && i < w && j < h && in_ellipse(i, j, w, h);
    };
    // A pixel is on the rim when it is inside and at least one of its four side neighbours is not;
    // diagonal neighbours are not checked.
    for (std::int32_t j = 0; j < h; ++j)
        for (std::int32_t i = 0; i < w; ++i)
            if (inside(i, j) &&
                (!inside(i - 1, j) || !inside(i + 1, j) || !inside(i, j - 1) || !inside(i, j + 1)))
                c.set(x + i, y + j, index);
}

void polygon(Canvas& c, std::span<const Pt> points, std::uint8_t index) {
    if (points.size() < 3) return;
    std::int32_t top = points[0].y;
    std::int32_t bottom = points[0].y;
    for (const Pt& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    std::vector<double> crossings;
    for (std::int32_t y = top; y <= bottom; ++y) {
        const double cy = y + 0.5;
        crossings.clear();
        for (std::size_t k = 0; k < points.size(); ++k) {
            const Pt& a = points[k];
            const Pt& b = points[(k + 1) % points.size()];
            // An edge counts when one end is at or below cy and the other strictly above. A shared
            // vertex is therefore counted once, and horizontal edges never count.
            if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy))
                crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / double(b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        // Sorted crossings pair up into spans, and a pixel is filled when its centre x + 0.5 lies
        // in one. Crossings 2.0 and 5.0 fill x = 2, 3 and 4.
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
            for (auto x = std::int32_t(std::ceil(crossings[k] - 0.5)); x + 0.5 <= crossings[k + 1];
                 ++x)
                c.set(x, y, index);
    }
}

std::int64_t flood_fill(Canvas& c, std::int32_t x, std::int32_t y, std::uint8_t index) {
    if (!c.locate(x, y)) return 0;
    const std::uint8_t target = c.get(x, y);
    // Without this check, recoloured pixels would still match target and the fill would never end.
    if (target == index) return 0;
    std::int64_t count = 0;
    // Uses an explicit stack rather than recursion. A pixel may be pushed several times, but the
    // test on pop skips ones already recoloured, so count holds each pixel once.
    std::vector<Pt> todo{{x, y}};
    while (!todo.empty()) {
        Pt p = todo.back();
        todo.pop_back();
        if (!c.locate(p.x, p.y) || c.get(p.x, p.y) != target) continue;
        c.set(p.x, p.y, index);
        ++count;
        todo.push_back({p.x + 1, p.y});
        todo.push_back({p.x - 1, p.y});
        todo.push_back({p.x, p.y + 1});
        todo.push_back({p.x, p.y - 1});
    }
    return count;
}

std::uint8_t bayer4(std::int32_t x, std::int32_t y) {
    static constexpr std::uint8_t m[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Negative coordinates use their absolute value.
    return m[std::abs(y) % 4][std::abs(x) % 4];
}

void dither_rect(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                 std::uint8_t a, std::uint8_t b, std::int32_t level, std::uint8_t only) {
    for (std::int32_t j = y; j < y + h; ++j)
        for (std::int32_t i = x; i < x + w; ++i) {
            // `only` of 0 means no filter, so index 0 cannot itself be selected.
            if (only != 0 && c.get(i, j) != only) continue;
            // Pixels whose threshold is below level take b; level 6 turns 6 of the 16 cells in
            // each 4 × 4 block into b.
            c.set(i, j, bayer4(i, j) < level ? b : a);
        }
}

void gradient_rows(Canvas& c, std::int32_t y0, std::int32_t y1, std::span<const std::uint8_t> bands,
                   std::int32_t blend) {
    if (bands.empty() || y1 <= y0) return;
    const auto n = std::int32_t(bands.size());
    const double band_h = double(y1 - y0) / n;
    for (std::int32_t y = y0; y < y1; ++y) {
        const double centre = y - y0 + 0.5;
        // k is the band holding this row's centre; j is the nearest inner boundary, from 1 to n -
        // 1.
        const auto k = std::clamp(std::int32_t(centre / band_h), 0, n - 1);
        // The nearest boundary between two bands, and how far this row is from it.
        const std::int32_t j =
            std::clamp(std::int32_t(std::lround(centre / band_h)), 1, std::max(n - 1, 1));
        const double d = centre - j * band_h;
        // Take 3 bands over rows 0 to 30 (band_h 10) with blend 2. Row 9 has centre 9.5, j = 1 and
        // d = -0.5, so level = round(1.5 / 4 × 16) = 6 and bands[1] dithers into 6/16 of bands[0].
        // Row 12 has d = 2.5 and stays solid bands[1].
        if (n > 1 && blend > 0 && std::abs(d) < blend) {
            const auto level =
                std::clamp(std::int32_t(std::lround((d + blend) / (2.0 * blend) * 16.0)), 0, 16);
            dither_rect(c, 0, y, c.width, 1, bands[std::size_t(j - 1)], bands[std::size_t(j)],
                        level);
        } else {
            rect(c, 0, y, c.width, 1, bands[std::size_t(k)]);
        }
    }
}

}  // namespace kumiro::art
