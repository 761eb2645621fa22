// The album's picture of a reef friend: which frame each critter shows, the water, sand and
// bubbles, and the friend placed in the middle of it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "art/kit/picture.hpp"
#include "core/reef/friendship.hpp"
#include "core/reef/reef.hpp"
#include "tests/core/reef/critters_fixture.hpp"
#include "tests/support/expected.hpp"
#include "tests/support/files.hpp"

namespace kumiro::reef {
namespace {

// The album's box.
constexpr double bx = 16, by = 28, bw = 104, bh = 84;

std::optional<Remembered> friend_of(std::optional<Plan> plan, std::string rig,
                                    std::optional<Marvel> marvel = std::nullopt) {
    Kind kind;
    kind.name = "test " + rig;
    kind.rig = rig;
    kind.marvel = marvel;
    kind.family = plan ? plan_family(*plan) : Family::Fish;
    Remembered r;
    r.look.kind = Json(kind.save());
    r.look.plan = plan;
    r.look.outfit = Outfit{std::move(rig), {0}};
    r.look.colors = {Rgb{}, Rgb{200, 10, 20}, Rgb{1, 2, 3}, Rgb{4, 5, 6}, Rgb{7, 8, 9}};
    r.kind = std::make_shared<const Kind>(std::move(kind));
    return r;
}

std::optional<Remembered> critter_friend(Plan plan, std::optional<Marvel> marvel = std::nullopt) {
    return friend_of(plan, std::string(plan_rig(plan)), marvel);
}

std::vector<Draw> of_kind(const DrawList& list, DrawKind kind) {
    std::vector<Draw> out;
    for (const Draw& d : list)
        if (d.kind == kind) out.push_back(d);
    return out;
}

// Every family's wardrobe from the tiny reef: one 6 × 4 piece in every frame.
const Wardrobes& tiny_wardrobes() {
    static const Wardrobes wardrobes = critter_fixture::wardrobes();
    return wardrobes;
}

bool same_colour(const Draw& d, Rgb c) { return Rgb{d.red, d.green, d.blue} == c; }

// A sprite's drawn size: its own, or the close-up's.
double drawn_w(const Draw& d) { return d.w > 0 ? d.w : d.source.w; }
double drawn_h(const Draw& d) { return d.h > 0 ? d.h : d.source.h; }
// How many box pixels each of its pixels takes; 0 when that is not whole and square.
double zoom_of(const Draw& d) {
    const double z = drawn_w(d) / d.source.w;
    return z == std::floor(z) && drawn_h(d) == z * d.source.h ? z : 0;
}

TEST(ReefPortraitFrame, EachPlanAtItsOwnPace) {
    struct Row {
        Plan plan;
        double t;
        std::string_view frame;
    };
    const Row table[] = {
        {Plan::Slug, 0.99, "crawl1"},      {Plan::Slug, 1.6, "crawl3"},
        {Plan::Slug, 2.1, "crawl0"},       {Plan::Slug, -0.2, "crawl3"},
        {Plan::Star, 1.59, "creep0"},      {Plan::Star, 1.7, "creep1"},
        {Plan::Star, 3.3, "creep0"},       {Plan::Crab, 0.99, "wave"},
        {Plan::Crab, 1.0, "walk0"},        {Plan::Crab, 5.5, "wave"},
        {Plan::Crab, -0.5, "walk0"},       {Plan::Hermit, 0.5, "walk0"},
        {Plan::Shrimp, 0.59, "idle0"},     {Plan::Shrimp, 0.99, "idle1"},
        {Plan::Shrimp, 1.3, "idle0"},      {Plan::Stingray, 0.99, "glide3"},
        {Plan::EagleRay, 1.3, "glide0"},   {Plan::Squid, 0.99, "hover3"},
        {Plan::Cuttle, 0.35, "hover1"},    {Plan::Jelly, 0.99, "pulse2"},
        {Plan::Jelly, 0.5, "pulse1"},      {Plan::Jelly, -0.1, "pulse3"},
        {Plan::Jelly, -1e-300, "pulse0"},  {Plan::Moray, 0.99, "out2_1"},
        {Plan::Moray, 0.5, "out2_0"},      {Plan::GardenEel, 0.99, "up0"},
        {Plan::GardenEel, 1.3, "up1"},     {Plan::GardenEel, 5.1, "up0"},
        {Plan::Shark, 0.99, "swim2"},      {Plan::Shark, 1.45, "swim0"},
    };
    for (const Row& r : table)
        EXPECT_EQ(portrait_frame(r.plan, r.t), r.frame) << plan_name(r.plan) << " at " << r.t;
}

TEST(ReefPortraitFrame, AClockThatIsNotANumberShowsTheFirstFrame) {
    EXPECT_EQ(portrait_frame(Plan::Slug, std::nan("")), "crawl0");
    EXPECT_EQ(portrait_frame(Plan::Crab, std::nan("")), "wave");
    EXPECT_EQ(portrait_frame(Plan::Shark, INFINITY), "swim0");
    EXPECT_EQ(portrait_frame(Plan::Jelly, -INFINITY), "pulse0");
}

TEST(ReefPortrait, NoFriendIsWaterSandAndBubbles) {
    const Wardrobes& wardrobes = tiny_wardrobes();
    DrawList list;
    draw_portrait(wardrobes, std::nullopt, 10, bx, by, bw, bh, list);
    EXPECT_TRUE(of_kind(list, DrawKind::Sprite).empty());
    // 70 px of water in 4-px bands (the last one 2 px), two strips of sand, six bubbles.
    ASSERT_EQ(list.size(), 18u + 2u + 6u);
    EXPECT_TRUE(same_colour(list[0], Rgb{96, 184, 210}));
    EXPECT_EQ((std::array{list[0].x, list[0].y, list[0].w, list[0].h}),
              (std::array{bx, by, bw, 4.0}));
    EXPECT_TRUE(same_colour(list[17], mix({96, 184, 210}, {38, 104, 152}, 68.0 / 70)));
    EXPECT_EQ(list[17].y, by + 68);
    EXPECT_EQ(list[17].h, 2);
    EXPECT_TRUE(same_colour(list[18], Rgb{222, 204, 160}));
    EXPECT_EQ((std::array{list[18].y, list[18].h}), (std::array{by + 70, 14.0}));
    EXPECT_TRUE(same_colour(list[19], Rgb{240, 228, 190}));
    EXPECT_EQ(list[19].h, 1);
    // At t = 10 the first bubble has risen (20 + 5) mod 60 px from 24 px above the bottom.
    const Draw& bubble = list[20];
    EXPECT_EQ(bubble.alpha, 150);
    EXPECT_EQ((std::array{bubble.x, bubble.y, bubble.w}), (std::array{bx + 17, by + bh - 24 - 25, 1.0}));
    EXPECT_EQ(list[25].x, bx + 18);
}

TEST(ReefPortrait, BubblesRiseAndStartAgainAtTheBottom) {
    const Wardrobes& wardrobes = tiny_wardrobes();
    const auto first_bubble_y = [&](double t) {
        DrawList list;
        draw_portrait(wardrobes, std::nullopt, t, bx, by, bw, bh, list);
        return list.at(20).y;
    };
    EXPECT_LT(first_bubble_y(1), first_bubble_y(0));
    EXPECT_EQ(first_bubble_y(27.5), by + bh - 24);  // 60 px risen: back at the start
    EXPECT_EQ(first_bubble_y(-2.5), by + bh - 24);
    EXPECT_EQ(first_bubble_y(std::nan("")), first_bubble_y(0));
}

TEST(ReefPortrait, SmallFiguresAreZoomedWholeToFillTheWaterOrStandOnTheSand) {
    const Wardrobes& wardrobes = tiny_wardrobes();
    // The tiny wardrobes' one 6 × 4 piece hangs 11 px left of and 11 px above the anchor.
    // A swimmer may take the water less 6 px above and below (58 px) and the width less 6 px
    // each side (92 px): 14 times its height, but no more than 8 times. One on the sand has
    // its anchor 11 px above the bottom and 6 px of room at the top: 67 / 11, 6 times.
    struct Row {
        std::optional<Remembered> friend_;
        double zoom;
        double sprite_y;
    };
    const Row table[] = {
        {friend_of(std::nullopt, "small"), 8, by + (70 - 32) / 2},  // mid-water
        {critter_friend(Plan::Shark), 8, by + (70 - 32) / 2},
        {critter_friend(Plan::Jelly), 8, by + (70 - 32) / 2},
        {critter_friend(Plan::Crab), 6, by + bh - 11 - 11 * 6},  // the anchor stays put
        {critter_friend(Plan::GardenEel), 6, by + bh - 11 - 11 * 6},
    };
    for (const Row& r : table) {
        DrawList list;
        draw_portrait(wardrobes, r.friend_, 0.5, bx, by, bw, bh, list);
        const auto sprites = of_kind(list, DrawKind::Sprite);
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(zoom_of(sprites[0]), r.zoom);
        EXPECT_EQ(sprites[0].x, bx + (bw - 6 * r.zoom) / 2);  // centred across
        EXPECT_EQ(sprites[0].y, r.sprite_y);
        EXPECT_EQ(sprites[0].flip, FlipNone);
        EXPECT_TRUE(same_colour(sprites[0], Rgb{200, 10, 20}));  // the look's own colour
        EXPECT_EQ(sprites[0].image, std::uint32_t(r.friend_->look.plan
                                                      ? plan_family(*r.friend_->look.plan)
                                                      : Family::Fish));
    }
}

TEST(ReefPortrait, AFigureTooBigToZoomKeepsItsOwnSize) {
    Wardrobes wardrobes = tiny_wardrobes();
    // 60-px pieces: twice that would not fit the 92 px across.
    auto& cuts = wardrobes[std::size_t(Family::Fish)].wardrobe.piece_cuts;
    ASSERT_FALSE(cuts.empty());
    for (PieceCut& cut : cuts) cut.w = 60;
    DrawList list;
    draw_portrait(wardrobes, friend_of(std::nullopt, "small"), 0, bx, by, bw, bh, list);
    const auto sprites = of_kind(list, DrawKind::Sprite);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(zoom_of(sprites[0]), 1);
    EXPECT_EQ(sprites[0].x, bx + (bw - 60) / 2);
}

TEST(ReefPortrait, TheFigureShowsTheFrameOfTheMoment) {
    // A puffer's "puff0" and a crab's "wave" draw the second piece; every other frame the first.
    Wardrobes wardrobes = tiny_wardrobes();
    const Rule second{{}, {1}};
    wardrobes[std::size_t(Family::Fish)].wardrobe.rigs["puffer"].frames["puff0"] = {second};
    wardrobes[std::size_t(Family::Crab)].wardrobe.rigs["crab"].frames["wave"] = {second};
    struct Row {
        std::optional<Remembered> friend_;
        double t;
        std::int32_t piece_x;
    };
    const Row table[] = {
        {friend_of(std::nullopt, "puffer"), 0.5, 6},   // puffed up for 1.2 s in every 7
        {friend_of(std::nullopt, "puffer"), 7.9, 6},
        {friend_of(std::nullopt, "puffer"), 1.3, 0},
        {friend_of(std::nullopt, "small"), 0.5, 0},
        {critter_friend(Plan::Crab), 0.5, 6},
        {critter_friend(Plan::Crab), 2.0, 0},
        {critter_friend(Plan::Hermit), 0.5, 0},
    };
    for (const Row& r : table) {
        DrawList list;
        draw_portrait(wardrobes, r.friend_, r.t, bx, by, bw, bh, list);
        const auto sprites = of_kind(list, DrawKind::Sprite);
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0].source.x, r.piece_x) << r.friend_->kind->rig << " at " << r.t;
    }
}

