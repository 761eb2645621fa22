/*
 * Tests Backdrop, which turns a list of layer descriptions into registered images and tiled draws.
 * The constructor takes the layers, the Images registry, a folder, the palette names and the tile
 * size. It adds one image per layer when the layer is tinted, and one image per palette otherwise.
 * draw then appends, for one layer, copies of the tile that repeat across the view. They are
 * offset by camera × parallax plus an extra offset, and snapped to device pixels. A tinted layer
 * is coloured by the light, and an untinted one crossfades between two palette images.
 */
#include "core/backdrop.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/sky.hpp"

namespace kumiro {
namespace {

// Palette order fixes the order of each untinted layer's images.
const std::vector<std::string> palettes = {"day", "dusk", "night"};

std::vector<LayerMeta> metas() {
    return {{"sky", 0.0, true}, {"hills", 0.5, false}, {"houses", 1.0, false}};
}

// Tinted layers become "<folder>/<name>.png", and the others become
// "<folder>/<name>_<palette>.png" in palette order. A name already in Images keeps its number, so
// hills gets {3, 1, 4}, with the existing dusk picture at 1.
TEST(Backdrop, RegistersOnePicturePerPaletteOrOneWhenTinted) {
    Images images;
    images.add("sprites/cat.png");
    images.add("scene/hills_dusk.png");  // already known: reused, not added twice
    const Backdrop backdrop(metas(), images, "scene", palettes, 256, 128);

    EXPECT_EQ(images.names(), (std::vector<std::string>{
                                  "sprites/cat.png",
                                  "scene/hills_dusk.png",
                                  "scene/sky.png",
                                  "scene/hills_day.png",
                                  "scene/hills_night.png",
                                  "scene/houses_day.png",
                                  "scene/houses_dusk.png",
                                  "scene/houses_night.png",
                              }));
    ASSERT_EQ(backdrop.layers().size(), 3u);
    EXPECT_EQ(backdrop.layers()[0].images, (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(backdrop.layers()[1].images, (std::vector<std::uint32_t>{3, 1, 4}));
    EXPECT_EQ(backdrop.layers()[2].images, (std::vector<std::uint32_t>{5, 6, 7}));
    EXPECT_EQ(backdrop.layers()[1].parallax, 0.5);
    EXPECT_TRUE(backdrop.layers()[0].tinted);
    EXPECT_EQ(backdrop.tile_width(), 256);
    EXPECT_EQ(backdrop.tile_height(), 128);
}

// Lookup is case-sensitive and returns the first layer with the name. An empty or unknown name
// gives nullopt.
TEST(Backdrop, FindsLayersByExactName) {
    Images images;
    std::vector<LayerMeta> layers = metas();
    layers.push_back({"hills", 0.7, false});
    const Backdrop backdrop(layers, images, "reef", palettes, 64, 64);
    EXPECT_EQ(backdrop.index("sky"), 0u);
    EXPECT_EQ(backdrop.index("hills"), 1u);  // the first of two
    EXPECT_EQ(backdrop.index("houses"), 2u);
    EXPECT_EQ(backdrop.index("Hills"), std::nullopt);
    EXPECT_EQ(backdrop.index(""), std::nullopt);
}

// First case: 600 × 0.5 = 300, and 300 mod 256 = 44, so tiles start at −44 and step by 256 while
// below the view width. A tile starting exactly at the view's width is left out. A negative scroll
// of −10 wraps to −246.
TEST(Backdrop, TilesStartAtTheScrolledOffsetSnappedToDevicePixels) {
    struct Case {
        double parallax;
        double device_pixels;
        double camera;
        double offset;
        double view;
        std::vector<double> xs;
    };
    // Snapping: an offset of 10.3 at 2 device pixels is 20.6, which rounds to 21, so x = −10.5. At
    // 3 it is 30.9, which rounds to 31, so x = −31/3.
    const Case cases[] = {
        {0.5, 1, 600, 0, 480, {-44, 212, 468}},
        {0.5, 1, 600, 0, 468, {-44, 212}},  // a tile starting at the view's edge is not drawn
        {1.0, 1, 0, 0, 300, {0, 256}},
        {1.0, 1, -10, 0, 300, {-246, 10, 266}},  // moving left stays within one tile
        {1.0, 1, 0, 10.3, 250, {-10, 246}},
        {1.0, 2, 0, 10.3, 250, {-10.5, 245.5}},  // 20.6 device pixels round to 21
        {1.0, 3, 0, 10.3, 250, {-31.0 / 3, 256 - 31.0 / 3}},
        {0.5, 1, 600, 512, 480, {-44, 212, 468}},  // whole tiles of offset change nothing
    };
    for (const Case& c : cases) {
        Images images;
        const std::vector<LayerMeta> layer = {{"hills", c.parallax, true}};
        const Backdrop backdrop(layer, images, "scene", palettes, 256, 128);
        Light light;
        light.tint = Rgb{10, 20, 30};
        DrawList list;
        // The arguments after the list are the layer index, light, device pixels per unit, camera
        // x, offset and view width.
        backdrop.draw(list, 0, light, c.device_pixels, c.camera, c.offset, c.view);
        ASSERT_EQ(list.size(), c.xs.size()) << c.camera << " " << c.view;
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_NEAR(list[i].x, c.xs[i], 1e-9) << c.camera << " tile " << i;
            EXPECT_EQ(list[i].y, 0);
            EXPECT_EQ(list[i].source.w, 256);
            EXPECT_EQ(list[i].source.h, 128);
        }
    }
}

// A 100-wide view needs a single tile, so each palette or tint draw appears once.
TEST(Backdrop, TintedLayersTakeTheLightsTintAndOthersCrossFade) {
    Images images;
    const Backdrop backdrop(metas(), images, "scene", palettes, 256, 128);
    Light light;
    light.first = 1;
    light.second = 2;
    light.mix = 0.5;
    light.tint = Rgb{10, 20, 30};

    DrawList list;
    backdrop.draw(list, 0, light, 1, 0, 0, 100);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].image, backdrop.layers()[0].images[0]);
    EXPECT_EQ(list[0].alpha, 255);
    EXPECT_EQ(list[0].flip, FlipNone);
    EXPECT_EQ((std::array{list[0].red, list[0].green, list[0].blue}),
              (std::array<std::uint8_t, 3>{10, 20, 30}));

