// The view the reef's creatures live in: what is out of sight, and where newcomers go.
#include <gtest/gtest.h>

#include "core/reef/view.hpp"
#include "core/rng.hpp"

namespace kumiro::reef {
namespace {

// Each case gives a view as left, right and world width. A point is out of sight only when more
// than 30 px past the nearer edge, measured round the seam.
TEST(ReefView, OutOfSightIsMoreThanThirtyPixelsPastAnEdgeTheShortWayRound) {
    struct Case {
        const char* what;
        View view;
        double x;
        bool out;
    };
    // In a 640 world, 680 wraps to 40, so x 30 is in view, x 71 is 31 px past it, and x 569 is 31
    // px left of 600. A right edge of 40 below a left of 600 gives the same view.
    const Case cases[] = {
        {"the middle", {300, 500, 640}, 400, false},
        {"30 px past the right edge", {300, 500, 640}, 530, false},
        {"31 px past the right edge", {300, 500, 640}, 531, true},
        {"30 px past the left edge", {300, 500, 640}, 270, false},
        {"31 px past the left edge", {300, 500, 640}, 269, true},
        {"across the seam, in view", {600, 680, 640}, 30, false},
        {"across the seam, past the right edge", {600, 680, 640}, 71, true},
        {"across the seam, past the left edge", {600, 680, 640}, 569, true},
        {"a right edge below the left wraps round", {600, 40, 640}, 30, false},
        {"a right edge below the left, past it", {600, 40, 640}, 71, true},
        {"a view wider than the world sees it all", {0, 900, 640}, 320, false},
    };
    for (const Case& c : cases) EXPECT_EQ(out_of_sight(c.view, c.x), c.out) << c.what;
}

// For the view 0 to 480, out of sight leaves only x between 510 and 610, a 100 px band, and
// unseen_x must land in it every time.
TEST(ReefView, NewcomersAreAlwaysPutOutOfSightAndInTheWorld) {
    const View views[] = {{300, 500, 640}, {600, 680, 640}, {600, 40, 640}, {0, 480, 640}};
    Rng rng(3);
    for (const View& view : views) {
        for (int i = 0; i < 500; ++i) {
            const double x = unseen_x(rng, view);
            EXPECT_GE(x, 0);
            EXPECT_LT(x, view.width);
            EXPECT_TRUE(out_of_sight(view, x)) << view.left << ".." << view.right << ": " << x;
        }
    }
}

}  // namespace
}  // namespace kumiro::reef
