/*
 * Tests wardrobe_json, which turns a WardrobeSpec into the JSON that Wardrobe::from_json reads
 * back. A small spec with two dimensions, three layers, three pieces, three sets and one rig is
 * checked for top-level key order, for passing a strict parse, for a table entry of -1 drawing
 * nothing, and for refusing each kind of reference that points past what exists.
 */
#include <gtest/gtest.h>

#include "art/kit/wardrobe.hpp"
#include "core/json.hpp"
#include "core/wardrobe.hpp"

namespace kumiro::art {
namespace {

WardrobeSpec small() {
    WardrobeSpec w;
    w.images = {"sprites/people.png"};
    w.size = {24, 40};
    w.anchor = {12, 39};
    w.dims = {{"hair", {"short", "bun", "cap"}}, {"coat", {"none", "long"}}};
    w.layers = {"skin", "hair", "coat"};
    // The third piece is untinted, which the JSON writes as 255.
    w.pieces = {{0, 0, 8, 6, 0, 1}, {8, 0, 10, 12, 0, 2}, {18, 0, 6, 6, 0, untinted}};
    w.sets = {{{1, 0, 8, 2}}, {{2, 1, 7, 14}}, {{0, 2, 9, 30}}};
    // The rule keys on dims 0 and 1, hair with 3 choices and coat with 2, so its table has 3 * 2 =
    // 6 entries. An entry is a set index or -1 for nothing.
    w.rigs["walker"]["walk0"] = {RigRule{{0, 1}, {0, 1, 0, 1, -1, 2}}};
    return w;
}

TEST(WardrobeJson, WritesTheFieldsInFileOrderAndParsesStrictly) {
    const auto doc = wardrobe_json(small());
    ASSERT_TRUE(doc) << doc.error();
    std::vector<std::string> keys;
    for (const auto& [k, v] : doc->items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"images", "size", "anchor", "dims", "layers",
                                              "pieces", "sets", "rigs"}));
    const auto parsed = parse_json(doc->dump());
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ((*parsed)["pieces"][2][5], 255);
    EXPECT_EQ((*parsed)["dims"][0][1][2], "cap");
    EXPECT_EQ((*parsed)["rigs"]["walker"]["frames"]["walk0"][0][1][5], 2);
}

TEST(WardrobeJson, TheProgramReadsItAndNothingDrawsNothing) {
    const auto doc = wardrobe_json(small());
    ASSERT_TRUE(doc) << doc.error();
    const auto wardrobe = Wardrobe::from_json(doc->dump());
    ASSERT_TRUE(wardrobe) << wardrobe.error();
    // hair "cap" (2) with coat "none" (0) is table entry 4, written as "nothing".
    EXPECT_TRUE(wardrobe->pieces(Outfit{"walker", {2, 0}}, "walk0").empty());
    EXPECT_EQ(wardrobe->pieces(Outfit{"walker", {2, 1}}, "walk0").size(), 1u);
}

TEST(WardrobeJson, RefusesReferencesThatDoNotFit) {
    struct Case {
        const char* what;
        void (*spoil)(WardrobeSpec&);
    };
    // Each case goes one past its range: image 1 with one image, slot 3 with three layers, piece 3
    // with three pieces, dimension 2 with two dims, a table of 5 entries instead of 6, and set 3
    // with three sets.
    const Case cases[] = {
        {"image", [](WardrobeSpec& w) { w.pieces[0].image = 1; }},
        {"slot", [](WardrobeSpec& w) { w.pieces[1].slot = 3; }},
        {"piece", [](WardrobeSpec& w) { w.sets[0][0].piece = 3; }},
        {"dimension", [](WardrobeSpec& w) { w.rigs["walker"]["walk0"][0].dims = {2}; }},
        {"table size", [](WardrobeSpec& w) { w.rigs["walker"]["walk0"][0].sets.pop_back(); }},
        {"set", [](WardrobeSpec& w) { w.rigs["walker"]["walk0"][0].sets[0] = 3; }},
    };
    for (const Case& c : cases) {
        WardrobeSpec w = small();
        c.spoil(w);
        EXPECT_FALSE(wardrobe_json(w)) << c.what;
    }
}

}  // namespace
}  // namespace kumiro::art
