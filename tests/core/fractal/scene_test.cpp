/*
 * Runs the "fractals" scene, built by key through make_scene with a loader that serves only the
 * font fixture, and checks what it reports and draws. The first tests cover its fixed description,
 * its construction errors and its two canvases. The later ones cast to FractalsScene and set
 * fields of state() directly (timers, root ages, sparks), so the draw list they read back can be
 * worked out by hand. Each test opens its own scene, so no state carries from one to the next.
 */
#include "core/fractal/scene.hpp"

#include <gtest/gtest.h>

#include "core/scenes.hpp"
#include "tests/support/files.hpp"

namespace kumiro {
namespace {

// The font text is a parameter of loader_with so a test can hand in a broken font. The loader
// serves it as "sprites/font.json" under "/assets/", and that prefix shows up in error texts.
std::string fixture_font() {
    return support::fixture_text("font/valid.json");
}

Loader loader_with(std::string font) {
    return support::texts_loader({{"sprites/font.json", std::move(font)}}, "/assets/");
}

// A failed open records a non-fatal failure and returns nullptr, so a caller's ASSERT_TRUE can
// stop that test.
std::unique_ptr<Scene> open_scene() {
    auto scene = make_scene("fractals", loader_with(fixture_font()), 5);
    EXPECT_TRUE(scene.has_value());
    return scene ? std::move(*scene) : nullptr;
}

TEST(FractalsScene, OpensByItsKey) {
    const auto scene = open_scene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->images(), std::vector<std::string>{"sprites/font.png"});
    EXPECT_EQ(scene->size(), (Size{256, 192}));
    // A falsy save() means the scene offers nothing to keep between runs.
    EXPECT_FALSE(scene->save());
    const auto icon = scene->icon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->path, "sprites/fractal_icon.png");
    EXPECT_EQ(icon->width, 16u);
    EXPECT_EQ(icon->height, 16u);
    const std::vector<std::pair<std::string, std::string>> want{
        {"julia", "Julia"}, {"dive", "Dive"}, {"newton", "Newton"}, {"colors", "New Colors"}};
    const auto actions = scene->actions();
    ASSERT_EQ(actions.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(actions[i].key, want[i].first);
        EXPECT_EQ(actions[i].label, want[i].second);
    }
}

// The loader's error comes back unchanged, prefixed path included, so the missing-file case can be
// matched whole. A font that parses but lacks fields only has its "font.json: " prefix checked,
// through rfind at position 0, which matches only at the start.
TEST(FractalsScene, ConstructionFailsWithTheFontsError) {
    const Loader nothing = support::texts_loader({}, "/assets/");
    const auto missing = make_scene("fractals", nothing, 1);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "/assets/sprites/font.json: No such file or directory");
    const auto malformed = make_scene("fractals", loader_with(R"({"height": 9})"), 1);
    ASSERT_FALSE(malformed);
    EXPECT_EQ(malformed.error().rfind("font.json: ", 0), 0u) << malformed.error();
}

TEST(FractalsScene, Canvases) {
    const auto scene = open_scene();
    const auto picture = scene->canvas(0);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 256u);
    EXPECT_EQ(picture->height, 192u);
    // RGBA, four bytes a pixel: 256 × 192 × 4 = 196608 bytes.
    EXPECT_EQ(picture->pixels.size(), 256u * 192 * 4);
    const std::uint64_t v = picture->version;
    scene->update(0.02);
    // One update moves the picture's version on by exactly one, which is how a renderer can tell
    // it needs a fresh upload.
    EXPECT_EQ(scene->canvas(0)->version, v + 1);
    const auto map = scene->canvas(1);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->width, 64u);
    EXPECT_EQ(map->height, 48u);
    const std::uint64_t palette = map->version;
    scene->act("colors");
    // Only "colors" is shown to repaint the map; the check is only that its version changes.
    EXPECT_NE(scene->canvas(1)->version, palette);
    // Index 2 is past the scene's two canvases and comes back empty.
    EXPECT_FALSE(scene->canvas(2));
}

