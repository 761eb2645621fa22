// The renderer's whole frame against SDL's software renderer: composing at the scene's own
// size, presenting only what changed, the pause sign and the corners.
#ifdef KUMIRO_APP_LIBRARY
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "app/gfx.hpp"
#include "app/rules/pause_mark.hpp"
#include "core/world.hpp"
#include "tests/support/files.hpp"
#include "tests/support/scenes.hpp"

namespace kumiro {
namespace {

// One pixel as stored in the surface: `at()` reads the four bytes in memory order as r, g, b, a,
// which is how ABGR8888 lays them out on a little-endian host.
struct Rgba {
    std::uint8_t r, g, b, a;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};
// Prints the channels as numbers, so a failed comparison shows values instead of raw `uint8_t`
// characters.
std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// An RGBA surface with a software renderer on it: the window without a window.
class Screen {
public:
    // The renderer is made only when the surface exists, so the single `ok()` check catches a
    // failure of either.
    Screen(int width, int height) {
        surface = SDL_CreateSurface(width, height, SDL_PIXELFORMAT_ABGR8888);
        if (surface != nullptr) renderer = SDL_CreateSoftwareRenderer(surface);
    }
    // The renderer goes first because it draws into the surface.
    ~Screen() {
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (surface != nullptr) SDL_DestroySurface(surface);
    }
    // Each Screen owns its two SDL handles, so a copy would destroy them twice; without copy there
    // is also no implicit move.
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    [[nodiscard]] bool ok() const { return renderer != nullptr; }

