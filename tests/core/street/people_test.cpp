/*
 * Tests reading a JSON list of people kinds and the checks made on it. walker builds one kind as
 * JSON, and file wraps kinds into a `kinds` document as text. Most tests read that text with
 * PeopleMeta::from_json, but the check test reads it with read_json<PeopleMeta> and calls
 * check_people on its own. check_sheet then matches one read kind against a sprite sheet.
 * resolve_kinds loads each kind's sheet through a Loader and registers its image in an Images
 * list, and hex and colour_of read colour triplets.
 */
#include "core/street/people.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kumiro::street {
namespace {

// A resident walker with every required field and nothing optional.
Json walker(std::string name) {
    // Its schedule holds one weekday span from 9.5 to 11.5, and back_stretch is both a quirk and
    // an act, which the sheet test below relies on.
    return Json{{"name", std::move(name)},
                {"named", true},
                {"mode", "walk"},
                {"speed", 14},
                {"step", 3.5},
                {"height", 30},
                {"likes", 0.9},
                {"kid", false},
                {"quirks", Json::array({"back_stretch"})},
                {"schedule", Json::array({Json{{"days", "weekday"},
                                               {"from", 9.5},
                                               {"to", 11.5},
                                               {"chance", 0.8}}})},
                {"pets", true},
                {"talks", true},
                {"dog", false},
                {"acts", Json::array({"wave", "back_stretch"})}};
}

// Keeps the kinds in the given order, so tests can index people->kinds as they listed them, and
// dumps to text because every reader here takes a string.
std::string file(std::initializer_list<Json> kinds) {
    Json list = Json::array();
    for (const Json& k : kinds) list.push_back(k);
    return Json{{"kinds", list}}.dump();
}

// Everything walker leaves out must come back empty or false, and weight must default to 1.0;
// Kind::can looks an act up in the acts list, so `bow`, absent there, is refused.
TEST(StreetPeople, ReadsAKindWithItsDefaults) {
    const auto people = PeopleMeta::from_json(file({walker("fumi")}));
    ASSERT_TRUE(people) << people.error();
    ASSERT_EQ(people->kinds.size(), 1u);
    const Kind& k = people->kinds[0];
    EXPECT_EQ(k.name, "fumi");
    EXPECT_TRUE(k.walks());
    EXPECT_EQ(k.step, 3.5);
    ASSERT_EQ(k.schedule.size(), 1u);
    EXPECT_EQ(k.schedule[0].to, 11.5);
    EXPECT_FALSE(k.companion);
    EXPECT_FALSE(k.hands.low);
    EXPECT_FALSE(k.templated);
    EXPECT_FALSE(k.palette);
    EXPECT_FALSE(k.rig);
    EXPECT_TRUE(k.wear.empty());
    EXPECT_EQ(k.weight, 1.0);
    EXPECT_TRUE(Kind::can(k.acts, "wave"));
    EXPECT_FALSE(Kind::can(k.acts, "bow"));
}

TEST(StreetPeople, ReadsTheOptionalFields) {
    Json k = walker("dog_walker");
    k["named"] = false;
    // An explicit null companion reads the same as an absent one.
    k["companion"] = nullptr;
    // Only the low pair is given, so high must stay empty.
    k["hands"] = Json{{"low", {11, -9}}};
    // The JSON key is `template`, but the field it fills is `templated`.
    k["template"] = true;
    k["palette"] = Json{{"age", "elder"}, {"female", true}, {"dress", false},
                        {"sport", false}, {"suit", false}};
    k["label"] = "local w/ dog";
    k["rig"] = "walker";
    k["wear"] = Json{{"carry", "dog"}, {"dog", {{"shiba", 3}, {"corgi", 1}}}};
    k["weight"] = 0.5;
    const auto people = PeopleMeta::from_json(file({k}));
    ASSERT_TRUE(people) << people.error();
    const Kind& kind = people->kinds[0];
    EXPECT_FALSE(kind.companion);
    ASSERT_TRUE(kind.hands.low);
    EXPECT_EQ((*kind.hands.low)[1], -9);
    EXPECT_FALSE(kind.hands.high);
    EXPECT_TRUE(kind.templated);
    ASSERT_TRUE(kind.palette);
    EXPECT_EQ(kind.palette->age, "elder");
    EXPECT_TRUE(kind.palette->female);
    EXPECT_EQ(kind.label, "local w/ dog");
    EXPECT_EQ(kind.rig, "walker");
    // A fixed piece weighs 1; a map keeps its weights.
    EXPECT_EQ(kind.wear.at("carry"), (std::map<std::string, double>{{"dog", 1.0}}));
    // std::map orders its keys, so the comparison does not depend on the order in which the JSON
    // listed shiba and corgi.
    EXPECT_EQ(kind.wear.at("dog"), (std::map<std::string, double>{{"corgi", 1}, {"shiba", 3}}));
    EXPECT_EQ(kind.weight, 0.5);
}

// Each case is one broken file and the start of the error it must give: the prefix `people.json:
// `, then the problem, then where it is as a path such as `kinds[0].schedule[0]`.
TEST(StreetPeople, MalformedFilesFailWithTheirProblem) {
    struct Case {
        std::string text;
        std::string error;
    };
    // with replaces one field of a valid walker and without removes one, so each case carries
    // exactly one fault.
    const auto with = [](const char* field, Json value) {
        Json k = walker("fumi");
        k[field] = std::move(value);
        return file({k});
    };
    const auto without = [](const char* field) {
        Json k = walker("fumi");
        k.erase(field);
        return file({k});
    };
    // The `{` case pins only the prefix, since the JSON parser's own wording follows it; the
    // `lots` case likewise stops after the offending value.
    const Case cases[] = {
        {"{", "people.json: "},
        {"{}", "people.json: missing field `kinds`"},
        {without("step"), "people.json: missing field `step` in `kinds[0]`"},
        {without("acts"), "people.json: missing field `acts` in `kinds[0]`"},
        {with("wear", Json{{"top", 3}}),
         "people.json: invalid type: integer `3`, expected a piece name or a map of piece "
         "weights in `kinds[0].wear.top`"},
        {with("wear", Json{{"hat", {{"cap", "lots"}}}}),
         "people.json: invalid type: string \"lots\""},
        {with("palette", Json{{"age", "kid"}, {"female", true}}),
         "people.json: missing field `dress` in `kinds[0].palette`"},
        {with("palette", "elder"),
         "people.json: invalid type: string \"elder\", expected struct Profile in "
         "`kinds[0].palette`"},
        {with("schedule", Json::array({Json{{"days", "weekday"}, {"from", 1}, {"to", 2}}})),
         "people.json: missing field `chance` in `kinds[0].schedule[0]`"},
        {with("hands", Json{{"low", {1}}}),
         "people.json: invalid length 1, expected an array of length 2 in `kinds[0].hands.low`"},
    };
    for (const Case& c : cases) {
        const auto people = PeopleMeta::from_json(c.text);
        ASSERT_FALSE(people) << c.text;
        // starts_with lets an expected text stop early, so each case fixes only the part it cares
        // about.
        EXPECT_TRUE(people.error().starts_with(c.error)) << people.error();
    }
}

// check_people catches values that parse but cannot be used: step, height and speed must be above
// 0, a companion must name a kind in the list, and no name may appear twice; errors quote the kind
// and the bad value, so a step of -2 gives `must be above 0, not -2`.
TEST(StreetPeople, ChecksWhatWouldFailLater) {
    struct Case {
        const char* what;
        Json kind;
        std::string error;  // empty: fine
    };
    const auto with = [](const char* field, Json value) {
        Json k = walker("kid_a");
        k[field] = std::move(value);
        return k;
    };
    const Case cases[] = {
        {"as it is", walker("kid_a"), ""},
        {"no step", with("step", 0), "people.json: `step` of kind `kid_a` must be above 0, not 0"},
        {"a backward step", with("step", -2),
         "people.json: `step` of kind `kid_a` must be above 0, not -2"},
        {"no height", with("height", 0),
         "people.json: `height` of kind `kid_a` must be above 0, not 0"},
        {"standing still", with("speed", 0),
         "people.json: `speed` of kind `kid_a` must be above 0, not 0"},
        {"a friend who is nobody", with("companion", "kid_z"),
         "people.json: companion `kid_z` of kind `kid_a` names no kind"},
        {"a friend who exists", with("companion", "kid_b"), ""},
        {"twice the same", walker("kid_b"), "people.json: kind `kid_b` is listed twice"},
    };
    for (const Case& c : cases) {
        // Every case is followed by walker kid_b, so companion kid_b resolves and a case that is
        // itself kid_b makes the duplicate; read_json only has to parse.
        auto first = read_json<PeopleMeta>(file({c.kind, walker("kid_b")}));
        ASSERT_TRUE(first) << first.error();
        const auto ok = check_people(*first);
        // An empty error expects success; otherwise a check that passes is compared as `fine`, so
        // the mismatch still prints something readable.
        if (c.error.empty())
            EXPECT_TRUE(ok) << c.what << ": " << ok.error();
        else
            EXPECT_EQ(ok ? std::string("fine") : ok.error(), c.error) << c.what;
    }
}

// A kind's sheet with "stand", the eight frames of a cycle and the given animations.
std::string sheet_json(const char* cycle, std::initializer_list<const char*> anims,
                       bool stand = true) {
    // Frames are named cycle0 to cycle7, all 4 × 4 at the origin, yet every animation, stand
    // included, plays `walk0`; a `ride` sheet thus has ride0 to ride7 with animations pointing at
    // walk0, and Sheet::from_json must still accept it for the cases below.
    Json frames = Json::object();
    for (int n = 0; n < 8; ++n)
        frames[std::string(cycle) + std::to_string(n)] = Json{{"x", 0}, {"y", 0}, {"w", 4}, {"h", 4}};
    Json animations = Json::object();
    const auto one = [](const char* frame) {
        return Json{{"steps", Json::array({Json{{"frame", frame}, {"ms", 100}}})}, {"loop", true}};
    };
    if (stand) animations["stand"] = one("walk0");
    for (const char* a : anims) animations[a] = one("walk0");
    return Json{{"name", "people_x"}, {"image", "people_x.png"}, {"size", {64, 44}},
                {"anchor", {24, 43}}, {"frames", frames}, {"anims", animations}}
        .dump();
}

// check_sheet wants a `stand` animation, the first frame of the kind's cycle (walk0 for a walk
// kind, ride0 for a bike kind) and an animation for every act and quirk; errors name the sheet as
// sprites/people_<kind>.json.
TEST(StreetPeople, ASheetMustShowEverythingItsKindDoes) {
    Json fumi = walker("fumi");  // acts wave and back_stretch, quirk back_stretch
    Json mom = walker("mom");
    mom["mode"] = "bike";
    mom["acts"] = Json::array({"wave"});
    // sneeze is not among mom's acts, yet the missing-animation error says she acts it, so quirks
    // are checked along with the acts.
    mom["quirks"] = Json::array({"sneeze"});
    const auto people = read_json<PeopleMeta>(file({fumi, mom}));
    ASSERT_TRUE(people) << people.error();
    const Kind& walking = people->kinds[0];
    const Kind& riding = people->kinds[1];
    struct Case {
        const Kind& kind;
        std::string sheet;
        std::string error;
    };
    const Case cases[] = {
        {walking, sheet_json("walk", {"wave", "back_stretch"}), ""},
        {walking, sheet_json("walk", {"wave", "back_stretch"}, false),
         "sprites/people_fumi.json: missing the `stand` animation"},
        {walking, sheet_json("ride", {"wave", "back_stretch"}),
         "sprites/people_fumi.json: missing the frame `walk0`"},
        {walking, sheet_json("walk", {"wave"}),
         "sprites/people_fumi.json: missing the animation `back_stretch` that kind `fumi` acts"},
        {riding, sheet_json("walk", {"wave", "sneeze"}),
         "sprites/people_mom.json: missing the frame `ride0`"},
        {riding, sheet_json("ride", {"wave"}),
         "sprites/people_mom.json: missing the animation `sneeze` that kind `mom` acts"},
    };
    for (const Case& c : cases) {
        const auto sheet = Sheet::from_json(c.sheet);
        ASSERT_TRUE(sheet) << sheet.error();
        const auto ok = check_sheet(c.kind, *sheet);
        EXPECT_EQ(ok ? std::string() : ok.error(), c.error);
    }
}

// resolve_kinds reads each kind's sheet from sprites/people_<kind>.json through the loader and
// returns one entry per kind in list order, holding the parsed sheet and its image's index in
// images; that image's path is the sheet's `image` under sprites/.
TEST(StreetPeople, ResolvingReadsEveryKindsSheetInOrder) {
    Json mom = walker("mom");
    mom["mode"] = "bike";
    mom["acts"] = Json::array();
    mom["quirks"] = Json::array();
    const auto people = PeopleMeta::from_json(file({walker("fumi"), mom}));
    ASSERT_TRUE(people) << people.error();
    // std::less<> lets files.find take the loader's string_view without building a string.
    std::map<std::string, std::string, std::less<>> files = {
        {"sprites/people_fumi.json", sheet_json("walk", {"wave", "back_stretch"})},
        {"sprites/people_mom.json", sheet_json("ride", {})},
    };
    // 12 is the length of `people_x.png`; renaming mom's image makes the two kinds register
    // different images.
    files["sprites/people_mom.json"].replace(files["sprites/people_mom.json"].find("people_x.png"),
                                             12, "people_m.png");
    const Loader loader = [&](std::string_view path) -> std::expected<std::string, std::string> {
        const auto it = files.find(path);
        if (it == files.end()) return std::unexpected(std::string(path) + ": not there");
        return it->second;
    };
    Images images;
    images.add("scene/sky_day.png");
    const auto sheets = resolve_kinds(*people, loader, images);
    ASSERT_TRUE(sheets) << sheets.error();
    ASSERT_EQ(sheets->size(), 2u);
    EXPECT_TRUE((*sheets)[0].sheet.frames.contains("walk7"));
    EXPECT_TRUE((*sheets)[1].sheet.frames.contains("ride7"));
    EXPECT_EQ(images.names()[(*sheets)[0].image], "sprites/people_x.png");
    EXPECT_EQ(images.names()[(*sheets)[1].image], "sprites/people_m.png");

    // Text that parses as JSON but not as a sheet fails with a `sprite sheet: ` prefix; fumi's
    // sheet is still fine, so the error comes from the second kind.
    files["sprites/people_mom.json"] = "{\"name\": 1}";
    auto broken = resolve_kinds(*people, loader, images);
    ASSERT_FALSE(broken);
    EXPECT_TRUE(broken.error().starts_with("sprite sheet: ")) << broken.error();

    // A loader failure is passed on unchanged, worded as the loader gave it.
    files.erase("sprites/people_mom.json");
    broken = resolve_kinds(*people, loader, images);
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error(), "sprites/people_mom.json: not there");
}

