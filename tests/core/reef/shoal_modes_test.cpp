// What fish do from frame to frame: schooling, food, scares, and a loner's modes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "core/loop.hpp"
#include "core/reef/fish.hpp"
#include "tests/core/reef/shoal_fixture.hpp"

namespace kumiro::reef {
namespace {

using namespace fixture;

// One frame at 30 fps; used by run_until and by most single updates.
constexpr double frame = 1.0 / 30;

// True when position and velocity are all finite. Used after runs where zero distances or extreme
// tempers could produce NaN or infinity.
bool finite(const Fish& f) {
    return std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.vx) && std::isfinite(f.vy);
}

// Runs frames until `done` holds or the time is up; true when it held.
bool run_until(Shoal& shoal, Rng& rng, const Surroundings& a, double seconds,
               const std::function<bool()>& done) {
    // run_until always passes an empty flake list, so no food is ever on offer.
    std::vector<Flake> none;
    // t grows by frame from 0, so a duration of exactly one frame gives one update. done is
    // checked only after each update, never on the starting state.
    for (double t = 0; t < seconds; t += frame) {
        shoal.update(rng, a, none, frame);
        if (done()) return true;
    }
    return false;
}

// A temper with schools set and every other field at its default.
Temper schooling() {
    Temper t;
    t.schools = true;
    return t;
}

// One member sits exactly on the school centre (100, 100) and two share the spot (160, 100). Zero
// offsets must not yield NaN. After 10 s every fish is finite and within 60 px of the school's x,
// and the stacked pair is more than 1 px apart.
TEST(ReefSchool, AMemberWithNobodyNearStaysFinite) {
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with();
    Rng rng(1);
    Shoal shoal;
    shoal.schools.push_back({kind_with(schooling()), 100, 100, 0, 0});
    // One member alone at the very centre; two members on exactly the same spot far off.
    shoal.fish.push_back(Fish::make(rng, wardrobe, shoal.schools[0].kind, 0, 100, 100));
    shoal.fish.push_back(Fish::make(rng, wardrobe, shoal.schools[0].kind, 0, 160, 100));
    shoal.fish.push_back(Fish::make(rng, wardrobe, shoal.schools[0].kind, 0, 160, 100));
    run(shoal, rng, around(ground), 10);
    for (const Fish& f : shoal.fish) {
        EXPECT_TRUE(finite(f));
        EXPECT_LT(std::abs(wrapped_distance(shoal.schools[0].x, f.x, world)), 60);
    }
    EXPECT_GT(std::hypot(shoal.fish[1].x - shoal.fish[2].x, shoal.fish[1].y - shoal.fish[2].y), 1);
}

// The fish points at school 3 while the shoal has no schools. After 1 s its school flag is cleared
// and its values stay finite.
TEST(ReefSchool, AStaleSchoolIndexLeavesTheFishSwimmingAlone) {
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with();
    Rng rng(1);
    Shoal shoal;
    shoal.fish.push_back(Fish::make(rng, wardrobe, kind_with(schooling()), 3, 100, 100));
    run(shoal, rng, around(ground), 1);
    EXPECT_FALSE(shoal.fish[0].school);
    EXPECT_TRUE(finite(shoal.fish[0]));
}

// In one frame the school moves between 85% and 100% of its speed times the frame: 9 px/s awake, 9
// * 0.35 = 3.15 px/s at night. Over the next 60 s, y stays in [40, 170] awake and in [135, 170]
// asleep.
TEST(ReefSchool, AsleepItIdlesSlowlyCloseToTheRockAwakeItKeepsToOpenWater) {
    const Ground ground = ground_with();  // floor for schools: 170
    for (const bool night : {false, true}) {
        Rng rng(2);
        Shoal shoal;
        // The start is 45 by day and 155 at night, each already inside its band.
        shoal.schools.push_back({kind_with(plain_temper()), 100, night ? 155.0 : 45.0, 0, 0});
        Surroundings a = around(ground);
        a.night = night;
        const double x0 = shoal.schools[0].x;
        run(shoal, rng, a, frame);
        const double moved = std::abs(wrapped_distance(x0, shoal.schools[0].x, world));
        const double speed = night ? 9 * 0.35 : 9;
        // The 1e-9 allows for rounding in speed * frame.
        EXPECT_LE(moved, speed * frame + 1e-9);
        EXPECT_GE(moved, 0.85 * speed * frame);
        for (int n = 0; n < 1800; ++n) {
            run(shoal, rng, a, frame);
            const School& s = shoal.schools[0];
            ASSERT_LE(s.y, 170);
            ASSERT_GE(s.y, night ? 135 : 40);
        }
    }
}

// A rock top at 5 puts the floor above the water line. After 5 s the school's y is held at 40 and
// every fish is at exactly y 20. This covers school members, a hiding shy loner and a plain loner.
TEST(ReefSchool, AFloorAboveTheWaterLineKeepsSchoolsAndFishAtTheTop) {
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with({100}, 5);  // the rock breaks the surface
    Rng rng(3);
    Shoal shoal;
    shoal.schools.push_back({kind_with(schooling()), 100, 60, 0, 0});
    for (int k = 0; k < 8; ++k)
        shoal.fish.push_back(Fish::make(rng, wardrobe, shoal.schools[0].kind, 0, 100 + k, 60));
    Temper shy;
    shy.shy = 0.9;
    shoal.fish.push_back(loner(wardrobe, kind_with(shy), 100, 60, rng));
    // Hide with a 100 s timer sends it toward the crack at 100, which is also above the line.
    shoal.fish.back().mode = FishMode::Hide;
    shoal.fish.back().mode_timer = 100;
    shoal.fish.push_back(loner(wardrobe, kind_with(plain_temper()), 300, 60, rng));
    run(shoal, rng, around(ground), 5);
    EXPECT_EQ(shoal.schools[0].y, 40);
    for (const Fish& f : shoal.fish) {
        ASSERT_TRUE(finite(f));
        EXPECT_GE(f.y, 20);
        EXPECT_LE(f.y, 20) << "the floor is above the water line: only y 20 is left";
    }
}

// Three loners stacked at (100, 100), with one flake 0.5 px away and one 150 px away. In one frame
// the near flake is removed and eaten by exactly one fish (the flakes_eaten sum is 1); the far
// flake stays.
TEST(ReefFeeding, AFlakeIsEatenByOneFishAndThenGone) {
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with();
    Rng rng(4);
    Shoal shoal;
    for (int k = 0; k < 3; ++k)
        shoal.fish.push_back(loner(wardrobe, kind_with(plain_temper()), 100, 100, rng));
    std::vector<Flake> flakes{{100.5, 100, 4, 0, false}, {250, 100, 4, 0, false}};
    shoal.update(rng, around(ground), flakes, frame);
    ASSERT_EQ(flakes.size(), 1u);
    EXPECT_EQ(flakes[0].x, 250);
    EXPECT_EQ(shoal.fish[0].flakes_eaten + shoal.fish[1].flakes_eaten + shoal.fish[2].flakes_eaten,
              1u);
}

// Each case is a fresh loner at (100, 150) with its target on itself and a long arrival, plus one
// flake gap px to its right.
TEST(ReefFeeding, FishGoForFoodWithinTheirReach) {
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with();
    Temper percher;
    percher.percher = true;
    struct Case {
        Temper temper;
        bool friend_;
        std::uint32_t closeness;
        FishMode mode;
        double gap;
        bool goes;
    };
    // Reach per case: a plain roamer goes at 60 px but not at 100. A friend goes at 150 with
    // closeness 2 but not with closeness 1. A perching percher goes at 25 but not at 40. A hiding
    // or sleeping fish ignores even 10 px.
    const Case cases[] = {
        {plain_temper(), false, 0, FishMode::Roam, 60, true},
        {plain_temper(), false, 0, FishMode::Roam, 100, false},
        {plain_temper(), true, 2, FishMode::Roam, 150, true},
        {plain_temper(), true, 1, FishMode::Roam, 150, false},
        {percher, false, 0, FishMode::Perch, 25, true},
        {percher, false, 0, FishMode::Perch, 40, false},
        {plain_temper(), false, 0, FishMode::Hide, 10, false},
        {plain_temper(), false, 0, FishMode::Sleep, 10, false},
    };
    for (const Case& c : cases) {
        Rng rng(5);
        Shoal shoal;
        Fish f = loner(wardrobe, kind_with(c.temper), 100, 150, rng);
        f.friend_ = c.friend_;
        f.closeness = c.closeness;
        f.mode = c.mode;
        f.mode_timer = 100;
        f.target_x = 100;
        f.target_y = 150;
        f.arrival = 100;  // no choices of its own meanwhile
        shoal.fish.push_back(f);
        std::vector<Flake> flakes{{100 + c.gap, 150, 0, 0, false}};
        Surroundings a = around(ground);
        // Night is set only for the Sleep case, so that day fish is off shift.
        a.night = c.mode == FishMode::Sleep;  // a day fish, sleeping through the night
        shoal.update(rng, a, flakes, frame);
        // Roaming alone would give it at most 0.2 px/s in one frame; food pulls at 45 px/s².
        if (c.goes) {
            EXPECT_GT(shoal.fish[0].vx, 1) << c.gap;
        } else {
            EXPECT_LT(std::abs(shoal.fish[0].vx), 0.5) << c.gap;
        }
    }
}

// A fish on its off shift is asleep whatever it is doing: it has not tucked in yet, or it
// sleeps with its school in the open water, and still it wants no food.
TEST(ReefFeeding, OnlyFishOnTheirShiftEat) {
    // The flake is 1.4 px from the fish, close enough to be eaten in one frame. So an empty flake
    // list tells whether the fish ate.
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with();
    struct Case {
        const char* who;
        bool nocturnal;
        bool in_school;
        bool friend_;
        bool night;
        bool eats;
    };
    const Case cases[] = {
        {"a day loner by day", false, false, false, false, true},
        {"a night loner at night", true, false, false, true, true},
        {"a day-school fish by day", false, true, false, false, true},
        {"a night-school fish at night", true, true, false, true, true},
        {"a night loner by day", true, false, false, false, false},
        {"a day loner at night", false, false, false, true, false},
        {"a day-school fish at night", false, true, false, true, false},
        {"a night-school fish by day", true, true, false, false, false},
        {"a best friend on its off shift", false, false, true, true, false},
    };
    for (const Case& c : cases) {
        Rng rng(12);
        Shoal shoal;
        Temper temper;
        temper.nocturnal = c.nocturnal;
        temper.schools = c.in_school;
        const KindRef kind = kind_with(temper);
        // A schooled fish gets a school centred on its own spot. A loner instead gets a long
        // arrival so it makes no choices of its own.
        if (c.in_school) {
            shoal.schools.push_back({kind, 100, 150, 0, 0});
            shoal.fish.push_back(Fish::make(rng, wardrobe, kind, 0, 100, 150));
        } else {
            shoal.fish.push_back(loner(wardrobe, kind, 100, 150, rng));
            shoal.fish[0].arrival = 100;  // no choices of its own meanwhile
        }
        shoal.fish[0].friend_ = c.friend_;
        // The best-friend case uses closeness 4, yet off shift it still does not eat.
        shoal.fish[0].closeness = c.friend_ ? 4 : 0;
        std::vector<Flake> flakes{{101.4, 150, 0, 0, false}};
        Surroundings a = around(ground);
        a.night = c.night;
        shoal.update(rng, a, flakes, frame);
        EXPECT_EQ(flakes.empty(), c.eats) << c.who;
        EXPECT_EQ(shoal.fish[0].flakes_eaten, c.eats ? 1u : 0u) << c.who;
    }
}

// A fresh scare at (102, 150). The shy loner at 100 hides for 4 + 10 * 0.8 = 12 s, less the frame
// just run. The plain loner at 110 keeps roaming, with startle 1.2 and vx > 0, away from the
// scare. The puffer puffs to 5 and the school member keeps schooling. The shy loner at 300 is out
// of reach.
TEST(ReefScares, AFreshScareSendsShyLonersIntoHidingAndStartlesTheRest) {
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with({108});
    Temper shy;
    shy.shy = 0.8;
    Temper puffer;
    puffer.puffs = true;
    Rng rng(6);
    Shoal shoal;
    shoal.fish.push_back(loner(wardrobe, kind_with(shy), 100, 150, rng));
    shoal.fish.push_back(loner(wardrobe, kind_with(plain_temper()), 110, 150, rng));
    shoal.fish.push_back(loner(wardrobe, kind_with(puffer), 90, 150, rng));
    shoal.schools.push_back({kind_with(schooling()), 100, 140, 0, 0});
    shoal.fish.push_back(Fish::make(rng, wardrobe, shoal.schools[0].kind, 0, 100, 145));
    shoal.fish.push_back(loner(wardrobe, kind_with(shy), 300, 150, rng));  // far away
    Surroundings a = around(ground);
    a.scares.push_back({102, 150, frame});
    std::vector<Flake> none;
    shoal.update(rng, a, none, frame);

    EXPECT_EQ(shoal.fish[0].mode, FishMode::Hide);
    EXPECT_DOUBLE_EQ(shoal.fish[0].mode_timer, 4 + 10 * 0.8 - frame);
    EXPECT_EQ(shoal.fish[1].mode, FishMode::Roam);
    EXPECT_EQ(shoal.fish[1].startle, 1.2);
    EXPECT_GT(shoal.fish[1].vx, 0);  // pushed away from the scare
    EXPECT_EQ(shoal.fish[2].puff, 5);
    EXPECT_EQ(shoal.fish[3].mode, FishMode::Roam);  // schools keep schooling
    EXPECT_TRUE(shoal.fish[3].school);
    EXPECT_EQ(shoal.fish[4].mode, FishMode::Roam);
    EXPECT_EQ(shoal.fish[4].startle, 0);

    // The shy one tucks itself into the crack.
    a.scares.clear();
    // After 4 s the shy fish is fully hidden (hidden 1) below the rock top at 200, in the crack at
    // 108. After 10 s more, past its 12 s timer, it roams again and hidden has begun to fall.
    run(shoal, rng, a, 4);
    EXPECT_EQ(shoal.fish[0].mode, FishMode::Hide);
    EXPECT_EQ(shoal.fish[0].hidden, 1);
    EXPECT_GT(shoal.fish[0].y, rock);
    run(shoal, rng, a, 10);
    EXPECT_EQ(shoal.fish[0].mode, FishMode::Roam);
    EXPECT_LT(shoal.fish[0].hidden, 1);
}

// The fish hides in the crack at 100 with 30 s left. A flake 1 px away survives 2 s of frames.
TEST(ReefScares, AHidingFishIgnoresFoodDroppedOnIt) {
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with({100});
    Rng rng(6);
    Shoal shoal;
    shoal.fish.push_back(loner(wardrobe, kind_with(plain_temper()), 100, rock + 5, rng));
    shoal.fish[0].mode = FishMode::Hide;
    shoal.fish[0].mode_timer = 30;
    shoal.fish[0].target_x = 100;
    shoal.fish[0].target_y = rock + 5;
    std::vector<Flake> flakes{{101, rock + 5, 0, 0, false}};
    run(shoal, rng, around(ground), flakes, 2);
    EXPECT_EQ(flakes.size(), 1u);
}

// The shark is at (250, 80). The bold fish at (100, 120) is about 155 px off and drops Come for
// Hide, with a timer of 8 + 8 * 0.1 = 8.8 s give or take a frame. The puffer at 110 puffs to 5.
// The fish at 500 is about 253 px off and does not hide.
TEST(ReefScares, EveryoneButPuffersHidesFromASharkNearby) {
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with({100, 500});
    Temper bold;
    bold.shy = 0.1;
    Temper puffer;
    puffer.puffs = true;
    Rng rng(7);
    Shoal shoal;
    shoal.fish.push_back(loner(wardrobe, kind_with(bold), 100, 120, rng));
    shoal.fish.push_back(loner(wardrobe, kind_with(puffer), 110, 120, rng));
    shoal.fish.push_back(loner(wardrobe, kind_with(bold), 500, 120, rng));  // 250 px off
    shoal.fish[0].mode = FishMode::Come;
    shoal.fish[0].mode_timer = 20;
    Surroundings a = around(ground);
    a.shark = true;
    a.shark_x = 250;
    a.shark_y = 80;
    std::vector<Flake> none;
    shoal.update(rng, a, none, frame);
    EXPECT_EQ(shoal.fish[0].mode, FishMode::Hide);
    EXPECT_NEAR(shoal.fish[0].mode_timer, 8 + 8 * 0.1, frame);
    EXPECT_EQ(shoal.fish[1].puff, 5);
    EXPECT_NE(shoal.fish[2].mode, FishMode::Hide);
}

// Asleep means off shift, not only tucked in: a fish dozing off in the open does not bolt for
// a crack at a click or a shark, as one on its shift does.
TEST(ReefScares, OnlyFishOnTheirShiftBoltForCover) {
    // The shark at (150, 100) is about 71 px from the fish; the click scare is at (102, 150).
    // Either one sends the shy fish to Hide only when it is on shift: nocturnal at night,
    // otherwise by day.
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with({100});
    struct Case {
        const char* who;
        bool nocturnal;
        bool night;
        bool shark;
        bool hides;
    };
    const Case cases[] = {
        {"a day loner by day, clicked beside", false, false, false, true},
        {"a night loner at night, clicked beside", true, true, false, true},
        {"a day loner by day, a shark near", false, false, true, true},
        {"a night loner by day, clicked beside", true, false, false, false},
        {"a day loner at night, clicked beside", false, true, false, false},
        {"a night loner by day, a shark near", true, false, true, false},
        {"a day loner at night, a shark near", false, true, true, false},
    };
    for (const Case& c : cases) {
        Rng rng(13);
        Temper temper;
        temper.shy = 0.8;
        temper.nocturnal = c.nocturnal;
        Shoal shoal;
        shoal.fish.push_back(loner(wardrobe, kind_with(temper), 100, 150, rng));
        shoal.fish[0].arrival = 100;  // no choices of its own meanwhile
        Surroundings a = around(ground);
        a.night = c.night;
        if (c.shark) {
            a.shark = true;
            a.shark_x = 150;
            a.shark_y = 100;
        } else {
            a.scares.push_back({102, 150, frame});
        }
        std::vector<Flake> none;
        shoal.update(rng, a, none, frame);
        EXPECT_EQ(shoal.fish[0].mode == FishMode::Hide, c.hides) << c.who;
    }
}

// A school asleep in the open beats its tail slowly when it hardly moves, as a sleeping
// loner does, and may sink to the rock's top.
TEST(ReefSchool, AnAsleepSchoolRestsLikeASleepingLoner) {
    // The fish lies at rock - 4 = 196, at rest. The phase gain per second comes out at exactly 0.6
    // at night and at least 3 by day. After one frame it may stay below 192 asleep, but awake it
    // is lifted to 192 or above the rock.
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with();
    for (const bool night : {false, true}) {
        Rng rng(14);
        Shoal shoal;
        shoal.schools.push_back({kind_with(schooling()), 100, 150, 0, 0});
        shoal.fish.push_back(Fish::make(rng, wardrobe, shoal.schools[0].kind, 0, 100, rock - 4));
        shoal.fish[0].vx = 0;
        shoal.fish[0].vy = 0;
        const double phase = shoal.fish[0].swim_phase;
        Surroundings a = around(ground);
        a.night = night;
        std::vector<Flake> none;
        shoal.update(rng, a, none, frame);
        const double beat = (shoal.fish[0].swim_phase - phase) / frame;
        if (night) {
            EXPECT_NEAR(beat, 0.6, 1e-9) << "asleep and still";
            EXPECT_GT(shoal.fish[0].y, rock - 8) << "asleep, it may lie on the rock";
        } else {
            EXPECT_GE(beat, 3) << "awake";
            EXPECT_LE(shoal.fish[0].y, rock - 8) << "awake, it keeps off the rock";
        }
    }
}

// At night a plain day fish gets fully hidden (hidden >= 1) in Sleep within 60 s, in the crack at
// 100. One second of day ends Sleep and brings hidden back to 0.
TEST(ReefModes, OffShiftFishSleepInTheRockAndWakeOnTheirShift) {
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with({100});
    Rng rng(8);
    Shoal shoal;
    shoal.fish.push_back(loner(wardrobe, kind_with(plain_temper()), 100, 150, rng));
    Surroundings a = around(ground);
    a.night = true;
    ASSERT_TRUE(run_until(shoal, rng, a, 60, [&] { return shoal.fish[0].hidden >= 1; }));
    EXPECT_EQ(shoal.fish[0].mode, FishMode::Sleep);
    a.night = false;
    run(shoal, rng, a, 1);
    EXPECT_NE(shoal.fish[0].mode, FishMode::Sleep);
    EXPECT_EQ(shoal.fish[0].hidden, 0);
}

// The pointer is at (140, 140), about 41 px from the fish. Within 30 s the fish inspects it with a
// 3 to 7 s timer. Given 60 s and 20 s of frames, it sits 16 px to one side at y 137, facing the
// pointer.
TEST(ReefModes, ACuriousFishComesToLookAtThePointerAndFacesIt) {
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with();
    Temper curious;
    curious.curious = 1;
    Rng rng(9);
    Shoal shoal;
    shoal.fish.push_back(loner(wardrobe, kind_with(curious), 100, 150, rng));
    Surroundings a = around(ground);
    a.pointer = true;
    a.pointer_x = 140;
    a.pointer_y = 140;
    ASSERT_TRUE(
        run_until(shoal, rng, a, 30, [&] { return shoal.fish[0].mode == FishMode::Inspect; }));
    EXPECT_EQ(shoal.fish[0].target, TargetKind::Pointer);
    EXPECT_GE(shoal.fish[0].mode_timer, 3);
    EXPECT_LE(shoal.fish[0].mode_timer, 7);
    shoal.fish[0].mode_timer = 60;  // long enough to get there
    run(shoal, rng, a, 20);
    const double side = shoal.fish[0].x < 140 ? -1 : 1;
    EXPECT_NEAR(shoal.fish[0].x, 140 + 16 * side, 2);
    EXPECT_NEAR(shoal.fish[0].y, 137, 2);
    EXPECT_EQ(shoal.fish[0].facing, -side);
    // The pointer leaves: so does its interest.
    shoal.fish[0].mode = FishMode::Inspect;
    shoal.fish[0].mode_timer = 5;
    a.pointer = false;
    run(shoal, rng, a, frame);
    EXPECT_EQ(shoal.fish[0].mode, FishMode::Roam);
}

// First a second territorial fish 40 px off with arrival 1000 becomes the inspected fish (index
// 1). Then, with no second fish, the octopus at (150, 170) is inspected instead. Each case gets up
// to 400 s.
TEST(ReefModes, CuriousFishLookAtNewcomersAndTheOctopus) {
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with();
    Temper curious;  // and keeping to its patch, so it stays near what it might look at
    curious.curious = 1;
    curious.territorial = true;
    Temper settler;
    settler.territorial = true;
    for (const bool octopus : {false, true}) {
        Rng rng(10);
        Shoal shoal;
        shoal.fish.push_back(loner(wardrobe, kind_with(curious), 100, 150, rng));
        Surroundings a = around(ground);
        if (octopus) {
            a.octopus = true;
            a.octopus_x = 150;
            a.octopus_y = 170;
        } else {
            shoal.fish.push_back(loner(wardrobe, kind_with(settler), 140, 150, rng));
            shoal.fish[1].arrival = 1000;
        }
        ASSERT_TRUE(
            run_until(shoal, rng, a, 400, [&] { return shoal.fish[0].mode == FishMode::Inspect; }));
        EXPECT_EQ(shoal.fish[0].target, octopus ? TargetKind::Octopus : TargetKind::Fish);
        if (!octopus) {
            EXPECT_EQ(shoal.fish[0].target_fish, 1u);
        }
    }
}

// curious is 0, so only the friendship, at closeness 4, draws the fish 130 px to the pointer. Its
// inspect timer is then at least 3.9 s.
TEST(ReefModes, AFriendComesToThePointerMoreReadilyAsItGrowsClose) {
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with();
    Temper aloof;
    aloof.curious = 0;
    Rng rng(11);
    Shoal shoal;
    shoal.fish.push_back(loner(wardrobe, kind_with(aloof), 100, 150, rng));
    shoal.fish[0].friend_ = true;
    shoal.fish[0].closeness = 4;
    Surroundings a = around(ground);
    a.pointer = true;
    a.pointer_x = 230;  // 130 px: only a best friend notices from here
    a.pointer_y = 150;
    ASSERT_TRUE(
        run_until(shoal, rng, a, 30, [&] { return shoal.fish[0].mode == FishMode::Inspect; }));
    EXPECT_GE(shoal.fish[0].mode_timer, 3.9);
}

// The intruder at 110 grazes on its own spot with a 1000 s timer. The guard at 100 switches to
// Drive on fish 1 with a timer of exactly 1.6 s. Within those 1.6 s the intruder is startled, and
// its heading's cosine flips sign.
TEST(ReefModes, ATerritorialFishSeesOffAnIntruder) {
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with();
    Temper guard;
    guard.territorial = true;
    Rng rng(12);
    Shoal shoal;
    shoal.fish.push_back(loner(wardrobe, kind_with(guard), 100, 150, rng));
    // The intruder keeps grazing on the spot.
    shoal.fish.push_back(loner(wardrobe, kind_with(plain_temper()), 110, 150, rng));
    shoal.fish[1].mode = FishMode::Graze;
    shoal.fish[1].mode_timer = 1000;
    shoal.fish[1].target_x = 110;
    shoal.fish[1].target_y = 150;
    Surroundings a = around(ground);
    ASSERT_TRUE(
        run_until(shoal, rng, a, 30, [&] { return shoal.fish[0].mode == FishMode::Drive; }));
    EXPECT_EQ(shoal.fish[0].target_fish, 1u);
    EXPECT_DOUBLE_EQ(shoal.fish[0].mode_timer, 1.6);
    const double heading = shoal.fish[1].heading;
    ASSERT_TRUE(run_until(shoal, rng, a, 1.6, [&] { return shoal.fish[1].startle > 0; }));
    EXPECT_DOUBLE_EQ(std::cos(shoal.fish[1].heading), -std::cos(heading));
}

// Starting at y 180, after 5 s the percher is in Perch at about y 198.5. Over each later 5 s it
// stays perched, with target_y 198.5 and target_x within 28 px of 100.
TEST(ReefModes, APercherSitsOnTheRockAndHopsNearHome) {
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with();
    Temper percher;
    percher.percher = true;
    Rng rng(13);
    Shoal shoal;
    shoal.fish.push_back(loner(wardrobe, kind_with(percher), 100, 180, rng));
    Surroundings a = around(ground);
    run(shoal, rng, a, 5);
    EXPECT_EQ(shoal.fish[0].mode, FishMode::Perch);
    EXPECT_NEAR(shoal.fish[0].y, rock - 1.5, 1);
    for (int hop = 0; hop < 10; ++hop) {
        run(shoal, rng, a, 5);
        EXPECT_EQ(shoal.fish[0].mode, FishMode::Perch);
        EXPECT_LE(std::abs(wrapped_distance(100, shoal.fish[0].target_x, world)), 28);
        EXPECT_EQ(shoal.fish[0].target_y, rock - 1.5);
    }
}

// A territorial grazer starts at (100, 170) near a crack at 120. Within 200 s it grazes with
// target_y 197 and target_x within 5 px of the crack.
TEST(ReefModes, AGrazerPicksAtTheRockByACrack) {
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with({120});
    Temper grazer;
    grazer.grazer = true;
    grazer.territorial = true;  // stays by its patch
    Rng rng(14);
    Shoal shoal;
    shoal.fish.push_back(loner(wardrobe, kind_with(grazer), 100, 170, rng));
    Surroundings a = around(ground);
    ASSERT_TRUE(
        run_until(shoal, rng, a, 200, [&] { return shoal.fish[0].mode == FishMode::Graze; }));
    EXPECT_EQ(shoal.fish[0].target_y, rock - 3);
    EXPECT_NEAR(wrapped_distance(120, shoal.fish[0].target_x, world), 0, 5);
}

// The Surroundings has no ground set. A NaN frame time leaves x at 100. A real frame with no
// ground leaves the fish finite, with y at 20, the same top limit as in the surface test.
TEST(ReefModes, ANonNumberDtOrAMissingGroundChangesNothingBadly) {
    const Wardrobe wardrobe = fish_parts();
    Rng rng(15);
    Shoal shoal;
    shoal.fish.push_back(loner(wardrobe, kind_with(plain_temper()), 100, 150, rng));
    Surroundings a;
    a.width = world;
    std::vector<Flake> none;
    shoal.update(rng, a, none, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(shoal.fish[0].x, 100);
    shoal.update(rng, a, none, frame);  // no ground: the rock is at 0, so the top is all
    EXPECT_TRUE(finite(shoal.fish[0]));
    EXPECT_EQ(shoal.fish[0].y, 20);
}

// The temper has speed 1e308, shy 1e300 and curious -5, and a scare lands on the fish. After 5 s
// it is still finite. Its mode timer is at most 14, the 4 + 10 * shy hide time with shy counted as
// no more than 1.
TEST(ReefModes, AKindFromAHandEditedFileCannotFlingAFishAway) {
    const Wardrobe wardrobe = fish_parts();
    const Ground ground = ground_with({100});
    Temper wild;
    wild.speed = 1e308;
    wild.shy = 1e300;
    wild.curious = -5;
    Rng rng(16);
    Shoal shoal;
    shoal.fish.push_back(loner(wardrobe, kind_with(wild), 100, 150, rng));
    Surroundings a = around(ground);
    a.scares.push_back({100, 150, frame});
    run(shoal, rng, a, 5);
    EXPECT_TRUE(finite(shoal.fish[0]));
    EXPECT_LE(shoal.fish[0].mode_timer, 4 + 10);
}

}  // namespace
}  // namespace kumiro::reef
