/*
 * Tests the menu model built from a MenuState. It checks the whole tree that build_menu produces,
 * the numbering of action entries, the mapping from each entry's code back to its command through
 * command_for_code, and the check marks that set_checked reports. street_state supplies a fixed
 * setup with two actions. outline flattens a menu into text, so a single string comparison covers
 * order, labels, check marks and codes at once. set_checked changes the menu it is given, so each
 * case builds a fresh one.
 */
#include "app/rules/menu.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/rules/command_queue.hpp"
#include "app/rules/scale.hpp"

namespace kumiro {
namespace {

// These values decide which entries the expected text shows as checked: scene 0, rotation 0, time
// 0, two people and scale 2. The steps come from scale_steps(2), and the Size submenu lists all
// seven of them, from 0.5x to 3x.
MenuState street_state() {
    MenuState state;
    state.scene = 0;
    state.rotation = 0;
    state.time = 0;
    state.people = 2;
    state.scale = 2.0f;
    state.steps = scale_steps(2.0f);
    // Each size label multiplies this scene size by its step; for example, 1.5 gives 360×270.
    state.scene_size = {240, 180};
    // Each action becomes a Button. In the expected text they get the shortcuts 1 and 2 and the
    // codes 400 and 401.
    state.actions = {{"treat", "Give a Treat"}, {"rain", "Make It Rain"}};
    return state;
}

// One line per entry: kind mark, label, code; submenus indented.
void outline(const std::vector<MenuEntry>& menu, std::string& text, int depth) {
    for (const MenuEntry& entry : menu) {
        // The indent is written before the kind is checked, so separators inside submenus also
        // come out indented, as "  ---".
        text += std::string(static_cast<std::size_t>(depth) * 2, ' ');
        switch (entry.kind) {
            case EntryKind::Separator:
                text += "---\n";
                // continue skips both the label line and the recursion, so a separator shows only
                // as "---".
                continue;
            case EntryKind::Submenu:
                text += "> ";
                break;
            case EntryKind::Checkbox:
                text += entry.checked ? "[x] " : "[ ] ";
                break;
            case EntryKind::Button:
                text += "* ";
                break;
        }
        // Submenu headers print #0 because they carry no command of their own.
        text += fmt::format("{} #{}\n", entry.label, entry.code);
        // This recurses one level deeper; entries without children add nothing.
        outline(entry.children, text, depth + 1);
    }
}

TEST(MenuModel, EntriesInOrderWithLabelsMarksAndCodes) {
    std::string text;
    outline(build_menu(street_state()), text, 0);
    EXPECT_EQ(text,
              "> Scene #0\n"
              "  [x] Kumiro's Street    ⇧1 #500\n"
              "  [ ] The Reef    ⇧2 #501\n"
              "  [ ] Bubble Pop    ⇧3 #502\n"
              "  [ ] Fractals    ⇧4 #503\n"
              "  * Next Scene    Tab #10\n"
              "  ---\n"
              "  [x] Stay on This Scene #600\n"
              "  [ ] New Scene Every 30 Minutes #601\n"
              "  [ ] New Scene Every 2 Hours #602\n"
              "  [ ] New Scene Every Day #603\n"
              "> Size    + − #0\n"
              "  [ ] 0.5x (120×90) #100\n"
              "  [ ] 0.75x (180×135) #101\n"
              "  [ ] 1x (240×180) #102\n"
              "  [ ] 1.5x (360×270) #103\n"
              "  [x] 2x (480×360) #104\n"
              "  [ ] 2.5x (600×450) #105\n"
              "  [ ] 3x (720×540) #106\n"
              "> Time of Day    T #0\n"
              "  [x] Real Clock (24 hours) #200\n"
              "  [ ] Full Day Every 8 Hours #201\n"
              "  [ ] Full Day Every 4 Hours #202\n"
              "  [ ] Full Day Every 2 Hours #203\n"
              "  [ ] Full Day Every Hour #204\n"
              "  [ ] Full Day Every 4 Minutes #205\n"
              "  ---\n"
              "  [ ] Always Dawn #206\n"
              "  [ ] Always Day #207\n"
              "  [ ] Always Dusk #208\n"
              "  [ ] Always Night #209\n"
              "> How Busy    [ ] #0\n"
              "  [ ] 1 · Quiet #301\n"
              "  [x] 2 #302\n"
              "  [ ] 3 · Lively #303\n"
              "  [ ] 4 #304\n"
              "  [ ] 5 · Bustling #305\n"
              "[x] Slow Camera Pan    P #1\n"
              "[ ] Pause    Space #2\n"
              "* Give a Treat    1 #400\n"
              "* Make It Rain    2 #401\n"
              "---\n"
              "* Friends…    F #7\n"
              "* Call a Friend    C #8\n"
              "---\n"
              "[ ] Show Status    S #4\n"
              "* Cheat Sheet…    ? #6\n"
              "* Quit #5\n");
}

// Action i shows the digit i+1 after four spaces, so only the first nine actions get a shortcut.
// The action at index 9 (code 409) keeps its bare label.
TEST(MenuModel, TheTenthActionHasNoNumber) {
    MenuState state = street_state();
    state.actions.clear();
    for (int i = 0; i < 10; ++i)
        state.actions.push_back({fmt::format("a{}", i), fmt::format("Act {}", i)});
    const auto menu = build_menu(state);
    ASSERT_NE(find_entry(menu, 408), nullptr);
    EXPECT_EQ(find_entry(menu, 408)->label, "Act 8    9");
    EXPECT_EQ(find_entry(menu, 409)->label, "Act 9");
    // An action with no shortcut is still dispatched as an indexed Action command.
    EXPECT_EQ(find_entry(menu, 409)->command, indexed(CommandKind::Action, 9));
}

// This walks the whole tree depth-first using an explicit stack. Entries with code 0 (submenu
// headers and separators) must carry no command. Every other entry must map back through
// command_for_code to exactly the command it holds.
TEST(MenuModel, EveryCodeMapsBackToTheEntrysOwnCommand) {
    const auto menu = build_menu(street_state());
    ScaleList scales;
    // command_for_code resolves size codes by position in a ScaleList. It gets the same steps the
    // menu was built from, so that code 104 means 2x on both sides.
    scales.set(street_state().steps);
    std::vector<const MenuEntry*> pending;
    for (const MenuEntry& entry : menu) pending.push_back(&entry);
    std::size_t clickable = 0;
    while (!pending.empty()) {
        const MenuEntry* entry = pending.back();
        pending.pop_back();
        // Children are pushed before the code check, so entries under a code-0 header are still
        // visited.
        for (const MenuEntry& child : entry->children) pending.push_back(&child);
        if (entry->code == 0) {
            EXPECT_FALSE(entry->command) << entry->label;
            continue;
        }
        ++clickable;
        EXPECT_EQ(command_for_code(entry->code, scales), entry->command) << entry->label;
    }
    // The groups are 4 scenes, Next Scene, 4 rotations, 7 sizes, 10 time modes, 5 people, pan and
    // pause, 2 actions, 2 friend entries, and status, cheat sheet and quit: 40 in all.
    EXPECT_EQ(clickable, 4u + 1 + 4 + 7 + 10 + 5 + 2 + 2 + 2 + 3);
}

TEST(MenuModel, CheckingOneRotationUnchecksTheOthers) {
    auto menu = build_menu(street_state());
    // set_checked returns one mark per entry in the command's group, in code order, and also
    // updates the menu in place.
    const auto marks = set_checked(menu, indexed(CommandKind::Rotate, 2), true);
    EXPECT_EQ(marks,
              (std::vector<CheckMark>{{600, false}, {601, false}, {602, true}, {603, false}}));
    // The checks are read back from the menu itself, not just from the returned marks.
    for (std::uint32_t code = 600; code < 604; ++code) {
        EXPECT_EQ(find_entry(menu, code)->checked, code == 602) << code;
    }
    // Other kinds are untouched.
    EXPECT_TRUE(find_entry(menu, 500)->checked);
}

TEST(MenuModel, CheckMarksFollowEachKindOfCommand) {
    struct Case {
        Command command;
        bool on;
        std::vector<CheckMark> marks;
    };
    // Sizes report all seven entries, and a scale that is not a step unchecks them all. People
    // report only the entry they name. Toggles report their own entry. Quit and actions have no
    // check state, so they report nothing.
    const Case cases[] = {
        {scale_command(1.5f),
         true,
         {{100, false},
          {101, false},
          {102, false},
          {103, true},
          {104, false},
          {105, false},
          {106, false}}},
        {scale_command(1.25f),
         true,  // not a step: every size is unchecked
         {{100, false},
          {101, false},
          {102, false},
          {103, false},
          {104, false},
          {105, false},
          {106, false}}},
        {indexed(CommandKind::People, 5), false, {{305, false}}},
        {plain(CommandKind::Pause), true, {{2, true}}},
        {plain(CommandKind::Panning), false, {{1, false}}},
        {plain(CommandKind::Status), true, {{4, true}}},
        {plain(CommandKind::Quit), true, {}},
        {indexed(CommandKind::Action, 0), true, {}},
    };
    // A fresh menu per case keeps one case's changes from leaking into the next.
    for (const Case& c : cases) {
        auto menu = build_menu(street_state());
        EXPECT_EQ(set_checked(menu, c.command, c.on), c.marks) << int(c.command.kind);
    }
}

// With three steps, only size codes 100 to 102 are valid, so 103 gives nothing. The other codes
// fall outside every group.
TEST(MenuCodes, UnknownCodesAndSizesBeyondTheListGiveNothing) {
    ScaleList scales;
    scales.set({1, 2, 3});
    for (const std::uint32_t code : {0u, 3u, 9u, 11u, 99u, 103u, 199u, 700u, 1000u}) {
        EXPECT_EQ(command_for_code(code, scales), std::nullopt) << code;
    }
    // Code 102 is the third step in the list, which here is 3.
    EXPECT_EQ(command_for_code(102, scales), scale_command(3));
    EXPECT_EQ(command_for_code(503, scales), indexed(CommandKind::Scene, 3));
    EXPECT_EQ(command_for_code(305, scales), indexed(CommandKind::People, 5));
}

}  // namespace
}  // namespace kumiro
