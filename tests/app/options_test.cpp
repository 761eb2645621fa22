/*
 * Tests the command-line rules. parse_options turns the arguments into a Launch choice or an error
 * message. preferences_folder_text derives the settings folder from the data-folder and home
 * variables. help_text and version_text give the text that gets printed. Each test runs a table of
 * cases in a loop.
 */
#include "app/rules/options.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace kumiro {
namespace {

// This lets the case tables pass vector literals straight to parse_options.
std::expected<Launch, std::string> parse(std::vector<std::string_view> args) {
    return parse_options(args);
}

TEST(Options, WhatTheProgramDoes) {
    struct Case {
        std::vector<std::string_view> args;
        Launch launch;
    };
    // With no arguments the program runs; when both help and version are given, the first one
    // decides.
    const Case cases[] = {
        {{}, Launch::Run},
        {{"--help"}, Launch::Help},
        {{"-h"}, Launch::Help},
        {{"--version"}, Launch::Version},
        {{"-V"}, Launch::Version},
        {{"--version", "--help"}, Launch::Version},  // the first one asked for
        {{"--help", "--version"}, Launch::Help},
    };
    for (const Case& c : cases) {
        const auto got = parse(c.args);
        // ASSERT stops the test at the first case that fails to parse and prints its message.
        ASSERT_TRUE(got) << got.error();
        EXPECT_EQ(*got, c.launch) << (c.args.empty() ? "(none)" : c.args.front());
    }
}

TEST(Options, AnythingElseIsRefusedByName) {
    struct Case {
        std::vector<std::string_view> args;
        std::string_view named;
    };
    // Options are matched exactly: case matters, and a trailing "=" makes an option unknown. A
    // bare "-" and plain words are refused too.
    const Case cases[] = {
        {{"--frobnicate"}, "'--frobnicate'"},
        {{"-x"}, "'-x'"},
        {{"--Help"}, "'--Help'"},
        {{"--help="}, "'--help='"},
        {{"-"}, "'-'"},
        {{"street"}, "'street'"},
        // A wrong option is reported even when a good one comes first: the user meant
        // something and should hear that it was not understood.
        {{"--help", "--bogus"}, "'--bogus'"},
        {{"--version", "extra"}, "'extra'"},
    };
    for (const Case& c : cases) {
        const auto got = parse(c.args);
        ASSERT_FALSE(got) << c.named;
        // Each message starts with the program name, quotes the offending argument, points to
        // --help and ends with a newline, so it can be printed as it is.
        EXPECT_TRUE(got.error().starts_with("kumiro: ")) << got.error();
        EXPECT_NE(got.error().find(c.named), std::string::npos) << got.error();
        EXPECT_NE(got.error().find("kumiro --help"), std::string::npos) << got.error();
        EXPECT_TRUE(got.error().ends_with('\n')) << got.error();
    }
    // A usage error exits with status 2.
    EXPECT_EQ(bad_usage_status, 2);
}

TEST(Options, PreferencesFolderFollowsTheUsersDataFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string_view folder;
    };
    // A non-empty data-folder variable is used directly, and a trailing slash on it is not
    // doubled. When it is null or empty, the home folder plus .local/share is used instead. If
    // home is also missing, a literal "~" stands in for it. The result always ends with a slash.
    const Case cases[] = {
        {"/data", "/home/mei", "/data/quillworth/Wendmere/"},
        {"/data/", "/home/mei", "/data/quillworth/Wendmere/"},
        {nullptr, "/home/mei", "/home/mei/.local/share/quillworth/Wendmere/"},
        {"", "/home/mei/", "/home/mei/.local/share/quillworth/Wendmere/"},
        {nullptr, nullptr, "~/.local/share/quillworth/Wendmere/"},
        {"", "", "~/.local/share/quillworth/Wendmere/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(preferences_folder_text(c.xdg, c.home), c.folder)
            << (c.xdg ? c.xdg : "null") << " " << (c.home ? c.home : "null");
}

TEST(Options, HelpFitsOneScreenAndSaysWhereThingsAre) {
    const std::string text = help_text("/home/mei/.local/share/quillworth/Wendmere/");
    std::size_t lines = 0;
    std::size_t widest = 0;
    std::size_t start = 0;
    // This splits the text into lines; every line, including the last, must end in a newline.
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "the text ends with a line break";
        // end - start is the line's length without its newline.
        widest = std::max(widest, end - start);
        ++lines;
        start = end + 1;
    }
    EXPECT_LE(lines, 40u);
    EXPECT_LE(widest, 79u);  // an 80-column terminal does not wrap it
    EXPECT_NE(text.find("/home/mei/.local/share/quillworth/Wendmere/"), std::string::npos);
    for (std::string_view word : {"Usage: kumiro", "settings.txt", "friends_", "--version",
                                  "Space", "Quit"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
}

TEST(Options, VersionNamesTheProgram) {
    // The program name comes before the version, and a newline follows it.
    EXPECT_EQ(version_text("1.2.3"), "Kumiro 1.2.3\n");
}

}  // namespace
}  // namespace kumiro
