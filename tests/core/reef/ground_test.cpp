#include "core/reef/ground.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace kumiro::reef {
namespace {

TEST(ReefGround, LookupsWrapAndClamp) {
    const Ground ground{{10, 20, 30, 40}, {14, 23, 40, 41}, 4};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        double x;
        double top, sand;
    };
    const Row rows[] = {
        {0, 10, 14},   {1.5, 20, 23},  {3.99, 40, 41},   {4, 10, 14},  // wraps at the width
        {9, 20, 23},   {-0.5, 40, 41}, {-1e-18, 10, 14},               // a hair below zero
        {nan, 10, 14}, {inf, 10, 14},  {-inf, 10, 14},                 // never out of range
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ground.top_at(row.x), row.top) << row.x;
        EXPECT_EQ(ground.sand_at(row.x), row.sand) << row.x;
    }
}

TEST(ReefGround, AWorldWiderThanItsProfileReadsTheLastColumn) {
    const Ground ground{{10, 20, 30}, {10, 20}, 6};
    EXPECT_EQ(ground.top_at(5.5), 30);
    EXPECT_EQ(ground.sand_at(2.5), 20);
    EXPECT_EQ(ground.top_at(7), 20);  // wraps first: 7 is column 1
}

TEST(ReefGround, EmptyProfilesAndWorlds) {
    const Ground empty;
    EXPECT_EQ(empty.top_at(3), 0);
    EXPECT_EQ(empty.sand_at(-3), 0);
    EXPECT_FALSE(empty.crack_at(3));
    // Without a width nothing wraps, and x still lands on a column.
    const Ground no_width{{10, 20, 30}, {10, 20, 30}, 0};
    EXPECT_EQ(no_width.top_at(1), 20);
    EXPECT_EQ(no_width.top_at(-5), 10);
    EXPECT_EQ(no_width.top_at(50), 30);
}

TEST(ReefGround, ACrackIsRockMoreThanThreeAboveTheSand) {
    const Ground ground{{10, 10, 10, 10}, {14, 13, 10, 30}, 4};
    EXPECT_TRUE(ground.crack_at(0));   // 4 px
    EXPECT_FALSE(ground.crack_at(1));  // exactly 3 px
    EXPECT_FALSE(ground.crack_at(2));
    EXPECT_TRUE(ground.crack_at(7.5));  // wraps to column 3
}

}  // namespace
}  // namespace kumiro::reef
