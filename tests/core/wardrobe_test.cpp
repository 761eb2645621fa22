/*
 * Exercises Wardrobe, which parses a parts JSON file into images, dimensions, piece cuts, sets and
 * rigs. It turns weighted wear into an Outfit of one choice index per dimension, an Outfit and a
 * frame name into z-sorted Placed pieces, and Placed pieces into draw commands. Most tests load
 * the fish fixture, and their expected numbers are read off it. Generator states are compared with
 * freshly seeded ones to count exactly how many numbers a choice drew.
 */
#include "core/wardrobe.hpp"

#include <gtest/gtest.h>

#include "tests/support/expected.hpp"
#include "tests/support/files.hpp"

namespace kumiro {
namespace {

// value_or_failure fails the test if the fixture does not parse, so each caller may assume a
// loaded wardrobe.
Wardrobe fish_wardrobe() {
    return support::value_or_failure(
        Wardrobe::from_json(support::fixture_text("assets/fish_parts.json")));
}

TEST(Wardrobe, ReadsTheFile) {
    const Wardrobe w = fish_wardrobe();
    EXPECT_EQ(w.images.size(), 2u);
    EXPECT_EQ(w.anchor, (std::array<std::int32_t, 2>{8, 30}));
    ASSERT_EQ(w.dims.size(), 2u);
    EXPECT_EQ(w.dims[1].name, "eye");
    EXPECT_EQ(w.dims[1].choices.size(), 4u);
    EXPECT_EQ(w.layers.size(), 5u);
    ASSERT_EQ(w.piece_cuts.size(), 5u);
    EXPECT_EQ(w.piece_cuts[3].image, 1);
    EXPECT_FALSE(w.piece_cuts[3].tinted());
    EXPECT_TRUE(w.piece_cuts[0].tinted());
    ASSERT_EQ(w.sets.size(), 6u);
    EXPECT_EQ(w.sets[2][1].piece, 4);
    EXPECT_EQ(w.rigs.at("slim").frames.at("swim0")[1].sets.size(), 12u);
}

TEST(Wardrobe, MalformedFilesFailWithTheirProblem) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The remaining required fields in an empty but valid form, so each case can break exactly one
    // earlier field.
    const std::string good_tail = R"("layers": [], "pieces": [], "sets": [], "rigs": {}})";
    const Case cases[] = {
        {"{", "parts json: "},
        {R"({"images": [], "size": [1, 1], "anchor": [0, 0], "dims": [], "layers": [],
             "pieces": [], "sets": []})",
         "parts json: missing field `rigs` at line 2 column 38"},
        {R"({"images": [], "size": [1, 1], "anchor": [0, 0], "dims": [["tail"]], )" + good_tail,
         "parts json: invalid length 1, expected a tuple of size 2 in `dims[0]`"},
        {R"({"images": [], "size": [1, 1], "anchor": [0, 0], "dims": [],
             "layers": [], "pieces": [[0, 0, 1, 1, 0]], "sets": [], "rigs": {}})",
         "parts json: invalid length 5, expected an array of length 6 in `pieces[0]`"},
        {R"({"images": [], "size": [1, 1], "anchor": [0, 0], "dims": [], "layers": [],
             "pieces": [], "sets": [], "rigs": {"r": {"frames": {"f": [[[0], [-1]]]}}}})",
         "parts json: invalid value: integer `-1`, expected u32 in `rigs.r.frames.f[0][1][0]`"},
        {R"({"images": [], "size": [1, 1], "anchor": [0, 0], "dims": [], "layers": [],
             "pieces": [], "sets": [], "rigs": {"r": {}}})",
         "parts json: missing field `frames` in `rigs.r`"},
    };
    for (const auto& c : cases) {
        const auto w = Wardrobe::from_json(c.text);
        ASSERT_FALSE(w) << c.text;
        // Only the start of each message is compared, so the unterminated "{" case accepts any
        // parser detail after the prefix.
        EXPECT_TRUE(w.error().starts_with(c.error)) << w.error();
    }
}

// With no weights, each dimension keeps choice 0, the adjustment hook never runs, and the
// generator's state must match a fresh one with the same seed, proving nothing was drawn.
TEST(Wardrobe, ChoosingWithoutWeightsTakesFirstChoicesWithoutDrawing) {
    const Wardrobe w = fish_wardrobe();
    Rng rng(42);
    bool adjusted = false;
    const Outfit outfit = w.choose(rng, "slim", {}, {}, [&](Chosen&) { adjusted = true; });
    EXPECT_EQ(outfit, (Outfit{"slim", {0, 0}}));
    EXPECT_EQ(rng.state(), Rng(42).state());
    EXPECT_FALSE(adjusted);
}

