/*
 * Checks single Shoal operations in isolation: populating by level, placing loners, newcomers
 * arriving, passing schools, removal, hit testing, poking and calling a fish to the pointer. Most
 * tests build a shoal by hand from fixture helpers, call one operation, and check positions, modes
 * and indices against numbers worked out from the view 300 to 500 and the rock heights. Fish refer
 * to schools and to other fish by index, so several tests check those indices after the vectors
 * change. Out-of-range indices passed to remove, poke and come must be ignored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/loop.hpp"
#include "core/reef/fish.hpp"
#include "tests/core/reef/shoal_fixture.hpp"

namespace kumiro::reef {
namespace {

using namespace fixture;

std::size_t loners(const Shoal& shoal) {
    return static_cast<std::size_t>(
        std::ranges::count_if(shoal.fish, [](const Fish& f) { return !f.school; }));
}

// wrapped_distance measures the short way round, so a fish near x 0 is compared across the seam.
// 130 is the 100 px half-width plus a 30 px margin.
bool out_of_view(double x) {
    // The view is [300, 500): out of sight means more than 130 px from its centre.
    return std::abs(wrapped_distance(400, x, world)) > 130;
}

TEST(ReefShoalPopulate, LevelsGiveSchoolsAndLoners) {
    struct Case {
        std::uint32_t level;
        std::size_t schools;
        std::size_t loners;
    };
    // Levels 0 and 1 both give one school and eight loners. From there each level adds a school
    // and four loners, capped at level 5, so level 9 matches it.
    const Case cases[] = {{0, 1, 8}, {1, 1, 8}, {3, 3, 16}, {5, 5, 24}, {9, 5, 24}};
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with({50, 600});
    for (const Case& c : cases) {
        Shoal shoal;
        Maker maker;
        // A different seed per level keeps the cases from sharing draws.
        Rng rng(c.level + 1);
        shoal.populate(c.level, rng, maker, wardrobe, ground, View{300, 500, world}, false);
        EXPECT_EQ(shoal.schools.size(), c.schools) << c.level;
        EXPECT_EQ(loners(shoal), c.loners) << c.level;
        for (std::size_t s = 0; s < shoal.schools.size(); ++s) {
            const auto members =
                std::ranges::count_if(shoal.fish, [&](const Fish& f) { return f.school == s; });
            // Every school gets 8 to 16 members and starts out of view, as every loner does.
            EXPECT_GE(members, 8);
            EXPECT_LE(members, 16);
            EXPECT_TRUE(out_of_view(shoal.schools[s].x));
            EXPECT_TRUE(shoal.schools[s].kind->temper.schools);
        }
        for (const Fish& f : shoal.fish) {
            EXPECT_GE(f.x, 0);
            EXPECT_LT(f.x, world);
            if (!f.school) {
                EXPECT_TRUE(out_of_view(f.x)) << f.x;
                EXPECT_FALSE(f.kind->temper.schools);
            }
        }
    }
}

TEST(ReefShoalPopulate, LoweringTheLevelDropsTheLastSchoolsAndSurplusLonersButNoFriend) {
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with({50});
    Shoal shoal;
    Maker maker;
    Rng rng(4);
    shoal.populate(5, rng, maker, wardrobe, ground, View{300, 500, world}, false);
    // Every loner a friend but the last two.
    std::size_t seen = 0;
    const std::size_t all = loners(shoal);
    for (Fish& f : shoal.fish) {
        if (f.school) continue;
        // With the 24 loners of level 5, the first 22 become friends and the last two stay
        // strangers.
        f.friend_ = ++seen <= all - 2;
    }
    // Lowering the level keeps the earliest schools, so school 0 must keep its kind.
    const KindRef first_school = shoal.schools[0].kind;
    shoal.populate(1, rng, maker, wardrobe, ground, View{300, 500, world}, false);
    ASSERT_EQ(shoal.schools.size(), 1u);
    EXPECT_EQ(shoal.schools[0].kind, first_school);
    for (const Fish& f : shoal.fish) {
        if (f.school) {
            EXPECT_EQ(*f.school, 0u);
        }
    }
    // Eight loners are wanted, but the 22 friends all stay.
    EXPECT_EQ(loners(shoal), all - 2);
    EXPECT_TRUE(
        std::ranges::all_of(shoal.fish, [](const Fish& f) { return f.school || f.friend_; }));
}

TEST(ReefShoal, AddLonerPlacesBusyFishCloseToTheRock) {
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with();
    Temper percher;
    percher.percher = true;
    Temper grazer;
    grazer.grazer = true;
    Temper territorial;
    territorial.territorial = true;
    Rng rng(8);
    Shoal shoal;
    for (int n = 0; n < 50; ++n) {
        for (const Temper& t : {percher, grazer, territorial}) {
            // x 840 lands at 40, so the world is 800 wide and add_loner wraps x into it. The
            // returned index is the newly appended fish.
            const std::size_t i = shoal.add_loner(rng, wardrobe, kind_with(t), ground, 840);
            EXPECT_EQ(i, shoal.fish.size() - 1);
            EXPECT_FALSE(shoal.fish[i].school);
            EXPECT_DOUBLE_EQ(shoal.fish[i].x, 40);  // wrapped into the world
            // Percher, grazer and territorial fish are placed 10 to 30 px above the rock top, with
            // y growing downward.
            EXPECT_LE(shoal.fish[i].y, rock - 10);
            EXPECT_GT(shoal.fish[i].y, rock - 30);
        }
        // A fish with none of those tempers goes higher, 14 to 80 px above the rock.
        const std::size_t i = shoal.add_loner(rng, wardrobe, kind_with(plain_temper()), ground, 5);
        EXPECT_LE(shoal.fish[i].y, rock - 14);
        EXPECT_GT(shoal.fish[i].y, rock - 80);
    }
}

TEST(ReefShoal, ALonerAddedWhereTheRockIsHighStaysInTheWater) {
    const Wardrobe wardrobe = fish_parts();
    // With the rock top at 30, the usual spacing above it would give negative y. Placement still
    // keeps y at 20 or deeper and sets home_y to match.
    const Ground ground = ground_with({}, 30);
    Rng rng(9);
    Shoal shoal;
    for (int n = 0; n < 30; ++n) {
        const std::size_t i =
            shoal.add_loner(rng, wardrobe, kind_with(plain_temper()), ground, 100);
        EXPECT_GE(shoal.fish[i].y, 20);
        EXPECT_EQ(shoal.fish[i].home_y, shoal.fish[i].y);
    }
}

TEST(ReefShoal, ANewcomerSwimsInFromJustOutsideTheView) {
    const Wardrobe wardrobe = fish_parts();
    // The rock at 400 lies far below the band newcomers use, so their y stays within 70 to 160.
    const Ground ground = ground_with({}, 400);
    Rng rng(21);
    Shoal shoal;
    bool from_left = false;
    bool from_right = false;
    for (int n = 0; n < 40; ++n) {
        const std::size_t i =
            shoal.arrive(rng, wardrobe, kind_with(plain_temper()), ground, View{300, 500, world});
        const Fish& f = shoal.fish[i];
        EXPECT_EQ(f.arrival, 30);
        EXPECT_GE(f.y, 70);
        EXPECT_LE(f.y, 160);  // the rock is deep here: clamped up
        // Newcomers start 24 px outside one edge of the view 300 to 500, at 276 or 524, with vx 8
        // toward the view and facing it. Over 40 draws both sides must appear.
        if (f.x == 276) {
            from_left = true;
            EXPECT_EQ(f.vx, 8);
            EXPECT_EQ(f.facing, 1);
        } else {
            EXPECT_EQ(f.x, 524);
            from_right = true;
            EXPECT_EQ(f.vx, -8);
            EXPECT_EQ(f.facing, -1);
        }
    }
    EXPECT_TRUE(from_left && from_right);
}

TEST(ReefShoal, PassByWithoutSchoolsDoesNothing) {
    Shoal shoal;
    Rng rng(1);
    // With no schools, pass_by must not even draw from the generator, so its state is unchanged.
    const auto before = rng.state();
    shoal.pass_by(rng, View{300, 500, world});
    EXPECT_TRUE(shoal.schools.empty());
    EXPECT_EQ(rng.state(), before);
}

TEST(ReefShoal, APassingSchoolClosesUpJustOutsideTheView) {
    const Wardrobe wardrobe = fish_parts();
    Temper schooling;
    schooling.schools = true;
    Rng rng(2);
    Shoal shoal;
    shoal.schools.push_back({kind_with(schooling), 700, 100, 0, 0});
    for (int k = 0; k < 10; ++k) {
        // Ten members are spread 9 px apart across and 5 px apart down, centred on the school at
        // 700, 100, and wrap keeps their x in the world.
        shoal.fish.push_back(Fish::make(rng, wardrobe, shoal.schools[0].kind, 0,
                                        wrap(700 + 9.0 * k - 45, world), 100 + 5.0 * k - 25));
    }
    // A loner at x 10 checks that pass_by moves only school members.
    shoal.fish.push_back(loner(wardrobe, kind_with(plain_temper()), 10, 100, rng));
    shoal.pass_by(rng, View{300, 500, world});
    const School& s = shoal.schools[0];
    EXPECT_EQ(s.hurry, 40);
    EXPECT_GE(s.y, 60);
    EXPECT_LT(s.y, 140);
    // The school is moved 40 px outside either edge of the view, to 260 or 540, and given hurry
    // 40. Its members gather within 20 px across and 12 px down of it, facing into the view.
    EXPECT_TRUE(s.x == 260 || s.x == 540) << s.x;
    for (const Fish& f : shoal.fish) {
        if (!f.school) {
            EXPECT_EQ(f.x, 10);  // loners stay
            continue;
        }
        EXPECT_LE(std::abs(wrapped_distance(s.x, f.x, world)), 20);
        EXPECT_LE(std::abs(f.y - s.y), 12);
        EXPECT_EQ(f.facing, s.x == 260 ? 1 : -1);
    }
}

TEST(ReefShoal, RemovingAFishEndsEveryModeAimedAtItAndShiftsLaterTargets) {
    const Wardrobe wardrobe = fish_parts();
    Rng rng(3);
    Shoal shoal;
    for (int k = 0; k < 6; ++k)
        shoal.fish.push_back(loner(wardrobe, kind_with(plain_temper()), 100.0 * k, 100, rng));
    // 1 inspects 2 (the one removed), 3 drives 4, 4 inspects 0, 5 drives 2.
    const auto aim = [&](std::size_t who, FishMode mode, std::size_t at) {
        shoal.fish[who].mode = mode;
        shoal.fish[who].mode_timer = 3;
        shoal.fish[who].target = TargetKind::Fish;
        shoal.fish[who].target_fish = at;
    };
    aim(1, FishMode::Inspect, 2);
    aim(3, FishMode::Drive, 4);
    aim(4, FishMode::Inspect, 0);
    aim(5, FishMode::Drive, 2);
    // Removing fish 2 sends those aimed at it back to Roam and lowers later indices by one. Old 3
    // becomes 2 and aims at 3, old 4 becomes 3 and still aims at 0, and old 5 (x 500) becomes 4
    // and roams.
    shoal.remove(2);
    ASSERT_EQ(shoal.fish.size(), 5u);
    EXPECT_EQ(shoal.fish[1].mode, FishMode::Roam);  // its target is gone
    EXPECT_NE(shoal.fish[1].target, TargetKind::Fish);
    EXPECT_EQ(shoal.fish[2].mode, FishMode::Drive);  // was 3: still after the old 4, now 3
    EXPECT_EQ(shoal.fish[2].target_fish, 3u);
    EXPECT_EQ(shoal.fish[3].mode, FishMode::Inspect);
    EXPECT_EQ(shoal.fish[3].target_fish, 0u);
    EXPECT_EQ(shoal.fish[4].mode, FishMode::Roam);
    EXPECT_EQ(shoal.fish[4].x, 500);

    // An index past the end is ignored.
    shoal.remove(17);  // nobody there
    EXPECT_EQ(shoal.fish.size(), 5u);
}

TEST(ReefShoal, AtFindsTheFishUnderThePointButNotOneHidingInTheRock) {
    const Wardrobe wardrobe = fish_parts();
    Rng rng(3);
    Shoal shoal;
    shoal.fish.push_back(loner(wardrobe, kind_with(plain_temper(), "big"), 100, 100, rng));
    shoal.fish.push_back(loner(wardrobe, kind_with(plain_temper(), "tiny"), 108, 100, rng));
    shoal.fish.push_back(loner(wardrobe, kind_with(plain_temper()), 798, 50, rng));
    // When two fish overlap the point, the one with the smaller ratio of distance to its size
    // wins.
    EXPECT_EQ(shoal.at(100, 100, world), std::optional<std::size_t>(0));
    // 8 px from the big one (ratio 0.67), 0.5 px from the tiny one (ratio 0.11).
    EXPECT_EQ(shoal.at(107.5, 100, world), std::optional<std::size_t>(1));
    // x 3 is 5 px from 798 across the seam of the 800 px world.
    EXPECT_EQ(shoal.at(3, 50, world), std::optional<std::size_t>(2));  // across the wrap
    // 13 px below the big fish is outside it.
    EXPECT_EQ(shoal.at(100, 113, world), std::nullopt);
    // A fish 0.6 hidden can't be picked, so the point falls back to the big fish, while 0.5 hidden
    // still counts.
    shoal.fish[1].hidden = 0.6;
    EXPECT_EQ(shoal.at(107.5, 100, world), std::optional<std::size_t>(0));
    shoal.fish[0].hidden = 0.5;  // half in still counts
    EXPECT_EQ(shoal.at(100, 100, world), std::optional<std::size_t>(0));
}

TEST(ReefShoal, PokedFishPuffUpOrHideByTemper) {
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with({120});
    Temper puffer;
    puffer.puffs = true;
    puffer.shy = 0.9;
    Temper shy;
    shy.shy = 0.6;
    Temper percher;
    percher.percher = true;
    Temper bold;
    bold.shy = 0.45;
    Rng rng(5);
    Shoal shoal;
    // Four loners share one spot, one per temper, followed by one school member with the shy
    // temper.
    for (const Temper& t : {puffer, shy, percher, bold})
        shoal.fish.push_back(loner(wardrobe, kind_with(t), 110, 150, rng));
    shoal.schools.push_back({kind_with(shy), 110, 150, 0, 0});
    shoal.fish.push_back(Fish::make(rng, wardrobe, shoal.schools[0].kind, 0, 110, 150));
    for (std::size_t i = 0; i < shoal.fish.size(); ++i) shoal.poke(i, rng, ground, world);
    // Poking index 99 is ignored.
    shoal.poke(99, rng, ground, world);

    // The puffer puffs to 6 and keeps roaming despite shy 0.9. Shy 0.6 hides for 0.6 × 10 + 5 =
    // 11, aiming within 5 px of x 120 and at least 4 px into the rock. The percher hides with no
    // shyness set, and 0.45 does not hide.
    EXPECT_EQ(shoal.fish[0].puff, 6);
    EXPECT_EQ(shoal.fish[0].mode, FishMode::Roam);
    EXPECT_EQ(shoal.fish[1].mode, FishMode::Hide);
    EXPECT_DOUBLE_EQ(shoal.fish[1].mode_timer, 0.6 * 10 + 5);
    EXPECT_NEAR(shoal.fish[1].target_x, 120, 5);
    EXPECT_GE(shoal.fish[1].target_y, rock + 4);
    EXPECT_EQ(shoal.fish[2].mode, FishMode::Hide);
    EXPECT_EQ(shoal.fish[3].mode, FishMode::Roam);
    EXPECT_EQ(shoal.fish[4].mode, FishMode::Roam);  // a school member darts off with its school
    EXPECT_TRUE(shoal.fish[4].school);
}

TEST(ReefShoal, ComeTakesAFishOutOfItsSchoolAndOverToThePointer) {
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with();
    Temper schooling;
    schooling.schools = true;
    Rng rng(6);
    Shoal shoal;
    shoal.schools.push_back({kind_with(schooling), 100, 100, 0, 0});
    for (int k = 0; k < 8; ++k) {
        shoal.fish.push_back(
            Fish::make(rng, wardrobe, shoal.schools[0].kind, 0, 100 + 2.0 * k, 100));
    }
    // The fish is made hidden and startled so the test can see come clear both.
    shoal.fish[3].hidden = 1;
    shoal.fish[3].startle = 1;
    shoal.come(3, 25);
    // Index 42 is past the end and ignored.
    shoal.come(42, 25);
    const Fish& f = shoal.fish[3];
    // come takes the fish out of its school and uses the given time as both mode_timer and
    // arrival.
    EXPECT_FALSE(f.school);
    EXPECT_EQ(f.mode, FishMode::Come);
    EXPECT_EQ(f.mode_timer, 25);
    EXPECT_EQ(f.arrival, 25);
    EXPECT_EQ(f.hidden, 0);
    EXPECT_EQ(f.startle, 0);

    Surroundings a = around(ground);
    a.pointer = true;
    a.pointer_x = 380;
    a.pointer_y = 120;
    // After 20 of its 25, the fish is still coming; six more run out its timer and it roams.
    run(shoal, rng, a, 20);
    // 14 px beside the pointer on its own side, 2 px above it, facing it.
    EXPECT_NEAR(shoal.fish[3].x, 366, 3);
    EXPECT_NEAR(shoal.fish[3].y, 118, 3);
    EXPECT_EQ(shoal.fish[3].facing, 1);
    EXPECT_EQ(shoal.fish[3].mode, FishMode::Come);
    run(shoal, rng, a, 6);
    EXPECT_EQ(shoal.fish[3].mode, FishMode::Roam);
}

TEST(ReefShoal, ComeWithANonNumberTimeStillEnds) {
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with();
    Rng rng(6);
    Shoal shoal;
    shoal.fish.push_back(loner(wardrobe, kind_with(plain_temper()), 100, 100, rng));
    // A NaN time must not leave the fish coming forever: within 0.5 of running it has left Come.
    shoal.come(0, std::numeric_limits<double>::quiet_NaN());
    run(shoal, rng, around(ground), 0.5);
    EXPECT_NE(shoal.fish[0].mode, FishMode::Come);
}

}  // namespace
}  // namespace kumiro::reef
