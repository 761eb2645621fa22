#include "app/rules/files.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "app/rules/settings.hpp"
#include "tests/support/files.hpp"
#include "tests/support/folders.hpp"

namespace kumiro {
namespace {

namespace fs = std::filesystem;

class Folder : public ::testing::Test {
protected:
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    support::ScratchFolder scratch{"kumiro-files"};
    const fs::path& folder = scratch.path();
};

TEST_F(Folder, WrittenTextReadsBackAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(write_file(folder, "friends_reef.json", "{\"a\":1}"));
    EXPECT_EQ(read_file(folder, "friends_reef.json"), "{\"a\":1}");
    ASSERT_TRUE(write_file(folder, "friends_reef.json", "{}"));
    EXPECT_EQ(read_file(folder, "friends_reef.json"), "{}");
    EXPECT_EQ(names(), std::vector<std::string>{"friends_reef.json"});
}

TEST_F(Folder, MissingFileOrFolderReadsAsNothing) {
    EXPECT_EQ(read_file(folder, "settings.txt"), std::nullopt);
    EXPECT_EQ(read_file(folder / "gone", "settings.txt"), std::nullopt);
    EXPECT_EQ(read_file({}, "settings.txt"), std::nullopt);
    fs::create_directory(folder / "settings.txt");
    EXPECT_EQ(read_file(folder, "settings.txt"), std::nullopt);
}

TEST_F(Folder, WithoutAFolderNothingIsWritten) {
    EXPECT_FALSE(write_file({}, "settings.txt", "scale=2\n"));
    EXPECT_FALSE(write_file(folder / "gone", "settings.txt", "scale=2\n"));
    EXPECT_FALSE(fs::exists(folder / "gone"));
}

TEST_F(Folder, AFailedRenameKeepsWhatWasThereAndCleansUp) {
    // A folder sitting under the file's name cannot be replaced by a file.
    fs::create_directories(folder / "friends_pop.json" / "inside");
    const auto written = write_file(folder, "friends_pop.json", "{\"wins\":3}");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().find("friends_pop.json"), std::string::npos) << written.error();
    EXPECT_TRUE(fs::is_directory(folder / "friends_pop.json" / "inside"));
    EXPECT_EQ(names(), std::vector<std::string>{"friends_pop.json"});
}

TEST_F(Folder, ALinkUnderTheTemporaryNameIsNotWrittenThrough) {
    std::ofstream(folder / "elsewhere.txt") << "precious";
    fs::create_symlink(folder / "elsewhere.txt", folder / "settings.txt.tmp");
    std::ofstream(folder / "settings.txt") << "scale=1.5\n";
    EXPECT_FALSE(write_file(folder, "settings.txt", "scale=3\n"));
    EXPECT_EQ(read_file(folder, "elsewhere.txt"), "precious");
    EXPECT_EQ(read_file(folder, "settings.txt"), "scale=1.5\n");
}

TEST_F(Folder, AWriteThatRunsOutOfSpaceLeavesTheOldFileWhole) {
    std::ofstream(folder / "friends_street.json") << "{\"old\":true}";
    // A file-size limit makes the write fail part-way, as a full disk would.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto written = write_file(folder, "friends_street.json", std::string(5000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previous_handler);

    EXPECT_FALSE(written);
    EXPECT_EQ(read_file(folder, "friends_street.json"), "{\"old\":true}");
    EXPECT_EQ(names(), std::vector<std::string>{"friends_street.json"});
}

TEST_F(Folder, AReadOnlyFolderLeavesNoPartialFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    std::ofstream(folder / "friends_reef.json") << "{\"old\":true}";
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(write_file(folder, "friends_reef.json", "{\"new\":true}"));
    EXPECT_EQ(read_file(folder, "friends_reef.json"), "{\"old\":true}");
    EXPECT_EQ(names(), std::vector<std::string>{"friends_reef.json"});
}

TEST_F(Folder, AGarbageSettingsFileReadsAsTheDefaults) {
    fs::copy_file(support::fixtures_folder / "settings/garbage.txt", folder / SETTINGS_FILE);
    EXPECT_EQ(load_settings(read_file(folder, SETTINGS_FILE)), Settings{});
}

TEST_F(Folder, SavedSettingsLoadBack) {
    const Settings settings{5, 4, 2, 1, 0.75f, WindowPosition{-20, 30}};
    ASSERT_TRUE(write_file(folder, SETTINGS_FILE, settings_text(settings)));
    EXPECT_EQ(load_settings(read_file(folder, SETTINGS_FILE)), settings);
}

}  // namespace
}  // namespace kumiro
