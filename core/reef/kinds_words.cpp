// Words for species names and the small helpers the maker's pools share.
#include "core/reef/kinds_words.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kumiro::reef {

// A linear scan over sixteen pairs. A piece with no entry, such as "plain", gets an empty view
// back.
std::string_view pattern_word(std::string_view piece) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> words{{
        {"rim", "rimmed"},
        {"mask", "masked"},
        {"half", "two-tone"},
        {"dots", "speckled"},
        {"bars", "barred"},
        {"bands", "banded"},
        {"spots", "spotted"},
        {"lines", "pinstripe"},
        {"rings", "ringed"},
        {"zebra", "zebra"},
        {"bumps", "knobbly"},
        {"stripe", "lined"},
        {"saddle", "saddled"},
        {"netted", "netted"},
        {"stripes", "striped"},
        {"eyespot", "eyespot"},
    }};
    for (const auto& [from, word] : words)
        if (from == piece) return word;
    return {};
}

// With weights {3, 1} and a draw of 0.8: sum = 4, r = 3.2, then 3.2 − 3 = 0.2 and 0.2 − 1 = −0.8,
// giving index 1.
std::size_t weighted_index(Rng& rng, std::span<const double> weights, Fallback fallback) {
    double sum = 0;
    for (double w : weights) sum += w;
    double r = rng.unit() * sum;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        r -= weights[i];
        if (r < 0) return i;
    }
    // This is reached when r never falls below zero, for example with all weights at zero, or on
    // an empty span, which yields 0.
    if (weights.empty() || fallback == Fallback::First) return 0;
    return weights.size() - 1;
}

// {"royal", "blue", "royal", "tang"} gives "royal blue tang"; the order of first use is kept.
std::string join_words(std::initializer_list<std::string_view> words) {
    std::string out;
    std::vector<std::string_view> used;
    used.reserve(words.size());
    for (std::string_view word : words) {
        if (word.empty() || std::ranges::find(used, word) != used.end()) continue;
        if (!out.empty()) out += ' ';
        out += word;
        used.push_back(word);
    }
    return out;
}

// A hue of 350 is 15 from pink at 335 and 16 from red at 6 (344 wraps to 16), so pink wins. A NaN
// or infinite hue counts as 0, and best_gap starts above any possible gap, so the first family is
// always taken.
const HueFamily& nearest_hue_family(double hue) {
    const double h = std::isfinite(hue) ? hue : 0.0;
    const HueFamily* best = &hue_families.front();
    double best_gap = 361;
    for (const HueFamily& family : hue_families) {
        double gap = std::fmod(std::abs(h - family.base), 360.0);
        gap = std::min(gap, 360.0 - gap);
        if (gap < best_gap) {  // ties keep the earlier family
            best_gap = gap;
            best = &family;
        }
    }
    return *best;
}

void wear_one(Wear& wear, std::string_view slot, std::string_view piece) {
    // Any pieces the slot held before are replaced, not added to.
    wear[std::string(slot)] = {{std::string(piece), 1.0}};
}

}  // namespace kumiro::reef
