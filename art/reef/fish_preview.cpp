// Pictures of the fish wardrobe to look at: every rig in every frame, every piece of every
// dimension, every pattern under many colourings, and made-up species in open water by day
// and by night.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "art/font/font.hpp"
#include "art/preview.hpp"
#include "art/reef/fish.hpp"
#include "core/draw.hpp"
#include "core/rng.hpp"

namespace kumiro::art::reef_fish {

namespace {

// The two water colours fill the backgrounds. night_light is multiplied into every opaque fish
// pixel for the night crowd.
constexpr Rgba day_water = hex(0x3f86ad), night_water = hex(0x142640);
constexpr Rgba night_light = hex(0x6880b4);

Rgba hsl(double h, double s, double l) {
    // Wraps the hue into [0, 360) even when it is negative, then scales it to [0, 1). For example,
    // -30 becomes 330, then 0.9167.
    h = std::fmod(std::fmod(h, 360) + 360, 360) / 360;
    s = std::clamp(s, 0.0, 1.0);
    l = std::clamp(l, 0.0, 1.0);
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s, p = 2 * l - q;
    const auto channel = [&](double t) {
        // Wraps each channel's shifted hue into [0, 1). Red reads h + 1/3 and blue reads h - 1/3.
        t -= std::floor(t);
        const double v = t < 1.0 / 6 ? p + 6 * (q - p) * t
                         : t < 0.5   ? q
                         : t < 2.0 / 3 ? p + 6 * (q - p) * (2.0 / 3 - t)
                                       : p;
        return byte_of(v * 255);
    };
    return {channel(h + 1.0 / 3), channel(h), channel(h - 1.0 / 3), 255};
}

// Colourings in the manner of the reef's species maker: a body colour from a weighted hue
// family, a marking that is a dark shade, near-black, near-white or a contrasting hue, a fin
// colour and a pale tint. Only for looking; the reef makes its own.
Tints random_tints(Rng& rng) {
    // Pairs of (hue, weight). The weights add up to 14.7, so r in [0, 14.7) picks a family in
    // proportion to its weight. If rounding leaves r non-negative after the loop, fam stays 0.
    static constexpr std::array<std::pair<double, double>, 9> families = {
        {{52, 3.0}, {28, 2.0}, {6, 1.2}, {335, 1.2}, {280, 1.0}, {220, 3.0}, {182, 1.5}, {130, 0.8}, {36, 1.0}}};
    double r = rng.unit() * 14.7;
    std::size_t fam = 0;
    for (std::size_t i = 0; i < families.size(); ++i) {
        r -= families[i].second;
        if (r < 0) {
            fam = i;
            break;
        }
    }
    // The hue varies by ±12 around the family's hue and is not wrapped here. hsl wraps it, but the
    // fin test below compares the raw value.
    const double t = families[fam].first + 24 * rng.unit() - 12;
    const double a = rng.unit(), b = rng.unit();
    double s = 0.55 + 0.35 * a, l = 0.45 + 0.21 * b;
    // Only the family at 36 gets the lower saturation range.
    if (families[fam].first == 36) {
        s = 0.25 + 0.25 * a;
        l = 0.45 + 0.2 * b;
    }
    Rgba body = hsl(t, s, l);
    // An 8% chance swaps in a near-grey, light body on the same hue.
    if (rng.unit() < 0.08) body = hsl(t, 0.05 + 0.1 * rng.unit(), 0.7 + 0.12 * rng.unit());
    Rgba mark;
    // The draws split 30% dark shade, 20% and 20% for the two fixed colours, and 30% contrasting
    // hue.
    const auto m = rng.below(10);
    if (m < 3) mark = hsl(t, s, 0.38 * l);
    else if (m < 5) mark = hex(0x22222e);
    else if (m < 7) mark = hex(0xfaf8f0);
    else mark = hsl(t + std::array<double, 4>{180, 120, -120, 150}[rng.below(4)], 0.7 + 0.25 * rng.unit(),
                    0.5 + 0.15 * rng.unit());
    Rgba fin;
    const auto f = rng.below(10);
    // Fin odds are 40% lighter body colour, 20% the marking, and 20% the fixed colour. That fixed
    // colour is skipped when the raw hue is in [40, 65); those draws fall through to the
    // contrasting hue, as do the last 20%.
    if (f < 4) fin = hsl(t, s, std::min(l + 0.08, 0.85));
    else if (f < 6) fin = mark;
    else if (f < 8 && !(t >= 40 && t < 65)) fin = hex(0xf6d440);
    else fin = hsl(t + 150 + 60 * rng.unit(), 0.8, 0.6);
    // The colours are in the same order as layer_names(): white, body, marking, fin, pale.
    return {hex(0xffffff), body, mark, fin, hsl(t, 0.5 * s, std::min(l + 0.25, 0.92))};
}

Choice random_choice(Rng& rng, Rig rig) {
    Choice c{};
    const bool small_tail = rig == Rig::tiny || rig == Rig::box || rig == Rig::puffer;
    // 1 + below(6) gives tails 1 to 6, so random fish never lack a tail. Tiny, box and puffer rigs
    // only get round or fan tails.
    c[d_tail] = small_tail ? (rng.chance(0.5) ? tail::round : tail::fan) : int(1 + rng.below(6));
    if (rig == Rig::tall) c[d_dorsal] = std::array{dorsal::long_, dorsal::sail, dorsal::spiny, dorsal::pennant}[rng.below(4)];
    else if (rig == Rig::box || rig == Rig::puffer) c[d_dorsal] = rng.chance(0.5) ? dorsal::none : dorsal::low;
    else
        c[d_dorsal] = std::array{dorsal::none, dorsal::low, dorsal::low, dorsal::sail, dorsal::spiny, dorsal::pennant,
                                 dorsal::long_}[rng.below(7)];
    // 1 + below(12) gives patterns 1 to 12, so a random fish never gets pattern 0.
    c[d_pattern] = int(1 + rng.below(12));
    c[d_eye] = rng.chance(0.15) ? eye::big : eye::normal;
    return c;
}

Rig random_rig(Rng& rng) {
    // The weights add up to 13.7, and weight i picks all_rigs[i]. Rig::small is only a fallback
    // for rounding.
    static constexpr std::array<double, 10> weights = {3.0, 2.5, 2.0, 1.2, 0.8, 0.7, 1.0, 0.8, 0.7, 1.0};
    double r = rng.unit() * 13.7;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        r -= weights[i];
        if (r < 0) return all_rigs[i];
    }
    return Rig::small;
}

// A typical dress per rig for the frame sheets.
struct Sample {
    Choice choice;
    Tints tints;
};
Sample sample_of(Rig r) {
    const Rgba w = hex(0xffffff);
    switch (r) {
        case Rig::small: return {{tail::round, dorsal::spiny, pattern::bands, eye::normal},
                                 {w, hex(0xf28428), hex(0xfcfcf6), hex(0xe86e1e), hex(0xf6a250)}};
        case Rig::round: return {{tail::fan, dorsal::low, pattern::mask, eye::normal},
                                 {w, hex(0xfcf0c8), hex(0x242432), hex(0xf6ce46), hex(0xfcf6de)}};
        case Rig::long_: return {{tail::lyre, dorsal::low, pattern::stripes, eye::normal},
                                 {w, hex(0x46bea0), hex(0xf080be), hex(0xe6b446), hex(0xace6ca)}};
        case Rig::torpedo: return {{tail::crescent, dorsal::low, pattern::dots, eye::normal},
                                   {w, hex(0xa0b2c4), hex(0x3c78c8), hex(0x468cdc), hex(0xdee6ee)}};
        case Rig::box: return {{tail::round, dorsal::none, pattern::dots, eye::normal},
                               {w, hex(0xfad632), hex(0x1e1e28), hex(0xf0be28), hex(0xfae678)}};
        case Rig::puffer: return {{tail::round, dorsal::none, pattern::spots, eye::big},
                                  {w, hex(0xd4c08e), hex(0x463c32), hex(0xc8b482), hex(0xf4ecd6)}};
        case Rig::tall: return {{tail::round, dorsal::long_, pattern::bands, eye::normal},
                                {w, hex(0xf6aa3c), hex(0x3c50aa), hex(0xfac85a), hex(0xfad68c)}};
        case Rig::big: return {{tail::round, dorsal::long_, pattern::dots, eye::normal},
                               {w, hex(0xd4483e), hex(0x78befa), hex(0xc83e34), hex(0xe87066)}};
        case Rig::snout: return {{tail::fan, dorsal::long_, pattern::mask, eye::normal},
                                 {w, hex(0xfadc32), hex(0x1e1e28), hex(0xf0c828), hex(0xfcf0aa)}};
        case Rig::tiny: return {{tail::round, dorsal::low, pattern::spots, eye::normal},
                                {w, hex(0xece2c8), hex(0xdc783c), hex(0xe6c896), hex(0xf8f0e0)}};
    }
    // Reached only if r holds a value outside the listed rigs.
    return {};
}

Picture on(Rgba water, std::int32_t w, std::int32_t h) { return Picture(w, h, water); }

// Only pixels with non-zero alpha are darkened; the transparent ones are left unchanged.
Picture night_tinted(const Picture& p) {
    Picture out = p;
    for (Rgba& c : out.pixels)
        if (c.a) c = multiply(c, night_light);
    return out;
}

// Every rig in every frame, at 4x, in a typical dress and in plain white.
Picture frames_sheet(const Parts& parts) {
    // Each rig gets cell_h - 6 rows, and its fish are drawn 3 rows higher. Cells therefore overlap
    // by 6 rows, cutting the empty margins. Frame i goes in column i, and its plain-white copy in
    // column i + 8.
    constexpr std::int32_t top = 3, rows = cell_h - 6;
    Tints white;
    white.fill(hex(0xffffff));
    Picture sheet = on(day_water, 16 * cell_w, std::int32_t(all_rigs.size()) * rows);
    for (std::size_t r = 0; r < all_rigs.size(); ++r) {
        const Sample s = sample_of(all_rigs[r]);
        const auto frames = rig_frames(all_rigs[r]);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const auto y = std::int32_t(r) * rows - top;
            blend(sheet, dress(parts, all_rigs[r], frames[i].name, s.choice, s.tints), std::int32_t(i) * cell_w, y);
            blend(sheet, dress(parts, all_rigs[r], frames[i].name, s.choice, white),
                  std::int32_t(i + 8) * cell_w, y);
        }
    }
    return scaled(sheet, 4);
}

