/*
 * Drives an Album through its keys, clicks and drawing against FriendlyScene, a scene that holds a
 * circle of cards and records each call, rename, let-go and portrait asked of it, while a Notes
 * collects the messages the album posts. A generated test font puts each glyph 8 pixels apart in
 * one picture, so drawn_text can turn a DrawList back into the characters drawn and draws can
 * search that text. An album is opened with show at a friend's id or with open_fresh, then fed
 * keys or clicks, and its state is read through is_open, selected, renaming, rename_text,
 * confirming and help_asked. Album, scene and notes copy as plain values, so the click tests can
 * try a click and the matching key on two copies of one starting state and compare them.
 */
#include "core/album.hpp"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/utf8.hpp"
#include "core/world.hpp"
#include "tests/support/scenes.hpp"

namespace kumiro {
namespace {

// Every glyph is 4 pixels wide (a space 2), each at its own place in the picture, so a draw
// list can be read back as text.
const std::u32string glyph_set =
    U" ?abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789'.,-!()/%\u2665\u2661"
    U"\u00b7\u2026\u2039\u203a";

// Encodes one code point through append_utf8; it makes the font's glyph keys and turns drawn
// glyphs back into text.
std::string utf8(char32_t c) {
    std::string s;
    append_utf8(s, c);
    return s;
}

// Pairs the generated font with a reverse map, so the source x of any glyph draw leads back to its
// character.
struct TestFont {
    Font font;
    std::map<std::int32_t, char32_t> by_x;  // glyph picture x → character
};

const TestFont& test_font() {
    // Built once. Each glyph of glyph_set gets its own cell 8 pixels apart on row 0, 4 wide or 2
    // for the space, so ' ' sits at x 0, '?' at 8 and 'a' at 16, and by_x records each cell's x.
    // The 7 passed to Font::from_json is the image number that drawn_text and text_extent filter
    // draws on.
    static const TestFont made = [] {
        nlohmann::json glyphs = nlohmann::json::object();
        TestFont t;
        std::int32_t x = 0;
        for (char32_t c : glyph_set) {
            glyphs[utf8(c)] = {x, 0, c == U' ' ? 2 : 4};
            t.by_x[x] = c;
            x += 8;
        }
        auto font = Font::from_json(nlohmann::json{{"height", 9}, {"glyphs", glyphs}}.dump(), 7);
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning
        // void and this lambda returns the font.
        EXPECT_TRUE(font);
        t.font = std::move(*font);
        return t;
    }();
    return made;
}

const Font& font() { return test_font().font; }

// The characters a list draws, in order, without blanks; bold's second stroke is skipped.
std::string drawn_text(const DrawList& list) {
    std::string out;
    const Draw* previous = nullptr;
    for (const Draw& d : list) {
        if (d.kind != DrawKind::Sprite || d.image != 7) continue;
        // Bold draws each glyph twice, the second one pixel right of the first on the same row
        // from the same cell, and that repeat adds nothing: for 'a' drawn at x 20 then at x 21,
        // only the first counts.
        const bool second_stroke = previous && previous->source.x == d.source.x &&
                                   previous->y == d.y && previous->x + 1 == d.x;
        // at throws for a cell x the test font never made, so a glyph draw from some other part of
        // image 7 fails loudly instead of reading as text.
        if (!second_stroke) out += utf8(test_font().by_x.at(d.source.x));
        previous = &d;
    }
    return out;
}

// Removes spaces from the expected text because drawn_text yields none, so "2 / 3" is searched as
// "2/3".
std::string squeezed(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

bool draws(const DrawList& list, std::string_view text) {
    // A substring search, so other text drawn before or after the expected words does not matter.
    return drawn_text(list).find(squeezed(text)) != std::string::npos;
}

// A scene that keeps friends the way the album expects, and records what it is asked.
class FriendlyScene : public support::InertScene {
public:
    std::vector<std::string> images() const override { return {"a.png"}; }
    Size size() const override { return scene_size; }
    void input(const Input& event) override { inputs.push_back(event); }

    // Returns a copy of the cards on each call, so the album sees the circle as it stands after a
    // let-go or after a test edits cards directly.
    std::vector<Card> friends() const override { return cards; }
    // Records the id and answers with the message the call tests expect to find as the album's
    // note.
    std::string call(std::uint64_t id) override {
        calls.push_back(id);
        return "Here comes " + name_of(id) + "!";
    }
    // Only records the request; the card keeps its old name, so tests read the new name from
    // renames.
    void rename(std::uint64_t id, std::string_view name) override {
        renames.emplace_back(id, std::string(name));
    }
    // Records the id and takes the card out of the circle, which is how the let-go tests see the
    // selection move and the count drop.
    void let_go(std::uint64_t id) override {
        let_gos.push_back(id);
        std::erase_if(cards, [id](const Card& c) { return c.id == id; });
    }
    // Records each friend drawn and adds one plain grey fill over the given rectangle.
    void portrait(std::uint64_t id, double x, double y, double w, double h,
                  DrawList& list) const override {
        portraits.push_back(id);
        list.push_back(Draw::fill(9, 9, 9, 255, x, y, w, h));
    }
    std::optional<std::uint64_t> last_friend() const override { return last; }
    std::vector<Hint> friend_hints() const override { return hints; }

    // Empty when no card has the id.
    std::string name_of(std::uint64_t id) const {
        for (const Card& c : cards)
            if (c.id == id) return c.name;
        return {};
    }

    // A 320 by 200 scene unless a test changes it; the fields after hints and last only gather
    // what the album asked.
    Size scene_size{320, 200};
    std::vector<Card> cards;
    std::vector<Hint> hints;
    std::optional<std::uint64_t> last;
    std::vector<Input> inputs;
    std::vector<std::uint64_t> calls;
    std::vector<std::pair<std::uint64_t, std::string>> renames;
    std::vector<std::uint64_t> let_gos;
    // mutable because portrait is a const member yet must record the friends it draws.
    mutable std::vector<std::uint64_t> portraits;
};

// A card with fixed text and two hidden facts; an empty name becomes "Friend " plus the id, so
// card(11) is Friend 11.
Card card(std::uint64_t id, std::string name = {}) {
    Card c;
    c.id = id;
    c.name = name.empty() ? "Friend " + std::to_string(id) : std::move(name);
    c.what = "a salaryman";
    c.met = "Met this evening.";
    c.whereabouts = "Here now.";
    c.facts = {"Likes tea."};
    c.hidden = 2;
    return c;
}

// Cards get ids from 10 up, so friend 10 + i sits at index i, the mapping the paging and let-go
// cases rely on; with hints the scene offers two help entries.
FriendlyScene with_friends(std::size_t n, bool hints = true) {
    FriendlyScene scene;
    for (std::size_t i = 0; i < n; ++i) scene.cards.push_back(card(10 + i));
    if (hints) scene.hints = {{"Befriend", "Double-click anyone."}, {"Hearts", "Five."}};
    return scene;
}

// Opened with open_fresh rather than at a friend's id; the tests that use it expect the first
// card, index 0, selected.
Album open_album() {
    Album album;
    album.open_fresh();
    return album;
}

void press(Album& album, FriendlyScene& scene, Notes& notes, const std::vector<AlbumKey>& keys) {
    for (AlbumKey k : keys) album.key(k, scene, notes);
}

// Each character goes through typed_key, as typing it would.
void type(Album& album, FriendlyScene& scene, Notes& notes, std::u32string_view text) {
    for (char32_t c : text) album.key(typed_key(c), scene, notes);
}

TEST(AlbumPaging, WrapsAtBothEnds) {
    struct Case {
        std::size_t cards;
        std::size_t from;
        AlbumKey key;
        std::size_t to;
    };
    // Cases are {cards, from, key, to}: Prev on the first card goes to the last, Next on the last
    // returns to 0, as with 12 cards from 11, and a single card stays put under either key.
    const Case cases[] = {
        {3, 0, AlbumKey::Prev, 2}, {3, 2, AlbumKey::Next, 0}, {3, 1, AlbumKey::Next, 2},
        {3, 1, AlbumKey::Prev, 0}, {1, 0, AlbumKey::Next, 0}, {1, 0, AlbumKey::Prev, 0},
        {12, 11, AlbumKey::Next, 0},
    };
    for (const Case& c : cases) {
        FriendlyScene scene = with_friends(c.cards);
        Notes notes;
        Album album;
        // Showing id 10 + from selects index from, checked before the key so a wrong start is not
        // taken for wrong paging.
        album.show(scene, 10 + c.from);
        ASSERT_EQ(album.selected(), c.from);
        album.key(c.key, scene, notes);
        EXPECT_EQ(album.selected(), c.to) << c.cards << " " << c.from;
        EXPECT_TRUE(album.is_open());
    }
}

TEST(AlbumPaging, ShowOpensAtTheFriendOrKeepsTheSelection) {
    FriendlyScene scene = with_friends(4);
    Album album;
    album.show(scene, 12);
    EXPECT_TRUE(album.is_open());
    EXPECT_EQ(album.selected(), 2u);
    // An id with no card leaves the selection where the previous show put it.
    album.show(scene, 99);  // not among the cards
    EXPECT_EQ(album.selected(), 2u);
}

TEST(AlbumKeys, CallAndEnterCallTheSelectedFriendAndClose) {
    for (AlbumKey k : {AlbumKey::Call, AlbumKey::Enter}) {
        FriendlyScene scene = with_friends(3);
        Notes notes;
        Album album;
        album.show(scene, 11);
        album.key(k, scene, notes);
        // The call reaches the scene once, its answer becomes the album's only note, and the album
        // closes.
        EXPECT_EQ(scene.calls, std::vector<std::uint64_t>{11});
        EXPECT_FALSE(album.is_open());
        ASSERT_EQ(notes.items().size(), 1u);
        EXPECT_EQ(notes.items()[0].text, "Here comes Friend 11!");
        EXPECT_EQ(album.selected(), 1u);  // closing keeps the place
    }
}

TEST(AlbumKeys, EnterDuringARenameOrAConfirmationDoesNotCall) {
    FriendlyScene scene = with_friends(2);
    Notes notes;
    Album album = open_album();
    // Enter inside a rename and Escape at the let-go question must neither reach a call nor close
    // the album.
    press(album, scene, notes, {AlbumKey::Rename, AlbumKey::Enter});
    press(album, scene, notes, {AlbumKey::LetGo, AlbumKey::Escape});
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_TRUE(album.is_open());
}

TEST(AlbumKeys, CloseAndEscapeCloseTheCardsPage) {
    for (AlbumKey k : {AlbumKey::Close, AlbumKey::Escape}) {
        FriendlyScene scene = with_friends(2);
        Notes notes;
        Album album = open_album();
        album.key(k, scene, notes);
        EXPECT_FALSE(album.is_open());
    }
}

TEST(AlbumRename, TypesAccentsAndKanaAndRenamesOnEnter) {
    FriendlyScene scene = with_friends(2);
    Notes notes;
    Album album;
    album.show(scene, 11);
    album.key(AlbumKey::Rename, scene, notes);
    ASSERT_TRUE(album.renaming());
    EXPECT_EQ(*album.rename_text(), "Friend 11");
    // Nine erases clear "Friend 11", one character each.
    for (int i = 0; i < 9; ++i) album.key(AlbumKey::Erase, scene, notes);
    EXPECT_EQ(*album.rename_text(), "");
    // % and × are not name characters and are dropped as they are typed, so the stored text goes
    // straight from the space to the kana.
    type(album, scene, notes, U"Ren\u00e9e %\u00d7\u3055\u304f\u3089-\u30ea\u30fc.");
    EXPECT_EQ(*album.rename_text(), "Ren\u00e9e \u3055\u304f\u3089-\u30ea\u30fc.");
    // Enter hands the name to the scene once and returns to the card with the album still open.
    album.key(AlbumKey::Enter, scene, notes);
    EXPECT_FALSE(album.renaming());
    EXPECT_TRUE(album.is_open());
    ASSERT_EQ(scene.renames.size(), 1u);
    EXPECT_EQ(scene.renames[0].first, 11u);
    EXPECT_EQ(scene.renames[0].second, "Ren\u00e9e \u3055\u304f\u3089-\u30ea\u30fc.");
}

TEST(AlbumRename, KeepsFourteenCharactersNotBytes) {
    struct Case {
        std::u32string typed;
        std::string kept;
    };
    // Each case types fifteen characters: kana are 3 bytes, é 2 and ASCII letters 1, so a byte
    // limit would stop each at a different point, yet all three keep exactly fourteen.
    const Case cases[] = {
        // Fourteen kana are 42 bytes: all of them fit, the fifteenth does not.
        {U"\u3042\u3044\u3046\u3048\u304a\u304b\u304d\u304f\u3051\u3053\u3055\u3057\u3059\u305b"
         U"\u305d",
         "\u3042\u3044\u3046\u3048\u304a\u304b\u304d\u304f\u3051\u3053\u3055\u3057\u3059\u305b"},
        {U"abcdefghijklmnop", "abcdefghijklmn"},
        {U"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
         U"\u00e9\u00e9",
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"},
    };
    for (const Case& c : cases) {
        FriendlyScene scene = with_friends(1);
        // Blanked so the field starts empty and only the typed text counts.
        scene.cards[0].name = "";
        Notes notes;
        Album album = open_album();
        album.key(AlbumKey::Rename, scene, notes);
        type(album, scene, notes, c.typed);
        EXPECT_EQ(*album.rename_text(), c.kept);
        EXPECT_EQ(character_count(*album.rename_text()), 14u);
    }
}

TEST(AlbumRename, EraseRemovesOneWholeCharacter) {
    struct Case {
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"Zo\u00eb", "Zo"},
        {"\u3055\u304f\u3089", "\u3055\u304f"},
        {"a\U0001F431", "a"},  // a four-byte character
        {"ab", "a"},
        {"", ""},
        {"ab\xFF", "ab"},      // a stray byte counts as a character of its own
        {"a\xE3\x81", "a\xE3"},  // so does each byte of a cut-off sequence
    };
    for (const Case& c : cases) {
        FriendlyScene scene = with_friends(1);
        scene.cards[0].name = c.before;
        Notes notes;
        Album album = open_album();
        // Rename fills the field with the card's name; one Erase must then take one whole
        // character from its end.
        album.key(AlbumKey::Rename, scene, notes);
        album.key(AlbumKey::Erase, scene, notes);
        EXPECT_EQ(*album.rename_text(), c.after) << c.before;
    }
}

TEST(AlbumRename, EscapeLeavesTheNameAndOtherCommandsDoNothing) {
    FriendlyScene scene = with_friends(3);
    Notes notes;
    Album album;
    album.show(scene, 11);
    album.key(AlbumKey::Rename, scene, notes);
    // While renaming, paging, call, let-go, help and a second Rename change nothing: not the text,
    // the selection, a question or a help request.
    press(album, scene, notes,
          {AlbumKey::Next, AlbumKey::Prev, AlbumKey::Call, AlbumKey::LetGo, AlbumKey::Help,
           AlbumKey::Rename});
    EXPECT_EQ(*album.rename_text(), "Friend 11");
    EXPECT_EQ(album.selected(), 1u);
    EXPECT_FALSE(album.confirming());
    EXPECT_FALSE(album.help_asked());
    // Escape leaves the field without telling the scene.
    album.key(AlbumKey::Escape, scene, notes);
    EXPECT_FALSE(album.renaming());
    EXPECT_TRUE(album.is_open());
    EXPECT_TRUE(scene.renames.empty());
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_TRUE(scene.let_gos.empty());
}

TEST(AlbumRename, CloseEndsTheRenameAndClosesTheAlbum) {
    FriendlyScene scene = with_friends(2);
    Notes notes;
    Album album = open_album();
    album.key(AlbumKey::Rename, scene, notes);
    type(album, scene, notes, U"xyz");
    // Close ends the album even mid-rename, and the typed "xyz" never reaches the scene.
    album.key(AlbumKey::Close, scene, notes);
    EXPECT_FALSE(album.is_open());
    EXPECT_FALSE(album.renaming());
    EXPECT_TRUE(scene.renames.empty());
    // Opened again, the card shows its buttons again rather than a stale name field.
    album.show(scene, 10);
    EXPECT_FALSE(album.renaming());
}

TEST(AlbumLetGo, AsksFirstThenLetsGoOnlyWhenConfirmed) {
    struct Case {
        AlbumKey answer;
        bool let_go;
        bool stays_open;
    };
    // Three answers confirm: LetGo again, Enter and Erase; every other key, a typed letter and
    // Close included, takes the question back. The album stays open either way.
    const Case cases[] = {
        {AlbumKey::LetGo, true, true},   {AlbumKey::Enter, true, true},
        {AlbumKey::Erase, true, true},   {AlbumKey::Escape, false, true},
        {AlbumKey::Next, false, true},   {AlbumKey::Call, false, true},
        {AlbumKey::Help, false, true},   {typed_key(U'y'), false, true},
        {AlbumKey::Close, false, true},
    };
    for (const Case& c : cases) {
        FriendlyScene scene = with_friends(3);
        Notes notes;
        Album album;
        album.show(scene, 11);
        album.key(AlbumKey::LetGo, scene, notes);
        ASSERT_TRUE(album.confirming());
        EXPECT_TRUE(scene.let_gos.empty());
        album.key(c.answer, scene, notes);
        EXPECT_FALSE(album.confirming());
        EXPECT_EQ(album.is_open(), c.stays_open);
        EXPECT_EQ(album.selected(), 1u);  // a cancelling key does not page or call
        EXPECT_TRUE(scene.calls.empty());
        EXPECT_FALSE(album.help_asked());
        if (c.let_go) {
            EXPECT_EQ(scene.let_gos, std::vector<std::uint64_t>{11});
            ASSERT_EQ(notes.items().size(), 1u);
            EXPECT_EQ(notes.items()[0].text,
                      "You let Friend 11 go. They'll be around, as a stranger.");
        } else {
            EXPECT_TRUE(scene.let_gos.empty());
            EXPECT_TRUE(notes.items().empty());
        }
    }
}

// F and the "Close" button both stand for Close; beside the question it only takes the
// question back, and only a second Close shuts the album.
TEST(AlbumLetGo, CloseTakesTheQuestionBackBeforeItCloses) {
    for (const bool by_click : {false, true}) {
        FriendlyScene scene = with_friends(3);
        Notes notes;
        Album album;
        album.show(scene, 11);
        const auto close = [&] {
            // Both paths must behave alike; the click lands one pixel inside the Close button's
            // top-left corner.
            if (!by_click) return album.key(AlbumKey::Close, scene, notes);
            // Buttons are fetched afresh each time, because their set changes while the question
            // is shown.
            for (const AlbumButton& b : album.buttons(scene, font(), 320, 200))
                if (b.action == AlbumAction::Close)
                    return album.click(scene, notes, font(), b.x + 1, b.y + 1, 320, 200);
            ADD_FAILURE() << "no Close button";
        };
        album.key(AlbumKey::LetGo, scene, notes);
        ASSERT_TRUE(album.confirming());
        // The first Close only withdraws the question; the second shuts the album with all three
        // cards kept.
        close();
        EXPECT_TRUE(album.is_open()) << by_click;
        EXPECT_FALSE(album.confirming()) << by_click;
        EXPECT_EQ(album.selected(), 1u);
        close();
        EXPECT_FALSE(album.is_open()) << by_click;
        EXPECT_TRUE(scene.let_gos.empty());
        EXPECT_TRUE(notes.items().empty());
        EXPECT_EQ(scene.cards.size(), 3u);
    }
}

TEST(AlbumLetGo, TheSelectionStaysOnACardThatIsLeft) {
    struct Case {
        std::size_t cards;
        std::size_t selected;
        std::size_t after;
    };
    // Cases are {cards, selected, after}: leaving the last of three selects the new last, index 1,
    // and leaving a middle card keeps the index, now on the card that moved up.
    const Case cases[] = {{3, 2, 1}, {3, 0, 0}, {3, 1, 1}, {2, 1, 0}, {1, 0, 0}};
    for (const Case& c : cases) {
        FriendlyScene scene = with_friends(c.cards);
        Notes notes;
        Album album;
        album.show(scene, 10 + c.selected);
        // Erase then LetGo together ask and answer the question, as the one card fewer shows.
        press(album, scene, notes, {AlbumKey::Erase, AlbumKey::LetGo});
        EXPECT_EQ(album.selected(), c.after) << c.cards << " " << c.selected;
        EXPECT_EQ(scene.cards.size(), c.cards - 1);
    }
}

TEST(AlbumLetGo, LettingTheOnlyFriendGoTurnsToTheHelpPage) {
    FriendlyScene scene = with_friends(1);
    Notes notes;
    Album album = open_album();
    // The first LetGo asks and the second confirms; with no card left the album stays open on the
    // help page.
    press(album, scene, notes, {AlbumKey::LetGo, AlbumKey::LetGo});
    EXPECT_TRUE(scene.cards.empty());
    EXPECT_TRUE(album.is_open());
    EXPECT_TRUE(album.helping(scene));
    DrawList list;
    album.draw(list, font(), scene, 320, 200);
    // The heading and its note are searched without spaces, so they read as one run.
    EXPECT_TRUE(draws(list, "How friendship works(no friends here yet)"));
    EXPECT_TRUE(draws(list, "BefriendDouble-click anyone."));
}

TEST(AlbumHelp, OpensAndReturnsOnlyWhereThereAreHints) {
    FriendlyScene scene = with_friends(2);
    Notes notes;
    Album album = open_album();
    album.key(AlbumKey::Help, scene, notes);
    EXPECT_TRUE(album.helping(scene));
    // Paging keys mean nothing on the help page.
    press(album, scene, notes, {AlbumKey::Next, AlbumKey::Call, AlbumKey::LetGo});
    EXPECT_EQ(album.selected(), 0u);
    EXPECT_TRUE(scene.calls.empty());
    EXPECT_FALSE(album.confirming());
    // Each way back is tried in turn, reopening help first when the previous key left it.
    for (AlbumKey back : {AlbumKey::Help, AlbumKey::Enter, AlbumKey::Escape}) {
        if (!album.helping(scene)) album.key(AlbumKey::Help, scene, notes);
        ASSERT_TRUE(album.helping(scene));
        album.key(back, scene, notes);
        EXPECT_FALSE(album.helping(scene));
        EXPECT_TRUE(album.is_open());
    }

    // Without hints, Help does nothing and no Help button is offered.
    FriendlyScene hintless = with_friends(2, false);
    Album other = open_album();
    other.key(AlbumKey::Help, hintless, notes);
    EXPECT_FALSE(other.helping(hintless));
    EXPECT_FALSE(other.help_asked());
    for (const AlbumButton& b : other.buttons(hintless, font(), 320, 200))
        EXPECT_NE(b.action, AlbumAction::Help);
}

TEST(AlbumEmpty, AnEmptyCircleNeverReachesForACard) {
    struct Case {
        bool hints;
        AlbumKey key;
        bool stays_open;
    };
    // Without hints only Enter, Escape and Close shut the page; with hints Help and Call leave it
    // open. In every case no card is reached and Close is the only button.
    const Case cases[] = {
        {false, AlbumKey::Next, true},   {false, AlbumKey::Prev, true},
        {false, AlbumKey::Call, true},   {false, AlbumKey::Rename, true},
        {false, AlbumKey::LetGo, true},  {false, AlbumKey::Help, true},
        {false, AlbumKey::Enter, false}, {false, AlbumKey::Escape, false},
        {false, AlbumKey::Close, false}, {true, AlbumKey::Help, true},
        {true, AlbumKey::Call, true},    {true, AlbumKey::Enter, false},
        {true, AlbumKey::Close, false},
    };
    for (const Case& c : cases) {
        FriendlyScene scene = with_friends(0, c.hints);
        Notes notes;
        Album album = open_album();
        album.key(c.key, scene, notes);
        EXPECT_EQ(album.is_open(), c.stays_open);
        EXPECT_FALSE(album.renaming());
        EXPECT_FALSE(album.confirming());
        EXPECT_TRUE(scene.calls.empty());
        EXPECT_TRUE(scene.let_gos.empty());
        EXPECT_TRUE(notes.items().empty());
        const auto buttons = album.buttons(scene, font(), 320, 200);
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons[0].action, AlbumAction::Close);
    }
}

TEST(AlbumEmpty, WithoutHintsThePageSaysHowToMakeFriends) {
    // Bubble Pop and the fractals keep no friends and have no hints; their sizes differ.
    for (Size size : {Size{192, 288}, Size{256, 192}, Size{320, 200}}) {
        FriendlyScene scene = with_friends(0, false);
        Album album = open_album();
        DrawList list;
        // Each size is drawn once, and every glyph must keep 9 pixels clear of both sides of the
        // page.
        album.draw(list, font(), scene, size.width, size.height);
        EXPECT_TRUE(draws(list, "Friends0 of 12No friends here yet.Double-click anyone"))
            << size.width;
        // With no cards, no portrait is asked for.
        EXPECT_TRUE(scene.portraits.empty());
        for (const Draw& d : list) {
            if (d.kind != DrawKind::Sprite) continue;
            EXPECT_GE(d.x, 9);
            EXPECT_LE(d.x + 4, size.width - 9.0);
        }
    }
}

TEST(AlbumCircle, ACircleThatShrankUnderTheAlbumIsClamped) {
    FriendlyScene scene = with_friends(5);
    Notes notes;
    Album album;
    album.show(scene, 14);
    scene.cards.resize(2);  // friends left by another way
    DrawList list;
    // Index 4 is past the two cards left, so the page shows the last card, id 11, counted as 2 /
    // 2, and Next then wraps to 0.
    album.draw(list, font(), scene, 320, 200);
    EXPECT_EQ(scene.portraits, std::vector<std::uint64_t>{11});
    EXPECT_TRUE(draws(list, "2 / 2"));
    album.key(AlbumKey::Next, scene, notes);
    EXPECT_EQ(album.selected(), 0u);

    // A rename is begun and the circle emptied under it; neither drawing nor Enter may rename
    // anything or move the selection off 0.
    album.show(scene, 11);
    album.key(AlbumKey::Rename, scene, notes);
    scene.cards.clear();
    list.clear();
    album.draw(list, font(), scene, 320, 200);  // nothing to point at, nothing to break
    album.key(AlbumKey::Enter, scene, notes);
    EXPECT_TRUE(scene.renames.empty());
    EXPECT_EQ(album.selected(), 0u);
}

// Album and scene are plain values: a copy shows what a key would have done.
struct Trial {
    // Copied whole for each click tried, so every attempt starts from the same album, scene and
    // notes.
    Album album;
    FriendlyScene scene;
    Notes notes;
};

// Compares what the tests can observe: notes by count only, and the rename text as an optional, so
// a rename in progress differs from none even when its text is empty.
bool same(const Trial& a, const Trial& b) {
    return a.album.is_open() == b.album.is_open() && a.album.selected() == b.album.selected() &&
           a.album.rename_text() == b.album.rename_text() &&
           a.album.confirming() == b.album.confirming() &&
           a.album.help_asked() == b.album.help_asked() && a.scene.calls == b.scene.calls &&
           a.scene.renames == b.scene.renames && a.scene.let_gos == b.scene.let_gos &&
           a.notes.items().size() == b.notes.items().size();
}

TEST(AlbumClicks, EachButtonActsAsItsKey) {
    struct State {
        const char* what;
        std::size_t cards;
        std::vector<AlbumKey> keys;
        std::vector<AlbumAction> shown;
        bool arrows_idle = false;  // paging waits while a name is typed
    };
    using A = AlbumAction;
    // Each state lists its buttons in order; renaming keeps the paging arrows but leaves them
    // idle, and an empty circle offers Close alone.
    const State states[] = {
        {"cards", 3, {}, {A::Help, A::Prev, A::Next, A::Call, A::Rename, A::LetGo, A::Close}},
        {"confirming", 3, {AlbumKey::LetGo}, {A::Help, A::Prev, A::Next, A::ConfirmLetGo, A::Keep, A::Close}},
        {"renaming", 3, {AlbumKey::Rename}, {A::Prev, A::Next, A::Close}, true},
        {"help", 3, {AlbumKey::Help}, {A::Back, A::Close}},
        {"empty", 0, {}, {A::Close}},
    };
    // Both heights are tried, because the bottom row of buttons is placed from the page's height.
    for (Size size : {Size{320, 200}, Size{320, 240}}) {
        for (const State& s : states) {
            Trial start{open_album(), with_friends(s.cards), {}};
            start.album.show(start.scene, 11);
            press(start.album, start.scene, start.notes, s.keys);
            const auto buttons = start.album.buttons(start.scene, font(), size.width, size.height);
            std::vector<AlbumAction> shown;
            for (const AlbumButton& b : buttons) shown.push_back(b.action);
            EXPECT_EQ(shown, s.shown) << s.what;

            for (const AlbumButton& b : buttons) {
                Trial clicked = start;
                Trial keyed = start;
                // A click in a button's middle must do exactly what key_of gives for its action,
                // and must change something unless it is an idle arrow.
                clicked.album.click(clicked.scene, clicked.notes, font(), b.x + b.w / 2,
                                    b.y + b.h / 2, size.width, size.height);
                keyed.album.key(key_of(b.action), keyed.scene, keyed.notes);
                EXPECT_TRUE(same(clicked, keyed)) << s.what << " " << label_of(b.action);
                const bool idle =
                    s.arrows_idle && (b.action == A::Prev || b.action == A::Next);
                EXPECT_EQ(same(clicked, start), idle) << s.what << " " << label_of(b.action);
                // Just outside the rectangle nothing happens.
                for (auto [x, y] : {std::pair{b.x - 0.01, b.y}, std::pair{b.x + b.w, b.y},
                                    std::pair{b.x, b.y + b.h}}) {
                    // Clicks a hair left of x, at x + w and at y + h all miss, so a button's right
                    // and bottom edges lie outside it.
                    Trial missed = start;
                    missed.album.click(missed.scene, missed.notes, font(), x, y, size.width,
                                       size.height);
                    EXPECT_TRUE(same(missed, start)) << s.what << " " << label_of(b.action);
                }
            }
        }
    }
}

TEST(AlbumClicks, ButtonsSitWhereTheyAreDrawn) {
    const double w = 320, h = 240;
    FriendlyScene scene = with_friends(3);
    Album album = open_album();
    const auto buttons = album.buttons(scene, font(), w, h);
    std::map<AlbumAction, AlbumButton> at;
    for (const AlbumButton& b : buttons) at[b.action] = b;
    const auto rect = [&](AlbumAction a) {
        const AlbumButton& b = at.at(a);
        return std::array{b.x, b.y, b.w, b.h};
    };
    // Square buttons are 14 by 14 in a row 8 pixels down at the top right: Help at w - 82, Prev at
    // w - 60, Next at w - 28.
    EXPECT_EQ(rect(AlbumAction::Prev), (std::array{w - 60, 8.0, 14.0, 14.0}));
    EXPECT_EQ(rect(AlbumAction::Next), (std::array{w - 28, 8.0, 14.0, 14.0}));
    EXPECT_EQ(rect(AlbumAction::Help), (std::array{w - 82, 8.0, 14.0, 14.0}));
    // "Call" is 19 wide in the test font, "Rename" 29, "Let go" 27 (a blank is 2), "Close" 24.
    EXPECT_EQ(rect(AlbumAction::Call), (std::array{16.0, h - 21, 29.0, 12.0}));
    // A labelled button is its text width plus 10, and they stand 5 apart from x 16: Rename at 16
    // + 29 + 5 = 50, Let go at 50 + 39 + 5 = 94, while Close ends 16 from the right edge.
    EXPECT_EQ(rect(AlbumAction::Rename), (std::array{50.0, h - 21, 39.0, 12.0}));
    EXPECT_EQ(rect(AlbumAction::LetGo), (std::array{94.0, h - 21, 37.0, 12.0}));
    EXPECT_EQ(rect(AlbumAction::Close), (std::array{w - 16 - 34, h - 21, 34.0, 12.0}));

    DrawList list;
    album.draw(list, font(), scene, w, h);
    for (const AlbumButton& b : buttons) {
        const bool square = b.action == AlbumAction::Prev || b.action == AlbumAction::Next ||
                            b.action == AlbumAction::Help;
        bool found = false;
        for (const Draw& d : list) {
            // A square's icon sprite sits 4 right and 3 down inside it; a labelled button's fill
            // runs one pixel in from each side at full height.
            if (square)
                found |= d.kind == DrawKind::Sprite && d.x == b.x + 4 && d.y == b.y + 3;
            else
                found |= d.kind == DrawKind::Fill && d.x == b.x + 1 && d.y == b.y &&
                         d.w == b.w - 2 && d.h == b.h;
        }
        EXPECT_TRUE(found) << label_of(b.action);
    }
}

TEST(AlbumClicks, ClickingBesideTheButtonsDoesNothing) {
    Trial start{open_album(), with_friends(3), {}};
    for (auto [x, y] : {std::pair{160.0, 100.0}, std::pair{0.0, 0.0}, std::pair{319.0, 199.0},
                        std::pair{-5.0, 190.0}}) {
        Trial t = start;
        t.album.click(t.scene, t.notes, font(), x, y, 320, 200);
        EXPECT_TRUE(same(t, start)) << x << "," << y;
    }
}

// The glyphs of text drawn on the page, apart from the buttons' labels.
struct Extent {
    // Start far out of range, so the first glyph found sets every bound.
    double left = 1e9, right = -1e9, bottom = -1e9;
};

Extent text_extent(const DrawList& list, double h) {
    Extent e;
    for (const Draw& d : list) {
        if (d.kind != DrawKind::Sprite || d.image != 7) continue;
        if (d.y >= h - 21) continue;  // the bottom row of buttons
        e.left = std::min(e.left, d.x);
        e.right = std::max(e.right, d.x + d.source.w);
        // 9 is the test font's height, so bottom is where the lowest glyph ends.
        e.bottom = std::max(e.bottom, d.y + 9);
    }
    return e;
}

TEST(AlbumCard, ALongNameAndManyFactsStayInsideTheCard) {
    for (Size size : {Size{320, 200}, Size{320, 240}}) {
        const double w = size.width, h = size.height;
        FriendlyScene scene = with_friends(1);
        Card& c = scene.cards[0];
        c.name = "Bartholomew-Fitzgerald-Kuroda of the long street";
        c.what = "a very very long description of somebody who walks by every afternoon";
        c.whereabouts = "At the station until six, then home along the river for supper.";
        c.met = "Met 3 weeks ago, on a Saturday evening.";
        c.facts.clear();
        for (int i = 0; i < 12; ++i)
            c.facts.push_back("Fact number " + std::to_string(i) +
                              " which goes on for rather more words than fit in one line.");
        c.facts.push_back(std::string(60, 'w'));  // one word wider than the column
        c.hidden = 3;
        Album album = open_album();
        DrawList list;
        album.draw(list, font(), scene, w, h);

        const Extent e = text_extent(list, h);
        // Text starts at 16 or later, ends by w - 9 and stops 25 above the page's bottom; the
        // facts that do not fit give way to an ellipsis, so the twelfth never shows.
        EXPECT_GE(e.left, 16);
        EXPECT_LE(e.right, w - 9) << w << "x" << h;  // inside the card's border
        EXPECT_LE(e.bottom, h - 25) << h;             // nothing reaches the lower rule
        EXPECT_TRUE(draws(list, "Bartholomew-Fitzgerald-Kuroda")) << h;
        EXPECT_TRUE(draws(list, "Fact number 0 which")) << h;
        EXPECT_TRUE(draws(list, "\u2026")) << h;  // the rest is left out, visibly
        EXPECT_FALSE(draws(list, "Fact number 11")) << h;
    }
}

TEST(AlbumCard, ShowsWhatTheCardSays) {
    FriendlyScene scene = with_friends(3);
    // Level 2 shows three filled hearts of five, and one hidden fact reads "one more thing to
    // learn".
    scene.cards[1].level = 2;
    scene.cards[1].hidden = 1;
    Album album;
    album.show(scene, 11);
    DrawList list;
    album.draw(list, font(), scene, 320, 200);
    EXPECT_EQ(scene.portraits, std::vector<std::uint64_t>{11});
    const std::string text = drawn_text(list);
    // Title, count, position, then the card: where they are, name, what, hearts and level,
    // met, facts with what is left to learn.
    for (std::string_view part :
         {"Friends3 of 12", "2 / 3", "Here now.", "Friend 11", "a salaryman",
          "\u2665\u2665\u2665\u2661\u2661friends", "Met this evening.",
          "\u00b7Likes tea.\u00b7? (one more thing to learn)"}) {
        EXPECT_NE(text.find(squeezed(part)), std::string::npos) << part;
    }
    // The let-go question appears only after LetGo is pressed.
    EXPECT_FALSE(draws(list, "go?"));

    Notes notes;
    album.key(AlbumKey::LetGo, scene, notes);
    list.clear();
    album.draw(list, font(), scene, 320, 200);
    EXPECT_TRUE(draws(list, "Let Friend 11 go?"));
    // While confirming, the bottom row reads Yes, let go, then Keep, then Close.
    EXPECT_TRUE(draws(list, "Yes, let goKeepClose"));
}

TEST(AlbumLetGo, TheQuestionSitsAfterKeepAndClearOfClose) {
    struct Case {
        std::string name;
        std::string asked;
    };
    const Case cases[] = {
        {"Mochi", "Let Mochi go?"},
        // 40 letters would run under "Close": the name gives way, keeping as much as fits
        // in the 147 pixels between "Keep" and "Close".
        {std::string(40, 'w'), "Let " + std::string(21, 'w') + "\u2026 go?"},
    };
    for (const Case& c : cases) {
        FriendlyScene scene = with_friends(1);
        scene.cards[0].name = c.name;
        Notes notes;
        Album album = open_album();
        album.key(AlbumKey::LetGo, scene, notes);
        DrawList list;
        album.draw(list, font(), scene, 320, 200);
        EXPECT_TRUE(draws(list, c.asked)) << c.name;
        double keep_end = 0, close_x = 0;
        for (const AlbumButton& b : album.buttons(scene, font(), 320, 200)) {
            if (b.action == AlbumAction::Keep) keep_end = b.x + b.w;
            if (b.action == AlbumAction::Close) close_x = b.x;
        }
        double first = 1e9, last = 0;
        for (const Draw& d : list) {
            // At height 200 the bottom buttons begin at 200 - 21 = 179; the sprites at y 181 are
            // that row's labels and the question.
            if (d.kind != DrawKind::Sprite || d.y != 181) continue;  // the row's labels
            // Only glyphs between Keep's right edge and Close's left edge belong to the question.
            if (d.x < keep_end || d.x >= close_x) continue;
            first = std::min(first, d.x);
            last = std::max(last, d.x + 4);
        }
        // The question starts 8 pixels after Keep, and its last glyph ends no later than Close
        // begins.
        EXPECT_EQ(first, keep_end + 8);
        EXPECT_LE(last, close_x);
    }
}

TEST(AlbumCard, LevelsAndWhatIsLeftToLearn) {
    EXPECT_EQ(closeness_name(0), "just met");
    EXPECT_EQ(closeness_name(1), "getting to know each other");
    EXPECT_EQ(closeness_name(4), "best friends");
    EXPECT_EQ(closeness_name(9), "best friends");
    struct Case {
        std::uint32_t level;
        std::uint32_t hidden;
        std::string_view shows;
    };
    // Hearts are the level plus one, five at most: level 0 shows one, 4 and 7 both show five.
    const Case cases[] = {
        {0, 0, "\u2665\u2661\u2661\u2661\u2661just met"},
        {4, 5, "\u2665\u2665\u2665\u2665\u2665best friends"},
        {7, 5, "\u2665\u2665\u2665\u2665\u2665best friends"},
        {1, 5, "? (5 more things to learn)"},
    };
    for (const Case& c : cases) {
        FriendlyScene scene = with_friends(1);
        scene.cards[0].level = c.level;
        scene.cards[0].hidden = c.hidden;
        Album album = open_album();
        DrawList list;
        album.draw(list, font(), scene, 320, 200);
        EXPECT_TRUE(draws(list, c.shows)) << c.shows;
        // The line about what is left to learn appears only while some facts are hidden.
        EXPECT_EQ(draws(list, "to learn"), c.hidden > 0);
    }
}

TEST(AlbumRename, TheFieldShowsTheTypingAndABlinkingCursor) {
    FriendlyScene scene = with_friends(1);
    Notes notes;
    Album album = open_album();
    album.key(AlbumKey::Rename, scene, notes);
    // The cursor is a 1 by 9 fill at y 28, the rename field's row.
    const auto cursor = [&](const DrawList& list) {
        for (const Draw& d : list)
            if (d.kind == DrawKind::Fill && d.w == 1 && d.h == 9 && d.y == 28) return true;
        return false;
    };
    struct Case {
        double clock;
        bool on;
    };
    // On for the first half of each second and off for the second half: 0.49 and 1.2 are on, 0.5
    // and 1.7 off.
    for (const Case& c : {Case{0.0, true}, Case{0.49, true}, Case{0.5, false}, Case{1.2, true},
                          Case{1.7, false}}) {
        // Each case advances its own copy from the same start, so clock values do not add up
        // between cases.
        Album a = album;
        a.advance(c.clock);
        DrawList list;
        a.draw(list, font(), scene, 320, 200);
        EXPECT_EQ(cursor(list), c.on) << c.clock;
        EXPECT_TRUE(draws(list, "Friend 10Type a name, then Enter."));
        EXPECT_FALSE(draws(list, "a salaryman"));
    }
}

TEST(AlbumText, WrapsLikeTheFontAndBreaksWordsTooWideForTheLine) {
    struct Case {
        std::string text;
        std::int32_t width;
    };
    // Where every word fits, the lines are the font's own.
    for (const Case& c : {Case{"ab ab ab", 12}, Case{"a  b c", 9}, Case{"", 30},
                          Case{"one two three four", 40}}) {
        // Where every word fits, wrap_inside returns exactly the font's own wrap, empty text and
        // doubled spaces included.
        EXPECT_EQ(wrap_inside(font(), c.text, c.width), font().wrap(c.text, c.width)) << c.text;
    }
    // A word wider than the line is broken between characters: 14 pixels hold three.
    EXPECT_EQ(wrap_inside(font(), "xx abcdefgh", 14),
              (std::vector<std::string>{"xx", "abc", "def", "gh"}));
    // Each kana takes 4 pixels as "?", so width 4 holds one per line; above, three plain 4-pixel
    // glyphs with 1-pixel gaps fill 4 + 1 + 4 + 1 + 4 = 14, while bold ones at 5 fill 11 for two
    // and would need 17 for three.
    EXPECT_EQ(wrap_inside(font(), "\u3042\u3044\u3046", 4),  // kana draw as "?"
              (std::vector<std::string>{"\u3042", "\u3044", "\u3046"}));
    // Bold letters are a pixel wider each: 14 pixels hold two.
    EXPECT_EQ(wrap_inside(font(), "abcde", 14, true),
              (std::vector<std::string>{"ab", "cd", "e"}));
}

TEST(AlbumText, NamesTakeLettersOfAnyScriptDigitsAndAFewMarks) {
    // Letters from many scripts are accepted, along with digits, including those of other scripts,
    // and the space, apostrophe, hyphen and period.
    for (char32_t c : {U'a', U'Z', U'7', U' ', U'\'', U'-', U'.', U'\u00e9', U'\u00df',
                       U'\u0416', U'\u3042', U'\u30ab', U'\u30fc', U'\u5c71', U'\uac00',
                       U'\u0b85', U'\u0995', U'\u1200', U'\u0e40', U'\u0e32', U'\u0663',
                       U'\u03c9', U'\U00020000'})
        EXPECT_TRUE(fits_a_name(c)) << std::uint32_t(c);
    // Refused: punctuation and symbols, an emoji, 0, a value past Unicode's top, and a combining
    // accent on its own, which only type_into_name attaches to a letter.
    for (char32_t c : {U'%', U'/', U'!', U'_', U'\u00d7', U'\u00f7', U'\u3002', U'\u30fb',
                       U'\u2665', U'\U0001F431', char32_t(0), char32_t(0x110000),
                       U'\u0301', U'\u0378', U'\u2165'})
        EXPECT_FALSE(fits_a_name(c)) << std::uint32_t(c);
}

TEST(AlbumRename, MarksJoinTheLetterBeforeThem) {
    const std::string fourteen = "abcdefghijklmn";
    struct Case {
        std::string before;
        char32_t typed;
        std::string after;
    };
    // A mark joins only a letter, at most three marks on it, and adds no character, so a
    // fourteen-character name still takes a mark but not a letter, and thirteen letters with a
    // mark leave room for one more.
    const Case cases[] = {
        {"Chloe", U'\u0301', "Chloe\u0301"},
        {"\u0e19", U'\u0e34', "\u0e19\u0e34"},                 // a Thai vowel on its consonant
        {"\u304b", U'\u3099', "\u304b\u3099"},                 // kana with a voicing mark
        {"", U'\u0301', ""},                                     // nothing to carry it
        {"Mei ", U'\u0301', "Mei "},                             // nor a space
        {"Mei7", U'\u0301', "Mei7"},                             // nor a digit
        {"e\u0301\u0323\u0302", U'\u0300', "e\u0301\u0323\u0302"},  // three marks at most
        {fourteen, U'\u0301', fourteen + "\u0301"},              // a mark adds no character
        {fourteen, U'o', fourteen},
        {"abcdefghijklm\u0301", U'\u00e9', "abcdefghijklm\u0301\u00e9"},
        {"Chlo", U'\u0e40', "Chlo\u0e40"},
    };
    for (const Case& c : cases) {
        std::string name = c.before;
        // type_into_name works on the string directly, without an album.
        type_into_name(name, c.typed);
        EXPECT_EQ(name, c.after) << c.before << " + " << std::uint32_t(c.typed);
    }

    // Through the album: the accent goes in with its letter and Erase takes them out together.
    FriendlyScene scene = with_friends(1);
    scene.cards[0].name = "Chlo";
    Notes notes;
    Album album = open_album();
    album.key(AlbumKey::Rename, scene, notes);
    // Typed through the album, the accent lands on its e, and one Erase removes both.
    type(album, scene, notes, U"e\u0301");
    EXPECT_EQ(*album.rename_text(), "Chloe\u0301");
    album.key(AlbumKey::Erase, scene, notes);
    EXPECT_EQ(*album.rename_text(), "Chlo");
}

}  // namespace
}  // namespace kumiro
