// Kumiro's Street as a scene: building it, its settings, the pointer, actions and status.
#include "core/street/street.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/scenes.hpp"
#include "tests/core/street/street_assets.hpp"

namespace kumiro::street {
namespace {

using testing::json;
using testing::TinyStreet;

using testing::hush;

// Unlike the drawing tests' helper, this one leaves the street as built, so its own arrivals can
// still come by; tests that need a quiet street call hush themselves. The result can be null when
// the build fails, which is why every test asserts on it first.
std::unique_ptr<Street> make(const TinyStreet& assets = {}, std::uint64_t seed = 1) {
    return testing::built(assets, seed);
}

// Packs the kind and position into an Input so each test sends a pointer event in one call; x and
// y default to 0 for kinds such as Release and Leave that carry no position.
void input(Street& street, InputKind kind, double x = 0, double y = 0) {
    street.input(Input{kind, x, y});
}

// The image list has a fixed order because draw entries name their picture by index into it: six
// scene layers with four palettes each (24), then the two palette sheets (8), then eight single
// sprites, 40 paths in all.
TEST(StreetScene, BuildsFromItsAssetsInOrder) {
    const auto street = make();
    ASSERT_NE(street, nullptr);

    std::vector<std::string> expected;
    // The palette loop sits inside the layer loop, so each layer's four pictures stay together:
    // sky_dawn, sky_day, sky_dusk, sky_night, then clouds_far_dawn, and so on.
    for (const char* layer : {"sky", "clouds_far", "clouds_near", "line", "houses", "near"})
        for (const char* palette : {"dawn", "day", "dusk", "night"})
            expected.push_back(fmt::format("scene/{}_{}.png", layer, palette));
    for (const char* sheet : {"trees", "train"})
        for (const char* palette : {"dawn", "day", "dusk", "night"})
            expected.push_back(fmt::format("sprites/{}_{}.png", sheet, palette));
    for (const char* image : {"cat", "fx", "toy", "leaf", "people_walker", "people_dressed",
                              "people_parts", "bubbles"})
        expected.push_back(fmt::format("sprites/{}.png", image));
    EXPECT_EQ(street->images(), expected);

    EXPECT_EQ(street->size(), (Size{320, 200}));
    const Geometry& geo = street->state().stage.geo;
    EXPECT_EQ(geo.world_width, 960);
    EXPECT_EQ(geo.rail_y, 140);
    EXPECT_EQ(geo.ground_y, 184);
    EXPECT_EQ(geo.train_y, 90);
    EXPECT_EQ(geo.train_parallax, 0.3);

    // A new street shows "-" for the last input and starts at 18.6, which the status test prints
    // as 18:36 dusk; dusk means the darkness is already above zero, and the stage keeps its own
    // copy of the light's darkness.
    EXPECT_EQ(street->state().last_input, "-");
    EXPECT_EQ(street->state().hour, 18.6);
    EXPECT_EQ(street->state().stage.darkness, street->state().light.darkness);
    EXPECT_GT(street->state().light.darkness, 0.0);  // dusk
    EXPECT_EQ(street->state().cat.x(), 212);
    EXPECT_EQ(street->state().windows.size(), 2u);
    EXPECT_EQ(street->state().stars.size(), star_count);
    EXPECT_EQ(street->state().moon.size(), 32u);
    EXPECT_FALSE(street->news());

    // Actions come back in menu order, and each key is the string that act() accepts.
    const auto actions = street->actions();
    ASSERT_EQ(actions.size(), 4u);
    const std::pair<const char*, const char*> labels[] = {{"find", "Find the Cat"},
                                                          {"person", "Someone Walks By"},
                                                          {"train", "Send a Train"},
                                                          {"gust", "Gust of Wind"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(actions[i].key, labels[i].first);
        EXPECT_EQ(actions[i].label, labels[i].second);
    }
}

// Scenes are looked up by their key; seed 3 is arbitrary, and only the size is checked.
TEST(StreetScene, OpensByItsKey) {
    const TinyStreet assets;
    const auto scene = make_scene("street", assets.loader(), 3);
    ASSERT_TRUE(scene) << scene.error();
    EXPECT_EQ((*scene)->size(), (Size{320, 200}));
}

// Building is deterministic in the seed: seed 42 twice gives the same stars and window thresholds,
// and seed 43 must move at least one star's x.
TEST(StreetScene, TheSameSeedBuildsTheSameTown) {
    const auto a = make({}, 42);
    const auto b = make({}, 42);
    const auto c = make({}, 43);
    ASSERT_TRUE(a && b && c);
    ASSERT_EQ(a->state().stars.size(), b->state().stars.size());
    bool differs = false;
    for (std::size_t i = 0; i < a->state().stars.size(); ++i) {
        EXPECT_EQ(a->state().stars[i].x, b->state().stars[i].x);
        EXPECT_EQ(a->state().stars[i].y, b->state().stars[i].y);
        differs |= a->state().stars[i].x != c->state().stars[i].x;
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a->state().windows[1].threshold, b->state().windows[1].threshold);
}

// Each case spoils one field of the tiny scene.json and expects the build to fail with that exact
// reason. The indices follow from the defaults: six layers (0 to 5), so an added layer is "layer
// 6"; two windows, so an added window is "window 2".
TEST(StreetScene, MalformedSceneFilesAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        void (*change)(json&);
        std::string message;  // exact, or a prefix when it ends with "..."
    };
    const Case cases[] = {
        {"no width", [](json& s) { s["size"] = {0, 200}; },
         "scene.json: size must be positive, not 0 x 200"},
        {"no height", [](json& s) { s["size"] = {320, 0}; },
         "scene.json: size must be positive, not 320 x 0"},
        {"no street", [](json& s) { s["world_width"] = 0; },
         "scene.json: world_width must be positive, not 0"},
        {"negative street", [](json& s) { s["world_width"] = -960; },
         "scene.json: world_width must be positive, not -960"},
        {"no palettes", [](json& s) { s["palettes"] = json::array(); },
         "scene.json: palettes is empty"},
        {"no layers", [](json& s) { s["layers"] = json::array(); }, "scene.json: layers is empty"},
        {"nameless layer",
         [](json& s) { s["layers"].push_back({{"name", ""}, {"parallax", 1}}); },
         "scene.json: layer 6 has no name"},
        {"window without runs",
         [](json& s) { s["windows"].push_back(json::array()); },
         "scene.json: window 2 has no runs"},
        {"tree the sheet lacks",
         [](json& s) { s["trees"].push_back({{"x", 40}, {"frame", "oak"}, {"base", 143}}); },
         "scene.json: tree \"oak\" at x 40: the trees sheet has no frame \"oak_0\""},
        {"wrong type", [](json& s) { s["rail_y"] = "high"; }, "scene.json: ..."},
        {"missing field", [](json& s) { s.erase("trees"); }, "scene.json: ..."},
    };
    // Fresh assets for every case, so one spoiled field never leaks into the next case.
    for (const Case& c : cases) {
        TinyStreet assets;
        c.change(assets.scene);
        const auto street = assets.build();
        ASSERT_FALSE(street) << c.what;
        // Type and missing-field errors carry the JSON reader's own wording, which the test leaves
        // open, so only the "scene.json: " prefix is pinned: dropping the three dots leaves that
        // prefix.
        if (c.message.ends_with("...")) {
            const std::string prefix = c.message.substr(0, c.message.size() - 3);
            EXPECT_TRUE(street.error().starts_with(prefix)) << c.what << ": " << street.error();
        } else {
            EXPECT_EQ(street.error(), c.message) << c.what;
        }
    }
}

// An added seventh layer is given pictures for every palette but dusk; the refusal names the layer
// and palette, then passes on the loader's message for the missing path under /tiny.
TEST(StreetScene, ALayerWithoutPicturesIsRefused) {
    TinyStreet assets;
    assets.scene["layers"].push_back({{"name", "hills"}, {"parallax", 0.2}});
    assets.missing.push_back("scene/hills_dusk.png");
    const auto street = assets.build();
    ASSERT_FALSE(street);
    EXPECT_EQ(street.error(),
              "scene.json: layer \"hills\" has no picture for \"dusk\": "
              "/tiny/scene/hills_dusk.png: No such file or directory");
}

// A missing file gives the loader's message unchanged; a present but unparseable file (a truncated
// JSON object) gives a message that starts with the context of whoever read it. Trees and bubbles
// are read as sprite sheets, so they share that prefix.
TEST(StreetScene, LoaderAndReaderMessagesComeThroughUnchanged) {
    struct Case {
        const char* path;
        bool missing;  // else unreadable
        std::string message;
    };
    const Case cases[] = {
        {"scene/scene.json", true, "/tiny/scene/scene.json: No such file or directory"},
        {"scene/scene.json", false, "scene.json: "},
        {"sprites/cat.json", true, "/tiny/sprites/cat.json: No such file or directory"},
        {"sprites/trees.json", false, "sprite sheet: "},
        {"sprites/people.json", true, "/tiny/sprites/people.json: No such file or directory"},
        {"sprites/people.json", false, "people.json: "},
        {"sprites/people_parts.json", true,
         "/tiny/sprites/people_parts.json: No such file or directory"},
        {"sprites/bubbles.json", true, "/tiny/sprites/bubbles.json: No such file or directory"},
        {"sprites/bubbles.json", false, "sprite sheet: "},
    };
    for (const Case& c : cases) {
        TinyStreet assets;
        if (c.missing)
            assets.missing.push_back(c.path);
        else
            assets.raw[c.path] = "{\"truncated\": ";
        const auto street = assets.build();
        ASSERT_FALSE(street) << c.path;
        if (c.missing)
            EXPECT_EQ(street.error(), c.message) << c.path;
        else
            EXPECT_TRUE(street.error().starts_with(c.message)) << c.path << ": " << street.error();
    }
    // The people file's name is given once, not twice.
    TinyStreet assets;
    // An unterminated array reaches the people reader, whose error must carry the file name once,
    // not once from the reader and again from the street.
    assets.raw["sprites/people.json"] = "[1, 2";
    const auto street = assets.build();
    ASSERT_FALSE(street);
    EXPECT_FALSE(street.error().starts_with("people.json: people.json: ")) << street.error();
}

// The icon is the cat sheet's "sit" cell: the first cell, so x 0, 16 by 16. A cat sheet with no
// "sit" frame yields no icon rather than a failed build.
TEST(StreetScene, IconIsTheSittingCat) {
    const auto street = make();
    ASSERT_NE(street, nullptr);
    const auto icon = street->icon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->path, "sprites/cat.png");
    EXPECT_EQ(icon->x, 0u);  // "sit" is the sheet's first cell
    EXPECT_EQ(icon->width, 16u);
    EXPECT_EQ(icon->height, 16u);

