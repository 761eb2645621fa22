/*
 * Tests for the pop game's difficulty. tuning turns a level into board settings, count_board moves
 * a Rating after each finished board, and deal and pick_color use those settings to build boards
 * and choose colours. The Rating tests cover step sizes, pinning, a long simulated run, JSON round
 * trips and error messages. counts, toggle_hold, step_level and adapt are checked for their
 * returned messages and their effect on the level and the pin. A seeded Rng makes every random
 * check repeatable.
 */
#include "core/pop/tune.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace kumiro::pop {
namespace {

TEST(Tuning, WholeLevels) {
    struct Row {
        double level;
        std::uint32_t colors, drop_every;
        double kindness, clump;
        std::uint32_t rows;
        double guide;
        double clock;  // 0: none
    };
    // Levels are clamped to 0..10, so -3 reads as level 0 and 42 as level 10. At 3.5, kindness
    // 0.25 and clump 0.525 sit halfway between the values for levels 3 and 4. From level 7 up,
    // guide drops by 45 a level and the clock shortens by about 7/3.
    const Row table[] = {
        {0, 4, 9, 0.6, 0.7, 5, 230, 0},      {1, 4, 8, 0.5, 0.65, 5, 230, 0},
        {2, 4, 8, 0.4, 0.6, 6, 230, 0},      {3, 4, 7, 0.3, 0.55, 6, 230, 0},
        {4, 5, 7, 0.2, 0.5, 7, 230, 0},      {5, 5, 6, 0.1, 0.45, 7, 230, 0},
        {6, 5, 5, 0.0, 0.4, 7, 230, 0},      {7, 6, 5, -0.1, 0.35, 8, 185, 12},
        {8, 6, 4, -0.2, 0.3, 8, 140, 9.67},  {9, 6, 4, -0.3, 0.25, 9, 95, 7.33},
        {10, 6, 3, -0.4, 0.2, 9, 50, 5},     {-3, 4, 9, 0.6, 0.7, 5, 230, 0},
        {42, 6, 3, -0.4, 0.2, 9, 50, 5},     {3.5, 5, 7, 0.25, 0.525, 6, 230, 0},
    };
    for (const Row& r : table) {
        const Tuning t = tuning(r.level);
        EXPECT_EQ(t.colors, r.colors) << r.level;
        EXPECT_EQ(t.drop_every, r.drop_every) << r.level;
        EXPECT_NEAR(t.kindness, r.kindness, 1e-9) << r.level;
        EXPECT_NEAR(t.clump, r.clump, 1e-9) << r.level;
        EXPECT_EQ(t.rows, r.rows) << r.level;
        EXPECT_NEAR(t.guide, r.guide, 1e-9) << r.level;
        if (r.clock == 0) {
            EXPECT_FALSE(t.clock) << r.level;
        } else {
            ASSERT_TRUE(t.clock) << r.level;
            // The tolerance is 0.005 because the expected clocks 9.67 and 7.33 are written to two
            // decimals.
            EXPECT_NEAR(*t.clock, r.clock, 0.005) << r.level;
        }
    }
}

TEST(Rating, StepsShrinkWithExperience) {
    struct Case {
        std::uint32_t boards;
        bool won;
        double level_before, level_after;
    };
    // The step is 0.5 + 3.5 * 0.65^boards, so it starts at 4 and shrinks toward 0.5. A win moves
    // the level up 0.35 of a step and a loss moves it down 0.65. With no boards yet, a win takes 3
    // to 3 + 1.4 = 4.4 and a loss takes it to 3 - 2.6 = 0.4. After one board the step is 2.775.
    const double late = 0.5 + 3.5 * std::pow(0.65, 40);
    const Case cases[] = {
        {0, true, 3, 4.4},
        {0, false, 3, 0.4},
        {1, true, 3, 3 + 0.35 * 2.775},
        {40, true, 5, 5 + 0.35 * late},
        {400, false, 5, 5 - 0.65 * late},
        {3, false, 0, 0},
        {3, true, 10, 10},
    };
    // The last two cases show the level held at 0 after a loss and at 10 after a win.
    for (const Case& c : cases) {
        Rating r;
        r.level = c.level_before;
        r.boards = c.boards;
        const double change = count_board(r, c.won);
        EXPECT_NEAR(r.level, c.level_after, 1e-9) << c.boards << " " << c.won;
        EXPECT_NEAR(change, c.level_after - c.level_before, 1e-9);
        EXPECT_EQ(r.boards, c.boards + 1);
        EXPECT_EQ(r.wins, c.won ? 1u : 0u);
        ASSERT_EQ(r.recent.size(), 1u);
        EXPECT_EQ(r.recent.back(), c.won);
    }
}

TEST(Rating, APinnedLevelStillCountsButDoesNotMove) {
    Rating r;
    r.level = 4;
    r.pinned = true;
    // A pinned rating returns a change of 0 but still counts the board. i % 3 != 0 wins at i = 1,
    // 2, 4, 5, 7, 8, 10 and 11, which gives eight wins in twelve.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(count_board(r, i % 3 != 0), 0);
    EXPECT_EQ(r.level, 4);
    EXPECT_EQ(r.boards, 12u);
    EXPECT_EQ(r.wins, 8u);
    ASSERT_EQ(r.recent.size(), recent_results);  // the two oldest fell off
    EXPECT_EQ(r.recent.front(), true);  // board 2
    EXPECT_EQ(r.recent.back(), true);   // board 11
}

// Up steps of 0.35 taken 65 % of the time balance down steps of 0.65 taken 35 % of the time. So
// the level drifts toward the point where p_win is 0.65.
TEST(Rating, SettlesWhereTwoInThreeAreWon) {
    // Boards won with a probability that falls as the level rises: the level settles where
    // the player wins 65 %.
    Rating r;
    Rng rng(8);
    double total = 0;
    int counted = 0;
    int won = 0;
    for (int i = 0; i < 20000; ++i) {
        const double p_win = std::clamp(1.0 - r.level / 10, 0.0, 1.0);  // 65 % at level 3.5
        const bool w = rng.unit() < p_win;
        count_board(r, w);
        // The first 1000 boards are skipped so the early large steps away from the starting level
        // of 3 do not bias the averages.
        if (i >= 1000) {
            total += r.level;
            ++counted;
            won += w;
        }
    }
    EXPECT_NEAR(total / counted, 3.5, 0.3);
    EXPECT_NEAR(double(won) / counted, 0.65, 0.02);
}

TEST(Rating, JsonKeepsItsFieldOrderAndRoundTrips) {
    Rating r;
    r.level = 4.4;
    r.boards = 7;
    r.wins = 5;
    r.pinned = true;
    r.recent = {true, false, true};
    // The fields come out in a fixed order, and an empty Rating shows its default level of 3.0.
    EXPECT_EQ(rating_json(r).dump(),
              R"({"level":4.4,"boards":7,"wins":5,"pinned":true,"recent":[true,false,true]})");
    EXPECT_EQ(parse_rating(rating_json(r).dump()), r);
    EXPECT_EQ(rating_json(Rating{}).dump(),
              R"({"level":3.0,"boards":0,"wins":0,"pinned":false,"recent":[]})");
}

TEST(Rating, JsonReadingDefaultsTolerantAndStrict) {
    struct Case {
        const char* text;
        bool ok;
        Rating expected;
    };
    Rating partial;
    partial.level = 7.5;
    partial.wins = 2;
    Rating clamped;
    clamped.level = 10;
    Rating trimmed;
    trimmed.recent = {false, true, true, true, true, true, true, true, true, true};
    // Missing fields keep the Rating{} defaults, and an unknown field such as colour is ignored. A
    // level of 99 is clamped to 10. The twelve recent results are cut to the newest ten, which
    // drops the leading true, true. Duplicate keys, wrong types, a negative or fractional board
    // count, 1 given as a boolean, a non-object and truncated text are all rejected.
    const Case cases[] = {
        {"{}", true, Rating{}},
        {R"({"wins":2,"level":7.5,"colour":"blue"})", true, partial},
        {R"({"level":99})", true, clamped},
        {R"({"recent":[true,true,false,true,true,true,true,true,true,true,true,true]})", true,
         trimmed},
        {R"({"level":1,"level":2})", false, {}},
        {R"({"level":"high"})", false, {}},
        {R"({"boards":-1})", false, {}},
        {R"({"boards":1.5})", false, {}},
        {R"({"pinned":1})", false, {}},
        {R"({"recent":[1]})", false, {}},
        {R"([1,2])", false, {}},
        {R"({"level":)", false, {}},
    };
    for (const Case& c : cases) {
        const auto r = parse_rating(c.text);
        if (c.ok) {
            ASSERT_TRUE(r) << c.text << ": " << r.error();
            EXPECT_EQ(*r, c.expected) << c.text;
        } else {
            EXPECT_FALSE(r) << c.text;
        }
    }
    // For a duplicate key, the error message must name the repeated field.
    EXPECT_NE(parse_rating(R"({"level":1,"level":2})").error().find("duplicate field `level`"),
              std::string::npos);
}

TEST(Rating, JsonMessagesNameTheFieldAndPlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"boards":-1})",
         "invalid value: integer `-1`, expected u32 in `boards` at line 1 column 12"},
        {R"({"recent":[true,1]})", "expected a boolean in `recent[1]`"},
        {R"([1,2])", "expected struct Rating"},
    };
    for (const Case& c : cases) {
        const auto r = parse_rating(c.text);
        ASSERT_FALSE(r) << c.text;
        // Messages are matched as substrings, so only the quoted part of each error is fixed.
        EXPECT_NE(r.error().find(c.message), std::string::npos) << r.error();
    }
}

