/*
 * Checks that the looping wave and grain helpers give the same value at x and at x + width for two
 * widths, so patterns meet across the wrap. It also checks that the wave really varies and that
 * neighbouring grain cells differ.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "art/kit/looping.hpp"

namespace kumiro::art {
namespace {

TEST(Looping, ValuesMeetThemselvesAcrossTheWrapAndStayInRange) {
    for (const std::int32_t width : {960, 1280}) {
        double peak = 0;
        for (std::int32_t x = -50; x < 50; ++x) {
            const double w = looping_wave(x, width, 7, 3.0, 2, 9);
            // A shift by one whole width must give the same wave, allowing only for rounding.
            EXPECT_NEAR(w, looping_wave(x + width, width, 7, 3.0, 2, 9), 1e-9) << x;
            EXPECT_LE(std::abs(w), 3.0);
            peak = std::max(peak, std::abs(w));
            EXPECT_EQ(looping_grain(x, 4, width, 11), looping_grain(x + width, 4, width, 11));
        }
        EXPECT_GT(peak, 0.1) << "the wave wobbles";
    }
    EXPECT_NE(looping_grain(3, 4, 960, 11), looping_grain(4, 4, 960, 11));
    EXPECT_EQ(looping_wave(5, 960, 7, 3.0, 4, 2), 0) << "no cycles, no wobble";
}

}  // namespace
}  // namespace kumiro::art
