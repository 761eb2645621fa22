// What the street draws, in which order, and in which light.
#include "core/street/street.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "tests/core/street/street_assets.hpp"

namespace kumiro::street {
namespace {

using testing::json;
using testing::TinyStreet;

// A quiet street: nothing comes by unless the test asks.
std::unique_ptr<Street> make(const TinyStreet& assets = {}, std::uint64_t seed = 1) {
    auto street = testing::built(assets, seed);
    if (street) testing::hush(*street);
    return street;
}

// What an entry is: the picture it comes from (layer, sheet) or, for a filled pixel, what
// its colour says it is.
std::string what(const Street& street, const Draw& d) {
    if (d.kind == DrawKind::Fill) {
        const Rgb c{d.red, d.green, d.blue};
        if (c == Rgb{232, 234, 255}) return "star";
        if (c == Rgb{246, 238, 214}) return "moon";
        if (c == Rgb{85, 82, 79}) return "string";
        return "window";
    }
    const std::string name = street.images().at(d.image);
    const std::size_t slash = name.find('/');
    std::string base = name.substr(slash + 1, name.rfind('.') - slash - 1);
    if (name.starts_with("scene/") || name.starts_with("sprites/trees_") ||
        name.starts_with("sprites/train_"))
        return base.substr(0, base.rfind('_'));  // drop the palette
    if (base.starts_with("people_")) return "person";
    return base;
}

// The kinds of entry in drawing order, with repeats run together.
std::vector<std::string> order(const Street& street, const DrawList& list) {
    std::vector<std::string> out;
    for (const Draw& d : list) {
        std::string w = what(street, d);
        if (out.empty() || out.back() != w) out.push_back(std::move(w));
    }
    return out;
}

TinyStreet many_windows() {
    TinyStreet assets;
    // Enough windows that some are surely lit in the evening.
    json windows = json::array();
    for (int i = 0; i < 16; ++i)
        windows.push_back(json::array({json::array({10 + 18 * i, 40, 6, 255, 230, 168})}));
    assets.scene["windows"] = windows;
    return assets;
}

TEST(StreetSceneDraw, BackToFrontFromTheSkyToTheFeather) {
    const auto street = make(many_windows());
    ASSERT_NE(street, nullptr);
    street->set_hour(22);
    Stage& stage = street->state().stage;

    street->act("train");
    stage.train.x = 150;  // on screen whichever way it goes
    Bird bird;
    bird.visible = true;
    bird.at = {100, 50};
    bird.dx = 40;
    bird.anim.start("flap", anim::FromSheet{});
    stage.birds.push_back(bird);
    stage.float_icon("heart", 120, 100);
    street->input({InputKind::Hold, 40, 60});  // the feather

    // Depths: a leaf in the air above the railing, the cat on the railing (141), someone
    // between, and a leaf lying on the sidewalk in front of everyone.
    Leaf high;
    high.x = 50;
    high.y = 130;
    high.rest = 176;
    Leaf low = high;
    low.x = 60;
    low.y = 176;
    stage.leaves = {low, high};
    ASSERT_TRUE(street->send_person("walker"));
    Person& person = street->state().crowd.persons()[0];
    person.x = 100;
    person.y = 160;

    DrawList list;
    street->draw(list);
    const std::vector<std::string> expected = {
        "sky",    "star",   "moon", "clouds_far", "clouds_near", "line", "train", "houses",
        "window", "trees",  "near", "leaf",       "cat",         "person", "leaf", "fx",
        "toy",    "string",
    };
    EXPECT_EQ(order(*street, list), expected);

    // At night everyone on the street is in the night's light, not lit like day.
    const Rgb night = street->state().light.tint;
    ASSERT_EQ(night, (Rgb{122, 132, 178}));
    int tinted = 0;
    for (const Draw& d : list) {
        const std::string w = what(*street, d);
        if (w == "cat" || w == "leaf" || w == "person" || w == "toy") {
            EXPECT_EQ((Rgb{d.red, d.green, d.blue}), night) << w;
            ++tinted;
        }
    }
    EXPECT_GE(tinted, 5);
    // The first fx entry is the bird (tinted); the icon after it keeps its own colours.
    std::vector<const Draw*> fx;
    for (const Draw& d : list)
        if (what(*street, d) == "fx") fx.push_back(&d);
    ASSERT_EQ(fx.size(), 2u);
    EXPECT_EQ((Rgb{fx[0]->red, fx[0]->green, fx[0]->blue}), night);
    EXPECT_EQ((Rgb{fx[1]->red, fx[1]->green, fx[1]->blue}), (Rgb{255, 255, 255}));
}

TEST(StreetSceneDraw, FiguresAtTheSameDepthKeepTheirOrder) {
    const auto street = make();
    ASSERT_NE(street, nullptr);
    Stage& stage = street->state().stage;
    // More than the short-list sort handles, all at one depth but one.
    for (int i = 0; i < 30; ++i) {
        Leaf leaf;
        leaf.x = 20 + 8 * i;
        leaf.y = leaf.rest = 180;
        leaf.colour = std::uint32_t(i % 3);
        stage.leaves.push_back(leaf);
    }
    stage.leaves[7].y = 120;  // the one farther back
    DrawList list;
    street->draw(list);
    std::vector<double> xs;
    for (const Draw& d : list)
        if (what(*street, d) == "leaf") xs.push_back(d.x);
    ASSERT_EQ(xs.size(), 30u);
    EXPECT_DOUBLE_EQ(xs[0], stage.leaves[7].x - 8);  // drawn first
    for (std::size_t i = 2; i < xs.size(); ++i) EXPECT_LT(xs[i - 1], xs[i]);
}

TEST(StreetSceneDraw, LitCarsGlowOnlyAfterDark) {
    const auto street = make();
    ASSERT_NE(street, nullptr);
    street->act("train");
    street->state().stage.train.x = 100;
    const bool leftwards = street->state().stage.train.direction < 0;
    // Cars 30 pixels apart from x = 100: on screen, the ones whose 16-pixel cell shows.
    int on_screen = 0;
    for (int i = 0; i < 6; ++i) {
        const double x = leftwards ? 100 + 30 * i : 100 - 30 * (i + 1);
        on_screen += x + 8 > 0 && x - 8 < 320;
    }
    const auto count = [&](double hour) {
        street->set_hour(hour);
        DrawList list;
        street->draw(list);
        std::vector<const Draw*> cars;
        for (const Draw& d : list)
            if (what(*street, d) == "train") cars.push_back(&d);
        return std::pair{list, cars.size()};
    };
    EXPECT_EQ(count(12).second, std::size_t(on_screen));  // one palette at noon, no glow
    const auto [night, n] = count(22);
    EXPECT_EQ(n, std::size_t(2 * on_screen));
    // Each lit frame comes right after its car, fully shown.
    for (const Draw& d : night) {
        if (what(*street, d) != "train" || d.source.x < 64) continue;  // cells 4.. are "_lit"
        EXPECT_EQ(d.alpha, 255);
    }
}

TEST(StreetSceneDraw, AMissingTreeOrCarFrameDrawsNothing) {
    TinyStreet assets;
    assets.trees = testing::sheet_json("trees", "trees.png", {"pine_0"});
    assets.train = testing::sheet_json("train", "train.png", {"head", "mid", "tail", "head_lit"});
    const auto street = make(assets);
    ASSERT_NE(street, nullptr);
    Stage& stage = street->state().stage;
    stage.wind = 1.0;
    street->act("train");
    stage.train.x = 100;
    stage.train.direction = -1;  // cars at 100, 130, ... 250: all on screen

    const auto trees_and_cars = [&](double now) {
        stage.now = now;
        DrawList list;
        street->draw(list);
        int trees = 0, cars = 0;
        for (const Draw& d : list) {
            const std::string w = what(*street, d);
            trees += w == "trees";
            cars += w == "train";
        }
        return std::pair{trees, cars};
    };
    // Full sway (frame 3) is missing: the tree is simply not there for that moment.
    const double swayed = std::numbers::pi / 2 / 3.3;
    EXPECT_EQ(tree_sway(0, 1.0, swayed), 3);
    EXPECT_EQ(trees_and_cars(swayed).first, 0);
    // Upright (frame 0) it is.
    const double upright = 3 * std::numbers::pi / 2 / 3.3;
    EXPECT_EQ(tree_sway(0, 1.0, upright), 0);
    const auto [trees, cars] = trees_and_cars(upright);
    EXPECT_EQ(trees, 1);
    // "head", "mid", "mid", "tail" of the six; only the head has a lit frame (dusk: it glows).
    EXPECT_EQ(cars, 4 + 1);
}

TEST(StreetSceneDraw, WindowsFollowTheirHousesAroundTheStreet) {
    TinyStreet assets;
    assets.scene["windows"] = json::array({json::array({json::array({5, 40, 6, 1, 2, 3})})});
    const auto street = make(assets);
    ASSERT_NE(street, nullptr);
    street->set_hour(20.5);  // the lamps at their highest
    Stage& stage = street->state().stage;
    // Only a window whose threshold is under the lamps shows; this one is made sure to.
    ASSERT_LT(street->state().windows[0].threshold, 0.64) << "pick another seed for this test";

    const auto window_xs = [&]() {
        DrawList list;
        street->draw(list);
        std::vector<double> xs;
        for (const Draw& d : list)
            if (what(*street, d) == "window") xs.push_back(d.x);
        return xs;
    };
    EXPECT_EQ(window_xs(), (std::vector<double>{5}));

    // Pan round by steps: the houses (parallax 0.6) move on at 0.6 of the camera's pace.
    // After 1100 pixels of travel they are 660 along, and the window shows again from the
    // next turn of the street, at 5 - 660 + 960.
    for (double travel = 100; travel <= 1100; travel += 100) {
        stage.camera_x = wrap(travel, 960);
        stage.snapped_camera_x = stage.camera_x;
        street->update(0);  // the frame that follows the camera
        const auto xs = window_xs();
        for (const double x : xs) {
            EXPECT_GT(x + 6, 0) << travel;
            EXPECT_LT(x, 320) << travel;
        }
    }
    EXPECT_EQ(window_xs(), (std::vector<double>{305}));
}

// Drawing only reads the street. A camera moved by hand, with no frame since, leaves the
// backdrop's travel where the last frame left it however often the street is drawn; the
// frame that follows catches up.
TEST(StreetSceneDraw, DrawingChangesNothing) {
    const TinyStreet assets;
    auto state = open_street(assets.loader(), 1);
    ASSERT_TRUE(state) << state.error();
    state->stage.camera_x = state->stage.snapped_camera_x = 100;
    Street street(std::move(*state));
    const std::string status = street.status();
    DrawList first, second;
    street.draw(first);
    street.draw(second);
    EXPECT_EQ(street.state().camera_travel, 0.0);
    EXPECT_EQ(street.state().camera_seen, 0.0);
    EXPECT_EQ(street.status(), status);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, second[i].x) << i;
        EXPECT_EQ(first[i].y, second[i].y) << i;
    }
    street.update(0);
    EXPECT_EQ(street.state().camera_travel, 100.0);
    EXPECT_EQ(street.state().camera_seen, 100.0);
}

