#pragma once
// The renderer bridge: draw lists to pixels through SDL's 2D renderer. Main thread only.
#include <SDL3/SDL.h>

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/rules/frame_look.hpp"
#include "core/draw.hpp"
#include "core/scene.hpp"

namespace kumiro {

class World;

// One texture per image name of the world, in image-number order.
class Textures {
public:
    Textures() = default;
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;
    Textures(Textures&& other) noexcept : m_textures(std::move(other.m_textures)) {}
    Textures& operator=(Textures&& other) noexcept {
        std::swap(m_textures, other.m_textures);
        return *this;
    }
    ~Textures();
    // Destroys every texture now (before the renderer goes).
    void clear();

    // Replaces the whole list; on failure the old list stays.
    std::expected<void, std::string> load(SDL_Renderer* renderer,
                                          const std::filesystem::path& assets,
                                          const std::vector<std::string>& names);
    [[nodiscard]] std::span<SDL_Texture* const> all() const { return m_textures; }

private:
    std::vector<SDL_Texture*> m_textures;
};

// A renderer for `window`: the one SDL picks, unless that draws on the processor through
// OpenGL, when SDL's software renderer writes the window's pixels for a fraction of the cost.
// Hardware renderers wait for the display's refresh when presenting. Null on failure (SDL's
// error tells why).
SDL_Renderer* create_renderer(SDL_Window* window);

// A static texture from a PNG file: nearest-neighbour, alpha-blended.
std::expected<SDL_Texture*, std::string> load_texture(SDL_Renderer* renderer,
                                                      const std::filesystem::path& path);

// One streaming texture per scene canvas, uploaded only when the canvas's version changes.
class Canvases {
public:
    static constexpr std::uint64_t no_upload = ~std::uint64_t{0};

    Canvases() = default;
    Canvases(const Canvases&) = delete;
    Canvases& operator=(const Canvases&) = delete;
    ~Canvases();

    // The texture for this canvas, created or refreshed as needed.
    std::expected<SDL_Texture*, std::string> prepare(SDL_Renderer* renderer, std::uint64_t index,
                                                     const CanvasView& canvas);
    void clear();
    // How many uploads have happened: lets the window tests and benchmarks see the reuse.
    [[nodiscard]] std::uint64_t uploads() const { return m_uploads; }

private:
    struct Slot {
        SDL_Texture* texture = nullptr;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::uint64_t version = no_upload;
    };
    std::vector<Slot> m_slots;
    std::uint64_t m_uploads = 0;
};

// The mask that cuts the window's rounded corners, cached by radius.
class Corners {
public:
    Corners() = default;
    Corners(const Corners&) = delete;
    Corners& operator=(const Corners&) = delete;
    ~Corners();
    void release();

    void apply(SDL_Renderer* renderer, int radius, int output_width, int output_height);

private:
    SDL_Texture* m_mask = nullptr;
    int m_radius = 0;
    // The renderer refused the multiplying blend (SDL's software renderer does): the corners
    // are cut by clearing the pixels the disc covers less than half of.
    bool m_cut_by_points = false;
    std::vector<SDL_FPoint> m_points;  // the top-left corner's pixels to clear
};

// Draws one frame's list at `scale` device pixels per scene pixel. Canvas entries ask
// `scene` for their pixels (none: they are skipped).
std::expected<void, std::string> draw_all(SDL_Renderer* renderer,
                                          std::span<SDL_Texture* const> textures,
                                          Canvases& canvases, const Scene* scene,
                                          const DrawList& list, double scale);
// The same for a stretch of a list.
std::expected<void, std::string> draw_entries(SDL_Renderer* renderer,
                                              std::span<SDL_Texture* const> textures,
                                              Canvases& canvases, const Scene* scene,
                                              std::span<const Draw> entries, double scale);

// The status text in a dark band across the top, in SDL's built-in debug font.
void status_overlay(SDL_Renderer* renderer, std::string_view text, int output_width,
                    double scale);

// What the window is like for one frame.
struct FrameRequest {
    int output_width = 0;  // the renderer's output, in pixels
    int output_height = 0;
    float pixel_density = 1;  // the window's, for the corners' radius
    bool show_status = false;
    bool paused = false;  // the picture dimmed, with the pause mark
    // The window keeps its pixels from one present to the next (SDL's software renderer draws
    // straight into them): only what changed is copied again.
    bool keeps_pixels = false;
};

// Whether `renderer` draws into pixels that stay as they are between presents.
bool keeps_pixels(SDL_Renderer* renderer);

// The renderer's whole frame. The scene is composed at its own pixel size into a target and
// copied to the window once, scaled (nearest-neighbour at whole scales; through a target of
// the next whole scale, then linearly, at others); then the status line and the corners, and
// the present. A frame that would look exactly like the last one presented is neither drawn
// nor presented.
class Frame {
public:
    Frame() = default;
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame();

    // True when a picture was drawn and presented.
    std::expected<bool, std::string> render(SDL_Renderer* renderer, const FrameRequest& request,
                                            World& world, DrawList& list);
    // The window lost its picture (exposed, resized, on another display) or the pictures the
    // image numbers name changed (another scene): the next frame is drawn whatever it shows.
    void invalidate();
    // Destroys every texture; called before the renderer is destroyed.
    void release();
    // The window shows the paused picture: nothing needs drawing until the pause ends.
    [[nodiscard]] bool shows_pause() const { return m_shown_valid && m_shown.frame.paused; }
    // Frames presented so far, and how often the backdrop was composed again.
    [[nodiscard]] std::uint64_t presented() const { return m_presented; }
    [[nodiscard]] std::uint64_t backdrops() const { return m_backdrops; }

    Textures textures;
    Canvases canvases;

private:
    // The corners cut, the picture presented and remembered as shown.
    bool present(SDL_Renderer* renderer, const Framing& framing);
    // Returns the part of the scene drawn again (empty: the picture is as it was).
    std::expected<PixelArea, std::string> compose(SDL_Renderer* renderer, World& world,
                                                  const DrawList& list);

    Corners m_corners;
    SDL_Texture* m_scene = nullptr;      // the scene at its own size
    SDL_Texture* m_offscreen = nullptr;  // the next whole scale, at fractional scales
    Size m_scene_size;
    Size m_offscreen_size;
    // The leading entries that held still (the backdrop layers, in practice), composed once
    // and kept until one of them changes.
    SDL_Texture* m_backdrop = nullptr;
    Size m_backdrop_size;
    std::vector<PlacedEntry> m_backdrop_entries;  // what it holds
    std::vector<PlacedEntry> m_composed;          // the entries of the last frame composed
    std::uint64_t m_backdrops = 0;
    FrameLook m_look;   // this frame's
    FrameLook m_shown;  // the last presented frame's
    bool m_shown_valid = false;
    std::uint64_t m_presented = 0;
};

// The status-bar icon picture from the scene's icon request: RGBA pixels.
struct IconPicture {
    std::vector<std::uint8_t> pixels;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};
std::optional<IconPicture> scene_icon(const Scene& scene, const std::filesystem::path& assets);
// What the tray shows when the scene has no icon: 16 × 16 opaque white.
IconPicture plain_icon();

}  // namespace kumiro