TEST(Counting, OnlyForTheDriverWhoFiredAtLeastHalf) {
    struct Case {
        std::uint32_t own, all;
        bool counts;
    };
    // A board counts only when own is at least half of a nonzero all. So 1/2 and 2/3 count, while
    // 1/3, 5/11 and 0/0 do not.
    const Case cases[] = {{0, 0, false}, {0, 4, false}, {1, 1, true}, {1, 2, true},
                          {1, 3, false}, {2, 3, true},  {5, 11, false}};
    for (const Case& c : cases) EXPECT_EQ(counts(c.own, c.all), c.counts) << c.own << "/" << c.all;
}

TEST(Controls, HoldAdaptEasierHarder) {
    Rating r;
    r.level = 4.4;
    // Holding rounds the level to a whole number. Turning the hold off leaves that whole level in
    // place.
    EXPECT_EQ(toggle_hold(r), "HELD AT 4");
    EXPECT_EQ(r.level, 4);
    EXPECT_TRUE(r.pinned);
    EXPECT_EQ(toggle_hold(r), "ADAPTING");
    EXPECT_FALSE(r.pinned);
    EXPECT_EQ(r.level, 4);

    struct Case {
        double level;
        int by;
        const char* message;
        double after;
    };
    // The cases expect the level to be rounded to the nearest whole before the step, with a half
    // rounding up. So 4.6 becomes 5 + 1 = 6, 4.4 becomes 4 - 1 = 3, and 2.5 becomes 3 + 1 = 4. The
    // result stays within 0..10, and every step pins the rating until adapt releases it.
    const Case cases[] = {{4.6, +1, "NEXT BOARD: 6", 6}, {4.4, -1, "NEXT BOARD: 3", 3},
                          {10, +1, "NEXT BOARD: 10", 10}, {0.2, -1, "NEXT BOARD: 0", 0},
                          {2.5, +1, "NEXT BOARD: 4", 4}};
    for (const Case& c : cases) {
        Rating s;
        s.level = c.level;
        EXPECT_EQ(step_level(s, c.by), c.message);
        EXPECT_EQ(s.level, c.after);
        EXPECT_TRUE(s.pinned);
        EXPECT_EQ(adapt(s), "ADAPTING");
        EXPECT_FALSE(s.pinned);
    }
}

