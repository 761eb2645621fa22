// The townsfolk's art as the street will read it: the people file, every kind's sheet and the
// wardrobe that dresses passers-by must name the same frames, acts, slots and pieces, or a
// person would blink out of sight or stand frozen mid-act.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "art/kit/picture.hpp"
#include "core/assets.hpp"
#include "core/json.hpp"
#include "core/wardrobe.hpp"
#include "tests/support/expected.hpp"
#include "tests/support/files.hpp"

namespace kumiro {
namespace {

namespace fs = std::filesystem;
const fs::path& sprites = support::sprites_folder;

using support::text_of;

// The people file, the parsed wardrobe, and each kind's sheet keyed by kind name.
struct Loaded {
    Json people;
    Wardrobe wardrobe;
    std::map<std::string, Sheet> sheets;
};

// Built once by a static initialiser on first use and shared by every test. A kind whose sheet
// does not parse is reported as a failure and left out of sheets, so tests that look it up fail at
// that kind.
const Loaded& loaded() {
    static const Loaded all = [] {
        Loaded out;
        out.people = support::value_or_failure(parse_json(text_of(sprites / "people.json")));
        out.wardrobe =
            support::value_or_failure(Wardrobe::from_json(text_of(sprites / "people_parts.json")));
        // A people file without kinds loads with no sheets.
        if (out.people.contains("kinds"))
            for (const Json& k : out.people["kinds"]) {
                const std::string name = k.value("name", "");
                auto sheet = Sheet::from_json(text_of(sprites / fmt::format("people_{}.json", name)));
                EXPECT_TRUE(sheet) << name << ": " << (sheet ? "" : sheet.error());
                if (sheet) out.sheets.emplace(name, *sheet);
            }
        return out;
    }();
    return all;
}

const Json& kinds() { return loaded().people["kinds"]; }

std::vector<std::string> strings(const Json& v) {
    std::vector<std::string> out;
    for (const Json& s : v) out.push_back(s.get<std::string>());
    return out;
}

// Any mode other than walk (bike, escooter, scooter) counts as riding.
bool rides(const Json& k) { return k["mode"].get<std::string>() != "walk"; }

// Eight cycle frames: walk0 to walk7 for walkers, ride0 to ride7 for riders.
std::vector<std::string> cycle_frames(const Json& k) {
    std::vector<std::string> out;
    for (int i = 0; i < 8; ++i) out.push_back(fmt::format("{}{}", rides(k) ? "ride" : "walk", i));
    return out;
}

// Every act that a kind lists must be one of these.
const std::set<std::string> known_acts = {"wave",   "bow",          "hop_wave", "photo",   "phone_bow",
                                          "phone_look", "sneeze",   "back_stretch", "beckon", "pet_low",
                                          "pet_high",   "tug",      "talk"};

TEST(ArtPeople, EveryKindHasTheFieldsTheStreetRequires) {
    ASSERT_TRUE(fs::exists(sprites / "people.json")) << "run artgen first";
    // The friendship code knows the residents by these names.
    std::set<std::string> residents;
    // Kinds marked named are the residents, and this set of names must match exactly.
    for (const Json& k : kinds())
        if (k.value("named", false)) residents.insert(k.value("name", ""));
    EXPECT_EQ(residents, (std::set<std::string>{"fumi", "couple", "teen", "mom", "kid_a", "kid_b", "grandpa",
                                                "salaryman", "schoolgirl", "schoolgirl_bike"}));
    // Each field that every kind must have, with its required JSON type.
    const struct {
        const char* field;
        Json::value_t type;
    } required[] = {{"name", Json::value_t::string},   {"named", Json::value_t::boolean},
                    {"mode", Json::value_t::string},   {"kid", Json::value_t::boolean},
                    {"quirks", Json::value_t::array},  {"schedule", Json::value_t::array},
                    {"pets", Json::value_t::boolean},  {"talks", Json::value_t::boolean},
                    {"dog", Json::value_t::boolean},   {"acts", Json::value_t::array}};
    for (const Json& k : kinds()) {
        const std::string name = k.value("name", "?");
        for (const auto& r : required) {
            ASSERT_TRUE(k.contains(r.field)) << name << " lacks " << r.field;
            EXPECT_EQ(k[r.field].type(), r.type) << name << "." << r.field;
        }
        // These four must be numbers above zero; likes must also be at most 1.
        for (const char* number : {"speed", "step", "height", "likes"}) {
            ASSERT_TRUE(k.contains(number) && k[number].is_number()) << name << "." << number;
            EXPECT_GT(k[number].get<double>(), 0) << name << "." << number;
        }
        EXPECT_LE(k["likes"].get<double>(), 1.0) << name;
        const std::string mode = k["mode"];
        EXPECT_TRUE(mode == "walk" || mode == "bike" || mode == "escooter" || mode == "scooter") << name;
        // Each schedule slot must start before it ends and have a chance between 0 and 1.
        for (const Json& slot : k["schedule"]) {
            EXPECT_LT(slot["from"].get<double>(), slot["to"].get<double>()) << name;
            EXPECT_GE(slot["chance"].get<double>(), 0) << name;
            EXPECT_LE(slot["chance"].get<double>(), 1) << name;
        }
    }
}

TEST(ArtPeople, ActsAreKnownQuirksAreActsAndCompanionsResolve) {
    std::set<std::string> names;
    // insert reports false for a name already seen, so kind names must be unique; the set then
    // resolves companions.
    for (const Json& k : kinds()) EXPECT_TRUE(names.insert(k["name"].get<std::string>()).second);
    for (const Json& k : kinds()) {
        const std::string name = k["name"];
        const auto acts = strings(k["acts"]);
        for (const std::string& a : acts) EXPECT_TRUE(known_acts.contains(a)) << name << ": " << a;
        // A quirk must also be one of the kind's own acts.
        for (const std::string& q : strings(k["quirks"]))
            EXPECT_NE(std::ranges::find(acts, q), acts.end()) << name << ": quirk " << q << " is not an act";
        // A companion may be absent or null; otherwise it must name a kind.
        if (k.contains("companion") && !k["companion"].is_null()) {
            EXPECT_TRUE(names.contains(k["companion"].get<std::string>())) << name;
        }
        // Petting needs the hand where the cat is.
        const bool low = std::ranges::find(acts, "pet_low") != acts.end();
        const bool high = std::ranges::find(acts, "pet_high") != acts.end();
        if (low) {
            EXPECT_TRUE(k.contains("hands") && k["hands"].contains("low")) << name;
        }
        if (high) {
            EXPECT_TRUE(k.contains("hands") && k["hands"].contains("high")) << name;
        }
    }
}

// A hand is an x, y pair where larger x is further ahead of the feet and a more negative y is
// higher.
TEST(ArtPeople, HandsAreWhereACatCanBeReached) {
    for (const Json& k : kinds()) {
        if (!k.contains("hands")) continue;
        const std::string name = k["name"];
        if (k["hands"].contains("low")) {
            // The low hand must be more than 4 ahead, and its y must lie strictly between -14 and
            // -3.
            const double x = k["hands"]["low"][0], y = k["hands"]["low"][1];
            EXPECT_GT(x, 4) << name;  // ahead of the feet
            EXPECT_LT(y, -3) << name;
            EXPECT_GT(y, -14) << name;  // down by a cat on the pavement
        }
        if (k["hands"].contains("high")) {
            const double x = k["hands"]["high"][0], y = k["hands"]["high"][1];
            EXPECT_GT(x, 4) << name;
            // The high hand's y must lie within 3 of -20.
            EXPECT_NEAR(y, -20, 3) << name;  // about hip height of the railing behind
        }
    }
}

// Named residents are drawn whole, with no template or rig. Every other kind is a template dressed
// by a rig and must have a palette object and a label. A kid's palette must have age set to kid.
TEST(ArtPeople, ResidentsAreDrawnWholeAndPassersByAreDressed) {
    for (const Json& k : kinds()) {
        const std::string name = k["name"];
        const bool templated = k.value("template", false);
        const bool has_rig = k.contains("rig") && !k["rig"].is_null();
        if (k["named"].get<bool>()) {
            EXPECT_FALSE(templated) << name;
            EXPECT_FALSE(has_rig) << name;
        } else {
            EXPECT_TRUE(templated) << name;
            EXPECT_TRUE(has_rig) << name;
            EXPECT_TRUE(k.contains("palette") && k["palette"].is_object()) << name;
            EXPECT_TRUE(k.contains("label")) << name;
            if (k["kid"].get<bool>()) {
                EXPECT_EQ(k["palette"]["age"], "kid") << name;
            }
        }
    }
}

TEST(ArtPeople, EverySheetHasStandItsCycleAndEveryAct) {
    // Acts that must play once and stop rather than loop.
    const std::set<std::string> ending = {"bow", "sneeze", "back_stretch", "phone_bow", "hop_wave"};
    for (const Json& k : kinds()) {
        const std::string name = k["name"];
        ASSERT_TRUE(loaded().sheets.contains(name)) << name;
        const Sheet& s = loaded().sheets.at(name);
        EXPECT_EQ(s.name, "people_" + name);
        EXPECT_EQ(s.image, "people_" + name + ".png");
        // Every sheet uses 64x44 frames anchored at 24, 43, so row 43 of a frame is the ground row
        // the later tests read.
        EXPECT_EQ(s.size, (std::array<std::int32_t, 2>{64, 44}));
        EXPECT_EQ(s.anchor, (std::array<std::int32_t, 2>{24, 43}));
        EXPECT_TRUE(s.frames.contains("stand")) << name;
        for (const std::string& f : cycle_frames(k)) EXPECT_TRUE(s.frames.contains(f)) << name << ": " << f;
        ASSERT_TRUE(s.anims.contains("stand")) << name;
        // The stand animation must start on the stand frame and loop.
        EXPECT_EQ(s.anims.at("stand").steps.front().frame, "stand") << name;
        EXPECT_TRUE(s.anims.at("stand").loop) << name;
        for (const std::string& act : strings(k["acts"])) {
            ASSERT_TRUE(s.anims.contains(act)) << name << ": " << act;
            const Anim& a = s.anims.at(act);
            EXPECT_FALSE(a.steps.empty()) << name << ": " << act;
            if (ending.contains(act)) {
                EXPECT_FALSE(a.loop) << name << ": " << act << " must end";
            }
            // Every step of an act must point at a frame that exists in the sheet.
            for (const Step& st : a.steps) EXPECT_TRUE(s.frames.contains(st.frame)) << name << ": " << st.frame;
        }
        // Every frame can be drawn from parts: one whole-frame piece, untinted.
        for (const auto& [frame, rect] : s.frames) {
            EXPECT_EQ(rect.w, 64) << name << ": " << frame;
            EXPECT_EQ(rect.h, 44) << name << ": " << frame;
            ASSERT_TRUE(s.parts.contains(frame)) << name << ": " << frame;
            ASSERT_EQ(s.parts.at(frame).size(), 1u) << name << ": " << frame;
            const PartPiece& p = s.parts.at(frame).front();
            EXPECT_EQ(p[0], 12) << name << ": " << frame;
            EXPECT_EQ(p[1], rect.x);
            EXPECT_EQ(p[2], rect.y);
            EXPECT_EQ(p[5], 0);
            EXPECT_EQ(p[6], 0);
        }
    }
}

TEST(ArtPeople, TheWardrobeHasTheSlotsAndChoicesInOrder) {
    const Wardrobe& w = loaded().wardrobe;
    EXPECT_EQ(w.images, std::vector<std::string>{"people_parts.png"});
    EXPECT_EQ(w.size, (std::array<std::int32_t, 2>{64, 44}));
    EXPECT_EQ(w.anchor, (std::array<std::int32_t, 2>{24, 43}));
    // Twelve layers in this order.
    EXPECT_EQ(w.layers, (std::vector<std::string>{"white", "skin", "hair", "top", "shirt", "bottom", "shoes",
                                                  "bag", "hat", "accent", "trim", "dog"}));
    // The order matters: an Outfit holds one choice index per dimension in this order, so
    // reordering would hand every choice to the wrong slot.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"hair", {"short", "crop", "bob", "long", "bun", "ponytail", "bald"}},
        {"top", {"tshirt", "shirt", "suit", "suit_tie", "sailor", "dress", "yukata", "coat", "puffer", "hoodie",
                 "sweater", "cardigan"}},
        {"bottom", {"pants", "shorts", "skirt", "pleated", "long_skirt"}},
        {"hat", {"none", "cap", "sun", "straw", "beanie", "bucket"}},
        {"mask", {"off", "on"}},
        {"ears", {"none", "headphones"}},
        {"socks", {"off", "on"}},
        {"scarf", {"off", "on"}},
        {"carry", {"none", "dog", "parasol", "ice_cream", "conbini_bag", "negi", "flowers"}},
        {"bag", {"none", "backpack", "shoulder", "tote", "briefcase", "randoseru"}},
        {"eyewear", {"none", "glasses", "sunglasses"}},
        {"hold", {"free", "leash"}},
        {"dog", {"none", "shiba", "corgi", "poodle", "dachshund"}},
    };
    // The sizes are checked first so that the indexed loop stays inside w.dims.
    ASSERT_EQ(w.dims.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(w.dims[i].name, expected[i].first);
        EXPECT_EQ(w.dims[i].choices, expected[i].second) << expected[i].first;
    }
    // Each of these six rigs must exist.
    for (const char* rig : {"walker", "kid", "bike", "escooter", "scooter", "runner"})
        EXPECT_TRUE(w.rigs.contains(rig)) << rig;
}

// Each templated kind's rig must have an entry for every frame in that kind's sheet.
TEST(ArtPeople, EveryRigCoversEveryFrameOfTheKindsItDresses) {
    const Wardrobe& w = loaded().wardrobe;
    for (const Json& k : kinds()) {
        if (!k.contains("rig") || k["rig"].is_null()) continue;
        const std::string name = k["name"], rig = k["rig"];
        ASSERT_TRUE(w.rigs.contains(rig)) << name << ": " << rig;
        // The plainest outfit must already show a whole body in every frame.
        Outfit plain{rig, std::vector<std::uint32_t>(w.dims.size(), 0)};
        for (const auto& [frame, rect] : loaded().sheets.at(name).frames) {
            EXPECT_TRUE(w.rigs.at(rig).frames.contains(frame)) << name << ": " << rig << " lacks " << frame;
            // Even this plainest outfit must place at least 8 pieces in every frame.
            EXPECT_GE(w.pieces(plain, frame).size(), 8u) << name << ": " << frame;
        }
    }
}

// A wear entry maps a slot name to a single choice or to an object of choice weights. Each slot
// must be a real dimension, each named choice must be one of its choices, and weights must not be
// negative.
TEST(ArtPeople, WearNamesRealSlotsAndPieces) {
    const Wardrobe& w = loaded().wardrobe;
    for (const Json& k : kinds()) {
        if (!k.contains("wear")) continue;
        const std::string name = k["name"];
        for (const auto& [slot, value] : k["wear"].items()) {
            const auto dim = std::ranges::find_if(w.dims, [&](const Dimension& d) { return d.name == slot; });
            ASSERT_NE(dim, w.dims.end()) << name << ": no slot " << slot;
            std::vector<std::string> pieces;
            if (value.is_string()) pieces.push_back(value.get<std::string>());
            else
                for (const auto& [piece, weight] : value.items()) {
                    pieces.push_back(piece);
                    EXPECT_GE(weight.get<double>(), 0) << name << ": " << slot << "." << piece;
                }
            for (const std::string& p : pieces)
                EXPECT_NE(std::ranges::find(dim->choices, p), dim->choices.end()) << name << ": " << slot << "." << p;
        }
    }
}

// Tinted pieces must be pure grey in every pixel that is not transparent.
TEST(ArtPeople, TintedPiecesAreGreySoTheirSlotGivesTheColour) {
    const Wardrobe& w = loaded().wardrobe;
    const auto pic = art::read_png(sprites / "people_parts.png");
    ASSERT_TRUE(pic);
    int tinted = 0;
    for (const PieceCut& p : w.piece_cuts) {
        // Each cut must lie inside the parts picture.
        EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.w <= pic->width && p.y + p.h <= pic->height);
        // Slots 255 (untinted) and 0 keep their drawn colours, so they are exempt from the grey
        // check.
        if (p.slot == 255 || p.slot == 0) continue;  // own colours
        ++tinted;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const art::Rgba c = pic->get(p.x + x, p.y + y);
                if (c.a == 0) continue;
                ASSERT_TRUE(c.r == c.g && c.g == c.b) << "piece at " << p.x << "," << p.y << " slot " << p.slot;
            }
    }
    // More than 100 tinted pieces are required, so the grey check cannot pass by having nothing to
    // test.
    EXPECT_GT(tinted, 100);
}