TEST(Wardrobe, ChoosingByWeight) {
    const Wardrobe w = fish_wardrobe();
    struct Case {
        const char* what;
        Wear wear;
        std::uint64_t draws;      // how many numbers the pick takes from the generator
        std::uint32_t tail, eye;  // the expected choices
    };
    const Case cases[] = {
        {"all weights zero: first listed, no draw",
         {{"tail", {{"long", 0}, {"fork", 0}}}},
         0,
         2,
         0},
        {"one positive piece", {{"tail", {{"fan", 0}, {"fork", 3}}}}, 1, 1, 0},
        {"empty list: first choice", {{"tail", {}}, {"eye", {{"star", 1}}}}, 1, 0, 2},
        {"unknown piece name gives 0", {{"eye", {{"monocle", 1}}}}, 1, 0, 0},
        {"both dimensions draw", {{"tail", {{"long", 1}}}, {"eye", {{"big", 1}}}}, 2, 2, 3},
    };
    // A dimension draws exactly once when any of its weights is positive, even if that piece name
    // is unknown and maps to 0. With all weights zero it takes the first piece listed ("long",
    // index 2) and draws nothing.
    for (const auto& c : cases) {
        Rng rng(7);
        const Outfit outfit = w.choose(rng, "slim", c.wear, {}, {});
        EXPECT_EQ(outfit.choice, (std::vector<std::uint32_t>{c.tail, c.eye})) << c.what;
        Rng expected(7);
        for (std::uint64_t i = 0; i < c.draws; ++i) expected.next();
        EXPECT_EQ(rng.state(), expected.state()) << c.what;
    }
}

TEST(Wardrobe, PicksFollowTheDrawAndTheHooks) {
    const Wardrobe w = fish_wardrobe();
    const Wear wear{{"tail", {{"fan", 1}, {"fork", 1}, {"long", 2}}}};
    // With the draw u, r = u * 4: below 1 -> fan, below 2 -> fork, else long.
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        Rng probe(seed);
        const double u = probe.unit();
        // This repeats the pick: the total weight is 4, so the cumulative bounds are 1, 2 and 4.
        // For example, u = 0.3 gives r = 1.2, which falls in fork, index 1.
        const std::uint32_t expected = u * 4 < 1 ? 0 : u * 4 < 2 ? 1 : 2;
        Rng rng(seed);
        EXPECT_EQ(w.choose(rng, "slim", wear, {}, {}).choice[0], expected) << seed;
    }
    // The weighting hook sees every (dimension, piece, weight) and its answer is used.
    Rng rng(3);
    std::vector<std::string> seen;
    const Outfit only_fork =
        w.choose(rng, "slim", wear,
                 [&](std::string_view dim, std::string_view piece, double weight) {
                     seen.push_back(std::string(dim) + "/" + std::string(piece));
                     // Zeroing every weight except fork's leaves fork as the only positive weight,
                     // so any draw lands on it.
                     return piece == "fork" ? weight : 0.0;
                 },
                 {});
    EXPECT_EQ(only_fork.choice[0], 1u);
    EXPECT_EQ(seen, (std::vector<std::string>{"tail/fan", "tail/fork", "tail/long"}));
    // The adjustment hook sees the chosen names and may change them.
    const Outfit adjusted = w.choose(rng, "slim", wear, {}, [](Chosen& chosen) {
        EXPECT_EQ(chosen.at("eye"), "dot");
        chosen["eye"] = "ring";
        chosen["tail"] = "nonsense";
    });
    EXPECT_EQ(adjusted.choice, (std::vector<std::uint32_t>{0, 1}));
}

TEST(Wardrobe, OutfitFromNames) {
    const Wardrobe w = fish_wardrobe();
    const std::vector<std::pair<std::string, std::string>> names{
        {"eye", "big"}, {"eye", "dot"}, {"fin", "x"}, {"tail", "gone"}};
    // The unknown dimension fin is ignored and the unknown tail name leaves 0. Eye gets 3, big's
    // index, not dot's 0, so of two pairs for one dimension the first one counts.
    EXPECT_EQ(w.outfit("slim", names), (Outfit{"slim", {0, 3}}));
    EXPECT_EQ(w.outfit("round", {}), (Outfit{"round", {0, 0}}));
}

TEST(Wardrobe, PiecesCombineChoicesAndSortUntintedFirst) {
    const Wardrobe w = fish_wardrobe();
    struct Case {
        const char* what;
        Outfit outfit;
        const char* frame;
        std::vector<Placed> placed;
    };
    const Case cases[] = {
        // Rule 1 over tail (3 choices) and eye (4): choices 2 and 1 read entry 2*4+1 = 9.
        {"mixed radix", {"slim", {2, 1}}, "swim0", {{3, 2, 2, 0}, {4, 0, 0, 3}, {0, 9, 9, 4}}},
        {"a neighbouring combination reads an empty set",
         {"slim", {2, 0}},
         "swim0",
         {{3, 2, 2, 0}, {4, 0, 0, 3}}},
        {"untinted before tinted", {"slim", {1, 0}}, "swim0", {{1, 0, 0, 1}, {2, 1, 1, 3}}},
        {"untinted z2 before tinted z5", {"slim", {0, 1}}, "swim1", {{1, 5, 5, 2}, {0, 4, 2, 5}}},
        {"combined index past the table adds nothing", {"slim", {0, 3}}, "swim1", {{1, 5, 5, 2}}},
        {"set out of range, bad piece and bad dimension add nothing",
         {"slim", {0, 0}},
         "swim1",
         {{1, 5, 5, 2}}},
        {"unknown frame", {"slim", {0, 0}}, "puff0", {}},
        {"unknown rig", {"round", {0, 0}}, "swim0", {}},
        {"choices missing from a short outfit count as 0", {"slim", {}}, "swim0", {{0, 4, 2, 5}}},
    };
    for (const auto& c : cases) EXPECT_EQ(w.pieces(c.outfit, c.frame), c.placed) << c.what;
}

