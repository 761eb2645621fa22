/*
 * Checks parse_args, which turns a list of command-line words into ShotOptions or an error string,
 * through a thin parse wrapper. The tests cover the defaults when only --scene and --out are
 * given, the reading of every option, and the time sort of --act and --event cues. They also check
 * the name of each pointer kind, a broad list of refused inputs, and --help standing on its own.
 * Each refusal must also carry a non-empty message, so a failure that gives no reason still fails
 * the test.
 */
#include "tools/shot/args.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kumiro::shot {
namespace {

// Lets each test pass a brace list of words straight to parse_args.
std::expected<ShotOptions, std::string> parse(std::vector<std::string_view> args) {
    return parse_args(args);
}

// With only the two required options, fps is 30, scale 1, density 2 and panning on, while hour,
// day and status test false and there are no cues.
TEST(ShotArgs, DefaultsNeedOnlySceneAndOut) {
    const auto options = parse({"--scene", "street", "--out", "s.png"});
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(options->scene, "street");
    EXPECT_EQ(options->out, "s.png");
    EXPECT_EQ(options->fps, 30);
    EXPECT_EQ(options->scale, 1u);
    EXPECT_EQ(options->density, 2u);
    EXPECT_TRUE(options->panning);
    EXPECT_FALSE(options->hour);
    EXPECT_FALSE(options->day);
    EXPECT_FALSE(options->status);
    EXPECT_TRUE(options->cues.empty());
}

TEST(ShotArgs, EveryOptionIsRead) {
    // Uses edge values that must still be accepted: the largest 64-bit seed, a fractional fps and
    // hour, and a negative day. It also passes --status and --print-status as flags that take no
    // value.
    const auto options = parse({"--scene",   "reef",  "--seed",    "18446744073709551615",
                                "--seconds", "60",    "--fps",     "12.5",
                                "--hour",    "23.75", "--day",     "-3",
                                "--weekday", "6",     "--month",   "12",
                                "--density", "5",     "--panning", "off",
                                "--scale",   "3",     "--status",  "--print-status",
                                "--out",     "r.png"});
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(options->seed, 18446744073709551615ull);
    EXPECT_EQ(options->seconds, 60);
    EXPECT_EQ(options->fps, 12.5);
    EXPECT_EQ(options->hour, 23.75);
    EXPECT_EQ(options->day, -3);
    EXPECT_EQ(options->weekday, 6);
    EXPECT_EQ(options->month, 12);
    EXPECT_EQ(options->density, 5u);
    EXPECT_FALSE(options->panning);
    EXPECT_EQ(options->scale, 3u);
    EXPECT_TRUE(options->status);
    EXPECT_TRUE(options->print_status);
}

TEST(ShotArgs, CuesAreSortedByTimeKeepingTheOrderOfEqualTimes) {
    // --seconds 5 is needed here because an act after the run's end is refused, as the bad-list
    // case "5,dive" shows with the default length. Events and acts go into one cue list sorted
    // stably by time. The leave at 0 comes first, then the act at 1.5, then the two events at 2 in
    // their given order (click before doubleclick), then the release at 3.
    const auto options = parse({"--scene", "pop", "--seconds", "5", "--event", "2,click,10,20.5",
                                "--act", "1.5,new,board", "--event", "2,doubleclick,10,20.5",
                                "--event", "0,leave", "--event", "3,release", "--out", "p.png"});
    ASSERT_TRUE(options) << options.error();
    ASSERT_EQ(options->cues.size(), 5u);
    EXPECT_EQ(options->cues[0].input.kind, InputKind::Leave);
    EXPECT_EQ(options->cues[1].time, 1.5);
    EXPECT_EQ(options->cues[1].act, "new,board");  // the key is everything after the time
    EXPECT_EQ(options->cues[2].input.kind, InputKind::Click);
    // Event coordinates may be fractional, as y = 20.5 shows.
    EXPECT_EQ(options->cues[2].input.x, 10);
    EXPECT_EQ(options->cues[2].input.y, 20.5);
    // An event cue carries no act, so its act tests false.
    EXPECT_FALSE(options->cues[2].act);
    EXPECT_EQ(options->cues[3].input.kind, InputKind::DoubleClick);
    EXPECT_EQ(options->cues[4].input.kind, InputKind::Release);
}

TEST(ShotArgs, EveryPointerKindHasAName) {
    // Each of the seven kind names must map to its InputKind, and each is given coordinates 1,2 so
    // that the event is complete.
    const std::pair<const char*, InputKind> kinds[] = {
        {"leave", InputKind::Leave},    {"move", InputKind::Move},
        {"click", InputKind::Click},    {"doubleclick", InputKind::DoubleClick},
        {"hold", InputKind::Hold},      {"drag", InputKind::Drag},
        {"release", InputKind::Release}};
    for (const auto& [name, kind] : kinds) {
        // The string is held in a named local because the word list stores a string_view into it,
        // which must stay valid through parse.
        const std::string event = std::string("0,") + name + ",1,2";
        const auto options = parse({"--scene", "s", "--event", event, "--out", "o.png"});
        ASSERT_TRUE(options) << name << ": " << options.error();
        EXPECT_EQ(options->cues.at(0).input.kind, kind) << name;
    }
}

// Each list must fail with a non-empty message. The cases cover missing options or values, unknown
// and stray words, repeats, and empty strings. They also cover numbers that are negative,
// overflow, carry trailing letters or are not finite, and values outside the accepted ranges.
// Malformed act and event strings, a negative event time, and an act past the run's end are
// refused as well.
TEST(ShotArgs, BadArgumentListsAreRefused) {
    const std::vector<std::vector<std::string_view>> bad = {
        {},
        {"--out", "o.png"},              // no scene
        {"--scene", "street"},           // no out
        {"--scene", "street", "--out"},  // value missing
        {"--scene", "street", "--out", "o.png", "--frobnicate"},
        {"--scene", "street", "--out", "o.png", "street"},   // a stray word
        {"--scene", "a", "--scene", "b", "--out", "o.png"},  // given twice
        {"--scene", "", "--out", "o.png"},
        {"--scene", "s", "--out", ""},
        {"--scene", "s", "--out", "o.png", "--seed", "-1"},
        {"--scene", "s", "--out", "o.png", "--seed", "18446744073709551616"},
        {"--scene", "s", "--out", "o.png", "--seed", "12abc"},
        {"--scene", "s", "--out", "o.png", "--seconds", "-1"},
        {"--scene", "s", "--out", "o.png", "--seconds", "nan"},
        {"--scene", "s", "--out", "o.png", "--seconds", "inf"},
        {"--scene", "s", "--out", "o.png", "--seconds", "1e9"},
        {"--scene", "s", "--out", "o.png", "--fps", "0"},
        {"--scene", "s", "--out", "o.png", "--fps", "100000"},
        {"--scene", "s", "--out", "o.png", "--hour", "24"},
        {"--scene", "s", "--out", "o.png", "--hour", "-0.5"},
        {"--scene", "s", "--out", "o.png", "--weekday", "7"},
        {"--scene", "s", "--out", "o.png", "--month", "0"},
        {"--scene", "s", "--out", "o.png", "--month", "13"},
        {"--scene", "s", "--out", "o.png", "--day", "1.5"},
        {"--scene", "s", "--out", "o.png", "--day", "100001"},
        {"--scene", "s", "--out", "o.png", "--day", "-9223372036854775808"},
        {"--scene", "s", "--out", "o.png", "--density", "0"},
        {"--scene", "s", "--out", "o.png", "--density", "6"},
        {"--scene", "s", "--out", "o.png", "--panning", "yes"},
        {"--scene", "s", "--out", "o.png", "--scale", "0"},
        {"--scene", "s", "--out", "o.png", "--scale", "1.5"},
        {"--scene", "s", "--out", "o.png", "--scale", "17"},
        {"--scene", "s", "--out", "o.png", "--act", "1"},
        {"--scene", "s", "--out", "o.png", "--act", "1,"},
        {"--scene", "s", "--out", "o.png", "--act", "x,dive"},
        {"--scene", "s", "--out", "o.png", "--act", "5,dive"},  // after the run's end (1 s)
        {"--scene", "s", "--out", "o.png", "--event", "0,poke,1,2"},
        {"--scene", "s", "--out", "o.png", "--event", "0,click"},
        {"--scene", "s", "--out", "o.png", "--event", "0,click,1"},
        {"--scene", "s", "--out", "o.png", "--event", "0,click,1,2,3"},
        {"--scene", "s", "--out", "o.png", "--event", "0,click,1,y"},
        {"--scene", "s", "--out", "o.png", "--event", "-1,click,1,2"},
        {"--scene", "s", "--out", "o.png", "--status", "--status"},
    };
    for (const auto& args : bad) {
        std::string joined;
        // Joins the words so that a failing case names itself in the test output.
        for (auto a : args) joined += std::string(a) + " ";
        const auto options = parse(args);
        EXPECT_FALSE(options) << joined;
        // error() may only be read when the expected holds no value, hence the guard after the
        // EXPECT.
        if (!options) {
            EXPECT_FALSE(options.error().empty()) << joined;
        }
    }
}

TEST(ShotArgs, HelpNeedsNothingElse) {
    // --help alone succeeds even though --scene and --out are missing. The usage text is checked
    // to mention the --scene KEY form.
    const auto options = parse({"--help"});
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->help);
    EXPECT_NE(usage().find("--scene KEY"), std::string_view::npos);
}

}  // namespace
}  // namespace kumiro::shot
