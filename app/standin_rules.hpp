#pragma once
// Temporary: the menu model and gesture machine until the shared rules land.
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
    std::string label;
    bool checked = false;
    std::uint32_t code = 0;
    std::optional<Command> command;  // checkboxes: what their check mark follows
    std::vector<MenuEntry> children;
};

struct MenuState {
    std::uint32_t scene = 0;
    std::uint32_t rotate = 0;
    std::uint32_t time = 0;
    std::uint32_t people = 2;
    float scale = 2;
    std::vector<float> steps;
    Size scene_size;
    bool panning = true;
    bool paused = false;
    bool status = false;
    std::vector<Action> actions;
};

std::vector<MenuEntry> build_menu(const MenuState& state);

}  // namespace kumiro
