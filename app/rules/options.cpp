/*
 * Turns the command line into a launch choice and builds the texts printed for --help and
 * --version, including the folder where settings are kept. parse_options only decides; the caller
 * prints help_text or version_text, with help_text fed by preferences_folder_text.
 */
#include "app/rules/options.hpp"

#include <fmt/format.h>

namespace kumiro {

std::expected<Launch, std::string> parse_options(std::span<const std::string_view> args) {
    Launch launch = Launch::Run;
    // Every argument is checked before the result is returned, so a stray argument anywhere fails,
    // even after --help. With no arguments the result is Run. A lone "-" counts as an unknown
    // option.
    for (const std::string_view arg : args) {
        Launch wanted = Launch::Run;
        if (arg == "--help" || arg == "-h")
            wanted = Launch::Help;
        else if (arg == "--version" || arg == "-V")
            wanted = Launch::Version;
        else if (arg.starts_with('-'))
            return std::unexpected(fmt::format(
                "kumiro: unknown option '{}'\nTry 'kumiro --help' for the options.\n", arg));
        else
            return std::unexpected(fmt::format(
                "kumiro: unexpected argument '{}' (Kumiro opens no files)\n"
                "Try 'kumiro --help' for the options.\n",
                arg));
        // Only the first of --help and --version is kept. Once launch is no longer Run it is never
        // overwritten, so "--version --help" gives Version.
        if (launch == Launch::Run) launch = wanted;
    }
    return launch;
}

// Examples: XDG_DATA_HOME set to "/data" gives "/data/quillworth/Wendmere/". With it unset and
// HOME "/home/a", the result is "/home/a/.local/share/quillworth/Wendmere/". With both unset it is
// "~/.local/share/quillworth/Wendmere/". A trailing slash that is already present is not doubled.
std::string preferences_folder_text(const char* xdg_data_home, const char* home) {
    std::string base;
    if (xdg_data_home != nullptr && *xdg_data_home != '\0') {
        base = xdg_data_home;
    } else {
        base = (home != nullptr && *home != '\0') ? home : "~";
        if (!base.ends_with('/')) base += '/';
        base += ".local/share";
    }
    if (!base.ends_with('/')) base += '/';
    return base + "quillworth/Wendmere/";
}

std::string version_text(std::string_view version) {
    return fmt::format("Kumiro {}\n", version);
}

// The folder fills the single {} of the format string, so any literal brace added to this text
// would have to be doubled.
std::string help_text(std::string_view preferences_folder) {
    return fmt::format(
        "Usage: kumiro [--help | --version]\n"
        "\n"
        "Kumiro is a small desktop companion: one animated pixel-art scene in a little\n"
        "borderless window that stays on top. Kumiro's Street (a ginger cat and her\n"
        "neighbours), The Reef, Bubble Pop (a bubble shooter that plays itself) and\n"
        "Fractals.\n"
        "\n"
        "Drag the window to move it. Click, hold and stroke the characters; double-click\n"
        "one in the street or the reef to make a friend. Right-click (or M) opens the\n"
        "menu, which also lives in the status bar; Quit is there.\n"
        "\n"
        "Settings and friends are kept in {}\n"
        "(settings.txt and one friends_<scene>.json per scene).\n"
        "\n"
        "Keys (with the window focused):\n"
        "  ?            the cheat sheet of the current scene\n"
        "  1-9  0       the scene's actions (0: any of them)\n"
        "  Shift+1-4    street, reef, Bubble Pop, fractals\n"
        "  Tab, arrows  next or previous scene\n"
        "  - =          smaller or larger window\n"
        "  [ ]          fewer or more people about\n"
        "  Space        pause\n"
        "  F  C         the friends' album; call a friend over\n"
        "  T            time of day (Shift: backwards)\n"
        "  S  P         status line; camera panning\n"
        "\n"
        "Options:\n"
        "  -h, --help     show this text\n"
        "  -V, --version  show the version\n",
        preferences_folder);
}

}  // namespace kumiro
