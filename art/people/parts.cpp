/*
 * Turns the figure builder's drawings into a packed wardrobe and paints pictures from it.
 * build_parts draws every group of every rig frame once for each combination of the dimensions
 * that group depends on, registers each drawing as a set with the cutter, and packs all of them
 * into one atlas. dress runs that lookup backwards for one outfit, indexing each rule's set table
 * in the same mixed-radix order, then copies the pieces out of the atlas. paint draws loose layers
 * the same way without an atlas. Pixels hold part_inks indices with 0 empty, and slots below 12
 * are multiplied by their tint.
 */
#include "art/people/parts.hpp"

#include <fmt/format.h>

#include <map>

#include "art/kit/cutter.hpp"
#include "art/kit/pack.hpp"

namespace kumiro::art::people {

// build_parts passes this build to pose_of for every frame of the rig.
Build rig_build(Rig r) {
    return r == Rig::kid || r == Rig::scooter ? Build::kid : Build::adult;
}

std::expected<Parts, std::string> build_parts() {
    Cutter col;
    WardrobeSpec& w = col.wardrobe;
    // Set 0 draws nothing: the street reads set numbers as unsigned, so no -1.
    w.sets.emplace_back();
    w.images = {"people_parts.png"};
    w.size = {cell_w, cell_h};
    w.anchor = {anchor_x, anchor_y};
    for (const DimInfo& d : dims()) w.dims.emplace_back(d.name, d.choices);
    w.layers = layer_names();
    for (Rig rig : all_rigs) {
        auto& frames = w.rigs[std::string(rig_name(rig))];
        for (const std::string& frame : rig_frames(rig)) {
            const Pose pose = pose_of(rig, rig_build(rig), frame);
            std::vector<RigRule>& rules = frames[frame];
            for (int g = 0; g < int(Group::count); ++g) {
                const std::vector<Dim> ds = group_dims(Group(g), pose);
                RigRule rule;
                // combos is the product of the choice counts, e.g. dimensions of 3 and 2 choices
                // give 6 drawings; a group with no dimensions stays at 1 and is drawn once.
                std::size_t combos = 1;
                for (Dim d : ds) {
                    rule.dims.push_back(std::int32_t(d));
                    combos *= dims()[d].choices.size();
                }
                bool any = false;
                for (std::size_t e = 0; e < combos; ++e) {
                    // Mixed radix, the first dimension most significant.
                    Choice ch{};
                    std::size_t rest = e;
                    // With choice counts 3 and 2, e = 4 gives the last dimension 4 % 2 = 0, then
                    // the first 2 % 3 = 2; dress rebuilds 2 * 2 + 0 = 4, so both places must keep
                    // this order.
                    for (std::size_t i = ds.size(); i-- > 0;) {
                        const std::size_t n = dims()[ds[i]].choices.size();
                        ch[ds[i]] = int(rest % n);
                        rest /= n;
                    }
                    const std::int32_t s = col.set(draw_group(Group(g), pose, ch));
                    // A rule whose table holds no set number above 0 draws nothing for any choice
                    // and is not stored.
                    any = any || s > 0;
                    rule.sets.push_back(s);
                }
                if (any) rules.push_back(std::move(rule));
            }
        }
    }
    // A packing failure is passed on with its error text and no parts are returned.
    auto cut = std::move(col).pack(1024, "people parts");
    if (!cut) return std::unexpected(cut.error());
    return Parts{std::move(cut->wardrobe), std::move(cut->atlas)};
}

// layers is taken by value because sort_layers reorders it before drawing; offset shifts every
// layer by the same whole-pixel amount.
void paint(Picture& pic, std::vector<Layer> layers, const std::array<Rgba, 12>& tints, P offset) {
    sort_layers(layers);
    const Inks& ink = part_inks().ink;
    const auto ox = std::int32_t(offset.x), oy = std::int32_t(offset.y);
    for (const Layer& l : layers)
        for (std::int32_t y = 0; y < l.art.height; ++y)
            for (std::int32_t x = 0; x < l.art.width; ++x) {
                const std::uint8_t v = l.art.get(x, y);
                if (!v) continue;
                Rgba c = ink.colour(v);
                // Slots outside 0..11 keep their plain ink colour.
                if (l.slot >= 0 && l.slot < 12) c = multiply(c, tints[std::size_t(l.slot)]);
                pic.set(x + ox, y + oy, c);
            }
}

Picture dress(const Parts& parts, Rig rig, const std::string& frame, const Choice& choice,
              const std::array<Rgba, 12>& tints) {
    Picture pic(cell_w, cell_h);
    const auto rig_found = parts.wardrobe.rigs.find(std::string(rig_name(rig)));
    // A rig or frame the wardrobe lacks gives a blank cell-sized picture, not an error.
    if (rig_found == parts.wardrobe.rigs.end()) return pic;
    const auto frame_found = rig_found->second.find(frame);
    if (frame_found == rig_found->second.end()) return pic;
    struct Placed {
        std::int32_t piece, dx, dy, z;
        bool tinted;
    };
    std::vector<Placed> placed;
    for (const RigRule& r : frame_found->second) {
        std::size_t e = 0;
        // Same mixed radix as build_parts, first dimension most significant.
        for (std::int32_t d : r.dims) e = e * dims()[std::size_t(d)].choices.size() + std::size_t(choice[std::size_t(d)]);
        // Out-of-range entries and set numbers are skipped, so a choice the tables do not cover
        // draws fewer pieces instead of reading past them.
        if (e >= r.sets.size() || r.sets[e] < 0 || std::size_t(r.sets[e]) >= parts.wardrobe.sets.size()) continue;
        for (const PlacedPiece& pp : parts.wardrobe.sets[std::size_t(r.sets[e])])
            placed.push_back({pp.piece, pp.dx, pp.dy, pp.z, parts.wardrobe.pieces[std::size_t(pp.piece)].slot != untinted});
    }
    // Untinted pieces come first, then z ascending; stable_sort keeps rule order among equal z, so
    // those pieces are drawn in the order the rules list them.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (a.tinted != b.tinted) return !a.tinted;
        return a.z < b.z;
    });
    const Inks& ink = part_inks().ink;
    for (const Placed& pl : placed) {
        const WardrobePiece& wp = parts.wardrobe.pieces[std::size_t(pl.piece)];
        for (std::int32_t y = 0; y < wp.h; ++y)
            for (std::int32_t x = 0; x < wp.w; ++x) {
                const std::uint8_t v = parts.atlas.get(wp.sx + x, wp.sy + y);
                if (!v) continue;
                Rgba c = ink.colour(v);
                if (wp.slot != untinted && wp.slot < 12) c = multiply(c, tints[std::size_t(wp.slot)]);
                pic.set(pl.dx + x, pl.dy + y, c);
            }
    }
    return pic;
}

}  // namespace kumiro::art::people
