/*
 * Reads small files from the preferences folder and replaces them in one step with POSIX calls,
 * and remembers which files last failed to save. write_file writes a temporary sibling, flushes
 * it, renames it over the target, then flushes the folder. SaveNotices is consulted after each
 * save so that a run of failures is reported only once.
 */
#include "app/rules/files.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace kumiro {
namespace {

// Saved scene states are a few kilobytes; anything this big is not ours.
constexpr std::uintmax_t MAX_FILE_BYTES = 64u << 20;

std::string reason(int error) {
    return std::generic_category().message(error);
}

// Flushing the folder makes the rename itself survive a power cut, not only the data.
void sync_folder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is simply not synced; the save still counts as done.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::expected<void, std::string> write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            // A write interrupted by a signal is retried, and a short write loops with the rest of
            // the text.
            if (errno == EINTR) continue;
            return std::unexpected(reason(errno));
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    // The data reaches the disk before the rename, so after a crash the renamed file is never
    // found without its contents.
    if (::fsync(fd) != 0) return std::unexpected(reason(errno));
    return {};
}

}  // namespace

std::optional<std::string> read_file(const std::filesystem::path& folder, std::string_view name) {
    if (folder.empty()) return std::nullopt;
    const std::filesystem::path path = folder / name;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // The size is taken before opening; a file that shrinks in between makes gcount come up short,
    // and the read then returns none.
    if (error || size > MAX_FILE_BYTES) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.gcount() != static_cast<std::streamsize>(text.size())) return std::nullopt;
    return text;
}

std::expected<void, std::string> write_file(const std::filesystem::path& folder,
                                            std::string_view name, std::string_view text) {
    if (folder.empty()) return std::unexpected(std::string("no preferences folder"));
    const std::filesystem::path target = folder / name;
    // The temporary file sits in the same folder, so the rename stays on one file system and
    // replaces the target in one step.
    const std::filesystem::path temporary = folder / fmt::format("{}.tmp", name);

    // O_NOFOLLOW: a link left under the temporary name is never written through.
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return std::unexpected(fmt::format("{}: {}", temporary.string(), reason(errno)));
    auto written = write_all(fd, text);
    // A close failure replaces the result only when the write itself succeeded, so the first error
    // is the one reported.
    if (::close(fd) != 0 && written) written = std::unexpected(reason(errno));
    if (!written) {
        ::unlink(temporary.c_str());
        return std::unexpected(fmt::format("{}: {}", temporary.string(), written.error()));
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        // errno is saved first because unlink may overwrite it.
        const int error = errno;
        ::unlink(temporary.c_str());
        return std::unexpected(fmt::format("{}: {}", target.string(), reason(error)));
    }
    sync_folder(folder);
    return {};
}

std::optional<std::string> SaveNotices::after(std::string_view name,
                                              const std::expected<void, std::string>& outcome) {
    if (outcome) {
        // A success forgets the name, so the next failure of that file is reported again.
        if (const auto known = m_failing.find(name); known != m_failing.end()) m_failing.erase(known);
        return std::nullopt;
    }
    // emplace fails for a name that is already failing, so only the first failure in a row yields
    // a line.
    if (!m_failing.emplace(name).second) return std::nullopt;
    return fmt::format("can't save {}: {}", name, outcome.error());
}

}  // namespace kumiro
