// Reef friends between runs, on the shipped reef: friends made by double-clicks are saved
// with the octopus's fondness and put back in a fresh reef as the rules say (homebodies
// always, fish on their shift some of the time, passers-by never), dressed as they were; a
// friend whose look no longer reads keeps its place in the circle beside the others.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/loop.hpp"
#include "core/reef/reef.hpp"
#include "tests/support/files.hpp"

namespace kumiro::reef {
namespace {

using support::assets_folder;

bool have_assets() { return std::filesystem::exists(assets_folder / "reef" / "scene.json"); }

const Loader read_asset = support::folder_loader(assets_folder);

std::unique_ptr<Reef> shipped(std::uint64_t seed, double hour) {
    auto reef = Reef::open(read_asset, seed);
    if (!reef) throw std::runtime_error(reef.error());
    (*reef)->set_hour(hour);
    return std::move(*reef);
}

double world_of(const Reef& reef) {
    return reef.state().meta.world_width;
}

bool in_view(const Reef& reef, double x) {
    const double w = reef.size().width;
    return std::abs(wrapped_distance(reef.state().camera.x + w / 2, x, world_of(reef))) < w / 2;
}

// Double-clicks the creature where it stands, moved first to a window point where nobody else
// is in the way; its friend id.
std::uint64_t befriend_there(Reef& reef, Who who, double window_x) {
    for (double y = 40; y < 200; y += 7) {
        double* x = nullptr;
        double* at_y = nullptr;
        double lift = 0;
        if (who.what == Who::What::Fish) {
            Fish& f = reef.state().shoal.fish[who.index];
            f.hidden = 0;
            x = &f.x, at_y = &f.y;
        } else {
            Critter& c = reef.state().critters.critters[who.index];
            x = &c.x, at_y = &c.y;
            lift = 5;  // a crab is hit above its feet
        }
        *x = reef.state().world_x(window_x);
        if (who.what == Who::What::Fish) *at_y = y;
        const kumiro::Point p{*x, *at_y - lift};
        if (reef.who_at(p) != reef.character(who)) continue;
        const std::size_t before = reef.bonds().circle.friends.size();
        reef.input({InputKind::DoubleClick, window_x, p.y});
        if (reef.bonds().circle.friends.size() != before + 1) break;
        return reef.bonds().circle.friends.back().id;
    }
    throw std::runtime_error("could not befriend");
}

// A day fish loner, a crab and an eagle ray made friends on a shipped reef at noon.
struct Made {
    std::unique_ptr<Reef> reef;
    std::uint64_t fish = 0, crab = 0, ray = 0;
    Outfit crab_outfit;
    std::array<Rgb, 4> crab_colors{};
    std::string saved;
};

Made make_friends() {
    Made m;
    m.reef = shipped(7, 12);
    Reef& reef = *m.reef;
    Shoal& shoal = reef.state().shoal;
    std::optional<std::size_t> fish;
    for (std::size_t i = 0; i < shoal.fish.size() && !fish; ++i)
        if (!shoal.fish[i].school && shoal.fish[i].kind && !shoal.fish[i].kind->temper.nocturnal)
            fish = i;
    if (!fish) {
        auto kind = std::make_shared<Kind>(*reef.state().maker.fish(reef.rng(), false, false));
        kind->temper.nocturnal = false;
        fish = shoal.add_loner(reef.rng(), reef.state().wardrobes[0].wardrobe, kind,
                               reef.state().ground, 0);
    }
    m.fish = befriend_there(reef, {Who::What::Fish, *fish}, 60);

    const double width = world_of(reef);
    const auto place = [&](Plan plan, std::string_view rig, double window_x) {
        const Family family = plan_family(plan);
        const auto i = reef.state().critters.place(
            reef.rng(), reef.state().wardrobes[std::size_t(family)].wardrobe,
            reef.state().maker.other(reef.rng(), family, rig), plan, reef.state().ground,
            reef.state().world_x(window_x), width);
        if (!i) throw std::runtime_error("no place");
        return *i;
    };
    const std::size_t crab = place(Plan::Crab, "crab", 200);
    m.crab =
        befriend_there(reef, {Who::What::Critter, crab},
                       wrap(reef.state().critters.critters[crab].x - reef.state().camera.x, width));
    const auto crab_now = reef.find(reef.present().back().who);
    m.crab_outfit = reef.state().critters.critters[crab_now->index].outfit;
    m.crab_colors = reef.state().critters.critters[crab_now->index].colors;

    const std::size_t ray = place(Plan::EagleRay, "eagle", 260);
    const Critter& r = reef.state().critters.critters[ray];
    m.ray =
        befriend_there(reef, {Who::What::Critter, ray}, wrap(r.x - reef.state().camera.x, width));
    reef.state().octopus.fondness = 12.5;
    m.saved = *reef.save();
    return m;
}

std::optional<Who> present_as(const Reef& reef, std::uint64_t friend_id) {
    for (const Presence& p : reef.present())
        if (p.friend_id == friend_id) return reef.find(p.who);
    return std::nullopt;
}

TEST(ReefFriendsSave, FriendsMadeByDoubleClicksComeBackInAFreshReef) {
    if (!have_assets()) GTEST_SKIP() << "no reef in " << assets_folder;
    const Made m = make_friends();
    ASSERT_EQ(m.reef->bonds().circle.friends.size(), 3u);

    auto fresh = shipped(8, 12);
    EXPECT_FALSE(fresh->restore(m.saved));
    EXPECT_EQ(fresh->bonds().circle, m.reef->bonds().circle);
    EXPECT_EQ(*fresh->save(), m.saved);
    EXPECT_DOUBLE_EQ(fresh->state().octopus.fondness, 12.5);

    // The crab is home, dressed and coloured as it was, and linked at its level.
    const auto crab = present_as(*fresh, m.crab);
    ASSERT_TRUE(crab);
    const Critter& c = fresh->state().critters.critters[crab->index];
    EXPECT_EQ(c.plan, Plan::Crab);
    EXPECT_EQ(c.outfit, m.crab_outfit);
    EXPECT_EQ(c.colors, m.crab_colors);
    EXPECT_TRUE(c.friend_);
    // Passers-by come only when called.
    EXPECT_FALSE(present_as(*fresh, m.ray));
    // Whoever was put back came in out of sight.
    if (const auto fish = present_as(*fresh, m.fish)) {
        EXPECT_FALSE(in_view(*fresh, fresh->state().shoal.fish[fish->index].x));
    }

    // And the ray comes when called, from the left of the view.
    const std::string name = find_friend(fresh->bonds().circle, m.ray)->name;
    EXPECT_EQ(fresh->call(m.ray), "Here comes " + name + "!");
    const auto ray = present_as(*fresh, m.ray);
    ASSERT_TRUE(ray);
    const double width = world_of(*fresh);
    EXPECT_NEAR(fresh->state().critters.critters[ray->index].x,
                wrap(fresh->state().camera.x - 30, width), 1e-9);
}

TEST(ReefFriendsSave, FishArePutBackOnTheirShiftOnlyAndNotAlways) {
    if (!have_assets()) GTEST_SKIP() << "no reef in " << assets_folder;
    const Made m = make_friends();
    int fish_back = 0;
    const int runs = 16;
    for (int seed = 0; seed < runs; ++seed) {
        auto noon = shipped(100 + seed, 12);
        EXPECT_FALSE(noon->restore(m.saved));
        fish_back += present_as(*noon, m.fish) ? 1 : 0;
        EXPECT_TRUE(present_as(*noon, m.crab)) << "a crab is always home";

        auto night = shipped(200 + seed, 0);
        EXPECT_FALSE(night->restore(m.saved));
        EXPECT_FALSE(present_as(*night, m.fish)) << "a day fish sleeps at night";
        EXPECT_TRUE(present_as(*night, m.crab));
    }
    EXPECT_GT(fish_back, 0);
    EXPECT_LT(fish_back, runs);
}

TEST(ReefFriendsSave, AFriendWhoseLookNoLongerReadsKeepsItsPlaceAndTheOthersTheirs) {
    if (!have_assets()) GTEST_SKIP() << "no reef in " << assets_folder;
    const Made m = make_friends();
    auto doc = nlohmann::json::parse(m.saved);
    doc["circle"]["friends"][0]["look"]["kind"] = "a fish nobody knows";
    const std::string damaged_look = doc.dump();

    auto fresh = shipped(9, 12);
    EXPECT_FALSE(fresh->restore(damaged_look)) << "the circle itself read";
    ASSERT_EQ(fresh->bonds().circle.friends.size(), 3u);
    EXPECT_TRUE(present_as(*fresh, m.crab));
    EXPECT_FALSE(present_as(*fresh, m.fish));
    const std::string name = find_friend(fresh->bonds().circle, m.fish)->name;
    EXPECT_EQ(fresh->call(m.fish), name + " is asleep in the rock until dark.");
    EXPECT_FALSE(fresh->drops_by(m.fish, 4));
    EXPECT_EQ(fresh->friends()[0].whereabouts, "Asleep in the rock until dark.");
    // Written back untouched, so nothing of it is lost.
    EXPECT_EQ(nlohmann::json::parse(*fresh->save()), doc);

    // A friend record that does not read at all is left behind; the others stay.
    doc["circle"]["friends"][1].erase("name");
    auto again = shipped(10, 12);
    EXPECT_TRUE(again->restore(doc.dump())) << "a friend had to be left behind";
    ASSERT_EQ(again->bonds().circle.friends.size(), 2u);
    EXPECT_TRUE(find_friend(again->bonds().circle, m.fish));
    EXPECT_TRUE(find_friend(again->bonds().circle, m.ray));
    EXPECT_FALSE(present_as(*again, m.crab));
    EXPECT_DOUBLE_EQ(again->state().octopus.fondness, 12.5);
}

}  // namespace
}  // namespace kumiro::reef
