/*
 * Runs whole-canvas passes that each read a copy taken before the pass, so pixels written during a
 * pass never feed later decisions in it. outline fills transparent pixels beside drawn ones;
 * shade_edges and light_and_shade recolour edge pixels, trying shade before light.
 */
#include "art/kit/passes.hpp"

namespace kumiro::art {

void outline(Canvas& c, const IndexMap& dark_of) {
    // Without the copy, an outline pixel just set would count as drawn for its right and lower
    // neighbours and the outline would keep growing.
    const Canvas before = c;
    for (std::int32_t y = 0; y < c.height; ++y)
        for (std::int32_t x = 0; x < c.width; ++x) {
            if (before.get(x, y) != 0) continue;
            const std::uint8_t around[4] = {before.get(x - 1, y), before.get(x, y - 1),
                                            before.get(x + 1, y), before.get(x, y + 1)};
            for (std::uint8_t n : around)
                if (n != 0 && dark_of(n) != 0) {
                    c.set(x, y, dark_of(n));
                    break;
                }
        }
}

void shade_edges(Canvas& c, const IndexMap& light_of, const IndexMap& shadow_of) {
    const Canvas before = c;
    for (std::int32_t y = 0; y < c.height; ++y)
        for (std::int32_t x = 0; x < c.width; ++x) {
            const std::uint8_t v = before.get(x, y);
            if (v == 0) continue;
            // Outside the canvas get gives 0, which differs from any drawn v, so drawn pixels on
            // the border count as edges.
            const bool lower_right = before.get(x + 1, y) != v || before.get(x, y + 1) != v;
            const bool upper_left = before.get(x - 1, y) != v || before.get(x, y - 1) != v;
            if (lower_right && shadow_of(v) != 0 && shadow_of(v) != v)
                c.set(x, y, shadow_of(v));
            else if (upper_left && light_of(v) != 0 && light_of(v) != v)
                c.set(x, y, light_of(v));
        }
}

}  // namespace kumiro::art

namespace kumiro::art {

void light_and_shade(Canvas& c, std::uint8_t index, std::uint8_t lit, std::uint8_t shade,
                     std::int32_t reach) {
    const Canvas before = c;
    for (std::int32_t y = 0; y < c.height; ++y)
        for (std::int32_t x = 0; x < c.width; ++x) {
            if (before.get(x, y) != index) continue;
            // Shade is tried first, so in a region thinner than reach, where both probes fall
            // outside, pixels turn shade.
            if (shade != 0 && before.get(x + reach, y + reach) != index)
                c.set(x, y, shade);
            else if (lit != 0 && before.get(x - reach, y - reach) != index)
                c.set(x, y, lit);
        }
}

}  // namespace kumiro::art