    list.clear();
    // Untinted: the light's first palette at full alpha, then its second at 0.5 × 255 = 127.5,
    // rounded to 128, with untouched colour.
    backdrop.draw(list, 2, light, 1, 0, 0, 100);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].image, backdrop.layers()[2].images[1]);
    EXPECT_EQ(list[0].alpha, 255);
    EXPECT_EQ(list[0].red, 255);
    EXPECT_EQ(list[1].image, backdrop.layers()[2].images[2]);
    EXPECT_EQ(list[1].alpha, 128);
}

// A zero or negative tile width, or zero device pixels, would keep the tile step from advancing
// across the view. These must come back with an empty list.
TEST(Backdrop, DegenerateScalesDrawNothingRatherThanLoopForever) {
    Images images;
    const std::vector<LayerMeta> layer = {{"hills", 1.0, true}};
    for (const auto& [tile, pixels] : {std::pair{0, 1.0}, {-256, 1.0}, {256, 0.0}}) {
        const Backdrop backdrop(layer, images, "scene", palettes, tile, 128);
        DrawList list;
        backdrop.draw(list, 0, Light{}, pixels, 100, 0, 480);
        EXPECT_TRUE(list.empty()) << tile << " " << pixels;
    }
}

// Layer 3 of three is out of range. draw must end the process with a message naming the index.
TEST(BackdropDeathTest, ALayerBeyondTheListStops) {
    Images images;
    const Backdrop backdrop(metas(), images, "scene", palettes, 256, 128);
    DrawList list;
    EXPECT_DEATH(backdrop.draw(list, 3, Light{}, 1, 0, 0, 100), "no layer 3");
}

}  // namespace
}  // namespace kumiro
