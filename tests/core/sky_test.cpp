#include "core/sky.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace kumiro {
namespace {

// The street's stops, in its order.
const std::vector<LightStop> street_stops = {
    {"dawn", 236, 220, 228, 0.3},
    {"day", 250, 250, 255, 0.0},
    {"dusk", 255, 255, 255, 0.35},
    {"night", 122, 132, 178, 1.0},
};
// Palettes deliberately in another order than the stops, so indices come from names.
const std::vector<std::string> palettes = {"night", "day", "dusk", "dawn"};

Light at(double hour, const std::vector<LightStop>& stops = street_stops) {
    return light_with(stops, palettes, hour);
}

void expect_same(const Light& a, const Light& b, double hour) {
    EXPECT_EQ(a.first, b.first) << hour;
    EXPECT_EQ(a.second, b.second) << hour;
    EXPECT_NEAR(a.mix, b.mix, 1e-9) << hour;
    EXPECT_NEAR(a.darkness, b.darkness, 1e-9) << hour;
    EXPECT_NEAR(a.lamps, b.lamps, 1e-9) << hour;
    EXPECT_NEAR(a.stars, b.stars, 1e-9) << hour;
    EXPECT_EQ(a.tint, b.tint) << hour;
}

TEST(Light, MiddayIsPlainDay) {
    const Light light = at(12.0);
    EXPECT_EQ(light.first, 1u);
    EXPECT_EQ(light.second, 1u);
    EXPECT_EQ(light.mix, 0);
    EXPECT_EQ(light.darkness, 0);
    EXPECT_EQ(light.stars, 0);
    EXPECT_NEAR(light.lamps, 0.02, 1e-12);
    EXPECT_EQ(light.tint, (Rgb{250, 250, 255}));
}

TEST(Light, BlendsAcrossASegmentWithSmoothstep) {
    struct Case {
        double hour;
        std::uint32_t first, second;
        double mix, darkness, stars;
        Rgb tint;
    };
    const Case cases[] = {
        // Halfway from night to dawn: t = 0.5.
        {5.125, 0, 3, 0.5, 0.65, 0.375, Rgb{179, 176, 203}},
        // A quarter of the way from day to dusk: f = 0.25, t = 0.15625.
        {16.875, 1, 2, 0.15625, 0.35 * 0.15625, 0, Rgb{251, 251, 255}},
        // Holding segments never mix.
        {6.0, 3, 3, 0, 0.3, 0, Rgb{236, 220, 228}},
        {2.0, 0, 0, 0, 1.0, 1.0, Rgb{122, 132, 178}},
        {18.5, 2, 2, 0, 0.35, 0, Rgb{255, 255, 255}},
        // Segment ends belong to the earlier row: at 5.75 night-to-dawn is complete.
        {5.75, 0, 3, 1.0, 0.3, 0, Rgb{236, 220, 228}},
        {0.0, 0, 0, 0, 1.0, 1.0, Rgb{122, 132, 178}},
    };
    for (const Case& c : cases) {
        const Light light = at(c.hour);
        EXPECT_EQ(light.first, c.first) << c.hour;
        EXPECT_EQ(light.second, c.second) << c.hour;
        EXPECT_NEAR(light.mix, c.mix, 1e-12) << c.hour;
        EXPECT_NEAR(light.darkness, c.darkness, 1e-12) << c.hour;
        EXPECT_NEAR(light.stars, c.stars, 1e-12) << c.hour;
        EXPECT_EQ(light.tint, c.tint) << c.hour;
    }
}

TEST(Light, LampsFollowTheirOwnCurve) {
    struct Case {
        double hour;
        double lamps;
    };
    const Case cases[] = {
        {0, 0.25},   {1, 0.175},     {4.5, 0.04},          {5, 0.1}, {12, 0.02}, {19, 0.45},
        {20.5, 0.7}, {23.75, 0.315}, {23.999999999, 0.25},
    };
    for (const Case& c : cases) EXPECT_NEAR(at(c.hour).lamps, c.lamps, 1e-6) << c.hour;
}

TEST(Light, HoursWrapAroundTheDay) {
    const std::pair<double, double> same[] = {
        {25.0, 1.0}, {-1.0, 23.0}, {24.0, 0.0}, {48 + 17.25, 17.25}, {-24 * 3 + 5.5, 5.5},
    };
    for (const auto& [hour, wrapped] : same) expect_same(at(hour), at(wrapped), hour);
}

TEST(Light, MissingStopsAreWhiteWithoutDarkness) {
    std::vector<LightStop> no_dusk;
    for (const LightStop& stop : street_stops)
        if (stop.name != "dusk") no_dusk.push_back(stop);

    const Light holding = at(18.5, no_dusk);
    EXPECT_EQ(holding.tint, (Rgb{255, 255, 255}));
    EXPECT_EQ(holding.darkness, 0);
    EXPECT_EQ(holding.first, 2u);  // the palette is still found by the segment's name

    // Halfway from dusk to night: halfway from white and 0 to the night stop.
    const Light fading = at(19.375, no_dusk);
    EXPECT_NEAR(fading.darkness, 0.5, 1e-12);
    EXPECT_EQ(fading.tint, (Rgb{189, 194, 217}));  // 188.5, 193.5, 216.5 rounded up

    // Without stops and palettes everything still has an answer.
    const Light bare = light_with({}, {}, 12);
    EXPECT_EQ(bare.first, 0u);
    EXPECT_EQ(bare.tint, (Rgb{255, 255, 255}));
}

TEST(Light, AnHourThatIsNotANumberIsDeepNight) {
    for (double hour :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        const Light light = at(hour);
        EXPECT_EQ(light.first, 0u);
        EXPECT_EQ(light.second, 0u);
        EXPECT_EQ(light.mix, 0);
        EXPECT_EQ(light.darkness, 1.0);
        EXPECT_EQ(light.lamps, 0.25);
        EXPECT_EQ(light.stars, 1.0);
        EXPECT_EQ(light.tint, (Rgb{122, 132, 178}));
    }
}

}  // namespace
}  // namespace kumiro