    // Paints every pixel one opaque colour and presents it, so a test can see afterwards whether a
    // render covered the whole window.
    void clear(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        SDL_SetRenderDrawColor(renderer, r, g, b, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    // No bounds check: x must be below the width and y below the height. Rows are `pitch` bytes
    // apart, which can exceed width × 4, so pixel (3, 2) is at 2 × pitch + 12.
    [[nodiscard]] Rgba at(int x, int y) const {
        const auto* p =
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Copies only the visible w × 4 bytes of each row, so two screens compare equal byte for byte
    // even if the padding at their row ends differs.
    [[nodiscard]] std::vector<std::uint8_t> pixels() const {
        std::vector<std::uint8_t> out(std::size_t(surface->w) * surface->h * 4);
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(out.data() + std::size_t(y) * surface->w * 4,
                        static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                        std::size_t(surface->w) * 4);
        return out;
    }

    // Public so tests can hand the renderer to the code under test and read the surface directly.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// A scene of fills the test sets, with a status text and one canvas.
class FillScene : public support::InertScene {
public:
    // Copied into the list on every `draw`, so a test changes the picture by editing these between
    // renders.
    DrawList entries;
    std::string text;
    // A 2 × 2 RGBA canvas whose every byte is 200.
    std::vector<std::uint8_t> canvas_pixels = std::vector<std::uint8_t>(2 * 2 * 4, 200);
    // Bumping this alone marks the canvas as changed without touching its pixels.
    std::uint64_t canvas_version = 1;
    // Records the last value given by the code under test; it stays 0 until that happens.
    double device_pixels = 0;

    // Fixed at 32 × 24, so window sizes in the tests are that times the scale.
    Size size() const override { return {32, 24}; }
    void set_device_pixels(double pixels) override { device_pixels = pixels; }
    void draw(DrawList& list) override { list = entries; }
    std::string status() const override { return text; }
    // Only canvas 0 exists; any other index has none.
    std::optional<CanvasView> canvas(std::uint32_t index) const override {
        if (index != 0) return std::nullopt;
        return CanvasView{canvas_pixels, canvas_version, 2, 2};
    }
};

// `scene` points into the scene whose `unique_ptr` was handed to `World::host`, so it is usable
// only while that world keeps the scene.
struct Hosted {
    FillScene* scene = nullptr;
    std::unique_ptr<World> world;
};
Hosted hosted() {
    auto owned = std::make_unique<FillScene>();
    Hosted h;
    h.scene = owned.get();
    // A red fill over the whole scene and a 2 × 2 green fill at a fractional position, which the
    // first test expects to snap to scene pixels 10..11 × 4..5.
    h.scene->entries = {Draw::fill(200, 40, 40, 255, 0, 0, 32, 24),
                        Draw::fill(40, 200, 40, 255, 10.4, 3.6, 2, 2)};
    h.world = std::make_unique<World>(World::host("test", std::move(owned), support::folder_loader("/")));
    return h;
}

// `show_status`, `paused` and `keeps_pixels` keep FrameRequest's defaults; tests set them when
// needed.
FrameRequest request(int width, int height) {
    FrameRequest r;
    r.output_width = width;
    r.output_height = height;
    r.pixel_density = 0;  // no corners unless a test asks
    return r;
}

// `render` returns a value or an error; the value says whether the frame was presented.
TEST(WindowFrame, ComposesAtTheScenesOwnSizeAndScalesOnceToTheWindow) {
    // Whole scales copy nearest-neighbour; the scene snaps to whole scene pixels.
    for (const int scale : {1, 2, 3}) {
        SCOPED_TRACE(scale);
        Screen screen(32 * scale, 24 * scale);
        ASSERT_TRUE(screen.ok()) << SDL_GetError();
        Hosted h = hosted();
        Frame frame;
        DrawList list;
        const auto presented = frame.render(screen.renderer, request(32 * scale, 24 * scale), *h.world, list);
        ASSERT_TRUE(presented.has_value()) << presented.error();
        EXPECT_TRUE(*presented);
        // Even at scales 2 and 3 the scene is told 1 device pixel, as it is composed at its own
        // size and scaled afterwards.
        EXPECT_EQ(h.scene->device_pixels, 1);
        // The 2 × 2 fill at (10.4, 3.6) covers scene pixels 10..11 × 4..5, at every scale.
        const Rgba green{40, 200, 40, 255}, red{200, 40, 40, 255};
        // At scale 2 these probe (20, 8) and (23, 11) inside the green block, and (24, 8) and (20,
        // 7) just outside it.
        EXPECT_EQ(screen.at(10 * scale, 4 * scale), green);
        EXPECT_EQ(screen.at(12 * scale - 1, 6 * scale - 1), green);
        EXPECT_EQ(screen.at(12 * scale, 4 * scale), red);
        EXPECT_EQ(screen.at(10 * scale, 4 * scale - 1), red);
        EXPECT_EQ(screen.at(32 * scale - 1, 24 * scale - 1), red);
        // Frees the frame's renderer resources while this screen's renderer still exists.
        frame.release();
    }
}

TEST(WindowFrame, AFractionalScaleFillsTheWholeWindow) {
    Screen screen(48, 36);  // 1.5 × the scene
    ASSERT_TRUE(screen.ok()) << SDL_GetError();
    // Blue first, so any border the 1.5 × scale left uncovered would stay blue.
    screen.clear(0, 0, 255);
    Hosted h = hosted();
    Frame frame;
    DrawList list;
    // `value_or(false)` makes both an error and a frame not presented fail the check.
    ASSERT_TRUE(frame.render(screen.renderer, request(48, 36), *h.world, list).value_or(false));
    // Red reaches every edge (a stretched copy, no border left from the scale).
    for (const auto& [x, y] : {std::pair{0, 0}, {47, 0}, {0, 35}, {47, 35}})
        EXPECT_EQ(screen.at(x, y), (Rgba{200, 40, 40, 255})) << x << ", " << y;
    frame.release();
}

// The changes below build on each other: `base` and the scene are never reset, so each step adds
// one change to what came before.
TEST(WindowFrame, PresentsOnlyWhenThePictureChanges) {
    Screen screen(32, 24);
    ASSERT_TRUE(screen.ok()) << SDL_GetError();
    Hosted h = hosted();
    Frame frame;
    DrawList list;
    // Returns false on an error as well as on a skipped present, and the error is reported
    // separately.
    const auto render = [&](FrameRequest r) {
        const auto presented = frame.render(screen.renderer, r, *h.world, list);
        EXPECT_TRUE(presented.has_value());
        return presented.value_or(false);
    };
    FrameRequest base = request(32, 24);
    EXPECT_TRUE(render(base));
    // The first render presents; the second one, with nothing changed, must not.
    EXPECT_FALSE(render(base)) << "the same picture again";

    // What does not move the picture by a whole pixel does not count.
    h.scene->entries[1].x = 10.45;
    // 10.45 still snaps to scene pixel 10, the same as 10.4, so the picture is unchanged.
    EXPECT_FALSE(render(base));

    struct Change {
        const char* what;
        std::function<void(FrameRequest&)> make;
    };
    const std::vector<Change> changes = {
        {"an entry moves a pixel", [&](FrameRequest&) { h.scene->entries[1].x = 11; }},
        {"a tint", [&](FrameRequest&) { h.scene->entries[1].green = 199; }},
        {"an alpha", [&](FrameRequest&) { h.scene->entries[0].alpha = 254; }},
        {"an entry more", [&](FrameRequest&) { h.scene->entries.push_back(Draw::canvas_at(0, 1, 1)); }},
        {"the canvas's pixels", [&](FrameRequest&) { ++h.scene->canvas_version; }},
        {"the status shown", [&](FrameRequest& r) { r.show_status = true; }},
        {"the status text", [&](FrameRequest& r) { r.show_status = true; h.scene->text = "x"; }},
        {"the corners", [&](FrameRequest& r) { r.show_status = true; r.pixel_density = 1; }},
        {"the pause", [&](FrameRequest& r) { r.show_status = true; r.pixel_density = 1; r.paused = true; }},
    };
    // Each change must present exactly once: the render right after it presents, and the next
    // render without further changes does not.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make(base);
        EXPECT_TRUE(render(base));
        EXPECT_FALSE(render(base));
    }
    // The window lost its picture: drawn again though nothing changed.
    frame.invalidate();
    EXPECT_TRUE(render(base));
    EXPECT_FALSE(render(base));
    // One first frame, one per change and one after `invalidate`: 1 + 9 + 1 = 11, which is
    // changes.size() + 2.
    EXPECT_EQ(frame.presented(), changes.size() + 2);
    frame.release();
}

// Only the last entry moves. The others, including a half-transparent blue block, are expected to
// be composed once into a kept backdrop.
TEST(WindowFrame, WhatHoldsStillIsComposedOnceAndKept) {
    Screen screen(32, 24);
    ASSERT_TRUE(screen.ok()) << SDL_GetError();
    Hosted h = hosted();
    h.scene->entries = {Draw::fill(10, 10, 10, 255, 0, 0, 32, 24), Draw::fill(20, 0, 0, 255, 0, 0, 8, 8),
                        Draw::fill(0, 30, 0, 255, 8, 0, 8, 8), Draw::fill(0, 0, 40, 128, 16, 0, 8, 8),
                        Draw::fill(50, 50, 0, 255, 24, 0, 8, 8), Draw::fill(250, 250, 250, 255, 0, 20, 2, 2)};
    Frame frame;
    DrawList list;
    // (x + 2, 20) is just past the 2-wide mover, so it must show the dark fill again. At (1, 1)
    // the opaque (20, 0, 0) block covers the dark fill, so green must be 0.
    const auto step = [&](double x) {
        h.scene->entries.back().x = x;
        EXPECT_TRUE(frame.render(screen.renderer, request(32, 24), *h.world, list).value_or(false));
        // The mover where it is now, the still part as it was drawn.
        EXPECT_EQ(screen.at(int(x), 20), (Rgba{250, 250, 250, 255})) << x;
        EXPECT_EQ(screen.at(int(x) + 2, 20), (Rgba{10, 10, 10, 255})) << x;
        EXPECT_EQ(screen.at(1, 1).g, 0);
    };
    step(0);
    EXPECT_EQ(frame.backdrops(), 0u) << "nothing is known to hold still yet";
    for (int x = 1; x < 10; ++x) step(x);
    // Steps 1..9 move the mover each time, but only one backdrop is made in all.
    EXPECT_EQ(frame.backdrops(), 1u) << "composed once, on the first frame the mover moved";
    // A backdrop entry changes: the old one is dropped, and a new one made once it holds again.
    h.scene->entries[1].red = 60;
    step(10);
    EXPECT_EQ(screen.at(1, 1), (Rgba{60, 0, 0, 255}));
    for (int x = 11; x < 20; ++x) step(x);
    // The second backdrop is made once the changed still part holds again over steps 11..19.
    EXPECT_EQ(frame.backdrops(), 2u);
    EXPECT_EQ(screen.at(1, 1), (Rgba{60, 0, 0, 255}));
    frame.release();
}

TEST(WindowFrame, APausedFrameIsDimmedUnderAPauseMark) {
    for (const int scale : {1, 2, 3}) {
        SCOPED_TRACE(scale);
        const int w = 32 * scale, h = 24 * scale;
        Screen screen(w, h);
        ASSERT_TRUE(screen.ok()) << SDL_GetError();
        Hosted scene = hosted();
        scene.scene->entries = {Draw::fill(200, 200, 200, 255, 0, 0, 32, 24)};
        Frame frame;
        DrawList list;
        FrameRequest paused = request(w, h);
        paused.paused = true;
        ASSERT_TRUE(frame.render(screen.renderer, paused, *scene.world, list).value_or(false));
        // Built with the same size and scale the frame was drawn at, so its bar rectangles should
        // match the pixels on screen.
        const PauseMark mark = pause_mark(w, h, std::uint32_t(scale));
        // Away from the mark: dimmed.
        const Rgba corner = screen.at(1, 1);
        // Integer arithmetic, with ±2 allowed for rounding in the blend.
        EXPECT_NEAR(corner.r, 200 * PAUSE_DIM / 255, 2);
        // In a bar: bright; between the bars: the badge, darker than the dimmed picture.
        for (const MarkRect& bar : mark.bars) {
            // The centre of each bar must be brighter than the undimmed 200.
            const Rgba in = screen.at(bar.x + bar.w / 2, bar.y + bar.h / 2);
            EXPECT_GT(in.r, 220);
        }
        // Halfway into the gap after the first bar, taking PAUSE_BAR_GAP as scaled by `scale`.
        const int gap_x = mark.bars[0].x + mark.bars[0].w + PAUSE_BAR_GAP * scale / 2;
        EXPECT_LT(screen.at(gap_x, mark.bars[0].y + 1).r, corner.r);
        // Nothing more is drawn while it stays paused; resuming draws the plain picture.
        EXPECT_FALSE(frame.render(screen.renderer, paused, *scene.world, list).value_or(true));
        ASSERT_TRUE(frame.render(screen.renderer, request(w, h), *scene.world, list).value_or(false));
        // The centre is back at the plain 200, neither dimmed nor marked.
        EXPECT_EQ(screen.at(w / 2, h / 2), (Rgba{200, 200, 200, 255}));
        frame.release();
    }
}

TEST(WindowFrame, TheCornersAreCutWithTheSoftwareRenderer) {
    Screen screen(64, 48);
    ASSERT_TRUE(screen.ok()) << SDL_GetError();
    // Opaque grey everywhere, so any cut shows as alpha 0.
    screen.clear(90, 90, 90);
    Corners corners;
    // A radius of 10 on a 64 × 48 target.
    corners.apply(screen.renderer, 10, 64, 48);
    // Presenting flushes the queued drawing into the surface before its pixels are read.
    SDL_RenderPresent(screen.renderer);
    // Outside the quarter discs: see-through; inside them and elsewhere: untouched.
    for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 47}, {63, 47}, {1, 1}, {62, 46}})
        EXPECT_EQ(screen.at(x, y).a, 0) << x << ", " << y;
    // (9, 9) and its mirrors are expected inside the quarter discs, while (32, 0) and (0, 24) lie
    // on the edges away from the corners.
    for (const auto& [x, y] : {std::pair{9, 9}, {54, 9}, {9, 38}, {54, 38}, {32, 0}, {0, 24}})
        EXPECT_EQ(screen.at(x, y), (Rgba{90, 90, 90, 255})) << x << ", " << y;
    corners.release();
}

// ---- every scene both ways ----

// Today's frame at scale 1: the list drawn straight into the window, then the status line and
// the corners, every frame.
struct Direct {
    // `screen` is declared first, so it is destroyed last, after the resources below that were
    // made on its renderer.
    Screen screen;
    Textures textures;
    Canvases canvases;
    Corners corners;
    DrawList list;
    Direct(int w, int h) : screen(w, h) {}
    // Runs before any member is destroyed, so textures, canvases and corners are freed while the
    // renderer still exists.
    ~Direct() {
        textures.clear();
        canvases.clear();
        corners.release();
    }
    // Each call clears to black, draws the whole list at scale 1, then the status line, then
    // corners of radius 10, and presents. The comparison test expects Frame with `pixel_density` 1
    // to match this byte for byte.
    void draw(World& world, bool status) {
        world.scene().set_device_pixels(1);
        world.draw(list);
        SDL_SetRenderDrawColor(screen.renderer, 0, 0, 0, 255);
        SDL_RenderClear(screen.renderer);
        ASSERT_TRUE(draw_all(screen.renderer, textures.all(), canvases, &world.scene(), list, 1.0));
        if (status) status_overlay(screen.renderer, world.scene().status(), screen.surface->w, 1.0);
        corners.apply(screen.renderer, 10, screen.surface->w, screen.surface->h);
        SDL_RenderPresent(screen.renderer);
    }
};

// A restless minute: every action of the scene, the pointer moving, clicking and dragging
// across it, the status line on for a while and the album open for a while.
void play(World& world, double t, double dt) {
    // True for the single step whose half-open span [t, t + dt) holds `when`. Consecutive spans
    // meet exactly, so a one-off event fires once; with dt = 1/30, `when` = 31 fires on the step
    // that starts just below 31.
    const auto at = [&](double when) { return t <= when && when < t + dt; };
    Scene& scene = world.scene();
    const Size size = scene.size();
    const std::vector<Action> actions = scene.actions();
    // Action i fires at 2 + 5i seconds: 2, 7, 12 and so on.
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (at(2 + 5.0 * double(i))) scene.act(actions[i].key);
    const double w = size.width, h = size.height;
    // The pointer sweeps from x = 0 to x = w across 25..31 s, at 60% of the height.
    if (t > 25 && t < 31) world.input({InputKind::Move, w * (t - 25) / 6, h * 0.6});
    if (at(31)) world.input({InputKind::Click, w * 0.5, h * 0.6});
    if (at(33)) world.input({InputKind::Hold, w * 0.3, h * 0.5});
    // The drag runs from 0.3w to 0.6w between the hold at 33 s and the release at 36 s.
    if (t > 33 && t < 36) world.input({InputKind::Drag, w * (0.3 + (t - 33) / 10), h * 0.5});
    if (at(36)) world.input({InputKind::Release, 0, 0});
    if (at(37)) world.input({InputKind::Leave, 0, 0});
    // Opens the album at 48 s and closes it at 52 s.
    if (at(48) || at(52)) world.toggle_album();
}

// One scene a case, so the four can run side by side.
class EveryScene : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryScene, EveryPresentedFrameAtScaleOneIsTodaysPicture) {
    constexpr double seconds = 60, dt = 1.0 / 30;
    const char* key = GetParam();
    auto opened = World::open(key, support::folder_loader(support::assets_folder),
                              support::assets_folder, 20261213);
    ASSERT_TRUE(opened.has_value()) << opened.error();
    World& world = *opened;
    world.scene().set_hour(18.2);  // dusk: the palettes cross-fade
    world.scene().set_density(4);
    world.scene().set_panning(true);
    const Size size = world.scene().size();
    const int w = int(size.width), h = int(size.height);