// hex returns red + 256 green + 65536 blue, taking the pairs in that order, so `#ff0000` packs to
// 255; it accepts upper case and a missing or doubled `#`, and returns -1 for wrong lengths,
// spaces, non-hex digits or a sign before the `#`.
TEST(StreetPeople, HexTriplets) {
    struct Case {
        const char* text;
        std::int64_t packed;  // red + 256 green + 65536 blue
    };
    const Case cases[] = {
        {"#f3d2b5", 0xf3 + 0xd2 * 256 + 0xb5 * 65536},
        {"f3d2b5", 0xf3 + 0xd2 * 256 + 0xb5 * 65536},
        {"##F3D2B5", 0xf3 + 0xd2 * 256 + 0xb5 * 65536},
        {"#+000001", 65536},
        {"#ff0000", 255},
        {"", -1},
        {"#", -1},
        {"#fff", -1},
        {"#1234567", -1},
        {"#12 456", -1},
        {"#gg0000", -1},
        {"#-00001", -1},
        {"+#000000", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(hex(c.text), c.packed) << c.text;
    EXPECT_EQ(colour_of("#3fa3d8"), (Rgb{0x3f, 0xa3, 0xd8}));
    EXPECT_EQ(colour_of("#nope"), Rgb{});  // malformed draws white
}

}  // namespace
}  // namespace kumiro::street
