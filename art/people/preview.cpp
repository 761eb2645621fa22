/*
 * Builds preview pictures of the townsfolk and writes them as PNG files: passers-by dressed at
 * random for five times of year, the dog breeds, figures placed on the street backdrop, wardrobe
 * charts, the residents, action close-ups and walk strips. Random dressing draws each wardrobe
 * dimension by the kind's weight times a season and hour factor, then `fit` settles clashing
 * pieces. `colour_at_random` then draws twelve tints that depend on the chosen top and the kind's
 * palette. Every figure goes through `place`, which puts the cell's anchor at a foot row.
 * `write_people_previews` writes the files in a fixed order and returns the first failing write's
 * result.
 */
#include "art/people/preview.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "art/font/font.hpp"
#include "art/people/kinds.hpp"
#include "art/preview.hpp"
#include "core/rng.hpp"

namespace kumiro::art {

namespace {

using namespace people;

// ------------------------------------------------------------------ dressing like the street

double season_weight(std::string_view slot_name, std::string_view piece, int month, double hour) {
    // Season index from the month: December to February give 0, March to May 1, June to August 2,
    // and September to November 3. For example, month 7 is not ≤ 5 but is ≤ 8, so it gives 2.
    // Out-of-range months still map: 0 gives 0 and 13 gives 3.
    const int s = (month == 12 || month <= 2) ? 0 : (month <= 5 ? 1 : (month <= 8 ? 2 : 3));
    // Daytime runs from 8:00 up to but not including 17:30. At hour 18.5 (the summer evening
    // preview), sun and straw hats are scaled by 0.1 and parasols drop to zero.
    const bool day = hour >= 8 && hour < 17.5;
    // Returns whichever argument matches the season, in the order winter, spring, summer, autumn.
    const auto pick = [&](double w, double sp, double su, double au) {
        const double v[4] = {w, sp, su, au};
        return v[s];
    };
    if (slot_name == "top") {
        if (piece == "coat") return pick(4, 0.8, 0, 1.2);
        if (piece == "dress") return pick(0.2, 1, 2, 0.8);
        if (piece == "puffer") return pick(4, 0.2, 0, 0.5);
        if (piece == "tshirt") return pick(0.05, 0.8, 3, 0.6);
        if (piece == "hoodie") return pick(1, 1, 0.3, 1.2);
        // A yukata is possible only in summer, and from 16:30 its factor rises from 1 to 6.
        if (piece == "yukata") return pick(0, 0, hour >= 16.5 ? 6 : 1, 0);
        if (piece == "sweater" || piece == "cardigan") return pick(2, 1.2, 0.15, 1.6);
    } else if (slot_name == "hat") {
        if (piece == "sun" || piece == "straw") return pick(0.05, 0.8, 3, 0.4) * (day ? 1 : 0.1);
        if (piece == "beanie") return pick(4, 0.4, 0, 1);
        if (piece == "bucket") return pick(0.5, 1, 1.6, 1);
    } else if (slot_name == "mask" && piece == "on") {
        return pick(2.5, 1.8, 0.5, 1);
    } else if (slot_name == "ears" && piece == "headphones") {
        return pick(1.5, 1, 0.8, 1);
    } else if (slot_name == "socks" && piece == "on") {
        return pick(3, 1, 0.4, 1.5);
    } else if (slot_name == "scarf" && piece == "on") {
        return pick(6, 0.4, 0, 1.2);
    } else if (slot_name == "carry") {
        // Outside daytime a parasol gets weight 0 in every season, not just a small one.
        if (piece == "parasol") return day ? pick(0.1, 1, 3, 0.4) : 0;
        if (piece == "ice_cream") return pick(0.1, 1, 4, 0.6);
    } else if (slot_name == "bottom" && piece == "shorts") {
        return pick(0.05, 0.7, 3, 0.5);
    } else if (slot_name == "eyewear" && piece == "sunglasses") {
        return pick(0.4, 1, 2.5, 0.8) * (day ? 1 : 0.05);
    }
    // Any slot and piece not listed above keep a factor of 1, so the kind's own weight alone
    // decides.
    return 1;
}

// Settles clashing pieces after the random draw by rewriting the Choice in place. The order of the
// rules matters. The yukata rule runs after the dress rule and overwrites the bottom. The
// briefcase rule runs after the yukata rule could already have cleared a backpack. `d_hold` is
// always recomputed here, so any value drawn for it is discarded.
void fit(Choice& c) {
    const int t = c[d_top];
    int& b = c[d_bottom];
    // Suits never go with shorts or a long skirt; both become pants.
    if ((t == top::suit || t == top::suit_tie) && (b == bottom::shorts || b == bottom::long_skirt)) b = bottom::pants;
    if (t == top::dress && (b == bottom::pants || b == bottom::shorts)) b = bottom::skirt;
    if (t == top::yukata) {
        b = bottom::long_skirt;
        c[d_socks] = 0;
        if (c[d_bag] == bag::backpack) c[d_bag] = bag::none;
    }
    if (t == top::sailor && b != bottom::skirt && b != bottom::pleated) b = bottom::pleated;
    // Any hat clears the ears dimension.
    if (c[d_hat] != hat::none) c[d_ears] = 0;
    // A briefcase survives only with a suit, suit_tie or coat top.
    if (c[d_bag] == bag::briefcase && t != top::suit && t != top::suit_tie && t != top::coat) c[d_bag] = bag::none;
    if (c[d_carry] == carry::ice_cream) c[d_mask] = 0;
    c[d_hold] = c[d_carry] == carry::dog ? 1 : 0;
}

// Draws one piece per dimension from the kind's `wear` list. Dimensions the kind does not list, or
// lists with no pieces, stay 0 from the zero-initialised Choice. The result is passed through
// `fit`, so it may differ from what was drawn.
Choice dress_at_random(Rng& rng, const KindArt& k, int month, double hour) {
    Choice c{};
    for (int d = 0; d < dim_count; ++d) {
        const auto& name = dims()[std::size_t(d)].name;
        // Linear search by dimension name; if a name appears twice, the first entry wins.
        const auto found = std::ranges::find_if(k.wear, [&](const auto& w) { return w.first == name; });
        if (found == k.wear.end() || found->second.empty()) continue;
        std::vector<std::pair<int, double>> ws;
        double sum = 0;
        for (const auto& [piece, w] : found->second) {
            const double v = w * season_weight(name, piece, month, hour);
            // A negative index from `choice_index` is clamped to 0, so that piece counts as choice
            // 0.
            ws.emplace_back(std::max(0, choice_index(Dim(d), piece)), v);
            sum += v;
        }
        // When every factor is zero (for example, a kind whose only carry is a parasol, at night),
        // the first listed piece is taken without using the Rng.
        if (sum <= 0) {
            c[std::size_t(d)] = ws.front().first;
            continue;
        }
        // Roulette draw. With weights 2, 1, 1 the sum is 4. If r is 2.5, it drops to 0.5 after the
        // first piece and to −0.5 after the second, so the second piece is taken. The last piece
        // is set first in case rounding keeps r from ever going below zero.
        double r = rng.unit() * sum;
        c[std::size_t(d)] = ws.back().first;
        for (const auto& [i, w] : ws) {
            r -= w;
            if (r < 0) {
                c[std::size_t(d)] = i;
                break;
            }
        }
    }
    fit(c);
    return c;
}

Rgba from(std::uint32_t v) { return hex(v); }

// Copies the list so it can be indexed by `rng.below(size)`. Some lists repeat an entry, which
// makes that colour twice as likely.
Rgba one_of(Rng& rng, std::initializer_list<std::uint32_t> list) {
    const std::vector<std::uint32_t> v(list);
    return from(v[rng.below(v.size())]);
}

// Fills tint indices 1 to 10 on every call. Index 0 stays white from the fill. Index 11 is set
// only for the four named dog breeds; otherwise it stays white. The number of Rng calls depends on
// the branches taken, so later draws shift with the outfit.
std::array<Rgba, 12> colour_at_random(Rng& rng, const KindArt& k, const Choice& c, int month) {
    std::array<Rgba, 12> t;
    t.fill(hex(0xffffff));
    // Kinds with no palette use a default-constructed Profile.
    const Profile pal = k.palette.value_or(Profile{});
    const int top_piece = c[d_top];
    // A kind counts as suited through its palette or through the top actually drawn.
    const bool suited = pal.suit || top_piece == top::suit || top_piece == top::suit_tie;
    const bool elder = pal.age == "elder", kid = pal.age == "kid";
    t[1] = one_of(rng, {0xf3d2b5, 0xeac3a2, 0xdcae8a, 0xc99572, 0xa87657, 0xf6dcc4, 0xe3b896});
    // Elders have their own list. For everyone else, an 8% chance selects the second list before
    // the usual one, and that chance check uses an Rng draw only on this path.
    if (elder) t[2] = one_of(rng, {0xd8d4cc, 0xb9b4ab, 0x8f8a84, 0xe9e6df, 0x6b6560});
    else if (rng.chance(0.08)) t[2] = one_of(rng, {0xb05a3c, 0xc9a35a, 0x5a4f7a, 0xc97a8a});
    else t[2] = one_of(rng, {0x2b2522, 0x3a2c25, 0x4a3426, 0x6b4a33, 0x1f1c1c, 0x8a5a3a, 0x2b2522});
    // The first matching rule wins: specific tops first, then suited, sport, elders (half the
    // time), and finally seasonal lists. The seasonal lists use the same month boundaries as
    // `season_weight`.
    if (top_piece == top::sailor) t[3] = one_of(rng, {0xf4f1ea, 0xf4f1ea, 0xeef2f6});
    else if (top_piece == top::yukata)
        t[3] = one_of(rng, {0x2f3f6a, 0xf4f1ea, 0xe8a0b0, 0x3d5a8a, 0x6a4a7a, 0xe8e0c8, 0x4a6a5a});
    else if (top_piece == top::puffer)
        t[3] = one_of(rng, {0x2f3440, 0xe8574a, 0x3fa3d8, 0xf2c84b, 0x5d6b45, 0xf4f1ea, 0x6b3a3a});
    else if (top_piece == top::coat)
        t[3] = one_of(rng, {0xb08a5a, 0x3b4150, 0x6b6f78, 0x2f3440, 0x5a4a40, 0x8a3f3a, 0xc8bca5});
    else if (suited) t[3] = one_of(rng, {0x2f3440, 0x3b3f48, 0x45484f, 0x263040, 0x4a4540});
    else if (pal.sport) t[3] = one_of(rng, {0xe8574a, 0x3fa3d8, 0xf2c84b, 0x5bc28a, 0xf07ab0, 0x2f3440, 0xf4f1ea});
    else if (elder && rng.chance(0.5)) t[3] = one_of(rng, {0x8a7a6a, 0x6b5a4a, 0xa89880, 0x5d6b5a, 0x7a6a7a, 0xc8bca5});
    else if (month == 12 || month <= 2)
        t[3] = one_of(rng, {0x3b4a5e, 0x6b3a3a, 0x4e5b4a, 0x8a7a6a, 0x2f3540, 0xa24b3c, 0xd9cdb8, 0x5a4a6a, 0xc8b8a0});
    else if (month <= 5)
        t[3] = one_of(rng, {0xf2c6c8, 0xe8e0c8, 0xa9c7a0, 0x9fb8d8, 0xf4e6a8, 0xf4f1ea, 0xc8b8e0, 0xe8a87c, 0x7fa6b8});
    else if (month <= 8)
        t[3] = one_of(rng, {0xf4f1ea, 0x8ec5e8, 0xf2d36b, 0xe86f5c, 0x7cc4a4, 0xf0a6b8, 0x3d6fa8, 0xfbf8f0, 0xc5e0a5});
    else
        t[3] = one_of(rng, {0xb5653a, 0x8a6d3b, 0x5d6b45, 0xa8483c, 0xd9b06a, 0x4e4a5a, 0xc98d5a, 0xe8dcc4, 0x6b5a7a});
    if (top_piece == top::sailor) t[4] = one_of(rng, {0x283458, 0x2f3440, 0x3b4a6a});
    else if (suited) t[4] = one_of(rng, {0xf4f1ea, 0xdfe8f2, 0xf4f1ea});
    else t[4] = one_of(rng, {0xf4f1ea, 0xf2e3c8, 0xdfe8f2, 0xe8d0d0});
    const auto first_list = [&] {
        return one_of(rng, {0x3b4150, 0x2f3440, 0x5a5048, 0x7a6a55, 0x4a5a70, 0xc8bca5, 0x6b6f78, 0x5a6b4a});
    };
    // Index 5 copies index 4 for a sailor top. It copies index 3 for dresses, yukata or suits, so
    // the outfit reads as one piece. Only the other cases draw a fresh colour.
    if (top_piece == top::sailor) t[5] = t[4];
    else if (pal.dress || top_piece == top::dress || top_piece == top::yukata || suited) t[5] = t[3];
    else if (pal.sport) t[5] = one_of(rng, {0x2f3440, 0x3b4150, 0x5a6a80, 0x4a4a4a});
    else if (pal.female) {
        // Female kinds take the shared list 60% of the time and their own list otherwise.
        // Non-sport, non-female kinds always take the shared list.
        if (rng.chance(0.6)) t[5] = first_list();
        else t[5] = one_of(rng, {0x8a3f4a, 0x3e5a4a, 0xd9c79a, 0x3b4150, 0xc8b8a0, 0x5a4a6a, 0x7a8aa0});
    } else t[5] = first_list();
    t[6] = one_of(rng, {0x2f3440, 0xf4f1ea, 0x6b5a50, 0x3b3030, 0xe8d0c0});
    if (kid) t[7] = one_of(rng, {0xe8574a, 0x3fa3d8, 0xf4f1ea, 0xf2c84b, 0xf07ab0});
    else t[7] = one_of(rng, {0x3a302c, 0x2b2b2e, 0x6b4a33, 0xe8e4dc, 0x8a3f3a, 0x4a5a70});
    t[8] = one_of(rng, {0xe8c547, 0xf4f1ea, 0x3b4a5e, 0xc2463b, 0x7cc4a4, 0xd9cdb8, 0x2f3440, 0xf0a6b8});
    t[9] = one_of(rng, {0xc2463b, 0xe8a33c, 0x5b8fd8, 0xe86f9a, 0x8fc75a, 0xf2d36b, 0x9a6fd0, 0xf4f1ea, 0xe8574a});
    t[10] = one_of(rng, {0x7fa6b8, 0xc86e5a, 0xe8e4dc, 0x5f7f74, 0x3b4150, 0xe8c547, 0x9fd0c8, 0xf2a6a6, 0x2f3440});
    // Only the four named breeds get a dog tint; any other `d_dog` value leaves index 11 white.
    switch (c[d_dog]) {
    case dogs::corgi: t[11] = one_of(rng, {0xd98a42, 0xc87a3a, 0x3a3230, 0xb8834a}); break;
    case dogs::poodle: t[11] = one_of(rng, {0xf2ece0, 0xd9a06a, 0x3a3434, 0xa9a6a4, 0x7a4a32}); break;
    case dogs::dachshund: t[11] = one_of(rng, {0x8a4a2a, 0x5a3020, 0xc98a5a, 0x2e2624}); break;
    case dogs::shiba: t[11] = one_of(rng, {0xd9894a, 0xd9894a, 0x3a3230, 0xb88a5a}); break;
    default: break;
    }
    return t;
}

// ------------------------------------------------------------------ pictures

constexpr Rgba pavement = hex(0xbfb8ae), pavement_line = hex(0xd9d2c6), wall = hex(0x8f857c),
               wall_top = hex(0x6f665f), sky = hex(0xe9d7c6);

// A strip of street for figures to stand on, feet on row `ground`.
Picture street_strip(std::int32_t w, std::int32_t h, std::int32_t ground) {
    // With ground g, the wall spans rows g−20 to g−7, and its top edge covers g−21 and g−20,
    // overlapping the wall's first row. The pavement runs from g−6 to the bottom, with its first
    // row drawn as a lighter line. For example, g = 52 gives a wall from 32 to 45 and pavement
    // from 46 down.
    Picture p(w, h, sky);
    fill(p, 0, ground - 20, w, 14, wall);
    fill(p, 0, ground - 21, w, 2, wall_top);
    fill(p, 0, ground - 6, w, h - ground + 6, pavement);
    fill(p, 0, ground - 6, w, 1, pavement_line);
    return p;
}

// Horizontal mirror: column x goes to column width−1−x.
Picture mirrored(const Picture& src) {
    Picture out(src.width, src.height);
    for (std::int32_t y = 0; y < src.height; ++y)
        for (std::int32_t x = 0; x < src.width; ++x) out.set(src.width - 1 - x, y, src.get(x, y));
    return out;
}

// Puts a cell so that its anchor lands on (x, y) (y = the row under the feet).
void place(Picture& onto, const Picture& cell, std::int32_t x, std::int32_t y, bool flip = false) {
    // Mirroring moves the anchor column from `anchor_x` to `cell_w−1−anchor_x`, so the left offset
    // uses the mirrored column. In both branches the cell's anchor row ends up at y−1, one row
    // above the given y.
    if (flip) blend(onto, mirrored(cell), x - (cell_w - 1 - anchor_x), y - anchor_y - 1);
    else blend(onto, cell, x - anchor_x, y - anchor_y - 1);
}

// Draws 12 figures in two rows of six, each kind picked with probability proportional to its
// weight, from kinds that have a rig. The canvas is 6·52+40 = 352 wide. The second strip is
// blended at y 56, so the rows stand on y 52 and 108. Odd-indexed figures stand one row higher,
// and figures 2, 5, 8 and 11 face the other way.
Picture passers_by(const Parts& parts, int month, double hour, std::uint64_t seed) {
    Rng rng(seed);
    std::vector<const KindArt*> pool;
    double total = 0;
    for (const KindArt& k : kinds())
        if (k.rig) {
            pool.push_back(&k);
            total += k.weight;
        }
    const int per_row = 6;
    const std::int32_t spacing = 52, row_h = 56;
    Picture out = street_strip(per_row * spacing + 40, 2 * row_h + 4, row_h - 4);
    const Picture second = street_strip(per_row * spacing + 40, row_h, row_h - 4);
    blend(out, second, 0, row_h);
    // For each figure the Rng is used in this order: kind, dress, then colour. Changing any step
    // shifts every later figure.
    for (int i = 0; i < 12; ++i) {
        double r = rng.unit() * total;
        const KindArt* k = pool.back();
        for (const KindArt* c : pool) {
            r -= c->weight;
            if (r < 0) {
                k = c;
                break;
            }
        }
        const Choice c = dress_at_random(rng, *k, month, hour);
        const auto tints = colour_at_random(rng, *k, c, month);
        // Each figure is drawn in its "stand" frame.
        const Picture cell = dress(parts, *k->rig, "stand", c, tints);
        const std::int32_t x = 22 + (i % per_row) * spacing, y = (i / per_row) * row_h + row_h - 4 - (i % 2);
        place(out, cell, x, y, i % 3 == 2);
    }
    return out;
}

// Residents marked `named`, in `kinds()` order, 46 pixels apart, with feet at row 54. Every second
// one stands a row higher.
Picture residents_lineup() {
    std::vector<const KindArt*> list;
    for (const KindArt& k : kinds())
        if (k.named) list.push_back(&k);
    const std::int32_t spacing = 46;
    Picture out = street_strip(std::int32_t(list.size()) * spacing + 40, 60, 54);
    for (std::size_t i = 0; i < list.size(); ++i)
        place(out, kind_frame(*list[i], "stand"), 24 + std::int32_t(i) * spacing, 54 - std::int32_t(i % 2));
    return out;
}

// The cycle of a kind on the pavement, frame by frame, each frame moved on by the kind's
// step from the one before (plus room to see it): the foot on the ground keeps its place
// relative to the yellow tick under each figure's start.
Picture walk_strip(const KindArt& k) {
    // Eight frames of the kind's cycle. Frame f sits at 22 + f·40 + f·step, while its yellow tick
    // stays at 22 + f·40. For example, with step 3, frame 2 is drawn at 108 and its tick at 102.
    const std::string cycle(cycle_name(k.body));
    const std::int32_t gap = 40;
    Picture out = street_strip(8 * gap + 48, 50, 46);
    for (int f = 0; f < 8; ++f) {
        const double x = 22 + f * gap + f * k.step;
        // The fractional position is rounded to the nearest pixel before placing.
        place(out, kind_frame(k, cycle + std::to_string(f)), std::int32_t(std::lround(x)), 46);
        fill(out, 22 + f * gap + anchor_x * 0, 47, 1, 2, hex(0xe8c547));
    }
    return out;
}

Picture zoomed(const Picture& p, int k) { return scaled(p, k); }

// Copies a w×h window starting at (x, y) of p into a new picture.
Picture crop(const Picture& p, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    Picture out(w, h);
    for (std::int32_t j = 0; j < h; ++j)
        for (std::int32_t i = 0; i < w; ++i) out.set(i, j, p.get(x + i, y + j));
    return out;
}

// A few frames of a kind close up, on the pavement colour.
Picture closeup(const KindArt& k, const std::vector<std::string>& frames) {
    const std::int32_t w = 44, h = 40;
    Picture out(std::int32_t(frames.size()) * w, h, hex(0xd9d2c6));
    for (std::size_t i = 0; i < frames.size(); ++i)
        blend(out, crop(kind_frame(k, frames[i]), 4, 4, w, h), std::int32_t(i) * w, 0);
    return scaled(out, 6);
}

// Each breed through its frames, close up.
Picture dogs_close() {
    const std::vector<std::string> frames = {"stand", "walk0", "walk1", "walk2", "walk3", "tug0", "tug1"};
    const std::int32_t w = 30, h = 18;
    Picture out(std::int32_t(frames.size()) * w, 4 * h, hex(0xd9d2c6));
    for (int breed = 1; breed <= 4; ++breed) {
        Choice c{};
        c[d_carry] = carry::dog;
        c[d_hold] = 1;
        c[d_dog] = breed;
        std::array<Rgba, 12> tints = mannequin_tints();
        // Poodle and dachshund get their own tint; the remaining breeds share one.
        tints[slot::dog] = hex(breed == dogs::poodle ? 0xd9a06a : (breed == dogs::dachshund ? 0x8a4a2a : 0xd9894a));
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const Pose pose = pose_of(Rig::walker, Build::adult, frames[i]);
            Picture cell(cell_w, cell_h);
            paint(cell, draw_group(Group::dog, pose, c), tints);
            paint(cell, draw_group(Group::leash, pose, c), tints);
            blend(out, crop(cell, 30, 26, w, h), std::int32_t(i) * w, (breed - 1) * h);
        }
    }
    return scaled(out, 6);
}

// Every choice of one dimension on the same person, standing and mid-stride.
Picture wardrobe_chart(const Parts& parts, Dim d, Rig rig) {
    // Two columns per choice: "stand", then frame 2 of the rig's cycle. The tints are fixed, and
    // every other dimension is left at 0, so only the charted dimension varies. `fit` is not
    // applied, so combinations it would rewrite are shown as they are.
    const auto& choices = dims()[d].choices;
    const std::int32_t w = 40, h = 44;
    Picture out(std::int32_t(choices.size()) * w * 2, h, hex(0xd9d2c6));
    std::array<Rgba, 12> t = mannequin_tints();
    t[slot::skin] = hex(0xeac3a2);
    t[slot::hair] = hex(0x4a3426);
    t[slot::top] = hex(0x7fa6b8);
    t[slot::shirt] = hex(0xf4f1ea);
    t[slot::bottom] = hex(0x5a5048);
    t[slot::shoes] = hex(0x6b5a50);
    t[slot::bag] = hex(0x8a3f3a);
    t[slot::hat] = hex(0xe8c547);
    t[slot::accent] = hex(0xe86f9a);
    t[slot::trim] = hex(0x9fd0c8);
    t[slot::dog] = hex(0xd9894a);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        Choice c{};
        c[d] = int(i);
        // A dog carry, or a chart of dogs themselves, needs the hold flag and a breed, or the dog
        // would have nothing to draw with.
        if (d == d_carry && int(i) == carry::dog) {
            c[d_hold] = 1;
            c[d_dog] = dogs::shiba;
        }
        if (d == d_dog) {
            c[d_carry] = carry::dog;
            c[d_hold] = 1;
        }
        for (int f = 0; f < 2; ++f) {
            const std::string frame = f == 0 ? "stand" : std::string(cycle_name(rig)) + "2";
            blend(out, crop(dress(parts, rig, frame, c, t), 8, 0, w, h), (std::int32_t(i) * 2 + f) * w, 0);
        }
    }
    return scaled(out, 3);
}

