// How many critters of each plan the reef keeps, where newcomers go, and who may leave.
#include <gtest/gtest.h>

#include "tests/core/reef/critters_fixture.hpp"

namespace kumiro::reef {
namespace {

namespace cf = critter_fixture;

struct Counts {
    std::uint32_t level;
    bool night;
    std::size_t slug, star, crab, hermit, shrimp, stingray, squid, cuttle, jelly;
};

class CrittersBalance : public ::testing::TestWithParam<Counts> {};

TEST_P(CrittersBalance, BringsEveryPlanToItsCount) {
    const Counts want = GetParam();
    const Ground ground = cf::ground();
    const Wardrobes wardrobes = cf::wardrobes();
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Rng rng(seed);
        Maker maker;
        Critters critters(rng, ground, cf::den_x, cf::world);
        ASSERT_EQ(critters.holes.size(), 1u);
        ASSERT_GT(critters.burrows.size(), 3u);
        critters.balance(rng, maker, wardrobes, ground, 0, 200, cf::world, want.level, want.night);
        EXPECT_EQ(critters.count(Plan::Slug), want.slug) << seed;
        EXPECT_EQ(critters.count(Plan::Star), want.star) << seed;
        EXPECT_EQ(critters.count(Plan::Crab), want.crab) << seed;
        EXPECT_EQ(critters.count(Plan::Hermit), want.hermit) << seed;
        EXPECT_EQ(critters.count(Plan::Shrimp), want.shrimp) << seed;
        EXPECT_EQ(critters.count(Plan::Stingray), want.stingray) << seed;
        EXPECT_EQ(critters.count(Plan::Squid), want.squid) << seed;
        EXPECT_EQ(critters.count(Plan::Cuttle), want.cuttle) << seed;
        EXPECT_EQ(critters.count(Plan::Jelly), want.jelly) << seed;
        EXPECT_EQ(critters.count(Plan::Moray), critters.holes.size()) << seed;
        EXPECT_EQ(critters.count(Plan::GardenEel), critters.burrows.size()) << seed;
        EXPECT_EQ(critters.count(Plan::EagleRay) + critters.count(Plan::Shark), 0u) << seed;
        for (const Critter& c : critters.critters) {
            ASSERT_TRUE(c.kind);
            EXPECT_EQ(c.kind->family, plan_family(c.plan));
            // Stars and the shrimp live in the cracks, crabs and rays on open rock.
            if (c.plan == Plan::Star || c.plan == Plan::Shrimp) {
                EXPECT_TRUE(ground.crack_at(c.x));
            }
            if (c.plan == Plan::Crab || c.plan == Plan::Stingray) {
                EXPECT_FALSE(ground.crack_at(c.x));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CrittersBalance,
    ::testing::Values(Counts{1, false, 1, 2, 1, 1, 1, 1, 0, 0, 1},
                      Counts{5, true, 3, 3, 2, 3, 1, 1, 5, 0, 4},
                      Counts{2, false, 2, 2, 1, 2, 1, 1, 0, 1, 1},
                      Counts{0, false, 1, 2, 1, 1, 1, 1, 0, 0, 1},
                      Counts{9, false, 3, 3, 2, 3, 1, 1, 0, 1, 1}));

TEST(CrittersBalanceLeaving, SurplusInViewStaysUntilItIsOutOfSight) {
    const Ground ground = cf::ground();
    const Wardrobes wardrobes = cf::wardrobes();
    Rng rng(4);
    Maker maker;
    Critters critters;
    for (double x : {90.0, 100.0, 110.0}) critters.critters.push_back(cf::critter(Plan::Slug, x, 200));
    // Every surplus slug is in view: balancing gives up rather than looping.
    critters.balance(rng, maker, wardrobes, ground, 0, 200, cf::world, 1, false);
    EXPECT_EQ(critters.count(Plan::Slug), 3u);
    // Once the last two wander out of sight they are the ones to go.
    critters.critters[1].x = 400;
    critters.critters[2].x = 420;
    critters.balance(rng, maker, wardrobes, ground, 0, 200, cf::world, 1, false);
    ASSERT_EQ(critters.count(Plan::Slug), 1u);
    EXPECT_EQ(critters.critters.front().x, 90);
}

TEST(CrittersBalanceLeaving, NoPlaceMeansNoNewcomerYet) {
    // No cracks, no outcrop: stars and shrimp have nowhere to go, morays no hole.
    const Ground ground = cf::ground({}, false);
    const Wardrobes wardrobes = cf::wardrobes();
    Rng rng(5);
    Maker maker;
    Critters critters(rng, ground, cf::den_x, cf::world);
    critters.balance(rng, maker, wardrobes, ground, 0, 200, cf::world, 3, false);
    EXPECT_EQ(critters.count(Plan::Star), 0u);
    EXPECT_EQ(critters.count(Plan::Shrimp), 0u);
    EXPECT_EQ(critters.count(Plan::Moray), 0u);
    EXPECT_EQ(critters.count(Plan::Slug), 2u);
}

TEST(CrittersBalanceLeaving, FriendSquidStaysAtNightButNotByDay) {
    const Ground ground = cf::ground();
    const Wardrobes wardrobes = cf::wardrobes();
    Rng rng(6);
    Maker maker;
    Critters critters;
    for (int i = 0; i < 5; ++i) {
        Critter squid = cf::critter(Plan::Squid, 400 + 10 * i, 100);
        squid.friend_ = true;
        critters.critters.push_back(squid);
    }
    critters.balance(rng, maker, wardrobes, ground, 0, 200, cf::world, 1, true);
    EXPECT_EQ(critters.count(Plan::Squid), 5u);
    critters.balance(rng, maker, wardrobes, ground, 0, 200, cf::world, 1, false);
    EXPECT_EQ(critters.count(Plan::Squid), 0u);
}

TEST(CrittersPlace, MorayTakesTheFreeHoleElseAStrangersButNeverAFriends) {
    const Ground ground = cf::ground();
    const Wardrobes wardrobes = cf::wardrobes();
    Rng rng(7);
    Critters critters(rng, ground, cf::den_x, cf::world);
    const Wardrobe& eel = wardrobes[std::size_t(Family::Eel)].wardrobe;
    const auto first = critters.place(rng, eel, cf::kind(Plan::Moray), Plan::Moray, ground, 0, cf::world);
    ASSERT_TRUE(first);
    const Hole hole = critters.holes.front();
    EXPECT_EQ(critters.critters[*first].x, hole.x);
    EXPECT_EQ(critters.critters[*first].facing, hole.facing);
    critters.critters[*first].friend_ = true;
    // The only hole is a friend's: nothing is placed.
    EXPECT_FALSE(critters.place(rng, eel, cf::kind(Plan::Moray), Plan::Moray, ground, 0, cf::world));
    critters.critters[*first].friend_ = false;
    const auto second = critters.place(rng, eel, cf::kind(Plan::Moray), Plan::Moray, ground, 0, cf::world);
    ASSERT_TRUE(second);
    EXPECT_EQ(critters.count(Plan::Moray), 1u);
    EXPECT_EQ(critters.critters[*second].x, hole.x);
}

TEST(CrittersPlace, APasserByIsMarkedPassing) {
    const Ground ground = cf::ground();
    const Wardrobes wardrobes = cf::wardrobes();
    Rng rng(8);
    Critters critters(rng, ground, cf::den_x, cf::world);
    const auto i = critters.place(rng, wardrobes[std::size_t(Family::Shark)].wardrobe,
                                  cf::kind(Plan::Shark), Plan::Shark, ground, 300, cf::world);
    ASSERT_TRUE(i);
    EXPECT_TRUE(critters.critters[*i].passing);
    EXPECT_EQ(critters.passing(), std::vector<std::string>{"test reef"});
}

}  // namespace
}  // namespace kumiro::reef
