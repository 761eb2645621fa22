// Reading the street's status lines for the long soak's tally.
#include "tools/shot/soak.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace kumiro::shot {
namespace {

// One status in the layout people_out and cat_state read: lines headed "cat:" and "people:", with
// fields split by a two-byte separator.
const std::string status =
    "you: click on cat\n"
    "cat: resting(curl) \xc2\xb7 dozing \xc2\xb7 curl \xc2\xb7 railing\n"
    "town: 21:05 night sat \xc2\xb7 wind 0.1 \xc2\xb7 3 leaves\n"
    "people: 2/3 out: Fumi(going), Ren & Mei(chatting), office worker(calling Kumiro) \xc2\xb7 "
    "Fumi comes by";

TEST(ShotSoak, ReadsWhoIsOutAndWhatTheCatDoes) {
    // Names are read up to each "(", one per comma-separated entry; the part after the separator
    // is not a name.
    EXPECT_EQ(people_out(status), (std::vector<std::string>{"Fumi", "Ren & Mei", "office worker"}));
    // The first two fields of the cat line: the state with its detail, then the activity.
    EXPECT_EQ(cat_state(status), (std::pair<std::string, std::string>{"resting(curl)", "dozing"}));
    // "nobody" and a missing people line both give no names.
    EXPECT_TRUE(people_out("people: 0/2 out: nobody \xc2\xb7 -").empty());
    EXPECT_TRUE(people_out("no such line").empty());
    // Without a cat line both parts are empty.
    EXPECT_EQ(cat_state("nothing").first, "");
}

TEST(ShotSoak, ReadsTheReefsNewcomerAndCounts) {
    const std::string reef =
        "octopus: in her cave (calm) | 49 fish (9 hiding), 0 others, 18 species | new: pink "
        "eyespot cardinalfish, 0 flakes, a turtle | night | last input: -";
    // Reads the text after "new: " up to the next comma.
    EXPECT_EQ(newest_species(reef), "pink eyespot cardinalfish");
    // The digits just before the marker are returned as text.
    EXPECT_EQ(count_before(reef, " fish ("), "49");
    EXPECT_EQ(count_before(reef, " species"), "18");
    EXPECT_EQ(newest_species("octopus: resting | 3 fish (0 hiding), 0 others, 2 species, 0 "
                             "flakes | day | last input: -"),
              "");
    EXPECT_EQ(count_before("no fish here", " fish ("), "");
    // With no digits before the marker, the count is empty.
    EXPECT_EQ(count_before(" fish (", " fish ("), "");
}

TEST(ShotSoak, ANaNAnywhereInAnEntryIsCaught) {
    Draw d = Draw::fill(1, 2, 3, 255, 0, 0, 4, 4);
    // finite checks every number in an entry, so one NaN or infinity in any field fails it.
    EXPECT_TRUE(finite(d));
    d.h = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(finite(d));
    d = Draw::sprite(0, {}, std::numeric_limits<double>::infinity(), 0);
    EXPECT_FALSE(finite(d));
}

}  // namespace
}  // namespace kumiro::shot