TEST(Deal, ShapesRowsAndColoursFollowTheLevel) {
    std::map<Shape, int> shapes;
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
        Rng rng(seed);
        // The seeds cycle the level through 0..10.
        const double level = double(seed % 11);
        const Deal d = deal(rng, false, level);
        ++shapes[d.shape];
        const Tuning t = tuning(level);
        EXPECT_LE(colors(d.board).size(), t.colors);
        EXPECT_TRUE(loose(d.board).empty());
        const auto all = cells(d.board);
        ASSERT_FALSE(all.empty());
        // The height is taken from the row of the last cell plus one, so this relies on cells
        // ending with the highest row.
        const auto rows = std::uint32_t(all.back().row + 1);
        EXPECT_LE(rows, d.shape == Shape::HangingGarden ? std::max(t.rows, 6u) : t.rows);
    }
    EXPECT_EQ(shapes.size(), 8u);
    // The expected shares assume 45 % of deals are split 60/40 between Scatter and Mirror, with
    // the other 55 % spread evenly over all eight shapes. For Scatter that is 0.27 + 0.06875.
    EXPECT_NEAR(shapes[Shape::Scatter] / 3000.0, 0.45 * 0.6 + 0.55 / 8, 0.03);
    EXPECT_NEAR(shapes[Shape::Mirror] / 3000.0, 0.45 * 0.4 + 0.55 / 8, 0.03);
}

