// The back layers: the water with its light shafts, the distant reef in silhouette, and the
// coral garden behind the rock.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/kit/passes.hpp"
#include "art/kit/shapes.hpp"
#include "art/reef/reef.hpp"

namespace kumiro::art::reef {

namespace {

constexpr double tau = 2 * std::numbers::pi;

// The water's band an index belongs to, or -1.
std::int32_t band_of(std::uint8_t index) {
    const Ink& k = ink();
    for (std::size_t i = 0; i < k.water.size(); ++i)
        if (k.water[i] == index) return std::int32_t(i);
    return -1;
}

}  // namespace

Canvas water_layer() {
    const Ink& k = ink();
    Canvas c(world, view_h, Wrap::X);
    gradient_rows(c, 0, view_h, k.water, 12);
    // Light shafts slant down to the right (the light comes from the upper left) and fade
    // with depth; each is dithered, strongest along its middle. Their spacing divides the
    // world, so the wrap falls between shafts like anywhere else.
    Rng rng(0x5AF7);
    for (std::int32_t s = 0; s < 16; ++s) {
        const double x0 = s * 80.0 + rng.range(0, 50);
        const double width = rng.range(8, 26);
        const double reach = rng.range(130, 220);
        const double strength = rng.range(0.55, 1.0);
        const double slope = 0.42;
        for (std::int32_t y = 0; y < view_h; ++y) {
            const double fade = std::max(0.0, 1.0 - y / reach);
            if (fade <= 0) break;
            const double centre = x0 + y * slope;
            const double half = width / 2 + y * 0.05;
            for (auto x = std::int32_t(std::floor(centre - half));
                 x <= std::int32_t(std::ceil(centre + half)); ++x) {
                const double across = 1.0 - std::abs(x - centre) / half;
                if (across <= 0) continue;
                const double level = 16.0 * strength * fade * std::min(1.0, across * 1.8);
                if (bayer4(x, y) >= level) continue;
                const std::int32_t b = band_of(c.get(x, y));
                if (b >= 0) c.set(x, y, k.shaft[std::size_t(b)]);
            }
        }
    }
    // The surface seen from below: a bright, broken ripple line along the top rows.
    for (std::int32_t x = 0; x < world; ++x) {
        const double v = std::sin(tau * 64 * x / world) + 0.7 * std::sin(tau * 23 * x / world + 1.3) +
                         0.5 * std::sin(tau * 151 * x / world);
        c.set(x, 0, k.shimmer);
        if (v > -0.2) c.set(x, 1, k.shimmer);
        if (v > 0.9) c.set(x, 2, k.shimmer);
        if (v > 1.6) c.set(x, 4, k.shimmer);
    }
    return c;
}

Canvas far_layer() {
    const Ink& k = ink();
    Canvas c(world, view_h, Wrap::X);
    // A low ridge of reef far out, then mounds and coral heads along it, all in one tone of
    // the water; only their crests catch the light.
    for (std::int32_t x = 0; x < world; ++x) {
        const auto top = std::int32_t(std::lround(152 + wave(x, 0xFA1, 10, 2, 9)));
        rect(c, x, top, 1, view_h - top, k.far);
    }
    Rng rng(0xFA2);
    for (std::int32_t x = 0; x < world; x += 10 + std::int32_t(rng.below(22))) {
        const auto base = std::int32_t(std::lround(154 + wave(x, 0xFA1, 10, 2, 9)));
        const auto form = rng.below(5);
        if (form == 0) {  // a rounded head
            const auto w = 14 + std::int32_t(rng.below(24));
            const auto h = 8 + std::int32_t(rng.below(14));
            ellipse(c, x - w / 2, base - h, w, h * 2, k.far);
        } else if (form == 1) {  // a table on its stalk
            const auto w = 16 + std::int32_t(rng.below(16));
            const auto h = 8 + std::int32_t(rng.below(10));
            rect(c, x - 1, base - h, 3, h, k.far);
            ellipse(c, x - w / 2, base - h - 3, w, 4, k.far);
        } else if (form == 2) {  // branches
            for (std::int32_t b = 0; b < 5; ++b) {
                const double a = (b / 4.0 - 0.5) * 1.3;
                const double len = 10 + 10 * rng.unit();
                line(c, {x, base}, {x + std::int32_t(std::sin(a) * len), base - std::int32_t(std::cos(a) * len)},
                     k.far);
                line(c, {x + 1, base}, {x + 1 + std::int32_t(std::sin(a) * len), base - std::int32_t(std::cos(a) * len)},
                     k.far);
            }
        } else if (form == 3) {  // a pinnacle
            const auto h = 20 + std::int32_t(rng.below(26));
            const auto w = 8 + std::int32_t(rng.below(8));
            const Pt p[] = {{x - w, base}, {x - 2, base - h}, {x + 2, base - h + 2}, {x + w, base}};
            polygon(c, p, k.far);
        } else {  // a low mound
            const auto w = 24 + std::int32_t(rng.below(30));
            ellipse(c, x - w / 2, base - 8, w, 16, k.far);
        }
    }
    light_and_shade(c, k.far, k.far_lit, 0, 1);
    // The foot of the far reef sinks into the deeper water.
    for (std::int32_t x = 0; x < world; ++x)
        for (std::int32_t y = 176; y < view_h; ++y) {
            const std::int32_t level = std::min(16, (y - 176) / 2);
            if (bayer4(x, y) < level && c.get(x, y) != 0) c.set(x, y, k.far_deep);
        }
    return c;
}

Canvas mid_layer() {
    const Ink& k = ink();
    const Corals& b = k.back;
    Canvas c(world, view_h, Wrap::X);
    // The back floor: sand with low rock shelves.
    auto floor_at = [](std::int32_t x) {
        return std::int32_t(std::lround(180 + wave(x, 0x3D1, 8, 2, 11)));
    };
    for (std::int32_t x = 0; x < world; ++x) {
        const std::int32_t top = floor_at(x);
        rect(c, x, top, 1, view_h - top, b.sand.mid);
        c.set(x, top, b.sand.lit);
        for (std::int32_t y = top + 2; y < view_h; ++y)
            if ((y + std::int32_t(std::lround(1.5 * looped_sin(x, 0.07, y)))) % 5 == 0)
                c.set(x, y, b.sand.shade);
    }
    Rng rng(0x3D2);
    Canvas shelves(world, view_h, Wrap::X);
    for (std::int32_t x = 0; x < world; x += 40 + std::int32_t(rng.below(50))) {
        const auto w = 24 + std::int32_t(rng.below(40));
        const auto h = 8 + std::int32_t(rng.below(14));
        ellipse(shelves, x - w / 2, floor_at(x) - h, w, h * 2 + 10, b.rock.mid);
    }
    light_and_shade(shelves, b.rock.mid, b.rock.lit, b.rock.shade, 2);
    IndexMap rock_dark;
    for (std::size_t i = 1; i < rock_dark.to.size(); ++i) rock_dark.to[i] = 0;
    for (auto v : {b.rock.lit, b.rock.mid, b.rock.shade}) rock_dark.to[v] = b.rock.dark;
    outline(shelves, rock_dark);
    stamp(c, shelves, 0, 0);
    // The coral garden: a head every dozen pixels or so, every form in turn but shuffled.
    const Coral forms[] = {Coral::Branching, Coral::Table,   Coral::Brain,  Coral::Fan,
                           Coral::Sponge,    Coral::Soft,    Coral::Anemone, Coral::Finger};
    const std::int32_t sizes[] = {20, 16, 14, 22, 18, 18, 12, 16};
    std::int32_t last = -1;
    for (std::int32_t x = 6; x < world - 6; x += 9 + std::int32_t(rng.below(14))) {
        std::int32_t i = std::int32_t(rng.below(coral_kinds));
        if (i == last) i = (i + 3) % coral_kinds;
        last = i;
        std::int32_t base = floor_at(x) + 2;
        while (base > 0 && shelves.get(x, base - 1) != 0) --base;
        coral(c, forms[i], b, rng, x, base + 1, sizes[i] + std::int32_t(rng.below(6)));
    }
    return c;
}

}  // namespace kumiro::art::reef