TEST(Wardrobe, TintedPiecesOfEqualZKeepTheirOrder) {
    // Built by hand. The last field of a cut is the tint slot, and the test treats 255 as
    // untinted, so cuts 0 and 1 are tinted and cuts 2 and 3 are not.
    Wardrobe w;
    w.dims = {{"body", {"a"}}};
    w.piece_cuts = {
        {0, 0, 1, 1, 0, 1}, {0, 0, 1, 1, 0, 2}, {0, 0, 1, 1, 0, 255}, {0, 0, 1, 1, 0, 255}};
    // z 5 tinted, z 1 untinted, z 3 tinted, z 0 untinted, then two tinted at z 3.
    w.sets = {{{5, 0, 50, 0}, {1, 2, 10, 0}, {3, 1, 30, 0}, {0, 3, 0, 0}},
              {{3, 1, 31, 0}, {3, 0, 32, 0}}};
    // The second rule's set is appended after the first's. The result puts untinted pieces first,
    // by z (dx 0, then 10), then tinted ones by z. The three at z 3 stay in listing order 30, 31,
    // 32, which needs a stable sort.
    w.rigs["r"].frames["f"] = {Rule{{0}, {0}}, Rule{{}, {1}}};
    const auto placed = w.pieces(Outfit{"r", {0}}, "f");
    std::vector<std::int32_t> order;
    for (const Placed& p : placed) order.push_back(p.dx);
    EXPECT_EQ(order, (std::vector<std::int32_t>{0, 10, 30, 31, 32, 50}));
}

TEST(Wardrobe, DrawPlacesTintsAndMirrors) {
    const Wardrobe w = fish_wardrobe();  // anchor (8, 30)
    const std::vector<Rgb> tints{{255, 255, 255}, {200, 10, 20}, {1, 2, 3}};
    const std::vector<std::uint32_t> images{7, 11};
    const std::vector<Placed> placed{
        {0, 4, 2, 0},   // tinted slot 1, width 10
        {3, 1, 1, 0},   // untinted, second image
        {4, 0, 0, 0},   // slot 9: beyond the colours given, so untinted
        {99, 0, 0, 0},  // no such piece: skipped
    };
    struct Case {
        bool mirrored;
        double left0;
    };
    // Unmirrored, the left edge is x plus the placed offset 4 minus the anchor 8, giving 96.
    // Mirrored, offset and anchor swap signs and the width 10 is subtracted: 100 + 8 − 4 − 10 =
    // 94.
    for (const auto& c : {Case{false, 100 + 4 - 8}, Case{true, 100 + 8 - 4 - 10}}) {
        DrawList list;
        w.draw(list, placed, 100, 50, c.mirrored, tints, images);
        ASSERT_EQ(list.size(), 3u);
        EXPECT_DOUBLE_EQ(list[0].x, c.left0);
        EXPECT_DOUBLE_EQ(list[0].y, 50 - 31 + 2);
        EXPECT_EQ(list[0].flip, c.mirrored ? FlipHorizontal : FlipNone);
        EXPECT_EQ(list[0].image, 7u);
        EXPECT_EQ(list[0].source.x, 0);
        EXPECT_EQ(list[0].source.w, 10);
        // Slot 1 picks the second colour; tints[0] being white does not matter here.
        EXPECT_EQ((Rgb{list[0].red, list[0].green, list[0].blue}), (Rgb{200, 10, 20}));
        EXPECT_EQ(list[1].image, 11u);
        EXPECT_EQ((Rgb{list[1].red, list[1].green, list[1].blue}), (Rgb{255, 255, 255}));
        // An untinted piece and a slot past the end of tints both draw in plain white.
        EXPECT_EQ((Rgb{list[2].red, list[2].green, list[2].blue}), (Rgb{255, 255, 255}));
        EXPECT_EQ(list[2].source.w, 4);
    }
}

// An outfit writes as a compact object with rig and choice. Reading it back rejects a negative
// choice and a null rig.
TEST(Outfit, ReadsAndWritesItsJson) {
    const Outfit outfit{"slim", {2, 0, 1}};
    const std::string text = outfit_json(outfit).dump();
    EXPECT_EQ(text, R"({"rig":"slim","choice":[2,0,1]})");
    const auto back = read_json<Outfit>(text);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, outfit);
    EXPECT_FALSE(read_json<Outfit>(R"({"rig": "slim", "choice": [-1]})"));
    EXPECT_FALSE(read_json<Outfit>(R"({"rig": null, "choice": []})"));
}

}  // namespace
}  // namespace kumiro