    TinyStreet no_sit;
    no_sit.cat = testing::sheet_json("cat", "cat.png", {"idle", "stand", "walk"});
    const auto other = make(no_sit);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->icon());
}

// Each update clamps its step: a negative or NaN step advances nothing, and 5 seconds is cut to
// 0.1. So now goes 0, 0, 0.1, then 0.1 + 0.04 = 0.14, compared with a tolerance because of
// floating-point sums.
TEST(StreetScene, UpdateTakesAtMostATenthOfASecond) {
    const auto street = make();
    ASSERT_NE(street, nullptr);
    hush(*street);
    street->update(-1.0);
    EXPECT_EQ(street->state().stage.now, 0.0);
    street->update(std::nan(""));
    EXPECT_EQ(street->state().stage.now, 0.0);
    street->update(5.0);
    EXPECT_DOUBLE_EQ(street->state().stage.now, 0.1);
    street->update(0.04);
    EXPECT_DOUBLE_EQ(street->state().stage.now, 0.14);
}

// Density is held to 1 to 5 (0 gives 1, 9 gives 5), and the crowd's group limit follows it. Hours
// wrap modulo 24: -1 gives 23, 24 gives 0, 25.5 gives 1.5.
TEST(StreetScene, SettingsAreHeldToTheirRanges) {
    const auto street = make();
    ASSERT_NE(street, nullptr);

    struct Density {
        std::uint32_t given, kept;
    };
    for (const Density d : {Density{0, 1}, Density{1, 1}, Density{3, 3}, Density{5, 5},
                            Density{9, 5}}) {
        street->set_density(d.given);
        EXPECT_EQ(street->state().density, d.kept) << d.given;
        EXPECT_EQ(street->state().crowd.max_groups(), d.kept) << d.given;
    }

    struct Hour {
        double given, kept;
    };
    for (const Hour h : {Hour{-1, 23}, Hour{24, 0}, Hour{25.5, 1.5}, Hour{12, 12}}) {
        street->set_hour(h.given);
        EXPECT_DOUBLE_EQ(street->state().hour, h.kept) << h.given;
    }
    street->set_hour(12);
    EXPECT_EQ(street->state().light.darkness, 0.0);
    EXPECT_EQ(street->state().stage.darkness, 0.0);
    // -2 wraps to 22, deep night, so the darkness is full on both the light and the stage.
    street->set_hour(-2);  // 22:00
    EXPECT_EQ(street->state().light.darkness, 1.0);
    EXPECT_EQ(street->state().stage.darkness, 1.0);

    // Device pixels below 1, and NaN, fall back to a scale of 1; 2 is kept as it is.
    street->set_device_pixels(0.5);
    EXPECT_EQ(street->state().stage.scale, 1.0);
    street->set_device_pixels(2);
    EXPECT_EQ(street->state().stage.scale, 2.0);
    street->set_device_pixels(std::nan(""));
    EXPECT_EQ(street->state().stage.scale, 1.0);

    street->set_panning(true);
    EXPECT_EQ(street->state().stage.pan_speed, 3.0);
    street->set_panning(false);
    EXPECT_EQ(street->state().stage.pan_speed, 0.0);

    // The calendar is stored exactly as given; the status test shows it choosing the weekday word.
    street->set_calendar(Calendar{20000, 5, 7});
    EXPECT_EQ(street->state().calendar, (Calendar{20000, 5, 7}));
}

