/*
 * Builds the menu model from a MenuState: submenus for scene and rotation, size, time of day and
 * busyness, then toggles, the scene's actions and fixed buttons. Each checkbox carries a code
 * offset from its group's base code plus the Command it issues; buttons carry only a code. The
 * four submenus always come first and in the same order, so two menus built from different states
 * differ only inside them or in plain entries after them.
 */
#include "app/standin_rules.hpp"

#include <fmt/format.h>

#include <cmath>

#include "app/rules/menu_codes.hpp"
#include "app/rules/scale.hpp"
#include "app/rules/tables.hpp"

namespace kumiro {
namespace {
// Only checkboxes take a mark and a command; buttons, separators and submenus are never marked and
// issue no command.
MenuEntry check(std::string label, bool on, std::uint32_t c, Command cmd) {
    return MenuEntry{EntryKind::Checkbox, std::move(label), on, c, cmd, {}};
}
MenuEntry button(std::string label, std::uint32_t c) {
    return MenuEntry{EntryKind::Button, std::move(label), false, c, std::nullopt, {}};
}
MenuEntry separator() { return MenuEntry{EntryKind::Separator, {}, false, 0, std::nullopt, {}}; }
MenuEntry submenu(std::string label, std::vector<MenuEntry> children) {
    return MenuEntry{EntryKind::Submenu, std::move(label), false, 0, std::nullopt,
                     std::move(children)};
}
}  // namespace

std::vector<MenuEntry> build_menu(const MenuState& s) {
    std::vector<MenuEntry> menu;
    std::vector<MenuEntry> scene;
    // Titles get a shifted number key from 1, e.g. scene 0 reads "Kumiro's Street    ⇧1", with
    // codes SCENE + 0 upward in table order.
    for (std::uint32_t i = 0; i < SCENES.size(); ++i)
        scene.push_back(check(fmt::format("{}    \u21e7{}", SCENES[i].title, i + 1), i == s.scene,
                              code::SCENE + i, indexed(CommandKind::Scene, i)));
    scene.push_back(button("Next Scene    Tab", code::NEXT_SCENE));
    scene.push_back(separator());
    for (std::uint32_t i = 0; i < ROTATIONS.size(); ++i)
        scene.push_back(check(std::string(ROTATIONS[i].label), i == s.rotate, code::ROTATE + i,
                              indexed(CommandKind::Rotate, i)));
    menu.push_back(submenu("Scene", std::move(scene)));
    std::vector<MenuEntry> sizes;
    // Each step shows its scale and the window it gives, e.g. 1.5 on a 200 × 100 scene reads "1.5x
    // (300×150)"; the mark compares floats exactly, so it appears only when s.scale equals a step.
    for (std::uint32_t i = 0; i < s.steps.size(); ++i) {
        const auto points = window_points(s.scene_size, s.steps[i]);
        sizes.push_back(check(fmt::format("{}x ({}\u00d7{})", scale_text(s.steps[i]), points.width,
                                          points.height),
                              s.steps[i] == s.scale, code::SCALE + i, scale_command(s.steps[i])));
    }
    menu.push_back(submenu("Size    + \u2212", std::move(sizes)));
    std::vector<MenuEntry> times;
    for (std::uint32_t i = 0; i < TIME_MODES.size(); ++i) {
        // Separates the cycling modes, indices 0 to 5, from the fixed hours, 6 to 9.
        if (i == 6) times.push_back(separator());
        times.push_back(check(std::string(TIME_MODES[i].label), i == s.time, code::TIME + i,
                              indexed(CommandKind::Time, i)));
    }
    menu.push_back(submenu("Time of Day    T", std::move(times)));
    const char* busy[] = {"1 \u00b7 Quiet", "2", "3 \u00b7 Lively", "4", "5 \u00b7 Bustling"};
    std::vector<MenuEntry> people;
    // Levels and their codes run 1 to 5, matching the density numbers rather than a 0-based index.
    for (std::uint32_t n = 1; n <= 5; ++n)
        people.push_back(
            check(busy[n - 1], n == s.people, code::PEOPLE + n, indexed(CommandKind::People, n)));
    menu.push_back(submenu("How Busy    [ ]", std::move(people)));
    menu.push_back(check("Slow Camera Pan    P", s.panning, code::PANNING, plain(CommandKind::Panning)));
    menu.push_back(check("Pause    Space", s.paused, code::PAUSE, plain(CommandKind::Pause)));
    // Only the first nine actions show a number key, 1 to 9; any later ones show their label
    // alone.
    for (std::uint32_t i = 0; i < s.actions.size(); ++i)
        menu.push_back(button(i < 9 ? fmt::format("{}    {}", s.actions[i].label, i + 1)
                                    : s.actions[i].label,
                              code::ACTION + i));
    menu.push_back(separator());
    menu.push_back(button("Friends\u2026    F", code::ALBUM));
    menu.push_back(button("Call a Friend    C", code::CALL_FRIEND));
    menu.push_back(separator());
    menu.push_back(check("Show Status    S", s.status, code::STATUS, plain(CommandKind::Status)));
    menu.push_back(button("Cheat Sheet\u2026    ?", code::CHEAT_SHEET));
    menu.push_back(button("Quit", code::QUIT));
    return menu;
}

}  // namespace kumiro
