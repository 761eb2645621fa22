/*
 * Tests the window-scale rules. scale_steps lists the sizes offered for a display scale.
 * nearest_step and clamp_scale bring any scale onto or within that range. window_points and
 * initial_window_points size the window. device_pixels chooses between drawing directly at a whole
 * multiple and drawing through an offscreen buffer. scale_text formats the size labels.
 */
#include "app/rules/scale.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace kumiro {
namespace {

TEST(ScaleSteps, DependOnTheDisplayScale) {
    struct Case {
        float display;
        std::vector<float> steps;
    };
    // Display scales below 1 and NaN give the whole steps 1 to 3. A display scale of 1.5 or 2 adds
    // 0.5, 0.75 and the halves. A display scale of 4 adds the quarters.
    const Case cases[] = {
        {1.0f, {1, 2, 3}},
        {0.5f, {1, 2, 3}},  // raised to 1
        {1.25f, {1, 2, 3}},
        {2.0f, {0.5f, 0.75f, 1, 1.5f, 2, 2.5f, 3}},
        {1.5f, {0.5f, 0.75f, 1, 1.5f, 2, 2.5f, 3}},  // rounds to 2
        {4.0f, {0.5f, 0.75f, 1, 1.25f, 1.5f, 1.75f, 2, 2.25f, 2.5f, 2.75f, 3}},
        {std::numeric_limits<float>::quiet_NaN(), {1, 2, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(scale_steps(c.display), c.steps) << c.display;
}

TEST(ScaleSteps, AnAbsurdDisplayScaleStaysWithinTheMenusCodes) {
    const auto steps = scale_steps(1e9f);
    // The list is capped at 2 + 2 × 16 + 1 = 35 entries, running from MIN_SCALE to MAX_SCALE.
    EXPECT_EQ(steps.size(), 2u + 2 * 16 + 1);
    EXPECT_EQ(steps.front(), MIN_SCALE);
    EXPECT_EQ(steps.back(), MAX_SCALE);
}

TEST(ScaleSteps, NearestIsTheFirstOfEquals) {
    const std::vector<float> steps = scale_steps(2.0f);
    struct Case {
        float scale;
        std::size_t index;
    };
    // Ties go to the lower index: 0.625 sits halfway between 0.5 and 0.75 and picks index 0, and
    // 1.25 picks index 2 (which is 1). Scales past either end pick that end.
    for (const Case c : {Case{0.1f, 0}, Case{0.625f, 0}, Case{0.8f, 1}, Case{1.25f, 2},
                         Case{2.0f, 4}, Case{5.0f, 6}}) {
        EXPECT_EQ(nearest_step(steps, c.scale), c.index) << c.scale;
    }
    EXPECT_EQ(nearest_step(scale_steps(1.0f), clamp_scale(0.1f)), 0u);
    EXPECT_EQ(scale_steps(1.0f)[nearest_step(scale_steps(1.0f), clamp_scale(0.1f))], 1.0f);
}

TEST(ClampScale, KeepsTheWindowBetweenHalfAndTriple) {
    EXPECT_EQ(clamp_scale(5), MAX_SCALE);
    EXPECT_EQ(clamp_scale(0.1f), MIN_SCALE);
    EXPECT_EQ(clamp_scale(1.5f), 1.5f);
}

TEST(WindowPoints, StartTruncatesAndResizesRound) {
    const Size scene{241, 181};
    // 241 × 1.5 = 361.5 and 181 × 1.5 = 271.5. The starting size truncates these to 361×271, while
    // a resize rounds them to 362×272.
    EXPECT_EQ(initial_window_points(scene, 1.5f), (WindowPoints{361, 271}));
    EXPECT_EQ(window_points(scene, 1.5f), (WindowPoints{362, 272}));
    EXPECT_EQ(window_points({240, 180}, 0.75f), (WindowPoints{180, 135}));
}

TEST(DevicePixels, WholeMultiplesDrawDirectlyOthersGoOffscreen) {
    const Size scene{240, 180};
    struct Case {
        std::uint32_t output;
        DevicePixels expected;
    };
    // The multiple is output width / 240. A ratio within 0.01 of a whole number draws directly, as
    // with 482 → 2.008. Otherwise the next whole multiple is drawn offscreen at scene size times
    // that multiple: 360 → 1.5 → 2, giving 480×360. The multiple is never below 1.
    const Case cases[] = {
        {480, {2, false, {}}},      {482, {2, false, {}}},  // 2.008 is within 0.01 of 2
        {721, {3, false, {}}},      {360, {2, true, {480, 360}}}, {180, {1, true, {240, 180}}},
        {0, {1, false, {}}},  // a window with no width still draws at one pixel
        {2, {1, false, {}}},  // within 0.01 of 0: at least one pixel
        {3, {1, true, {240, 180}}},
    };
    for (const Case& c : cases) EXPECT_EQ(device_pixels(c.output, scene), c.expected) << c.output;
}

TEST(ScaleText, WholeNumbersHaveNoDecimals) {
    // Whole numbers have no decimal point, and fractions use only the digits they need.
    EXPECT_EQ(scale_text(2.0f), "2");
    EXPECT_EQ(scale_text(1.5f), "1.5");
    EXPECT_EQ(scale_text(0.75f), "0.75");
    EXPECT_EQ(scale_text(0.1f), "0.1");
}

}  // namespace
}  // namespace kumiro