// Twenty steps of 0.1 s, each at the step cap and so not trimmed, make 2 s; at 3 pixels a second
// the camera moves 6.
TEST(StreetScene, PanningMovesTheCameraThreePixelsASecond) {
    const auto street = make();
    ASSERT_NE(street, nullptr);
    hush(*street);
    street->set_panning(true);
    for (int i = 0; i < 20; ++i) street->update(0.1);
    EXPECT_NEAR(street->state().stage.camera_x, 6.0, 1e-9);
}

// A train enters just off screen: at 326 (320 + 6) heading left, or at -6 heading right, with a
// speed from 45 up to but not including 60.
TEST(StreetScene, ASecondTrainWaitsForTheFirst) {
    const auto street = make();
    ASSERT_NE(street, nullptr);
    hush(*street);
    street->act("train");
    const Train first = street->state().stage.train;
    ASSERT_TRUE(first.running);
    EXPECT_TRUE(first.direction == 1 || first.direction == -1);
    EXPECT_EQ(first.x, first.direction < 0 ? 326 : -6);
    EXPECT_GE(first.speed, 45);
    EXPECT_LT(first.speed, 60);
    const std::uint64_t rng = street->state().stage.rng.state();

    // While the first train runs, a second request changes nothing and draws no random number, so
    // the generator's state is unchanged; an unknown action leaves it untouched as well.
    street->act("train");
    const Train second = street->state().stage.train;
    EXPECT_EQ(second.x, first.x);
    EXPECT_EQ(second.direction, first.direction);
    EXPECT_EQ(second.speed, first.speed);
    EXPECT_EQ(street->state().stage.rng.state(), rng);

    street->act("no such action");
    EXPECT_EQ(street->state().stage.rng.state(), rng);
}

