/*
 * Exercises the cheat-sheet helpers. cheat_sheet_path and cheat_sheet_url build the file name and
 * its link as pure functions. write_cheat_sheet puts the guide text into a folder and returns
 * either the written path or an error string. The folder tests each get their own scratch folder
 * and check what the writer leaves in it afterwards.
 */
#include "app/rules/cheatsheet.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/support/files.hpp"
#include "tests/support/folders.hpp"

namespace kumiro {
namespace {

namespace fs = std::filesystem;

using support::text_of;

class SharedFolder : public ::testing::Test {
protected:
    // Counts only the folder's direct children, so a leftover temporary file or a surviving link
    // shows up as one entry too many.
    std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
    }
    support::ScratchFolder scratch{"kumiro-sheet"};
    // Declared after scratch, so the reference binds to a folder that already exists.
    const fs::path& folder = scratch.path();
};

TEST(CheatSheet, PathAndUrl) {
    const fs::path path = cheat_sheet_path("/tmp/a b", "Kumiro's Street");
    EXPECT_EQ(path, fs::path("/tmp/a b/Kumiro's Street Cheat Sheet.txt"));
    EXPECT_EQ(cheat_sheet_url(path), "file:///tmp/a%20b/Kumiro's%20Street%20Cheat%20Sheet.txt");
    EXPECT_EQ(cheat_sheet_url("C:\\Temp\\The Reef Cheat Sheet.txt"),
              "file://C:/Temp/The%20Reef%20Cheat%20Sheet.txt");
}

TEST_F(SharedFolder, AskingTwiceOverwritesTheSheet) {
    const auto first = write_cheat_sheet(folder, "The Reef", "old guide");
    ASSERT_TRUE(first) << first.error();
    const auto second = write_cheat_sheet(folder, "The Reef", "new guide");
    ASSERT_TRUE(second) << second.error();
    EXPECT_EQ(*second, folder / "The Reef Cheat Sheet.txt");
    EXPECT_EQ(text_of(*second), "new guide");
    // One entry: the second write replaced the first and left no temporary file behind.
    EXPECT_EQ(entries(), 1u);
}

TEST_F(SharedFolder, APlantedLinkIsReplacedNotWrittenThrough) {
    const fs::path victim = folder / "victim.txt";
    std::ofstream(victim) << "someone's precious file";
    const fs::path sheet = folder / "Bubble Pop Cheat Sheet.txt";
    // Before the write, the sheet's name is a link to another file.
    fs::create_symlink(victim, sheet);

    const auto written = write_cheat_sheet(folder, "Bubble Pop", "guide text");
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(text_of(victim), "someone's precious file");
    EXPECT_FALSE(fs::is_symlink(sheet));
    EXPECT_EQ(text_of(sheet), "guide text");
    // Two entries: the untouched target, and a regular sheet file where the link was.
    EXPECT_EQ(entries(), 2u);
}

TEST_F(SharedFolder, TheSheetIsPrivateToItsOwner) {
    const auto written = write_cheat_sheet(folder, "Fractals", "guide");
    ASSERT_TRUE(written);
    struct stat info {};
    // lstat looks at the entry itself, not at anything it could point to.
    ASSERT_EQ(::lstat(written->c_str(), &info), 0);
    // No group or other permission bits may be set.
    EXPECT_EQ(info.st_mode & 0077, 0u);
    EXPECT_EQ(info.st_uid, ::geteuid());
}

TEST_F(SharedFolder, AFailedWriteLeavesNothingBehind) {
    // A folder under the sheet's name cannot be replaced by the new file.
    fs::create_directories(folder / "Fractals Cheat Sheet.txt" / "inside");
    EXPECT_FALSE(write_cheat_sheet(folder, "Fractals", "guide"));
    // Only the blocking folder remains; nothing partial is left beside it.
    EXPECT_EQ(entries(), 1u);
    // A folder that does not exist is not created.
    EXPECT_FALSE(write_cheat_sheet(folder / "missing", "Fractals", "guide"));
}

}  // namespace
}  // namespace kumiro
