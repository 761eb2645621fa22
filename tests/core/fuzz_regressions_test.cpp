// Every input that ever made a fuzz target fail, replayed through the same entry point
// (fuzz/entries.hpp) under the normal build, so the fault it found stays mended. The inputs
// live in tests/fixtures/fuzz/<target>/, one folder per fuzz target. The targets' starting
// inputs (fuzz/corpus/<target>/) are replayed too, so every entry point runs here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/entries.hpp"
#include "tests/support/files.hpp"

namespace kumiro {
namespace {

namespace fs = std::filesystem;

const fs::path fixtures = support::fixtures_folder / "fuzz";
const fs::path seeds = support::fixtures_folder / ".." / ".." / "fuzz" / "corpus";

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> files_in(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(FuzzRegressions, EveryFolderIsAFuzzTarget) {
    ASSERT_TRUE(fs::is_directory(fixtures)) << fixtures;
    for (const auto& entry : fs::directory_iterator(fixtures)) {
        if (!entry.is_directory()) continue;
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(fuzz::entries().contains(name)) << "no fuzz target called " << name;
    }
}

// Replays every file under <root>/<target>/ and returns how many there were.
std::size_t replay_all(const fs::path& root) {
    std::size_t replayed = 0;
    for (const auto& [name, entry] : fuzz::entries()) {
        const fs::path folder = root / name;
        if (!fs::is_directory(folder)) continue;
        for (const fs::path& file : files_in(folder)) {
            const fuzz::Problem problem = entry(read_bytes(file));
            EXPECT_FALSE(problem) << file << ": " << problem.value_or("");
            ++replayed;
        }
    }
    return replayed;
}

TEST(FuzzRegressions, EveryCrasherNowReadsCleanly) {
    ASSERT_TRUE(fs::is_directory(fixtures)) << fixtures;
    replay_all(fixtures);
}

TEST(FuzzRegressions, EveryTargetRunsOnItsStartingInputs) {
    for (const auto& [name, entry] : fuzz::entries())
        EXPECT_TRUE(fs::is_directory(seeds / name)) << "no starting inputs for " << name;
    EXPECT_GT(replay_all(seeds), 0u);
}

}  // namespace
}  // namespace kumiro
