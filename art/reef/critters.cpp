// The reef's critter wardrobes: each family's groups become rules, their pieces are cut out
// (identical ones shared), packed into one picture per family and written with the JSON.
#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "art/kit/cutter.hpp"
#include "art/kit/pack.hpp"
#include "art/kit/picture.hpp"
#include "art/kit/wardrobe.hpp"
#include "art/reef/critters.hpp"
#include "art/subjects.hpp"

namespace kumiro::art {

namespace critters {

// Each group becomes one rule per rig frame, with one set per combination of the dimensions it
// reads. The sets are stored in the same mixed-radix order that dress recomputes from a choice.
std::expected<Built, std::string> build(const Family& f) {
    Cutter col;
    WardrobeSpec& w = col.wardrobe;
    w.images = {f.name + "_parts.png"};
    w.size = f.size;
    w.anchor = f.anchor;
    w.dims = f.dims;
    w.layers = {"white", "body", "marking", "fin", "pale"};
    for (const auto& [rig, frames] : f.rigs) {
        auto& rules_of = w.rigs[rig];
        for (const std::string& frame : frames) {
            std::vector<RigRule>& rules = rules_of[frame];
            for (const Group& g : f.groups) {
                RigRule rule;
                // combos is the product of the choice counts of the group's dimensions. A group
                // with no dimensions gets exactly one set. A dimension with no choices gives zero,
                // so no rule is added.
                std::size_t combos = 1;
                for (int d : g.dims) {
                    rule.dims.push_back(d);
                    combos *= f.dims[std::size_t(d)].second.size();
                }
                bool any = false;
                for (std::size_t e = 0; e < combos; ++e) {
                    // Mixed radix, the first listed dimension most significant.
                    Choices ch(f.dims.size(), 0);
                    std::size_t rest = e;
                    // Example: with sizes 3 and 4 and e = 9, the last dimension gets 9 % 4 = 1 and
                    // rest becomes 2, then the first gets 2 % 3 = 2.
                    for (std::size_t i = g.dims.size(); i-- > 0;) {
                        const std::size_t n = f.dims[std::size_t(g.dims[i])].second.size();
                        ch[std::size_t(g.dims[i])] = int(rest % n);
                        rest /= n;
                    }
                    Layers layers;
                    g.draw(layers, rig, frame, ch);
                    // The index returned here is pushed in the order e counts, so rule.sets[e] is
                    // the set for combination e.
                    const std::int32_t s = col.set(layers, -1);  // -1: nothing to draw
                    any = any || s >= 0;
                    rule.sets.push_back(s);
                }
                // A group that draws nothing in every combination for this frame adds no rule at
                // all.
                if (any) rules.push_back(std::move(rule));
            }
        }
    }
    // The cutter is moved into pack and must not be touched afterwards. A packing error is passed
    // on unchanged.
    auto cut = std::move(col).pack(512, f.name);
    if (!cut) return std::unexpected(cut.error());
    return Built{std::move(cut->wardrobe), std::move(cut->atlas)};
}

Picture dress(const Built& built, const std::string& rig, const std::string& frame,
              const Choices& choice, const std::array<Rgba, 5>& tints) {
    const WardrobeSpec& w = built.wardrobe;
    Picture pic(w.size[0], w.size[1]);
    const auto r = w.rigs.find(rig);
    // An unknown rig or frame yields the blank cell rather than an error.
    if (r == w.rigs.end()) return pic;
    const auto fr = r->second.find(frame);
    if (fr == r->second.end()) return pic;
    struct Placed {
        std::int32_t piece, dx, dy, z;
        bool tinted;
    };
    std::vector<Placed> placed;
    for (const RigRule& rule : fr->second) {
        std::size_t e = 0;
        // Rebuilds e with the first dimension most significant, matching build's decoding. For
        // sizes 3 and 4 with choices 2 and 1, e = 2·4 + 1 = 9.
        for (std::int32_t d : rule.dims)
            e = e * w.dims[std::size_t(d)].second.size() + std::size_t(choice[std::size_t(d)]);
        // A combination that drew nothing was stored as a negative set and is skipped.
        if (e >= rule.sets.size() || rule.sets[e] < 0) continue;
        for (const PlacedPiece& pp : w.sets[std::size_t(rule.sets[e])])
            placed.push_back({pp.piece, pp.dx, pp.dy, pp.z,
                              w.pieces[std::size_t(pp.piece)].slot != untinted});
    }
    // The reef's order: untinted pieces first, then the tinted ones, each by z.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        // Later entries overwrite earlier ones in pic, so tinted pieces land above untinted ones
        // and higher z lands above lower. The stable sort keeps rule order for equal z.
        if (a.tinted != b.tinted) return !a.tinted;
        return a.z < b.z;
    });
    for (const Placed& pl : placed) {
        const WardrobePiece& wp = w.pieces[std::size_t(pl.piece)];
        for (std::int32_t y = 0; y < wp.h; ++y)
            for (std::int32_t x = 0; x < wp.w; ++x) {
                const std::uint8_t v = built.atlas.get(wp.sx + x, wp.sy + y);
                // Index 0 is transparent, so pieces beneath show through.
                if (!v) continue;
                Rgba c = inks().colour(v);
                // Only slots 0 to 4 are multiplied; the untinted slot keeps the ink's own colour.
                if (wp.slot >= 0 && wp.slot < 5) c = multiply(c, tints[std::size_t(wp.slot)]);
                pic.set(pl.dx + x, pl.dy + y, c);
            }
    }
    return pic;
}

// Families are built and written in this order.
std::vector<Family> families() {
    return {slug_family(), crab_family(),  ray_family(),   squid_family(),
            jelly_family(), eel_family(), shark_family(), star_family()};
}

}  // namespace critters

namespace {

// The JSON is made first, the atlas is rendered with the family's palette, then the PNG and the
// JSON are written. Errors from the first two steps are prefixed with the family name.
Made write_family(const Output& out, const critters::Family& f, const critters::Built& built) {
    auto doc = wardrobe_json(built.wardrobe);
    if (!doc) return std::unexpected(f.name + ": " + doc.error());
    auto picture = render(built.atlas, critters::inks().palette(f.name));
    if (!picture) return std::unexpected(f.name + ": " + picture.error());
    if (auto ok = write_png(out.assets / "sprites" / (f.name + "_parts.png"), *picture); !ok)
        return ok;
    // The written JSON ends with a newline.
    const std::string text = doc->dump() + "\n";
    return write_file(out.assets / "sprites" / (f.name + "_parts.json"),
                      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace

// Stops at the first family that fails; files of earlier families stay written.
Made make_reef_critters(const Output& out) {
    for (const critters::Family& f : critters::families()) {
        auto built = critters::build(f);
        if (!built) return std::unexpected(built.error());
        if (auto ok = write_family(out, f, *built); !ok) return ok;
        if (auto ok = critters::write_previews(out.preview / "reef_critters", f, *built); !ok)
            return ok;
    }
    return {};
}

}  // namespace kumiro::art
