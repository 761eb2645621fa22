#pragma once
// The program's command line. Kumiro is configured from its menu and settings file; the
// command line only answers --help and --version, so that a packaged program can say what
// it is, and anything else is refused rather than silently ignored.
#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace kumiro {

enum class Launch { Run, Help, Version };

// The exit status for a command line the program does not understand.
inline constexpr int bad_usage_status = 2;

// Reads the arguments after the program name. Any unknown option or stray argument is an
// error (a message naming it, ending with a line break), even beside --help; otherwise the
// first of --help and --version wins.
std::expected<Launch, std::string> parse_options(std::span<const std::string_view> args);

// Where settings and friends are kept, with a trailing separator: the platform's per-user
// data folder ($XDG_DATA_HOME, else ~/.local/share) then the program's own folder. Null or
// empty variables count as unset; with neither, the folder is given relative to "~".
std::string preferences_folder_text(const char* xdg_data_home, const char* home);

// "Kumiro {version}" and a line break.
std::string version_text(std::string_view version);

// One screen: what Kumiro is, how to use it, where it keeps its files, the keys that matter.
std::string help_text(std::string_view preferences_folder);

}  // namespace kumiro