    // Both pipelines draw the one shared world each step, so they see the same state.
    Direct direct(w, h);
    Screen screen(w, h);
    ASSERT_TRUE(direct.screen.ok() && screen.ok()) << SDL_GetError();
    ASSERT_TRUE(direct.textures.load(direct.screen.renderer, support::assets_folder, world.image_names()));
    Frame frame;
    // The frame loads its own textures on its own renderer; textures from the direct screen's
    // renderer are not shared.
    ASSERT_TRUE(frame.textures.load(screen.renderer, support::assets_folder, world.image_names()));
    DrawList list;

    std::uint64_t steps = 0, differing = 0;
    for (double t = 0; t < seconds; t += dt, ++steps) {
        play(world, t, dt);
        // The hour moves from 18.2 to 19.2 over the minute, so the palettes keep changing.
        world.scene().set_hour(18.2 + t / 60);
        world.update(dt);
        const bool status = t > 15 && t < 24;
        direct.draw(world, status);
        FrameRequest r = request(w, h);
        r.pixel_density = 1;
        r.show_status = status;
        r.keeps_pixels = true;  // the surface keeps them: only changes are copied
        const auto presented = frame.render(screen.renderer, r, world, list);
        ASSERT_TRUE(presented.has_value()) << presented.error();
        // Compared every step, even when nothing was presented: a skipped frame must still leave
        // the window matching. Only the first three differences are reported, but all are counted.
        if (direct.screen.pixels() != screen.pixels() && ++differing <= 3)
            ADD_FAILURE() << "the window differs from today's picture at " << t << " s"
                          << (*presented ? " (presented)" : " (not presented)");
    }
    EXPECT_EQ(differing, 0u);
    // The figures, for whoever reads the log: how many frames needed presenting.
    std::printf("%s: %llu of %llu frames presented\n", key,
                static_cast<unsigned long long>(frame.presented()),
                static_cast<unsigned long long>(steps));
    frame.release();
}

// At whole scales, a window that keeps its pixels and gets only what changed shows what a
// window getting the whole picture every time shows.
TEST(WindowFrame, OnlyTheChangesCopiedShowTheWholePictureAtEveryScale) {
    constexpr double seconds = 6, dt = 1.0 / 30;
    auto opened = World::open("street", support::folder_loader(support::assets_folder),
                              support::assets_folder, 20261214);
    ASSERT_TRUE(opened.has_value()) << opened.error();
    World& world = *opened;
    world.scene().set_hour(18.2);
    world.scene().set_density(5);
    world.scene().set_panning(true);
    const int w = int(world.scene().size().width), h = int(world.scene().size().height);
    // Screen cannot be copied or moved, so Pair cannot either; holding each one behind a
    // `unique_ptr` lets the vector grow without moving them.
    struct Pair {
        int scale;
        Screen whole, changes;
        Frame by_whole, by_changes;
        Pair(int n, int w, int h) : scale(n), whole(w * n, h * n), changes(w * n, h * n) {}
    };
    std::vector<std::unique_ptr<Pair>> pairs;
    for (const int n : {2, 3}) {
        pairs.push_back(std::make_unique<Pair>(n, w, h));
        Pair& p = *pairs.back();
        ASSERT_TRUE(p.whole.ok() && p.changes.ok()) << SDL_GetError();
        ASSERT_TRUE(p.by_whole.textures.load(p.whole.renderer, support::assets_folder,
                                             world.image_names()));
        ASSERT_TRUE(p.by_changes.textures.load(p.changes.renderer, support::assets_folder,
                                               world.image_names()));
    }
    DrawList list;
    std::uint64_t differing = 0;
    for (double t = 0; t < seconds; t += dt) {
        play(world, t, dt);
        world.update(dt);
        for (const auto& p : pairs) {
            // `pixel_density` stays 0 here, so neither window gets corners.
            FrameRequest r = request(w * p->scale, h * p->scale);
            ASSERT_TRUE(p->by_whole.render(p->whole.renderer, r, world, list).has_value());
            // The same request, except that this window is told it keeps its pixels, so it gets
            // only the changes.
            r.keeps_pixels = true;
            ASSERT_TRUE(p->by_changes.render(p->changes.renderer, r, world, list).has_value());
            if (p->whole.pixels() != p->changes.pixels() && ++differing <= 3)
                ADD_FAILURE() << "at scale " << p->scale << " the pictures differ at " << t << " s";
        }
    }
    EXPECT_EQ(differing, 0u);
    for (const auto& p : pairs) {
        p->by_whole.release();
        p->by_changes.release();
    }
}

// Each case is named after its scene key.
INSTANTIATE_TEST_SUITE_P(WindowFrame, EveryScene,
                         ::testing::Values("street", "reef", "pop", "fractals"),
                         [](const auto& scene) { return std::string(scene.param); });

}  // namespace
}  // namespace kumiro
#endif