TEST(StreetSceneDraw, LayersDoNotJumpWhenTheCameraWraps) {
    const auto street = make();
    ASSERT_NE(street, nullptr);
    Stage& stage = street->state().stage;
    const auto layer_offsets = [&]() {
        DrawList list;
        street->draw(list);
        std::map<std::string, double> first;
        for (const Draw& d : list) {
            const std::string w = what(*street, d);
            if (d.kind == DrawKind::Sprite && d.y == 0 && !first.contains(w)) first[w] = -d.x;
        }
        return first;
    };
    stage.camera_x = stage.snapped_camera_x = 939;
    street->update(0);
    std::map<std::string, double> before = layer_offsets();
    // The camera passes the end of the street one pixel at a time.
    for (double x = 940; x <= 980; x += 1) {
        stage.camera_x = wrap(x, 960);
        stage.snapped_camera_x = stage.camera_x;
        street->update(0);
        const auto now = layer_offsets();
        for (const auto& [layer, offset] : now) {
            const double moved = wrapped_distance(before.at(layer), offset, 960);
            EXPECT_LE(std::abs(moved), 1.0) << layer << " at camera " << x;
        }
        before = now;
    }
}

}  // namespace
}  // namespace kumiro::street

namespace kumiro::street {
namespace {

TinyStreet with_lamplight() {
    TinyStreet assets;
    assets.scene["layers"].push_back({{"name", "lamplight"}, {"parallax", 1.0}});
    return assets;
}

// The lamplight lies over the near layer, moving with it, as strongly as the hour asks:
// nothing by day, something at dusk and dawn, everything at night, never cross-faded.
TEST(StreetSceneDraw, TheLampsLightTheStreetByTheHour) {
    const auto street = make(with_lamplight());
    ASSERT_NE(street, nullptr);
    Stage& stage = street->state().stage;
    stage.camera_x = stage.snapped_camera_x = 37;
    street->update(0);
    struct Case {
        double hour;
        int least;  // alpha, inclusive
        int most;
    };
    const Case cases[] = {{12, 0, 0}, {18.6, 40, 215}, {6, 40, 215}, {22, 255, 255}, {2, 255, 255}};
    for (const Case& c : cases) {
        street->set_hour(c.hour);
        DrawList list;
        street->draw(list);
        std::vector<const Draw*> light;
        std::vector<double> near;
        std::size_t last_near = 0, first_light = list.size(), first_figure = list.size();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string w = what(*street, list[i]);
            if (w == "near") {
                last_near = i;
                if (list[i].alpha == 255) near.push_back(list[i].x);
            }
            if (w == "lamplight") {
                light.push_back(&list[i]);
                first_light = std::min(first_light, i);
            }
            if (w == "cat") first_figure = std::min(first_figure, i);
        }
        if (c.most == 0) {
            EXPECT_TRUE(light.empty()) << c.hour;
            continue;
        }
        ASSERT_EQ(light.size(), 2u) << c.hour;
        EXPECT_GT(first_light, last_near) << c.hour;
        EXPECT_LT(first_light, first_figure) << c.hour;
        for (const Draw* d : light) {
            EXPECT_GE(d->alpha, c.least) << c.hour;
            EXPECT_LE(d->alpha, c.most) << c.hour;
            EXPECT_EQ(d->alpha, light[0]->alpha);
        }
        for (const Draw* d : light)
            EXPECT_NE(std::find(near.begin(), near.end(), d->x), near.end()) << c.hour;
        EXPECT_EQ(std::abs(light[1]->x - light[0]->x), 960) << c.hour;
    }
}

// A leap in the air keeps her where she stood among the figures: a person just behind her
// stays behind her while she is up.
TEST(StreetSceneDraw, SheKeepsHerPlaceAmongTheFiguresWhileSheLeaps) {
    TinyStreet assets;
    assets.cat = testing::sheet_json("cat", "cat.png",
                                     {"sit", "idle", "stand", "walk", "trot", "look_l", "look_r",
                                      "look_up", "look_up_r", "ear", "leap", "land"});
    const auto street = make(assets);
    ASSERT_NE(street, nullptr);
    Stage& stage = street->state().stage;
    Cat& cat = street->state().cat;
    cat.walk(stage, false, arrival::Jump{cat.x(), Lane::Sidewalk}, cat.x());
    for (int i = 0; i < 60; ++i) street->update(0.02);
    ASSERT_EQ(cat.lane(), Lane::Sidewalk);
    ASSERT_TRUE(street->send_person("walker"));
    Person& person = street->state().crowd.persons()[0];
    const auto cat_first = [&] {
        person.x = cat.x() + 4;
        person.y = double(stage.geo.ground_y) - 1;  // just behind her
        person.doing = doing::Acting{"stand", stage.now + 10};
        DrawList list;
        street->draw(list);
        std::size_t cat_at = list.size(), person_at = list.size();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string w = what(*street, list[i]);
            if (w == "cat") cat_at = i;
            if (w == "person" && person_at == list.size()) person_at = i;
        }
        EXPECT_LT(cat_at, list.size());
        EXPECT_LT(person_at, list.size());
        return cat_at < person_at;
    };
    ASSERT_FALSE(cat_first());
    // A hop on the spot: up 7 pixels and down again.
    cat.walk(stage, false, arrival::Jump{cat.x(), Lane::Sidewalk}, cat.x());
    for (int i = 0; i < 20 && !std::holds_alternative<mode::Jumping>(cat.mode()); ++i)
        street->update(0.02);
    ASSERT_TRUE(std::holds_alternative<mode::Jumping>(cat.mode())) << cat.status();
    for (int i = 0; i < 6; ++i) street->update(0.02);
    ASSERT_LT(cat.feet(stage).y, double(stage.geo.ground_y) - 2);  // well up
    EXPECT_FALSE(cat_first());
}

}  // namespace
}  // namespace kumiro::street
