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
};

// Draws one frame's list at `scale` device pixels per scene pixel. Canvas entries ask
// `scene` for their pixels (none: they are skipped).
std::expected<void, std::string> draw_all(SDL_Renderer* renderer,
                                          std::span<SDL_Texture* const> textures,
                                          Canvases& canvases, const Scene* scene,
                                          const DrawList& list, double scale);

// The status text in a dark band across the top, in SDL's built-in debug font.
void status_overlay(SDL_Renderer* renderer, std::string_view text, int output_width,
                    double scale);

// The renderer's whole frame: offscreen target when needed, scene, status, corners, present.
class Frame {
public:
    Frame() = default;
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame();

    std::expected<void, std::string> render(SDL_Renderer* renderer, SDL_Window* window,
                                            World& world, DrawList& list, bool show_status);
    // Destroys every texture; called before the renderer is destroyed.
    void release();

    Textures textures;
    Canvases canvases;

private:
    std::expected<void, std::string> use_offscreen(SDL_Renderer* renderer, int width, int height);

    Corners m_corners;
    SDL_Texture* m_offscreen = nullptr;
    int m_offscreen_width = 0;
    int m_offscreen_height = 0;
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
