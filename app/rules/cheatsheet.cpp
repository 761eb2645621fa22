/*
 * Builds the cheat sheet's path and file URL, and writes its text through a private temporary file
 * beside the target that is then renamed over it.
 */
#include "app/rules/cheatsheet.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace kumiro {
namespace {

std::string reason(int error) {
    return std::generic_category().message(error);
}

}  // namespace

std::filesystem::path cheat_sheet_path(const std::filesystem::path& folder,
                                       std::string_view title) {
    return folder / fmt::format("{} Cheat Sheet.txt", title);
}

std::string cheat_sheet_url(const std::filesystem::path& path) {
    std::string url = "file://";
    for (const char c : path.string()) {
        if (c == ' ') {
            url += "%20";
        } else if (c == '\\') {
            url += '/';
        } else {
            url += c;
        }
    }
    return url;
}

std::expected<std::filesystem::path, std::string> write_cheat_sheet(
    const std::filesystem::path& folder, std::string_view title, std::string_view text) {
    const std::filesystem::path target = cheat_sheet_path(folder, title);
    std::string pattern = target.string() + ".XXXXXX";
    // mkstemp rewrites the XXXXXX in place, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemp creates the file itself (O_EXCL, mode 0600), so nobody else's file is reused.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return std::unexpected(fmt::format("{}: {}", target.string(), reason(errno)));
    const std::string temporary(name.data());

    std::string_view rest = text;
    int error = 0;
    // A short write resumes at the unwritten rest and EINTR retries. Any other error ends the
    // loop.
    while (!rest.empty() && error == 0) {
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written < 0) {
            if (errno != EINTR) error = errno;
            continue;
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    // The first error is kept. After any error the temporary file is removed and the target is
    // left as it was.
    if (::close(fd) != 0 && error == 0) error = errno;
    // rename replaces a link itself rather than the file it points to.
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return std::unexpected(fmt::format("{}: {}", target.string(), reason(error)));
    }
    return target;
}

}  // namespace kumiro