TEST(ReefPortrait, AMorayLeansOutOfItsHoleInARoundedLitRock) {
    const Wardrobes& wardrobes = tiny_wardrobes();
    // A box wide enough for the whole rock round the tiny moray at its largest zoom.
    constexpr double bx = 0, by = 0, bw = 320, bh = 200;
    DrawList list;
    draw_portrait(wardrobes, critter_friend(Plan::Moray), 0, bx, by, bw, bh, list);
    const auto sprites = of_kind(list, DrawKind::Sprite);
    ASSERT_EQ(sprites.size(), 1u);
    const double z = zoom_of(sprites[0]);
    ASSERT_EQ(z, 8);
    const double at_x = sprites[0].x + 11 * z;  // where its anchor went
    const double at_y = by + bh - 11;
    DrawList bare;
    draw_portrait(wardrobes, std::nullopt, 0, bx, by, bw, bh, bare);
    const auto moray = std::ranges::find_if(list, [](const Draw& d) { return d.kind == DrawKind::Sprite; });
    // The rock behind the moray, and its near lip in front where the body goes into the hole.
    const std::vector<Draw> rock(list.begin() + std::ptrdiff_t(bare.size()), moray);
    const std::vector<Draw> lip(moray + 1, list.end());
    ASSERT_FALSE(rock.empty());
    ASSERT_FALSE(lip.empty());
    for (const Draw& d : lip) {
        EXPECT_EQ(d.kind, DrawKind::Fill);
        EXPECT_LE(d.x + d.w, at_x - 3 * z);  // only left of the hole's middle
    }
    const auto rock_at = [&](double px, double py) -> std::optional<Rgb> {
        std::optional<Rgb> c;
        for (const Draw& d : rock)
            if (px >= d.x && px < d.x + d.w && py >= d.y && py < d.y + d.h)
                c = Rgb{d.red, d.green, d.blue};
        return c;
    };
    std::set<std::array<std::uint8_t, 3>> colours;
    for (const Draw& d : rock) {
        EXPECT_EQ(d.kind, DrawKind::Fill);
        EXPECT_EQ(d.alpha, 255);
        // Inside the box, in the moray's own pixel size (cut only at the box's edges).
        EXPECT_GE(d.x, bx);
        EXPECT_LE(d.x + d.w, bx + bw);
        EXPECT_GE(d.y, by);
        EXPECT_LE(d.y + d.h, by + bh);
        if (d.x > bx) EXPECT_EQ(std::fmod(d.x - at_x, z), 0);
        if (d.y > by) EXPECT_EQ(std::fmod(d.y - at_y, z), 0);
        if (d.y > by && d.y + d.h < by + bh) EXPECT_EQ(d.h, z);
        colours.insert({d.red, d.green, d.blue});
    }
    // Rock all round the hole's mouth at the anchor, and open water well to its right.
    const auto art = [&](double ax, double ay) { return rock_at(at_x + (ax + 0.5) * z, at_y + (ay + 0.5) * z); };
    for (const auto& [ax, ay] : {std::pair{-12.0, -4.0}, {3.0, -4.0}, {-4.0, -14.0}, {-4.0, 0.0}})
        EXPECT_TRUE(art(ax, ay)) << ax << "," << ay;
    EXPECT_FALSE(art(9, -4));
    EXPECT_FALSE(art(-4, -19));
    // It reaches off the box's left edge and is lit above and shaded below: not a flat block.
    EXPECT_TRUE(rock_at(bx, at_y - 2 * z));
    EXPECT_GE(colours.size(), 3u);
    const auto top = art(-4, -17);
    const auto right = art(6, -4);
    ASSERT_TRUE(top && right);
    EXPECT_GT(int(top->red) + top->green + top->blue, int(right->red) + right->green + right->blue);
}

