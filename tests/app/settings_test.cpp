/*
 * Tests the settings file. parse_settings reads key=value lines into Settings; each line is read
 * on its own, and a bad value falls back to the default. load_settings also accepts no text at
 * all. settings_text writes the keys in a fixed order, and the result must read back unchanged.
 * scene_file_name names each scene's friends file.
 */
#include "app/rules/settings.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/rules/scale.hpp"
#include "app/rules/tables.hpp"
#include "tests/support/files.hpp"

namespace kumiro {
namespace {

// No text, empty text and lines of only whitespace all give the defaults.
TEST(Settings, EmptyOrMissingTextGivesTheDefaults) {
    for (const std::optional<std::string>& text :
         {std::optional<std::string>{}, std::optional<std::string>{""},
          std::optional<std::string>{"\n\n   \n"}}) {
        const Settings settings = load_settings(text);
        EXPECT_EQ(settings.scale, 2.0f);
        EXPECT_EQ(time_mode_at(settings.time).key, "real");
        EXPECT_EQ(settings.people, 2u);
        EXPECT_EQ(scene_at(settings.scene).key, "street");
        EXPECT_EQ(rotation_at(settings.rotate).key, "off");
        EXPECT_FALSE(settings.position);
    }
}

TEST(Settings, EachLineIsReadOrFallsBackOnItsOwn) {
    struct Case {
        const char* text;
        Settings expected;
    };
    // Starts from the defaults and applies one change, so each case states only what differs.
    const auto with = [](auto change) {
        Settings s;
        change(s);
        return s;
    };
    // A scale must be a plain number with an optional "+"; 0.1 is kept as read, and numbers too
    // big for a float become MAX_SCALE. People are clamped to their range, and leading zeros are
    // allowed. Keys are case-sensitive, and spaces around keys and values are trimmed. A later
    // line overrides an earlier one, and a bad later value resets to the default. A position needs
    // both x and y within 32-bit range. CRLF endings are accepted, and lines without a key and
    // value are ignored.
    const Case cases[] = {
        {"scale=abc\n", {}},
        {"scale=1.5x\n", {}},
        {"scale=nan\n", {}},
        {"scale=inf\n", {}},
        {"scale=\n", {}},
        {"scale=0.1\n", with([](Settings& s) { s.scale = 0.1f; })},
        {"scale=+1.25\n", with([](Settings& s) { s.scale = 1.25f; })},
        {"scale=+-1\n", {}},
        {"scale=1e40\n", with([](Settings& s) { s.scale = MAX_SCALE; })},  // too big for a float
        {"scale=1e308\n", with([](Settings& s) { s.scale = MAX_SCALE; })},
        {"people=0\n", with([](Settings& s) { s.people = FEWEST_PEOPLE; })},
        {"people=9\n", with([](Settings& s) { s.people = MOST_PEOPLE; })},
        {"people=99999999999999999999\n", with([](Settings& s) { s.people = MOST_PEOPLE; })},
        {"people=-3\n", {}},
        {"people=3.5\n", {}},
        {"people=+3\n", with([](Settings& s) { s.people = 3; })},
        {"people=007\n", with([](Settings& s) { s.people = MOST_PEOPLE; })},
        {"people=004\n", with([](Settings& s) { s.people = 4; })},
        {"  time  =  night  \n", with([](Settings& s) { s.time = 9; })},
        {"Time=night\n", {}},
        {"time=night\ntime=moon\n", {}},  // a bad value resets to the first mode
        {"scene=reef\nscene=fractals\n", with([](Settings& s) { s.scene = 3; })},
        {"scene=Reef\n", {}},
        {"rotate=2h\n", with([](Settings& s) { s.rotate = 2; })},
        {"x=-20\n", {}},
        {"x=-20\ny=30\n", with([](Settings& s) {
             s.position = WindowPosition{-20, 30};
         })},
        {"y=+30\nx=5\n", with([](Settings& s) {
             s.position = WindowPosition{5, 30};
         })},
        {"x=2147483648\ny=0\n", {}},
        {"x=-2147483648\ny=2147483647\n", with([](Settings& s) {
             s.position = WindowPosition{-2147483647 - 1, 2147483647};
         })},
        {"x=1\ny=2\nx=oops\n", {}},
        {"people=4\r\nscene=pop\r\n", with([](Settings& s) {
             s.people = 4;
             s.scene = 2;
         })},
        {"people=3", with([](Settings& s) { s.people = 3; })},  // no final line feed
        {"people\nscale 3\n=3\n", {}},
        {"a=b=c\nscene=pop=1\n", {}},  // the value is everything after the first "="
    };
    // Each case is parsed from its own copy of the text.
    for (const Case& c : cases)
        EXPECT_EQ(parse_settings(std::string(c.text)), c.expected) << c.text;
}

TEST(Settings, HandEditedFileKeepsItsGoodLines) {
    const auto path = support::fixtures_folder / "settings/hand_edited.txt";
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    // The fixture file mixes good lines with bad ones; every good line must still take effect.
    const Settings settings = parse_settings(support::text_of(path));
    EXPECT_EQ(settings.scale, 1.5f);
    EXPECT_EQ(time_mode_at(settings.time).key, "dusk");
    EXPECT_EQ(settings.people, 4u);
    EXPECT_EQ(scene_at(settings.scene).key, "pop");
    EXPECT_EQ(rotation_at(settings.rotate).key, "30m");
    EXPECT_EQ(settings.position, (WindowPosition{-20, 30}));
}

TEST(Settings, TextListsEveryKeyInOrder) {
    Settings settings;
    EXPECT_EQ(settings_text(settings), "scale=2\ntime=real\npeople=2\nscene=street\nrotate=off\n");
    // The fields are in the order time, people, scene, rotate, scale, position. The text, though,
    // is written as scale, time, people, scene, rotate, then x and y, and x and y appear only when
    // a position is set.
    settings = {7, 5, 3, 3, 0.75f, WindowPosition{-20, 30}};
    EXPECT_EQ(settings_text(settings),
              "scale=0.75\ntime=day\npeople=5\nscene=fractals\nrotate=day\nx=-20\ny=30\n");
}

TEST(Settings, IndexesOutsideTheirTablesAreWrittenAsTheFirstKey) {
    // Time 10, scene 4 and rotate 9 lie outside their tables, so each is written as its first key.
    // People is written as given.
    const Settings settings{10, 1, 4, 9, 1.5f, std::nullopt};
    EXPECT_EQ(settings_text(settings),
              "scale=1.5\ntime=real\npeople=1\nscene=street\nrotate=off\n");
}

TEST(Settings, WrittenTextReadsBackTheSame) {
    // Scales like 1.3333334 and 2.9999998 need every digit written to read back as the same float.
    // 0.1 lies below MIN_SCALE and is still kept.
    for (const float scale : {0.5f, 0.75f, 1.0f, 1.3333334f, 2.5f, 0.1f, 2.9999998f}) {
        const Settings settings{4, 3, 1, 2, scale, WindowPosition{123, -456}};
        EXPECT_EQ(parse_settings(settings_text(settings)), settings) << scale;
    }
}

TEST(SceneFiles, AreNamedAfterTheSceneKey) {
    // The name is the scene key between "friends_" and ".json".
    EXPECT_EQ(scene_file_name("street"), "friends_street.json");
    EXPECT_EQ(scene_file_name(scene_at(3).key), "friends_fractals.json");
}

}  // namespace
}  // namespace kumiro