// Each choice of one dimension on a few rigs, at 3x.
Picture dimension_sheet(const Parts& parts, Dim d) {
    // Each row keeps every rig's sample dress in swim0 and only swaps dimension d to choice c. The
    // row is captioned with that choice's name.
    std::vector<std::pair<std::string, Picture>> rows;
    const std::array<Rig, 5> rigs = {Rig::small, Rig::long_, Rig::tall, Rig::big, Rig::tiny};
    const auto& choices = dims()[d].choices;
    for (std::size_t c = 0; c < choices.size(); ++c) {
        Picture row = on(day_water, std::int32_t(rigs.size()) * cell_w, cell_h);
        for (std::size_t i = 0; i < rigs.size(); ++i) {
            Sample s = sample_of(rigs[i]);
            s.choice[d] = int(c);
            blend(row, dress(parts, rigs[i], "swim0", s.choice, s.tints), std::int32_t(i) * cell_w, 0);
        }
        rows.push_back({choices[c], scaled(row, 3)});
    }
    return captioned_stack(rows);
}

// Every pattern on two rigs under many colourings, at 2x.
Picture pattern_palettes(const Parts& parts, std::uint64_t seed) {
    std::vector<std::pair<std::string, Picture>> rows;
    for (int p = pattern::plain; p <= pattern::lines; ++p) {
        // The generator is reseeded for every pattern, so each row shows the same 14 colourings
        // and rows can be compared column by column.
        Rng rng(seed);
        constexpr int n = 14;
        Picture row = on(day_water, n * 28, 2 * 24);
        for (int i = 0; i < n; ++i) {
            const Tints t = random_tints(rng);
            for (int k = 0; k < 2; ++k) {
                const Rig rig = k == 0 ? Rig::small : Rig::round;
                Choice c = sample_of(rig).choice;
                c[d_pattern] = p;
                // Fish are placed at 28 × 24 spacing, with offsets that crop the cell's empty
                // margins.
                blend(row, dress(parts, rig, "swim0", c, t), i * 28 - 6, k * 24 - 4);
            }
        }
        rows.push_back({dims()[d_pattern].choices[std::size_t(p)], scaled(row, 2)});
    }
    return captioned_stack(rows);
}

