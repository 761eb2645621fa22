#pragma once
// Whole-file reads and safe writes in the preferences folder (the folder SDL_GetPrefPath
// gives). An empty folder path means the platform gave none: reads find nothing and writes
// do nothing.
#include <expected>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace kumiro {

// The whole file `name` in `folder`; none when there is no folder, no file, or it cannot be
// read. Files larger than a settings or friends file could ever be are refused the same way.
std::optional<std::string> read_file(const std::filesystem::path& folder, std::string_view name);

// Writes `text` to "{name}.tmp" in `folder`, flushes it to the disk and only then renames it
// over `name`, so a reader (or a crash) sees either the old file whole or the new one whole.
// On any failure the temporary file is removed and the old file stays as it was; the error
// text says what failed (the shell passes it on through SaveNotices).
std::expected<void, std::string> write_file(const std::filesystem::path& folder,
                                            std::string_view name, std::string_view text);

// Says when a file could not be saved, once: a disk that stays full would otherwise fill
// standard error with the same line at every save. A file saved again is forgotten, so a
// later failure is told again.
class SaveNotices {
public:
    // The line to write to standard error after saving `name` ended with `outcome`, if any:
    // "can't save {name}: {error}" for the first failure in a row, nothing otherwise.
    std::optional<std::string> after(std::string_view name,
                                     const std::expected<void, std::string>& outcome);

private:
    std::set<std::string, std::less<>> m_failing;  // names whose last save failed
};

}  // namespace kumiro
