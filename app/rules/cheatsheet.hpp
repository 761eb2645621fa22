#pragma once
// The cheat sheet: the scene's guide text written to a file in the temporary folder and shown
// in the system's text viewer. The shell calls `write_cheat_sheet(temp folder, title, guide)`
// and, when that succeeds, opens `cheat_sheet_url(path)` with SDL_OpenURL; failures are silent.
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace kumiro {

// "{title} Cheat Sheet.txt" in `folder`.
std::filesystem::path cheat_sheet_path(const std::filesystem::path& folder, std::string_view title);

// "file://" and the path, each space written as "%20" and each backslash as "/".
std::string cheat_sheet_url(const std::filesystem::path& path);

// Writes `text` to the sheet's path, replacing an older sheet. The temporary folder is shared
// with other users, so the text goes into a fresh private file of our own (mkstemp) that is
// then renamed over the name: anything someone planted under that name, a link included, is
// replaced, never written through. Returns the path written.
std::expected<std::filesystem::path, std::string> write_cheat_sheet(
    const std::filesystem::path& folder, std::string_view title, std::string_view text);

}  // namespace kumiro
