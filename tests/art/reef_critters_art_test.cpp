// The critters' wardrobes as the reef reads them: every rig and frame a critter can show,
// every piece name a species can wear, and pictures that cover every piece. A name missing
// here is a critter that silently vanishes on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "art/kit/picture.hpp"
#include "core/wardrobe.hpp"
#include "tests/support/expected.hpp"
#include "tests/support/files.hpp"

namespace kumiro {
namespace {

namespace fs = std::filesystem;
// Every wardrobe below is read from this folder: <name>_parts.json for the tables, plus the
// picture it names.
const fs::path& sprites = support::sprites_folder;

using support::text_of;

// Appends 0 to count-1 to the stem: numbered("glide", 4) gives glide0 to glide3, and a count of 0
// gives nothing.
std::vector<std::string> numbered(const std::string& stem, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(stem + std::to_string(i));
    return out;
}

// The moray's frames are "hide", then out0_0, out0_1 up to out4_1, eleven names in all.
std::vector<std::string> moray_frames() {
    std::vector<std::string> out = {"hide"};
    for (int level = 0; level < 5; ++level)
        for (int mouth = 0; mouth < 2; ++mouth)
            out.push_back("out" + std::to_string(level) + "_" + std::to_string(mouth));
    return out;
}

// Takes the first list by value, so the caller's lists are left unchanged, and appends the second
// after it.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One case per wardrobe; its name is both the file stem and the test's name. A rig absent from
// grounded is treated as a swimmer unless it is the moray.
struct Expected {
    std::string wardrobe;
    // Every frame the critters look up, per rig.
    std::map<std::string, std::vector<std::string>> frames;
    // Every piece the species tables and presets can put in each slot.
    std::map<std::string, std::vector<std::string>> wear;
    // Frames where the critter sits on the rock or sand: its lowest pixel on the anchor's row.
    std::map<std::string, std::vector<std::string>> grounded;
};

// Lets googletest show a case as its wardrobe name in failure messages instead of raw bytes.
void PrintTo(const Expected& e, std::ostream* os) { *os << e.wardrobe; }

// Built once on first use. The squid, jelly and shark list no grounded frames, so all their rigs
// are checked as swimmers. Frames of a grounded rig left out of its grounded list, such as the
// shrimp's hop or the sting ray's glides, are checked by neither placement test.
const std::vector<Expected>& expected() {
    static const std::vector<Expected> all = {
        {"reef_slug",
         {{"slug", joined(numbered("crawl", 4), {"shy"})}},
         {{"pattern", {"plain", "spots", "rim", "stripe", "dots"}},
          {"cerata", {"none", "spikes", "frills", "bumps"}},
          {"gills", {"plume", "none"}},
          {"horns", {"straight", "curly"}}},
         {{"slug", joined(numbered("crawl", 4), {"shy"})}}},
        {"reef_crab",
         {{"crab", {"walk0", "walk1", "wave"}},
          {"hermit", {"walk0", "walk1", "hide"}},
          {"shrimp", {"idle0", "idle1", "hop"}}},
         {{"pattern", {"plain", "spots", "bands"}},
          {"claws", {"pinch", "big", "lopsided"}},
          {"shell", {"whelk", "round", "cone"}}},
         {{"crab", {"walk0", "walk1", "wave"}},
          {"hermit", {"walk0", "walk1", "hide"}},
          {"shrimp", {"idle0", "idle1"}}}},
        {"reef_ray",
         {{"sting", joined({"rest"}, numbered("glide", 4))}, {"eagle", numbered("glide", 4)}},
         {{"pattern", {"plain", "spots", "rings", "dots"}}, {"tail", {"whip", "short"}}},
         {{"sting", {"rest"}}}},
        {"reef_squid",
         {{"squid", joined(numbered("hover", 4), {"jet"})},
          {"cuttle", joined(numbered("hover", 4), {"jet"})}},
         {{"pattern", {"plain", "bars", "spots", "zebra"}}},
         {}},
        {"reef_jelly",
         {{"jelly", numbered("pulse", 4)}},
         {{"bell", {"dome", "flat", "tall", "bumpy"}},
          {"tentacles", {"long", "frilly", "short", "oral"}}},
         {}},
        {"reef_eel",
         {{"moray", moray_frames()},
          {"garden", joined({"hide", "low", "mid"}, numbered("up", 4))}},
         {{"pattern", {"plain", "spots", "netted", "bands"}}},
         {{"garden", joined({"hide", "low", "mid"}, numbered("up", 4))}}},
        {"reef_shark",
         {{"reef", numbered("swim", 4)}, {"hammer", numbered("swim", 4)}},
         {{"marks", {"plain", "whitetip", "blacktip", "spots"}}},
         {}},
        {"reef_star",
         {{"star", numbered("creep", 2)}},
         {{"arms", {"five", "thin", "sun"}}, {"pattern", {"plain", "spots", "bumps"}}},
         {{"star", numbered("creep", 2)}}},
    };
    return all;
}

// Reads each wardrobe once and caches it by name; a read failure fails the test, reported with the
// name. The returned reference stays valid because inserting later names into a std::map does not
// move existing entries.
const Wardrobe& wardrobe(const std::string& name) {
    static std::map<std::string, Wardrobe> loaded;
    if (const auto found = loaded.find(name); found != loaded.end()) return found->second;
    auto w = support::value_or_failure(
        Wardrobe::from_json(text_of(sprites / (name + "_parts.json"))), name);
    return loaded.emplace(name, std::move(w)).first->second;
}

// Outfits worth drawing: the bare one, and for every slot each piece it can hold with the
// other slots at their first listed piece.
std::vector<std::vector<std::pair<std::string, std::string>>> outfits(const Expected& e) {
    // Starts with the empty outfit; each slot then adds one outfit per piece. For reef_ray, four
    // patterns and two tails give 1 + 4 + 2 = 7 outfits, and plain with whip appears twice, once
    // per slot.
    std::vector<std::vector<std::pair<std::string, std::string>>> out = {{}};
    for (const auto& [slot, pieces] : e.wear)
        for (const std::string& piece : pieces) {
            std::vector<std::pair<std::string, std::string>> names;
            // Every outfit but the bare one names all slots, in the map's alphabetical order.
            for (const auto& [other, others] : e.wear)
                names.emplace_back(other, other == slot ? piece : others.front());
            out.push_back(std::move(names));
        }
    return out;
}

class ReefCrittersArt : public ::testing::TestWithParam<Expected> {};

TEST_P(ReefCrittersArt, EverySlotStartsWithNoneAndHoldsEveryPieceSpeciesWear) {
    const Expected& e = GetParam();
    const Wardrobe& w = wardrobe(e.wardrobe);
    // With no dimensions the loop below would check nothing, so an empty table fails here.
    ASSERT_FALSE(w.dims.empty());
    for (const Dimension& d : w.dims) {
        ASSERT_FALSE(d.choices.empty()) << d.name;
        EXPECT_EQ(d.choices.front(), "none") << e.wardrobe << " " << d.name;
        // A set drops repeats, so its size equals the list's only when no choice is listed twice.
        EXPECT_EQ(std::set<std::string>(d.choices.begin(), d.choices.end()).size(), d.choices.size())
            << e.wardrobe << " " << d.name << " repeats a choice";
    }
    for (const auto& [slot, pieces] : e.wear) {
        const auto d = std::find_if(w.dims.begin(), w.dims.end(),
                                    [&](const Dimension& x) { return x.name == slot; });
        // Stops the test here so the end iterator is never dereferenced below.
        ASSERT_NE(d, w.dims.end()) << e.wardrobe << " has no slot " << slot;
        for (const std::string& piece : pieces)
            EXPECT_NE(std::find(d->choices.begin(), d->choices.end(), piece), d->choices.end())
                << e.wardrobe << " " << slot << " has no " << piece;
    }
    EXPECT_EQ(w.layers, (std::vector<std::string>{"white", "body", "marking", "fin", "pale"}));
}

TEST_P(ReefCrittersArt, EveryRigDrawsSomethingInEveryFrameItShows) {
    const Expected& e = GetParam();
    const Wardrobe& w = wardrobe(e.wardrobe);
    for (const auto& [rig, frames] : e.frames) {
        // Fatal, since at(rig) below would throw for a missing rig.
        ASSERT_TRUE(w.rigs.contains(rig)) << e.wardrobe << " has no rig " << rig;
        for (const std::string& frame : frames) {
            EXPECT_TRUE(w.rigs.at(rig).frames.contains(frame)) << rig << " has no " << frame;
            // Each frame is drawn for the bare outfit and every single-slot variation; any that
            // places no piece fails.
            for (const auto& names : outfits(e)) {
                const Outfit o = w.outfit(rig, names);
                EXPECT_FALSE(w.pieces(o, frame).empty())
                    << e.wardrobe << " " << rig << " " << frame << " draws nothing";
            }
        }
    }
}

TEST_P(ReefCrittersArt, EveryPieceLiesInsideItsPicture) {
    const Expected& e = GetParam();
    const Wardrobe& w = wardrobe(e.wardrobe);
    // Exactly one picture, named after the wardrobe, so every piece must refer to image 0.
    ASSERT_EQ(w.images, std::vector<std::string>{e.wardrobe + "_parts.png"});
    auto picture = art::read_png(sprites / w.images.front());
    ASSERT_TRUE(picture) << picture.error();
    for (std::size_t i = 0; i < w.piece_cuts.size(); ++i) {
        const PieceCut& p = w.piece_cuts[i];
        EXPECT_EQ(p.image, 0);
        EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.w > 0 && p.h > 0 && p.x + p.w <= picture->width &&
                    p.y + p.h <= picture->height)
            << e.wardrobe << " piece " << i << " leaves the picture";
        // A slot is 255 or an index below five, the number of layers checked earlier.
        EXPECT_TRUE(p.slot == 255 || (p.slot >= 0 && p.slot < 5)) << "piece " << i << " slot " << p.slot;
    }
}

// A critter on the rock must neither float above it nor sink in: the lowest row it draws is
// the anchor's row, which the reef puts just above the ground line.
TEST_P(ReefCrittersArt, GroundCrittersStandOnTheAnchorRow) {
    const Expected& e = GetParam();
    const Wardrobe& w = wardrobe(e.wardrobe);
    for (const auto& [rig, frames] : e.grounded)
        for (const std::string& frame : frames)
            for (const auto& names : outfits(e)) {
                const auto placed = w.pieces(w.outfit(rig, names), frame);
                // The lowest drawn row is the largest dy + h - 1 over the placed pieces: a piece
                // at dy 20 that is 12 rows tall ends on row 31.
                std::int32_t bottom = -1000;
                for (const Placed& p : placed)
                    bottom = std::max(bottom, p.dy + w.piece_cuts[std::size_t(p.piece)].h - 1);
                EXPECT_EQ(bottom, w.anchor[1]) << e.wardrobe << " " << rig << " " << frame;
            }
}

// Swimmers are centred on the anchor, so the reef's hit tests land on the body: the anchor
// lies inside what the frame draws.
TEST_P(ReefCrittersArt, SwimmersSurroundTheirAnchor) {
    const Expected& e = GetParam();
    const Wardrobe& w = wardrobe(e.wardrobe);
    for (const auto& [rig, frames] : e.frames) {
        // Grounded rigs are held to the anchor row instead, and the moray is skipped here.
        if (e.grounded.contains(rig) || rig == "moray") continue;
        for (const std::string& frame : frames) {
            // Bounding box of the bare outfit's pieces; if nothing is drawn, the start values
            // leave x0 above x1 and the check below fails.
            std::int32_t x0 = 1000, y0 = 1000, x1 = -1000, y1 = -1000;
            for (const Placed& p : w.pieces(w.outfit(rig, {}), frame)) {
                const PieceCut& c = w.piece_cuts[std::size_t(p.piece)];
                x0 = std::min(x0, p.dx);
                y0 = std::min(y0, p.dy);
                x1 = std::max(x1, p.dx + c.w - 1);
                y1 = std::max(y1, p.dy + c.h - 1);
            }
            // The box may start one row below the anchor: with y0 at 10 and the anchor row at 9,
            // 10 <= 9 + 1 still passes.
            EXPECT_TRUE(x0 <= w.anchor[0] && w.anchor[0] <= x1 && y0 <= w.anchor[1] + 1 &&
                        w.anchor[1] <= y1)
                << e.wardrobe << " " << rig << " " << frame;
        }
    }
}

// Cases run in the order expected() lists them, each named by its wardrobe, so that name must stay
// a valid test name of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Wardrobes, ReefCrittersArt, ::testing::ValuesIn(expected()),
                         [](const ::testing::TestParamInfo<Expected>& param_info) {
                             return param_info.param.wardrobe;
                         });

}  // namespace
}  // namespace kumiro
