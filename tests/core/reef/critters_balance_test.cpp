// How many critters of each plan the reef keeps, where newcomers go, and who may leave.
#include <gtest/gtest.h>

#include <algorithm>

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
        critters.balance(rng, maker, wardrobes, ground, View{0, 200, cf::world}, want.level,
                         want.night);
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
    critters.balance(rng, maker, wardrobes, ground, View{0, 200, cf::world}, 1, false);
    EXPECT_EQ(critters.count(Plan::Slug), 3u);
    // Once the last two wander out of sight they are the ones to go.
    critters.critters[1].x = 400;
    critters.critters[2].x = 420;
    critters.balance(rng, maker, wardrobes, ground, View{0, 200, cf::world}, 1, false);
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
    critters.balance(rng, maker, wardrobes, ground, View{0, 200, cf::world}, 3, false);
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
    critters.balance(rng, maker, wardrobes, ground, View{0, 200, cf::world}, 1, true);
    EXPECT_EQ(critters.count(Plan::Squid), 5u);
    critters.balance(rng, maker, wardrobes, ground, View{0, 200, cf::world}, 1, false);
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

// The night's squid hover in a loose line: a body length or so apart, all drifting the same
// way, never heaped on one another.
TEST(CrittersBalanceSquid, TheNightsSquidHoverInALooseLine) {
    const Ground ground = cf::ground();
    const Wardrobes wardrobes = cf::wardrobes();
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        Rng rng(seed);
        Maker maker;
        Critters critters(rng, ground, cf::den_x, cf::world);
        critters.balance(rng, maker, wardrobes, ground, View{0, 200, cf::world}, 5, true);
        std::vector<const Critter*> squid;
        for (const Critter& c : critters.critters)
            if (c.plan == Plan::Squid) squid.push_back(&c);
        ASSERT_EQ(squid.size(), 5u) << seed;
        std::vector<double> along;
        for (const Critter* c : squid) {
            along.push_back(wrapped_distance(squid[0]->x, c->x, cf::world));
            EXPECT_EQ(c->facing, squid[0]->facing) << seed;
            EXPECT_LE(std::abs(c->y - squid[0]->y), 8) << seed << ": a line, not a cloud";
        }
        std::sort(along.begin(), along.end());
        for (std::size_t i = 1; i < along.size(); ++i) {
            EXPECT_GE(along[i] - along[i - 1], 18) << seed << ": two squid in one heap";
            EXPECT_LE(along[i] - along[i - 1], 40) << seed << ": too far apart for a line";
        }
    }
}

bool inside_the_world(const Critter& c) {
    return c.x >= 0 && c.x < cf::world && c.home_x >= 0 && c.home_x < cf::world;
}

// Whatever spot a critter is given near the seam, its x is taken round the wrap: an x
// outside the world is drawn nowhere and compared wrongly by everything that measures.
TEST(CrittersPlace, EveryPlanPlacedByTheSeamLandsInsideTheWorld) {
    const Ground ground = cf::ground({2, 797});
    const Wardrobes wardrobes = cf::wardrobes();
    for (std::size_t p = 0; p < plan_count; ++p) {
        const Plan plan = Plan(p);
        for (const double x : {0.0, 0.5, 3.0, cf::world - 3.0, cf::world - 0.5}) {
            for (std::uint64_t seed = 1; seed <= 12; ++seed) {
                Rng rng(seed);
                Critters critters(rng, ground, 400, cf::world);
                // A squid goes beside the first one; make that one sit on the seam too.
                if (plan == Plan::Squid) critters.critters.push_back(cf::critter(Plan::Squid, x, 100));
                const auto i = critters.place(
                    rng, wardrobes[std::size_t(plan_family(plan))].wardrobe, cf::kind(plan),
                    plan, ground, x, cf::world);
                if (!i) continue;
                EXPECT_TRUE(inside_the_world(critters.critters[*i]))
                    << plan_name(plan) << " placed at " << x << " seed " << seed << " is at "
                    << critters.critters[*i].x;
            }
        }
    }
}

// The night's squid hover together round the first one; with the view by the seam that
// one is often placed right at it.
TEST(CrittersBalanceSeam, NewcomersOutOfAViewByTheSeamLandInsideTheWorld) {
    // A rock outcrop across the seam, so a moray's hole is cut at it too.
    Ground ground = cf::ground({250, 650}, false);
    for (int x = 770; x < cf::world + 1; ++x) ground.top[std::size_t(x % cf::world)] = cf::rock - 30;
    const Wardrobes wardrobes = cf::wardrobes();
    for (const double left : {560.0, 600.0, 0.0, 40.0}) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            Rng rng(seed);
            Maker maker;
            Critters critters(rng, ground, 400, cf::world);
            for (const Hole& h : critters.holes) {
                EXPECT_GE(h.x, 0);
                EXPECT_LT(h.x, cf::world);
            }
            critters.balance(rng, maker, wardrobes, ground, View{left, left + 200, cf::world}, 5,
                             true);
            for (const Critter& c : critters.critters)
                EXPECT_TRUE(inside_the_world(c))
                    << plan_name(c.plan) << " at " << c.x << ", view from " << left;
        }
    }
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
