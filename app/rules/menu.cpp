/*
 * Builds the pop-up menu tree from a `MenuState`: submenus for scene, size, time and how busy,
 * then top-level toggles, the scene's actions and the application items. Each clickable entry
 * carries a code, a range base from menu_codes plus an index, and the `Command` it runs.
 * `find_entry` maps a clicked code back to its entry. `set_checked` updates check marks after a
 * command and returns each change for the shell to apply.
 */
#include "app/rules/menu.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "app/rules/menu_codes.hpp"
#include "app/rules/scale.hpp"
#include "app/rules/settings.hpp"
#include "app/rules/tables.hpp"

namespace kumiro {
namespace {

// A range holds at most 100 codes; beyond that one range would spill into the next.
constexpr std::size_t RANGE = 100;

MenuEntry button(std::string label, std::uint32_t entry_code, Command command) {
    return MenuEntry{EntryKind::Button, std::move(label), entry_code, false, command, {}};
}

MenuEntry checkbox(std::string label, std::uint32_t entry_code, Command command, bool checked) {
    return MenuEntry{EntryKind::Checkbox, std::move(label), entry_code, checked, command, {}};
}

// Separators and submenus get code::NONE and no command, so `find_entry` and `mark` never select
// them.
MenuEntry separator() {
    return MenuEntry{EntryKind::Separator, {}, code::NONE, false, {}, {}};
}

MenuEntry submenu(std::string label, std::vector<MenuEntry> children) {
    return MenuEntry{EntryKind::Submenu, std::move(label), code::NONE, false, {},
                     std::move(children)};
}

std::uint32_t u32(std::size_t value) {
    return static_cast<std::uint32_t>(value);
}

MenuEntry scene_menu(const MenuState& state) {
    std::vector<MenuEntry> entries;
    for (std::size_t i = 0; i < SCENES.size(); ++i) {
        // Scene i gets code SCENE + i and the hint ⇧(i+1). The third scene is SCENE + 2, shown as
        // "⇧3".
        entries.push_back(checkbox(fmt::format("{}    ⇧{}", SCENES[i].title, i + 1),
                                   code::SCENE + u32(i), indexed(CommandKind::Scene, u32(i)),
                                   i == state.scene));
    }
    entries.push_back(button("Next Scene    Tab", code::NEXT_SCENE, plain(CommandKind::NextScene)));
    entries.push_back(separator());
    for (std::size_t i = 0; i < ROTATIONS.size(); ++i) {
        entries.push_back(checkbox(std::string(ROTATIONS[i].label), code::ROTATE + u32(i),
                                   indexed(CommandKind::Rotate, u32(i)), i == state.rotation));
    }
    return submenu("Scene", std::move(entries));
}

MenuEntry size_menu(const MenuState& state) {
    std::vector<MenuEntry> entries;
    // Capped at RANGE so the SCALE codes stay inside their range. An entry is checked only when
    // its step equals state.scale exactly.
    const std::size_t count = std::min(state.steps.size(), RANGE);
    for (std::size_t i = 0; i < count; ++i) {
        const float step = state.steps[i];
        const WindowPoints points = window_points(state.scene_size, step);
        entries.push_back(
            checkbox(fmt::format("{}x ({}×{})", scale_text(step), points.width, points.height),
                     code::SCALE + u32(i), scale_command(step), step == state.scale));
    }
    return submenu("Size    + −", std::move(entries));
}

MenuEntry time_menu(const MenuState& state) {
    std::vector<MenuEntry> entries;
    for (std::size_t i = 0; i < TIME_MODES.size(); ++i) {
        // Fixed times of day sit apart from the running clocks.
        if (i > 0 && TIME_MODES[i].kind != TIME_MODES[i - 1].kind) entries.push_back(separator());
        entries.push_back(checkbox(std::string(TIME_MODES[i].label), code::TIME + u32(i),
                                   indexed(CommandKind::Time, u32(i)), i == state.time));
    }
    return submenu("Time of Day    T", std::move(entries));
}

MenuEntry busy_menu(const MenuState& state) {
    static constexpr const char* LABELS[] = {"1 · Quiet", "2", "3 · Lively", "4", "5 · Bustling"};
    // Ties the label count to the level range. Codes use PEOPLE + level, while labels are indexed
    // by level − 1.
    static_assert(std::size(LABELS) == MOST_PEOPLE - FEWEST_PEOPLE + 1);
    std::vector<MenuEntry> entries;
    for (std::uint32_t level = FEWEST_PEOPLE; level <= MOST_PEOPLE; ++level) {
        entries.push_back(checkbox(LABELS[level - 1], code::PEOPLE + level,
                                   indexed(CommandKind::People, level), level == state.people));
    }
    return submenu("How Busy    [ ]", std::move(entries));
}

// Children are visited first, so checkboxes in submenus are reached. Panning, Pause and Status
// match any checkbox of their kind. Indexed kinds match only the equal command. With `on`, every
// checkbox of the kind is set, so the chosen one is checked and its siblings cleared, as when
// picking Time 2. Without `on`, only the matching entry is cleared. Each visited entry is
// recorded, changed or not.
void mark(MenuEntry& entry, const Command& command, bool on, std::vector<CheckMark>& marks) {
    for (MenuEntry& child : entry.children) mark(child, command, on, marks);
    if (entry.kind != EntryKind::Checkbox || !entry.command ||
        entry.command->kind != command.kind) {
        return;
    }
    const bool toggle = command.kind == CommandKind::Panning ||
                        command.kind == CommandKind::Pause || command.kind == CommandKind::Status;
    const bool same = toggle || *entry.command == command;
    if (!on && !same) return;
    entry.checked = on && same;
    marks.push_back({entry.code, entry.checked});
}

}  // namespace

std::vector<MenuEntry> build_menu(const MenuState& state) {
    std::vector<MenuEntry> menu;
    menu.push_back(scene_menu(state));
    menu.push_back(size_menu(state));
    menu.push_back(time_menu(state));
    menu.push_back(busy_menu(state));
    menu.push_back(checkbox("Slow Camera Pan    P", code::PANNING, plain(CommandKind::Panning),
                            state.panning));
    menu.push_back(
        checkbox("Pause    Space", code::PAUSE, plain(CommandKind::Pause), state.paused));
    // Actions are capped at RANGE, and only the first nine show the digit hints that match the 1
    // to 9 shortcuts.
    const std::size_t actions = std::min(state.actions.size(), RANGE);
    for (std::size_t i = 0; i < actions; ++i) {
        const std::string& label = state.actions[i].label;
        menu.push_back(button(i < 9 ? fmt::format("{}    {}", label, i + 1) : label,
                              code::ACTION + u32(i), indexed(CommandKind::Action, u32(i))));
    }
    menu.push_back(separator());
    menu.push_back(button("Friends…    F", code::ALBUM, plain(CommandKind::Album)));
    menu.push_back(button("Call a Friend    C", code::CALL_FRIEND, plain(CommandKind::CallFriend)));
    menu.push_back(separator());
    menu.push_back(
        checkbox("Show Status    S", code::STATUS, plain(CommandKind::Status), state.status));
    menu.push_back(button("Cheat Sheet…    ?", code::CHEAT_SHEET, plain(CommandKind::CheatSheet)));
    menu.push_back(button("Quit", code::QUIT, plain(CommandKind::Quit)));
    return menu;
}

std::vector<CheckMark> set_checked(std::vector<MenuEntry>& menu, const Command& command, bool on) {
    std::vector<CheckMark> marks;
    for (MenuEntry& entry : menu) mark(entry, command, on, marks);
    return marks;
}

// The search is depth first and NONE never matches. The returned pointer points into `menu` and is
// valid only while `menu` is unchanged.
const MenuEntry* find_entry(const std::vector<MenuEntry>& menu, std::uint32_t entry_code) {
    for (const MenuEntry& entry : menu) {
        if (entry.code == entry_code && entry.code != code::NONE) return &entry;
        if (const MenuEntry* inside = find_entry(entry.children, entry_code)) return inside;
    }
    return nullptr;
}

}  // namespace kumiro
