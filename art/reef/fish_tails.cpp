// Tails: forked, round, lyre, fan, crescent and pointed, fixed to each body's wrist. A tail
// swings as it beats, which from the side shows as a shorter, tilted tail.
#include <cmath>

#include "art/people/pen.hpp"
#include "art/reef/fish.hpp"

namespace kumiro::art::reef_fish {

namespace {

// The tail's rim from its upper to its lower edge, in tail units: u along the tail (0 at the
// wrist, 1 its usual length), v across it (±1 its usual half-height).
const std::vector<P>& rim(int which) {
    static const std::array<std::vector<P>, 7> rims = {
        std::vector<P>{},
        // fork
        std::vector<P>{{0.3, -0.5}, {1.0, -1.05}, {1.0, -0.65}, {0.6, 0}, {1.0, 0.65}, {1.0, 1.05}, {0.3, 0.5}},
        // round
        std::vector<P>{{0.3, -0.7}, {0.7, -0.85}, {0.95, -0.55}, {1.05, 0}, {0.95, 0.55}, {0.7, 0.85}, {0.3, 0.7}},
        // lyre: a deep fork drawn out into streamers
        std::vector<P>{{0.45, -0.6}, {1.05, -1.0}, {1.5, -1.2}, {1.0, -0.7}, {0.45, 0}, {1.0, 0.7}, {1.5, 1.2},
                       {1.05, 1.0}, {0.45, 0.6}},
        // fan: widening to a straight edge
        std::vector<P>{{0.9, -1.0}, {1.02, -0.5}, {1.05, 0}, {1.02, 0.5}, {0.9, 1.0}},
        // crescent: a thin new moon
        std::vector<P>{{0.3, -0.45}, {0.8, -1.05}, {1.15, -1.25}, {0.8, -0.55}, {0.6, 0}, {0.8, 0.55},
                       {1.15, 1.25}, {0.8, 1.05}, {0.3, 0.45}},
        // pointed
        std::vector<P>{{0.3, -0.7}, {0.75, -0.45}, {1.3, 0}, {0.75, 0.45}, {0.3, 0.7}},
    };
    return rims[std::size_t(which)];
}

}  // namespace

std::vector<Layer> tail_layers(const Body& b, int which) {
    if (which <= tail::none || which > tail::pointed) return {};
    const FishInks& k = inks();
    const double len = b.tail_length, half = b.tail_half * b.tail_spread;
    const auto place = [&](P q) {
        return P{b.peduncle.x - q.x * len, b.peduncle.y + q.y * half + q.x * b.tail_tilt};
    };
    // The tail starts inside the wrist, which the body then covers.
    const double wrist = b.peduncle_half / half;
    std::vector<P> outline{place({-0.5, -wrist})};
    for (const P& q : rim(which)) outline.push_back(place(q));
    outline.push_back(place({-0.5, wrist}));

    Layer fin{slot::fin, z::tail, blank()};
    people::fill_poly(fin.art, outline, k.white);
    // Rays fanning out from the wrist on tails big enough to show them.
    if (b.tail_half >= 3) {
        const Canvas fill = fin.art;
        for (double v : {-0.5, 0.5}) {
            Canvas ray = blank();
            people::stroke(ray, place({0.2, v * 0.3}), place({0.85, v}), 1.0, k.light);
            for (std::int32_t y = 0; y < cell_h; ++y)
                for (std::int32_t x = 0; x < cell_w; ++x)
                    if (ray.get(x, y) && fill.get(x - 1, y) && fill.get(x + 1, y) && fill.get(x, y - 1) &&
                        fill.get(x, y + 1))
                        fin.art.set(x, y, k.light);
        }
    }
    std::vector<Layer> out;
    out.push_back(std::move(fin));
    return out;
}

}  // namespace kumiro::art::reef_fish
