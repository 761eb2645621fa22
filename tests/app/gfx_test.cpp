// The renderer bridge against SDL's software renderer: what lands in the pixels.
#ifdef KUMIRO_APP_LIBRARY
#include "app/gfx.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "app/rules/image.hpp"

namespace kumiro {
namespace {

// A scene that only hands out one canvas; everything else is inert.
class CanvasScene : public Scene {
public:
    std::vector<std::uint8_t> pixels;
    std::uint32_t width = 0, height = 0;
    std::uint64_t version = 0;
    bool present = true;

    std::vector<std::string> images() const override { return {}; }
    Size size() const override { return {32, 24}; }
    void set_device_pixels(double) override {}
    void set_hour(double) override {}
    void set_density(std::uint32_t) override {}
    void input(const Input&) override {}
    void update(double) override {}
    void draw(DrawList&) override {}
    std::optional<CanvasView> canvas(std::uint32_t index) const override {
        if (!present || index != 1) return std::nullopt;
        return CanvasView{pixels, version, width, height};
    }
    std::string status() const override { return {}; }
    bool has_character(double, double) const override { return false; }
    bool wants_full_frame_rate() const override { return false; }
    std::vector<Action> actions() const override { return {}; }
    void act(std::string_view) override {}
    std::optional<IconRequest> icon() const override { return icon_request; }
    std::string guide() const override { return {}; }

    std::optional<IconRequest> icon_request;