TEST(FractalsScene, JuliaDrawsTheMapWithItsCross) {
    auto scene = open_scene();
    DrawList list;
    scene->set_device_pixels(1);
    scene->draw(list);
    ASSERT_GE(list.size(), 5u);
    EXPECT_EQ(list[0].kind, DrawKind::Canvas);
    EXPECT_EQ(list[0].canvas, 0u);
    // The map's frame, the map, then the cross at c = (−0.8, 0.156):
    // m = ((−0.2 / 0.011328125 + 128) / 4 + 187, (0.156 / 0.011328125 + 96) / 4 + 5)
    //   ≈ (214.59, 32.44); at clock 0 sin(0) is not above 0, so the dim blink.
    EXPECT_EQ(list[1].kind, DrawKind::Fill);
    // The frame sits one pixel outside the 64 × 48 map on every side: x 187 − 1 = 186, width 64 +
    // 2 = 66, height 48 + 2 = 50.
    EXPECT_EQ(list[1].x, 186);
    EXPECT_EQ(list[1].w, 66);
    EXPECT_EQ(list[1].h, 50);
    EXPECT_EQ(list[1].alpha, 90);
    EXPECT_EQ(list[2].kind, DrawKind::Canvas);
    EXPECT_EQ(list[2].canvas, 1u);
    EXPECT_EQ(list[2].x, 187);
    EXPECT_EQ(list[2].y, 5);
    // Each cross arm is 5 pixels long and centred on m rounded to (215, 32): the horizontal arm
    // starts at 215 − 2 = 213, and the vertical one at 32 − 2 = 30.
    EXPECT_EQ(list[3].x, 213);
    EXPECT_EQ(list[3].y, 32);
    EXPECT_EQ(list[3].w, 5);
    EXPECT_EQ(list[3].alpha, 170);
    EXPECT_EQ(list[4].x, 215);
    EXPECT_EQ(list[4].y, 30);
    EXPECT_EQ(list[4].h, 5);
}

// The title at alpha 127 gives 20 sprites. The first 10 are the shadow pass at (7, 7) for the five
// bold letters of "julia", two sprites each. The light pass follows one pixel to the left.
TEST(FractalsScene, TitleAndHintFadeInAndOut) {
    auto scene = open_scene();
    auto& f = static_cast<FractalsScene&>(*scene).state();
    DrawList list;
    f.time_in_room = 0.25;  // title alpha: trunc(255 × 0.5) = 127
    scene->draw(list);
    const auto first_sprite = std::find_if(
        list.begin(), list.end(), [](const Draw& d) { return d.kind == DrawKind::Sprite; });
    ASSERT_NE(first_sprite, list.end());
    EXPECT_EQ(first_sprite->x, 7);
    EXPECT_EQ(first_sprite->y, 7);
    EXPECT_EQ(first_sprite->alpha, 88);  // trunc(0.7 × 127)
    // "julia" in bold: two sprites a letter, shadow then light.
    const auto sprites = std::count_if(list.begin(), list.end(),
                                       [](const Draw& d) { return d.kind == DrawKind::Sprite; });
    EXPECT_EQ(sprites, 20);
    EXPECT_EQ((first_sprite + 10)->x, 6);
    EXPECT_EQ((first_sprite + 10)->alpha, 127);

    f.time_in_room = 3;  // the title is gone
    // A Move input makes the pointer count as inside the window, which is when the hint appears.
    f.input({InputKind::Move, 50, 50});
    f.time_since_pointer_entered = 0.1;  // hint alpha trunc(255 × 0.3) = 76
    scene->draw(list);
    const std::string_view hint = "move to steer, click to kick";
    const auto hint_start = std::find_if(list.begin(), list.end(),
                                         [](const Draw& d) { return d.kind == DrawKind::Sprite; });
    ASSERT_NE(hint_start, list.end());
    const double x = std::round((256 - f.font.width(hint)) / 2.0);
    // The hint is centred on the 256-wide screen, and its shadow is drawn one pixel right of the
    // rounded start.
    EXPECT_EQ(hint_start->x, x + 1);
    EXPECT_EQ(hint_start->y, 179);
    EXPECT_EQ(hint_start->alpha, 53);  // trunc(0.7 × 76)
    f.time_since_pointer_entered = 5;
    scene->draw(list);
    // No sprites after five seconds shows the hint has faded. It also shows draw replaces the
    // list's contents rather than adding to them.
    EXPECT_EQ(std::count_if(list.begin(), list.end(),
                            [](const Draw& d) { return d.kind == DrawKind::Sprite; }),
              0);
}

