// The fish wardrobe as the reef reads it: every rig with its frames, every piece a species can
// be made of among its dimension's choices, every rule pointing at real sets and pieces, and
// every fish drawing something recognisable in every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "art/kit/picture.hpp"
#include "core/reef/kinds.hpp"
#include "core/rng.hpp"
#include "core/wardrobe.hpp"
#include "tests/support/expected.hpp"
#include "tests/support/files.hpp"

namespace kumiro {
namespace {

namespace fs = std::filesystem;
const fs::path& sprites = support::sprites_folder;

using support::text_of;

const Wardrobe& fish() {
    static const Wardrobe w =
        support::value_or_failure(Wardrobe::from_json(text_of(sprites / "reef_fish_parts.json")));
    return w;
}

std::vector<std::string> frames_of(std::string_view rig) {
    std::vector<std::string> out;
    for (int k = 0; k < 4; ++k) out.push_back(fmt::format("swim{}", k));
    if (rig == "puffer")
        for (int k = 0; k < 4; ++k) out.push_back(fmt::format("puff{}", k));
    return out;
}

const Dimension* dimension(std::string_view name) {
    for (const Dimension& d : fish().dims)
        if (d.name == name) return &d;
    return nullptr;
}

bool offers(std::string_view dim, std::string_view piece) {
    const Dimension* d = dimension(dim);
    return d && std::find(d->choices.begin(), d->choices.end(), piece) != d->choices.end();
}

TEST(ReefFishArt, ReadsWithItsDimensionsAndTintSlots) {
    const Wardrobe& w = fish();
    ASSERT_EQ(w.dims.size(), 4u);
    EXPECT_EQ(w.dims[0].name, "tail");
    EXPECT_EQ(w.dims[1].name, "dorsal");
    EXPECT_EQ(w.dims[2].name, "pattern");
    EXPECT_EQ(w.dims[3].name, "eye");
    for (const Dimension& d : w.dims) {
        ASSERT_FALSE(d.choices.empty()) << d.name;
        EXPECT_EQ(d.choices.front(), d.name == "eye" ? "normal" : "none") << d.name;
        EXPECT_EQ(std::set<std::string>(d.choices.begin(), d.choices.end()).size(), d.choices.size()) << d.name;
    }
    EXPECT_EQ(w.dims[2].choices.size(), 13u);  // "none" and twelve patterns, "plain" first
    EXPECT_EQ(w.dims[2].choices[1], "plain");
    EXPECT_EQ(w.layers, (std::vector<std::string>{"white", "body", "marking", "fin", "pale"}));
    EXPECT_EQ(w.images, std::vector<std::string>{"reef_fish_parts.png"});
}

TEST(ReefFishArt, EveryFishRigHasItsFramesAndNoOther) {
    for (std::size_t r = 0; r < reef::fish_rig_count; ++r) {
        const std::string rig(reef::rig_names[r]);
        const auto found = fish().rigs.find(rig);
        ASSERT_NE(found, fish().rigs.end()) << rig;
        std::set<std::string> have;
        for (const auto& [frame, rules] : found->second.frames) have.insert(frame);
        const auto want = frames_of(rig);
        EXPECT_EQ(have, std::set<std::string>(want.begin(), want.end())) << rig;
    }
    EXPECT_EQ(fish().rigs.size(), reef::fish_rig_count);
}

// Every piece a preset offers or the maker can choose must be a choice of its slot; an
// unknown name would silently dress the fish in the slot's first choice.
TEST(ReefFishArt, EveryPieceTheSpeciesUseIsAChoice) {
    for (const reef::Preset& p : reef::fish_presets())
        for (const auto& [slot_name, pieces] : p.parts)
            for (const auto& [piece, weight] : pieces)
                EXPECT_TRUE(offers(slot_name, piece)) << p.name << ": " << slot_name << " " << piece;
    reef::Maker maker;
    Rng rng(12);
    std::set<std::string> seen;
    for (int i = 0; i < 3000; ++i) {
        const reef::Kind k = maker.new_fish(rng, i % 3 == 0, i % 5 == 0);
        for (const auto& [slot_name, pieces] : k.wear)
            for (const auto& [piece, weight] : pieces) {
                EXPECT_TRUE(offers(slot_name, piece)) << k.name << ": " << slot_name << " " << piece;
                seen.insert(slot_name + " " + piece);
            }
    }
    // Every pattern turns up, so a missing one would have been caught.
    for (const std::string_view p : {"plain", "stripes", "stripe", "bands", "spots", "mask", "half", "saddle",
                                 "eyespot", "dots", "netted", "lines"})
        EXPECT_TRUE(seen.contains(fmt::format("pattern {}", p))) << p;
}

TEST(ReefFishArt, EveryRuleNamesRealSetsAndPiecesThatFitThePicture) {
    const Wardrobe& w = fish();
    auto picture = art::read_png(sprites / "reef_fish_parts.png");
    ASSERT_TRUE(picture) << picture.error();
    for (const PieceCut& p : w.piece_cuts) {
        EXPECT_EQ(p.image, 0);
        EXPECT_TRUE(p.slot == 255 || (p.slot >= 0 && p.slot < 5)) << p.slot;
        EXPECT_GT(p.w, 0);
        EXPECT_GT(p.h, 0);
        EXPECT_LE(p.x + p.w, picture->width);
        EXPECT_LE(p.y + p.h, picture->height);
    }
    for (const auto& set : w.sets)
        for (const SetPiece& sp : set) {
            ASSERT_LT(std::size_t(sp.piece), w.piece_cuts.size());
            const PieceCut& p = w.piece_cuts[std::size_t(sp.piece)];
            // Inside the cell, so nothing is cut off by a caller that clips to it.
            EXPECT_GE(sp.dx, 0);
            EXPECT_GE(sp.dy, 0);
            EXPECT_LE(sp.dx + p.w, w.size[0]);
            EXPECT_LE(sp.dy + p.h, w.size[1]);
        }
    for (const auto& [rig, r] : w.rigs)
        for (const auto& [frame, rules] : r.frames)
            for (const Rule& rule : rules) {
                std::size_t combos = 1;
                for (std::uint32_t d : rule.dims) {
                    ASSERT_LT(d, w.dims.size()) << rig << " " << frame;
                    combos *= w.dims[d].choices.size();
                }
                EXPECT_EQ(rule.sets.size(), combos) << rig << " " << frame;
                for (std::uint32_t s : rule.sets) EXPECT_LT(s, w.sets.size()) << rig << " " << frame;
            }
}

Outfit outfit_of(std::string_view rig, std::string tail, std::string dorsal, std::string pattern,
                 std::string eye) {
    const std::vector<std::pair<std::string, std::string>> names = {
        {"tail", tail}, {"dorsal", dorsal}, {"pattern", pattern}, {"eye", eye}};
    return fish().outfit(rig, names);
}

// Pixels of each tint slot a dressed fish covers in a frame (255 for untinted).
std::map<std::int32_t, std::size_t> coverage(const Outfit& o, std::string_view frame) {
    std::map<std::int32_t, std::set<std::pair<std::int32_t, std::int32_t>>> px;
    static const auto picture = art::read_png(sprites / "reef_fish_parts.png");
    for (const Placed& p : fish().pieces(o, frame)) {
        const PieceCut& cut = fish().piece_cuts[std::size_t(p.piece)];
        for (std::int32_t y = 0; y < cut.h; ++y)
            for (std::int32_t x = 0; x < cut.w; ++x)
                if (picture && picture->get(cut.x + x, cut.y + y).a) px[cut.slot].insert({p.dx + x, p.dy + y});
    }
    std::map<std::int32_t, std::size_t> out;
    for (const auto& [slot, set] : px) out[slot] = set.size();
    return out;
}

// A bare fish (no tail, fin or pattern) still has a body, an outline and an eye; a dressed
// one adds fins and marks, in every frame of every rig.
TEST(ReefFishArt, EveryRigDrawsAFishInEveryFrame) {
    for (std::size_t r = 0; r < reef::fish_rig_count; ++r) {
        const std::string rig(reef::rig_names[r]);
        for (const std::string& frame : frames_of(rig)) {
            const auto bare = coverage(outfit_of(rig, "none", "none", "none", "normal"), frame);
            EXPECT_GT(bare.count(1) ? bare.at(1) : 0, 8u) << rig << " " << frame << ": body";
            EXPECT_GT(bare.count(255) ? bare.at(255) : 0, 8u) << rig << " " << frame << ": outline and eye";
            const auto dressed = coverage(outfit_of(rig, "round", "low", "bands", "big"), frame);
            EXPECT_GT(dressed.count(3) ? dressed.at(3) : 0, bare.count(3) ? bare.at(3) : 0)
                << rig << " " << frame << ": fins";
            EXPECT_GT(dressed.count(2) ? dressed.at(2) : 0, 0u) << rig << " " << frame << ": marks";
        }
    }
}

// Each pattern shows on every rig: some of the body in the marking colour, never all of it.
TEST(ReefFishArt, EveryPatternMarksPartOfEveryBody) {
    const Dimension* patterns = dimension("pattern");
    ASSERT_NE(patterns, nullptr);
    for (std::size_t r = 0; r < reef::fish_rig_count; ++r) {
        const std::string rig(reef::rig_names[r]);
        const auto bare = coverage(outfit_of(rig, "none", "none", "none", "normal"), "swim0");
        const std::size_t body = (bare.count(1) ? bare.at(1) : 0) + (bare.count(4) ? bare.at(4) : 0);
        for (const std::string& p : patterns->choices) {
            if (p == "none" || p == "plain") continue;
            const auto marked = coverage(outfit_of(rig, "none", "none", p, "normal"), "swim0");
            const std::size_t m = marked.count(2) ? marked.at(2) : 0;
            EXPECT_GT(m, 0u) << rig << " " << p;
            EXPECT_LT(m * 10, body * 7) << rig << " " << p << ": " << m << " of " << body;
        }
    }
}

// Pupils are drawn untinted, which the wardrobe puts beneath every tinted piece: whatever a
// fish wears, its eye must not be covered.
TEST(ReefFishArt, TheEyeShowsThroughEveryPattern) {
    const Dimension* patterns = dimension("pattern");
    ASSERT_NE(patterns, nullptr);
    for (std::size_t r = 0; r < reef::fish_rig_count; ++r) {
        const std::string rig(reef::rig_names[r]);
        for (const std::string eye : {"normal", "big"}) {
            for (const std::string& p : patterns->choices) {
                const Outfit o = outfit_of(rig, "fork", "sail", p, eye);
                // The untinted pixels left visible: those no tinted piece covers.
                std::set<std::pair<std::int32_t, std::int32_t>> tinted, dark;
                static const auto picture = art::read_png(sprites / "reef_fish_parts.png");
                ASSERT_TRUE(picture);
                for (const Placed& pl : fish().pieces(o, "swim1")) {
                    const PieceCut& cut = fish().piece_cuts[std::size_t(pl.piece)];
                    for (std::int32_t y = 0; y < cut.h; ++y)
                        for (std::int32_t x = 0; x < cut.w; ++x) {
                            const auto c = picture->get(cut.x + x, cut.y + y);
                            if (!c.a) continue;
                            if (cut.tinted()) tinted.insert({pl.dx + x, pl.dy + y});
                            else if (c.r < 20 && c.b < 30) dark.insert({pl.dx + x, pl.dy + y});  // a pupil, not the outline
                        }
                }
                // Dark pixels inside the fish: uncovered, with the fish on both sides of them.
                const auto beside = [&](std::int32_t x, std::int32_t y, std::int32_t step) {
                    for (std::int32_t k = 1; k <= 3; ++k)
                        if (tinted.contains({x + k * step, y})) return true;
                    return false;
                };
                std::size_t inner = 0;
                for (const auto& [x, y] : dark)
                    if (!tinted.contains({x, y}) && beside(x, y, -1) && beside(x, y, 1)) ++inner;
                EXPECT_GE(inner, 1u) << rig << " " << p << " " << eye;
            }
        }
    }
}

}  // namespace
}  // namespace kumiro