    void paint(std::uint32_t w, std::uint32_t h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        width = w;
        height = h;
        pixels.assign(std::size_t(w) * h * 4, 255);
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = r;
            pixels[i + 1] = g;
            pixels[i + 2] = b;
        }
    }
};

struct Rgba {
    std::uint8_t r, g, b, a;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};
std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// A 64 × 48 RGBA surface with a software renderer on it; no window or video driver needed.
class Bridge : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateSurface(64, 48, SDL_PIXELFORMAT_ABGR8888);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        clear(0, 0, 0);
        folder = std::filesystem::temp_directory_path() /
                 ("kumiro-gfx-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        canvases.clear();
        textures.clear();
        SDL_DestroyRenderer(renderer);
        SDL_DestroySurface(surface);
        std::filesystem::remove_all(folder);
    }
    void clear(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        SDL_SetRenderDrawColor(renderer, r, g, b, 255);
        SDL_RenderClear(renderer);
    }
    Rgba at(int x, int y) {
        SDL_RenderPresent(renderer);  // the software renderer writes through on present
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // A picture file: `columns` colours side by side, one pixel each.
    std::filesystem::path picture(const std::string& name, std::vector<Rgba> columns) {
        auto image = Image::filled(std::uint32_t(columns.size()), 1, 0, 0, 0, 255);
        EXPECT_TRUE(image.has_value());
        for (std::uint32_t x = 0; x < columns.size(); ++x) {
            std::uint8_t* px = image->at(x, 0);
            px[0] = columns[x].r;
            px[1] = columns[x].g;
            px[2] = columns[x].b;
            px[3] = columns[x].a;
        }
        const auto path = folder / name;
        EXPECT_TRUE(image->save(path).has_value());
        return path;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::filesystem::path folder;
    Textures textures;
    Canvases canvases;
};

TEST_F(Bridge, FillsLandOnRoundedDevicePixelsWithExactSizes) {
    DrawList list{Draw::fill(200, 100, 50, 255, 10.4, 3.5, 1, 1)};
    ASSERT_TRUE(draw_all(renderer, textures.all(), canvases, nullptr, list, 2.0));
    // (10.4, 3.5) × 2 rounds to (21, 7); the 1 × 1 fill covers two device pixels each way.
    EXPECT_EQ(at(21, 7), (Rgba{200, 100, 50, 255}));
    EXPECT_EQ(at(22, 8), (Rgba{200, 100, 50, 255}));
    EXPECT_EQ(at(20, 7), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(at(23, 7), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(at(21, 9), (Rgba{0, 0, 0, 255}));
}

TEST_F(Bridge, SpritesTakeTheirSourceFlipTintAndAlpha) {
    const auto path = picture("two.png", {{255, 0, 0, 255}, {0, 0, 255, 255}, {0, 255, 0, 255}});
    ASSERT_TRUE(textures.load(renderer, folder, {"two.png"})) << path;
    // Columns 0 and 1 (red, blue), mirrored: blue lands left of red.
    Draw mirrored = Draw::sprite(0, Rect{0, 0, 2, 1}, 1, 1, 255, FlipHorizontal);
    // Column 2 (green) tinted to half green at half alpha over black.
    Draw tinted = Draw::sprite(0, Rect{2, 0, 1, 1}, 5, 1, 128);
    tinted.green = 128;
    ASSERT_TRUE(draw_all(renderer, textures.all(), canvases, nullptr, {mirrored, tinted}, 1.0));
    EXPECT_EQ(at(1, 1), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(at(2, 1), (Rgba{255, 0, 0, 255}));
    const Rgba dimmed = at(5, 1);
    EXPECT_EQ(dimmed.r, 0);
    EXPECT_NEAR(dimmed.g, 64, 2);  // 255 × 128/255 tint × 128/255 alpha
    // The next entry does not inherit the tint: modulation is set before every draw.
    ASSERT_TRUE(draw_all(renderer, textures.all(), canvases, nullptr,
                         {Draw::sprite(0, Rect{2, 0, 1, 1}, 7, 1)}, 1.0));
    EXPECT_EQ(at(7, 1), (Rgba{0, 255, 0, 255}));
}

TEST_F(Bridge, ASpriteWithoutATextureIsSkipped) {
    ASSERT_TRUE(draw_all(renderer, textures.all(), canvases, nullptr,
                         {Draw::sprite(3, Rect{0, 0, 4, 4}, 0, 0)}, 1.0));
    EXPECT_EQ(at(1, 1), (Rgba{0, 0, 0, 255}));
}

TEST_F(Bridge, AFailedLoadKeepsTheTexturesThereWere) {
    picture("ok.png", {{9, 9, 9, 255}});
    ASSERT_TRUE(textures.load(renderer, folder, {"ok.png"}));
    const auto failed = textures.load(renderer, folder, {"ok.png", "missing.png"});
    ASSERT_FALSE(failed.has_value());
    EXPECT_NE(failed.error().find((folder / "missing.png").string() + ": "), std::string::npos)
        << failed.error();
    EXPECT_EQ(textures.all().size(), 1u);
}

TEST_F(Bridge, CanvasesUploadOnlyWhenTheirVersionChanges) {
    CanvasScene scene;
    scene.paint(4, 3, 10, 20, 30);
    scene.version = 7;
    const DrawList list{Draw::canvas_at(1, 2, 2)};
    ASSERT_TRUE(draw_all(renderer, textures.all(), canvases, &scene, list, 1.0));
    EXPECT_EQ(canvases.uploads(), 1u);
    EXPECT_EQ(at(5, 4), (Rgba{10, 20, 30, 255}));

    // Same version, other pixels: nothing is uploaded, the old picture stays.
    scene.paint(4, 3, 99, 99, 99);
    ASSERT_TRUE(draw_all(renderer, textures.all(), canvases, &scene, list, 1.0));
    EXPECT_EQ(canvases.uploads(), 1u);
    EXPECT_EQ(at(5, 4), (Rgba{10, 20, 30, 255}));

    // A new version uploads.
    scene.version = 8;
    ASSERT_TRUE(draw_all(renderer, textures.all(), canvases, &scene, list, 1.0));
    EXPECT_EQ(canvases.uploads(), 2u);
    EXPECT_EQ(at(5, 4), (Rgba{99, 99, 99, 255}));

    // A new size alone makes a new texture, uploaded at once, drawn at its new size.
    scene.paint(6, 3, 1, 2, 3);
    clear(0, 0, 0);
    ASSERT_TRUE(draw_all(renderer, textures.all(), canvases, &scene, list, 1.0));
    EXPECT_EQ(canvases.uploads(), 3u);
    EXPECT_EQ(at(7, 4), (Rgba{1, 2, 3, 255}));
    EXPECT_EQ(at(8, 4), (Rgba{0, 0, 0, 255}));
}

TEST_F(Bridge, ACanvasWithTheNoUploadVersionIsCreatedButNotFilled) {
    CanvasScene scene;
    scene.paint(2, 2, 50, 60, 70);
    scene.version = Canvases::no_upload;
    ASSERT_TRUE(draw_all(renderer, textures.all(), canvases, &scene, {Draw::canvas_at(1, 0, 0)}, 1.0));
    EXPECT_EQ(canvases.uploads(), 0u);
}

TEST_F(Bridge, ACanvasTheSceneNoLongerHasIsSkipped) {
    CanvasScene scene;
    scene.present = false;
    ASSERT_TRUE(draw_all(renderer, textures.all(), canvases, &scene,
                         {Draw::canvas_at(1, 0, 0), Draw::canvas_at(5, 0, 0)}, 1.0));
    EXPECT_EQ(canvases.uploads(), 0u);
    EXPECT_EQ(at(0, 0), (Rgba{0, 0, 0, 255}));
}

TEST_F(Bridge, StatusBandIsTenRowsALinePlusFourTimesTheTextScale) {
    clear(200, 200, 200);
    // Two lines at scale 3: text scale round(1.5) = 2, band (10 × 2 + 4) × 2 = 48 rows. The
    // lines are short enough not to wrap in a 64-pixel band.
    status_overlay(renderer, "one\ntwo", 64, 3.0);
    const Rgba inside = at(63, 46), below = at(63, 47);
    EXPECT_LT(inside.r, 120);  // the grey under black at alpha 140
    EXPECT_EQ(inside, below);  // the whole 48-row band is dimmed alike
    clear(200, 200, 200);
    status_overlay(renderer, "a line", 64, 2.0);  // (10 + 4) × 1 = 14 rows
    EXPECT_LT(at(63, 13).r, 120);
    EXPECT_EQ(at(63, 14), (Rgba{200, 200, 200, 255}));
    // Some of the text is drawn in white.
    bool white = false;
    for (int x = 0; x < 64 && !white; ++x)
        for (int y = 3; y < 11 && !white; ++y) white = at(x, y) == Rgba{255, 255, 255, 255};
    EXPECT_TRUE(white);
}

TEST_F(Bridge, TheIconIsTheRequestedRectangleOfThePicture) {
    picture("icon.png", {{1, 1, 1, 255}, {2, 2, 2, 255}, {3, 3, 3, 255}});
    CanvasScene scene;
    EXPECT_FALSE(scene_icon(scene, folder).has_value());  // no request, no icon
    scene.icon_request = IconRequest{"icon.png", 1, 0, 2, 1};
    const auto icon = scene_icon(scene, folder);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->width, 2u);
    EXPECT_EQ(icon->height, 1u);
    EXPECT_EQ(icon->pixels, (std::vector<std::uint8_t>{2, 2, 2, 255, 3, 3, 3, 255}));
    // A rectangle reaching outside the picture, or a missing picture, gives none.
    scene.icon_request = IconRequest{"icon.png", 2, 0, 2, 1};
    EXPECT_FALSE(scene_icon(scene, folder).has_value());
    scene.icon_request = IconRequest{"nowhere.png", 0, 0, 1, 1};
    EXPECT_FALSE(scene_icon(scene, folder).has_value());
    // The stand-in icon is 16 × 16 opaque white.
    const IconPicture plain = plain_icon();
    EXPECT_EQ(plain.width, 16u);
    EXPECT_EQ(plain.pixels, std::vector<std::uint8_t>(16 * 16 * 4, 255));
}

}  // namespace
}  // namespace kumiro
#endif