// act("gust") only schedules the gust for the current time; the gust itself begins on the next
// update, and it lasts at least 4 seconds past that moment.
TEST(StreetScene, AGustComesOnTheNextStep) {
    const auto street = make();
    ASSERT_NE(street, nullptr);
    hush(*street);
    street->update(0.05);
    street->act("gust");
    EXPECT_EQ(street->state().stage.next_gust, street->state().stage.now);
    street->update(0.05);
    ASSERT_TRUE(street->state().stage.gust);
    EXPECT_GE(street->state().stage.gust->end, street->state().stage.now + 4);
}

// With the railing at y 140 and the sidewalk at 184, clicks at x 40 sort by height. Up to 113 (dy
// -27) is sky, 114 to 175 (dy -26 to 35) is railing, and 176 on (dy 36) is sidewalk.
TEST(StreetScene, ClicksAwayFromEveryoneAreSortedByHeight) {
    struct Case {
        double dy;  // from the railing's y
        const char* text;
    };
    const Case cases[] = {
        {-60, "click on sky"},     {-27, "click on sky"},      {-26, "click on railing"},
        {0, "click on railing"},   {35, "click on railing"},   {36, "click on sidewalk"},
        {50, "click on sidewalk"},
    };
    for (const Case& c : cases) {
        // A new street per case, so birds sent off by one sky click are not counted in the next
        // case.
        const auto street = make();
        ASSERT_NE(street, nullptr);
        hush(*street);
        // Far from the cat, who sits at 212 on the railing, and nobody else is out.
        input(*street, InputKind::Click, 40, 140 + c.dy);
        EXPECT_EQ(street->state().last_input, c.text) << c.dy;
        const bool sky = std::string_view(c.text) == "click on sky";
        // A click on the sky sends 3 to 5 birds off; the street leaves them be.
        const std::size_t birds = street->state().stage.birds.size();
        if (sky) {
            EXPECT_GE(birds, 3u) << c.dy;
            EXPECT_LE(birds, 5u) << c.dy;
        } else {
            EXPECT_EQ(birds, 0u) << c.dy;
        }
    }
}

// A point 10 pixels above her feet counts as on the cat, and a point high in the empty sky hits no
// character.
TEST(StreetScene, AClickOnTheCatPokesHer) {
    const auto street = make();
    ASSERT_NE(street, nullptr);
    hush(*street);
    const Point feet = street->state().cat.feet(street->state().stage);
    ASSERT_TRUE(street->has_character(feet.x, feet.y - 10));
    input(*street, InputKind::Click, feet.x, feet.y - 10);
    EXPECT_EQ(street->state().last_input, "click on cat");
    EXPECT_FALSE(street->has_character(40, 40));
}