TEST(ArtPeople, ADogCarryWalksADogOnALeash) {
    const Wardrobe& w = loaded().wardrobe;
    const std::vector<std::pair<std::string, std::string>> with_dog = {
        {"hair", "short"}, {"top", "tshirt"}, {"carry", "dog"}, {"hold", "leash"}, {"dog", "corgi"}};
    const std::vector<std::pair<std::string, std::string>> without = {{"hair", "short"}, {"top", "tshirt"}};
    const Outfit a = w.outfit("walker", with_dog), b = w.outfit("walker", without);
    // The dog's own cycle: its pieces differ from one walk frame to the next.
    std::vector<std::vector<Placed>> looks;
    for (int f = 0; f < 8; ++f) {
        const auto pa = w.pieces(a, fmt::format("walk{}", f)), pb = w.pieces(b, fmt::format("walk{}", f));
        // With the dog, each frame must have at least two more pieces than without it.
        EXPECT_GT(pa.size(), pb.size() + 1) << f;  // a dog and a leash at least
        // Only distinct piece lists are kept; eight of them means no two walk frames place the
        // same pieces.
        if (std::ranges::find(looks, pa) == looks.end()) looks.push_back(pa);
    }
    EXPECT_EQ(looks.size(), 8u);
}

// Row 43 of a frame is the ground row, and columns 14 to 34 span the anchor column 24 by 10 on
// each side.
TEST(ArtPeople, EveryoneStandsOnTheAnchorRow) {
    // A figure whose feet (or wheels) miss the row above the anchor floats or sinks.
    for (const Json& k : kinds()) {
        const std::string name = k["name"];
        const Sheet& s = loaded().sheets.at(name);
        const auto pic = art::read_png(sprites / s.image);
        ASSERT_TRUE(pic) << name;
        for (const auto& [frame, r] : s.frames) {
            // hop_wave frames, and the jogger's walk frames, are off the ground and are skipped.
            if (frame.starts_with("hop_wave") || (!rides(k) && frame.starts_with("walk") && name == "jogger"))
                continue;  // in the air
            bool grounded = false;
            // Any pixel with alpha in that span counts as touching the ground.
            for (int x = 14; x <= 34; ++x) grounded = grounded || pic->get(r.x + x, r.y + 43).a != 0;
            EXPECT_TRUE(grounded) << name << ": " << frame;
        }
        const Rect& st = s.frames.at("stand");
        // A top of 44 means no pixel has been found yet. The break only leaves the column loop,
        // and the top == 44 condition stops the row loop. If the first opaque row is 4, the height
        // must be 44 - 4 = 40.
        int top = 44;
        for (int y = 0; y < 44 && top == 44; ++y)
            for (int x = 0; x < 64; ++x)
                if (pic->get(st.x + x, st.y + y).a) {
                    top = y;
                    break;
                }
        EXPECT_EQ(k["height"].get<double>(), 44 - top) << name << ": the height is the standing figure's";
    }
}

