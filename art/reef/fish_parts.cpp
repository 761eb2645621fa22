// The fish wardrobe: every rig's frames cut into pieces, one rule per group of pieces, and a
// dresser that puts a fish together from them exactly as the reef will.
#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "art/kit/cutter.hpp"
#include "art/kit/pack.hpp"
#include "art/reef/fish.hpp"

namespace kumiro::art::reef_fish {

// Each ink() call turns one RGB value into the ink value that drawing code stores in pixels;
// inks() below keeps the one instance that the rest of this document reads.
FishInks::FishInks() {
    white = ink(0xffffff);
    light = ink(0xd6d6d6);
    mid = ink(0xaeaeae);
    outline = ink(0x1a1f30);
    pupil = ink(0x0c0e16);
    shine = ink(0xeef4ff);
}

// A function-local static is built on the first call, and that initialisation is thread-safe;
// every later call returns the same object.
const FishInks& inks() {
    static const FishInks k;
    return k;
}

// build_parts copies this list into the wardrobe as its layer names, in this order.
const std::vector<std::string>& layer_names() {
    static const std::vector<std::string> names = {"white", "body", "marking", "fin", "pale"};
    return names;
}

// Each dimension sits at its Dim index, and a choice's position in its list is the int that Choice
// holds and the *_layers functions receive. The list lengths also drive the set counts in rule_for
// and the index fold in dress, so adding a choice changes the layout of every stored rule.
const std::array<DimInfo, dim_count>& dims() {
    static const std::array<DimInfo, dim_count> d = {
        DimInfo{"tail", {"none", "fork", "round", "lyre", "fan", "crescent", "pointed"}},
        DimInfo{"dorsal", {"none", "low", "sail", "spiny", "pennant", "long"}},
        DimInfo{"pattern", {"none", "plain", "stripes", "stripe", "bands", "spots", "mask", "half", "saddle",
                            "eyespot", "dots", "netted", "lines"}},
        DimInfo{"eye", {"normal", "big"}},
    };
    return d;
}

namespace {

enum class Group : std::uint8_t { body, tail, dorsal, pattern, eye };
// build_parts emits each frame's rules in this order.
constexpr std::array<Group, 5> groups = {Group::body, Group::tail, Group::dorsal, Group::pattern, Group::eye};

// The dimension a group's pieces are chosen by (the body has none).
std::optional<Dim> own_dim(Group g) {
    // The body returns nullopt, so rule_for draws it once, with choice 0, and its rule has no
    // dimensions.
    switch (g) {
        case Group::tail: return d_tail;
        case Group::dorsal: return d_dorsal;
        case Group::pattern: return d_pattern;
        case Group::eye: return d_eye;
        default: return std::nullopt;
    }
}

std::vector<Layer> draw_group(Group g, const Body& b, int choice) {
    switch (g) {
        case Group::body: return body_layers(b);
        case Group::tail: return tail_layers(b, choice);
        case Group::dorsal: return dorsal_layers(b, choice);
        case Group::pattern: return pattern_layers(b, choice);
        case Group::eye: return eye_layers(b, choice);
    }
    // Reached only if g holds a value outside the enumerators.
    return {};
}

// Only these groups get an outline layer, built from their tinted layers.
bool outlined(Group g) { return g == Group::body || g == Group::tail || g == Group::dorsal; }

// Untinted pixels that must show through everything tinted: the mouth and the pupils.
Canvas showing(const Body& b, int eye_choice) {
    // Collects every untinted (slot::none) pixel from the body and the chosen eye into a 0/1 mask.
    Canvas out = blank();
    std::vector<Layer> layers = body_layers(b);
    for (Layer& l : eye_layers(b, eye_choice)) layers.push_back(std::move(l));
    for (const Layer& l : layers)
        if (l.slot == slot::none)
            for (std::size_t i = 0; i < l.art.pixels.size(); ++i)
                if (l.art.pixels[i]) out.pixels[i] = 1;
    return out;
}

// A group's finished layers for one choice and one eye: outlined and cut for the pupils.
std::vector<Layer> finished(Group g, const Body& b, int choice, int eye_choice) {
    // The outline is built only from tinted layers, so the mouth and pupils are never outlined.
    // Holes are then cut in every tinted layer. dress draws untinted pieces first and tinted ones
    // over them, so without these holes a fin, pattern or ring would cover the pupils.
    std::vector<Layer> layers = draw_group(g, b, choice);
    if (outlined(g)) {
        std::vector<Layer> tinted;
        for (const Layer& l : layers)
            if (l.slot != slot::none) tinted.push_back(l);
        layers.push_back(outline_of(tinted));
    }
    const Canvas holes = showing(b, eye_choice);
    for (Layer& l : layers)
        if (l.slot != slot::none)
            for (std::size_t i = 0; i < l.art.pixels.size(); ++i)
                if (holes.pixels[i]) l.art.pixels[i] = 0;
    return layers;
}

// One group's rule for a frame: its own dimension, and the eye's where the pupils cut it.
std::optional<RigRule> rule_for(Cutter& col, Group g, const Body& b) {
    // One finished set is registered per own choice and eye choice. col.set returns a set id,
    // stored at c * eyes + e. For example, with 7 tails and 2 eyes there are 14 entries, and tail
    // 3 with the big eye is at 3 * 2 + 1 = 7.
    const std::optional<Dim> own = own_dim(g);
    const auto count = [](Dim d) { return int(dims()[d].choices.size()); };
    const int own_count = own ? count(*own) : 1;
    const int eyes = count(d_eye);
    std::vector<std::int32_t> by_eye;  // own-major, eye-minor
    for (int c = 0; c < own_count; ++c)
        for (int e = 0; e < eyes; ++e) {
            // For the eye group, its own choice is the eye, so every e repeats the set for c.
            const int eye_choice = own == d_eye ? c : e;
            by_eye.push_back(col.set(finished(g, b, c, eye_choice)));
        }
    bool eye_matters = false;
    // The loop condition skips the eye group. For every other group the eye counts when any eye
    // variant's set id differs from the e = 0 id for the same choice.
    for (int c = 0; c < own_count && own != d_eye; ++c)
        for (int e = 1; e < eyes; ++e)
            eye_matters = eye_matters || by_eye[std::size_t(c * eyes + e)] != by_eye[std::size_t(c * eyes)];
    RigRule rule;
    // The order is own dimension, then eye. That matches by_eye's own-major layout, which dress
    // rebuilds with e = e * count + choice.
    if (own) rule.dims.push_back(std::int32_t(*own));
    if (eye_matters) {
        rule.dims.push_back(std::int32_t(d_eye));
        rule.sets = by_eye;
    } else {
        // When the eye doesn't matter, only the e = 0 column is kept, giving one set per own
        // choice. The body gets a single set, read at index 0.
        for (int c = 0; c < own_count; ++c) rule.sets.push_back(by_eye[std::size_t(c * eyes)]);
    }
    // A group whose sets are all set 0 draws nothing on this frame, so it leaves no rule at all.
    if (std::all_of(rule.sets.begin(), rule.sets.end(), [](std::int32_t s) { return s == 0; })) return std::nullopt;
    return rule;
}

}  // namespace

std::expected<Parts, std::string> build_parts() {
    Cutter col;
    WardrobeSpec& w = col.wardrobe;
    // It is pushed before any rule_for call.
    w.sets.emplace_back();  // set 0 draws nothing
    w.images = {"reef_fish_parts.png"};
    w.size = {cell_w, cell_h};
    w.anchor = {anchor_x, anchor_y};
    // Copied in dims() order, so a Dim value used in rule.dims indexes the matching wardrobe
    // dimension.
    for (const DimInfo& d : dims()) w.dims.emplace_back(d.name, d.choices);
    w.layers = layer_names();
    for (Rig rig : all_rigs)
        for (const Frame& f : rig_frames(rig)) {
            const Body b = body_of(f);
            // operator[] creates the rig and frame entries. A frame whose groups all return
            // nullopt still gets an empty rule list.
            std::vector<RigRule>& rules = w.rigs[std::string(rig_name(rig))][f.name];
            for (Group g : groups)
                if (auto rule = rule_for(col, g, b)) rules.push_back(std::move(*rule));
        }
    // The cutter is moved into pack, so col and w must not be used after this line. Any error
    // string is passed up unchanged.
    auto cut = std::move(col).pack(512, "reef fish parts");
    if (!cut) return std::unexpected(cut.error());
    return Parts{std::move(cut->wardrobe), std::move(cut->atlas)};
}

// Rebuilds a fish from the packed parts. An unknown rig or frame name yields the picture as
// constructed, with nothing drawn.
Picture dress(const Parts& parts, Rig rig, const std::string& frame, const Choice& choice, const Tints& tints) {
    Picture pic(cell_w, cell_h);
    const WardrobeSpec& w = parts.wardrobe;
    const auto rig_found = w.rigs.find(std::string(rig_name(rig)));
    if (rig_found == w.rigs.end()) return pic;
    const auto frame_found = rig_found->second.find(frame);
    if (frame_found == rig_found->second.end()) return pic;
    struct Placed {
        std::int32_t piece, dx, dy, z;
        bool tinted;
    };
    std::vector<Placed> placed;
    for (const RigRule& r : frame_found->second) {
        std::size_t e = 0;
        // Mixed-radix fold over the rule's dimensions. For dims [tail, eye], tail 3 and the big
        // eye (1) give (0 * 7 + 3) * 2 + 1 = 7.
        for (std::int32_t d : r.dims) e = e * dims()[std::size_t(d)].choices.size() + std::size_t(choice[std::size_t(d)]);
        // An index outside the rule's sets, or a set id outside the wardrobe, skips this rule
        // instead of failing.
        if (e >= r.sets.size() || r.sets[e] < 0 || std::size_t(r.sets[e]) >= w.sets.size()) continue;
        for (const PlacedPiece& pp : w.sets[std::size_t(r.sets[e])])
            placed.push_back({pp.piece, pp.dx, pp.dy, pp.z, w.pieces[std::size_t(pp.piece)].slot != untinted});
    }
    // Untinted pieces come first, then the rest by z. The stable sort keeps rule order among equal
    // keys. Tinted layers had holes cut in finished(), so pupils still show through them.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (a.tinted != b.tinted) return !a.tinted;
        return a.z < b.z;
    });
    const FishInks& k = inks();
    for (const Placed& pl : placed) {
        const WardrobePiece& wp = w.pieces[std::size_t(pl.piece)];
        for (std::int32_t y = 0; y < wp.h; ++y)
            for (std::int32_t x = 0; x < wp.w; ++x) {
                const std::uint8_t v = parts.atlas.get(wp.sx + x, wp.sy + y);
                // Atlas value 0 is empty and leaves whatever was drawn before.
                if (!v) continue;
                Rgba c = k.ink.colour(v);
                // Only tinted pieces whose slot has an entry in tints are multiplied; the others
                // keep their ink colour.
                if (wp.slot != untinted && wp.slot < std::int32_t(tints.size())) c = multiply(c, tints[std::size_t(wp.slot)]);
                pic.set(pl.dx + x, pl.dy + y, c);
            }
    }
    return pic;
}

}  // namespace kumiro::art::reef_fish
