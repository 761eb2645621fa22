/*
 * Tests saving and loading files. write_file writes the text under a temporary name, the target
 * name plus .tmp, and renames it over the target; read_file returns the contents, or nullopt. Each
 * failure case checks that the old file survives whole and that no temporary file is left. A small
 * tmpfs is mounted and filled to give a real full disk. SaveNotices decides which failures get
 * reported, and settings_text and load_settings round-trip Settings through the file.
 */
#include "app/rules/files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/rules/settings.hpp"
#include "tests/support/files.hpp"
#include "tests/support/folders.hpp"

namespace kumiro {
namespace {

namespace fs = std::filesystem;

class Folder : public ::testing::Test {
protected:
    // Returns the sorted names of the folder's direct children, so comparisons don't depend on
    // directory order.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    support::ScratchFolder scratch{"kumiro-files"};
    // Declared after scratch, so it refers to a folder that already exists.
    const fs::path& folder = scratch.path();
};

TEST_F(Folder, WrittenTextReadsBackAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(write_file(folder, "friends_reef.json", "{\"a\":1}"));
    EXPECT_EQ(read_file(folder, "friends_reef.json"), "{\"a\":1}");
    ASSERT_TRUE(write_file(folder, "friends_reef.json", "{}"));
    EXPECT_EQ(read_file(folder, "friends_reef.json"), "{}");
    // Only the target remains after two writes, so each temporary file was renamed away.
    EXPECT_EQ(names(), std::vector<std::string>{"friends_reef.json"});
}

TEST_F(Folder, MissingFileOrFolderReadsAsNothing) {
    EXPECT_EQ(read_file(folder, "settings.txt"), std::nullopt);
    EXPECT_EQ(read_file(folder / "gone", "settings.txt"), std::nullopt);
    // An empty folder path also reads as nothing.
    EXPECT_EQ(read_file({}, "settings.txt"), std::nullopt);
    fs::create_directory(folder / "settings.txt");
    // A folder under the file's name reads as nothing rather than as text.
    EXPECT_EQ(read_file(folder, "settings.txt"), std::nullopt);
}

TEST_F(Folder, WithoutAFolderNothingIsWritten) {
    EXPECT_FALSE(write_file({}, "settings.txt", "scale=2\n"));
    EXPECT_FALSE(write_file(folder / "gone", "settings.txt", "scale=2\n"));
    // A missing folder is not created.
    EXPECT_FALSE(fs::exists(folder / "gone"));
}

TEST_F(Folder, AFailedRenameKeepsWhatWasThereAndCleansUp) {
    // A folder sitting under the file's name cannot be replaced by a file.
    fs::create_directories(folder / "friends_pop.json" / "inside");
    const auto written = write_file(folder, "friends_pop.json", "{\"wins\":3}");
    ASSERT_FALSE(written);
    // The error text names the file it was saving.
    EXPECT_NE(written.error().find("friends_pop.json"), std::string::npos) << written.error();
    EXPECT_TRUE(fs::is_directory(folder / "friends_pop.json" / "inside"));
    EXPECT_EQ(names(), std::vector<std::string>{"friends_pop.json"});
}

TEST_F(Folder, ALinkUnderTheTemporaryNameIsNotWrittenThrough) {
    std::ofstream(folder / "elsewhere.txt") << "precious";
    // A link sits under the temporary name before the write.
    fs::create_symlink(folder / "elsewhere.txt", folder / "settings.txt.tmp");
    std::ofstream(folder / "settings.txt") << "scale=1.5\n";
    // The write fails instead of following the link, and the target keeps its old text.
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
    // Only the soft limit is lowered, to 1000 bytes, which is below the 5000 bytes written next.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto written = write_file(folder, "friends_street.json", std::string(5000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    // The limit and the handler are both restored before any check, so a failed expectation cannot
    // leave the process limited.
    std::signal(SIGXFSZ, previous_handler);

    EXPECT_FALSE(written);
    EXPECT_EQ(read_file(folder, "friends_street.json"), "{\"old\":true}");
    // No partial temporary file is left.
    EXPECT_EQ(names(), std::vector<std::string>{"friends_street.json"});
}

TEST_F(Folder, AReadOnlyFolderLeavesNoPartialFile) {
    // The superuser ignores the folder's permission bits, so the write would succeed.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    std::ofstream(folder / "friends_reef.json") << "{\"old\":true}";
    // Read and search only: no new entry can be created in the folder.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(write_file(folder, "friends_reef.json", "{\"new\":true}"));
    EXPECT_EQ(read_file(folder, "friends_reef.json"), "{\"old\":true}");
    EXPECT_EQ(names(), std::vector<std::string>{"friends_reef.json"});
}

// A file system of its own, small enough to fill: the disk a save finds full.
class FullDisk : public Folder {
protected:
    // Mounting needs the superuser. Without it, or if the mount fails, the test is skipped;
    // mounted records whether TearDown must unmount.
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a small file system to fill needs the superuser";
        fs::create_directory(disk);
        // 64 KiB of tmpfs fills within a few writes, and mode 0700 gives access to the owner only.
        if (::mount("kumiro-full", disk.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0)
            GTEST_SKIP() << "can't mount a small file system here: " << std::strerror(errno);
        mounted = true;
    }
    void TearDown() override {
        // MNT_DETACH unmounts lazily, so it succeeds even while something still uses the mount.
        if (mounted) ::umount2(disk.c_str(), MNT_DETACH);
    }
    // Takes every block left, so the next write that needs one fails.
    void fill() {
        const int fd = ::open((disk / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        ssize_t written = 0;
        // Writes 4096-byte blocks until write returns zero or -1.
        do {
            written = ::write(fd, block.data(), block.size());
        } while (written > 0);
        // errno is saved before close, which could change it.
        const int error = errno;
        ::close(fd);
        // The filling must have stopped because the disk is full, not because of some other error.
        ASSERT_EQ(error, ENOSPC);
    }
    std::vector<std::string> on_disk() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(disk))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    // Built from folder, which the base class sets up first.
    const fs::path disk = folder / "disk";
    bool mounted = false;
};

TEST_F(FullDisk, ASaveFailsCleanlyAndTheOldFileStaysWhole) {
    struct Case {
        std::string name;
        std::string old_text;
        std::string new_text;
    };
    const Settings old_settings{2, 1, 3, 0, 2.0f, WindowPosition{40, 60}};
    const Settings new_settings{3, 5, 1, 1, 1.5f, WindowPosition{-10, 20}};
    // One case for the settings file and one for a friends file, each with an older and a newer
    // text.
    const std::vector<Case> cases = {
        {std::string(SETTINGS_FILE), settings_text(old_settings), settings_text(new_settings)},
        {"friends_street.json", R"({"circle":{"friends":[{"id":1,"name":"Mei"}],"next_id":2}})",
         R"({"circle":{"friends":[{"id":1,"name":"Mei"},{"id":2,"name":"Ren"}],"next_id":3}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(write_file(disk, c.name, c.old_text));
    }
    // Filling happens only after the old files are written, so those writes still have room.
    fill();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto written = write_file(disk, c.name, c.new_text);
        ASSERT_FALSE(written);
        // The error carries the system's message for ENOSPC.
        EXPECT_NE(written.error().find(std::generic_category().message(ENOSPC)), std::string::npos)
            << written.error();
        EXPECT_EQ(read_file(disk, c.name), c.old_text);
    }
    // After the failed save, the settings still load as the old values.
    EXPECT_EQ(load_settings(read_file(disk, SETTINGS_FILE)), old_settings);
    // Nothing half-written is left beside them.
    EXPECT_EQ(on_disk(), (std::vector<std::string>{"filler", "friends_street.json", "settings.txt"}));
}

TEST(SaveNotices, AFileThatKeepsFailingIsToldOnceUntilItIsSavedAgain) {
    // A default-constructed expected<void> holds success.
    const std::expected<void, std::string> saved;
    const std::expected<void, std::string> full = std::unexpected(std::string("disk full"));
    struct Save {
        std::string_view name;
        bool ok;
    };
    struct Case {
        std::string what;
        std::vector<Save> saves;
        std::vector<std::string> told;
    };
    // Each case lists saves in order with their outcome, and the lines SaveNotices should produce.
    // A file's first failure is reported as "can't save <name>: <error>" and its later failures
    // stay silent. Only a successful save of that same file lets its next failure be reported
    // again; a success of another file does not.
    const std::vector<Case> cases = {
        {"saved", {{"settings.txt", true}, {"settings.txt", true}}, {}},
        {"failing at every save",
         {{"settings.txt", false}, {"settings.txt", false}, {"settings.txt", false}},
         {"can't save settings.txt: disk full"}},
        {"two files failing",
         {{"settings.txt", false}, {"friends_reef.json", false}, {"settings.txt", false},
          {"friends_reef.json", false}},
         {"can't save settings.txt: disk full", "can't save friends_reef.json: disk full"}},
        {"failing again after a save",
         {{"friends_pop.json", false}, {"friends_pop.json", true}, {"friends_pop.json", false},
          {"friends_pop.json", false}},
         {"can't save friends_pop.json: disk full", "can't save friends_pop.json: disk full"}},
        {"another file saved in between",
         {{"settings.txt", false}, {"friends_pop.json", true}, {"settings.txt", false}},
         {"can't save settings.txt: disk full"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveNotices notices;
        std::vector<std::string> told;
        // after returns a line only when a failure is to be reported.
        for (const Save& save : c.saves)
            if (auto line = notices.after(save.name, save.ok ? saved : full)) told.push_back(*line);
        EXPECT_EQ(told, c.told);
    }
}

TEST_F(Folder, AGarbageSettingsFileReadsAsTheDefaults) {
    fs::copy_file(support::fixtures_folder / "settings/garbage.txt", folder / SETTINGS_FILE);
    // Unreadable settings text loads as the default Settings instead of failing.
    EXPECT_EQ(load_settings(read_file(folder, SETTINGS_FILE)), Settings{});
}

TEST_F(Folder, SavedSettingsLoadBack) {
    // The values include a negative window position and a fractional scale, which must survive the
    // round trip.
    const Settings settings{5, 4, 2, 1, 0.75f, WindowPosition{-20, 30}};
    ASSERT_TRUE(write_file(folder, SETTINGS_FILE, settings_text(settings)));
    EXPECT_EQ(load_settings(read_file(folder, SETTINGS_FILE)), settings);
}

}  // namespace
}  // namespace kumiro
