#pragma once
// The menu model: every entry of the status-bar menu, in order, with its label, check mark and
// code. The same model feeds the SDL tray and the pop-up menu window. The shell builds it with
// `build_menu` on every scene switch (after `menu_scales().set(steps)`), hands each entry to
// the platform, and after a command calls `set_checked` and applies the returned marks.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/rules/command.hpp"
#include "core/scene.hpp"

namespace kumiro {

enum class EntryKind : std::uint8_t { Button, Checkbox, Submenu, Separator };

struct MenuEntry {
    EntryKind kind = EntryKind::Button;
    std::string label;                // empty for a separator
    std::uint32_t code = 0;           // what `on_click` receives; 0 for separators and submenus
    bool checked = false;             // checkboxes only
    std::optional<Command> command;   // what the entry asks for; none for separators, submenus
    std::vector<MenuEntry> children;  // submenus only
};

// Everything the menu shows.
struct MenuState {
    std::uint32_t scene = 0;
    std::uint32_t rotation = 0;
    std::uint32_t time = 0;
    std::uint32_t people = 2;
    float scale = 2.0f;
    std::vector<float> steps;
    Size scene_size;
    bool panning = true;
    bool paused = false;
    bool status = false;
    std::vector<Action> actions;
};

std::vector<MenuEntry> build_menu(const MenuState& state);

// A check mark to show on the entry with this code.
struct CheckMark {
    std::uint32_t code = 0;
    bool checked = false;
    friend bool operator==(const CheckMark&, const CheckMark&) = default;
};

// After a command: when `on`, the checkbox asking for exactly `command` is checked and the
// other checkboxes of its kind unchecked (the Panning, Pause and Status toggles have one entry,
// which is checked); when off, the matching entries are unchecked. Updates the model and
// returns every mark it set, for the platform's entries.
std::vector<CheckMark> set_checked(std::vector<MenuEntry>& menu, const Command& command, bool on);

// The entry carrying `code`, searched through the submenus; none when absent.
const MenuEntry* find_entry(const std::vector<MenuEntry>& menu, std::uint32_t code);

}  // namespace kumiro