// A double-click is handled exactly as a click. Both streets share seed 9, so even the generator's
// state and the cat's status must match afterwards, at points in the sky, on the railing, on the
// sidewalk, and near her.
TEST(StreetScene, ADoubleClickIsAClickForNow) {
    const Point points[] = {{40, 60}, {40, 150}, {40, 190}, {212, 130}};
    for (const Point p : points) {
        const auto once = make({}, 9);
        const auto twice = make({}, 9);
        ASSERT_TRUE(once && twice);
        hush(*once);
        hush(*twice);
        input(*once, InputKind::Click, p.x, p.y);
        input(*twice, InputKind::DoubleClick, p.x, p.y);
        EXPECT_EQ(twice->state().last_input, once->state().last_input) << p.x << "," << p.y;
        EXPECT_EQ(twice->state().stage.birds.size(), once->state().stage.birds.size());
        EXPECT_EQ(twice->state().stage.rng.state(), once->state().stage.rng.state());
        EXPECT_EQ(twice->state().cat.status(), once->state().cat.status());
    }
}

// Holding off the cat hangs a feather at the pointer, and the pointer counts as inside. Dragging
// moves the feather's top, and releasing lets it go without removing it.
TEST(StreetScene, TheFeatherHangsFromAHoldFollowsTheDragAndGoesOnRelease) {
    const auto street = make();
    ASSERT_NE(street, nullptr);
    hush(*street);
    input(*street, InputKind::Hold, 40, 60);
    EXPECT_EQ(street->state().last_input, "hold: feather");
    ASSERT_EQ(street->state().stage.toys.size(), 1u);
    const Toy& toy = street->state().stage.toys[0];
    EXPECT_TRUE(toy.held);
    EXPECT_EQ(toy.top.x, 40);
    EXPECT_EQ(toy.top.y, 60);
    EXPECT_TRUE(street->state().stage.pointer.inside);

    input(*street, InputKind::Drag, 70, 90);
    EXPECT_EQ(street->state().stage.toys[0].top.x, 70);
    EXPECT_EQ(street->state().stage.toys[0].top.y, 90);
    EXPECT_EQ(street->state().stage.pointer.x, 70);

    input(*street, InputKind::Release);
    EXPECT_EQ(street->state().last_input, "released (feather)");
    EXPECT_FALSE(street->state().stage.toys[0].held);

    // Nothing held: the last words stay.
    input(*street, InputKind::Click, 40, 60);
    ASSERT_EQ(street->state().last_input, "click on sky");
    input(*street, InputKind::Release);
    EXPECT_EQ(street->state().last_input, "click on sky");
}

// Leave marks the pointer outside and drops whatever is held. The feather stays where it was let
// go at x 40, and a later Drag does not move it.
TEST(StreetScene, LeavingEndsWhateverIsHeld) {
    const auto street = make();
    ASSERT_NE(street, nullptr);
    hush(*street);
    input(*street, InputKind::Move, 30, 30);
    EXPECT_TRUE(street->state().stage.pointer.inside);
    input(*street, InputKind::Hold, 40, 60);
    input(*street, InputKind::Leave);
    EXPECT_FALSE(street->state().stage.pointer.inside);
    ASSERT_EQ(street->state().stage.toys.size(), 1u);
    EXPECT_FALSE(street->state().stage.toys[0].held);
    // A later Drag moves nothing that was let go.
    input(*street, InputKind::Drag, 90, 90);
    EXPECT_EQ(street->state().stage.toys[0].top.x, 40);

    // Petting ends too: the menu or the album took the pointer away.
    const Point feet = street->state().cat.feet(street->state().stage);
    input(*street, InputKind::Hold, feet.x, feet.y - 10);
    ASSERT_TRUE(street->state().petting);
    input(*street, InputKind::Leave);
    EXPECT_FALSE(street->state().petting);
    EXPECT_FALSE(street->state().cat.petted());
    EXPECT_EQ(street->state().last_input, "released (petting)");
}

// Holding the cat starts petting instead of hanging a feather, so no toy appears; the update in
// between shows petting survives a frame until Release ends it.
TEST(StreetScene, HoldingTheCatPetsHerUntilRelease) {
    const auto street = make();
    ASSERT_NE(street, nullptr);
    hush(*street);
    const Point feet = street->state().cat.feet(street->state().stage);
    input(*street, InputKind::Hold, feet.x, feet.y - 10);
    EXPECT_EQ(street->state().last_input, "hold on cat: petting");
    EXPECT_TRUE(street->state().petting);
    EXPECT_TRUE(street->state().cat.petted());
    EXPECT_TRUE(street->state().stage.toys.empty());
    street->update(0.1);
    input(*street, InputKind::Release);
    EXPECT_EQ(street->state().last_input, "released (petting)");
    EXPECT_FALSE(street->state().petting);
    EXPECT_FALSE(street->state().cat.petted());
}

