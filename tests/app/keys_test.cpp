/*
 * Checks the keyboard rules: shortcut maps a KeyPress and ShortcutState to a command, album_key
 * and the typed_* functions serve the album and its rename field, scene_key translates keys for
 * scenes, and route_key_down chooses between album, scene and shortcut. The helpers build presses
 * three ways: letter sets only a character, physical sets a physical key with an optional
 * character, and digit sets both. street() gives one fixed state that every table row is read
 * against, so expected commands follow from its numbers.
 */
#include "app/rules/keys.hpp"

#include <gtest/gtest.h>

#include "app/rules/scale.hpp"
#include "app/rules/settings.hpp"
#include "app/rules/tables.hpp"

namespace kumiro {
namespace {

using P = PhysicalKey;

// The physical key keeps its default, so these presses show that letters are matched by their
// character alone.
KeyPress letter(char c, bool shift = false) {
    KeyPress press;
    press.character = static_cast<char32_t>(c);
    press.shift = shift;
    return press;
}

KeyPress physical(P key, char32_t character = 0, bool shift = false) {
    KeyPress press;
    press.physical = key;
    press.character = character;
    press.shift = shift;
    return press;
}

// Relies on Digit0 to Digit9 being consecutive in PhysicalKey, so Digit0 + d is digit d.
KeyPress digit(int d, bool shift = false) {
    return physical(P(int(P::Digit0) + d), char32_t('0' + d), shift);
}

// Scene 0 makes the previous-scene keys give scene 3, time 0 makes t give 1, and two people put [
// and ] at 1 and 3. now_ns picks the action for 0: 1'000'000'007 % 4 = 3.
ShortcutState street() {
    ShortcutState state;
    state.scene = 0;
    state.time = 0;
    state.people = 2;
    state.scale = 2.0f;
    // Scale steps are computed around 2.0, so one step down is 1.5 and one step up is 2.5.
    state.steps = scale_steps(2.0f);
    state.actions = 4;
    state.now_ns = 1'000'000'007;
    return state;
}

// Any result other than RunCommand, including ShowMenu, comes back as nullopt, which is why m is
// checked with shortcut directly.
std::optional<Command> command_of(const KeyPress& press, const ShortcutState& state = street()) {
    const auto found = shortcut(press, state);
    if (!found || found->kind != Shortcut::Kind::RunCommand) return std::nullopt;
    return found->command;
}

TEST(Shortcuts, TheTable) {
    struct Case {
        const char* what;
        KeyPress press;
        std::optional<Command> command;
    };
    const Case cases[] = {
        {"1", digit(1), indexed(CommandKind::Action, 0)},
        {"4", digit(4), indexed(CommandKind::Action, 3)},
        {"5 with four actions", digit(5), std::nullopt},
        {"shift 1", digit(1, true), indexed(CommandKind::Scene, 0)},
        {"shift 4", digit(4, true), indexed(CommandKind::Scene, 3)},
        {"shift 5", digit(5, true), std::nullopt},
        {"0", digit(0), indexed(CommandKind::Action, 1'000'000'007 % 4)},
        {"shift 0", digit(0, true), indexed(CommandKind::Action, 1'000'000'007 % 4)},
        {"-", physical(P::Minus, '-'), scale_command(1.5f)},
        {"keypad -", physical(P::KeypadMinus), scale_command(1.5f)},
        {"=", physical(P::Equals, '='), scale_command(2.5f)},
        {"keypad +", physical(P::KeypadPlus), scale_command(2.5f)},
        {"shift =", physical(P::Equals, '=', true), scale_command(2.5f)},
        {"[", physical(P::LeftBracket, '['), indexed(CommandKind::People, 1)},
        {"]", physical(P::RightBracket, ']'), indexed(CommandKind::People, 3)},
        {"/", physical(P::Slash, '/'), plain(CommandKind::CheatSheet)},
        {"?", physical(P::Slash, '/', true), plain(CommandKind::CheatSheet)},
        {"space", physical(P::Space, ' '), plain(CommandKind::Pause)},
        {"tab", physical(P::Tab), plain(CommandKind::NextScene)},
        {"shift tab", physical(P::Tab, 0, true), indexed(CommandKind::Scene, 3)},
        {"right", physical(P::Right), plain(CommandKind::NextScene)},
        {"left", physical(P::Left), indexed(CommandKind::Scene, 3)},
        {"c", letter('c'), plain(CommandKind::CallFriend)},
        {"f", letter('f'), plain(CommandKind::Album)},
        {"p", letter('p'), plain(CommandKind::Panning)},
        {"shift s", letter('s', true), plain(CommandKind::Status)},
        {"t", letter('t'), indexed(CommandKind::Time, 1)},
        {"shift t from real", letter('t', true), indexed(CommandKind::Time, 9)},
        {"q", letter('q'), std::nullopt},
        {"up", physical(P::Up), std::nullopt},
        {"escape", physical(P::Escape), std::nullopt},
    };
    // The case name is streamed into each failure message so a failing row can be found.
    for (const Case& c : cases) EXPECT_EQ(command_of(c.press), c.command) << c.what;
}

TEST(Shortcuts, EdgesOfTheRanges) {
    ShortcutState state = street();
    // From the time mode named "night", t wraps to time 0.
    state.time = *time_mode_index_of("night");
    EXPECT_EQ(command_of(letter('t'), state), indexed(CommandKind::Time, 0));
    state.scale = MIN_SCALE;
    // At either end of the scale range the key pointing outward gives no command at all.
    EXPECT_EQ(command_of(physical(P::Minus), state), std::nullopt);
    state.scale = MAX_SCALE;
    EXPECT_EQ(command_of(physical(P::Equals), state), std::nullopt);
    EXPECT_EQ(command_of(physical(P::Minus), state), scale_command(2.5f));
    // 1.6 lies between steps; counting 1.5 as current makes = give 2.0 rather than 2.5.
    state.scale = 1.6f;  // not a step: the nearest one (1.5) counts as current
    EXPECT_EQ(command_of(physical(P::Equals), state), scale_command(2.0f));
    state.people = FEWEST_PEOPLE;
    // At the people limits the bracket still runs a command, holding the count at the limit rather
    // than going past it.
    EXPECT_EQ(command_of(physical(P::LeftBracket), state),
              indexed(CommandKind::People, FEWEST_PEOPLE));
    state.people = MOST_PEOPLE;
    EXPECT_EQ(command_of(physical(P::RightBracket), state),
              indexed(CommandKind::People, MOST_PEOPLE));
    state.actions = 0;
    // With no actions, neither the chosen-action 0 nor 1 gives a command.
    EXPECT_EQ(command_of(digit(0), state), std::nullopt);
    EXPECT_EQ(command_of(digit(1), state), std::nullopt);
    state.scene = 2;
    // From scene 2, left steps back to scene 1 without wrapping.
    EXPECT_EQ(command_of(physical(P::Left), state), indexed(CommandKind::Scene, 1));
    EXPECT_EQ(shortcut(letter('m'), state), (Shortcut{Shortcut::Kind::ShowMenu, {}}));
}

TEST(AlbumKeys, WithAndWithoutARename) {
    struct Case {
        const char* what;
        KeyPress press;
        bool renaming;
        std::optional<AlbumKey> key;
    };
    // The renaming flag decides between album commands and typed characters; keys that are
    // neither, such as slash, Tab and arrows while renaming, give nothing.
    const Case cases[] = {
        {"return", physical(P::Return), false, AlbumKey::Enter},
        {"keypad enter while renaming", physical(P::KeypadEnter), true, AlbumKey::Enter},
        {"escape", physical(P::Escape), true, AlbumKey::Escape},
        {"backspace", physical(P::Backspace), true, AlbumKey::Erase},
        {"delete", physical(P::Delete), false, AlbumKey::Erase},
        {"tab", physical(P::Tab), false, AlbumKey::Next},
        {"right", physical(P::Right), false, AlbumKey::Next},
        {"left", physical(P::Left), false, AlbumKey::Prev},
        {"/", physical(P::Slash, '/'), false, AlbumKey::Help},
        {"h", letter('h'), false, AlbumKey::Help},
        {"c", letter('c'), false, AlbumKey::Call},
        {"f", letter('f'), false, AlbumKey::Close},
        {"l", letter('l'), false, AlbumKey::LetGo},
        {"r", letter('r'), false, AlbumKey::Rename},
        {"1 not renaming", digit(1), false, std::nullopt},
        {"space not renaming", physical(P::Space, ' '), false, std::nullopt},
        {"1 renaming", digit(1), true, typed_key('1')},
        {"r renaming", letter('r'), true, typed_key('r')},
        {"shift r renaming", letter('r', true), true, typed_key('R')},
        {"space renaming", physical(P::Space, ' '), true, typed_key(' ')},
        {"apostrophe", physical(P::Other, '\''), true, typed_key('\'')},
        {"hyphen", physical(P::Minus, '-'), true, typed_key('-')},
        {"full stop", physical(P::Other, '.'), true, typed_key('.')},
        {"shift 1 stays a digit", digit(1, true), true, typed_key('1')},
        {"slash renaming", physical(P::Slash, '/'), true, std::nullopt},
        // A layout with accented keys types them as they are; Shift does not change them.
        {"e acute renaming", physical(P::Digit2, U'\u00e9'), true, typed_key(U'\u00e9')},
        {"shift e acute renaming", physical(P::Other, U'\u00e9', true), true,
         typed_key(U'\u00e9')},
        {"e acute not renaming", physical(P::Other, U'\u00e9'), false, std::nullopt},
        {"percent renaming", physical(P::Other, '%'), true, std::nullopt},
        {"tab renaming", physical(P::Tab), true, std::nullopt},
        {"left renaming", physical(P::Left), true, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(album_key(c.press, c.renaming), c.key) << c.what;
}

// With text events on, a name's characters come as text, composed as typed (dead keys,
// compose, input methods); their key presses must neither type twice nor run shortcuts.
TEST(AlbumTyping, TextGivesEachCharacterOfANameOnce) {
    // Each case gives the UTF-8 text of one text event and the typed keys it should yield.
    struct Case {
        const char* what;
        std::string_view text;
        std::vector<AlbumKey> keys;
    };
    // Characters outside the allowed set, control characters and malformed bytes are dropped one
    // by one, while the valid characters around them stay.
    const Case cases[] = {
        {"plain letters", "Mo", {typed_key('M'), typed_key('o')}},
        {"composed accent", "\xC3\xA9", {typed_key(U'\u00e9')}},
        {"kana", "\xE3\x81\x9F\xE3\x81\xBE", {typed_key(U'\u305f'), typed_key(U'\u307e')}},
        {"symbols dropped", "a%/b", {typed_key('a'), typed_key('b')}},
        {"control characters dropped", "\t\n", {}},
        {"a stray continuation byte dropped", "\x80x", {typed_key('x')}},
        {"a cut-off sequence dropped", "y\xE3\x81", {typed_key('y')}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(typed_text(c.text), c.keys) << c.what;
}

// True only while renaming and only for presses that type a name character, so those key presses
// are left to the text event and never type twice.
TEST(AlbumTyping, OnlyANamesCharactersAreLeftToTheText) {
    EXPECT_TRUE(typed_as_text(digit(1), true));  // the digit, not the first action
    EXPECT_TRUE(typed_as_text(letter('f'), true));
    EXPECT_TRUE(typed_as_text(physical(P::Space, ' '), true));
    EXPECT_FALSE(typed_as_text(letter('f'), false));
    EXPECT_FALSE(typed_as_text(physical(P::Backspace), true));
    EXPECT_FALSE(typed_as_text(physical(P::Return), true));
    EXPECT_FALSE(typed_as_text(physical(P::Slash, '/'), true));
    // Control with a letter is a shortcut chord, never a typed character.
    KeyPress control = letter('q');
    control.control = true;
    EXPECT_FALSE(typed_as_text(control, true));
}

TEST(SceneKeys, SpecialsByPhysicalKeyLettersByCharacter) {
    // Special keys are found by physical key; letters by character, so a shifted z still gives the
    // z key.
    EXPECT_EQ(scene_key(physical(P::Space, ' ')), Key::Space);
    EXPECT_EQ(scene_key(physical(P::Escape)), Key::Escape);
    EXPECT_EQ(scene_key(physical(P::Up)), Key::Up);
    EXPECT_EQ(scene_key(physical(P::Down)), Key::Down);
    EXPECT_EQ(scene_key(letter('z', true)), letter_key('z'));
    // Digits and Tab have no scene key, which keeps them for shortcuts.
    EXPECT_EQ(scene_key(digit(3)), std::nullopt);
    EXPECT_EQ(scene_key(physical(P::Tab)), std::nullopt);
}

// Keeps the routing outcome together with every key offered to the scene callback, in order.
struct Routed {
    KeyRoute route;
    std::vector<Key> offered;
};

// The callback records each key it is offered and answers scene_takes; its bool argument is
// ignored here.
Routed route(const KeyPress& press, bool album_open, bool renaming, bool scene_takes,
             const ShortcutState& state = street()) {
    Routed result;
    result.route = route_key_down(press, album_open, renaming, state, [&](Key key, bool) {
        result.offered.push_back(key);
        return scene_takes;
    });
    return result;
}

// Arrows and space are offered to the scene once each, and the scene takes them.
TEST(KeyRouting, AGameThatTakesArrowsAndSpaceStillLetsTabSwitch) {
    for (const P key : {P::Left, P::Right, P::Up, P::Down, P::Space}) {
        const Routed r = route(physical(key), false, false, true);
        EXPECT_EQ(r.route.kind, KeyRoute::Kind::TakenByScene);
        EXPECT_EQ(r.offered.size(), 1u);
    }
    // Tab is never offered, so it switches scenes even when the scene takes every key it sees.
    const Routed tab = route(physical(P::Tab), false, false, true);
    EXPECT_EQ(tab.route, (KeyRoute{KeyRoute::Kind::RunCommand, {}, plain(CommandKind::NextScene)}));
    EXPECT_TRUE(tab.offered.empty());
}

TEST(KeyRouting, ASceneThatDeclinesFallsThroughToTheShortcut) {
    // p is offered first; only after the scene declines does it become the Panning shortcut.
    const Routed r = route(letter('p'), false, false, false);
    EXPECT_EQ(r.offered, std::vector<Key>{letter_key('p')});
    EXPECT_EQ(r.route, (KeyRoute{KeyRoute::Kind::RunCommand, {}, plain(CommandKind::Panning)}));
    EXPECT_EQ(route(letter('m'), false, false, false).route.kind, KeyRoute::Kind::ShowMenu);
    // q is neither taken by the scene nor a shortcut, so it ends up ignored.
    EXPECT_EQ(route(letter('q'), false, false, false).route.kind, KeyRoute::Kind::Ignored);
}

TEST(KeyRouting, AnOpenAlbumTakesItsKeysAndNeverOffersToTheScene) {
    // With the album open, digits type while renaming and run actions otherwise, and no key is
    // offered to the scene either way.
    const Routed typed = route(digit(1), true, true, true);
    EXPECT_EQ(typed.route, (KeyRoute{KeyRoute::Kind::ToAlbum, typed_key('1'), {}}));
    const Routed action = route(digit(1), true, false, true);
    EXPECT_EQ(action.route,
              (KeyRoute{KeyRoute::Kind::RunCommand, {}, indexed(CommandKind::Action, 0)}));
    const Routed pause = route(physical(P::Space, ' '), true, false, true);
    EXPECT_EQ(pause.route, (KeyRoute{KeyRoute::Kind::RunCommand, {}, plain(CommandKind::Pause)}));
    EXPECT_TRUE(typed.offered.empty());
    EXPECT_TRUE(action.offered.empty());
    EXPECT_TRUE(pause.offered.empty());
    // f goes to the album as Close even though the scene would decline it.
    EXPECT_EQ(route(letter('f'), true, false, false).route.album, AlbumKey::Close);
}

TEST(KeyRouting, ModifiersOtherThanShiftSilenceTheKey) {
    // Each pass sets exactly one of control, option and command; every one of them leaves the key
    // ignored and never offered.
    for (int which = 0; which < 3; ++which) {
        KeyPress press = letter('f');
        press.control = which == 0;
        press.option = which == 1;
        press.command = which == 2;
        const Routed r = route(press, false, false, true);
        EXPECT_EQ(r.route.kind, KeyRoute::Kind::Ignored);
        EXPECT_TRUE(r.offered.empty());
    }
}

TEST(KeyRouting, ReleasesReachTheSceneOnlyWithTheAlbumClosed) {
    // A release is reported to the scene only while the album is closed, and Tab releases never
    // are.
    EXPECT_EQ(scene_key_up(physical(P::Left), false), Key::Left);
    EXPECT_EQ(scene_key_up(physical(P::Left), true), std::nullopt);
    EXPECT_EQ(scene_key_up(physical(P::Tab), false), std::nullopt);
}

}  // namespace
}  // namespace kumiro
