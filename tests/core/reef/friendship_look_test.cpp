// A reef friend's saved look: written in a fixed order, read back strictly, and brought back
// with its species; the names reef friends get and the colour blend of the album picture.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/reef/friendship.hpp"

namespace kumiro::reef {
namespace {

// Sets name, family, rig, wear, four colours, a temper value, the new flag and a marvel, so the
// saved species in crab_look and the one that remember rebuilds carry more than defaults.
Kind banded_crab() {
    Kind k;
    k.name = "violet banded crab";
    k.family = Family::Crab;
    k.rig = "crab";
    k.wear = {{"shell", {{"bands", 1.0}, {"plain", 0.5}}}};
    k.colors = {Rgb{120, 40, 200}, Rgb{20, 20, 30}, Rgb{250, 240, 10}, Rgb{230, 230, 230}};
    k.temper.curious = 0.75;
    k.is_new = true;
    k.marvel = Marvel::Golden;
    return k;
}

// The look stores its species as the Json of the saved Kind. Its five colours come first as white,
// then near but not equal to the species' own colours, so the look keeps its own colours instead
// of taking the kind's.
Look crab_look() {
    Look look;
    look.kind = Json(banded_crab().save());
    look.plan = Plan::Crab;
    look.outfit = Outfit{"crab", {1, 0}};
    look.colors = {Rgb{255, 255, 255}, Rgb{121, 38, 199}, Rgb{0, 18, 33}, Rgb{248, 255, 12},
                   Rgb{229, 231, 228}};
    return look;
}

// Wraps any OrderedJson as the friend's stored look: null, a look with a field erased, or a broken
// species. This lets remember be fed input it must refuse.
Friend friend_with(OrderedJson look) {
    Friend f;
    f.id = 3;
    f.name = "Nori";
    f.look = std::move(look);
    return f;
}

TEST(ReefFriendLook, WritesItsFieldsInOrderAndReadsBackTheSame) {
    const Look look = crab_look();
    // Checks the exact dumped text, not just its content. Kind comes first, then plan, outfit and
    // colors in that order, with the outfit's choice and each colour written as plain arrays.
    const std::string text = look_json(look).dump();
    EXPECT_TRUE(text.starts_with(R"({"kind":{"name":"violet banded crab","family":"Crab",)"))
        << text;
    EXPECT_NE(text.find(R"(},"plan":"Crab","outfit":{"rig":"crab","choice":[1,0]},)"
                        R"("colors":[[255,255,255],[121,38,199],[0,18,33],[248,255,12],)"
                        R"([229,231,228]]})"),
              std::string::npos)
        << text;
    // read_json gives either the Look or an error message; the ASSERT prints that message when the
    // read fails.
    const auto back = read_json<Look>(text);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, look);

    Look fish = look;
    // A plan that is reset is written as an explicit null, not left out, and still reads back
    // equal.
    fish.plan.reset();
    const std::string fish_text = look_json(fish).dump();
    EXPECT_NE(fish_text.find(R"("plan":null,)"), std::string::npos) << fish_text;
    const auto fish_back = read_json<Look>(fish_text);
    ASSERT_TRUE(fish_back) << fish_back.error();
    EXPECT_EQ(*fish_back, fish);
}

TEST(ReefFriendLook, AbsentPlanIsAFish) {
    // Converts to Json so that "plan" can be erased. A look with no plan key reads the same as one
    // with a null plan.
    Json text = Json(look_json(crab_look()));
    text.erase("plan");
    const auto back = read_json<Look>(text.dump());
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->plan, std::nullopt);
}

