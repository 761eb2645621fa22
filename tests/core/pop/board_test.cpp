/*
 * Checks the bubble board's geometry and rules: where cell centres sit, which cells neighbour each
 * other, how a point snaps to a cell, how a traced shot bounces and stops, what placing a bubble
 * pops and drops, how danger is measured and how generated boards look. Boards are set up either
 * by writing grid and drop directly or with the with and column_to helpers. Every random test
 * seeds its own Rng, so each run sees the same boards and shots.
 */
#include "core/pop/board.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/support/boards.hpp"

namespace kumiro::pop {
namespace {

using boards::column_to;
using boards::with;

// Even rows start at x 16 and odd rows at x 24, with columns 16 apart. Rows sit 14 apart below y
// 24, and each step of drop lowers every row by another 14. For row 2, column 3 with drop 2: x is
// 16 + 3 * 16 = 64 and y is 24 + 2 * 14 + 2 * 14 = 80.
TEST(Board, CellCentresFollowTheHexGridAndTheCeiling) {
    struct Case {
        int row, col;
        std::uint64_t drop;
        double x, y;
    };
    const Case cases[] = {
        {0, 0, 0, 16, 24}, {0, 7, 0, 128, 24}, {1, 0, 0, 24, 38},
        {1, 6, 0, 120, 38}, {17, 0, 0, 24, 262}, {2, 3, 2, 64, 80},
    };
    for (const auto& c : cases) {
        Board b;
        b.drop = c.drop;
        const Point p = cell_center(b, c.row, c.col);
        EXPECT_EQ(p.x, c.x) << c.row << "," << c.col;
        EXPECT_EQ(p.y, c.y) << c.row << "," << c.col;
    }
}

// Neighbours come in a fixed order: left, right, the pair above, then the pair below, leaving out
// any that fall off the grid. Which pair a cell touches depends on its row's parity: (2,3) touches
// (1,2) and (1,3), while (1,0) touches (0,0) and (0,1). Row 17 is the bottom row, so it has no
// neighbours below.
TEST(Board, NeighboursKeepOnlyValidPositionsInOrder) {
    struct Case {
        int row, col;
        std::vector<Spot> expected;
    };
    const Case cases[] = {
        {0, 0, {{0, 1}, {1, 0}}},
        {1, 0, {{1, 1}, {0, 0}, {0, 1}, {2, 0}, {2, 1}}},
        {1, 6, {{1, 5}, {0, 6}, {0, 7}, {2, 6}, {2, 7}}},
        {2, 3, {{2, 2}, {2, 4}, {1, 2}, {1, 3}, {3, 2}, {3, 3}}},
        {17, 0, {{17, 1}, {16, 0}, {16, 1}}},
    };
    for (const auto& c : cases) {
        const auto n = neighbours(c.row, c.col);
        EXPECT_EQ(std::vector<Spot>(n.begin(), n.end()), c.expected) << c.row << "," << c.col;
    }
    // Odd rows are one cell shorter, so column 7 exists only on even rows.
    EXPECT_FALSE(valid(1, 7));
    EXPECT_TRUE(valid(0, 7));
    EXPECT_FALSE(valid(board_rows, 0));
    EXPECT_FALSE(valid(-1, 0));
}

TEST(Board, SnapPicksTheNearestFreeCellThatHangs) {
    struct Case {
        const char* what;
        Board board;
        double x, y;
        Spot expected;
    };
    Board lowered;
    lowered.drop = 2;
    // The point (20,31) is sqrt(65) from both (0,0) at (16,24) and (1,0) at (24,38). The point
    // (64,37) lies midway between (1,2) and (1,3), which both hang under (0,3); the answer is
    // (1,2). With drop 2, the row-0 centre moves down to y 52.
    const Case cases[] = {
        {"empty board at a row-0 centre", Board{}, 16, 24, {0, 0}},
        {"equal distance: the ceiling beats a cell hanging on nothing", Board{}, 20, 31, {0, 0}},
        {"an occupied cell is never answered", with({{0, 0, 1}}), 16, 24, {0, 1}},
        {"under a bubble", with({{0, 3, 1}}), 64, 37, {1, 2}},
        {"far below the grid", Board{}, 40, 1000, {17, 0}},
        {"ceiling came down", lowered, 16, 24 + 28, {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(snap(c.board, c.x, c.y), c.expected) << c.what;

    // With every candidate row full the estimate's first cell is answered, occupied or not.
    Board full;
    for (int r = 0; r < 3; ++r) {
        for (int col = 0; col < board_columns; ++col) full.grid[r][col] = {1, 2};
    }
    // The estimated row is round((38 - 24) / 14) = 1, and rows 0 to 2 are all full, so (1,0) comes
    // back even though it is taken.
    EXPECT_EQ(snap(full, 16, 38), (Spot{1, 0}));
}

TEST(Board, SnapNeverAnswersAnOccupiedCellWhileOneIsFree) {
    Rng rng(5);
    for (int i = 0; i < 200; ++i) {
        const Board b = generate(rng, Shape::Scatter, std::vector<std::uint8_t>{0, 1, 2, 3}, 9, 0.5);
        // x covers 16 to 128, the span from the first column's centre to the last; y covers 20 to
        // 160.
        const double x = 16 + 112 * rng.unit();
        const double y = 20 + 140 * rng.unit();
        const Spot s = snap(b, x, y);
        // The rows looked at: the nearest row and its neighbours.
        const int e = std::max(int(std::round((y - 24) / 14)), 0);
        bool free = false;
        for (int r = std::max(e - 1, 0); r <= std::min(e + 1, board_rows - 1); ++r) {
            for (int c = 0; c < board_columns - r % 2; ++c) free = free || !occupied(b, r, c);
        }
        // Only when some cell in the rows looked at is empty must snap avoid the occupied ones.
        if (free) {
            EXPECT_FALSE(occupied(b, s.row, s.col)) << x << "," << y;
        }
    }
}

TEST(Board, StraightUpIntoAnEmptyBoardSticksToTheCeiling) {
    // From the launcher at (72,262), angle 0 goes straight up. The trace holds only the start and
    // the stopping point, which is at most 1.5 above the row-0 line at y 24.
    const Trace t = trace(Board{}, 72, 262, 0);
    ASSERT_EQ(t.points.size(), 2u);
    EXPECT_EQ(t.cell.row, 0);
    EXPECT_LE(t.points.back().y, 24.0);
    EXPECT_GT(t.points.back().y, 24.0 - 1.5);
    EXPECT_DOUBLE_EQ(t.points.back().x, 72);
}

TEST(Board, ShotsBounceOffTheWalls) {
    struct Case {
        double angle;
        double wall;
    };
    // Negative angles head left to the wall at x 16 and positive ones right to x 128; the second
    // trace point is the bounce itself.
    for (const auto c : {Case{-0.8, 16}, Case{0.8, 128}, Case{-1.36, 16}, Case{1.2, 128}}) {
        const Trace t = trace(Board{}, 72, 262, c.angle);
        ASSERT_GE(t.points.size(), 3u) << c.angle;
        EXPECT_EQ(t.points[1].x, c.wall) << c.angle;
        for (const Point& p : t.points) {
            EXPECT_GE(p.x, 16.0);
            EXPECT_LE(p.x, 128.0);
        }
        // After the first bounce the shot heads back towards the middle.
        const Point& after = t.points[2];
        EXPECT_LT(std::abs(after.x - 72), std::abs(c.wall - 72) + 1e-9) << c.angle;
        EXPECT_EQ(t.cell.row, 0) << c.angle;
    }
}

TEST(Board, ShotsStopOnContactWithABubble) {
    const Board b = with({{0, 3, 1}});
    // Going straight up under the bubble at (64,24), the shot stops once it is less than 13.5
    // below that centre, by no more than 1.5. It then snaps to (1,2), one of the two cells under
    // (0,3).
    const Trace t = trace(b, 64, 262, 0);
    ASSERT_EQ(t.points.size(), 2u);
    EXPECT_LT(t.points.back().y, 24 + 13.5);
    EXPECT_GE(t.points.back().y, 24 + 13.5 - 1.5);
    EXPECT_EQ(t.cell, (Spot{1, 2}));
}

TEST(Board, PlaceBurstsGroupsOfThreeAndDropsWhatHangsFromThem) {
    // Two reds on the ceiling, a chain hanging only from them, and a bubble held by another colour.
    Board b = with({{0, 2, 0}, {0, 3, 0}, {1, 2, 1}, {2, 2, 2}, {0, 6, 3}, {1, 5, 4}});
    // The red lands at (0,4) and joins (0,3) and (0,2), and popped lists the landing first. (1,2)
    // hung only from those two reds and (2,2) only from (1,2), so both drop. (1,5) stays because
    // (0,6) still holds it.
    const Outcome o = place(b, {0, 4}, 0);
    EXPECT_EQ(o.landed, (Spot{0, 4}));
    const std::vector<Bubble> popped = {{0, 4, 0}, {0, 3, 0}, {0, 2, 0}};
    EXPECT_EQ(o.popped, popped);
    const std::vector<Bubble> dropped = {{1, 2, 1}, {2, 2, 2}};
    EXPECT_EQ(o.dropped, dropped);
    EXPECT_EQ(b, with({{0, 6, 3}, {1, 5, 4}}));
}

TEST(Board, PlaceWithoutAGroupOfThreeOnlyAdds) {
    struct Case {
        Board board;
        Spot at;
        std::size_t popped;
    };
    const Case cases[] = {
        {with({{0, 0, 2}}), {0, 1}, 0},             // joins one: nothing bursts
        {with({{0, 0, 2}, {0, 1, 2}}), {0, 2}, 3},  // joins two: all three burst
        {with({{0, 0, 2}, {0, 1, 3}}), {0, 2}, 0},
    };
    for (const auto& c : cases) {
        Board b = c.board;
        const Outcome o = place(b, c.at, 2);
        EXPECT_EQ(o.popped.size(), c.popped);
        // When nothing pops, the new bubble stays on the board and nothing drops.
        if (c.popped == 0) {
            EXPECT_TRUE(o.dropped.empty());
            EXPECT_TRUE(occupied(b, c.at.row, c.at.col));
        }
    }
}

TEST(Board, GroupAndLoose) {
    // (1,1) has another colour, so the group from (0,0) stops at three. (3,3) and (4,3) touch only
    // each other and never row 0, so loose lists them. An empty or out-of-range start gives an
    // empty group.
    const Board b = with({{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 2}, {3, 3, 1}, {4, 3, 1}});
    EXPECT_EQ(group(b, 0, 0), (std::vector<Spot>{{0, 0}, {0, 1}, {1, 0}}));
    EXPECT_TRUE(group(b, 5, 5).empty());
    EXPECT_TRUE(group(b, -1, 0).empty());
    EXPECT_TRUE(group(b, 0, 99).empty());
    EXPECT_EQ(loose(b), (std::vector<Spot>{{3, 3}, {4, 3}}));
}

TEST(Board, DangerMeasuresTheLowestBubble) {
    // A lone bubble at row 0 gives 16/226, and each lower row adds 14/226. A lowest bubble at row
    // 15, or at row 13 with the ceiling two rows down, reaches 226/226 = 1.0 without losing; row
    // 16 loses.
    EXPECT_EQ(danger(Board{}), 0);
    EXPECT_DOUBLE_EQ(danger(column_to(15)), 1.0);
    EXPECT_FALSE(lost(column_to(15)));
    EXPECT_TRUE(lost(column_to(16)));
    Board lowered = column_to(13);
    lowered.drop = 2;
    EXPECT_DOUBLE_EQ(danger(lowered), 1.0);
    EXPECT_DOUBLE_EQ(danger(with({{0, 0, 1}})), 16.0 / 226);
}

TEST(Board, CellsColorsAndExposed) {
    Board b;
    // Row 0 holds eight bubbles and row 1 holds seven, 15 in all. colors answers each colour once,
    // in ascending order. Only the seven bubbles of the lower row count as exposed.
    for (int c = 0; c < board_columns; ++c) b.grid[0][c] = {1, 4};
    for (int c = 0; c < board_columns - 1; ++c) b.grid[1][c] = {1, 1};
    EXPECT_EQ(cells(b).size(), 15u);
    EXPECT_EQ(colors(b), (std::vector<std::uint8_t>{1, 4}));
    for (const Bubble& e : exposed(b)) EXPECT_EQ(e.row, 1);
    EXPECT_EQ(exposed(b).size(), 7u);
}

TEST(Generate, EveryShapeHangsFromTheCeilingInTheGivenColours) {
    const std::vector<std::uint8_t> palette = {5, 2, 0, 3};
    // For every shape and 30 seeds, a board asked for 9 rows stays above row 9, uses only the
    // palette's colours, starts with the ceiling undropped, has nothing loose and is not empty.
    for (int s = 0; s < shape_count; ++s) {
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            Rng rng(seed);
            const Board b = generate(rng, Shape(s), palette, 9, 0.4);
            EXPECT_TRUE(loose(b).empty()) << shape_name(Shape(s));
            EXPECT_FALSE(empty(b)) << shape_name(Shape(s));
            EXPECT_EQ(b.drop, 0u);
            for (const Bubble& x : cells(b)) {
                EXPECT_LT(x.row, 9);
                EXPECT_NE(std::find(palette.begin(), palette.end(), x.color), palette.end());
            }
        }
    }
}

TEST(Generate, AtMostFourteenRowsAndOneColourStaysOne) {
    for (int s = 0; s < shape_count; ++s) {
        Rng rng(9);
        // Asking for 30 rows still stops above row 14, and a one-colour palette gives a one-colour
        // board. Asking for 0 rows gives an empty board.
        const Board b = generate(rng, Shape(s), std::vector<std::uint8_t>{4}, 30, 0.2);
        EXPECT_EQ(colors(b), (std::vector<std::uint8_t>{4})) << shape_name(Shape(s));
        for (const Bubble& x : cells(b)) EXPECT_LT(x.row, 14) << shape_name(Shape(s));
    }
    Rng rng(3);
    EXPECT_TRUE(empty(generate(rng, Shape::Stripes, std::vector<std::uint8_t>{1, 2}, 0, 0.5)));
}

TEST(Generate, ShapesHaveTheirLook) {
    const std::vector<std::uint8_t> palette = {0, 1, 2, 3, 4};
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // Clump 1 leaves the patterned shapes without odd bubbles.
        Rng rng(seed);
        // Stripes come in pairs of rows that share one colour, and each pair differs from the pair
        // above it. Only 7 columns are compared because odd rows have no eighth.
        const Board stripes = generate(rng, Shape::Stripes, palette, 8, 1.0);
        for (int r = 0; r < 8; r += 2) {
            const auto row_color = stripes.grid[r][0].color;
            for (int c = 0; c < 7; ++c) {
                EXPECT_EQ(stripes.grid[r][c].color, row_color);
                EXPECT_EQ(stripes.grid[r + 1][c].color, row_color);
            }
            if (r > 0) {
                EXPECT_NE(row_color, stripes.grid[r - 2][0].color);
            }
        }

        const Board mirror = generate(rng, Shape::Mirror, palette, 9, 0.5);
        for (int r = 0; r < 9; ++r) {
            // Each row reads the same from both ends across its own width, 8 on even rows and 7 on
            // odd ones.
            const int w = board_columns - r % 2;
            for (int i = 0; i < w / 2; ++i) EXPECT_EQ(mirror.grid[r][i], mirror.grid[r][w - 1 - i]);
        }

        // The garden's row 0 is all one colour, and no bubble below row 0 shares that colour.
        const Board garden = generate(rng, Shape::HangingGarden, palette, 8, 0.5);
        const auto top = garden.grid[0][0].color;
        for (int c = 0; c < board_columns; ++c) EXPECT_EQ(garden.grid[0][c].color, top);
        for (const Bubble& x : cells(garden)) {
            if (x.row > 0) {
                EXPECT_NE(x.color, top);
            }
        }

        const Board pillars = generate(rng, Shape::Pillars, palette, 8, 1.0);
        // From row 2 down, the pillars leave column 2 empty on even rows and column 1 empty on odd
        // rows.
        for (int r = 2; r < 8; ++r) {
            EXPECT_FALSE(occupied(pillars, r, r % 2 == 0 ? 2 : 1)) << "gap at row " << r;
        }

        const Board pyramid = generate(rng, Shape::Pyramid, palette, 9, 0.5);
        // The tip: one bubble in row 7, under the middle pair of row 6.
        EXPECT_EQ(cells(pyramid).back().spot(), (Spot{7, 3}));
        // The rows shrink by one from 8 down to the single tip, 36 bubbles in all.
        EXPECT_EQ(cells(pyramid).size(), 8u + 7 + 6 + 5 + 4 + 3 + 2 + 1);
    }
}

TEST(Generate, SameSeedSameBoard) {
    const std::vector<std::uint8_t> palette = {1, 2, 3, 4, 5};
    for (int s = 0; s < shape_count; ++s) {
        Rng a(77), b(77);
        // Equal seeds give equal boards and leave both generators in the same state, so generation
        // draws exactly the same random numbers each time.
        EXPECT_EQ(generate(a, Shape(s), palette, 8, 0.3), generate(b, Shape(s), palette, 8, 0.3));
        EXPECT_EQ(a.state(), b.state());
    }
}

}  // namespace
}  // namespace kumiro::pop