// She sits at 212, and 60% of the 320-pixel view is 192, so the glide ends at camera x 20. It
// takes the shorter way round the 960-pixel street: from 900 that is +80 across the wrap, from 600
// it is +380 rather than -580, and from 20 it is 0.
TEST(StreetScene, FindTheCatGlidesTheShorterWayRoundTheStreet) {
    struct Case {
        double camera;    // where the view starts
        double distance;  // the glide, signed
    };
    // She sits at 212; the view ends with her 60 % across it, at camera x 20.
    for (const Case c : {Case{900, 80}, Case{100, -80}, Case{600, -580 + 960}, Case{20, 0}}) {
        const auto street = make();
        ASSERT_NE(street, nullptr);
        hush(*street);
        Stage& stage = street->state().stage;
        stage.camera_x = c.camera;
        stage.snapped_camera_x = c.camera;
        street->act("find");
        ASSERT_TRUE(stage.glide) << c.camera;
        EXPECT_DOUBLE_EQ(stage.glide->distance, c.distance) << c.camera;
        EXPECT_EQ(stage.glide->duration, 2.5);
        // Twenty-six steps of 0.1 s reach 2.6 s, past the 2.5 s glide, so the glide must be over
        // by the end.
        for (int i = 0; i < 26; ++i) {
            street->update(0.1);
            // Every step stays on the short arc between the start and the end.
            const double gone = wrapped_distance(c.camera, stage.camera_x, 960);
            EXPECT_LE(std::abs(gone), std::abs(c.distance) + 1e-9) << c.camera;
        }
        EXPECT_FALSE(stage.glide) << c.camera;
        EXPECT_NEAR(stage.camera_x, 20, 1e-9) << c.camera;
    }
}

// An unknown kind sends nobody. "dressed" is kind 1, and with no name some kind is chosen.
TEST(StreetScene, SomeoneWalksByUnlessNobodyCan) {
    {
        const auto street = make();
        ASSERT_NE(street, nullptr);
        hush(*street);
        EXPECT_FALSE(street->send_person("nobody"));
        EXPECT_TRUE(street->state().crowd.persons().empty());
        EXPECT_TRUE(street->send_person("dressed"));
        ASSERT_EQ(street->state().crowd.persons().size(), 1u);
        EXPECT_EQ(street->state().crowd.persons()[0].kind, 1u);
        EXPECT_TRUE(street->send_person());
        EXPECT_EQ(street->state().crowd.persons().size(), 2u);
    }
    {
        // A kind that only ever comes along with another is never sent alone.
        TinyStreet assets;
        // With dressed as the walker's companion, over eight seeds every person who is not a
        // leader is a walker: walkers only come following a dressed person.
        assets.people["kinds"][0]["companion"] = "dressed";
        for (std::uint64_t seed = 0; seed < 8; ++seed) {
            const auto street = make(assets, seed);
            ASSERT_NE(street, nullptr);
            hush(*street);
            ASSERT_TRUE(street->send_person());
            for (const Person& p : street->state().crowd.persons()) {
                if (!p.leader) {
                    EXPECT_EQ(p.kind, 0u) << seed;
                }
            }
        }
    }
    {
        // Each brings the other: no kind comes on its own, and nothing is drawn for it.
        TinyStreet assets;
        // When each kind needs the other, nobody can lead. Sending fails, the action adds no one,
        // and no random number is drawn.
        assets.people["kinds"][0]["companion"] = "dressed";
        assets.people["kinds"][1]["companion"] = "walker";
        const auto street = make(assets);
        ASSERT_NE(street, nullptr);
        hush(*street);
        const std::uint64_t rng = street->state().stage.rng.state();
        EXPECT_FALSE(street->send_person());
        street->act("person");
        EXPECT_TRUE(street->state().crowd.persons().empty());
        EXPECT_EQ(street->state().stage.rng.state(), rng);
    }
}

