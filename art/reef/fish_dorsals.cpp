// Dorsal fins along the back: low, sail, spiny, pennant (a streamer trailing back) and long.
// On a tall body the anal fin below mirrors the dorsal, which gives the batfish its diamond.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/people/pen.hpp"
#include "art/reef/fish.hpp"

namespace kumiro::art::reef_fish {

namespace {

// Rises over the first `front` of the fin and falls over the last `rear` (t: 0 front, 1 rear).
double ends(double t, double front, double rear) {
    return std::clamp(std::min(t / front, (1 - t) / rear), 0.0, 1.0);
}

// The fin's height above the back at t, and whether that column carries a spine.
double height(int which, double t, double body, std::int32_t column) {
    switch (which) {
        case dorsal::low: return std::max(1.0, 0.2 * body) * ends(t, 0.25, 0.12);
        case dorsal::long_: return 0.3 * body * (0.6 + 0.4 * t) * ends(t, 0.12, 0.08);
        case dorsal::sail: return 0.48 * body * std::pow(std::sin(std::numbers::pi * std::clamp(t, 0.0, 1.0)), 0.45);
        case dorsal::spiny: {
            const double notch = column % 2 == 0 ? 1.0 : 0.55;
            return 0.48 * body * (1 - 0.45 * t) * ends(t, 0.08, 0.1) * notch;
        }
        case dorsal::pennant: return 0.5 * body * std::pow(1 - t, 1.3) * ends(t, 0.12, 0.05);
        default: return 0;
    }
}

}  // namespace

std::vector<Layer> dorsal_layers(const Body& b, int which) {
    if (which <= dorsal::none || which > dorsal::long_) return {};
    const FishInks& k = inks();
    const double body = b.height * b.dorsal_scale;
    double from = b.dorsal_from, to = b.dorsal_to;
    if (which == dorsal::long_ || which == dorsal::sail) {
        // A long fin runs from the nape to over the wrist; a sail is nearly as long.
        const double len = b.nose - b.rear;
        const double more = which == dorsal::long_ ? 0.08 : 0.05;
        from -= more * len;
        to += more * len;
    }
    Layer fin{slot::fin, z::dorsal, blank()};
    for (auto x = std::int32_t(std::floor(from)); x <= std::int32_t(std::floor(to)); ++x) {
        if (x < 0 || x >= cell_w || b.top[std::size_t(x)] < 0) continue;
        const double t = std::clamp((to - (x + 0.5)) / (to - from), 0.0, 1.0);
        const auto h = std::int32_t(std::lround(height(which, t, body, x)));
        if (h <= 0) continue;
        const bool ray = (which == dorsal::spiny && x % 2 == 0) || (which != dorsal::low && x % 3 == 0);
        for (std::int32_t i = 0; i <= h; ++i) {
            const std::uint8_t grey = ray && i > 0 && i < h ? k.light : k.white;
            fin.art.set(x, b.top[std::size_t(x)] - i, grey);
            if (b.anal_mirrors_dorsal && i <= std::lround(0.7 * h))
                fin.art.set(x, b.bottom[std::size_t(x)] + i, grey);
        }
    }
    if (which == dorsal::pennant) {
        // The streamer trails back from the fin's peak, over the tail.
        const double tip_x = to - 0.12 * (to - from);
        const auto col = std::clamp(std::int32_t(std::floor(tip_x)), 0, cell_w - 1);
        const double back = b.top[std::size_t(col)] >= 0 ? b.top[std::size_t(col)] : anchor_y - 3;
        const double tip_y = back - std::round(height(which, 0.12, body, col)) + 0.5;
        // About a body long, but never an antenna on a big fish.
        const double len = std::min(b.nose - b.rear, 12.0);
        people::strokes(fin.art,
                        {{tip_x + 0.5, tip_y}, {tip_x - 0.35 * len, tip_y - 1.2}, {tip_x - 0.75 * len, tip_y - 0.6},
                         {tip_x - 0.95 * len, tip_y + 0.8}},
                        1.0, k.white);
    }
    std::vector<Layer> out;
    out.push_back(std::move(fin));
    return out;
}

}  // namespace kumiro::art::reef_fish
