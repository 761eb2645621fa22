#include <gtest/gtest.h>

#include <algorithm>

#include "core/reef/fish.hpp"
#include "tests/core/reef/shoal_fixture.hpp"

namespace kumiro::reef {
namespace {

using namespace fixture;

// View [300, 500): x 400 is in the middle of it, x 700 well out of sight.
struct ReefTurnover : ::testing::Test {
    Wardrobe wardrobe = fish_parts();
    Ground ground = ground_with({100, 700});
    Maker maker;
    Rng rng{9};
    Shoal shoal;

    KindRef turn(double dt, bool night = false) {
        return shoal.turnover(rng, maker, wardrobe, ground, night, dt, View{300, 500, world});
    }
    std::size_t add(Temper temper, double x) {
        shoal.fish.push_back(loner(wardrobe, kind_with(temper), x, 150, rng));
        return shoal.fish.size() - 1;
    }
    void add_school(double x, std::size_t members) {
        Temper t;
        t.schools = true;
        shoal.schools.push_back({kind_with(t), x, 100, 0, 0});
        for (std::size_t k = 0; k < members; ++k) {
            shoal.fish.push_back(Fish::make(rng, wardrobe, shoal.schools.back().kind,
                                            shoal.schools.size() - 1, x + double(k), 100));
        }
    }
};

TEST_F(ReefTurnover, NobodyToReplaceSkipsTheTurn) {
    add_school(400, 8);  // one school, swimming in view; no loners at all
    const auto kinds = shoal.fish;
    shoal.loner_timer = 0;
    shoal.school_timer = 0;
    EXPECT_EQ(turn(0.1), nullptr);
    EXPECT_GE(shoal.loner_timer, 20);
    EXPECT_LT(shoal.loner_timer, 45);
    EXPECT_GE(shoal.school_timer, 150);
    EXPECT_LT(shoal.school_timer, 320);
    ASSERT_EQ(shoal.fish.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(shoal.fish[i].kind, kinds[i].kind);
}

TEST_F(ReefTurnover, TheFirstTurnsWaitTheirShortestIntervals) {
    const std::size_t i = add(plain_temper(), 700);
    const KindRef first = shoal.fish[i].kind;
    // 80 quarter seconds bring the timer to exactly 0: not yet below it.
    for (int k = 0; k < 80; ++k) ASSERT_EQ(turn(0.25), nullptr) << k;
    EXPECT_EQ(shoal.fish[0].kind, first);
    const KindRef made = turn(0.25);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(shoal.fish.size(), 1u);
    EXPECT_EQ(shoal.fish[0].kind, made);
    EXPECT_EQ(shoal.fish[0].x, 700);  // replaced where the old one was
    EXPECT_FALSE(made->temper.schools);
}

TEST_F(ReefTurnover, OnlyIdleLonersOutOfSightAreReplacedAndFriendsOnlyAsleep) {
    Temper night_owl;
    night_owl.nocturnal = true;
    add(plain_temper(), 400);                                     // in view
    shoal.fish[add(plain_temper(), 700)].arrival = 5;             // arriving
    shoal.fish[add(plain_temper(), 650)].mode = FishMode::Drive;  // chasing
    shoal.fish[add(plain_temper(), 600)].friend_ = true;          // a friend, awake
    const std::size_t sleeper = add(night_owl, 750);              // a friend on its off shift
    shoal.fish[sleeper].friend_ = true;
    shoal.schools.push_back({kind_with({}), 100, 100, 0, 0});  // room for eight loners
    const auto before = shoal.fish;

    shoal.loner_timer = -1;
    const KindRef made = turn(0.1);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(shoal.fish.size(), before.size());
    for (std::size_t i = 0; i + 1 < before.size(); ++i)
        EXPECT_EQ(shoal.fish[i].kind, before[i].kind) << i;
    EXPECT_EQ(shoal.fish.back().kind, made);
    EXPECT_EQ(shoal.fish.back().x, 750);
    EXPECT_FALSE(shoal.fish.back().friend_);
}

// Newcomers asked for come on top of the level; turnover lets the surplus go out of sight
// without replacing it, so a day of newcomers does not crowd the reef.
TEST_F(ReefTurnover, LonersAboveTheLevelGoWithoutReplacement) {
    // No schools: the level holds four loners. Six swim out of sight.
    for (int k = 0; k < 6; ++k) add(plain_temper(), 600 + 10 * k);
    for (int turn_ = 0; turn_ < 6; ++turn_) {
        shoal.loner_timer = -1;
        const std::size_t before = shoal.fish.size();
        const KindRef made = turn(0.1);
        if (before > 4) {
            EXPECT_EQ(made, nullptr);
            EXPECT_EQ(shoal.fish.size(), before - 1);
        } else {
            EXPECT_NE(made, nullptr);
            EXPECT_EQ(shoal.fish.size(), before);
        }
    }
    EXPECT_EQ(shoal.fish.size(), 4u);
}

TEST_F(ReefTurnover, FishOnTheirOffShiftGoFirst) {
    Temper night_owl;
    night_owl.nocturnal = true;
    int sleepers_taken = 0;
    for (int trial = 0; trial < 300; ++trial) {
        shoal.fish.clear();
        add(plain_temper(), 700);
        const KindRef sleeper = shoal.fish[add(night_owl, 650)].kind;
        shoal.loner_timer = -1;
        turn(0.1);
        sleepers_taken +=
            std::ranges::none_of(shoal.fish, [&](const Fish& f) { return f.kind == sleeper; });
    }
    // 0.4 at once, else half of the rest: 0.7 of the time.
    EXPECT_GT(sleepers_taken, 180);
    EXPECT_LT(sleepers_taken, 240);
}

TEST_F(ReefTurnover, OnlyASchoolWhollyOutOfSightAndNotHurryingChangesKind) {
    add_school(420, 8);  // in view
    add_school(690, 8);  // out of sight, but one member straggles into view
    shoal.fish.back().x = 480;
    add_school(700, 8);  // out of sight but passing by on request
    shoal.schools.back().hurry = 10;
    add_school(720, 8);  // out of sight with a friend among them
    shoal.fish.back().friend_ = true;
    add_school(40, 9);  // out of sight: the only one that may change
    const auto before = shoal.fish;
    const auto kinds = shoal.schools;

    shoal.school_timer = -1;
    const KindRef made = turn(0.1);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->temper.schools);
    for (std::size_t s = 0; s < 4; ++s) EXPECT_EQ(shoal.schools[s].kind, kinds[s].kind);
    EXPECT_EQ(shoal.schools[4].kind, made);
    ASSERT_EQ(shoal.fish.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        const bool renewed = before[i].school == 4u;
        EXPECT_EQ(shoal.fish[i].kind, renewed ? made : before[i].kind) << i;
        EXPECT_EQ(shoal.fish[i].x, before[i].x);
        EXPECT_EQ(shoal.fish[i].school, before[i].school);
    }
}

TEST_F(ReefTurnover, ASchoolThatLostEveryMemberIsFilledAgainOutOfSight) {
    add_school(700, 8);
    for (std::size_t i = 0; i < 8; ++i) shoal.come(i, 5);  // all called away
    shoal.school_timer = -1;
    ASSERT_NE(turn(0.1), nullptr);
    const auto members =
        std::ranges::count_if(shoal.fish, [](const Fish& f) { return f.school == 0u; });
    EXPECT_GE(members, 8);
    EXPECT_LE(members, 16);

    // In view it stays empty for now.
    Shoal other;
    std::swap(other, shoal);
    add_school(400, 0);
    shoal.school_timer = -1;
    EXPECT_EQ(turn(0.1), nullptr);
    EXPECT_TRUE(shoal.fish.empty());
}

}  // namespace
}  // namespace kumiro::reef