// Made-up fish scattered in open water at 1x, swimming both ways.
Picture crowd(const Parts& parts, std::uint64_t seed, Rgba water, bool night) {
    // The generator is called for the rig, the choice, the tints and then the frame. Changing that
    // order or any count changes every fish. write_previews passes the same seed for day and
    // night, so both crowds show the same fish.
    Rng rng(seed);
    constexpr int per_row = 10, rows = 4;
    Picture out = on(water, per_row * 30 + 10, rows * 26 + 6);
    for (int i = 0; i < per_row * rows; ++i) {
        const Rig rig = random_rig(rng);
        const Choice c = random_choice(rng, rig);
        const Tints t = random_tints(rng);
        Picture fish = dress(parts, rig, fmt::format("swim{}", rng.below(4)), c, t);
        if (night) fish = night_tinted(fish);
        // Every third fish, starting with the second, is mirrored so that it swims the other way.
        if (i % 3 == 1) {
            Picture m(fish.width, fish.height);
            for (std::int32_t y = 0; y < fish.height; ++y)
                for (std::int32_t x = 0; x < fish.width; ++x) m.set(fish.width - 1 - x, y, fish.get(x, y));
            fish = m;
        }
        // 5 + col * 30 - 5 places each fish at col * 30, with a 30 × 26 spacing.
        blend(out, fish, 5 + (i % per_row) * 30 - 5, 3 + (i / per_row) * 26 - 3);
    }
    return out;
}

}  // namespace

Made write_previews(const std::filesystem::path& folder, const Parts& parts) {
    // Stops at the first write that fails and returns its result.
    if (auto ok = write_preview(folder / "frames.png", frames_sheet(parts)); !ok) return ok;
    for (Dim d : {d_tail, d_dorsal, d_pattern, d_eye})
        if (auto ok = write_preview(folder / fmt::format("pieces_{}.png", dims()[d].name), dimension_sheet(parts, d)); !ok)
            return ok;
    if (auto ok = write_preview(folder / "patterns_coloured.png", pattern_palettes(parts, 7)); !ok) return ok;
    const Picture day = crowd(parts, 11, day_water, false);
    const Picture night = crowd(parts, 11, night_water, true);
    return write_preview(folder / "species.png", captioned_stack({{"made-up fish by day, 1x", day},
                                                                  {"2x", scaled(day, 2)},
                                                                  {"by night, 1x", night},
                                                                  {"2x", scaled(night, 2)}}));
}

}  // namespace kumiro::art::reef_fish
