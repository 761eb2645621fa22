#pragma once
// The status-bar icon and its menu, built from the shared menu model. Clicks only queue
// commands; the frame loop runs them. Without a status-bar host there is simply no tray.
#include <SDL3/SDL.h>

#include <cstdint>
#include <vector>

#include "app/gfx.hpp"
#include "app/rules/command.hpp"
#include "app/standin_rules.hpp"

namespace kumiro {

class Tray {
public:
    Tray(IconPicture icon, const std::vector<MenuEntry>& menu);
    Tray(const Tray&) = delete;
    Tray& operator=(const Tray&) = delete;
    ~Tray();

    void rebuild(const std::vector<MenuEntry>& menu);
    void set_checked(const Command& command, bool on);
    void change_icon(IconPicture icon);
    [[nodiscard]] bool present() const { return m_tray != nullptr; }

private:
    struct Checkable {
        Command command;
        SDL_TrayEntry* entry = nullptr;
    };
    void add_entries(SDL_TrayMenu* menu, const std::vector<MenuEntry>& entries);

    SDL_Tray* m_tray = nullptr;
    IconPicture m_icon;
    std::vector<Checkable> m_checkable;
};

// Whether a check mark of `entry_command` follows `command`: same kind, and for the valued
// kinds the same value.
bool same_kind(const Command& a, const Command& b);
bool same_value(const Command& a, const Command& b);

}  // namespace kumiro
