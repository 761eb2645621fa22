#pragma once
// The drawn assets for the fuzz targets: read from the folder once and kept in memory, so a
// scene opens without touching the disk, and any one file can be swapped for the input.
#include <cstdio>
#include <cstdlib>
#include <expected>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "core/scene.hpp"

namespace kumiro::fuzz {

// The drawn assets: KUMIRO_FUZZ_ASSETS when set (scripts/fuzz.sh sets it, so targets built once
// for one checkout serve another), else the folder the targets were built beside.
inline const char* shipped_folder() {
    const char* given = std::getenv("KUMIRO_FUZZ_ASSETS");
    return given != nullptr && *given != '\0' ? given : KUMIRO_ASSETS;
}

inline std::expected<std::string, std::string> shipped_file(std::string_view path) {
    static std::map<std::string, std::string, std::less<>> cache;
    if (const auto it = cache.find(path); it != cache.end()) return it->second;
    const std::string full = std::string(shipped_folder()) + "/" + std::string(path);
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::unexpected(full + ": No such file or directory");
    std::ostringstream text;
    text << in.rdbuf();
    return cache.emplace(std::string(path), text.str()).first->second;
}

// Every file as shipped.
inline Loader shipped_loader() { return [](std::string_view path) { return shipped_file(path); }; }

// Every file as shipped, except `swapped`, which reads as `text`.
inline Loader loader_with(std::string_view swapped, std::string_view text) {
    return [swapped, text](std::string_view path) -> std::expected<std::string, std::string> {
        if (path == swapped) return std::string(text);
        return shipped_file(path);
    };
}

// A scene opened from the shipped assets, or a message on standard error and an exit: a
// target that cannot open its scene has nothing to test.
template <class Open>
auto open_or_exit(Open open) {
    auto scene = open(shipped_loader());
    if (!scene) {
        std::fprintf(stderr, "can't open the scene from %s: %s\n", shipped_folder(),
                     scene.error().c_str());
        std::exit(2);
    }
    return std::move(*scene);
}

}  // namespace kumiro::fuzz
