/*
 * Validates a wardrobe spec and builds its JSON. Pieces must use existing images and tint slots
 * and have area, and sets must place existing pieces. Each rig rule's dimensions and set table are
 * checked against the spec before they are written. Fields go into an ordered_json, so the output
 * keeps the insertion order used below. The first problem returns an error and no document.
 */
#include "art/kit/wardrobe.hpp"

#include <fmt/format.h>

namespace kumiro::art {

std::expected<nlohmann::ordered_json, std::string> wardrobe_json(const WardrobeSpec& w) {
    using nlohmann::ordered_json;
    // Sizes are compared as int32 so that negative indices fail the range checks.
    const auto count = [](const auto& v) { return std::int32_t(v.size()); };
    ordered_json pieces = ordered_json::array();
    for (std::size_t i = 0; i < w.pieces.size(); ++i) {
        const WardrobePiece& p = w.pieces[i];
        if (p.image < 0 || p.image >= count(w.images))
            return std::unexpected(
                fmt::format("piece {} uses image {}, there are {}", i, p.image, w.images.size()));
        // The untinted value passes even though it lies past the layer count.
        if (p.slot != untinted && (p.slot < 0 || p.slot >= count(w.layers)))
            return std::unexpected(fmt::format("piece {} uses tint slot {}, there are {}", i,
                                               p.slot, w.layers.size()));
        if (p.w <= 0 || p.h <= 0) return std::unexpected(fmt::format("piece {} has no area", i));
        // Each piece becomes a bare array: sx, sy, w, h, image, slot.
        pieces.push_back({p.sx, p.sy, p.w, p.h, p.image, p.slot});
    }
    ordered_json sets = ordered_json::array();
    for (std::size_t s = 0; s < w.sets.size(); ++s) {
        ordered_json set = ordered_json::array();
        for (const PlacedPiece& p : w.sets[s]) {
            if (p.piece < 0 || p.piece >= count(w.pieces))
                return std::unexpected(fmt::format("set {} places piece {}, there are {}", s,
                                                   p.piece, w.pieces.size()));
            // Placed pieces become arrays of z, piece, dx, dy.
            set.push_back({p.z, p.piece, p.dx, p.dy});
        }
        sets.push_back(set);
    }
    ordered_json rigs = ordered_json::object();
    for (const auto& [rig, frames] : w.rigs) {
        ordered_json frame_map = ordered_json::object();
        for (const auto& [frame, rules] : frames) {
            ordered_json list = ordered_json::array();
            for (const RigRule& r : rules) {
                // The table needs one set per combination of the rule's dimension choices.
                // Dimensions with 2 and 3 choices need 6 entries, and a rule with no dimensions
                // needs exactly 1.
                std::int64_t combinations = 1;
                for (std::int32_t d : r.dims) {
                    if (d < 0 || d >= count(w.dims))
                        return std::unexpected(
                            fmt::format("{} {}: no dimension {}", rig, frame, d));
                    combinations *= std::int64_t(w.dims[std::size_t(d)].second.size());
                }
                if (std::int64_t(r.sets.size()) != combinations)
                    return std::unexpected(fmt::format("{} {}: {} sets for {} combinations", rig,
                                                       frame, r.sets.size(), combinations));
                // The file's set numbers are unsigned; "nothing" is written as the first
                // number past the last set, which the reader draws as nothing.
                std::vector<std::int32_t> table;
                for (std::int32_t s : r.sets) {
                    if (s < -1 || s >= count(w.sets))
                        return std::unexpected(fmt::format("{} {}: no set {}", rig, frame, s));
                    // With 4 sets, -1 is written as 4.
                    table.push_back(s < 0 ? count(w.sets) : s);
                }
                list.push_back({r.dims, table});
            }
            frame_map[frame] = list;
        }
        rigs[rig] = {{"frames", frame_map}};
    }
    ordered_json dims = ordered_json::array();
    // Each dimension becomes a [name, choices] pair.
    for (const auto& [name, choices] : w.dims) dims.push_back({name, choices});
    ordered_json doc;
    doc["images"] = w.images;
    doc["size"] = w.size;
    doc["anchor"] = w.anchor;
    doc["dims"] = dims;
    doc["layers"] = w.layers;
    doc["pieces"] = pieces;
    doc["sets"] = sets;
    doc["rigs"] = rigs;
    return doc;
}

}  // namespace kumiro::art
