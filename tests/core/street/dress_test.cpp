/*
 * Tests the dressing rules for townsfolk: season weights each piece by month and hour, fit
 * rewrites slots that clash, wear_of merges a kind's own wear with defaults drawn from its
 * profile, dress draws an Outfit from a Wardrobe with a seeded Rng, and pick_colours fills twelve
 * colour slots from fixed lists. The helpers build the people wardrobe's slots, a templated
 * passer-by whose rig follows its mode, and a reader that turns an outfit back into a piece per
 * slot through piece_of. The sweeps run many seeds so that properties hold for every draw, not
 * just one, and the last test checks that equal seeds give equal looks.
 */
#include "core/street/dress.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kumiro::street {
namespace {

// The townsfolk's slots and pieces, in the order the people wardrobe lists them.
Wardrobe people_wardrobe() {
    Wardrobe w;
    w.dims = {
        {"hair", {"short", "crop", "bob", "long", "bun", "ponytail", "bald"}},
        {"top",
         {"tshirt", "shirt", "suit", "suit_tie", "sailor", "dress", "yukata", "coat", "puffer",
          "hoodie", "sweater", "cardigan"}},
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
    // The rigs are left empty; the tests need only the names walker and bike, which passer_by
    // picks by mode.
    w.rigs["walker"] = Rig{};
    w.rigs["bike"] = Rig{};
    return w;
}

Kind passer_by(Profile profile, const char* mode = "walk") {
    Kind k;
    k.name = "local";
    k.mode = mode;
    k.speed = 20;
    k.step = 3;
    k.height = 30;
    k.templated = true;
    k.rig = std::string(mode) == "walk" ? "walker" : "bike";
    k.palette = profile;
    return k;
}

// Every piece an outfit wears, by slot.
Chosen worn(const Wardrobe& w, const Outfit& outfit) {
    Chosen c;
    // Each piece is copied into a std::string, so the Chosen map owns its text.
    for (const Dimension& d : w.dims) c[d.name] = std::string(piece_of(w, outfit, d.name));
    return c;
}

TEST(StreetDress, SeasonWeights) {
    struct Case {
        const char* slot;
        const char* piece;
        std::int32_t month;
        double hour;
        double weight;
    };
    // Coats weigh 4 in January and December, 0.8 in March, 1.2 in November and 0 in July. The
    // yukata jumps from 1 to 6 at 16.5 in July and drops to 0 by September. Sun hats fall to 0.3
    // outside daytime, which runs from after 7.9 to before 17.5, and sunglasses fall from 2.5 at
    // noon to 0.125 at 20.
    const Case cases[] = {
        {"top", "coat", 1, 12, 4.0},
        {"top", "coat", 12, 12, 4.0},
        {"top", "coat", 3, 12, 0.8},
        {"top", "coat", 7, 12, 0.0},
        {"top", "coat", 11, 12, 1.2},
        {"top", "puffer", 8, 12, 0.0},
        {"top", "tshirt", 2, 12, 0.05},
        {"top", "tshirt", 6, 12, 3.0},
        {"top", "dress", 5, 12, 1.0},
        {"top", "hoodie", 7, 12, 0.3},
        {"top", "yukata", 7, 16.49, 1.0},
        {"top", "yukata", 7, 16.5, 6.0},
        {"top", "yukata", 9, 19, 0.0},
        {"top", "sweater", 10, 12, 1.6},
        {"top", "cardigan", 1, 12, 2.0},
        {"top", "shirt", 7, 12, 1.0},  // no rule: unchanged
        {"hat", "sun", 7, 12, 3.0},
        {"hat", "straw", 7, 7.9, 0.3},  // before daytime
        {"hat", "sun", 7, 17.5, 0.3},   // daytime ends at 17:30
        {"hat", "beanie", 1, 22, 4.0},  // the night rule is the sun hats' only
        {"hat", "bucket", 7, 22, 1.6},
        {"mask", "on", 2, 12, 2.5},
        {"ears", "headphones", 12, 12, 1.5},
        {"socks", "on", 7, 12, 0.4},
        {"scarf", "on", 1, 12, 6.0},
        {"scarf", "on", 8, 12, 0.0},
        {"carry", "parasol", 7, 12, 3.0},
        {"carry", "parasol", 7, 18, 0.0},
        {"carry", "ice_cream", 7, 22, 4.0},
        {"bottom", "shorts", 2, 12, 0.05},
        {"eyewear", "sunglasses", 7, 12, 2.5},
        {"eyewear", "sunglasses", 7, 20, 0.125},
        {"eyewear", "glasses", 7, 20, 1.0},
    };
    // These are exact expected weights, compared with EXPECT_DOUBLE_EQ, so each must equal the
    // listed number within rounding.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(season(c.slot, c.piece, c.month, c.hour), c.weight)
            << c.slot << " " << c.piece << " month " << c.month << " at " << c.hour;
}

// fit must change only the listed slots. A suit forces pants, and a dress turns pants or shorts
// into a skirt. A yukata forces a long skirt, no socks and no backpack, though a tote stays. A
// sailor top turns pants pleated, and a hat drops headphones. A briefcase needs a suit, a shirt or
// a coat. Ice cream clears the mask and the dog, and the dog carry and the leash go together.
TEST(StreetDress, FitMakesOutfitsAgree) {
    struct Case {
        Chosen in;
        Chosen changed;  // the slots that must read differently afterwards
    };
    const Case cases[] = {
        {{{"top", "suit"}, {"bottom", "shorts"}}, {{"bottom", "pants"}}},
        {{{"top", "suit_tie"}, {"bottom", "long_skirt"}}, {{"bottom", "pants"}}},
        {{{"top", "suit"}, {"bottom", "skirt"}}, {}},
        {{{"top", "dress"}, {"bottom", "pants"}}, {{"bottom", "skirt"}}},
        {{{"top", "dress"}, {"bottom", "shorts"}}, {{"bottom", "skirt"}}},
        {{{"top", "dress"}, {"bottom", "long_skirt"}}, {}},
        {{{"top", "yukata"}, {"bottom", "pants"}, {"socks", "on"}, {"bag", "backpack"}},
         {{"bottom", "long_skirt"}, {"socks", "off"}, {"bag", "none"}}},
        {{{"top", "yukata"}, {"bag", "tote"}}, {{"bottom", "long_skirt"}, {"socks", "off"}}},
        {{{"top", "sailor"}, {"bottom", "pants"}}, {{"bottom", "pleated"}}},
        {{{"top", "sailor"}, {"bottom", "skirt"}}, {}},
        {{{"hat", "cap"}, {"ears", "headphones"}}, {{"ears", "none"}}},
        {{{"hat", "none"}, {"ears", "headphones"}}, {}},
        {{{"top", "tshirt"}, {"bag", "briefcase"}}, {{"bag", "none"}}},
        {{{"top", "coat"}, {"bag", "briefcase"}}, {}},
        {{{"top", "shirt"}, {"bag", "briefcase"}}, {}},
        {{{"carry", "ice_cream"}, {"mask", "on"}, {"hold", "leash"}, {"dog", "corgi"}},
         {{"mask", "off"}, {"hold", "free"}, {"dog", "none"}}},
        {{{"carry", "dog"}, {"hold", "free"}, {"dog", "shiba"}}, {{"hold", "leash"}}},
        {{{"carry", "parasol"}, {"hold", "leash"}}, {{"hold", "free"}, {"dog", "none"}}},
    };
    for (const Case& c : cases) {
        Chosen chosen = c.in;
        fit(chosen);
        Chosen expected = c.in;
        // The expected map starts from the input, so any slot fit changes but the case does not
        // list also fails the check.
        for (const auto& [slot, piece] : c.changed) expected[slot] = piece;
        // Some cases have no top, so the message uses contains rather than at.
        EXPECT_EQ(chosen, expected) << "top " << (c.in.contains("top") ? c.in.at("top") : "-");
    }
}

// The kind's own hat weights come through unchanged, the suited profile limits tops to the two
// suits, and every slot of the people wardrobe gets at least one weighted piece. Carry defaults to
// none, is forced to dog for a walking dog kind with all four breeds open, and stays none on a
// bike.
TEST(StreetDress, TheKindsWearComesFirstAndEverySlotHasWeights) {
    Kind kind = passer_by(Profile{"adult", false, false, false, true});
    kind.wear["hat"] = {{"cap", 2}, {"none", 1}};
    const Wear wear = wear_of(kind);
    for (const Dimension& d : people_wardrobe().dims) {
        ASSERT_TRUE(wear.contains(d.name)) << d.name;
        EXPECT_FALSE(wear.at(d.name).empty()) << d.name;
    }
    EXPECT_EQ(wear.at("hat"), (std::vector<std::pair<std::string, double>>{{"cap", 2}, {"none", 1}}));
    for (const auto& [piece, weight] : wear.at("top"))
        EXPECT_TRUE(piece == "suit" || piece == "suit_tie") << piece;
    EXPECT_EQ(wear.at("carry"), (std::vector<std::pair<std::string, double>>{{"none", 1}}));

    Kind walker = passer_by(Profile{});
    walker.dog = true;
    EXPECT_EQ(wear_of(walker).at("carry"),
              (std::vector<std::pair<std::string, double>>{{"dog", 1}}));
    EXPECT_EQ(wear_of(walker).at("dog").size(), 4u);
    EXPECT_EQ(wear_of(passer_by(Profile{}, "bike")).at("carry"),
              (std::vector<std::pair<std::string, double>>{{"none", 1}}));
}

// 4 times × 8 profiles × 2 modes × 60 seeds gives 3840 outfits, each checked against the season
// and time rules and every promise fit makes.
TEST(StreetDress, OutfitsSuitTheSeasonAndAlwaysFit) {
    const Wardrobe w = people_wardrobe();
    const Profile profiles[] = {
        {"kid", false, false, false, false},  {"kid", true, false, false, false},
        {"adult", false, false, false, false}, {"adult", true, true, false, false},
        {"adult", false, false, true, false},  {"adult", false, false, false, true},
        {"elder", true, false, false, false},  {"elder", false, false, false, false},
    };
    struct When {
        std::int32_t month;
        double hour;
    };
    std::size_t coats_in_winter = 0;
    std::size_t winter_outfits = 0;
    for (const When when : {When{7, 12}, When{8, 20}, When{1, 12}, When{12, 21}}) {
        for (const Profile& profile : profiles) {
            for (const char* mode : {"walk", "bike"}) {
                Kind kind = passer_by(profile, mode);
                // Only walking elders have a dog, so both dog and no-dog kinds are tried, but
                // never a bike with a dog.
                kind.dog = std::string(mode) == "walk" && profile.age == "elder";
                for (std::uint64_t seed = 0; seed < 60; ++seed) {
                    Rng rng(seed);
                    const Chosen c = worn(w, dress(w, rng, kind, when.month, when.hour));
                    const std::string what = c.at("top") + "/" + c.at("bottom") + " month " +
                                             std::to_string(when.month);
                    if (when.month >= 6 && when.month <= 8) {
                        EXPECT_NE(c.at("top"), "coat") << what;
                        EXPECT_NE(c.at("top"), "puffer") << what;
                        EXPECT_NE(c.at("hat"), "beanie") << what;
                        EXPECT_NE(c.at("scarf"), "on") << what;
                    } else {
                        EXPECT_NE(c.at("top"), "yukata") << what;
                        // Only the January and December runs reach this branch, so 2 × 8 × 2 × 60
                        // = 1920 outfits are counted.
                        ++winter_outfits;
                        if (c.at("top") == "coat" || c.at("top") == "puffer") ++coats_in_winter;
                    }
                    if (when.hour >= 17.5) {
                        EXPECT_NE(c.at("carry"), "parasol") << what;
                    }
                    // What fit promises holds for every outfit.
                    const std::string& top = c.at("top");
                    const bool suit = top == "suit" || top == "suit_tie";
                    EXPECT_TRUE(!suit || c.at("bottom") == "pants") << what;
                    EXPECT_TRUE(top != "dress" || c.at("bottom") != "pants") << what;
                    EXPECT_TRUE(c.at("hat") == "none" || c.at("ears") == "none") << what;
                    EXPECT_TRUE(c.at("bag") != "briefcase" || suit || top == "shirt" ||
                                top == "coat")
                        << what;
                    EXPECT_EQ(c.at("carry") == "dog", c.at("hold") == "leash") << what;
                    EXPECT_EQ(c.at("carry") == "dog", c.at("dog") != "none") << what;
                    EXPECT_EQ(c.at("carry") == "dog", kind.dog) << what;
                    EXPECT_TRUE(std::string(mode) == "walk" || c.at("carry") == "none") << what;
                }
            }
        }
    }
    // Winter dresses most people warmly.
    EXPECT_GT(coats_in_winter * 3, winter_outfits);
}

// A piece given weight 1 as the kind's only top is always worn, and fit then keeps the bottom a
// skirt or turns it pleated.
TEST(StreetDress, AFixedPieceIsAlwaysWorn) {
    const Wardrobe w = people_wardrobe();
    Kind kind = passer_by(Profile{"kid", true, false, false, false});
    kind.wear["top"] = {{"sailor", 1}};
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        Rng rng(seed);
        const Chosen c = worn(w, dress(w, rng, kind, 4, 10));
        EXPECT_EQ(c.at("top"), "sailor");
        EXPECT_TRUE(c.at("bottom") == "skirt" || c.at("bottom") == "pleated") << c.at("bottom");
    }
}

// Parses each hex entry of the list with colour_of and reports whether any matches.
bool in(colours::List list, Rgb colour) {
    return std::any_of(list.begin(), list.end(),
                       [&](std::string_view hex) { return colour_of(hex) == colour; });
}

// pick_colours returns twelve slots: 0 stays default, then complexion, hair, top, second top
// colour, bottom, shoes, bag, hat, accent, trim and the dog's coat. The top's list is chosen by
// the piece first and the profile second, and a sailor top's bottom copies its collar colour, as a
// suit coat's bottom copies the top.
TEST(StreetDress, ColoursComeFromTheirLists) {
    const Profile adult{};
    const Profile elder{"elder", false, false, false, false};
    const Profile kid{"kid", true, false, false, false};
    const Profile suited{"adult", false, false, false, true};
    const Profile sporty{"adult", false, false, true, false};
    // One generator serves all six calls per seed, so each call draws from a different state.
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        Rng rng(seed);
        auto c = pick_colours(rng, adult, 7, "shirt", "");
        EXPECT_EQ(c[0], Rgb{});
        EXPECT_TRUE(in(colours::complexion(), c[1]));
        EXPECT_TRUE(in(colours::hair(), c[2]) || in(colours::bright_hair(), c[2]));
        EXPECT_TRUE(in(colours::month_top(7), c[3]));
        EXPECT_TRUE(in(colours::shirt(), c[4]));
        EXPECT_TRUE(in(colours::plain_bottom(), c[5]));
        EXPECT_TRUE(in(colours::shoes(), c[6]));
        EXPECT_TRUE(in(colours::bag(), c[7]));
        EXPECT_TRUE(in(colours::hat(), c[8]));
        EXPECT_TRUE(in(colours::accent(), c[9]));
        EXPECT_TRUE(in(colours::trim(), c[10]));
        EXPECT_EQ(c[11], Rgb{});  // no dog

        c = pick_colours(rng, kid, 4, "sailor", "shiba");
        EXPECT_TRUE(in(colours::sailor(), c[3]));
        EXPECT_TRUE(in(colours::sailor_collar(), c[4]));
        EXPECT_EQ(c[5], c[4]);
        EXPECT_TRUE(in(colours::kid_bag(), c[7]));
        EXPECT_TRUE(in(colours::dog("shiba"), c[11]));

        c = pick_colours(rng, elder, 1, "cardigan", "poodle");
        EXPECT_TRUE(in(colours::elder_hair(), c[2]));
        EXPECT_TRUE(in(colours::elder_top(), c[3]) || in(colours::month_top(1), c[3]));
        EXPECT_TRUE(in(colours::dog("poodle"), c[11]));

        c = pick_colours(rng, suited, 10, "coat", "");
        EXPECT_TRUE(in(colours::coat(), c[3]));  // the top piece comes first
        EXPECT_TRUE(in(colours::suit_shirt(), c[4]));
        EXPECT_EQ(c[5], c[3]);

        c = pick_colours(rng, adult, 10, "suit_tie", "");
        EXPECT_TRUE(in(colours::suit(), c[3]));

        c = pick_colours(rng, sporty, 7, "tshirt", "");
        EXPECT_TRUE(in(colours::sport_top(), c[3]));
        EXPECT_TRUE(in(colours::sport_bottom(), c[5]));
    }
    // The month decides an everyday top.
    EXPECT_FALSE(in(colours::month_top(1), colour_of("#f2c6c8")));
    EXPECT_TRUE(in(colours::month_top(4), colour_of("#f2c6c8")));
    EXPECT_TRUE(colours::dog("none").empty());
}

// Two generators with the same seed step in lockstep, so the colour picks after dress also match.
TEST(StreetDress, SameSeedSameLook) {
    const Wardrobe w = people_wardrobe();
    const Kind kind = passer_by(Profile{"adult", true, true, false, false});
    Rng a(7), b(7);
    EXPECT_EQ(dress(w, a, kind, 5, 9), dress(w, b, kind, 5, 9));
    EXPECT_EQ(pick_colours(a, *kind.palette, 5, "dress", ""),
              pick_colours(b, *kind.palette, 5, "dress", ""));
}

}  // namespace
}  // namespace kumiro::street
