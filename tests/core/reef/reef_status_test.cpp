// The status line: what it counts, the newcomer's name for two minutes, the passing events,
// marvels in the singular and plural, and the time-of-day word.
#include <gtest/gtest.h>

#include "tests/core/reef/reef_assets.hpp"

namespace kumiro::reef {
namespace {

using tiny::plain_kind;
using tiny::tiny_reef;

// Everything after the fish counts up to the time-of-day word.
std::string events_of(const std::string& status) {
    // " flakes" is 7 characters long, so the slice starts right after it and ends at the next " |
    // ". For "..., 4 flakes, a turtle | day" this gives ", a turtle", and with no events it gives
    // an empty string.
    const auto flakes = status.find(" flakes");
    const auto word = status.find(" | ", flakes);
    return status.substr(flakes + 7, word - flakes - 7);
}

// The cases step across the whole day: twilight at hours 5, 7, 17 and 19, either side of dawn at 6
// and dusk at 18.5. Hour 24 and a negative hour both read as night.
TEST(ReefStatus, TimeOfDayWords) {
    const std::vector<std::pair<double, std::string_view>> cases = {
        {0, "night"},   {3, "night"},  {5.0, "twilight"}, {6.0, "dawn"},  {7, "twilight"},
        {12, "day"},    {17, "twilight"}, {18.5, "dusk"}, {19.0, "twilight"},
        {21.0, "night"}, {23.99, "night"}, {24, "night"},  {-3, "night"}};
    for (const auto& [hour, word] : cases) EXPECT_EQ(time_of_day(hour), word) << hour;
}

// With fish, critters and the turtle cleared and the hour set to noon, the whole status line is
// pinned in its order: octopus, counts, time of day, last input.
TEST(ReefStatus, AFreshReefReadsInItsOrder) {
    auto reef = tiny_reef();
    reef->state().shoal.fish.clear();
    reef->state().critters.critters.clear();
    reef->state().life.turtle.active = false;
    reef->set_hour(12);
    EXPECT_EQ(reef->status(),
              "octopus: in her cave (calm) | 0 fish (0 hiding), 0 others, 0 species, 0 flakes | "
              "day | last input: -");
}

// Three loners of two kinds make 2 species. The fish with hidden set to 0.8 is the one counted as
// hiding, and the flake count must match the list's size.
TEST(ReefStatus, CountsFishHidingSpeciesAndFlakes) {
    auto reef = tiny_reef();
    Shoal& shoal = reef->state().shoal;
    shoal.fish.clear();
    reef->state().critters.critters.clear();
    const Wardrobe& w = reef->state().wardrobes[0].wardrobe;
    const KindRef a = plain_kind("blue tang");
    const KindRef b = plain_kind("violet banded boxfish");
    for (const KindRef& kind : {a, a, b})
        shoal.add_loner(reef->rng(), w, kind, reef->state().ground, 50);
    shoal.fish[1].hidden = 0.8;
    reef->state().life.turtle.active = false;
    reef->sprinkle(200, 40);
    const std::string status = reef->status();
    EXPECT_NE(status.find("| 3 fish (1 hiding), 0 others, 2 species, "), std::string::npos)
        << status;
    EXPECT_NE(status.find(std::to_string(reef->state().flakes.size()) + " flakes"),
              std::string::npos);
}

// One plain wrasse plus 0 to 3 golden ones: no marvel adds nothing to the events, one reads ", 1
// marvel", and more take the plural.
TEST(ReefStatus, MarvelsInTheSingularAndThePlural) {
    for (int marvels = 0; marvels <= 3; ++marvels) {
        auto reef = tiny_reef();
        Shoal& shoal = reef->state().shoal;
        shoal.fish.clear();
        reef->state().life.turtle.active = false;
        const Wardrobe& w = reef->state().wardrobes[0].wardrobe;
        shoal.add_loner(reef->rng(), w, plain_kind("plain wrasse"), reef->state().ground, 50);
        for (int i = 0; i < marvels; ++i)
            shoal.add_loner(reef->rng(), w, plain_kind("golden wrasse", Marvel::Golden),
                            reef->state().ground, 50);
        const std::string expected = marvels == 0   ? ""
                                     : marvels == 1 ? ", 1 marvel"
                                                    : ", " + std::to_string(marvels) + " marvels";
        EXPECT_EQ(events_of(reef->status()), expected) << marvels;
    }
}

// The passers-by and spawning are set straight on the state, and the events must list them in this
// order, with the whale named "something big".
TEST(ReefStatus, PassersByAndSpawningAreEvents) {
    auto reef = tiny_reef();
    reef->state().shoal.fish.clear();
    reef->state().life.turtle.active = true;
    reef->state().life.whale.active = true;
    reef->state().life.spawning = true;
    EXPECT_EQ(events_of(reef->status()), ", a turtle, something big, the coral is spawning!");
}

TEST(ReefStatus, ANewcomerIsNamedForExactlyTwoMinutes) {
    auto reef = tiny_reef();
    // No quiet turnover in between, which would name a newer newcomer.
    reef->state().shoal.loner_timer = 1e9;
    reef->state().shoal.school_timer = 1e9;
    reef->state().critters.turnover_timer = 1e9;
    reef->act("new");
    ASSERT_TRUE(reef->state().newest);
    // The trailing comma shows the name is followed by more text within the same part of the line.
    const std::string tag = " | new: " + reef->state().newest->name + ",";
    EXPECT_NE(reef->status().find(tag), std::string::npos) << reef->status();
    // 119.9 s later it is still named; past 120 s it is not.
    for (int i = 0; i < 1199; ++i) reef->update(0.1);
    EXPECT_NE(reef->status().find(" | new: "), std::string::npos) << reef->clock();
    reef->update(0.2);
    EXPECT_EQ(reef->status().find(" | new: "), std::string::npos) << reef->clock();
}

TEST(ReefStatus, SpawningNights) {
    // Day numbers count from 1970-01-01; 12 May 2027 is day 20950 (20950 % 29 == 12).
    struct Case {
        std::int32_t month;
        std::int64_t day;
        double hour;
        bool spawning;
    };
    // The 20950 - 12 cases use the day numbers the comment above sets up: remainders 0 and 3
    // spawn, 4 and 12 do not. The 29 * 700 cases sit at remainder 0 and test months and hours; day
    // -29 is also remainder 0.
    const std::vector<Case> cases = {
        {5, 20950 - 12, 21.0, true},      // day number ≡ 0
        {5, 20950 - 12 + 3, 21.0, true},  // ≡ 3
        {5, 20950 - 12 + 4, 21.0, false}, // ≡ 4
        {5, 20950, 21.0, false},          // 12 May itself, ≡ 12
        {6, 29 * 700, 20.5, true},
        {6, 29 * 700, 20.49, false},
        {11, 29 * 700, 23.89, true},
        {12, 29 * 700, 23.9, false},
        {7, 29 * 700, 21.0, false},
        {5, -29, 21.0, true},  // before 1970 the cycle still lines up
        {5, -1, 21.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spawning_at(c.month, c.day, c.hour), c.spawning)
            << c.month << " " << c.day << " " << c.hour;

    // Day 29 * 700 + 1 is remainder 1 and spawns at 21:00, while + 5 does not. The status is read
    // only after an update.
    auto reef = tiny_reef();
    reef->set_calendar({29 * 700 + 1, 2, 5});
    reef->set_hour(21);
    reef->update(0.1);
    EXPECT_NE(reef->status().find(", the coral is spawning!"), std::string::npos);
    reef->set_calendar({29 * 700 + 5, 2, 5});
    reef->update(0.1);
    EXPECT_EQ(reef->status().find("spawning"), std::string::npos);
}

}  // namespace
}  // namespace kumiro::reef
