// The nearest layer: the retaining wall with its railing (the cat's upper level), the
// covered gutter and the sidewalk (the lower level), a vending machine and potted plants.
#include <algorithm>

#include "art/kit/passes.hpp"
#include "art/kit/shapes.hpp"
#include "art/street/street.hpp"
#include "core/rng.hpp"

namespace kumiro::art::street {

namespace {

void railing(Canvas& c) {
    const Ink& k = ink();
    // A pipe railing: round top rail (lit above, shaded below), a mid rail, posts every
    // 24 pixels (960 / 24 = 40, so the wrap falls between two posts).
    const std::int32_t top = rail_y - 13;
    for (std::int32_t x = 12; x < world + 12; x += 24) {
        rect(c, x, top, 1, wall_top - top, k.rail_lit);
        rect(c, x + 1, top, 1, wall_top - top, k.rail_shade);
    }
    rect(c, 0, top - 1, world, 1, k.rail_lit);
    rect(c, 0, top, world, 1, k.rail_mid);
    rect(c, 0, top + 1, world, 1, k.rail_shade);
    rect(c, 0, top + 7, world, 1, k.rail_mid);
    rect(c, 0, top + 8, world, 1, k.rail_shade);
}

void wall(Canvas& c) {
    const Ink& k = ink();
    // Coping along the top: the cat's path. Lit top edge, shaded lip.
    rect(c, 0, wall_top, world, 1, k.coping_lit);
    rect(c, 0, wall_top + 1, world, 2, k.coping);
    rect(c, 0, wall_top + 3, world, 1, k.coping_shade);
    // Dressed stone blocks in courses of 7 rows, lengths varied along each course; a
    // course's lengths are drawn until they fill the world exactly, so it closes on itself.
    const std::int32_t face = wall_top + 4;
    const std::int32_t bottom = sidewalk_top;
    rect(c, 0, face, world, bottom - face, k.block);
    Rng rng(0x570E);
    for (std::int32_t y = face, course = 0; y < bottom; y += 7, ++course) {
        rect(c, 0, y + 6, world, 1, k.mortar);
        std::int32_t x = std::int32_t(rng.below(12));
        const std::int32_t first = x;
        while (x < first + world) {
            auto len = std::int32_t(14 + rng.below(14));
            if (first + world - x < 30)
                len = first + world - x;  // the last stone closes the course
            const std::uint8_t tone = rng.chance(0.4) ? k.block_alt : k.block;
            const std::int32_t h = std::min<std::int32_t>(6, bottom - y);
            rect(c, x + 1, y, len - 1, h, tone);
            rect(c, x, y, 1, h, k.mortar);
            rect(c, x + 1, y, len - 2, 1, k.block_lit);  // upper and left edges catch the light
            rect(c, x + 1, y, 1, h - 1, k.block_lit);
            if (h == 6) rect(c, x + 2, y + 5, len - 2, 1, k.block_shade);
            rect(c, x + len - 1, y + 1, 1, h - 1, k.block_shade);
            x += len;
        }
    }
    // Weathering: moss in the lower joints, streaks below the drain holes.
    for (std::int32_t x = 0; x < world; ++x)
        for (std::int32_t y = face; y < bottom; ++y) {
            const double g = grain(x, y, 91);
            if (c.get(x, y) == k.mortar && y > bottom - 12 && g < 0.35) c.set(x, y, k.moss);
        }
    for (std::int32_t x = 52; x < world + 52; x += 120) {
        ellipse(c, x, face + 10, 4, 4, k.gutter);
        c.set(x + 1, face + 10, k.mortar);
        for (std::int32_t y = face + 14; y < bottom - 2; ++y)
            if (grain(x, y, 17) < 0.8) c.set_if(x + 1 + (y % 5 == 0), y, k.stain, k.block);
    }
    // Shadow of the coping lip on the first course.
    for (std::int32_t x = 0; x < world; ++x)
        if (x % 2 == 0) c.set(x, face, k.block_shade);
}

void sidewalk(Canvas& c) {
    const Ink& k = ink();
    // The gutter along the wall, covered by concrete lids with hand holes.
    rect(c, 0, sidewalk_top, world, 1, k.gutter);
    rect(c, 0, sidewalk_top + 1, world, 4, k.lid);
    rect(c, 0, sidewalk_top + 1, world, 1, k.curb);
    for (std::int32_t x = 0; x < world; x += 24) {
        rect(c, x, sidewalk_top + 1, 1, 4, k.pave_joint);
        rect(c, x + 10, sidewalk_top + 3, 3, 1, k.lid_hole);
    }
    // Paving: two rows of slabs, offset, a faint texture.
    const std::int32_t top = sidewalk_top + 5;
    rect(c, 0, top, world, view_h - top, k.pave);
    const std::int32_t rows[] = {top, top + 10};
    for (std::int32_t i = 0; i < 2; ++i) {
        rect(c, 0, rows[i], world, 1, k.pave_joint);
        for (std::int32_t x = i * 16, n = 0; x < world + 16; x += 32, ++n) {
            // Every few slabs a slightly different batch of concrete.
            if ((n * 7 + i * 3) % 5 == 0) rect(c, x + 1, rows[i] + 1, 31, 9, k.pave_alt);
            rect(c, x + 1, rows[i] + 1, 31, 1, k.pave_lit);
            rect(c, x, rows[i] + 1, 1, 9, k.pave_joint);
        }
    }
    // The kerb at the road's edge.
    rect(c, 0, view_h - 5, world, 1, k.curb);
    rect(c, 0, view_h - 4, world, 1, k.pave_joint);
    rect(c, 0, view_h - 3, world, 3, k.road);
}

void vending_machine(Canvas& c, std::int32_t x) {
    const Ink& k = ink();
    const std::int32_t base = sidewalk_top + 4;
    const std::int32_t w = vending_w;
    const std::int32_t h = 34;
    const std::int32_t y = base - h;
    Canvas m(w + 2, h + 2);
    rect(m, 1, 1, w, h, k.vend_red);
    rect(m, w - 2, 1, 3, h, k.vend_red_shade);
    // The lit display of cans, three shelves.
    rect(m, 3, 3, w - 6, 15, k.vend_glow);
    const std::uint8_t cans[] = {k.can_a, k.can_b, k.can_c, k.can_b, k.can_a};
    for (std::int32_t shelf = 0; shelf < 3; ++shelf)
        for (std::int32_t i = 0; i < 5; ++i) {
            rect(m, 4 + i * 3, 4 + shelf * 5, 2, 3, cans[std::size_t((i + shelf) % 5)]);
            m.set(4 + i * 3, 7 + shelf * 5, k.vend_slot);
        }
    // Buttons, coin slot, the pick-up flap.
    rect(m, 3, 20, w - 6, 3, k.vend_panel);
    rect(m, w - 6, 24, 2, 3, k.vend_slot);
    rect(m, 3, h - 7, w - 8, 4, k.vend_slot);
    rect(m, 3, h - 7, w - 8, 1, k.vend_dark);
    IndexMap dark;
    for (auto v : {k.vend_red, k.vend_red_shade}) dark.to[v] = k.vend_dark;
    outline(m, dark);
    stamp(c, m, x - 1, y - 1);
}

void plant_pot(Canvas& c, Rng& rng, std::int32_t x) {
    const Ink& k = ink();
    const std::int32_t base = sidewalk_top + 3;
    const auto w = std::int32_t(7 + rng.below(4));
    Canvas p(w + 10, 24);
    const std::int32_t px = 5;
    const std::int32_t bottom = 23;
    // Tapered pot.
    const Pt pot[] = {
        {px, bottom - 7}, {px + w - 1, bottom - 7}, {px + w - 2, bottom}, {px + 1, bottom}};
    polygon(p, pot, k.pot);
    rect(p, px - 1, bottom - 8, w + 2, 2, k.pot);
    // Leaves in a few clumps.
    const auto clumps = std::int32_t(3 + rng.below(3));
    for (std::int32_t i = 0; i < clumps; ++i) {
        const auto cw = std::int32_t(5 + rng.below(5));
        ellipse(p, px - 2 + std::int32_t(rng.below(std::uint64_t(w))),
                bottom - 17 + std::int32_t(rng.below(6)), cw, cw - 1, k.leaf);
    }
    light_and_shade(p, k.leaf, k.leaf_lit, k.leaf_shade, 1);
    light_and_shade(p, k.pot, 0, k.pot_shade, 1);
    IndexMap dark;
    for (auto v : {k.leaf, k.leaf_lit, k.leaf_shade}) dark.to[v] = k.forest_dark;
    for (auto v : {k.pot, k.pot_shade}) dark.to[v] = k.vend_dark;
    outline(p, dark);
    stamp(c, p, x - px, base - bottom);
}

}  // namespace

Canvas near_layer() {
    Canvas c(world, view_h, Wrap::X);
    street_lamps(c);
    railing(c);
    wall(c);
    sidewalk(c);
    vending_machine(c, vending_x);
    Rng rng(0x9075);
    for (std::int32_t x : {96, 112, 300, 446, 600, 780, 794, 905}) plant_pot(c, rng, x);
    return c;
}

}  // namespace kumiro::art::street