TEST(ReefFriendLook, MalformedLooksSayWhatIsWrong) {
    const std::string kind = Json(banded_crab().save()).dump();
    const std::string outfit = R"("outfit":{"rig":"crab","choice":[0]})";
    const std::string colors = R"("colors":[[1,2,3],[1,2,3],[1,2,3],[1,2,3],[1,2,3]])";
    struct Row {
        std::string text, error;
    };
    // Each row pairs a malformed text with the start of its error. Errors name the field and,
    // inside colors, the index path: colors must hold exactly five triples of values 0..255. A
    // duplicate key is refused even when both values would read.
    const Row table[] = {
        {"[]", "invalid type: sequence, expected struct Look"},
        {"{" + outfit + "," + colors + "}", "missing field `kind`"},
        {R"({"kind":)" + kind + "," + colors + "}", "missing field `outfit`"},
        {R"({"kind":)" + kind + "," + outfit + "}", "missing field `colors`"},
        {R"({"kind":1,"kind":2,)" + outfit + "," + colors + "}", "duplicate field `kind`"},
        {R"({"kind":)" + kind + R"(,"plan":"Crab","plan":null,)" + outfit + "," + colors + "}",
         "duplicate field `plan`"},
        {R"({"kind":)" + kind + R"(,"plan":"Whale",)" + outfit + "," + colors + "}",
         R"(invalid value: string "Whale", expected a critter plan or null in `plan`)"},
        {R"({"kind":)" + kind + R"(,"plan":4,)" + outfit + "," + colors + "}",
         "invalid type: integer `4`, expected a string in `plan`"},
        {R"({"kind":)" + kind + "," + outfit + R"(,"colors":[[1,2,3],[1,2,3],[1,2,3],[1,2,3]]})",
         "invalid length 4, expected an array of length 5 in `colors`"},
        {R"({"kind":)" + kind + "," + outfit +
             R"(,"colors":[[1,2,3],[1,2,3],[1,2,3],[1,2,3],[1,2]]})",
         "invalid length 2, expected an array of length 3 in `colors[4]`"},
        {R"({"kind":)" + kind + "," + outfit +
             R"(,"colors":[[1,2,3],[1,2,256],[1,2,3],[1,2,3],[1,2,3]]})",
         "invalid value: integer `256`, expected u8 in `colors[1][2]`"},
        {R"({"kind":)" + kind + "," + outfit +
             R"(,"colors":[[1,2,3],[1,2,3],[1,-2,3],[1,2,3],[1,2,3]]})",
         "invalid value: integer `-2`, expected u8 in `colors[2][1]`"},
    };
    for (const Row& r : table) {
        const auto read = read_json<Look>(r.text);
        ASSERT_FALSE(read) << r.text;
        // Only a prefix is matched, so the reader may add detail after it.
        EXPECT_TRUE(read.error().starts_with(r.error)) << read.error();
    }
}

TEST(ReefFriendLook, RememberedWithAFreshSpecies) {
    // remember reads the stored look and then builds a shared species from look.kind. Comparing
    // the two kind pointers shows that each call makes its own.
    const auto friend_ = remember(friend_with(look_json(crab_look())));
    ASSERT_TRUE(friend_);
    EXPECT_EQ(friend_->look, crab_look());
    ASSERT_TRUE(friend_->kind);
    EXPECT_EQ(*friend_->kind, banded_crab());
    // Each remembering makes its own species.
    EXPECT_NE(remember(friend_with(look_json(crab_look())))->kind, friend_->kind);
}

TEST(ReefFriendLook, NothingWhenTheLookOrItsSpeciesDoesNotRead) {
    // A null look, a missing colors field, a species whose rig is "whale", and a species given as
    // a bare string each yield nullopt rather than a partial friend.
    EXPECT_EQ(remember(friend_with(nullptr)), std::nullopt);
    OrderedJson no_colors = look_json(crab_look());
    no_colors.erase("colors");
    EXPECT_EQ(remember(friend_with(no_colors)), std::nullopt);
    Look odd_rig = crab_look();
    odd_rig.kind["rig"] = "whale";
    EXPECT_EQ(remember(friend_with(look_json(odd_rig))), std::nullopt);
    Look no_species = crab_look();
    no_species.kind = "a crab";
    EXPECT_EQ(remember(friend_with(look_json(no_species))), std::nullopt);
}

TEST(ReefFriendNames, FortyDifferentNamesFromPipToSaffron) {
    const auto names = reef_names();
    ASSERT_EQ(names.size(), 40u);
    EXPECT_EQ(names.front(), "Pip");
    EXPECT_EQ(names[19], "Biscuit");
    EXPECT_EQ(names.back(), "Saffron");
    // Putting the names into a set checks that no name repeats.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 40u);
}

TEST(ReefFriendMix, BlendsRoundsAndKeepsToBytes) {
    const Rgb a{0, 100, 255};
    const Rgb b{3, 0, 0};
    EXPECT_EQ(mix(a, b, 0), a);
    EXPECT_EQ(mix(a, b, 1), b);
    // mix blends as a + (b − a)·t per channel, rounds, then keeps to 0..255. At t = 2: 0 + 2·3 =
    // 6, and 100 − 200 = −100 becomes 0. At t = −1: 255 + 255 becomes 255. A NaN t gives a.
    EXPECT_EQ(mix(a, b, 0.5), (Rgb{2, 50, 128}));  // 1.5 and 127.5 round away from zero
    EXPECT_EQ(mix(a, b, 2), (Rgb{6, 0, 0}));        // past b: kept to 0..255
    EXPECT_EQ(mix(a, b, -1), (Rgb{0, 200, 255}));
    EXPECT_EQ(mix(a, b, std::nan("")), a);
}

}  // namespace
}  // namespace kumiro::reef