// Slow things such as the pan, a blowing leaf, or a walker 100 pixels into the view keep the
// steady rate. A running train, a camera glide or a held feather asks for every frame.
TEST(StreetScene, WantsEveryFrameOnlyForTheFastMovers) {
    const auto street = make();
    ASSERT_NE(street, nullptr);
    hush(*street);
    EXPECT_FALSE(street->wants_full_frame_rate());

    // The slow pan, leaves and walkers are served at the steady rate.
    street->set_panning(true);
    EXPECT_FALSE(street->wants_full_frame_rate());
    street->set_panning(false);

    Stage& stage = street->state().stage;
    Leaf blowing;
    blowing.x = 100;
    blowing.rest = 180;
    blowing.y = 170;  // in the air
    blowing.vx = 40;
    stage.leaves.push_back(blowing);
    EXPECT_FALSE(street->wants_full_frame_rate());
    stage.leaves.clear();

    ASSERT_TRUE(street->send_person("walker"));
    // wrap keeps the walker's x inside the 960-pixel street even when the camera sits near its
    // end.
    street->state().crowd.persons()[0].x = wrap(stage.snapped_camera_x + 100, 960);
    EXPECT_FALSE(street->wants_full_frame_rate());

    // The train, a camera glide and the feather need every frame.
    street->act("train");
    EXPECT_TRUE(street->wants_full_frame_rate());
    stage.train.running = false;
    EXPECT_FALSE(street->wants_full_frame_rate());

    street->act("find");
    EXPECT_TRUE(street->wants_full_frame_rate());
    // Up to 200 steps of 1/30 s (about 6.7 s) is ample for the 2.5 s glide to finish.
    for (int i = 0; i < 200 && street->wants_full_frame_rate(); ++i) street->update(1.0 / 30);
    EXPECT_FALSE(street->wants_full_frame_rate()) << "the glide ends";

    input(*street, InputKind::Hold, 40, 60);
    EXPECT_TRUE(street->wants_full_frame_rate());
    // Clearing the toys removes the held feather, and with it the last reason for full rate.
    stage.toys.clear();
    EXPECT_FALSE(street->wants_full_frame_rate());
}

// The four lines are you, cat, town and people. Hour 18.6 reads 18:36 because 0.6 × 60 = 36.
TEST(StreetScene, StatusReadsFourLines) {
    const auto street = make();
    ASSERT_NE(street, nullptr);
    hush(*street);
    EXPECT_EQ(street->status(),
              fmt::format("you: -\ncat: {}\ntown: 18:36 dusk tue · wind 0.1 · 0 leaves\npeople: {}",
                          street->state().cat.status(), street->state().crowd.status()));

    // Minutes round down: a moment before seven is still 18:59, never 18:60.
    street->set_hour(18.9999999);
    street->set_calendar(Calendar{0, 6, 3});
    street->act("train");
    street->state().stage.leaves.resize(2);
    // A click at (40, 40) lands in the sky, so it becomes the "you" line. The running train and
    // the two leaves show up in the town line.
    input(*street, InputKind::Click, 40, 40);
    EXPECT_EQ(street->status(),
              fmt::format("you: click on sky\ncat: {}\ntown: 18:59 twilight sun · wind 0.1 · 2 "
                          "leaves · train\npeople: {}",
                          street->state().cat.status(), street->state().crowd.status()));
}

