#pragma once
// The files tests read: the fixtures beside the tests and the assets folder the build drew,
// as whole texts, and loaders that answer a scene the way the program's own loader does.
#include <expected>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "core/scene.hpp"
#include "tests/support/paths.hpp"

namespace kumiro::support {

inline const std::filesystem::path fixtures_folder{fixtures_path()};
inline const std::filesystem::path assets_folder{assets_path()};
inline const std::filesystem::path sprites_folder = assets_folder / "sprites";

// The whole file, byte for byte; empty when it cannot be read (the reader under test then
// reports what is wrong).
inline std::string text_of(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string fixture_text(const std::filesystem::path& relative) {
    return text_of(fixtures_folder / relative);
}

// Reads files under `folder`; a file that cannot be opened is "{full path}: No such file or
// directory", as the program's loader words it.
inline Loader folder_loader(std::filesystem::path folder) {
    return [folder = std::move(folder)](
               std::string_view path) -> std::expected<std::string, std::string> {
        const std::filesystem::path full = folder / path;
        std::ifstream in(full, std::ios::binary);
        if (!in) return std::unexpected(full.string() + ": No such file or directory");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
}

// Answers from texts in memory, keyed by path; any other path is missing, reported as if
// it were looked for under `shown_folder` (which ends in a slash).
inline Loader texts_loader(std::map<std::string, std::string> files,
                           std::string shown_folder) {
    auto shared = std::make_shared<const std::map<std::string, std::string>>(std::move(files));
    return [shared, shown_folder = std::move(shown_folder)](
               std::string_view path) -> std::expected<std::string, std::string> {
        const auto it = shared->find(std::string(path));
        if (it == shared->end())
            return std::unexpected(shown_folder + std::string(path) +
                                   ": No such file or directory");
        return it->second;
    };
}

}  // namespace kumiro::support
