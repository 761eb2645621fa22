// Coral heads, one function per growth form. Each is drawn on a canvas of its own in its
// material's middle shade, lit from the upper left and outlined in its own dark, then stamped
// onto the layer, so neighbours never bleed their shading into each other.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/kit/passes.hpp"
#include "art/kit/shapes.hpp"
#include "art/reef/reef.hpp"

namespace kumiro::art::reef {

namespace {

// A scratch canvas for one coral, plus the canvas point where the coral's base centre sits.
// `coral` stamps the canvas so that this point lands on the requested spot.
struct Local {
    Canvas c;
    std::int32_t bx = 0;  // the base's middle
    std::int32_t by = 0;
};

Local local(std::int32_t size) {
    Local l;
    // For size 20 the canvas is 76x56 with the base at (38, 53). The three rows under the base
    // leave room for the outline.
    l.c = Canvas(size * 3 + 16, size * 2 + 16);
    l.bx = l.c.width / 2;
    l.by = l.c.height - 3;
    return l;
}

// Draws parallel copies shifted one pixel right each, so a width-2 line covers x and x+1 rather
// than being centred.
void thick_line(Canvas& c, Pt a, Pt b, std::int32_t width, std::uint8_t index) {
    for (std::int32_t i = 0; i < width; ++i) line(c, {a.x + i, a.y}, {b.x + i, b.y}, index);
}

// Only the mid shade has an entry in each map, so only mid pixels can become lit or shaded.
void lit_edges(Canvas& c, const Material& m) {
    IndexMap light;
    IndexMap shadow;
    light.to[m.mid] = m.lit;
    shadow.to[m.mid] = m.shade;
    shade_edges(c, light, shadow);
}

// Every non-zero index first maps to 0. Then each listed material's three shades, and each extra,
// map to a dark shade; extras take the first material's dark, so `materials` must not be empty.
void outlined(Canvas& c, std::initializer_list<const Material*> materials,
              std::initializer_list<std::uint8_t> extras = {}) {
    IndexMap dark;
    for (std::size_t i = 1; i < dark.to.size(); ++i) dark.to[i] = 0;
    for (const Material* m : materials)
        for (auto v : {m->lit, m->mid, m->shade}) dark.to[v] = m->dark;
    for (auto v : extras) dark.to[v] = (*materials.begin())->dark;
    outline(c, dark);
}

// Staghorn: forking 2-px branches, pale growing tips.
void branching(Local& l, const Corals& k, Rng& rng, std::int32_t size) {
    struct Twig {
        double x, y, angle, length;
        int depth;
    };
    std::vector<Twig> todo;
    // Two or three stems start 3 pixels apart at the base, each tilted by (i-1) x 0.3 around a
    // random lean. Each starts at depth 3 and length 35-50% of size.
    const auto stems = 2 + std::int32_t(rng.below(2));
    for (std::int32_t i = 0; i < stems; ++i)
        todo.push_back({double(l.bx - 3 + 3 * i), double(l.by), rng.range(-0.5, 0.5) + (i - 1) * 0.3,
                        size * rng.range(0.35, 0.5), 3});
    std::vector<Pt> tips;
    while (!todo.empty()) {
        // The twig stack is processed last-in first-out. Angle 0 points straight up, since x
        // follows sin and y follows -cos.
        const Twig t = todo.back();
        todo.pop_back();
        const double ex = t.x + std::sin(t.angle) * t.length;
        const double ey = t.y - std::cos(t.angle) * t.length;
        const Pt a{std::int32_t(std::lround(t.x)), std::int32_t(std::lround(t.y))};
        const Pt b{std::int32_t(std::lround(ex)), std::int32_t(std::lround(ey))};
        // Depths 3 and 2 are drawn 2 pixels thick and finer twigs 1 pixel, so branches taper.
        thick_line(l.c, a, b, t.depth >= 2 ? 2 : 1, k.branching.mid);
        // A twig ends at depth 0 or when shorter than 3 pixels, and its end becomes a pale tip.
        if (t.depth == 0 || t.length < 3) {
            tips.push_back(b);
            continue;
        }
        // Each twig forks 2 or 3 ways, or 1 or 2 at depth 1. Three forks spread by -0.55, 0 and
        // +0.55 radians. Scaling the parent angle by 0.6 pulls children back toward upright, and
        // each child is 62-80% as long.
        const auto forks = 2 + std::int32_t(rng.below(2)) - (t.depth == 1);
        for (std::int32_t f = 0; f < forks; ++f) {
            const double spread = forks == 1 ? 0 : (f / double(forks - 1) - 0.5) * 1.1;
            todo.push_back({ex, ey, t.angle * 0.6 + spread + rng.range(-0.15, 0.15),
                            t.length * rng.range(0.62, 0.8), t.depth - 1});
        }
    }
    lit_edges(l.c, k.branching);
    // Tips are set after edge shading so the shading cannot overwrite them. A lit pixel goes under
    // each tip, and `k.tip` is passed as an extra so tips are outlined too.
    for (Pt p : tips) {
        l.c.set(p.x, p.y, k.tip);
        l.c.set(p.x, p.y + 1, k.branching.lit);
    }
    outlined(l.c, {&k.branching}, {k.tip});
}

// Table coral: a short stalk under a flat plate, a second smaller tier below.
void table(Local& l, const Corals& k, Rng& rng, std::int32_t size) {
    const Material& m = k.table;
    // For size 18 the stalk rises 12 pixels and the plate is 36 wide. The lower tier is 21 wide,
    // sits halfway down the stalk and is offset left of centre.
    const std::int32_t top = l.by - size * 2 / 3;
    // A 4-wide stalk in shade with a mid left column, so the later pass can light that edge.
    rect(l.c, l.bx - 2, top, 4, l.by - top + 1, m.shade);
    rect(l.c, l.bx - 2, top, 1, l.by - top + 1, m.mid);
    const std::int32_t w = size * 2;
    const auto lean = std::int32_t(rng.below(5)) - 2;
    ellipse(l.c, l.bx - w / 2 + lean, top - 3, w, 6, m.mid);
    const std::int32_t w2 = w * 3 / 5;
    const std::int32_t y2 = top + (l.by - top) / 2;
    ellipse(l.c, l.bx - w2 + 2, y2 - 2, w2, 4, m.mid);
    // Upright tips along the plate's top, the lit upper face, the shaded underside.
    for (std::int32_t x = l.bx - w / 2 + lean + 2; x < l.bx + w / 2 + lean - 2; x += 2)
        if (rng.chance(0.7)) l.c.set(x, top - 4, m.mid);
    light_and_shade(l.c, m.mid, m.lit, m.shade, 1);
    // After shading, lit pixels with empty space above turn into tips at 25%, speckling the upper
    // rim. y starts at 1 so the row above can be read.
    for (std::int32_t x = 0; x < l.c.width; ++x)
        for (std::int32_t y = 1; y < l.c.height; ++y)
            if (l.c.get(x, y) == m.lit && l.c.get(x, y - 1) == 0 && rng.chance(0.25))
                l.c.set(x, y, k.tip);
    outlined(l.c, {&m}, {k.tip});
}

// Brain coral: a dome covered in meandering grooves.
void brain(Local& l, const Corals& k, Rng& rng, std::int32_t size) {
    const Material& m = k.brain;
    const std::int32_t w = size * 3 / 2;
    const std::int32_t h = size;
    // The ellipse is twice the dome height, centred on the base row; clearing every row below the
    // base leaves only its upper half.
    ellipse(l.c, l.bx - w / 2, l.by - h + 1, w, h * 2, m.mid);
    for (std::int32_t y = l.by + 1; y < l.c.height; ++y) rect(l.c, 0, y, l.c.width, 1, 0);
    const double phase = rng.range(0, 6.28);
    for (std::int32_t y = l.by - h + 3; y <= l.by; ++y)
        for (std::int32_t x = l.bx - w / 2 + 2; x < l.bx + w / 2 - 1; ++x) {
            // Grooves appear only on mid pixels whose neighbours two columns away are filled,
            // which keeps them off the dome's edge.
            if (l.c.get(x, y) != m.mid || l.c.get(x - 2, y) == 0 || l.c.get(x + 2, y) == 0)
                continue;
            // A wavy row value: every third band of `floor(v)` becomes groove, giving meandering
            // stripes about 3 pixels apart.
            const double v = y + 1.4 * std::sin(x * 0.55 + phase + 0.8 * std::sin(y * 0.45));
            if (std::int32_t(std::floor(v)) % 3 == 0) l.c.set(x, y, k.brain_groove);
        }
    // Shading comes after the grooves, so groove pixels are no longer mid and keep their colour.
    light_and_shade(l.c, m.mid, m.lit, m.shade, 2);
    outlined(l.c, {&m}, {k.brain_groove});
}

// Sea fan: a flat lattice spread from one foot.
void fan(Local& l, const Corals& k, Rng& rng, std::int32_t size) {
    const Material& m = k.fan;
    const auto spokes = 7 + std::int32_t(rng.below(4));
    const double tilt = rng.range(-0.25, 0.25);
    const Pt foot{l.bx, l.by - 2};
    std::vector<std::vector<Pt>> rings(3);
    for (std::int32_t s = 0; s < spokes; ++s) {
        // The 7-10 spokes fan evenly across 2.3 radians around the tilt, squashed to 0.95 wide and
        // 0.8 tall. Spokes more than 0.3 left of the tilt are drawn lit.
        const double a = tilt + (s / double(spokes - 1) - 0.5) * 2.3;
        const double r = size * rng.range(0.85, 1.05);
        const Pt end{foot.x + std::int32_t(std::lround(std::sin(a) * r * 0.95)),
                     foot.y - std::int32_t(std::lround(std::cos(a) * r * 0.8))};
        line(l.c, foot, end, a < tilt - 0.3 ? m.lit : m.mid);
        // Each spoke adds a point at 45%, 70% and 95% of its length. Joining the points in spoke
        // order draws three cross rings.
        for (std::size_t i = 0; i < rings.size(); ++i) {
            const double f = 0.45 + 0.25 * double(i);
            rings[i].push_back({foot.x + std::int32_t(std::lround(std::sin(a) * r * 0.95 * f)),
                                foot.y - std::int32_t(std::lround(std::cos(a) * r * 0.8 * f))});
        }
    }
    for (const auto& ring : rings)
        for (std::size_t i = 1; i < ring.size(); ++i) line(l.c, ring[i - 1], ring[i], m.shade);
    // A 2-pixel dark foot from 2 pixels above the base down to it. The fan has no shading or
    // outline pass; its colours come straight from the spokes, rings and foot.
    rect(l.c, foot.x - 1, foot.y, 2, l.by - foot.y + 1, m.dark);
}

// Tube sponges: a cluster of upright tubes with dark mouths.
void sponge(Local& l, const Corals& k, Rng& rng, std::int32_t size) {
    const Material& m = k.sponge;
    const auto tubes = 3 + std::int32_t(rng.below(3));
    // The 3-5 tubes run left to right from bx - 3 x tubes, each 3-4 wide with a 2-pixel gap.
    std::int32_t x = l.bx - tubes * 3;
    for (std::int32_t t = 0; t < tubes; ++t) {
        const auto w = 3 + std::int32_t(rng.below(2));
        // The middle tube is full height and the rest 45-90%, with at least 6 pixels each.
        const double tall = t == tubes / 2 ? 1.0 : rng.range(0.45, 0.9);
        const auto h = std::max<std::int32_t>(6, std::int32_t(size * 1.2 * tall));
        const std::int32_t top = l.by - h;
        const std::int32_t leaning = std::int32_t(rng.below(3)) - 1;
        for (std::int32_t y = top + 2; y <= l.by; ++y) {
            // The shift grows from 0 at the base to `leaning` at the top, so tubes slant by at
            // most one pixel. max(1, h) guards the division.
            const std::int32_t shift = (l.by - y) * leaning / std::max(1, h);
            rect(l.c, x + shift, y, w, 1, m.mid);
        }
        rect(l.c, x - 1 + leaning, top, w + 2, 2, m.mid);  // the flared lip
        x += w + 2;
    }
    lit_edges(l.c, m);
    // The mouths, after the shading, so the lip's ring stays lit.
    for (std::int32_t yy = 1; yy < l.c.height - 1; ++yy)
        for (std::int32_t xx = 1; xx < l.c.width - 1; ++xx)
            if (l.c.get(xx, yy) != 0 && l.c.get(xx, yy - 1) == 0 && l.c.get(xx - 1, yy) != 0 &&
                l.c.get(xx + 1, yy) != 0 && l.c.get(xx - 1, yy - 1) == 0 &&
                l.c.get(xx + 1, yy - 1) == 0)
                l.c.set(xx, yy + 1, k.sponge_hole);
    // Each mouth pixel spreads right while the pixel two to the right is filled. Because the scan
    // runs left to right, a newly set pixel is tested again and the mouth keeps widening across
    // the lip.
    for (std::int32_t yy = 1; yy < l.c.height - 1; ++yy)
        for (std::int32_t xx = 1; xx < l.c.width - 1; ++xx)
            if (l.c.get(xx, yy) == k.sponge_hole && l.c.get(xx - 1, yy) != 0 &&
                l.c.get(xx + 2, yy) != 0)
                l.c.set(xx + 1, yy, k.sponge_hole);
    outlined(l.c, {&m}, {k.sponge_hole});
}

// Soft coral: a pale trunk forking into clusters of round, fleshy lobes.
void soft(Local& l, const Corals& k, Rng& rng, std::int32_t size) {
    const Material& m = k.soft;
    const auto arms = 3 + std::int32_t(rng.below(2));
    const std::int32_t fork = l.by - size / 3;
    // The trunk is a 4-wide lit column from the fork, a third of size above the base, down to the
    // base.
    rect(l.c, l.bx - 2, fork, 4, l.by - fork + 1, m.lit);
    std::vector<Pt> ends;
    for (std::int32_t a = 0; a < arms; ++a) {
        // Three or four arms fan across about 1.6 radians with a little jitter. Each is 35-60% of
        // size long and drawn 2 pixels thick from just left of centre.
        const double ang = (a / double(arms - 1) - 0.5) * 1.6 + rng.range(-0.2, 0.2);
        const double len = size * rng.range(0.35, 0.6);
        const Pt end{l.bx + std::int32_t(std::lround(std::sin(ang) * len)),
                     fork - std::int32_t(std::lround(std::cos(ang) * len))};
        thick_line(l.c, {l.bx - 1, fork}, end, 2, m.lit);
        ends.push_back(end);
    }
    for (Pt e : ends) {
        const auto lobes = 3 + std::int32_t(rng.below(3));
        for (std::int32_t i = 0; i < lobes; ++i) {
            const auto d = 4 + std::int32_t(rng.below(4));
            // Each arm end gets 3-5 round lobes 4-7 pixels across, jittered 3 pixels sideways and
            // up to 4 upward.
            ellipse(l.c, e.x - d / 2 + std::int32_t(rng.below(7)) - 3,
                    e.y - d / 2 - std::int32_t(rng.below(5)), d, d, m.mid);
        }
    }
    light_and_shade(l.c, m.mid, m.lit, m.shade, 1);
    // After shading, about 8% of the remaining mid pixels become pale tip speckles.
    for (std::int32_t yy = 0; yy < l.c.height; ++yy)
        for (std::int32_t xx = 0; xx < l.c.width; ++xx)
            if (l.c.get(xx, yy) == m.mid && rng.chance(0.08)) l.c.set(xx, yy, k.tip);
    outlined(l.c, {&m}, {k.tip});
}

// Anemone: a squat column with a crown of curling tentacles.
void anemone(Local& l, const Corals& k, Rng& rng, std::int32_t size) {
    const Material& m = k.anemone;
    const std::int32_t w = std::max(6, size * 2 / 3);
    const std::int32_t disc = l.by - size / 4 - 2;
    // The column is at least 6 wide and drawn in shade. Its ellipse reaches past the base, and the
    // rows below the base are cleared next.
    ellipse(l.c, l.bx - w / 2, disc, w, l.by - disc + 2, m.shade);
    for (std::int32_t y = l.by + 1; y < l.c.height; ++y) rect(l.c, 0, y, l.c.width, 1, 0);
    const auto n = 11 + std::int32_t(rng.below(6));
    for (std::int32_t i = 0; i < n; ++i) {
        // The 11-16 tentacle roots spread evenly across the disc and point across about 2.6
        // radians.
        const double a = (i / double(n - 1) - 0.5) * 2.6 + rng.range(-0.1, 0.1);
        const double len = size * rng.range(0.55, 0.85);
        const double curl = rng.range(-0.6, 0.6);
        double x = l.bx + (i / double(n - 1) - 0.5) * (w - 2);
        double y = disc + 1;
        Pt prev{std::int32_t(std::lround(x)), std::int32_t(std::lround(y))};
        // Each tentacle has four segments of a quarter length. The angle ramps from 60% to 100% of
        // `a`, plus a curl that grows with t squared so the ends bend most. The last segment is
        // lit and its end gets a tip pixel.
        for (std::int32_t s = 1; s <= 4; ++s) {
            const double t = s / 4.0;
            const double ang = a * (0.6 + 0.4 * t) + curl * t * t;
            x += std::sin(ang) * len / 4;
            y -= std::cos(ang) * len / 4;
            const Pt p{std::int32_t(std::lround(x)), std::int32_t(std::lround(y))};
            line(l.c, prev, p, s == 4 ? m.lit : m.mid);
            prev = p;
        }
        l.c.set(prev.x, prev.y, k.tip);
    }
    outlined(l.c, {&m}, {k.tip});
}

// Finger coral: blunt upright fingers from one mound.
void finger(Local& l, const Corals& k, Rng& rng, std::int32_t size) {
    const Material& m = k.finger;
    const auto n = 4 + std::int32_t(rng.below(4));
    // The mound spans all fingers, which stand 4 pixels apart starting at bx - 2n.
    ellipse(l.c, l.bx - n * 2 - 1, l.by - 4, n * 4 + 2, 8, m.mid);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t x = l.bx - n * 2 + i * 4 + std::int32_t(rng.below(2));
        // `mid` is 1 for the centre finger and falls toward the ends. With n = 5, fingers 0 and 4
        // get 0.6, so the centre is tallest.
        const double mid = 1.0 - std::abs(i - (n - 1) / 2.0) / n;
        const auto h = std::int32_t(size * (0.45 + 0.55 * mid) * rng.range(0.75, 1.0));
        // A 3x4 rounded cap with a straight 3-wide shaft under it down to the base row.
        ellipse(l.c, x, l.by - h, 3, 4, m.mid);
        rect(l.c, x, l.by - h + 2, 3, h - 2, m.mid);
    }
    for (std::int32_t y = l.by + 1; y < l.c.height; ++y) rect(l.c, 0, y, l.c.width, 1, 0);
    lit_edges(l.c, m);
    outlined(l.c, {&m});
}

}  // namespace

void coral(Canvas& c, Coral kind, const Corals& ink, Rng& rng, std::int32_t x, std::int32_t base,
           std::int32_t size) {
    // Every coral is drawn on its own scratch canvas sized from `size`. A kind outside the switch
    // leaves the canvas as constructed, and that canvas is still stamped.
    Local l = local(size);
    switch (kind) {
        case Coral::Branching: branching(l, ink, rng, size); break;
        case Coral::Table: table(l, ink, rng, size); break;
        case Coral::Brain: brain(l, ink, rng, size); break;
        case Coral::Fan: fan(l, ink, rng, size); break;
        case Coral::Sponge: sponge(l, ink, rng, size); break;
        case Coral::Soft: soft(l, ink, rng, size); break;
        case Coral::Anemone: anemone(l, ink, rng, size); break;
        case Coral::Finger: finger(l, ink, rng, size); break;
    }
    // Offsetting by the local base point puts the coral's base centre at (x, base).
    stamp(c, l.c, x - l.bx, base - l.by);
}

}  // namespace kumiro::art::reef