// The guide is walked front to back with one cursor, so sections and rows must appear in exactly
// this order. Each heading is upper-cased and underlined with as many dashes as it has letters,
// and it has a blank line before it.
TEST(StreetScene, TheCheatSheetHasEverySectionAndRow) {
    const auto street = make();
    ASSERT_NE(street, nullptr);
    const std::string guide = street->guide();
    EXPECT_TRUE(guide.starts_with("KUMIRO CHEAT SHEET\n")) << guide.substr(0, 40);

    const std::vector<std::pair<std::string, std::vector<std::string>>> sections = {
        {"Words used here", {"Click", "Hold", "Stroke"}},
        {"Clicking Kumiro",
         {"Click her while she sits", "Click her 4 times within 4 seconds",
          "Click her while she walks or stands", "Click her while she dozes or sleeps curled up",
          "Click her while she loafs", "Click her while she lies on her side",
          "Click her while she's belly-up", "Click her mid-jump or mid-pounce"}},
        {"Petting (hold or stroke on her)",
         {"Right away, in any pose", "Facing you (sitting): 0 - 1.2 s", "Facing you: 1.2 - 3.2 s",
          "Side-on (standing or walking): 0 - 1.5 s", "Side-on: 1.5 - 3.2 s",
          "Curled up asleep: 0 - 3 s", "Curled up: 3 s", "3.2 s, on the sidewalk",
          "3.2 s, on the railing", "Railing: 2 s more", "Side flop: 1.4 s more",
          "Belly-up: keep rubbing", "Let go while she sits or stands",
          "Let go while she's lying down", "Hold her mid-jump"}},
        {"Clicking the street",
         {"Click the railing or sidewalk she's on, right at her feet",
          "...within about a fifth of the window from her", "...farther away",
          "Click the other level, close by", "Click the other level, far away",
          "Click the street while she's asleep"}},
        {"Feather on a string",
         {"Hold anywhere that isn't her (hold still 1/4 s)", "Move it around",
          "Stop moving it near her", "Hold it above her", "Leave it still for 5 s", "Let go"}},
        {"Other",
         {"Click the sky", "Move the cursor near her while she sits", "Quick drag anywhere but her",
          "Menu bar icon (Mac) / tray icon (Windows)"}},
        {"The town", {"Time of day", "Windows", "Night", "The train", "Wind", "Leaves"}},
        {"The neighbours",
         {"Who", "How many", "Their little moments", "Each other", "With Kumiro",
          "Click or hold someone", "Dangle the feather near a kid", "Days"}},
        {"Friends",
         {"Double-click a neighbour", "Residents and townsfolk", "Spend time together",
          "Friends know you", "Hover over a friend", "F, or Friends in the menu",
          "C, or Call a Friend"}},
        {"On her own (every 7-18 s when left alone)",
         {"Ideas", "While sitting", "After a minute with no attention (half that at night)"}},
    };

    std::size_t at = 0;
    for (const auto& [heading, rows] : sections) {
        std::string upper = heading;
        // The cast to unsigned char keeps toupper defined for characters that a plain char would
        // make negative.
        for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        const std::string title = "\n" + upper + "\n" + std::string(upper.size(), '-') + "\n";
        const std::size_t found = guide.find(title, at);
        ASSERT_NE(found, std::string::npos) << heading;
        at = found + title.size();
        // The section's rows, in order, each term on its own line before its description.
        for (const std::string& term : rows) {
            // Each row is its term on one line, then a description starting with four spaces and
            // an arrow; comparing at the cursor pins the row to this exact place.
            const std::string row = term + "\n    -> ";
            ASSERT_EQ(guide.compare(at, row.size(), row), 0)
                << heading << " / " << term << " found: " << guide.substr(at, 60);
            // Skips to just past the end of the description line, where the next row or the blank
            // line must begin.
            at = guide.find('\n', at + row.size()) + 1;
        }
        // A blank line must follow the last listed row, so a section with more rows than listed
        // fails here.
        EXPECT_EQ(guide[at], '\n') << heading << ": more rows than listed";
    }

    // Three rows are checked word for word, including their full descriptions and the newline that
    // ends them.
    for (const char* quoted : {
             "Hold\n    -> Press and keep the button down (trackpad: press physically, or use "
             "three-finger drag). It starts once you've held still for a quarter second, or as "
             "soon as you move while pressing on her.\n",
             "Quick drag anywhere but her\n    -> Moves the window.\n",
             "Time of day\n    -> Follows your computer's clock: dawn around 6, day, dusk around "
             "18:30, night from 20:00. The menu can fix it to one time, or run a whole day and "
             "night every 8, 4, 2 or 1 hours (or every 4 minutes, to watch it change).\n",
         }) {
        EXPECT_NE(guide.find(quoted), std::string::npos) << quoted;
    }
}

}  // namespace
}  // namespace kumiro::street

namespace kumiro::street {
namespace {

// At 23:00, sixty frames at 1/30 s make two seconds. Star brightness may change between frames,
// but with at most 9 changes over 59 comparisons it steps only a few times a second.
TEST(StreetScene, StarsTwinkleInAFewStepsASecondRatherThanEveryFrame) {
    const auto street = make();
    ASSERT_NE(street, nullptr);
    hush(*street);
    street->set_hour(23);
    DrawList list;
    std::vector<std::uint8_t> before;
    int changes = 0;
    std::size_t stars = 0;
    constexpr int frames = 60;  // two seconds at 30 frames a second
    for (int i = 0; i < frames; ++i) {
        street->update(1.0 / 30);
        street->draw(list);
        std::vector<std::uint8_t> alphas;
        // A star is a filled pixel with the colour (232, 234, 255); only its alpha is compared
        // from frame to frame.
        for (const Draw& d : list)
            if (d.kind == DrawKind::Fill && d.red == 232 && d.green == 234 && d.blue == 255)
                alphas.push_back(d.alpha);
        // Keeps the largest star count seen, so one frame with stars is enough to prove the night
        // sky has some.
        stars = std::max(stars, alphas.size());
        if (i > 0 && alphas != before) ++changes;
        before = std::move(alphas);
    }
    ASSERT_GT(stars, 0u) << "a night sky has stars";
    EXPECT_GT(changes, 0) << "they twinkle";
    EXPECT_LE(changes, 9) << "about four steps a second";
}

}  // namespace
}  // namespace kumiro::street