TEST(FractalsScene, NewtonRootsGrowIn) {
    auto scene = open_scene();
    auto& f = static_cast<FractalsScene&>(*scene).state();
    scene->act("newton");
    f.time_in_room = 5;
    // Every root gets the same age, so the first shade and dot pair after the picture stands for
    // all of them.
    for (Root& r : f.roots) r.age = 0.1;  // g = min(0.4, 1) × 2 = 0.8
    scene->set_device_pixels(2);
    DrawList list;
    scene->draw(list);
    ASSERT_GE(list.size(), 1 + 2 * f.roots.size());
    const Draw& shade = list[1];
    const Draw& dot = list[2];
    EXPECT_EQ(shade.red, 12);
    EXPECT_EQ(shade.alpha, 200);
    EXPECT_DOUBLE_EQ(shade.w, 2 * 0.8 + 3);
    EXPECT_EQ(dot.alpha, 240);
    EXPECT_DOUBLE_EQ(dot.w, 2 * 0.8 + 1);
    // At 2 device pixels, half a unit is one device pixel, so dot.x + g must land on a multiple of
    // 0.5.
    EXPECT_DOUBLE_EQ(dot.x + 0.8, std::round((dot.x + 0.8) * 2) / 2);  // snapped to half pixels
    // The dot sits on its root, which is there to click.
    EXPECT_TRUE(scene->has_character(dot.x + 0.8, dot.y + 0.8));
    EXPECT_FALSE(scene->has_character(dot.x + 20, dot.y + 20));
}

TEST(FractalsScene, CharactersOnlyInNewton) {
    auto scene = open_scene();
    // An 8-unit grid over the 256 × 192 screen finds nothing clickable in Julia or Dive mode.
    for (int x = 0; x < 256; x += 8)
        for (int y = 0; y < 192; y += 8) ASSERT_FALSE(scene->has_character(x, y));
    scene->act("dive");
    for (int x = 0; x < 256; x += 8)
        for (int y = 0; y < 192; y += 8) ASSERT_FALSE(scene->has_character(x, y));
}

TEST(FractalsScene, SparksFadeOut) {
    auto scene = open_scene();
    auto& f = static_cast<FractalsScene&>(*scene).state();
    f.time_in_room = 5;
    f.sparks = {Fleck{{10.3, 20.6}, {0, 0}, 0.25, 1.0, Rgb{1, 2, 3}}};
    DrawList list;
    scene->draw(list);
    // The spark is the last thing drawn, after the picture and the map. Its position is rounded to
    // whole pixels: 10.3 → 10 and 20.6 → 21.
    const Draw& spark = list.back();
    EXPECT_EQ(spark.kind, DrawKind::Fill);
    EXPECT_EQ(spark.red, 1);
    EXPECT_EQ(spark.alpha, 191);  // trunc(255 × 0.75)
    EXPECT_EQ(spark.x, 10);
    EXPECT_EQ(spark.y, 21);
}

TEST(FractalsScene, CheatSheet) {
    const auto scene = open_scene();
    const std::string guide = scene->guide();
    // rfind at position 0 tests that the guide starts with its heading. Each part below only has
    // to appear somewhere in it.
    EXPECT_EQ(guide.rfind("FRACTALS CHEAT SHEET\n", 0), 0u);
    for (const char* part : {
             "JULIA\n-----\nMove the pointer\n    -> The shape follows: every point of the window "
             "is a different Julia set.",
             "NEWTON\n------\n",
             "Click empty space\n    -> Add a root (up to seven); click a dot to take it away (two "
             "at least).",
             "ANYWHERE\n--------\nClicks\n    -> Send a ripple through the picture.",
             "Left alone\n    -> It drifts to the next room every couple of minutes.",
         })
        EXPECT_NE(guide.find(part), std::string::npos) << part;
}

TEST(FractalsScene, DevicePixelsNeverBelowOne) {
    auto scene = open_scene();
    // A factor below 1 is raised to 1, and larger factors are stored as given.
    scene->set_device_pixels(0.5);
    EXPECT_EQ(static_cast<FractalsScene&>(*scene).state().device_pixels, 1);
    scene->set_device_pixels(3);
    EXPECT_EQ(static_cast<FractalsScene&>(*scene).state().device_pixels, 3);
}

}  // namespace
}  // namespace kumiro
