// The far layers: sky, two cloud decks, and the hillside with the commuter line.
#include <algorithm>
#include <cmath>

#include "art/kit/passes.hpp"
#include "art/kit/shapes.hpp"
#include "art/street/street.hpp"
#include "core/rng.hpp"

namespace kumiro::art::street {

Canvas sky_layer() {
    // Plain gradient, dithered only where two bands meet. Nothing else is drawn here: the
    // scene puts its stars in the top 100 rows and the moon at x 257-267, y 19-29.
    Canvas c(world, view_h, Wrap::X);
    gradient_rows(c, 0, 168, ink().sky, 5);
    rect(c, 0, 168, world, view_h - 168, ink().sky.back());
    return c;
}

Canvas clouds_far_layer() {
    // Long thin streaks high up, like evening stratus: two tones, lit along their top.
    const Ink& k = ink();
    Canvas c(world, view_h, Wrap::X);
    Rng rng(0xC10D5);
    for (int i = 0; i < 9; ++i) {
        const auto x = std::int32_t(rng.below(world));
        const auto y = std::int32_t(16 + rng.below(56));
        const auto len = std::int32_t(50 + rng.below(90));
        const auto thick = std::int32_t(3 + rng.below(3));
        ellipse(c, x, y, len, thick, k.haze_mid);
        // A second, shorter streak riding on the first gives the deck some body.
        ellipse(c, x + len / 5 + std::int32_t(rng.below(10)), y - 2, len / 2, thick, k.haze_mid);
    }
    light_and_shade(c, k.haze_mid, k.haze_lit, 0, 1);
    return c;
}

namespace {

// A cumulus: puffs along a flat base, tallest a little left of the middle.
void cumulus(Canvas& c, Rng& rng, std::int32_t x, std::int32_t base, std::int32_t width) {
    const Ink& k = ink();
    const auto puffs = std::int32_t(4 + rng.below(3));
    for (std::int32_t p = 0; p < puffs; ++p) {
        const double t = (p + 0.5) / puffs;
        const double tall = 1.0 - std::abs(t - 0.42) * 1.6;
        const auto w = std::int32_t(width * (0.30 + 0.12 * rng.unit()));
        const auto h = std::max<std::int32_t>(8, std::int32_t(width * (0.22 + 0.22 * tall)));
        const auto cx = x + std::int32_t(t * width);
        ellipse(c, cx - w / 2, base - h + h / 3, w, h, k.cloud_mid);
    }
    // Flat underside.
    for (std::int32_t yy = base + 1; yy < base + width; ++yy)
        for (std::int32_t xx = x - width / 2; xx < x + width * 3 / 2; ++xx)
            if (c.get(xx, yy) == k.cloud_mid) c.set(xx, yy, 0);
}

}  // namespace

Canvas clouds_near_layer() {
    const Ink& k = ink();
    Canvas c(world, view_h, Wrap::X);
    Rng rng(0xC0C0A);
    const std::int32_t xs[] = {40, 250, 470, 700, 880};
    for (std::int32_t x : xs) {
        const auto width = std::int32_t(46 + rng.below(40));
        const auto base = std::int32_t(54 + rng.below(22));
        cumulus(c, rng, x + std::int32_t(rng.below(30)), base, width);
    }
    light_and_shade(c, k.cloud_mid, k.cloud_lit, k.cloud_shade, 3);
    // The belly: the bottom rows sit in their own shadow.
    for (std::int32_t y = 1; y < view_h; ++y)
        for (std::int32_t x = 0; x < world; ++x)
            if (c.get(x, y) != 0 && c.get(x, y + 2) == 0 && c.get(x, y - 1) != 0)
                c.set(x, y, k.cloud_shade);
    return c;
}

Canvas line_layer() {
    const Ink& k = ink();
    Canvas c(world, view_h, Wrap::X);
    // Far mountains in the haze.
    for (std::int32_t x = 0; x < world; ++x) {
        const auto top = std::int32_t(std::lround(60 + wave(x, 11, 9, 2, 7)));
        rect(c, x, top, 1, view_h - top, k.ridge);
        const auto back = std::int32_t(std::lround(54 + wave(x, 12, 10, 3, 9)));
        for (std::int32_t y = back; y < top; ++y) c.set(x, y, k.ridge_far);
    }
    // Slopes facing the light (rising to the right) get a lit rim.
    for (std::int32_t x = 0; x < world; ++x) {
        std::int32_t top = 0;
        while (top < view_h && c.get(x, top) != k.ridge) ++top;
        const bool facing = c.get(x - 2, top) != k.ridge;
        if (facing)
            for (std::int32_t y = top; y < top + 3; ++y) c.set(x, y, k.ridge_lit);
    }
    // The wooded hill above the line: a band of round crowns.
    const std::int32_t hill_top = 80;
    Rng rng(0x4111);
    rect(c, 0, hill_top, world, view_h - hill_top, k.forest);
    for (std::int32_t x = 0; x < world; x += 5) {
        const auto top = std::int32_t(std::lround(hill_top - 6 + wave(x, 13, 5, 2, 6)));
        const auto w = std::int32_t(9 + rng.below(8));
        const auto h = std::int32_t(8 + rng.below(6));
        ellipse(c, x - w / 2, top - h / 2 + std::int32_t(rng.below(4)), w, h, k.forest);
    }
    light_and_shade(c, k.forest, k.forest_lit, k.forest_shade, 2);
    // Dark gaps between crowns near the bed read as depth under the trees.
    rect(c, 0, train_y - 3, world, 3, k.forest_dark);
    dither_rect(c, 0, train_y - 6, world, 3, k.forest_shade, k.forest_dark, 6, k.forest);
    dither_rect(c, 0, train_y - 6, world, 3, k.forest_shade, k.forest_dark, 6, k.forest_lit);

    // The railway bed cut into the hill: rails, ballast, a concrete wall below.
    rect(c, 0, train_y, world, 1, k.rail);
    rect(c, 0, train_y + 1, world, 3, k.ballast);
    for (std::int32_t x = 0; x < world; x += 3) c.set(x, train_y + 1, k.sleeper);
    rect(c, 0, train_y + 4, world, 1, k.bed_lit);
    rect(c, 0, train_y + 5, world, 9, k.bed);
    for (std::int32_t x = 0; x < world; x += 16) rect(c, x, train_y + 5, 1, 9, k.bed_shade);
    rect(c, 0, train_y + 13, world, 1, k.bed_shade);
    // Grass slope below, bushes dotted on it.
    rect(c, 0, train_y + 14, world, view_h - train_y - 14, k.grass);
    for (std::int32_t x = 0; x < world; x += 7) {
        const auto w = std::int32_t(6 + rng.below(8));
        ellipse(c, x, train_y + 14 + std::int32_t(rng.below(20)), w, w * 2 / 3, k.grass_lit);
    }
    light_and_shade(c, k.grass_lit, 0, k.grass_shade, 1);
    // Overhead-line masts every 48 pixels (960 / 48 = 20, so the wrap falls between two).
    for (std::int32_t x = 24; x < world + 24; x += 48) {
        rect(c, x, train_y - 20, 1, 20, k.mast);
        rect(c, x - 1, train_y - 18, 8, 1, k.mast);
    }
    for (std::int32_t x = 0; x < world; ++x) {
        // The contact wire sags a pixel between masts.
        const std::int32_t along = (x + 24) % 48;
        const std::int32_t sag = (along > 12 && along < 36) ? 1 : 0;
        c.set(x, train_y - 18 + sag, k.wire_far);
    }
    return c;
}

}  // namespace kumiro::art::street
