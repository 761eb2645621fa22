// Colours of made-up species: the HSL conversion and the four-colour palette with its word.
#include <algorithm>
#include <cmath>

#include "core/draw.hpp"
#include "core/reef/kinds_words.hpp"

namespace kumiro::reef {

namespace {

// A value that is not a number counts as 0, so no NaN reaches a colour byte.
double clamp_unit(double v) {
    return v > 0 ? std::min(v, 1.0) : 0.0;
}

double channel(double p, double q, double x) {
    x -= std::floor(x);  // into [0, 1)
    if (x < 1.0 / 6.0) return p + 6 * (q - p) * x;
    if (x < 0.5) return q;
    if (x < 2.0 / 3.0) return p + 6 * (q - p) * (2.0 / 3.0 - x);
    return p;
}

// A channel of 0..1 as a colour byte.
std::uint8_t byte(double v) {
    return byte_of(v * 255.0);
}

}  // namespace

Rgb hsl(double hue, double saturation, double lightness) {
    double h = std::isfinite(hue) ? std::fmod(hue, 360.0) : 0.0;
    if (h < 0) h += 360.0;
    if (h >= 360.0) h = 0;  // a hair below zero rounds up to 360
    h /= 360.0;
    const double s = clamp_unit(saturation);
    const double l = clamp_unit(lightness);
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    return Rgb{byte(channel(p, q, h + 1.0 / 3.0)), byte(channel(p, q, h)),
               byte(channel(p, q, h - 1.0 / 3.0))};
}

Palette palette(Rng& rng, bool glow) {
    static constexpr auto weights = [] {
        std::array<double, hue_families.size()> out{};
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = hue_families[i].weight;
        return out;
    }();
    const HueFamily& family = hue_families[weighted_index(rng, weights, Fallback::First)];
    const double t = family.base + 24 * rng.unit() - 12;
    const double a = rng.unit();
    const double b = rng.unit();
    Palette out;
    out.word = family.words[rng.below(family.words.size())];

    double s = 0.55 + 0.35 * a;
    double l = 0.45 + 0.21 * b;
    if (family.base == sand_hue) {
        s = 0.25 + 0.25 * a;
        l = 0.45 + 0.2 * b;
    } else if (glow) {
        s = 0.75 + 0.2 * a;
        l = 0.5 + 0.12 * b;
    }
    Rgb body = hsl(t, s, l);
    if (!glow && rng.unit() < 0.08) {
        const double pale_s = 0.05 + 0.1 * rng.unit();
        const double pale_l = 0.7 + 0.12 * rng.unit();
        body = hsl(t, pale_s, pale_l);
        out.word = pale_words[rng.below(pale_words.size())];
    }

    Rgb marking;
    const std::uint64_t m = rng.below(10);
    if (m < 3) {
        marking = hsl(t, s, 0.38 * l);
    } else if (m < 5) {
        marking = hex(0x22222e);
    } else if (m < 7) {
        marking = hex(0xfaf8f0);
    } else {
        const double turn = accent_turns[rng.below(accent_turns.size())];
        const double accent_s = 0.7 + 0.25 * rng.unit();
        const double accent_l = 0.5 + 0.15 * rng.unit();
        marking = hsl(t + turn, accent_s, accent_l);
    }

    Rgb fin;
    std::uint64_t f = rng.below(10);
    // A yellow fin would vanish on a yellow body: those get a contrasting one instead.
    if ((f == 6 || f == 7) && t >= 40 && t < 65) f = 8;
    if (f < 4) {
        fin = hsl(t, s, std::min(l + 0.08, 0.85));
    } else if (f < 6) {
        fin = marking;
    } else if (f < 8) {
        fin = hex(0xf6d440);
    } else {
        fin = hsl(t + 150 + 60 * rng.unit(), 0.8, 0.6);
    }

    out.colors = {body, marking, fin, hsl(t, 0.5 * s, std::min(l + 0.25, 0.92))};
    return out;
}

}  // namespace kumiro::reef