TEST(Deal, ABigDropIsAHangingGardenOfAtLeastSixRows) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        Rng rng(seed);
        // A big drop always gives a HangingGarden. At level 0, where the tuned row count is 5, the
        // last cell lands on row 5, which makes six rows.
        const Deal d = deal(rng, true, 0);
        EXPECT_EQ(d.shape, Shape::HangingGarden);
        EXPECT_EQ(cells(d.board).back().row, 5) << seed;
    }
}

TEST(Deal, HighLevelsUseMoreColours) {
    int six = 0;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        Rng rng(seed);
        // Level 10 allows six colours, and more than half of these 100 deals must use all six.
        six += colors(deal(rng, false, 10).board).size() == 6;
    }
    EXPECT_GT(six, 50);
}

// Row 0 hidden under a full row 1: colour 2 is on the board but out of reach.
Board hidden_row() {
    Board b;
    for (int c = 0; c < 8; ++c) b.grid[0][c] = {1, 2};
    for (int c = 0; c < 7; ++c) b.grid[1][c] = {1, 1};
    return b;
}

TEST(PickColor, KindnessMatchesTheBoardAndHardnessAvoidsIt) {
    struct Case {
        double kindness;
        double reachable_share;  // expected share of colour 1
    };
    // kindness k > 0: k of the picks take an exposed colour, the rest split evenly.
    // kindness k < 0: -k avoid the reachable colour, the rest split evenly.
    const Case cases[] = {{0.6, 0.6 + 0.4 * 0.5}, {0.0, 0.5}, {-0.4, 0.6 * 0.5}};
    const Board b = hidden_row();
    for (const Case& c : cases) {
        // Each case restarts the same seed, so the cases differ only in kindness.
        Rng rng(21);
        int reachable = 0;
        const int n = 6000;
        for (int i = 0; i < n; ++i) {
            const auto color = pick_color(b, rng, c.kindness);
            ASSERT_TRUE(color == 1 || color == 2);
            reachable += color == 1;
        }
        EXPECT_NEAR(double(reachable) / n, c.reachable_share, 0.03) << c.kindness;
    }
}

TEST(PickColor, AnEmptyBoardTakesAnyColour) {
    Rng rng(2);
    std::array<int, 6> seen{};
    for (int i = 0; i < 600; ++i) {
        // On an empty board there is nothing exposed to match, so all six colours appear. Each
        // should come up near 100 times in 600 draws, well above the floor of 50.
        const auto c = pick_color(Board{}, rng, 0.6);
        ASSERT_LT(c, 6);
        ++seen[c];
    }
    for (int s : seen) EXPECT_GT(s, 50);
}

}  // namespace
}  // namespace kumiro::pop
