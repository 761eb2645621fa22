/*
 * Builds the octopus wardrobe and puts her frames back together in colour. For each frame, the
 * body, skin and eye layers of its pose go into a `Cutter`, which packs them into one atlas and
 * one `WardrobeSpec`. Each frame gets three rules: one with no dimension that always applies the
 * body, one picking a set by skin, and one picking a set by eyes. `dress` reads those rules for a
 * chosen skin and eyes, gathers the placed pieces, and paints them from the atlas, multiplying
 * tinted pieces by the slot colours from `tints_for`.
 */
#include "art/reef/octopus_parts.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "art/kit/cutter.hpp"
#include "art/kit/pack.hpp"
#include "core/draw.hpp"

namespace kumiro::art::octopus {

namespace {

// These are indexes into `w.dims` below, so their order must match it.
constexpr std::int32_t skin_dim = 0, eyes_dim = 1;

}  // namespace

std::expected<Parts, std::string> build_parts() {
    Cutter col;
    WardrobeSpec& w = col.wardrobe;
    w.sets.emplace_back();
    w.images = {"reef_octopus_parts.png"};
    w.size = {cell_w, cell_h};
    w.anchor = {anchor_x, anchor_y};
    // The choice lists follow the `Skin` and `Eyes` enum order, because `dress` uses the enum
    // value directly as the choice index.
    w.dims = {{"skin", skin_names()}, {"eyes", eyes_names()}};
    w.layers = layer_names();
    auto& frames = w.rigs[rig_name];
    for (const std::string& frame : frame_names()) {
        const Pose pose = pose_of(frame);
        std::vector<RigRule>& rules = frames[frame];
        rules.push_back({{}, {col.set(body_layers(pose))}});
        RigRule skin{{skin_dim}, {}};
        // Sets are pushed in name order, so the position of a set in the rule equals its `Skin`
        // value.
        for (std::size_t s = 0; s < skin_names().size(); ++s) skin.sets.push_back(col.set(skin_layers(pose, Skin(s))));
        rules.push_back(std::move(skin));
        RigRule eyes{{eyes_dim}, {}};
        // `Eyes::none` still produces a set, because `eye_layers` draws front-looking eyes for it.
        for (std::size_t e = 0; e < eyes_names().size(); ++e) eyes.sets.push_back(col.set(eye_layers(pose, Eyes(e))));
        rules.push_back(std::move(eyes));
    }
    auto cut = std::move(col).pack(512, "reef_octopus parts");
    if (!cut) return std::unexpected(cut.error());
    return Parts{std::move(cut->wardrobe), std::move(cut->atlas)};
}

std::array<Rgba, 4> tints_for(Rgba body) {
    // For a body of (200, 40, 40), the shade is 0.66 × each channel, about (132, 26.4, 26.4). The
    // light tint is halfway to white, (227.5, 147.5, 147.5), before `byte_of`.
    const auto shade = [&](std::uint8_t c) { return byte_of(c * 0.66); };
    const auto light = [&](std::uint8_t c) { return byte_of(c + (255.0 - c) / 2); };
    return {Rgba{255, 255, 255, 255}, Rgba{body.r, body.g, body.b, 255},
            Rgba{shade(body.r), shade(body.g), shade(body.b), 255},
            Rgba{light(body.r), light(body.g), light(body.b), 255}};
}

Picture dress(const Parts& parts, const std::string& frame, Skin skin, Eyes eyes,
              const std::array<Rgba, 4>& tints) {
    Picture pic(cell_w, cell_h);
    const auto rig = parts.wardrobe.rigs.find(rig_name);
    // A missing rig or frame yields a fully transparent cell rather than an error.
    if (rig == parts.wardrobe.rigs.end()) return pic;
    const auto found = rig->second.find(frame);
    if (found == rig->second.end()) return pic;
    const std::size_t choice[2] = {std::size_t(skin), std::size_t(eyes)};
    struct Placed {
        std::int32_t piece, dx, dy, z;
        bool tinted;
    };
    std::vector<Placed> placed;
    for (const RigRule& r : found->second) {
        std::size_t e = 0;
        // This computes a mixed-radix index over the rule's dimensions. A rule on eyes alone with
        // `closed` gives e = 5. A rule with no dimensions keeps e = 0, which selects its single
        // set.
        for (std::int32_t d : r.dims) e = e * parts.wardrobe.dims[std::size_t(d)].second.size() + choice[d];
        // A choice past the end of `sets`, or a negative set, adds nothing.
        if (e >= r.sets.size() || r.sets[e] < 0) continue;
        for (const PlacedPiece& pp : parts.wardrobe.sets[std::size_t(r.sets[e])])
            placed.push_back({pp.piece, pp.dx, pp.dy, pp.z, parts.wardrobe.pieces[std::size_t(pp.piece)].slot != untinted});
    }
    // The reef's drawing order: untinted pieces first, then by z.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (a.tinted != b.tinted) return !a.tinted;
        return a.z < b.z;
    });
    const Inks& ink = inks().ink;
    for (const Placed& pl : placed) {
        const WardrobePiece& wp = parts.wardrobe.pieces[std::size_t(pl.piece)];
        for (std::int32_t y = 0; y < wp.h; ++y)
            for (std::int32_t x = 0; x < wp.w; ++x) {
                const std::uint8_t v = parts.atlas.get(wp.sx + x, wp.sy + y);
                if (!v) continue;
                Rgba c = ink.colour(v);
                // Multiplying by a tint turns each grey into a shade of that slot's colour, so
                // white grey gives the slot colour itself. Pieces with a slot of 4 or more keep
                // their ink colour.
                if (wp.slot != untinted && wp.slot < 4) c = multiply(c, tints[std::size_t(wp.slot)]);
                pic.set(pl.dx + x, pl.dy + y, c);
            }
    }
    return pic;
}

}  // namespace kumiro::art::octopus
