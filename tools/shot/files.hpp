#pragma once
// What kumiro-shot needs from the file system and the wall clock, found and read the way the
// program does it.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "app/rules/clock.hpp"
#include "core/scene.hpp"

namespace kumiro::shot {

// The assets folder for a program in `program_folder`: the first of "../Resources/assets"
// and "assets" inside it that holds "scene/scene.json".
std::optional<std::filesystem::path> find_assets(const std::filesystem::path& program_folder);

// The folder holding the running executable (`argv0` is the fallback when the system cannot
// say).
std::filesystem::path program_folder(const char* argv0);

// Reads files under `folder` as text. Errors are "{full path}: {reason}".
Loader file_loader(std::filesystem::path folder);

// A wall-clock reading: nanoseconds since the Unix epoch and the local offset from UTC.
struct WallClock {
    std::int64_t unix_nanoseconds = 0;
    std::int64_t utc_offset_seconds = 0;
};

// Now, or the usual 18:36 fallback when the system cannot tell the time.
WallClock wall_clock_now();

}  // namespace kumiro::shot