TEST(ReefPortrait, GhostsAndJelliesAreSeeThrough) {
    const Wardrobes& wardrobes = tiny_wardrobes();
    struct Row {
        std::optional<Remembered> friend_;
        std::uint8_t alpha;
    };
    const Row table[] = {
        {friend_of(std::nullopt, "small", Marvel::Ghost), 130},
        {critter_friend(Plan::Jelly, Marvel::Ghost), 130},
        {critter_friend(Plan::Jelly), 190},
        {critter_friend(Plan::Jelly, Marvel::Glowing), 190},
        {critter_friend(Plan::Slug, Marvel::Golden), 255},
        {friend_of(std::nullopt, "puffer"), 255},
    };
    for (const Row& r : table) {
        DrawList list;
        draw_portrait(wardrobes, r.friend_, 0, bx, by, bw, bh, list);
        const auto sprites = of_kind(list, DrawKind::Sprite);
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0].alpha, r.alpha);
    }
}

TEST(ReefPortrait, AFigureWithNothingToDrawLeavesTheWaterEmpty) {
    const Wardrobes& wardrobes = tiny_wardrobes();
    DrawList bare;
    draw_portrait(wardrobes, std::nullopt, 0, bx, by, bw, bh, bare);
    auto lost = critter_friend(Plan::Moray);
    lost->look.outfit.rig = "no such rig";
    DrawList list;
    draw_portrait(wardrobes, lost, 0, bx, by, bw, bh, list);
    EXPECT_EQ(list.size(), bare.size());  // not even the moray's rock
}

