// The reef's colours. The water itself is designed per time of day (it carries the light:
// turquoise by day, rose and gold at dawn and dusk, moonlit blue at night); rock, sand and
// coral are given in daylight and carried through the grades below, the back corals hazed
// into the water so they sit behind.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/kit/looping.hpp"
#include "art/reef/reef.hpp"

namespace kumiro::art::reef {

namespace {

// dawn: rose key light, lavender shadow, a rose-violet water haze. day: warm sun, cool
// turquoise shade. dusk: gold key, violet shade, amber-plum haze. night: moonlit blue.
const Grades grades = {
    Grade{hex(0xffd4dc), hex(0xa496d0), hex(0x8a7cb8), 0.80, 0.90},
    Grade{hex(0xfff6e6), hex(0xa6d4e2), hex(0x3aa2c6), 0.70, 1.00},
    Grade{hex(0xffcc8c), hex(0x9670ae), hex(0x946082), 0.78, 0.92},
    Grade{hex(0x5a74b4), hex(0x24346a), hex(0x12285a), 0.82, 0.72},
};

Material material(ColourBook& b, std::uint32_t lit, std::uint32_t mid, std::uint32_t shade,
                  std::uint32_t dark, double depth) {
    return {b.graded(hex(lit), Tone::Lit, depth), b.graded(hex(mid), Tone::Mid, depth),
            b.graded(hex(shade), Tone::Shade, depth), b.graded(hex(dark), Tone::Shade, depth)};
}

Corals corals(ColourBook& b, double depth) {
    Corals k;
    k.branching = material(b, 0xffc890, 0xe89a62, 0xb46a46, 0x6a3428, depth);
    k.table = material(b, 0xc4e0a0, 0x94bc7c, 0x628c62, 0x2e4a3a, depth);
    k.brain = material(b, 0xf2e094, 0xd0b868, 0x9c8448, 0x54442a, depth);
    k.fan = material(b, 0xf47896, 0xd24c74, 0x963458, 0x4e1832, depth);
    k.sponge = material(b, 0xc098e8, 0x9468c4, 0x684896, 0x34224e, depth);
    k.soft = material(b, 0xffc0cc, 0xea8ea6, 0xb66680, 0x5e2c44, depth);
    k.anemone = material(b, 0xfff0b8, 0xf4c878, 0xd0845a, 0x6a3a2a, depth);
    k.finger = material(b, 0x98d8f8, 0x5eaadc, 0x3c78b2, 0x1c3a62, depth);
    k.rock = material(b, 0xcab29c, 0x9c8478, 0x6c5a64, 0x33263a, depth);
    k.sand = material(b, 0xf6e4b8, 0xe2ca98, 0xbea47a, 0x7a6448, depth);
    k.sponge_hole = b.graded(hex(0x2a1a40), Tone::Shade, depth);
    k.brain_groove = b.graded(hex(0x8a7442), Tone::Shade, depth);
    k.tip = b.graded(hex(0xfff0d0), Tone::Lit, depth);
    k.polyp = b.graded(hex(0xffe070), Tone::Lit, depth);
    k.crust = b.graded(hex(0xe08ea8), Tone::Mid, depth);
    k.algae = b.graded(hex(0x7c9c5e), Tone::Mid, depth);
    return k;
}

Ink build() {
    Ink k;
    ColourBook& b = k.book;
    // The water, surface to floor, at dawn, day, dusk and night.
    const std::array<std::array<Rgba, 4>, 8> water = {{
        {hex(0xf2c4cc), hex(0x8ee4ea), hex(0xffcc8a), hex(0x2c4e88)},
        {hex(0xe0b0c6), hex(0x72d4e4), hex(0xf4b080), hex(0x24447c)},
        {hex(0xc89ec4), hex(0x5ac4de), hex(0xe29480), hex(0x1e3a70)},
        {hex(0xac90c0), hex(0x46b2d4), hex(0xc47c80), hex(0x183264)},
        {hex(0x9084ba), hex(0x3aa0ca), hex(0xa46a82), hex(0x142a58)},
        {hex(0x7878b2), hex(0x308ebe), hex(0x865e80), hex(0x11244c)},
        {hex(0x666ca8), hex(0x2b7eb0), hex(0x6c547c), hex(0x0e1e42)},
        {hex(0x585f9c), hex(0x276ea2), hex(0x584a74), hex(0x0b1838)},
    }};
    for (std::size_t i = 0; i < water.size(); ++i) k.water[i] = b.designed(water[i]);
    // A shaft lifts its band a third of the way towards the light of the surface; at night
    // the moon's light is thinner and colder.
    const std::array<Rgba, 4> light = {hex(0xffe6e0), hex(0xeaffff), hex(0xfff0b0), hex(0x8cb0e8)};
    for (std::size_t i = 0; i < water.size(); ++i) {
        std::array<Rgba, 4> lifted{};
        for (std::size_t t = 0; t < 4; ++t)
            lifted[t] = mix(water[i][t], light[t], t == 3 ? 0.22 : 0.26 - 0.012 * double(i));
        k.shaft[i] = b.designed(lifted);
    }
    k.shimmer = b.designed({hex(0xffe8ea), hex(0xdcfcff), hex(0xfff0c0), hex(0x6a8ccc)});
    // Distant reef: a shade darker than the water it stands in, a lit crest.
    k.far_lit = b.designed({hex(0x9a86b8), hex(0x3ea4c8), hex(0xb07484), hex(0x183060)});
    k.far = b.designed({hex(0x7e74aa), hex(0x2e8ebc), hex(0x8e6080), hex(0x112652)});
    k.far_deep = b.designed({hex(0x6a669e), hex(0x287eae), hex(0x765478), hex(0x0e2048)});

    k.near = corals(b, 0.0);
    k.back = corals(b, 0.38);
    k.sand_ripple = b.graded(hex(0xceb488), Tone::Shade, 0);
    k.sand_grain = b.graded(hex(0xfff4d8), Tone::Lit, 0);
    k.shell = b.graded(hex(0xfff8f0), Tone::Lit, 0);
    // The den stays dark at every hour so the octopus's eyes read against it.
    k.cave = b.designed({hex(0x241a34), hex(0x1e2a3a), hex(0x2a1a2e), hex(0x06081a)});
    k.cave_deep = b.designed({hex(0x160e22), hex(0x101826), hex(0x180e1c), hex(0x03040e)});
    k.cave_rim = b.graded(hex(0x4a4048), Tone::Shade, 0);
    return k;
}

}  // namespace

const Ink& ink() {
    static const Ink k = build();
    return k;
}

std::vector<Palette> palettes() {
    return ink().book.palettes(grades);
}

double wave(std::int32_t x, std::uint32_t seed, double amplitude, std::int32_t min_cycles,
            std::int32_t max_cycles) {
    return looping_wave(x, world, seed, amplitude, min_cycles, max_cycles);
}

double looped_sin(double x, double f, double phase) {
    const double cycles = std::max(1.0, std::round(f * world / (2 * std::numbers::pi)));
    return std::sin(2 * std::numbers::pi * cycles * x / world + phase);
}

double grain(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    return looping_grain(x, y, world, seed);
}

}  // namespace kumiro::art::reef