// Townsfolk on the street itself, when its pictures are there: the backdrop's first view at
// one time of day with residents and passers-by on the pavement (feet at y 182-193).
std::optional<Picture> on_the_street(const std::filesystem::path& assets, const Parts& parts,
                                     std::string_view time, int month, double hour) {
    // Stacks six backdrop layers for the given time, back to front. If any layer cannot be read,
    // the function returns nothing, and the caller skips that shot.
    Picture view(320, 200, hex(0x000000));
    for (const char* layer : {"sky", "clouds_far", "clouds_near", "line", "houses", "near"}) {
        auto pic = read_png(assets / "scene" / fmt::format("{}_{}.png", layer, time));
        if (!pic) return std::nullopt;
        blend(view, *pic, 0, 0);
    }
    // Seeded from the month, so each shot's random figures come out the same on every run.
    Rng rng(11 + std::uint64_t(month));
    std::vector<const KindArt*> pool;
    for (const KindArt& k : kinds())
        if (k.rig) pool.push_back(&k);
    struct Spot {
        const char* resident;
        std::int32_t x, y;
        bool flip;
    };
    // Eight spots alternate between named residents and random passers-by. The y values are the
    // foot rows, from 183 to 192.
    const Spot spots[] = {{"fumi", 30, 186, false},     {nullptr, 70, 191, true},      {"grandpa", 112, 183, false},
                          {nullptr, 168, 189, false},   {"schoolgirl", 200, 184, true}, {nullptr, 236, 192, false},
                          {"kid_a", 268, 187, false},    {nullptr, 300, 183, true}};
    std::vector<std::pair<std::int32_t, Picture>> figures;
    for (const Spot& sp : spots) {
        Picture cell;
        // The resident is looked up by name, and a later match overwrites an earlier one. If no
        // kind matches, the cell stays a default Picture.
        if (sp.resident) {
            for (const KindArt& k : kinds())
                if (k.name == sp.resident) cell = kind_frame(k, "walk1");
        } else {
            // Passers-by here are picked uniformly from the pool, not by kind weight as in
            // `passers_by`.
            const KindArt& k = *pool[rng.below(pool.size())];
            const Choice c = dress_at_random(rng, k, month, hour);
            cell = dress(parts, *k.rig, std::string(cycle_name(*k.rig)) + "3", c, colour_at_random(rng, k, c, month));
        }
        // Each figure is placed on its own full-size layer so the layers can be ordered by depth
        // before blending.
        Picture placed(320, 200);
        place(placed, cell, sp.x, sp.y, sp.flip);
        figures.emplace_back(sp.y, std::move(placed));
    }
    // Figures standing lower (a larger foot row) are blended last, so they cover those further
    // back. Equal rows keep their spot order because the sort is stable.
    std::stable_sort(figures.begin(), figures.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [y, pic] : figures) blend(view, pic, 0, 0);
    return view;
}

}  // namespace