TEST(ReefPortrait, TinyAndEmptyBoxesDrawOnlyWhatFits) {
    const Wardrobes& wardrobes = tiny_wardrobes();
    DrawList none;
    draw_portrait(wardrobes, critter_friend(Plan::Crab), 0, 0, 0, 0, 40, none);
    draw_portrait(wardrobes, critter_friend(Plan::Crab), 0, 0, 0, 40, -3, none);
    draw_portrait(wardrobes, critter_friend(Plan::Crab), 0, 0, 0, NAN, 40, none);
    EXPECT_TRUE(none.empty());

    struct Row {
        double w, h;
        std::size_t water_bands, bubbles;
    };
    const Row table[] = {
        {40, 14, 0, 0},   // all sand: nothing to divide the water by
        {40, 10, 0, 0},   // shallower than the sand
        {40, 24, 3, 0},   // no room for a bubble to rise
        {40, 25, 3, 3},   // only the bubbles inside the box
        {104, 84, 18, 6},
    };
    for (const Row& r : table) {
        for (const auto& who : {std::optional<Remembered>{}, critter_friend(Plan::Jelly),
                                critter_friend(Plan::Moray)}) {
            DrawList list;
            draw_portrait(wardrobes, who, std::nan(""), 5, 7, r.w, r.h, list);
            std::size_t bands = 0, bubbles = 0;
            for (const Draw& d : list) {
                for (const double v : {d.x, d.y, d.w, d.h}) EXPECT_TRUE(std::isfinite(v));
                if (d.kind != DrawKind::Fill) continue;
                if (d.alpha == 150) ++bubbles;
                if (d.y + d.h <= 7 + r.h - 14 && d.alpha == 255 && d.red < 100 && d.blue > 140)
                    ++bands;
                if (d.alpha == 150 || d.red >= 222) {  // sand and bubbles keep to the box
                    EXPECT_GE(d.x, 5);
                    EXPECT_LE(d.x + d.w, 5 + r.w);
                    EXPECT_GE(d.y, 7);
                    EXPECT_LE(d.y + d.h, 7 + r.h);
                }
            }
            EXPECT_EQ(bands, r.water_bands) << r.w << " x " << r.h;
            EXPECT_EQ(bubbles, r.bubbles) << r.w << " x " << r.h;
        }
    }
}