// The soles on the ground row: runs of one colour (the near shoe and the far one differ, the
// far one a shade darker), each as its colour and front (right) end.
struct Sole {
    // The colour of one run of sole pixels.
    art::Rgba colour;
    // Column of the run's rightmost pixel within the frame.
    int front;
};

// Scans columns 6 to 38 of the ground row and records a sole wherever an opaque pixel's right
// neighbour differs, which is the right end of each run. Shoe pixels of one colour at 20 to 23
// followed by a transparent 24 give a single sole with front 23.
std::vector<Sole> soles(const art::Picture& pic, const Rect& r) {
    std::vector<Sole> out;
    const int row = r.y + 43;
    for (int x = 6; x <= 38; ++x) {
        const art::Rgba c = pic.get(r.x + x, row);
        if (c.a == 0) continue;
        if (pic.get(r.x + x + 1, row) != c) out.push_back({c, x});
    }
    return out;
}

TEST(ArtPeople, WalkersKeepAFootPlantedFromFrameToFrame) {
    for (const Json& k : kinds()) {
        // Riders roll, so only walkers are checked.
        if (rides(k)) continue;
        const std::string name = k["name"];
        const Sheet& s = loaded().sheets.at(name);
        const auto pic = art::read_png(sprites / s.image);
        ASSERT_TRUE(pic) << name;
        const double step = k["step"];
        for (int f = 0; f < 8; ++f) {
            const auto a = soles(*pic, s.frames.at(fmt::format("walk{}", f)));
            // (f + 1) % 8 wraps walk7 back to walk0, so the loop is checked all the way round.
            const auto b = soles(*pic, s.frames.at(fmt::format("walk{}", (f + 1) % 8)));
            // A runner has both feet off the ground between strides: nothing to keep planted.
            if (a.empty() || b.empty()) continue;
            // The street moves the person on by `step` between these frames: the toe of the foot
            // on the ground must move back by as much (to the pixel) to stay where it stood.
            bool planted = false;
            for (const Sole& s0 : a)
                for (const Sole& s1 : b) {
                    // A positive back means the toe moved left within the frame between the two
                    // frames.
                    const int back = s0.front - s1.front;
                    // step may be fractional, so both its floor and its ceiling are accepted: for
                    // a step of 2.5, a back of 2 or 3 passes. Matching colours tie the two runs to
                    // the same shoe.
                    if (s0.colour == s1.colour && (back == int(std::floor(step)) || back == int(std::ceil(step))))
                        planted = true;
                }
            EXPECT_TRUE(planted) << name << ": walk" << f << " to walk" << (f + 1) % 8;
        }
    }
}

}  // namespace
}  // namespace kumiro
