/*
 * These tests check how Fish::make dresses a fish from its kind and wardrobe, picking parts and
 * shifting each colour a little within a clamped range. They also check that two generators in the
 * same state produce identical fishes and end in the same state. Further tests cover whether a
 * fish is awake by day or night from its temper, how the swim phase and puffing choose a frame,
 * and the hit radius by rig. The last group checks how crevice finds a resting spot near the
 * nearest crack, round the world's seam. Tests build their own Rng and data from the shoal fixture
 * and share no state.
 */
#include "core/reef/fish.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "tests/core/reef/shoal_fixture.hpp"

namespace kumiro::reef {
namespace {

using namespace fixture;

TEST(ReefFish, IsDressedFromItsKindWithColoursNearTheKinds) {
    const Wardrobe wardrobe = fish_parts();
    const KindRef kind = kind_with(plain_temper());
    Rng rng(11);
    // Two hundred fishes are drawn from one generator, so every random pick shows up across its
    // whole range.
    for (int n = 0; n < 200; ++n) {
        const Fish fish = Fish::make(rng, wardrobe, kind, std::nullopt, 120, 80);
        ASSERT_EQ(fish.outfit.rig, "small");
        ASSERT_EQ(fish.outfit.choice.size(), 4u);
        EXPECT_EQ(fish.outfit.choice[0], 1u);  // "round", its only tail
        // The third part has two possible picks, 1 or 2, and either may come up.
        EXPECT_TRUE(fish.outfit.choice[2] == 1u || fish.outfit.choice[2] == 2u);
        EXPECT_EQ(fish.outfit.choice[1], 0u);  // no weights for the dorsal fin: first choice

        // Colour 0 moves by at most 18 shared plus 0.4 x 18 per channel; the others less.
        const double reach[4] = {18 * 1.4, 6 * 1.4, 8 * 1.4, 6 * 1.4};
        for (std::size_t c = 0; c < 4; ++c) {
            const Rgb base = kind->colors[c];
            const Rgb got = fish.colors[c];
            EXPECT_LE(std::abs(got.red - base.red), reach[c] + 0.5) << c;
            EXPECT_LE(std::abs(got.green - base.green), reach[c] + 0.5) << c;
            EXPECT_LE(std::abs(got.blue - base.blue), reach[c] + 0.5) << c;
        }
        // Black stays near black and white near white: clamped, never wrapped round.
        EXPECT_LE(fish.colors[1].red, 9);
        EXPECT_GE(fish.colors[2].red, 243);

        // A new fish heads straight right or straight left, so vx is +6 or -6, and facing follows
        // the heading.
        EXPECT_TRUE(fish.heading == 0 || fish.heading == std::numbers::pi);
        EXPECT_DOUBLE_EQ(fish.vx, 6 * std::cos(fish.heading));
        EXPECT_EQ(fish.facing, fish.heading == 0 ? 1 : -1);
        EXPECT_GE(fish.swim_phase, 0);
        EXPECT_LT(fish.swim_phase, 4);
        EXPECT_EQ(fish.home_x, 120);
        EXPECT_EQ(fish.home_y, 80);
        EXPECT_EQ(fish.mode, FishMode::Roam);
        EXPECT_FALSE(fish.friend_);
    }
}

// Same seed, same arguments: the two fishes must match in every field. Both generators must also
// end in the same state, so make draws the same number of values each time.
TEST(ReefFish, TheSameGeneratorStateMakesTheSameFish) {
    const Wardrobe wardrobe = fish_parts();
    const KindRef kind = kind_with(plain_temper());
    Rng a(5);
    Rng b(5);
    const Fish one = Fish::make(a, wardrobe, kind, 2, 10, 20);
    const Fish two = Fish::make(b, wardrobe, kind, 2, 10, 20);
    EXPECT_EQ(one.outfit, two.outfit);
    EXPECT_EQ(one.colors, two.colors);
    EXPECT_EQ(one.heading, two.heading);
    EXPECT_EQ(one.swim_phase, two.swim_phase);
    EXPECT_EQ(one.school, std::optional<std::size_t>(2));
    EXPECT_EQ(a.state(), b.state());
}

// A day fish is awake only when it is not night, and a nocturnal one only when it is.
TEST(ReefFish, IsAwakeOnItsOwnShift) {
    Temper night_owl;
    night_owl.nocturnal = true;
    Fish day_fish;
    day_fish.kind = kind_with(plain_temper());
    Fish night_fish;
    night_fish.kind = kind_with(night_owl);
    EXPECT_TRUE(day_fish.awake(false));
    EXPECT_FALSE(day_fish.awake(true));
    EXPECT_FALSE(night_fish.awake(false));
    EXPECT_TRUE(night_fish.awake(true));
}

TEST(ReefFish, FrameFollowsTheSwimPhaseAndPuffsOnlyAPuffedPuffer) {
    Temper puffer;
    puffer.puffs = true;
    struct Case {
        bool puffs;
        double puff;
        double phase;
        std::string frame;
    };
    // The phase picks one of four frames, each one unit wide. 7.5 wraps to 3.5 and gives swim3,
    // and -0.5 also gives swim3, so a negative phase wraps instead of clamping. A NaN phase falls
    // back to swim0. The puff frames need both a puffer temper and a puff above zero.
    const Case cases[] = {
        {false, 0, 0.2, "swim0"},  {false, 0, 1.9, "swim1"},
        {false, 0, 7.5, "swim3"},  {false, 0, 4.0, "swim0"},
        {false, 3, 2.5, "swim2"},  // puffed up, but not a puffer
        {true, 0, 2.5, "swim2"},   {true, 3, 2.5, "puff2"},
        {false, 0, -0.5, "swim3"}, {false, 0, std::numeric_limits<double>::quiet_NaN(), "swim0"},
    };
    for (const Case& c : cases) {
        Fish fish;
        fish.kind = kind_with(c.puffs ? puffer : plain_temper());
        fish.puff = c.puff;
        fish.swim_phase = c.phase;
        EXPECT_EQ(fish.frame(), c.frame) << c.phase;
    }
}

TEST(ReefFish, HitRadiusFollowsTheBody) {
    struct Case {
        std::string rig;
        double puff;
        double radius;
    };
    // The hit radius comes from the rig alone, except for a puffed puffer, which gets 8. A big
    // fish stays at 12 with or without a puff.
    const Case cases[] = {{"torpedo", 0, 9}, {"tiny", 0, 4.5}, {"big", 0, 12},
                          {"small", 0, 7},   {"puffer", 2, 8}, {"big", 2, 12}};
    for (const Case& c : cases) {
        Fish fish;
        fish.kind = kind_with(plain_temper(), c.rig);
        fish.puff = c.puff;
        EXPECT_EQ(hit_radius(fish), c.radius) << c.rig;
    }
}

TEST(ReefCrevice, FindsTheNearestCrackLeftBeforeRight) {
    struct Case {
        std::vector<int> cracks;
        double x;
        double column;  // where the crack is found
    };
    // With cracks 8 px away on either side, the left one wins the tie. A crack 12 px right beats
    // one 16 px left. A crack at 796 is found from x 4 round the seam, 8 px away. With the only
    // crack 200 px off, or with no cracks at all, the spot stays in the given column.
    const Case cases[] = {
        {{100}, 100, 100},     {{92, 108}, 100, 92},  // both 8 px away: the left one
        {{112, 84}, 100, 112},                        // 12 px right before 16 px left
        {{796}, 4, 796},                              // round the wrap
        {{300}, 100, 100},                            // 200 px away: too far, the column itself
        {{}, 100, 100},
    };
    for (const Case& c : cases) {
        const Ground ground = ground_with(c.cracks);
        Rng rng(3);
        const Point p = crevice(ground, rng, c.x, world);
        // std::remainder takes the difference round the 800 px world, so a spot just across the
        // seam counts as near.
        const double dx = std::remainder(p.x - c.column, world);
        EXPECT_GE(dx, -3) << c.x;
        EXPECT_LT(dx, 3) << c.x;
        EXPECT_GE(p.y, rock + 4);
        EXPECT_LT(p.y, rock + 8);
        EXPECT_GE(p.x, 0);
        EXPECT_LT(p.x, world);
    }
}

// A NaN column must still give a finite point to rest at.
TEST(ReefCrevice, ANonNumberColumnStillGivesAPlace) {
    const Ground ground = ground_with({4});
    Rng rng(3);
    const Point p = crevice(ground, rng, std::numeric_limits<double>::quiet_NaN(), world);
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_TRUE(std::isfinite(p.y));
}

}  // namespace
}  // namespace kumiro::reef
