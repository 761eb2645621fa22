/*
 * Turns the octopus's drawn layers into a deduplicated wardrobe plus a packed atlas, and rebuilds
 * a coloured frame from them. build_parts feeds every frame's body, skin and eye layers through a
 * Collector. The Collector crops each layer to its inked pixels, shares identical crops as pieces
 * and identical placements as sets, then packs the crops into one atlas and records each piece's
 * source position. tints_for derives four slot tints from a body colour, and dress looks up a
 * frame's rules, picks one set per rule from the chosen skin and eyes, and stamps the pieces in
 * drawing order.
 */
#include "art/reef_octopus_parts.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "art/kit/pack.hpp"

namespace kumiro::art::octopus {

namespace {

struct Crop {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
};

// Finds the tightest box around the non-zero pixels; a canvas with none gives an all-zero Crop, so
// w == 0 marks an empty layer.
Crop bounds(const Canvas& c) {
    std::int32_t x0 = c.width, y0 = c.height, x1 = -1, y1 = -1;
    for (std::int32_t y = 0; y < c.height; ++y)
        for (std::int32_t x = 0; x < c.width; ++x)
            if (c.get(x, y)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Cuts layers into pieces and sets, reusing identical ones (the eyes of two frames at the
// same place, an empty mottle).
struct Collector {
    WardrobeSpec wardrobe;
    // Holds the cropped pixels, index-aligned with wardrobe.pieces; their atlas positions are
    // filled in only after packing.
    std::vector<Canvas> crops;
    std::map<std::string, std::int32_t> piece_index;
    std::map<std::string, std::int32_t> set_index;

    std::int32_t piece(const Layer& l, const Crop& b) {
        // The key holds the slot, the size and then every pixel byte, so two pieces match only if
        // all three agree; the source position stays 0,0 until build_parts packs the atlas.
        std::string key = fmt::format("{}:{}x{}:", l.slot, b.w, b.h);
        Canvas crop(b.w, b.h);
        for (std::int32_t y = 0; y < b.h; ++y)
            for (std::int32_t x = 0; x < b.w; ++x) {
                const std::uint8_t v = l.art.get(b.x + x, b.y + y);
                crop.set(x, y, v);
                key.push_back(char(v));
            }
        if (const auto found = piece_index.find(key); found != piece_index.end()) return found->second;
        const auto n = std::int32_t(wardrobe.pieces.size());
        wardrobe.pieces.push_back({0, 0, b.w, b.h, 0, l.slot});
        crops.push_back(std::move(crop));
        piece_index.emplace(std::move(key), n);
        return n;
    }

    std::int32_t set(const std::vector<Layer>& layers) {
        std::vector<PlacedPiece> placed;
        for (const Layer& l : layers) {
            const Crop b = bounds(l.art);
            // Empty layers add no piece.
            if (b.w == 0) continue;
            placed.push_back({l.z, piece(l, b), b.x, b.y});
        }
        if (placed.empty()) return 0;  // set 0 is the empty set
        std::string key;
        // Sets are keyed by their pieces' z, index and offset in layer order, so the same layers
        // at the same place in two frames share one set.
        for (const PlacedPiece& p : placed) key += fmt::format("{},{},{},{};", p.z, p.piece, p.dx, p.dy);
        if (const auto found = set_index.find(key); found != set_index.end()) return found->second;
        const auto n = std::int32_t(wardrobe.sets.size());
        wardrobe.sets.push_back(std::move(placed));
        set_index.emplace(std::move(key), n);
        return n;
    }
};

constexpr std::int32_t skin_dim = 0, eyes_dim = 1;

}  // namespace

std::expected<Parts, std::string> build_parts() {
    Collector col;
    WardrobeSpec& w = col.wardrobe;
    // Reserves set 0 as the empty set before any Collector::set call, because set returns 0 for a
    // pose with nothing drawn.
    w.sets.emplace_back();
    w.images = {"reef_octopus_parts.png"};
    w.size = {cell_w, cell_h};
    w.anchor = {anchor_x, anchor_y};
    w.dims = {{"skin", skin_names()}, {"eyes", eyes_names()}};
    w.layers = layer_names();
    auto& frames = w.rigs[rig_name];
    for (const std::string& frame : frame_names()) {
        const Pose pose = pose_of(frame);
        std::vector<RigRule>& rules = frames[frame];
        // Each frame gets three rules in this order: the body set with no dims, then one skin set
        // per skin option, then one eye set per eyes option. dress indexes these lists by the
        // chosen option.
        rules.push_back({{}, {col.set(body_layers(pose))}});
        RigRule skin{{skin_dim}, {}};
        for (std::size_t s = 0; s < skin_names().size(); ++s) skin.sets.push_back(col.set(skin_layers(pose, Skin(s))));
        rules.push_back(std::move(skin));
        RigRule eyes{{eyes_dim}, {}};
        for (std::size_t e = 0; e < eyes_names().size(); ++e) eyes.sets.push_back(col.set(eye_layers(pose, Eyes(e))));
        rules.push_back(std::move(eyes));
    }
    std::vector<Box> sizes;
    for (const Canvas& c : col.crops) sizes.push_back({0, 0, c.width, c.height});
    // Packs the crops into an atlas 512 wide; a packing failure comes back as the error, prefixed
    // with the family name.
    auto layout = pack(sizes, 512, 1);
    if (!layout) return std::unexpected("reef_octopus parts: " + layout.error());
    Parts out{std::move(col.wardrobe), Canvas(layout->width, layout->height)};
    for (std::size_t i = 0; i < col.crops.size(); ++i) {
        const Box& b = layout->boxes[i];
        stamp(out.atlas, col.crops[i], b.x, b.y);
        // layout->boxes follows the order of sizes, which is the order of crops, so box i belongs
        // to piece i.
        out.wardrobe.pieces[i].sx = b.x;
        out.wardrobe.pieces[i].sy = b.y;
    }
    return out;
}

// The tints by slot are white, the body colour, the body scaled to 66%, and the body halfway to
// white. For example, a channel of 200 gives 132 and 228 (227.5 rounded).
std::array<Rgba, 4> tints_for(Rgba body) {
    const auto ch = [](double v) { return std::uint8_t(std::clamp(std::round(v), 0.0, 255.0)); };
    const auto shade = [&](std::uint8_t c) { return ch(c * 0.66); };
    const auto light = [&](std::uint8_t c) { return ch(c + (255.0 - c) / 2); };
    return {Rgba{255, 255, 255, 255}, Rgba{body.r, body.g, body.b, 255},
            Rgba{shade(body.r), shade(body.g), shade(body.b), 255},
            Rgba{light(body.r), light(body.g), light(body.b), 255}};
}

Picture dress(const Parts& parts, const std::string& frame, Skin skin, Eyes eyes,
              const std::array<Rgba, 4>& tints) {
    Picture pic(cell_w, cell_h);
    const auto rig = parts.wardrobe.rigs.find(rig_name);
    // An unknown rig or frame yields a blank picture of the cell size.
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
        // Builds a mixed-radix index over the rule's dims. A rule with no dims uses sets[0], a
        // skin rule uses sets[skin], and a rule over both would use skin times the eyes count plus
        // eyes.
        for (std::int32_t d : r.dims) e = e * parts.wardrobe.dims[std::size_t(d)].second.size() + choice[d];
        // An out-of-range or negative entry draws nothing for that rule.
        if (e >= r.sets.size() || r.sets[e] < 0) continue;
        for (const PlacedPiece& pp : parts.wardrobe.sets[std::size_t(r.sets[e])])
            placed.push_back({pp.piece, pp.dx, pp.dy, pp.z, parts.wardrobe.pieces[std::size_t(pp.piece)].slot != untinted});
    }
    // The reef's drawing order: untinted pieces first, then by z.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        // Untinted pieces sort before tinted ones and lower z comes first within each group; the
        // stable sort keeps rule order for equal z.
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
                // Only slots 0 to 3 have a tint; the ink colour is multiplied by that slot's entry
                // from tints_for.
                if (wp.slot != untinted && wp.slot < 4) c = multiply(c, tints[std::size_t(wp.slot)]);
                pic.set(pl.dx + x, pl.dy + y, c);
            }
    }
    return pic;
}

}  // namespace kumiro::art::octopus
