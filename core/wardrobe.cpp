/*
 * Reads a wardrobe from JSON: dimensions with named choices, piece cuts in the images, sets of
 * placed pieces, and rigs whose frames hold rules. An Outfit is one choice index per dimension,
 * made either by a weighted draw or from explicit names. For a frame, each of the rig's rules
 * turns the outfit's choices into one set index, and the sets' pieces are gathered and sorted for
 * drawing. draw then turns those placed pieces into sprites around an anchor. Bad indices anywhere
 * along this path skip the entry instead of failing.
 */
#include "core/wardrobe.hpp"

#include <algorithm>

namespace kumiro {
namespace {

std::uint32_t index_of(const Dimension& dim, std::string_view piece) {
    const auto it = std::find(dim.choices.begin(), dim.choices.end(), piece);
    // A piece the dimension does not list maps to 0, its first choice.
    return it == dim.choices.end() ? 0 : std::uint32_t(it - dim.choices.begin());
}

// Picks by weight with one draw; a list whose weights do not add up to something positive
// takes its first entry without drawing.
const std::string& pick(Rng& rng, const Dimension& dim,
                        const std::vector<std::pair<std::string, double>>& list,
                        const Weighting& weighting) {
    std::vector<double> weights;
    weights.reserve(list.size());
    double sum = 0;
    for (const auto& [piece, weight] : list) {
        weights.push_back(weighting ? weighting(dim.name, piece, weight) : weight);
        sum += weights.back();
    }
    // Also catches a NaN sum, because comparing NaN with anything is false.
    if (!(sum > 0)) return list.front().first;
    // With weights 1 and 3 the sum is 4. A draw putting r at 0.8 lands on the first piece, and one
    // at 2.5 (2.5 - 1 = 1.5, then 1.5 - 3 < 0) lands on the second.
    double r = rng.unit() * sum;
    for (std::size_t i = 0; i < list.size(); ++i) {
        r -= weights[i];
        if (r < 0) return list[i].first;
    }
    // Reached only when subtracting every weight leaves r at zero or above; the last piece is
    // taken.
    return list.back().first;
}

}  // namespace

Checked read_value(const Json& v, Outfit& out) {
    return read_record(v, "struct Outfit", required("rig", out.rig),
                       required("choice", out.choice));
}

OrderedJson outfit_json(const Outfit& outfit) {
    return OrderedJson{{"rig", outfit.rig}, {"choice", outfit.choice}};
}

// The JSON form is a pair: the dimension's name, then its list of choice names.
Checked read_value(const Json& v, Dimension& out) {
    std::pair<std::string, std::vector<std::string>> pair;
    if (auto ok = read_value(v, pair); !ok) return ok;
    out = Dimension{std::move(pair.first), std::move(pair.second)};
    return {};
}

Checked read_value(const Json& v, PieceCut& out) {
    std::array<std::int32_t, 6> n{};
    if (auto ok = read_value(v, n); !ok) return ok;
    out = PieceCut{n[0], n[1], n[2], n[3], n[4], n[5]};
    return {};
}

Checked read_value(const Json& v, SetPiece& out) {
    std::array<std::int32_t, 4> n{};
    if (auto ok = read_value(v, n); !ok) return ok;
    out = SetPiece{n[0], n[1], n[2], n[3]};
    return {};
}

// The JSON form is a pair: the dimension indices, then the table of set indices read by pieces().
Checked read_value(const Json& v, Rule& out) {
    std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>> pair;
    if (auto ok = read_value(v, pair); !ok) return ok;
    out = Rule{std::move(pair.first), std::move(pair.second)};
    return {};
}

Checked read_value(const Json& v, Rig& out) {
    return read_record(v, "struct Rig", required("frames", out.frames));
}

Checked read_value(const Json& v, Wardrobe& out) {
    return read_record(v, "struct Wardrobe", required("images", out.images),
                       required("size", out.size), required("anchor", out.anchor),
                       required("dims", out.dims), required("layers", out.layers),
                       required("pieces", out.piece_cuts), required("sets", out.sets),
                       required("rigs", out.rigs));
}

std::expected<Wardrobe, std::string> Wardrobe::from_json(std::string_view text) {
    auto read = read_json<Wardrobe>(text);
    if (!read) return std::unexpected("parts json: " + read.error());
    return read;
}

Outfit Wardrobe::choose(Rng& rng, std::string_view rig, const Wear& wear,
                        const Weighting& weighting, const Adjustment& adjustment) const {
    // Starts every choice at 0, so the outfit always has one entry per dimension.
    Outfit outfit{std::string(rig), std::vector<std::uint32_t>(dims.size(), 0)};
    // No wear at all gives every choice 0 and draws nothing from the random source.
    if (wear.empty()) return outfit;
    Chosen chosen;
    for (const Dimension& dim : dims) {
        const auto it = wear.find(dim.name);
        // Dimensions are drawn in their file order, one draw for each one with a non-empty list
        // whose weights add up to more than zero, so the same seed gives the same outfit only for
        // the same dims order.
        if (it != wear.end() && !it->second.empty())
            chosen[dim.name] = pick(rng, dim, it->second, weighting);
        else if (!dim.choices.empty())
            chosen[dim.name] = dim.choices.front();
    }
    // Runs on the chosen names, before they become indices, so it can rewrite or add a choice by
    // name.
    if (adjustment) adjustment(chosen);
    for (std::size_t d = 0; d < dims.size(); ++d) {
        const auto it = chosen.find(dims[d].name);
        // A name the dimension does not list becomes 0 through index_of.
        if (it != chosen.end()) outfit.choice[d] = index_of(dims[d], it->second);
    }
    return outfit;
}

Outfit Wardrobe::outfit(std::string_view rig,
                        std::span<const std::pair<std::string, std::string>> names) const {
    Outfit out{std::string(rig), std::vector<std::uint32_t>(dims.size(), 0)};
    for (std::size_t d = 0; d < dims.size(); ++d) {
        const auto it = std::find_if(names.begin(), names.end(),
                                     [&](const auto& pair) { return pair.first == dims[d].name; });
        // The first pair naming a dimension wins; a dimension that is not named, or a piece it
        // does not list, stays at choice 0.
        if (it != names.end()) out.choice[d] = index_of(dims[d], it->second);
    }
    return out;
}

std::vector<Placed> Wardrobe::pieces(const Outfit& outfit, std::string_view frame) const {
    std::vector<Placed> out;
    pieces(outfit, frame, out);
    return out;
}

void Wardrobe::pieces(const Outfit& outfit, std::string_view frame,
                      std::vector<Placed>& out) const {
    // Clears `out` first, so a reused vector holds only this frame's pieces. An unknown rig or
    // frame leaves it empty.
    out.clear();
    const auto rig = rigs.find(outfit.rig);
    if (rig == rigs.end()) return;
    const auto rules = rig->second.frames.find(frame);
    if (rules == rig->second.frames.end()) return;
    for (const Rule& rule : rules->second) {
        // The choices of the rule's dimensions as one mixed-radix number. Dimensions the
        // wardrobe lacks, or a number too big for any table, select nothing.
        std::uint64_t e = 0;
        bool valid = true;
        for (const std::uint32_t d : rule.dims) {
            // The index is built as e times the dimension's choice count, plus its choice. With
            // two dimensions of 3 and 4 choices set to 2 and 1: 0 × 3 + 2 = 2, then 2 × 4 + 1 = 9,
            // so sets[9] is read.
            if (d >= dims.size() ||
                __builtin_mul_overflow(e, std::uint64_t(dims[d].choices.size()), &e)) {
                valid = false;
                break;
            }
            // An outfit with fewer choices than the wardrobe has dimensions reads the missing ones
            // as 0.
            const std::uint64_t choice = d < outfit.choice.size() ? outfit.choice[d] : 0;
            if (__builtin_add_overflow(e, choice, &e)) {
                valid = false;
                break;
            }
        }
        // An index past the rule's table selects no set for this rule, and the other rules still
        // apply.
        if (!valid || e >= rule.sets.size()) continue;
        const std::uint32_t set = rule.sets[e];
        if (set >= sets.size()) continue;
        for (const SetPiece& placed : sets[set]) {
            // A set naming a piece the file lacks skips that piece rather than reading past
            // the list.
            if (placed.piece < 0 || std::size_t(placed.piece) >= piece_cuts.size()) continue;
            out.push_back(Placed{placed.piece, placed.dx, placed.dy, placed.z});
        }
    }
    // Untinted pieces come before tinted ones, each group in rising z; stable_sort keeps equal
    // pieces in rule order. Every index used here was bounds-checked when it was pushed.
    std::stable_sort(out.begin(), out.end(), [&](const Placed& a, const Placed& b) {
        const bool ta = piece_cuts[std::size_t(a.piece)].tinted();
        const bool tb = piece_cuts[std::size_t(b.piece)].tinted();
        if (ta != tb) return !ta;
        return a.z < b.z;
    });
}

void Wardrobe::draw(DrawList& list, std::span<const Placed> placed, double x, double y,
                    bool mirrored, std::span<const Rgb> tints,
                    std::span<const std::uint32_t> image_numbers) const {
    const auto [ax, ay] = anchor;
    for (const Placed& p : placed) {
        if (p.piece < 0 || std::size_t(p.piece) >= piece_cuts.size()) continue;
        const PieceCut& cut = piece_cuts[std::size_t(p.piece)];
        // image_numbers maps the file's image index to the image number to draw with; a cut whose
        // image has no entry is left out.
        if (cut.image < 0 || std::size_t(cut.image) >= image_numbers.size()) continue;
        // With anchor x 8, x = 100, dx = 3 and a 5-pixel cut, left is 95 as drawn and 100
        // mirrored, so the mirrored piece sits on the other side of the same anchor.
        const double left = mirrored ? x + ax - p.dx - cut.w : x + p.dx - ax;
        // With anchor y 15, y = 50 and dy = 2, top is 50 - 16 + 2 = 36: row 15 of the picture
        // lands on y - 1.
        const double top = y - (double(ay) + 1) + p.dy;
        Draw d =
            Draw::sprite(image_numbers[std::size_t(cut.image)], Rect{cut.x, cut.y, cut.w, cut.h},
                         left, top, 255, mirrored ? FlipHorizontal : FlipNone);
        // A tinted piece takes the colour at its slot. A slot outside `tints` leaves the sprite's
        // colour as Draw::sprite set it.
        if (cut.tinted() && cut.slot >= 0 && std::size_t(cut.slot) < tints.size()) {
            const Rgb& tint = tints[std::size_t(cut.slot)];
            d.red = tint.red;
            d.green = tint.green;
            d.blue = tint.blue;
        }
        list.push_back(d);
    }
}

}  // namespace kumiro
