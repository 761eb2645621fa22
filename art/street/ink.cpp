// The street's colours. Skies, clouds, glass and lights are designed per time of day; every
// material is given in daylight and carried through the grades below.
#include "art/kit/looping.hpp"
#include "art/street/street.hpp"

namespace kumiro::art::street {

namespace {

// dawn: pink key light, lavender shadows, a rosy haze. day: clear and bright, slightly cool
// shade. dusk: orange key, violet shadows, a coral haze. night: deep blue, low saturation.
const Grades grades = {
    Grade{hex(0xffdcdc), hex(0xaeaed8), hex(0xe8c0d0), 0.80, 0.85},
    Grade{hex(0xffffff), hex(0xd2dcf0), hex(0xb8d6ee), 0.60, 1.00},
    Grade{hex(0xffcca4), hex(0x7c70ac), hex(0xd88c8c), 0.65, 0.9},
    Grade{hex(0x5a68a0), hex(0x3a4478), hex(0x28345c), 0.70, 0.55},
};

// Grades one material's three daylight colours at a shared depth, one per Tone, into lit, mid and
// shade indices in that order. Houses rely on the order: walls_and_roof fills with wall[1], draws
// siding and under-eave shade with wall[2], and the plaster's lit band with wall[0].
std::array<std::uint8_t, 3> material(ColourBook& b, Rgba lit, Rgba mid, Rgba shade, double depth) {
    return {b.graded(lit, Tone::Lit, depth), b.graded(mid, Tone::Mid, depth),
            b.graded(shade, Tone::Shade, depth)};
}

// Fills every Ink field once. A graded ink starts from one daylight colour plus a Tone and a
// depth. A designed ink gives four colours in the grades' order (dawn, day, dusk, night);
// lamp_glass, pale in its second slot and glowing in its third, shows that order.
Ink build() {
    Ink k;
    // A reference into k.book, so every colour registered below stays in the book that travels
    // with the returned Ink, and palettes() later grades that same book.
    ColourBook& b = k.book;
    // The sky, top to bottom. Night keeps its top rows deep so the stars and moon read.
    const std::array<std::array<Rgba, 4>, 7> sky = {{
        {hex(0x4e5290), hex(0x3a78d0), hex(0x272657), hex(0x060a1c)},
        {hex(0x6c64a6), hex(0x4886d8), hex(0x3b2c6c), hex(0x091029)},
        {hex(0x9a7cb8), hex(0x5a96e0), hex(0x5e3478), hex(0x0d1633)},
        {hex(0xc893bf), hex(0x6fa8e8), hex(0x93407c), hex(0x121d3e)},
        {hex(0xeaa9b8), hex(0x88baee), hex(0xc85476), hex(0x172449)},
        {hex(0xfbc4b0), hex(0xa4ccf2), hex(0xec7c62), hex(0x1d2c53)},
        {hex(0xffdcb8), hex(0xc0dcf4), hex(0xffa864), hex(0x26365e)},
    }};
    // Row 0 is the top of the sky, and each row carries its own four hour colours; the night
    // column darkens towards row 0.
    for (std::size_t i = 0; i < sky.size(); ++i) k.sky[i] = b.designed(sky[i]);

    // Cloud and haze are designed per hour rather than graded, so each hour's tint is set by hand
    // in lit, mid and shade steps.
    k.cloud_lit = b.designed({hex(0xffe4d8), hex(0xffffff), hex(0xffcf8e), hex(0x4c5888)});
    k.cloud_mid = b.designed({hex(0xe8bccc), hex(0xe6eef8), hex(0xe8907e), hex(0x333e6c)});
    k.cloud_shade = b.designed({hex(0xb39cc6), hex(0xbfd0e6), hex(0x8c5c8c), hex(0x232d56)});
    k.haze_lit = b.designed({hex(0xf6cfd4), hex(0xeef6fc), hex(0xf6b084), hex(0x2c3866)});
    k.haze_mid = b.designed({hex(0xd8b4cc), hex(0xd2e2f2), hex(0xc8787c), hex(0x222c58)});

    // Depth marks how far back an ink sits: the ridges at 0.9 and 1.0 (the far ridge deepest),
    // forest 0.45, track and train 0.4, grass 0.35, houses 0.12, and the wall, pavement and
    // vending machine at 0.
    k.ridge_lit = b.graded(hex(0x8aa6c0), Tone::Lit, 0.9);
    k.ridge = b.graded(hex(0x7690b0), Tone::Mid, 0.9);
    k.ridge_far = b.graded(hex(0x7f9bbb), Tone::Mid, 1.0);
    k.forest_lit = b.graded(hex(0x74a65a), Tone::Lit, 0.45);
    k.forest = b.graded(hex(0x558a4a), Tone::Mid, 0.45);
    k.forest_shade = b.graded(hex(0x3d6a44), Tone::Shade, 0.45);
    k.forest_dark = b.graded(hex(0x2e5238), Tone::Shade, 0.45);
    k.grass_lit = b.graded(hex(0x8ebc62), Tone::Lit, 0.35);
    k.grass = b.graded(hex(0x6fa152), Tone::Mid, 0.35);
    k.grass_shade = b.graded(hex(0x55844a), Tone::Shade, 0.35);
    k.ballast = b.graded(hex(0x9a928a), Tone::Mid, 0.4);
    k.sleeper = b.graded(hex(0x6e6058), Tone::Shade, 0.4);
    k.rail = b.graded(hex(0xc4c4c8), Tone::Lit, 0.4);
    k.bed_lit = b.graded(hex(0xc6c2b6), Tone::Lit, 0.4);
    k.bed = b.graded(hex(0xaaa69c), Tone::Mid, 0.4);
    k.bed_shade = b.graded(hex(0x86827e), Tone::Shade, 0.4);
    k.mast = b.graded(hex(0x8c8c92), Tone::Mid, 0.4);
    k.wire_far = b.graded(hex(0x5a5660), Tone::Shade, 0.4);

    // Shared by the houses, their fittings, poles and trees so they all sit at one depth.
    const double h = 0.12;  // the houses stand a little back
    k.roof_slate = material(b, hex(0x7a8498), hex(0x5c6478), hex(0x444a5c), h);
    k.roof_clay = material(b, hex(0xc4744e), hex(0xa0583e), hex(0x7a4234), h);
    k.roof_teal = material(b, hex(0x6a9c92), hex(0x4e7e78), hex(0x3a605e), h);
    k.wall_cream = material(b, hex(0xf0e4c8), hex(0xd8c8a8), hex(0xb4a488), h);
    // outline_house compares a look's whole wall array with this one to choose wood_line over
    // wall_line, so the wood walls get the darker brown outline.
    k.wall_wood = material(b, hex(0xb07c54), hex(0x8e6044), hex(0x6c4634), h);
    k.wall_grey = material(b, hex(0xd4d8d6), hex(0xb4b8ba), hex(0x8c9096), h);
    k.wall_mint = material(b, hex(0xd4e4cc), hex(0xb8ccb0), hex(0x94a890), h);
    // Also what outline_house maps every roof tone and the eave line itself to, so roofs are edged
    // in this one colour.
    k.roof_line = b.graded(hex(0x2c2e40), Tone::Shade, h);
    k.wall_line = b.graded(hex(0x7c6c5c), Tone::Shade, h);
    k.wood_line = b.graded(hex(0x4a3028), Tone::Shade, h);
    k.frame = b.graded(hex(0xc8c8c0), Tone::Lit, h);
    k.frame_dark = b.graded(hex(0x5c5048), Tone::Shade, h);
    // Glass reflects the sky by day and goes dark at night, so lit windows read.
    k.glass = b.designed({hex(0x9c90b4), hex(0x8cb0cc), hex(0xb87070), hex(0x0e1226)});
    k.glass_shine = b.designed({hex(0xd8c0d4), hex(0xcce2f0), hex(0xf0a47c), hex(0x1c2440)});
    k.shoji = b.designed({hex(0xe4d4d4), hex(0xf0ece0), hex(0xf0c8a0), hex(0x141a30)});
    k.door_glass = b.designed({hex(0xb0a4bc), hex(0xb4c4cc), hex(0xc48c7c), hex(0x181c30)});
    k.metal_lit = b.graded(hex(0xd8dcdc), Tone::Lit, h);
    k.metal = b.graded(hex(0xa4aaae), Tone::Mid, h);
    k.metal_shade = b.graded(hex(0x70767e), Tone::Shade, h);
    k.futon_pink = b.graded(hex(0xf0a0a8), Tone::Lit, h);
    k.futon_blue = b.graded(hex(0x98c0e8), Tone::Lit, h);
    k.towel = b.graded(hex(0xf4f0e0), Tone::Lit, h);
    k.aircon = b.graded(hex(0xe2e2da), Tone::Lit, h);
    k.aircon_shade = b.graded(hex(0xa8aaa6), Tone::Shade, h);
    k.leaf_lit = b.graded(hex(0x7cc05c), Tone::Lit, h);
    k.leaf = b.graded(hex(0x4e9448), Tone::Mid, h);
    k.leaf_shade = b.graded(hex(0x356a3c), Tone::Shade, h);
    // The pot is graded at depth 0, unlike the leaves above it at the house depth.
    k.pot = b.graded(hex(0xc47a56), Tone::Lit, 0);
    k.pot_shade = b.graded(hex(0x8e5040), Tone::Shade, 0);
    k.pole_lit = b.graded(hex(0xbcb8b0), Tone::Lit, h);
    k.pole = b.graded(hex(0x9a968e), Tone::Mid, h);
    k.pole_shade = b.graded(hex(0x706c68), Tone::Shade, h);
    k.wire = b.graded(hex(0x3c3840), Tone::Shade, h);
    k.transformer = b.graded(hex(0x8a9096), Tone::Mid, h);

    // Tree inks sit at the house depth and come in lit, mid, shade and line steps for each kind
    // the street places: pine, maple and sakura.
    k.bark_lit = b.graded(hex(0x8a6c58), Tone::Lit, h);
    k.bark = b.graded(hex(0x6a5044), Tone::Mid, h);
    k.bark_shade = b.graded(hex(0x4c3a34), Tone::Shade, h);
    k.pine_lit = b.graded(hex(0x5c9c5c), Tone::Lit, h);
    k.pine = b.graded(hex(0x3c7448), Tone::Mid, h);
    k.pine_shade = b.graded(hex(0x2a5438), Tone::Shade, h);
    k.pine_line = b.graded(hex(0x1c3628), Tone::Shade, h);
    k.maple_lit = b.graded(hex(0xf08a4c), Tone::Lit, h);
    k.maple = b.graded(hex(0xd45c3c), Tone::Mid, h);
    k.maple_shade = b.graded(hex(0xa03c34), Tone::Shade, h);
    k.maple_line = b.graded(hex(0x6c2630), Tone::Shade, h);
    k.sakura_lit = b.graded(hex(0xfcd8e0), Tone::Lit, h);
    k.sakura = b.graded(hex(0xf0b0c4), Tone::Mid, h);
    k.sakura_shade = b.graded(hex(0xc8849e), Tone::Shade, h);
    k.sakura_line = b.graded(hex(0x8c5470), Tone::Shade, h);

    // Wall, railing and pavement are at depth 0, the nearest layer.
    k.coping_lit = b.graded(hex(0xd6d2c6), Tone::Lit, 0);
    k.coping = b.graded(hex(0xb4b0a4), Tone::Mid, 0);
    k.coping_shade = b.graded(hex(0x7c7872), Tone::Shade, 0);
    k.block_lit = b.graded(hex(0xbab4a6), Tone::Lit, 0);
    k.block = b.graded(hex(0xa49e92), Tone::Mid, 0);
    k.block_shade = b.graded(hex(0x8a857c), Tone::Shade, 0);
    k.block_alt = b.graded(hex(0xada596), Tone::Mid, 0);
    k.mortar = b.graded(hex(0x726e6a), Tone::Shade, 0);
    k.moss = b.graded(hex(0x7e9460), Tone::Mid, 0);
    k.stain = b.graded(hex(0x8c887e), Tone::Shade, 0);
    k.rail_lit = b.graded(hex(0xdce8d8), Tone::Lit, 0);
    k.rail_mid = b.graded(hex(0x9cb4a0), Tone::Mid, 0);
    k.rail_shade = b.graded(hex(0x5c746a), Tone::Shade, 0);
    k.pave_lit = b.graded(hex(0xc8c2b6), Tone::Lit, 0);
    k.pave = b.graded(hex(0xb6b0a4), Tone::Mid, 0);
    k.pave_alt = b.graded(hex(0xbcb5a8), Tone::Mid, 0);
    k.pave_joint = b.graded(hex(0x928c84), Tone::Shade, 0);
    k.gutter = b.graded(hex(0x5e5a58), Tone::Shade, 0);
    k.lid = b.graded(hex(0xa8a49a), Tone::Mid, 0);
    k.lid_hole = b.graded(hex(0x4a4646), Tone::Shade, 0);
    k.curb = b.graded(hex(0xd0ccc2), Tone::Lit, 0);
    k.road = b.graded(hex(0x5c5c64), Tone::Shade, 0);
    k.vend_red = b.graded(hex(0xd8464a), Tone::Lit, 0);
    k.vend_red_shade = b.graded(hex(0x9c2c38), Tone::Shade, 0);
    k.vend_panel = b.graded(hex(0xe8e8e2), Tone::Lit, 0);
    // A vending machine glows all night: its window is lit in every palette.
    k.vend_glow = b.designed({hex(0xeef0ec), hex(0xf2f4f0), hex(0xfff2d8), hex(0xd8ecff)});
    k.vend_slot = b.graded(hex(0x3a3a40), Tone::Shade, 0);
    k.vend_dark = b.graded(hex(0x5a1c28), Tone::Shade, 0);
    // Can colours barely shift across the four hours, so the cans keep their colours through the
    // grades.
    k.can_a = b.designed({hex(0x4c8ad0), hex(0x3c86d8), hex(0x4c7ec0), hex(0x3c78d8)});
    k.can_b = b.designed({hex(0xe8b040), hex(0xf0b830), hex(0xf0a83c), hex(0xe8b848)});
    k.can_c = b.designed({hex(0x5cae5c), hex(0x48b058), hex(0x58a054), hex(0x50b468)});

    k.car_lit = b.graded(hex(0xe4e8ec), Tone::Lit, 0.4);
    k.car = b.graded(hex(0xc0c6cc), Tone::Mid, 0.4);
    k.car_shade = b.graded(hex(0x8a9096), Tone::Shade, 0.4);
    k.car_stripe = b.graded(hex(0x38a86c), Tone::Lit, 0.4);
    k.car_stripe_dark = b.graded(hex(0x2a7c54), Tone::Shade, 0.4);
    k.car_window = b.designed({hex(0x6a6488), hex(0x5a7a98), hex(0x7a5068), hex(0x10142a)});
    k.car_door = b.graded(hex(0xa8aeb4), Tone::Mid, 0.4);
    k.car_under = b.graded(hex(0x44464e), Tone::Shade, 0.4);
    k.car_line = b.graded(hex(0x3c4048), Tone::Shade, 0.4);
    k.pantograph = b.graded(hex(0x505258), Tone::Shade, 0.4);
    // The headlight stays near-white in every slot, with the same value for dusk and night.
    k.headlight = b.designed({hex(0xfff4d0), hex(0xfffae8), hex(0xfff0c0), hex(0xfff0c0)});
    // Lights the scene fades in over the dark: the same in every palette.
    k.lit_window = b.designed({hex(0xffe6a8), hex(0xffe6a8), hex(0xffe6a8), hex(0xffe6a8)});
    k.lit_window_warm = b.designed({hex(0xffc878), hex(0xffc878), hex(0xffc878), hex(0xffc878)});
    k.lit_lamp = b.designed({hex(0xfff6dc), hex(0xfff6dc), hex(0xfff6dc), hex(0xfff6dc)});
    // A street lamp's glass: pale by day, already glowing a little at dusk, left dark at night
    // and at dawn for the lamplight to fill.
    k.lamp_glass = b.designed({hex(0x5a5470), hex(0xdce4e4), hex(0xffe8b8), hex(0x2a2c44)});
    // Builds a translucent ink: the same colour with the given alpha in all four hours, so the
    // glow looks alike at any hour and the layer's own blend sets its strength.
    const auto light = [&](std::uint32_t rgb, std::uint8_t alpha) {
        Rgba c = hex(rgb);
        c.a = alpha;
        return b.designed({c, c, c, c});
    };
    // Alpha falls from core to faint (240, 92, 64, 40, 17); lamp_light draws pools outermost
    // first, so the brighter inner bands overwrite the fainter ones.
    k.glow_core = light(0xfff4d8, 240);
    k.glow_hot = light(0xffe4a8, 92);
    k.glow_warm = light(0xffd890, 64);
    k.glow_soft = light(0xffcc80, 40);
    k.glow_faint = light(0xffc478, 17);
    // The vending machine's cool counterparts of the warm glows, again stepping down in alpha from
    // hot to faint.
    k.vglow_hot = light(0xeef6ff, 80);
    k.vglow_soft = light(0xd8ecff, 46);
    k.vglow_faint = light(0xc8e0ff, 24);
    return k;
}

}  // namespace

// A function-local static: build runs on the first call only, its initialisation is thread-safe
// under C++11, and every caller shares the one Ink.
const Ink& ink() {
    static const Ink k = build();
    return k;
}

// Applies the four grades to the book built above, giving one Palette per Grade entry.
std::vector<Palette> palettes() {
    return ink().book.palettes(grades);
}

// Passes world as the loop length, so the wave meets itself at the seam of the horizontally
// wrapping layers.
double wave(std::int32_t x, std::uint32_t seed, double amplitude, std::int32_t min_cycles,
            std::int32_t max_cycles) {
    return looping_wave(x, world, seed, amplitude, min_cycles, max_cycles);
}

// Loops at world width like wave. houses.cpp feeds it layer x rather than canvas x, so tile
// speckles line up wherever a house sits.
double grain(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    return looping_grain(x, y, world, seed);
}

}  // namespace kumiro::art::street
