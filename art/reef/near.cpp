// The nearest layer: the sand, the rock outcrops the creatures walk on (cracked, crusted,
// their caps overhanging), the den's boulder with its cave mouth, and the corals on the rock.
// Everything below the walking line is opaque, so a fish tucked into a crack is out of sight.
#include <algorithm>
#include <cmath>

#include "art/kit/passes.hpp"
#include "art/kit/shapes.hpp"
#include "art/reef/reef.hpp"

namespace kumiro::art::reef {

namespace {

// One pixel of sand `depth` rows below its top: soft ripples that widen towards the viewer,
// a lit crest on each, a rare bright grain.
std::uint8_t sand_at(std::int32_t x, std::int32_t y, std::int32_t top) {
    const Ink& k = ink();
    const Material& m = k.near.sand;
    if (y == top) return m.lit;
    const double depth = (y - top) / double(std::max(1, view_h - top));
    const double v = y * (0.9 - 0.45 * depth) + 2.4 * looped_sin(x, 0.08, y * 0.25) +
                     1.4 * looped_sin(x, 0.019);
    const auto band = std::int32_t(std::floor(v)) % 7;
    if (band == 0 && grain(x, y, 13) < 0.85) return k.sand_ripple;
    if (band == 1 && grain(x, y, 31) < 0.45) return m.lit;
    if (grain(x, y, 77) < 0.015) return k.sand_grain;
    return m.mid;
}

void sand(Canvas& c, const Floor& f) {
    const Ink& k = ink();
    const Material& m = k.near.sand;
    for (std::int32_t x = 0; x < world; ++x) {
        const std::int32_t top = f.sand[std::size_t(x)];
        for (std::int32_t y = top; y < view_h; ++y) c.set(x, y, sand_at(x, y, top));
    }
    // A few shells and pebbles.
    Rng rng(0x5E11);
    for (std::int32_t i = 0; i < 40; ++i) {
        const auto x = std::int32_t(rng.below(world));
        const auto y = f.sand[std::size_t(x)] + 4 + std::int32_t(rng.below(18));
        if (rng.chance(0.5)) {
            c.set(x, y, k.shell);
            c.set(x + 1, y, k.shell);
            c.set(x, y + 1, m.shade);
            c.set(x + 1, y + 1, m.shade);
        } else {
            c.set(x, y, k.near.rock.mid);
            c.set(x + 1, y, k.near.rock.shade);
        }
    }
}

// One outcrop's rock, from its walking line down into the sand.
void rock(Canvas& c, const Floor& f, std::int32_t left, std::int32_t right, Rng& rng) {
    const Ink& k = ink();
    const Material& m = k.near.rock;
    const std::int32_t w = right - left;
    Canvas r(w + 24, view_h);
    const std::int32_t o = 12;  // local x of `left`
    for (std::int32_t x = left; x < right; ++x) {
        const std::int32_t top = f.ground[std::size_t(x % world)];
        const std::int32_t foot =
            f.sand[std::size_t(x % world)] + 5 + std::int32_t(std::lround(2 * std::sin(x * 0.3)));
        rect(r, x - left + o, top, 1, foot - top, m.mid);
    }
    // Each side either slopes down into a rounded flank of fallen rock, or its cap overhangs
    // an undercut.
    for (std::int32_t side = 0; side < 2; ++side) {
        const std::int32_t x0 = side == 0 ? left : right - 1;
        const std::int32_t dir = side == 0 ? -1 : 1;
        const std::int32_t top = f.ground[std::size_t(x0 % world)];
        if (rng.chance(0.6)) {
            const std::int32_t reach = 5 + std::int32_t(rng.below(4));
            for (std::int32_t i = 1; i <= reach; ++i) {
                const std::int32_t x = x0 + dir * i;
                const std::int32_t s = f.sand[std::size_t(((x % world) + world) % world)];
                const double t = double(i) / (reach + 1);
                const std::int32_t h = std::int32_t(std::lround((s - top) * (1 - t * t)));
                rect(r, x - left + o, s - h + 1, 1, h + 5, m.mid);
            }
        } else {
            const std::int32_t jut = 2 + std::int32_t(rng.below(2));
            for (std::int32_t i = 1; i <= jut; ++i)
                rect(r, x0 - left + o + dir * i, top + i / 2, 1, 4 - i / 2, m.mid);
        }
    }
    // Light from the upper left, a deep shade where rock meets sand.
    light_and_shade(r, m.mid, m.lit, m.shade, 2);
    for (std::int32_t x = 0; x < r.width; ++x) {
        std::int32_t bottom = view_h - 1;
        while (bottom > 0 && r.get(x, bottom) == 0) --bottom;
        for (std::int32_t y = bottom - 7; y <= bottom; ++y) {
            const auto v = r.get(x, y);
            if (v == m.mid || v == m.lit)
                r.set(x, y, bayer4(x, y) < (y - bottom + 8) * 2 ? m.shade : v);
        }
    }
    // Cracks: jagged fissures down from the top, each with a lit lip on its left.
    const auto cracks = 1 + w / 22;
    for (std::int32_t i = 0; i < cracks; ++i) {
        std::int32_t x = o + 4 + std::int32_t(rng.below(std::uint64_t(std::max(1, w - 8))));
        std::int32_t y = 0;
        while (y < view_h && r.get(x, y) == 0) ++y;
        y += 1 + std::int32_t(rng.below(3));
        const auto len = 6 + std::int32_t(rng.below(12));
        for (std::int32_t s = 0; s < len; ++s) {
            if (r.get(x, y) == 0 || r.get(x, y + 1) == 0) break;
            r.set(x, y, m.dark);
            if (r.get(x - 1, y) != 0 && r.get(x - 1, y) != m.dark) r.set(x - 1, y, m.lit);
            if (r.get(x + 1, y) != 0 && s % 2 == 0) r.set(x + 1, y, m.shade);
            ++y;
            if (rng.chance(0.4)) x += rng.chance(0.5) ? 1 : -1;
        }
    }
    // Strata: short dark seams along the face.
    for (std::int32_t i = 0; i < w / 10; ++i) {
        const std::int32_t x = o + std::int32_t(rng.below(std::uint64_t(std::max(1, w))));
        std::int32_t y = 0;
        while (y < view_h && r.get(x, y) == 0) ++y;
        y += 6 + std::int32_t(rng.below(14));
        const auto len = 4 + std::int32_t(rng.below(9));
        for (std::int32_t s = 0; s < len; ++s)
            if (r.get(x + s, y) != 0 && r.get(x + s, y + 1) != 0 && r.get(x + s, y - 1) != 0) {
                r.set(x + s, y, m.shade);
                if (s % 3 == 1) r.set(x + s, y + 1, m.dark);
            }
    }
    // Volume: the face darkens downwards in dithered steps; a few pocks; the pink crust and
    // green turf that grow on the lit top, and specks of encrusting polyps.
    for (std::int32_t x = 0; x < r.width; ++x) {
        std::int32_t top = 0;
        while (top < view_h && r.get(x, top) == 0) ++top;
        if (top >= view_h) continue;
        for (std::int32_t y = top + 5; y < view_h; ++y) {
            const auto v = r.get(x, y);
            if (v != m.mid) continue;
            const std::int32_t level = std::clamp((y - top - 11) * 3, 0, 16);
            // Down in the shade, broken ledges of layered rock catch a little light.
            const bool ledge = level == 16 && (y - top + std::int32_t(grain(x / 7 + left, 3, 3) * 3)) % 6 == 0 &&
                               grain(x + left, y, 41) < 0.8;
            if (ledge) {
                r.set(x, y, m.mid);
                if (r.get(x, y + 1) == m.mid) r.set(x, y + 1, m.dark);
                ++y;
            } else if (bayer4(x, y) < level) {
                r.set(x, y, m.shade);
            }
            else if (grain(x + left, y, 5) < 0.012 && r.get(x + 1, y + 1) == m.mid) {
                r.set(x, y, m.dark);
                r.set(x + 1, y + 1, m.lit);
            }
        }
        const double g = grain(x + left, 0, 9);
        const double patch = looped_sin(x + left, 0.13) + looped_sin(x + left, 0.051);
        if (patch > 0.7) {
            r.set(x, top, k.near.crust);
            if (g < 0.7) r.set(x, top + 1, k.near.crust);
            if (g < 0.3) r.set(x, top + 2, k.near.crust);
        } else if (patch < -0.9 && g < 0.8) {
            r.set(x, top, k.near.algae);
            if (g < 0.3) r.set(x, top - 1, k.near.algae);
        }
        if (grain(x + left, 1, 21) < 0.05) r.set(x, top + 3 + std::int32_t(g * 6), k.near.polyp);
    }
    IndexMap dark;
    for (std::size_t i = 1; i < dark.to.size(); ++i) dark.to[i] = 0;
    for (auto v : {m.lit, m.mid, m.shade, k.near.crust, k.near.algae}) dark.to[v] = m.dark;
    // Only the top and the sides get an outline; the foot sinks into the sand.
    outline(r, dark);
    stamp(c, r, left - o, 0);
}

// The den: a boulder on the ledge with a dark mouth at its foot, the den point at the middle
// of its sill.
void den(Canvas& c, const Floor& f, Rng& rng) {
    const Ink& k = ink();
    const Material& m = k.near.rock;
    const std::int32_t dx = f.den_x;
    const std::int32_t dy = f.den_y;
    Canvas b(90, 70);
    const std::int32_t bx = 45;  // den x, locally
    const std::int32_t by = 62;  // den y, locally
    ellipse(b, bx - 34, by - 46, 66, 58, m.mid);
    ellipse(b, bx - 40, by - 26, 30, 34, m.mid);
    ellipse(b, bx + 8, by - 34, 30, 40, m.mid);
    for (std::int32_t y = by + 3; y < b.height; ++y) rect(b, 0, y, b.width, 1, 0);
    light_and_shade(b, m.mid, m.lit, m.shade, 3);
    for (std::int32_t y = by - 30; y < b.height; ++y)
        for (std::int32_t x = 0; x < b.width; ++x)
            if (b.get(x, y) == m.mid && bayer4(x, y) < std::clamp((y - by + 30) / 3, 0, 9))
                b.set(x, y, m.shade);
    // The mouth: an arch, darker inside, a lit lip above it.
    const std::int32_t mw = 24;
    const std::int32_t mh = 20;
    ellipse(b, bx - mw / 2 - 1, by - mh - 1, mw + 2, mh * 2 + 2, k.cave_rim);
    ellipse(b, bx - mw / 2, by - mh, mw, mh * 2, k.cave);
    ellipse(b, bx - mw / 2 + 4, by - mh + 5, mw - 8, mh * 2 - 8, k.cave_deep);
    for (std::int32_t y = by + 1; y < b.height; ++y) rect(b, 0, y, b.width, 1, 0);
    for (std::int32_t x = bx - mw / 2 + 2; x < bx + mw / 2 - 2; ++x)
        if (b.get(x, by - mh - 2) == m.mid || b.get(x, by - mh - 2) == m.shade)
            b.set(x, by - mh - 2, m.lit);
    // Crust and a crack or two on the boulder.
    for (std::int32_t x = 0; x < b.width; ++x) {
        std::int32_t top = 0;
        while (top < b.height && b.get(x, top) == 0) ++top;
        if (top < b.height && std::sin(x * 0.21) > 0.3) b.set(x, top, k.near.crust);
    }
    for (std::int32_t i = 0; i < 2; ++i) {
        std::int32_t x = bx + (i == 0 ? -24 : 20);
        for (std::int32_t y = by - 34 + i * 6, s = 0; s < 12; ++s, ++y) {
            if (b.get(x, y) != m.mid && b.get(x, y) != m.shade && b.get(x, y) != m.lit) break;
            b.set(x, y, m.dark);
            if (rng.chance(0.4)) x += i == 0 ? -1 : 1;
        }
    }
    IndexMap dark;
    for (std::size_t i = 1; i < dark.to.size(); ++i) dark.to[i] = 0;
    for (auto v : {m.lit, m.mid, m.shade, k.near.crust}) dark.to[v] = m.dark;
    outline(b, dark);
    stamp(c, b, dx - bx, dy - by);
}

}  // namespace

Canvas near_layer() {
    const Floor& f = floor();
    const Ink& k = ink();
    Canvas c(world, view_h, Wrap::X);
    sand(c, f);
    Rng rng(0x4EA5);
    // The den's boulder stands behind the ledge's front edge, so draw it first.
    den(c, f, rng);
    // Each run of rock columns is one outcrop.
    for (std::int32_t x = 0; x < world;) {
        if (!is_rock(f, x)) {
            ++x;
            continue;
        }
        std::int32_t end = x;
        while (end < x + world && is_rock(f, end)) ++end;
        if (x == 0 && is_rock(f, world - 1)) {  // starts before the wrap: drawn from there
            x = end;
            continue;
        }
        rock(c, f, x, end, rng);
        x = end;
    }
    // Sand drifts against the foot of the rock, with a soft contact shadow where it meets it.
    const Material& rk = k.near.rock;
    auto is_rock_ink = [&](std::uint8_t v) {
        return v == rk.lit || v == rk.mid || v == rk.shade || v == rk.dark || v == k.near.crust ||
               v == k.near.algae || v == k.near.polyp;
    };
    for (std::int32_t x = 0; x < world; ++x) {
        const std::int32_t top = f.sand[std::size_t(x)];
        bool rocky = false;
        for (std::int32_t y = top; y < top + 8; ++y) rocky = rocky || is_rock_ink(c.get(x, y));
        if (!rocky) continue;
        const std::int32_t drift =
            top + 1 + std::int32_t(std::lround(1.5 + 1.5 * looped_sin(x, 0.17) + looped_sin(x, 0.05)));
        for (std::int32_t y = drift; y < view_h; ++y) c.set(x, y, sand_at(x, y, top));
        c.set(x, drift, k.near.sand.shade);
        if (bayer4(x, drift + 1) < 8) c.set(x, drift + 1, k.near.sand.shade);
    }
    // Corals on the rock tops, a different form each time, never on the den's ledge.
    const Coral order[] = {Coral::Brain,  Coral::Branching, Coral::Sponge, Coral::Table,
                           Coral::Anemone, Coral::Fan,     Coral::Finger, Coral::Soft};
    const std::int32_t sizes[] = {9, 14, 12, 11, 9, 15, 11, 13};
    std::int32_t n = 0;
    for (std::int32_t x = 14; x < world; x += 14 + std::int32_t(rng.below(20))) {
        if (!is_rock(f, x) || !is_rock(f, x - 6) || !is_rock(f, x + 6)) continue;
        if (std::abs(x - f.den_x) < 50) continue;
        const auto i = std::size_t(n++ % coral_kinds);
        coral(c, order[i], k.near, rng, x, f.ground[std::size_t(x)] + 1,
              sizes[i] + std::int32_t(rng.below(4)));
    }
    // The den gets an anemone at its side: it marks her home.
    coral(c, Coral::Anemone, k.near, rng, f.den_x + 30, f.den_y + 1, 9);
    coral(c, Coral::Brain, k.near, rng, f.den_x - 40, f.den_y + 1, 8);
    return c;
}

}  // namespace kumiro::art::reef
