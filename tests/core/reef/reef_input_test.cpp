// The pointer on the reef: food on the water, a poke and a scare for a fish, the octopus
// first where she and a fish overlap, strokes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/loop.hpp"
#include "tests/core/reef/reef_assets.hpp"

namespace kumiro::reef {
namespace {

using tiny::plain_kind;
using tiny::tiny_reef;
using tiny::TinyReef;

// A reef with one fish at the window's (x, y), and nothing else in the water.
std::unique_ptr<Reef> one_fish_at(double x, double y, std::uint64_t seed = 1) {
    auto reef = tiny_reef(seed);
    Shoal& shoal = reef->state().shoal;
    // Both fish and schools are emptied so the loner added below is the only fish, which is why
    // the click tests can reach it as fish[0].
    shoal.fish.clear();
    shoal.schools.clear();
    // A shy one, so a poke shows: it bolts into a crack.
    auto kind = std::make_shared<Kind>(*plain_kind("blue tang"));
    kind->temper.shy = 0.9;
    // add_loner gives back the new fish's index; whatever position it picks is overwritten just
    // below.
    const std::size_t i = shoal.add_loner(reef->rng(), reef->state().wardrobes[0].wardrobe, kind,
                                          reef->state().ground, 0);
    // Only x goes through world_x; y is stored as given, and the tests then click at the very same
    // (x, y) to hit the fish.
    shoal.fish[i].x = reef->state().world_x(x);
    shoal.fish[i].y = y;
    return reef;
}

// Forty seeds of clicks on empty water gather every flake count seen, so the test can check that
// the whole 6 to 10 range turns up and nothing outside it does.
TEST(ReefInput, ClickingTheWaterSprinklesSixToTenFlakesThere) {
    std::set<std::size_t> counts;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        auto reef = tiny_reef(seed);
        // No fish means the click can only land on the water.
        reef->state().shoal.fish.clear();
        reef->input({InputKind::Click, 200, 60});
        EXPECT_EQ(reef->state().last_input, "click on the water: food");
        const auto& flakes = reef->state().flakes;
        counts.insert(flakes.size());
        for (const Flake& f : flakes) {
            // Each flake must lie within 7 world units of the click's world x. The distance is
            // taken with wrapped_distance, so a click near the world's seam is still measured the
            // short way round.
            EXPECT_LE(std::abs(wrapped_distance(reef->state().world_x(200), f.x, TinyReef::world)),
                      7);
            EXPECT_NEAR(f.y, 60, 3);
        }
    }
    // Set equality needs each of 6, 7, 8, 9 and 10 to appear at least once over the forty seeds,
    // and no other count at all.
    EXPECT_EQ(counts, (std::set<std::size_t>{6, 7, 8, 9, 10}));
}

TEST(ReefInput, ClickingAFishPokesItAndScaresTheWater) {
    auto reef = one_fish_at(200, 80);
    reef->input({InputKind::Click, 200, 80});
    EXPECT_EQ(reef->state().last_input, "click on a blue tang");
    ASSERT_TRUE(reef->state().last_clicked);
    EXPECT_EQ(reef->state().last_clicked->what, LastClicked::What::Fish);
    EXPECT_EQ(reef->state().last_clicked->name, "blue tang");
    // Exactly one scare is expected, and it sits at the click's world x rather than its window x.
    ASSERT_EQ(reef->state().scares.size(), 1u);
    EXPECT_DOUBLE_EQ(reef->state().scares[0].x, reef->state().world_x(200));
    EXPECT_TRUE(reef->state().flakes.empty()) << "a click on a fish is not food";
    EXPECT_EQ(reef->state().shoal.fish[0].mode, FishMode::Hide) << "poked: it bolts";
}

// A fish marked friend_ still takes the click and gets its name in last_input, but it raises no
// scare and does not bolt into Hide.
TEST(ReefInput, AFriendFishIsNotScared) {
    auto reef = one_fish_at(200, 80);
    reef->state().shoal.fish[0].friend_ = true;
    reef->input({InputKind::Click, 200, 80});
    EXPECT_EQ(reef->state().last_input, "click on a blue tang");
    EXPECT_TRUE(reef->state().scares.empty());
    EXPECT_NE(reef->state().shoal.fish[0].mode, FishMode::Hide);
}

TEST(ReefInput, TheOctopusComesBeforeAFishOverHer) {
    auto reef = tiny_reef();
    // The octopus's window x is her distance from the camera's left edge, wrapped over the world
    // width.
    const double x =
        wrapped_distance(reef->state().camera.x, reef->state().octopus.x, TinyReef::world);
    // Four units above her centre, where the fish placed at the same spot overlaps her.
    const double y = reef->state().octopus.y - 4;
    reef->state().shoal.fish.clear();
    const std::size_t i =
        reef->state().shoal.add_loner(reef->rng(), reef->state().wardrobes[0].wardrobe,
                                      plain_kind("blue tang"), reef->state().ground, 0);
    // The fish gets her exact world x and the same y, so one point lands on both.
    reef->state().shoal.fish[i].x = reef->state().octopus.x;
    reef->state().shoal.fish[i].y = y;
    // has_character confirms that something is under the point before the click decides which one
    // gets it.
    EXPECT_TRUE(reef->has_character(x, y));
    reef->input({InputKind::Click, x, y});
    EXPECT_EQ(reef->state().last_input, "click on the octopus");
    // No scare means the click went to her and the fish under her was never poked.
    EXPECT_TRUE(reef->state().scares.empty());
    EXPECT_FALSE(reef->has_character(x + 10, y)) << "in her cave she is small";
    // A double-click on her is a click on her.
    reef->input({InputKind::DoubleClick, x, y});
    EXPECT_EQ(reef->state().last_input, "click on the octopus");
}

// Hold on her starts stroking. A Drag 3 units off keeps it going, Release ends it, and a later
// Hold on open water at (20, 20) does not start it again.
TEST(ReefInput, HoldingOnHerStrokesUntilRelease) {
    auto reef = tiny_reef();
    const double x =
        wrapped_distance(reef->state().camera.x, reef->state().octopus.x, TinyReef::world);
    const double y = reef->state().octopus.y;
    reef->input({InputKind::Hold, x, y});
    EXPECT_TRUE(reef->state().stroking);
    EXPECT_EQ(reef->state().last_input, "hold on the octopus: stroking");
    reef->input({InputKind::Drag, x + 3, y});
    EXPECT_TRUE(reef->state().stroking);
    // Release carries (0, 0); the test expects stroking to end whatever point comes with it.
    reef->input({InputKind::Release, 0, 0});
    EXPECT_FALSE(reef->state().stroking);
    reef->input({InputKind::Hold, 20, 20});
    EXPECT_EQ(reef->state().last_input, "hold on the water");
    EXPECT_FALSE(reef->state().stroking);
}

// Someone clicking the water over and over must not fill the reef with food without end:
// the oldest flakes make room for the newest.
TEST(ReefInput, FoodIsKeptToTheNewestFewHundredFlakes) {
    auto reef = tiny_reef();
    reef->state().shoal.fish.clear();
    // The y of each sprinkle tags its batch: 10 for the oldest, 100 for the middle batches and 200
    // for the newest, so count_near can tell them apart later.
    reef->sprinkle(200, 10);  // the oldest
    // Eighty middle batches are there to push the list past the cap the test expects, which is at
    // most 200 flakes.
    for (int i = 0; i < 80; ++i) reef->sprinkle(200, 100);
    const std::size_t before_last = reef->state().flakes.size();
    reef->sprinkle(200, 200);  // the newest
    const auto& flakes = reef->state().flakes;
    EXPECT_LE(flakes.size(), 200u);
    EXPECT_GE(flakes.size(), 190u) << "a busy reef still keeps plenty of food";
    // The size staying the same across the last sprinkle shows the list was already full and every
    // new flake pushed out an old one.
    EXPECT_EQ(flakes.size(), before_last) << "full: each new flake takes an old one's place";
    // count_near counts flakes within 3 of a batch's y, the same spread the click test allows.
    const auto count_near = [&](double y) {
        return std::count_if(flakes.begin(), flakes.end(),
                             [&](const Flake& f) { return std::abs(f.y - y) <= 3; });
    };
    EXPECT_EQ(count_near(10), 0) << "the oldest went first";
    EXPECT_GE(count_near(200), 6) << "the newest are all there";
    // The distance from the first flake with y above 150 to the end must equal the number of
    // newest flakes, so they all sit together at the tail.
    EXPECT_EQ(count_near(200), flakes.end() - std::find_if(flakes.begin(), flakes.end(), [](const Flake& f) {
                  return f.y > 150;
              })) << "the newest are at the end, in the order they came";
}

// A NaN x on a click or a NaN y on a hold must change nothing: last_input keeps its initial "-",
// no flakes appear, and a hit test at NaN finds nobody.
TEST(ReefInput, PointsThatAreNotNumbersLandNowhere) {
    auto reef = tiny_reef();
    reef->input({InputKind::Click, std::nan(""), 50});
    reef->input({InputKind::Hold, 40, std::nan("")});
    EXPECT_EQ(reef->state().last_input, "-");
    EXPECT_TRUE(reef->state().flakes.empty());
    EXPECT_FALSE(reef->has_character(std::nan(""), 0));
}

// With no point given, act("food") must put every flake between window x 40 and 280, widened by 7
// of spread, and between y 17 and 63.
TEST(ReefInput, SprinkleFoodFallsInTheUpperWaterOfTheView) {
    auto reef = tiny_reef();
    reef->act("food");
    ASSERT_FALSE(reef->state().flakes.empty());
    for (const Flake& f : reef->state().flakes) {
        // The window x is taken as the wrapped distance from the camera's left edge, as in the
        // octopus tests.
        const double x = wrapped_distance(reef->state().camera.x, f.x, TinyReef::world);
        EXPECT_GE(x, 40 - 7);
        EXPECT_LE(x, 280 + 7);
        EXPECT_GE(f.y, 17);
        EXPECT_LE(f.y, 63);
    }
}

}  // namespace
}  // namespace kumiro::reef
