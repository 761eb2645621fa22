#include "app/rules/placement.hpp"

#include <gtest/gtest.h>

namespace kumiro {
namespace {

TEST(Placement, PositionsRoundHalvesAwayFromZeroAndSizesStayExact) {
    struct Case {
        double x, y, scale;
        float want_x, want_y;
    };
    const Case cases[] = {
        {10.4, 3.5, 2, 21, 7},    // 20.8 → 21, 7 stays
        {2.5, -2.5, 1, 3, -3},    // halves go away from zero on both sides
        {-0.25, 0.25, 2, -1, 1},  // -0.5 → -1, 0.5 → 1
        {-1.2, 1.2, 3, -4, 4},    // -3.6 → -4, 3.6 → 4
        {0.49, -0.49, 1, 0, 0},   // below a half goes to zero
        {7, 9, 1.5, 11, 14},      // 10.5 → 11, 13.5 → 14
    };
    for (const Case& c : cases) {
        const DeviceRect sprite = place(Draw::sprite(0, Rect{4, 5, 3, 2}, c.x, c.y), c.scale);
        EXPECT_EQ(sprite, (DeviceRect{c.want_x, c.want_y, float(3 * c.scale), float(2 * c.scale)}))
            << c.x << "," << c.y << " at " << c.scale;
    }
}

TEST(Placement, EachKindTakesItsOwnSize) {
    const DeviceRect fill = place(Draw::fill(1, 2, 3, 4, 0.5, 1, 2.5, 0.75), 2);
    EXPECT_EQ(fill, (DeviceRect{1, 2, 5, 1.5f}));
    // A fractional scale stretches sizes exactly instead of rounding them.
    const DeviceRect stretched = place(Draw::sprite(0, Rect{0, 0, 3, 1}, 0, 0), 1.5);
    EXPECT_EQ(stretched, (DeviceRect{0, 0, 4.5f, 1.5f}));
    const DeviceRect canvas = place(Draw::canvas_at(2, 1.25, 3), 4, 10, 20);
    EXPECT_EQ(canvas, (DeviceRect{5, 12, 40, 80}));
}

TEST(Placement, ASpriteWithASizeOfItsOwnIsDrawnAtThatSize) {
    struct Case {
        double w, h, scale;
        float want_w, want_h;
    };
    const Case cases[] = {
        {0, 0, 2, 6, 4},        // no size: the source's own
        {12, 0, 1, 3, 2},       // half a size is none
        {0, 8, 1, 3, 2},
        {12, 8, 1, 12, 8},      // four times the source
        {12, 8, 2, 24, 16},
        {9, 6, 1.5, 13.5f, 9},  // three times, at a fractional scale
    };
    for (const Case& c : cases) {
        Draw d = Draw::sprite(0, Rect{4, 5, 3, 2}, 2.5, 1);
        d.w = c.w;
        d.h = c.h;
        // The corner is placed as for any sprite: the size never moves it.
        EXPECT_EQ(place(d, c.scale),
                  (DeviceRect{round_device(float(2.5 * c.scale)), round_device(float(c.scale)), c.want_w,
                              c.want_h}))
            << c.w << " x " << c.h << " at " << c.scale;
    }
}

TEST(Placement, RoundingHappensInSinglePrecision) {
    // 2.4999999999 rounds to 2 in double precision, but it is the float 2.5, and the
    // renderer rounds floats.
    EXPECT_EQ(place(Draw::sprite(0, Rect{}, 2.4999999999, 0), 1).x, 3.0f);
}

}  // namespace
}  // namespace kumiro
