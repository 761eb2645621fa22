#pragma once
// The menu at the pointer: the same entries as the status-bar menu, in pop-up windows of our
// own, drawn with the pixel font. A chosen entry goes through the menu's command queue.
#include <SDL3/SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/gfx.hpp"
#include "app/rules/menu.hpp"
#include "app/rules/menu_layout.hpp"
#include "core/text.hpp"

namespace kumiro {

class MenuWindow {
public:
    // Opens at `at` (points relative to the parent window). `font` may be absent: the
    // platform's debug font serves then.
    static std::unique_ptr<MenuWindow> open(SDL_Window* parent, SDL_FPoint at,
                                            std::vector<MenuEntry> entries,
                                            const std::optional<Font>& font,
                                            const std::filesystem::path& font_picture, int zoom);
    MenuWindow(const MenuWindow&) = delete;
    MenuWindow& operator=(const MenuWindow&) = delete;
    ~MenuWindow();

    // Takes every pointer and key event while open. Returns true when the event was the
    // menu's (the caller then does nothing else with it).
    bool handle(const SDL_Event& event, SDL_WindowID main_window);
    [[nodiscard]] bool closed() const { return m_closed; }
    // Redraws the levels whose look changed.
    void draw();
    // The level windows, for tests that look for them.
    [[nodiscard]] std::size_t depth() const { return m_levels.size(); }

private:
    struct Level {
        SDL_Window* window = nullptr;
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* font_texture = nullptr;
        const std::vector<MenuEntry>* entries = nullptr;
        MenuLayout layout;
        std::optional<std::size_t> hover;
        bool dirty = true;
    };
    MenuWindow() = default;
    bool open_level(SDL_Window* parent, SDL_FPoint at, const std::vector<MenuEntry>& entries);
    void close_from(std::size_t level);
    void choose(std::size_t level, std::size_t row);
    void hover(std::size_t level, std::optional<std::size_t> row, bool open_submenu);
    void draw_level(Level& level);
    std::optional<std::size_t> level_of(SDL_WindowID id) const;

    std::vector<MenuEntry> m_entries;
    std::optional<Font> m_font;
    std::filesystem::path m_font_picture;
    int m_zoom = 1;
    std::vector<Level> m_levels;
    bool m_closed = false;
    DrawList m_list;
    Canvases m_no_canvases;
};

}  // namespace kumiro