// Writes every preview in a fixed order and returns the first failed write's result at once, so
// later files are skipped. It returns an empty `Made` when every write succeeds. Missing street
// backdrops are not treated as a failure.
Made write_people_previews(const std::filesystem::path& folder, const std::filesystem::path& assets,
                           const Parts& parts) {
    struct Season {
        const char* name;
        int month;
        double hour;
    };
    for (const Season s : {Season{"winter", 1, 12}, Season{"spring", 4, 10}, Season{"summer", 7, 13},
                           Season{"autumn", 10, 17}, Season{"summer_evening", 8, 18.5}}) {
        // The seed is 7 + 31·month, so winter gets 38, summer 224 and summer evening 255.
        const Picture p = passers_by(parts, s.month, s.hour, 7 + std::uint64_t(s.month) * 31);
        if (auto ok = write_preview(folder / fmt::format("passers_by_{}.png", s.name),
                                    captioned_stack({{fmt::format("{} at 1x", s.name), p},
                                                     {"at 3x", zoomed(p, 3)}}));
            !ok)
            return ok;
    }
    if (auto ok = write_preview(folder / "dogs.png", dogs_close()); !ok) return ok;
    struct Shot {
        const char* time;
        int month;
        double hour;
    };
    for (const Shot shot : {Shot{"day", 5, 11}, Shot{"dusk", 10, 18.3}, Shot{"night", 1, 21}}) {
        const auto view = on_the_street(assets, parts, shot.time, shot.month, shot.hour);
        // A shot whose backdrop layers are missing is skipped silently.
        if (!view) continue;
        if (auto ok = write_preview(folder / fmt::format("street_{}.png", shot.time),
                                    captioned_stack({{fmt::format("on the street, {} at 1x", shot.time), *view},
                                                     {"at 3x", zoomed(*view, 3)}}));
            !ok)
            return ok;
    }
    // A chart for every dimension on the walker rig; kid charts follow for four dimensions only,
    // then tops on the other rigs.
    for (int d = 0; d < dim_count; ++d)
        if (auto ok = write_preview(folder / fmt::format("wardrobe_{}.png", dims()[std::size_t(d)].name),
                                    wardrobe_chart(parts, Dim(d), Rig::walker));
            !ok)
            return ok;
    for (Dim d : {d_hair, d_hat, d_bag, d_carry})
        if (auto ok = write_preview(folder / fmt::format("wardrobe_{}_kid.png", dims()[d].name),
                                    wardrobe_chart(parts, d, Rig::kid));
            !ok)
            return ok;
    for (Rig r : {Rig::kid, Rig::bike, Rig::escooter, Rig::scooter, Rig::runner})
        if (auto ok = write_preview(folder / fmt::format("wardrobe_top_{}.png", rig_name(r)),
                                    wardrobe_chart(parts, d_top, r));
            !ok)
            return ok;
    const Picture line = residents_lineup();
    if (auto ok = write_preview(folder / "residents.png",
                                captioned_stack({{"residents at 1x", line}, {"at 2x", zoomed(line, 2)},
                                                 {"at 3x", zoomed(line, 3)}}));
        !ok)
        return ok;
    for (const KindArt& k : kinds()) {
        std::vector<std::string> acts;
        // Actions are every frame not starting with walk, ride or stand, other than "blink". They
        // are written in groups of six, so 14 actions give files 0 (actions 0–5), 1 (6–11) and 2
        // (12–13).
        for (const std::string& f : kind_frames(k))
            if (!f.starts_with("walk") && !f.starts_with("ride") && !f.starts_with("stand") && f != "blink")
                acts.push_back(f);
        for (std::size_t i = 0; i < acts.size(); i += 6) {
            const std::vector<std::string> some(acts.begin() + std::ptrdiff_t(i),
                                                acts.begin() + std::ptrdiff_t(std::min(acts.size(), i + 6)));
            if (auto ok = write_preview(folder / fmt::format("acts_{}_{}.png", k.name, i / 6), closeup(k, some)); !ok)
                return ok;
        }
    }
    for (const KindArt& k : kinds()) {
        std::vector<std::string> frames = {"stand", "walk0", "walk2"};
        // Kinds that ride show ride frames instead of walk frames.
        if (rides(k.body)) frames = {"stand", "ride0", "ride2"};
        // Adds the first frame (ending in "0") of each other sequence, then caps the list at six
        // frames.
        for (const std::string& f : kind_frames(k))
            if (f.ends_with("0") && !f.starts_with("walk") && !f.starts_with("ride")) frames.push_back(f);
        if (frames.size() > 6) frames.resize(6);
        if (auto ok = write_preview(folder / fmt::format("closeup_{}.png", k.name), closeup(k, frames)); !ok)
            return ok;
    }
    for (const KindArt& k : kinds()) {
        // Walk strips are written for kinds without a rig and for four named rigged kinds.
        if (k.rig && k.name != "kid" && k.name != "cyclist" && k.name != "local" && k.name != "jogger") continue;
        const Picture strip = walk_strip(k);
        if (auto ok = write_preview(folder / fmt::format("walk_{}.png", k.name),
                                    captioned_stack({{k.name + " at 1x", strip}, {"2x", zoomed(strip, 2)},
                                                     {"3x", zoomed(strip, 3)}}));
            !ok)
            return ok;
        std::vector<std::string> cycle;
        for (int f = 0; f < 8; ++f) cycle.push_back(std::string(cycle_name(k.body)) + std::to_string(f));
        if (auto ok = write_preview(folder / fmt::format("cycle_{}.png", k.name), closeup(k, cycle)); !ok)
            return ok;
    }
    return {};
}

}  // namespace kumiro::art
