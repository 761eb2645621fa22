// Drawing the reef: the fish tucked into the rock go behind the nearest layer, the rest in
// front; the kelp and the whale's shadow; colours by the light.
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

// Returns the position of the name in the reef's image list; an absent name yields the list's
// length, which matches no draw, so first_of then gives -1.
std::uint32_t image_of(const Reef& reef, const std::string& name) {
    const auto images = reef.images();
    return std::uint32_t(std::find(images.begin(), images.end(), name) - images.begin());
}

// Where in the list the first entry drawn from that image is.
std::ptrdiff_t first_of(const DrawList& list, std::uint32_t image) {
    // Only sprite entries count; other kinds of entry with the same image field are passed over.
    const auto it = std::find_if(list.begin(), list.end(), [&](const Draw& d) {
        return d.kind == DrawKind::Sprite && d.image == image;
    });
    // -1 stands for no such sprite, which the callers' ASSERT_GE(..., 0) turns into a failure.
    return it == list.end() ? -1 : it - list.begin();
}

TEST(ReefDraw, HiddenFishGoBehindTheNearLayerAndTheOthersInFront) {
    auto reef = tiny_reef();
    reef->set_hour(12);
    Shoal& shoal = reef->state().shoal;
    // The shoal is emptied so the only pieces from the fish parts image are the two fish placed
    // here.
    shoal.fish.clear();
    const Wardrobe& w = reef->state().wardrobes[0].wardrobe;
    shoal.add_loner(reef->rng(), w, plain_kind("hidden goby"), reef->state().ground, 0);
    shoal.add_loner(reef->rng(), w, plain_kind("ghost wrasse", Marvel::Ghost), reef->state().ground,
                    0);
    shoal.fish[0].x = reef->state().world_x(100);
    shoal.fish[0].y = 195;
    // Fish 0 is tucked into the rock, so its piece must come before the first sprite of the near
    // layer; the ghost at fish 1 is out in the water and must come after it.
    shoal.fish[0].hidden = 1;
    shoal.fish[1].x = reef->state().world_x(150);
    shoal.fish[1].y = 90;

    DrawList list;
    reef->draw(list);
    const std::uint32_t fish = image_of(*reef, "sprites/reef_fish_parts.png");
    const std::uint32_t near = image_of(*reef, "reef/near_day.png");
    std::vector<std::ptrdiff_t> fish_at;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].kind == DrawKind::Sprite && list[i].image == fish) fish_at.push_back(std::ptrdiff_t(i));
    // Each fish is drawn as a single sprite from the parts image, so there are exactly two entries
    // to compare.
    ASSERT_EQ(fish_at.size(), 2u) << "one piece each";
    const std::ptrdiff_t near_at = first_of(list, near);
    ASSERT_GE(near_at, 0);
    EXPECT_LT(fish_at[0], near_at);
    EXPECT_GT(fish_at[1], near_at);
    EXPECT_EQ(list[std::size_t(fish_at[0])].alpha, 255);
    // A ghost draws at alpha 130, against 255 for the plain fish.
    EXPECT_EQ(list[std::size_t(fish_at[1])].alpha, 130) << "a ghost is see-through";
}

TEST(ReefDraw, TheNightTintsFishButNotAGlowingOne) {
    auto reef = tiny_reef();
    reef->set_hour(0);
    Shoal& shoal = reef->state().shoal;
    shoal.fish.clear();
    const Wardrobe& w = reef->state().wardrobes[0].wardrobe;
    shoal.add_loner(reef->rng(), w, plain_kind("plain wrasse"), reef->state().ground, 0);
    shoal.add_loner(reef->rng(), w, plain_kind("glowing wrasse", Marvel::Glowing),
                    reef->state().ground, 0);
    for (std::size_t i = 0; i < 2; ++i) {
        shoal.fish[i].x = reef->state().world_x(100 + 50 * double(i));
        shoal.fish[i].y = 60 + 20 * double(i);
        // White body colour, so any night tint shows as a channel dropping below 255.
        shoal.fish[i].colors[0] = Rgb{255, 255, 255};
    }
    DrawList list;
    reef->draw(list);
    const std::uint32_t fish = image_of(*reef, "sprites/reef_fish_parts.png");
    std::vector<Draw> drawn;
    for (const Draw& d : list)
        if (d.kind == DrawKind::Sprite && d.image == fish) drawn.push_back(d);
    ASSERT_EQ(drawn.size(), 2u);
    // White multiplied by the night tint leaves the tint's own blue; red must drop below 255 for
    // the plain fish but stay at 255 for the glowing one.
    EXPECT_EQ(drawn[0].blue, reef->state().light.tint.blue);
    EXPECT_LT(drawn[0].red, 255);
    EXPECT_EQ(drawn[1].red, 255) << "it glows";
}

TEST(ReefDraw, TheWhaleShowsOnTheFarLayerFaintestAtNight) {
    // Noon and midnight in turn, each on a fresh reef, so the far layer's file is far_day at 12
    // and far_night at 0.
    for (double hour : {12.0, 0.0}) {
        auto reef = tiny_reef();
        reef->set_hour(hour);
        reef->act("whale");
        DrawList list;
        reef->draw(list);
        const std::ptrdiff_t whale = first_of(list, image_of(*reef, "sprites/reef_whale.png"));
        ASSERT_GE(whale, 0);
        // The whale's sprite must come after the first sprite of the far layer, so it is drawn
        // over it.
        EXPECT_GT(whale, first_of(list, image_of(*reef, "reef/far_" + std::string(hour > 6 ? "day" : "night") + ".png")));
        // The whale's alpha is 80 scaled down by up to 70% with darkness: darkness 0 gives 80, and
        // darkness 1 would give 0.3 * 80 = 24.
        const double expected = (1 - 0.7 * reef->state().light.darkness) * 80;
        EXPECT_EQ(list[std::size_t(whale)].alpha, std::uint8_t(std::lround(expected)));
    }
}

TEST(ReefDraw, KelpSwaysThroughItsFourFrames) {
    auto reef = tiny_reef();
    reef->state().shoal.fish.clear();
    reef->set_camera_x(0);
    const std::uint32_t kelp = image_of(*reef, "sprites/reef_kelp.png");
    std::set<std::int32_t> frames;
    DrawList list;
    // 200 steps of 0.05 s run ten seconds of swaying; repeats across the draws collapse in the
    // set, so only distinct source x offsets of kelp sprites are counted.
    for (int i = 0; i < 200; ++i) {
        reef->update(0.05);
        reef->draw(list);
        for (const Draw& d : list)
            if (d.kind == DrawKind::Sprite && d.image == kelp) frames.insert(d.source.x);
    }
    // Four distinct source offsets, one for each frame of the kelp strip.
    EXPECT_EQ(frames.size(), 4u);
}

}  // namespace
}  // namespace kumiro::reef
