#pragma once
// The status-bar icon and its menu, built from the shared menu model. Clicks only queue
// commands; the frame loop runs them. Without a status-bar host there is simply no tray.
#include <SDL3/SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "app/gfx.hpp"
#include "app/rules/menu.hpp"

namespace kumiro {

class Tray {
public:
    Tray(IconPicture icon, const std::vector<MenuEntry>& menu);
    Tray(const Tray&) = delete;
    Tray& operator=(const Tray&) = delete;
    ~Tray();

    // Brings the menu up to date by editing it in place (see app/rules/tray_edits.hpp).
    void rebuild(const std::vector<MenuEntry>& menu);
    // Shows the marks the menu model set after a command.
    void apply(const std::vector<CheckMark>& marks);
    void change_icon(IconPicture icon);
    [[nodiscard]] bool present() const { return m_tray != nullptr; }

private:
    void insert_entry(SDL_TrayMenu* menu, int at, const MenuEntry& item);
    void find_checkable(SDL_TrayMenu* menu, const std::vector<MenuEntry>& entries);

    SDL_Tray* m_tray = nullptr;
    IconPicture m_icon;  // SDL may keep pointing at these pixels while the tray shows them
    std::vector<MenuEntry> m_shown;  // the model the platform's menu shows
    std::vector<std::pair<std::uint32_t, SDL_TrayEntry*>> m_checkable;  // by entry code
};

}  // namespace kumiro
