/*
 * Tests tray_edits, which lists in-place edits (update, remove or insert at an index path) that
 * turn the menu the platform already holds into a newly built one. apply replays one edit on a
 * plain vector the way the tray does. shown renders every field the platform displays, so two
 * menus can be compared as text. The main test steps through several states, diffing each one
 * against the last and applying the edits. The shared menu_scales() list is set before each build
 * and cleared at the end.
 */
#include "app/rules/tray_edits.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/rules/command_queue.hpp"

namespace kumiro {
namespace {

// What the platform's menu holds: the edits applied the way the tray applies them.
void apply(std::vector<MenuEntry>& menu, const TrayEdit& edit) {
    // Every index except the last selects a nested submenu; the last index is the position within
    // the list that is reached.
    std::vector<MenuEntry>* holder = &menu;
    for (std::size_t i = 0; i + 1 < edit.at.size(); ++i) {
        ASSERT_LT(edit.at[i], holder->size());
        ASSERT_EQ((*holder)[edit.at[i]].kind, EntryKind::Submenu);
        holder = &(*holder)[edit.at[i]].children;
    }
    const std::size_t at = edit.at.back();
    switch (edit.kind) {
        // Only the label, check mark and code are copied. The kind and children stay as they were,
        // so an update never alters a submenu's contents.
        case TrayEdit::Kind::Update:
            ASSERT_LT(at, holder->size());
            (*holder)[at].label = edit.entry.label;
            (*holder)[at].checked = edit.entry.checked;
            (*holder)[at].code = edit.entry.code;
            break;
        case TrayEdit::Kind::Remove:
            ASSERT_LT(at, holder->size());
            holder->erase(holder->begin() + std::ptrdiff_t(at));
            break;
        case TrayEdit::Kind::Insert:
            // ASSERT_LE allows inserting just past the last entry.
            ASSERT_LE(at, holder->size());
            holder->insert(holder->begin() + std::ptrdiff_t(at), edit.entry);
            break;
    }
}

// Everything the platform shows of a menu, one line per entry.
std::string shown(const std::vector<MenuEntry>& menu, const std::string& indent = "") {
    std::string out;
    for (const MenuEntry& e : menu) {
        // Each line shows the kind as a number, then the label, the code and an optional check
        // mark; children are indented two spaces.
        out += indent + std::to_string(int(e.kind)) + " " + e.label + " " +
               std::to_string(e.code) + (e.checked ? " [x]\n" : "\n");
        out += shown(e.children, indent + "  ");
    }
    return out;
}

MenuState state_with(std::vector<Action> actions) {
    MenuState state;
    state.steps = {1.0f, 1.5f, 2.0f, 3.0f};
    state.scene_size = {320, 200};
    state.actions = std::move(actions);
    return state;
}

const std::vector<Action> street = {{"find", "Find the Cat"},
                                    {"walk", "Someone Walks By"},
                                    {"train", "Send a Train"},
                                    {"gust", "Gust of Wind"}};
const std::vector<Action> reef = {{"find", "Find the Octopus"}, {"new", "Someone New Swims By"},
                                  {"school", "A School Swims By"}, {"food", "Sprinkle Food"},
                                  {"turtle", "A Turtle Swims By"}, {"ray", "An Eagle Ray Glides By"},
                                  {"shark", "A Shark Cruises By"}, {"whale", "Something Big Passes"}};

// The states go from the street, to the reef with eight actions, to a paused scene with fewer
// sizes and another time, to no actions, and back to the street. Each state is diffed against the
// one before and applied to the platform copy.
TEST(TrayEdits, EveryMenuChangeIsMadeInPlaceWithoutTouchingASubmenu) {
    std::vector<MenuState> states;
    states.push_back(state_with(street));
    MenuState reef_state = state_with(reef);
    reef_state.scene = 1;
    reef_state.scene_size = {320, 240};
    states.push_back(reef_state);
    MenuState pop = state_with({{"new", "New Board"}});
    pop.scene = 2;
    pop.scene_size = {192, 288};
    pop.steps = {1.0f, 2.0f};  // fewer sizes fit a tall scene
    pop.paused = true;
    pop.time = 7;
    states.push_back(pop);
    states.push_back(state_with({}));
    states.push_back(state_with(street));

    std::vector<MenuEntry> platform;
    std::vector<MenuEntry> model;
    bool first = true;
    for (const MenuState& state : states) {
        // The shared size list gets this state's steps before the menu is built, and is emptied
        // after the loop so later tests start clean.
        menu_scales().set(state.steps);
        const std::vector<MenuEntry> wanted = build_menu(state);
        const auto edits = tray_edits(model, wanted);
        ASSERT_TRUE(edits.has_value());
        for (const TrayEdit& edit : *edits) {
            // After the first build a submenu is never removed, replaced or added.
            const bool top_level_submenu =
                edit.at.size() == 1 && edit.at[0] < platform.size() &&
                platform[edit.at[0]].kind == EntryKind::Submenu;
            // The first build starts from an empty model, so its submenus have to be inserted
            // then.
            if (!first) {
                EXPECT_FALSE(edit.kind == TrayEdit::Kind::Remove && top_level_submenu);
                EXPECT_FALSE(edit.kind == TrayEdit::Kind::Insert &&
                             edit.entry.kind == EntryKind::Submenu);
            }
            apply(platform, edit);
        }
        // After applying the edits, the platform copy must match the built menu in every displayed
        // field.
        EXPECT_EQ(shown(platform), shown(wanted)) << "scene " << state.scene;
        // The model tracks what the platform now holds, ready for the next diff.
        model = wanted;
        first = false;
    }
    menu_scales().set({});
}

TEST(TrayEdits, NothingChangedMeansNoEdits) {
    menu_scales().set({1.0f, 2.0f});
    const auto menu = build_menu(state_with(street));
    // Identical menus give an empty edit list, not nullopt.
    EXPECT_EQ(tray_edits(menu, menu).value().size(), 0u);
    menu_scales().set({});
}

TEST(TrayEdits, AMenuThatWouldLoseASubmenuIsLeftAsItIs) {
    MenuEntry sub;
    sub.kind = EntryKind::Submenu;
    sub.label = "Scene";
    MenuEntry quit;
    quit.label = "Quit";
    quit.code = 9;
    // tray_edits gives nullopt whenever a submenu would have to be removed or replaced, but adding
    // one at the end is allowed.
    EXPECT_FALSE(tray_edits({sub, quit}, {quit}).has_value());      // replaced by a button
    EXPECT_FALSE(tray_edits({quit, sub}, {quit}).has_value());      // dropped from the end
    EXPECT_TRUE(tray_edits({quit}, {quit, sub}).has_value());       // added at the end: fine
}

}  // namespace
}  // namespace kumiro
