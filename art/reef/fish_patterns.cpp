// Patterns in the marking colour, laid over the body and kept inside it: stripes, a single
// stripe, bands, spots, a mask through the eye, a two-tone rear, saddles, an eyespot, fine
// dots, a net and pinstripes. They follow the body as it bends, so the marks ride along with
// the tail beat instead of sliding over the fish.
#include <algorithm>
#include <cmath>

#include "art/reef/fish.hpp"

namespace kumiro::art::reef_fish {

namespace {

std::int32_t positive_mod(std::int32_t a, std::int32_t n) { return ((a % n) + n) % n; }

// Whether the pattern marks a pixel of the body. (x, y) is the cell pixel; `ry` is y with
// the swing taken out, so marks keep their rows as the rear moves.
bool marks(const Body& b, int which, std::int32_t x, std::int32_t y) {
    const std::int32_t t = b.top[std::size_t(x)], bo = b.bottom[std::size_t(x)];
    const std::int32_t ry = y - b.shift[std::size_t(x)];
    const double u = b.along(x), v = b.depth(x, y);
    const double len = b.nose - b.rear, deep = b.height;
    const bool edge = y == t || y == bo;
    switch (which) {
        case pattern::stripes: {
            if (u > 0.94) return false;
            const int n = deep >= 9 ? 3 : deep >= 5 ? 2 : 1;
            for (int i = 0; i < n; ++i) {
                const double target = (i + 1.0) / (n + 1.0);
                if (y == t + std::lround(target * (bo - t)) && !edge) return true;
            }
            return false;
        }
        case pattern::stripe: {
            const std::int32_t row = t + std::int32_t(std::lround(0.45 * (bo - t)));
            const std::int32_t thick = deep >= 10 ? 2 : 1;
            return y >= row && y < row + thick && (!edge || bo - t < 2);
        }
        case pattern::bands: {
            // Behind the head, so the eye stays on the face.
            const std::vector<double> at_u = len >= 9 ? std::vector<double>{0.56, 0.31, 0.06}
                                                      : std::vector<double>{0.5, 0.15};
            const double w = len >= 18 ? 3 : len >= 8 ? 2 : 1;
            for (double c : at_u) {
                // Bands bow forward a little at mid-height, as they wrap round the body.
                const double bow = 0.8 * (1 - 4 * (v - 0.5) * (v - 0.5));
                const double centre = b.rear + c * len + bow;
                if (std::abs(x + 0.5 - centre) <= w / 2) return true;
            }
            return false;
        }
        case pattern::spots: {
            if (deep < 5) return positive_mod(x, 3) == 0 && ry == anchor_y - 1;
            const std::int32_t i = (x - anchor_x + 64) / 4;
            const std::int32_t row = ry + (i % 2) * 2;
            return positive_mod(x - anchor_x, 4) < 2 && positive_mod(row - anchor_y, 4) < 2 && u < 0.9;
        }
        case pattern::mask: {
            // A bar down through the eye, leaning back.
            const double w = deep >= 12 ? 3 : 2;
            const double slant = 0.35 * (y - b.eye.y);
            const bool in_band = std::abs(x - (b.eye.x - 0.5 + slant)) <= w / 2;
            return in_band && y <= b.eye.y + (deep >= 9 ? 2.5 : 1.5);
        }
        case pattern::half: return u < 0.5 - 0.2 * v;
        case pattern::saddle: {
            const std::vector<double> at_u = len >= 12 ? std::vector<double>{0.28, 0.6} : std::vector<double>{0.4};
            const double hw = std::max(1.2, 0.09 * len);
            for (double c : at_u) {
                const double d = (x + 0.5 - (b.rear + c * len)) / hw;
                if (std::abs(d) <= 1 && v <= 0.5 - 0.25 * d * d) return true;
            }
            return false;
        }
        case pattern::eyespot: {
            const auto col = std::int32_t(std::floor(b.rear + 0.24 * len));
            if (col < 0 || col >= cell_w || b.top[std::size_t(col)] < 0) return false;
            const double cy = b.top[std::size_t(col)] + 0.42 * (b.bottom[std::size_t(col)] - b.top[std::size_t(col)]) + 0.5;
            const double r = deep >= 9 ? 1.6 : 1.0;
            return std::hypot(x + 0.5 - (col + 0.5), y + 0.5 - cy) <= r;
        }
        case pattern::dots: {
            if (positive_mod(ry, 2) != 0) return false;
            const std::int32_t shift = positive_mod(ry / 2, 2) * 2;
            return positive_mod(x + shift, 4) == 0 && u < 0.92;
        }
        case pattern::netted:
            return positive_mod(x + ry, 4) == 0 || positive_mod(x - ry, 4) == 0;
        case pattern::lines: return positive_mod(x, 3) == 0 && u > 0.06 && u < 0.86;
        default: return false;
    }
}

}  // namespace

std::vector<Layer> pattern_layers(const Body& b, int which) {
    if (which <= pattern::plain || which > pattern::lines) return {};
    const FishInks& k = inks();
    Layer mark{slot::marking, z::pattern, blank()};
    for (std::int32_t y = 0; y < cell_h; ++y)
        for (std::int32_t x = 0; x < cell_w; ++x)
            if (b.has(x, y) && marks(b, which, x, y)) mark.art.set(x, y, b.depth(x, y) > 0.75 ? k.light : k.white);
    std::vector<Layer> out;
    if (which == pattern::eyespot) {
        // A pale ring round the spot makes it an eye.
        Layer ring{slot::pale, z::pattern_ring, blank()};
        for (std::int32_t y = 0; y < cell_h; ++y)
            for (std::int32_t x = 0; x < cell_w; ++x)
                if (b.has(x, y) && !mark.art.get(x, y) &&
                    (mark.art.get(x - 1, y) || mark.art.get(x + 1, y) || mark.art.get(x, y - 1) ||
                     mark.art.get(x, y + 1)))
                    ring.art.set(x, y, k.white);
        out.push_back(std::move(ring));
    }
    out.push_back(std::move(mark));
    return out;
}

}  // namespace kumiro::art::reef_fish
