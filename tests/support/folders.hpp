#pragma once
// A folder of the running test's own to write in, under the system's temporary folder.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace kumiro::support {

// Empty when made (named for the test and this process, so parallel runs never meet) and
// gone again with everything in it when dropped, even files a test made unwritable.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view stem) : m_path(place(stem)) {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }

private:
    static std::filesystem::path place(std::string_view stem) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::temp_directory_path() /
               fmt::format("{}-{}-{}", stem, test ? test->name() : "outside", ::getpid());
    }

    std::filesystem::path m_path;
};

}  // namespace kumiro::support
