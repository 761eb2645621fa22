// The town around the street: windows, stars, the moon, the lights and the clock words.
#include "core/street/town.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>

namespace kumiro::street {
namespace {

TEST(StreetTown, PhaseOfDayBetweenItsKeys) {
    struct Case {
        double hour;
        std::string_view phase;
    };
    const Case cases[] = {
        {0.0, "night"},   {3.0, "night"},   {4.5, "night"}, {5.0, "twilight"}, {6.0, "dawn"},
        {7.0, "twilight"}, {12.0, "day"},   {16.5, "day"},  {17.0, "twilight"}, {18.5, "dusk"},
        {19.0, "twilight"}, {22.0, "night"}, {23.99, "night"},
        // Hours outside the day are brought into it first.
        {24.0, "night"},  {-12.0, "day"},   {36.0, "day"},
    };
    for (const Case& c : cases) EXPECT_EQ(phase_of_day(c.hour), c.phase) << c.hour;
}

TEST(StreetTown, HoursAreBroughtIntoTheDay) {
    struct Case {
        double hour, expected;
    };
    for (const Case& c : {Case{-1, 23}, Case{24, 0}, Case{25.5, 1.5}, Case{-24, 0},
                          Case{12.25, 12.25}, Case{-48.5, 23.5}}) {
        EXPECT_DOUBLE_EQ(day_hour(c.hour), c.expected) << c.hour;
    }
    // A hair below midnight on the other side must not come back as 24.
    const double h = day_hour(-1e-17);
    EXPECT_GE(h, 0.0);
    EXPECT_LT(h, 24.0);
    EXPECT_EQ(day_hour(std::nan("")), 0.0);
    EXPECT_EQ(day_hour(INFINITY), 0.0);
}

TEST(StreetTown, ClockMinutesRoundDown) {
    struct Case {
        double hour;
        int h, m;
    };
    const Case cases[] = {
        {18.6, 18, 36},         {18.99999999, 18, 59}, {23.9999999, 23, 59},
        {0.0, 0, 0},            {7.5, 7, 30},          {12.0 + 59.9 / 60, 12, 59},
        {-0.25, 23, 45},        {24.0, 0, 0},
    };
    for (const Case& c : cases) {
        const ClockReading r = clock_reading(c.hour);
        EXPECT_EQ(r.hour, c.h) << c.hour;
        EXPECT_EQ(r.minute, c.m) << c.hour;
    }
}

TEST(StreetTown, DayNamesWrapAroundTheWeek) {
    struct Case {
        int weekday;
        std::string_view name;
    };
    for (const Case& c : {Case{0, "mon"}, Case{4, "fri"}, Case{5, "sat"}, Case{6, "sun"},
                          Case{7, "mon"}, Case{-1, "sun"}, Case{-7, "mon"}, Case{15, "tue"}}) {
        EXPECT_EQ(day_name(c.weekday), c.name) << c.weekday;
    }
}

TEST(StreetTown, MoonIsACrescentOpeningUpAndLeft) {
    const std::vector<MoonPixel> moon = moon_pixels();
    // Drawn by hand from the two discs: the lit edge on the right and along the bottom.
    const char* picture[] = {
        "...........",  //
        "......##...",  //
        ".......##..",  //
        ".......###.",  //
        ".......###.",  //
        ".......###.",  //
        ".......###.",  //
        "......####.",  //
        "..#######..",  //
        "...#####...",  //
        "...........",
    };
    std::vector<MoonPixel> expected;
    for (int b = -5; b <= 5; ++b)
        for (int a = -5; a <= 5; ++a)
            if (picture[b + 5][a + 5] == '#') expected.push_back({a, b});
    EXPECT_EQ(moon.size(), 32u);
    // Row order: top row first, left to right within a row.
    EXPECT_EQ(moon, expected);
}

TEST(StreetTown, StarsStayInTheSkyWithinTheirRanges) {
    Rng rng(99);
    const std::vector<Star> stars = make_stars(320, rng);
    ASSERT_EQ(stars.size(), star_count);
    int upper_half = 0;
    std::set<int> columns;
    for (const Star& s : stars) {
        EXPECT_GE(s.x, 0);
        EXPECT_LT(s.x, 320);
        EXPECT_GE(s.y, 0);
        EXPECT_LT(s.y, 100);
        EXPECT_GE(s.brightness, 0.35);
        EXPECT_LT(s.brightness, 1.0);
        EXPECT_GE(s.phase, 0.0);
        EXPECT_LT(s.phase, 2 * std::numbers::pi);
        upper_half += s.y < 50;
        columns.insert(s.x);
    }
    // u^1.6 puts about two thirds of them in the upper half of the band.
    EXPECT_GT(upper_half, 35);
    EXPECT_GT(columns.size(), 40u);  // spread across, not piled in one place

    // The same seed gives the same sky.
    Rng again(99);
    const std::vector<Star> same = make_stars(320, again);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        EXPECT_EQ(same[i].x, stars[i].x);
        EXPECT_EQ(same[i].y, stars[i].y);
        EXPECT_EQ(same[i].brightness, stars[i].brightness);
    }
}

TEST(StreetTown, WindowsKeepTheirRunsAndDrawTheirFlickerInRange) {
    const std::vector<std::vector<WindowMeta>> groups = {
        {{10, 40, 6, 255, 230, 168}},
        {{100, 50, 4, 300, -5, 120}, {100, 51, 4, 1, 2, 3}},
    };
    Rng rng(5);
    const std::vector<Window> windows = make_windows(groups, rng);
    ASSERT_EQ(windows.size(), 2u);
    ASSERT_EQ(windows[1].runs.size(), 2u);
    EXPECT_EQ(windows[0].runs[0].x, 10);
    EXPECT_EQ(windows[0].runs[0].y, 40);
    EXPECT_EQ(windows[0].runs[0].length, 6);
    EXPECT_EQ(windows[0].runs[0].colour, (Rgb{255, 230, 168}));
    // Colours outside a byte are held to it rather than wrapped round.
    EXPECT_EQ(windows[1].runs[0].colour, (Rgb{255, 0, 120}));
    for (const Window& w : windows) {
        EXPECT_GE(w.threshold, 0.0);
        EXPECT_LT(w.threshold, 1.0);
        EXPECT_GE(w.period, 200.0);
        EXPECT_LT(w.period, 900.0);
        EXPECT_GE(w.phase, 0.0);
        EXPECT_LT(w.phase, 2 * std::numbers::pi);
    }
}

TEST(StreetTown, WindowLightsFollowTheLampsWithASmallFlicker) {
    Window w;
    w.threshold = 0.5;
    w.period = 400;
    w.phase = 0;
    // The flicker is ±0.06 around the lamps level.
    EXPECT_TRUE(window_lit(w, 0.57, 0));
    EXPECT_FALSE(window_lit(w, 0.43, 0));
    EXPECT_TRUE(window_lit(w, 0.47, 100));   // at the top of the flicker (+0.06)
    EXPECT_FALSE(window_lit(w, 0.53, 300));  // at the bottom (-0.06)

    EXPECT_EQ(window_alpha(0), alpha_of(0.45));
    EXPECT_EQ(window_alpha(0.5), 255);
    EXPECT_EQ(window_alpha(1), 255);
    EXPECT_LT(window_alpha(0.1), window_alpha(0.3));
}

TEST(StreetTown, TreesSwayWithinTheirFourFrames) {
    std::set<int> seen_calm, seen_gusty;
    for (double now = 0; now < 60; now += 0.05) {
        for (std::size_t i = 0; i < 5; ++i) {
            const int calm = tree_sway(i, 0.12, now);
            const int gusty = tree_sway(i, 1.0, now);
            ASSERT_GE(calm, 0);
            ASSERT_LE(calm, 3);
            ASSERT_GE(gusty, 0);
            ASSERT_LE(gusty, 3);
            seen_calm.insert(calm);
            seen_gusty.insert(gusty);
        }
    }
    // A breeze barely stirs them; a gust sweeps through every frame.
    EXPECT_EQ(seen_calm, (std::set<int>{0, 1}));
    EXPECT_EQ(seen_gusty, (std::set<int>{0, 1, 2, 3}));
    // Stronger than any gust: still within the sheet.
    EXPECT_EQ(tree_sway(0, 5.0, std::numbers::pi / 2 / 12.1), 3);
}

TEST(StreetTown, StreetLightsDarkenTowardsNight) {
    const std::vector<std::string> palettes = {"dawn", "day", "dusk", "night"};
    const Light noon = street_light(palettes, 12);
    const Light night = street_light(palettes, 22);
    EXPECT_EQ(noon.darkness, 0.0);
    EXPECT_EQ(noon.first, 1u);
    EXPECT_EQ(noon.tint, (Rgb{250, 250, 255}));
    EXPECT_EQ(night.darkness, 1.0);
    EXPECT_EQ(night.first, 3u);
    EXPECT_EQ(night.stars, 1.0);
    EXPECT_EQ(night.tint, (Rgb{122, 132, 178}));
    ASSERT_EQ(light_stops().size(), 4u);
    EXPECT_EQ(light_stops()[0].name, "dawn");
    EXPECT_EQ(light_stops()[3].name, "night");
}

TEST(StreetTown, StarAlphaTwinklesAroundItsBrightness) {
    Star s{0, 0, 0.8, 0};
    double lo = 255, hi = 0;
    for (double now = 0; now < 10; now += 0.01) {
        const double a = star_alpha(s, 1.0, now);
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
    EXPECT_NEAR(hi, 255 * 0.8, 1.0);
    EXPECT_NEAR(lo, 255 * 0.8 * 0.5, 1.0);
    EXPECT_EQ(star_alpha(s, 0.0, 3), 0);
    EXPECT_EQ(alpha_of(2.0), 255);
    EXPECT_EQ(alpha_of(-1.0), 0);
    EXPECT_EQ(alpha_of(std::nan("")), 0);
}

}  // namespace
}  // namespace kumiro::street

namespace kumiro::street {
namespace {

TEST(StreetTown, LampsShineByNightDimmerAtDuskAndDawnAndNotByDay) {
    const std::vector<std::string> palettes = {"dawn", "day", "dusk", "night"};
    const auto glow = [&](double hour) { return lamp_glow(street_light(palettes, hour).darkness); };
    EXPECT_EQ(glow(12), 0);
    EXPECT_EQ(lamp_glow(0), 0);
    EXPECT_EQ(lamp_glow(std::nan("")), 0);
    EXPECT_EQ(glow(23), 1);
    EXPECT_EQ(glow(2), 1);
    for (const double twilight : {6.0, 18.6}) {
        EXPECT_GT(glow(twilight), 0.2) << twilight;
        EXPECT_LT(glow(twilight), 0.8) << twilight;
    }
    // Never brighter for less darkness: it comes up and goes down with the light.
    double last = 0;
    for (double dark = 0; dark <= 1.0001; dark += 0.01) {
        EXPECT_GE(lamp_glow(dark), last) << dark;
        EXPECT_LE(lamp_glow(dark), 1) << dark;
        last = lamp_glow(dark);
    }
}

}  // namespace
}  // namespace kumiro::street