// ---- with the shipped art ----

TEST(ReefPortraitShipped, EveryFriendFitsInTheAlbumBoxWhole) {
    if (!std::filesystem::exists(support::assets_folder / "reef" / "scene.json"))
        GTEST_SKIP() << "no reef in " << support::assets_folder;
    auto reef = Reef::open(support::folder_loader(support::assets_folder), 7);
    ASSERT_TRUE(reef) << reef.error();
    const Wardrobes& wardrobes = (*reef)->state().wardrobes;
    Maker maker;
    Rng rng(11);
    const auto dressed = [&](const Kind& kind, std::optional<Plan> plan) {
        const Family family = plan ? plan_family(*plan) : Family::Fish;
        Remembered r;
        r.look.plan = plan;
        r.look.outfit =
            wardrobes[std::size_t(family)].wardrobe.choose(rng, kind.rig, kind.wear, {}, {});
        r.look.colors = {Rgb{}, kind.colors[0], kind.colors[1], kind.colors[2], kind.colors[3]};
        r.kind = std::make_shared<const Kind>(kind);
        return std::optional<Remembered>(std::move(r));
    };
    for (int round = 0; round < 12; ++round) {
        std::vector<std::optional<Remembered>> friends;
        for (std::size_t i = 0; i < plan_count; ++i)
            friends.push_back(dressed(*maker.other(rng, plan_family(Plan(i)), plan_rig(Plan(i))),
                                      Plan(i)));
        friends.push_back(dressed(*maker.fish(rng, round % 2 == 0, round % 3 == 0), std::nullopt));
        for (const Preset& preset : fish_presets())
            friends.push_back(dressed(from_preset(preset), std::nullopt));
        for (const auto& f : friends) {
            for (const double t : {0.0, 0.45, 1.1, 2.9, 6.5}) {
                DrawList list;
                draw_portrait(wardrobes, f, t, bx, by, bw, bh, list);
                const auto sprites = of_kind(list, DrawKind::Sprite);
                const std::string who = f->kind->name + " at " + std::to_string(t);
                EXPECT_FALSE(sprites.empty()) << who;
                double lowest = -INFINITY;
                for (const Draw& d : sprites) {
                    lowest = std::max(lowest, d.y + drawn_h(d));
                    EXPECT_GE(d.x, bx) << who;
                    EXPECT_LE(d.x + drawn_w(d), bx + bw) << who;
                    EXPECT_GE(d.y, by) << who;
                    EXPECT_LE(d.y + drawn_h(d), by + bh) << who;
                }
                // Those on the bottom rest on the sand rather than hang above it.
                const auto plan = f->look.plan;
                const bool on_the_bottom = plan && plan != Plan::EagleRay && plan != Plan::Squid &&
                                           plan != Plan::Cuttle && plan != Plan::Jelly &&
                                           plan != Plan::Shark;
                if (on_the_bottom) {
                    EXPECT_GE(lowest, by + bh - 14) << who;
                }
            }
        }
    }
}

