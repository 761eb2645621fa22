/*
 * Locates the assets folder beside the running executable, makes a loader that reads files under
 * that folder whole as text, and reads the wall clock together with its local UTC offset. In main,
 * program_folder's result goes to find_assets, and the folder it finds goes to file_loader.
 * wall_clock_now stands apart from them.
 */
#include "tools/shot/files.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

namespace kumiro::shot {

std::optional<std::filesystem::path> find_assets(const std::filesystem::path& program_folder) {
    // Candidates are tried in order, so "../Resources/assets" wins over a plain "assets" when both
    // hold scene.json. The error code keeps an unreadable folder from throwing; it simply counts
    // as absent.
    for (const char* candidate : {"../Resources/assets", "assets"}) {
        const std::filesystem::path folder = program_folder / candidate;
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / "scene" / "scene.json", error)) {
            // Folds "x/../Resources" textually without touching the file system.
            return folder.lexically_normal();
        }
    }
    return std::nullopt;
}

std::filesystem::path program_folder(const char* argv0) {
    std::error_code error;
    // Works only where /proc exists. Anywhere else the error is set, and argv0, made absolute
    // against the current directory, is used instead.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path();
    const std::filesystem::path given = argv0 ? argv0 : "";
    return std::filesystem::absolute(given, error).parent_path();
}

Loader file_loader(std::filesystem::path folder) {
    // The folder is moved into the closure, so the loader owns its own copy.
    return [folder = std::move(folder)](
               std::string_view path) -> std::expected<std::string, std::string> {
        const std::filesystem::path full = folder / path;
        std::FILE* file = std::fopen(full.c_str(), "rb");
        if (!file) return std::unexpected(full.string() + ": " + std::strerror(errno));
        std::string text;
        // Reading in 64 KiB chunks until fread returns 0 takes in a file of any size. Afterwards
        // ferror tells a read failure apart from end of file.
        char chunk[65536];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
        const bool failed = std::ferror(file) != 0;
        // errno is captured before fclose, which may overwrite it.
        const int reason = errno;
        std::fclose(file);
        if (failed) return std::unexpected(full.string() + ": " + std::strerror(reason));
        return text;
    };
}

WallClock wall_clock_now() {
    timespec now{};
    std::tm local{};
    // If either the clock or the local conversion fails, the fallback time is used with a UTC
    // offset of 0.
    if (clock_gettime(CLOCK_REALTIME, &now) != 0 || !localtime_r(&now.tv_sec, &local)) {
        return WallClock{std::int64_t(fallback_local_time().seconds) * 1'000'000'000, 0};
    }
    return WallClock{std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec, local.tm_gmtoff};
}

}  // namespace kumiro::shot