// The pixels a portrait's figure actually covers (not its pieces' empty margins), in the
// box's own pixels.
struct Covered {
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
};

TEST(ReefPortraitShipped, EveryPlanFillsTheBoxAtOneWholeZoom) {
    if (!std::filesystem::exists(support::assets_folder / "reef" / "scene.json"))
        GTEST_SKIP() << "no reef in " << support::assets_folder;
    auto reef = Reef::open(support::folder_loader(support::assets_folder), 7);
    ASSERT_TRUE(reef) << reef.error();
    const Wardrobes& wardrobes = (*reef)->state().wardrobes;
    const std::vector<std::string> names = (*reef)->images();
    std::map<std::uint32_t, art::Picture> pictures;
    const auto picture = [&](std::uint32_t image) -> const art::Picture& {
        if (!pictures.contains(image))
            pictures[image] = support::value_or_failure(art::read_png(support::assets_folder / names.at(image)));
        return pictures[image];
    };
    Maker maker;
    Rng rng(5);
    const auto dressed = [&](const Kind& kind, std::optional<Plan> plan) {
        const Family family = plan ? plan_family(*plan) : Family::Fish;
        Remembered r;
        r.look.plan = plan;
        r.look.outfit =
            wardrobes[std::size_t(family)].wardrobe.choose(rng, kind.rig, kind.wear, {}, {});
        r.look.colors = {Rgb{}, kind.colors[0], kind.colors[1], kind.colors[2], kind.colors[3]};
        r.kind = std::make_shared<const Kind>(kind);
        return std::optional<Remembered>(std::move(r));
    };
    std::vector<std::optional<Remembered>> friends;
    for (std::size_t i = 0; i < plan_count; ++i)
        friends.push_back(dressed(*maker.other(rng, plan_family(Plan(i)), plan_rig(Plan(i))), Plan(i)));
    for (const Preset& preset : fish_presets()) friends.push_back(dressed(from_preset(preset), std::nullopt));

    // A figure may fill the width or the height first; either way it takes at least this
    // share of it (a sea slug used to be 10 px of 104).
    constexpr double least_share = 0.45;
    for (const auto& f : friends) {
        double zoom = 0;
        for (const double t : {0.0, 0.3, 0.45, 1.1, 2.9, 6.5}) {
            DrawList list;
            draw_portrait(wardrobes, f, t, bx, by, bw, bh, list);
            const auto sprites = of_kind(list, DrawKind::Sprite);
            const std::string who = f->kind->name + " (" + f->kind->rig + ") at " + std::to_string(t);
            ASSERT_FALSE(sprites.empty()) << who;
            // One whole zoom for every piece, kept as it moves, on one grid of whole pixels.
            const double z = zoom_of(sprites[0]);
            ASSERT_GE(z, 1) << who;
            if (zoom == 0) zoom = z;
            EXPECT_EQ(z, zoom) << who << ": the zoom changes as it moves";
            Covered c;
            for (const Draw& d : sprites) {
                EXPECT_EQ(zoom_of(d), z) << who;
                EXPECT_EQ(d.x, std::round(d.x)) << who;
                EXPECT_EQ(d.y, std::round(d.y)) << who;
                EXPECT_EQ(std::fmod(d.x - sprites[0].x, z), 0) << who;
                EXPECT_EQ(std::fmod(d.y - sprites[0].y, z), 0) << who;
                const art::Picture& p = picture(d.image);
                for (std::int32_t v = 0; v < d.source.h; ++v)
                    for (std::int32_t u = 0; u < d.source.w; ++u) {
                        if (p.get(d.source.x + u, d.source.y + v).a == 0) continue;
                        c.left = std::min(c.left, d.x + u * z);
                        c.right = std::max(c.right, d.x + (u + 1) * z);
                        c.top = std::min(c.top, d.y + v * z);
                        c.bottom = std::max(c.bottom, d.y + (v + 1) * z);
                    }
            }
            ASSERT_LT(c.left, c.right) << who << " shows nothing";
            const double share = std::max((c.right - c.left) / bw, (c.bottom - c.top) / (bh - 14));
            EXPECT_GE(share, least_share) << who << " is " << c.right - c.left << " x "
                                          << c.bottom - c.top << " at zoom " << z;
        }
    }
}

}  // namespace
}  // namespace kumiro::reef
