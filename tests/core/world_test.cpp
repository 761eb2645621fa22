/*
 * Tests World, which hosts one scene and adds a font, a queue of notes and an album of friends on
 * top. World::host takes a FakeScene that records inputs, update time and calls, and serves queued
 * news, labels, cards and hints. The hosted helper keeps a raw pointer so tests can set those
 * fields after the world owns the scene. The tests pin down draw order (scene, label shadows and
 * glyphs, notes, album page), when input reaches the scene, how notes age, fade and wrap, and how
 * call_a_friend picks a card from a seed.
 */
#include "core/world.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <string>

#include "core/scenes.hpp"
#include "tests/support/files.hpp"
#include "tests/support/scenes.hpp"

namespace kumiro {

namespace {

std::string font_fixture() {
    return support::fixture_text("font/valid.json");
}

// A scene that records what the world asks of it.
class FakeScene : public support::InertScene {
public:
    std::vector<std::string> images() const override { return {"a.png", "b.png"}; }
    Size size() const override { return {100, 60}; }
    void input(const Input& event) override { inputs.push_back(event); }
    void update(double seconds) override { updated += seconds; }
    void draw(DrawList& list) override {
        // The list is cleared first, so anything the world adds must be appended after the scene
        // draws. Tests recognise this single fill by its red value of 1.
        list.clear();
        list.push_back(Draw::fill(1, 2, 3, 255, 0, 0, 100, 60));
    }
    std::vector<Card> friends() const override { return cards; }
    std::string call(std::uint64_t id) override {
        calls.push_back(id);
        return call_reply;
    }
    // Hands out one queued message per call and nullopt once empty. Tests show the world drains
    // all of them in one update.
    std::optional<std::string> news() override {
        if (pending_news.empty()) return std::nullopt;
        std::string text = pending_news.front();
        pending_news.pop_front();
        return text;
    }
    std::vector<Label> labels() const override { return scene_labels; }
    std::optional<std::uint64_t> last_friend() const override { return last; }
    std::vector<Hint> friend_hints() const override { return hints; }

    std::vector<Input> inputs;
    double updated = 0;
    std::vector<Card> cards;
    std::vector<std::uint64_t> calls;
    // A non-empty default, so every call adds a note unless a test empties it.
    std::string call_reply = "Here comes Mochi!";
    std::deque<std::string> pending_news;
    std::vector<Label> scene_labels;
    std::optional<std::uint64_t> last;
    std::vector<Hint> hints;
};

Loader loader_with_font(std::string font_json) {
    return support::texts_loader({{"sprites/font.json", std::move(font_json)}}, "/assets/");
}

Loader loader_without_font() {
    return support::texts_loader({}, "/assets/");
}

struct Hosted {
    World world;
    FakeScene* scene;
};

Hosted hosted(const Loader& loader = loader_with_font(font_fixture())) {
    auto scene = std::make_unique<FakeScene>();
    // The pointer is taken before the unique_ptr moves into the world, so tests can still reach
    // the fake. It is used only while the Hosted holding that world lives.
    FakeScene* raw = scene.get();
    return Hosted{World::host("fake", std::move(scene), loader), raw};
}

Card card(std::uint64_t id) {
    Card c;
    c.id = id;
    c.name = "Friend " + std::to_string(id);
    return c;
}

TEST(WorldOpen, UnknownKeyFailsWithoutTouchingTheAssets) {
    struct Case {
        std::string key;
        std::string error;
    };
    const Case cases[] = {
        {"moon", R"(no scene called "moon")"},
        {"", R"(no scene called "")"},
        {"Street", R"(no scene called "Street")"},
        {"a\"b\\c", R"(no scene called "a\"b\\c")"},
    };
    for (const Case& c : cases) {
        // Counts loader calls so the test shows an unknown key is refused before any asset is
        // read. The loader would fail every read anyway.
        int reads = 0;
        const Loader counting =
            [&reads](std::string_view) -> std::expected<std::string, std::string> {
            ++reads;
            return std::unexpected("no");
        };
        const auto world = World::open(c.key, counting, "/assets", 1);
        ASSERT_FALSE(world) << c.key;
        EXPECT_EQ(world.error(), c.error);
        // The last case shows that no_scene_called escapes quotes and backslashes inside the key.
        EXPECT_EQ(world.error(), no_scene_called(c.key));
        EXPECT_EQ(reads, 0);
    }
}

TEST(WorldOpen, BuildsRegisteredScenesAndPassesTheirErrorsOnUnchanged) {
    // Fractals draws its pictures itself and needs no asset files but the font.
    const auto world = World::open("fractals", loader_with_font(font_fixture()), "/assets", 7);
    ASSERT_TRUE(world) << world.error();
    EXPECT_EQ(world->key(), "fractals");
    ASSERT_TRUE(world->font());
    ASSERT_FALSE(world->image_names().empty());
    // The font sheet is appended after the scene's own images, so the font's image index is the
    // last index of image_names.
    EXPECT_EQ(world->image_names().back(), "sprites/font.png");
    EXPECT_EQ(world->font()->image(), world->image_names().size() - 1);
    EXPECT_EQ(world->image_names().size(), world->scene().images().size() + 1);

    // Bubble Pop cannot start without its sprite sheet; the world says what the scene said.
    const Loader nothing = loader_without_font();
    const auto pop = World::open("pop", nothing, "/assets", 7);
    const auto direct = make_scene("pop", nothing, 7);
    ASSERT_FALSE(pop);
    ASSERT_FALSE(direct);
    EXPECT_EQ(pop.error(), direct.error());
}

TEST(WorldOpen, FontImageComesAfterTheScenesOwnOnlyWhenTheFontReads) {
    struct Case {
        const char* what;
        Loader loader;
        bool has_font;
    };
    const Case cases[] = {
        {"good font", loader_with_font(font_fixture()), true},
        {"no font file", loader_without_font(), false},
        {"malformed font", loader_with_font(R"({"height": 9, "glyphs": {"a": [0, 0]}})"), false},
        {"not json", loader_with_font("height 9"), false},
    };
    // A font file that is missing, malformed or not JSON leaves the world without a font and
    // without the extra image, yet hosting still succeeds.
    for (const Case& c : cases) {
        const Hosted h = hosted(c.loader);
        EXPECT_EQ(h.world.key(), "fake");
        EXPECT_EQ(h.world.font().has_value(), c.has_font) << c.what;
        if (c.has_font) {
            EXPECT_EQ(h.world.image_names(),
                      (std::vector<std::string>{"a.png", "b.png", "sprites/font.png"}));
            EXPECT_EQ(h.world.font()->image(), 2u);
        } else {
            EXPECT_EQ(h.world.image_names(), (std::vector<std::string>{"a.png", "b.png"}))
                << c.what;
        }
        EXPECT_FALSE(h.world.album_open());
        EXPECT_FALSE(h.world.renaming());
        EXPECT_TRUE(h.world.notes().items().empty());
    }
}

TEST(WorldLabels, AreClampedInsideTheSceneWithAShadowFirst) {
    // "ab" is 8 pixels wide; the scene is 100 × 60.
    struct Case {
        double lx, ly;
        double x, y;
    };
    const Case cases[] = {
        {50, 30, 46, 19},  {50.5, 30, 47, 19},  // 46.5 rounds away from zero
        {0, 30, 1, 19},                         // left edge held at 1
        {100, 30, 91, 19},                      // right edge held at w − 1: 91 + 8 = 99
        {50, 5, 46, 1},                         // too close to the top
        {50, 12.5, 46, 2},                      // 1.5 rounds up
        {50, 11.4, 46, 1},
    };
    // The cases show the text left is lx minus half the 8-pixel width (50 → 46), rounded half away
    // from zero and held between 1 and width − 1. The top is ly − 11 (30 → 19), held at least 1,
    // so 12.5 gives 1.5, which rounds to 2.
    for (const Case& c : cases) {
        Hosted h = hosted();
        h.scene->scene_labels = {Label{"ab", c.lx, c.ly}};
        DrawList list;
        h.world.draw(list);
        ASSERT_EQ(list.size(), 5u);  // the scene's fill, two shadow glyphs, two glyphs
        EXPECT_EQ(list[0].kind, DrawKind::Fill);
        const Draw& shadow = list[1];
        const Draw& text = list[3];
        EXPECT_EQ(text.x, c.x) << c.lx << "," << c.ly;
        EXPECT_EQ(text.y, c.y) << c.lx << "," << c.ly;
        EXPECT_EQ(shadow.x, c.x + 1);
        EXPECT_EQ(shadow.y, c.y + 1);
        EXPECT_EQ(shadow.alpha, 170);
        EXPECT_EQ((std::array{shadow.red, shadow.green, shadow.blue}),
                  (std::array<std::uint8_t, 3>{16, 24, 40}));
        EXPECT_EQ(text.alpha, 255);
        EXPECT_EQ((std::array{text.red, text.green, text.blue}),
                  (std::array<std::uint8_t, 3>{255, 246, 226}));
        // Each glyph of "ab" is 4 wide, so the second glyph starts 4 to the right of the first.
        EXPECT_EQ(list[4].x, c.x + 4);
    }
}

TEST(WorldLabels, ALabelWiderThanTheSceneStartsAtTheLeftMargin) {
    Hosted h = hosted();
    h.scene->scene_labels = {Label{std::string(30, 'a'), 50, 30}};  // 119 pixels
    DrawList list;
    h.world.draw(list);
    ASSERT_GT(list.size(), 31u);
    // Index 31 is the first text glyph, after the fill and 30 shadow glyphs. A label too wide to
    // fit keeps its left edge at 1 rather than the right-edge limit.
    EXPECT_EQ(list[31].x, 1);
}

TEST(WorldDraw, WithoutAFontOnlyTheSceneDraws) {
    Hosted h = hosted(loader_without_font());
    h.scene->scene_labels = {Label{"ab", 50, 30}};
    h.scene->pending_news = {"Hello"};
    h.world.update(0.1);
    DrawList list;
    h.world.draw(list);
    // Without a font, the world adds nothing to the list, yet news is still drained into the
    // notes.
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(h.world.notes().items().size(), 1u);
}

TEST(Notes, PushIgnoresEmptyAndWaitingTexts) {
    Notes notes;
    // Empty text and text equal to a note already waiting are dropped, and each new note starts at
    // age 0.
    for (const char* text : {"One", "", "Two", "One", "Two", "Three"}) notes.push(text);
    ASSERT_EQ(notes.items().size(), 3u);
    EXPECT_EQ(notes.items()[0].text, "One");
    EXPECT_EQ(notes.items()[2].text, "Three");
    EXPECT_EQ(notes.items()[2].age, 0);
}

TEST(WorldNotes, NewsIsDrainedAndOnlyTheOldestAges) {
    Hosted h = hosted();
    h.scene->pending_news = {"First", "Second", "First"};
    // The duplicate "First" is dropped. First ends at age 1.0, not 0, so news is taken in before
    // the notes age. Only the front note ages, so Second stays at 0.
    h.world.update(1.0);
    EXPECT_EQ(h.scene->updated, 1.0);
    ASSERT_EQ(h.world.notes().items().size(), 2u);
    EXPECT_EQ(h.world.notes().items()[0].age, 1.0);
    EXPECT_EQ(h.world.notes().items()[1].age, 0.0);

    h.world.update(3.5);  // exactly 4.5: still showing
    ASSERT_EQ(h.world.notes().items().size(), 2u);
    h.world.update(0.25);  // past 4.5: gone, the next one starts from where it stands
    ASSERT_EQ(h.world.notes().items().size(), 1u);
    EXPECT_EQ(h.world.notes().items()[0].text, "Second");
    EXPECT_EQ(h.world.notes().items()[0].age, 0.0);
    h.world.update(0.5);
    EXPECT_EQ(h.world.notes().items()[0].age, 0.5);
}

TEST(WorldNotes, DoNotAgeWhileTheAlbumIsOpen) {
    Hosted h = hosted();
    h.scene->pending_news = {"Here comes Mochi!"};
    h.world.update(2.0);
    h.world.toggle_album();
    for (int i = 0; i < 10; ++i) h.world.update(1.0);
    EXPECT_EQ(h.scene->updated, 12.0);  // the scene itself keeps running
    ASSERT_EQ(h.world.notes().items().size(), 1u);
    EXPECT_EQ(h.world.notes().items()[0].age, 2.0);

    // News that arrives meanwhile still queues.
    h.scene->pending_news = {"Second"};
    h.world.update(1.0);
    EXPECT_EQ(h.world.notes().items().size(), 2u);

    h.world.toggle_album();
    h.world.update(1.0);
    // Aging resumes from 2.0 only after the album closes, and the note that arrived meanwhile
    // waits behind it.
    EXPECT_EQ(h.world.notes().items()[0].age, 3.0);
}

TEST(WorldNotes, NeitherLabelsNorNotesShowWhileTheAlbumIsOpen) {
    Hosted h = hosted();
    h.scene->pending_news = {"Hello"};
    h.scene->scene_labels = {Label{"ab", 50, 30}};
    h.world.update(1.0);
    DrawList closed;
    h.world.draw(closed);
    h.world.toggle_album();
    DrawList open;
    h.world.draw(open);
    const auto has = [](const DrawList& list, auto match) {
        return std::any_of(list.begin(), list.end(), match);
    };
    // Position 46, 19 is where the clamping test places the first glyph of "ab" at 50, 30.
    const auto label_glyph = [](const Draw& d) {
        return d.kind == DrawKind::Sprite && d.x == 46 && d.y == 19;
    };
    // Note boxes are the only fills in this colour, so it tells them apart from the scene's fill
    // and the album page.
    const auto note_box = [](const Draw& d) {
        return d.kind == DrawKind::Fill && d.red == 30 && d.green == 24 && d.blue == 40;
    };
    EXPECT_TRUE(has(closed, label_glyph));
    EXPECT_TRUE(has(closed, note_box));
    EXPECT_FALSE(has(open, label_glyph));
    EXPECT_FALSE(has(open, note_box));
    // The page covers the scene, which still draws first.
    ASSERT_GT(open.size(), 2u);
    EXPECT_EQ(open[0].red, 1);
    EXPECT_EQ((std::array{open[1].x, open[1].y, open[1].w, open[1].h}),
              (std::array{0.0, 0.0, 100.0, 60.0}));
}

TEST(NotesDraw, FadesAndSlidesInThenOut) {
    const auto font = Font::from_json(font_fixture(), 0);
    ASSERT_TRUE(font);
    struct Case {
        double age;
        double top;
        std::uint8_t box_alpha;
        std::uint8_t text_alpha;
    };
    // The cases fit t rising from 0 to 1 over the first 0.25 s and falling back over the last 0.6
    // s before 4.5. Box alpha is 200·t, text alpha is 255·t rounded, and top is 2 + 3·t. At 4.125,
    // t = 0.375 / 0.6 = 0.625, which gives 125, 159 and 3.875.
    const Case cases[] = {
        {0.0, 2.0, 0, 0},     {0.125, 3.5, 100, 128},   {0.25, 5.0, 200, 255},
        {2.0, 5.0, 200, 255}, {4.125, 3.875, 125, 159}, {4.5, 2.0, 0, 0},
    };
    for (const Case& c : cases) {
        Notes notes;
        notes.push("ab");
        notes.age(c.age);
        DrawList list;
        notes.draw(list, *font, 100);
        // "ab" is 8 wide: the box is 20 × 14, centred at 40, with its corners cut.
        ASSERT_EQ(list.size(), 4u) << c.age;
        const Draw& across = list[0];
        const Draw& down = list[1];
        EXPECT_EQ(across.kind, DrawKind::Fill);
        // The cut corners come from two overlapping fills. One is a pixel narrower on each side at
        // full height; the other is full width but a pixel shorter at top and bottom.
        EXPECT_EQ((std::array{across.x, across.w, across.h}), (std::array{41.0, 18.0, 14.0}));
        EXPECT_NEAR(across.y, c.top, 1e-9) << c.age;
        EXPECT_EQ((std::array{down.x, down.w, down.h}), (std::array{40.0, 20.0, 12.0}));
        EXPECT_NEAR(down.y, c.top + 1, 1e-9) << c.age;
        EXPECT_EQ((std::array{across.red, across.green, across.blue}),
                  (std::array<std::uint8_t, 3>{30, 24, 40}));
        EXPECT_EQ(across.alpha, c.box_alpha) << c.age;
        EXPECT_EQ(down.alpha, c.box_alpha) << c.age;
        // The text is centred in the box, 40 + (20 − 8) / 2 = 46, and sits 2 below its top,
        // rounded.
        EXPECT_EQ(list[2].x, 46);
        EXPECT_EQ(list[2].y, std::round(c.top + 2));
        EXPECT_EQ(list[2].alpha, c.text_alpha) << c.age;
        EXPECT_EQ((std::array{list[2].red, list[2].green, list[2].blue}),
                  (std::array<std::uint8_t, 3>{255, 240, 226}));
    }
}

TEST(WorldNotes, StartBelowABandTheHostDrawsOverTheTop) {
    struct Case {
        double covered;
        double box_top;  // fully faded in
    };
    // The fully faded-in box sits 5 below the covered band, and never above 5 when the band is
    // zero or negative. Covering 9.5 gives 14.5, which lands at 15.
    const Case cases[] = {{0, 5}, {7, 12}, {9.5, 15}, {14, 19}, {-3, 5}};
    for (const Case& c : cases) {
        Hosted h = hosted();
        h.world.note("Hello");
        h.world.update(1.0);
        h.world.set_covered_top(c.covered);
        DrawList list;
        h.world.draw(list);
        double top = 1e9;
        for (const Draw& d : list)
            if (d.kind == DrawKind::Fill && d.red == 30 && d.green == 24 && d.blue == 40)
                top = std::min(top, d.y);
        EXPECT_EQ(top, c.box_top) << c.covered;
        EXPECT_GE(top, c.covered) << "the note shows whole below the band";
    }
}

TEST(NotesDraw, LongNotesWrapIntoLinesTenPixelsApart) {
    const auto font = Font::from_json(font_fixture(), 0);
    ASSERT_TRUE(font);
    Notes notes;
    // Six words of 8 pixels are 68 wide: more than the 60 a 100-wide scene allows.
    notes.push("ab ab ab ab ab ab");
    notes.age(1.0);
    DrawList list;
    notes.draw(list, *font, 101);
    // Two box fills, ten glyphs for the five "ab" of the first line, and two for the second line.
    // Spaces add width but no draw command.
    ASSERT_EQ(list.size(), 2u + 10u + 2u);
    // The widest line, "ab ab ab ab ab", is 56: the box is 68 × 24, left at 16.5 → 17.
    EXPECT_EQ(list[1].x, 17);
    EXPECT_EQ(list[1].w, 68);
    EXPECT_EQ(list[0].h, 24);
    EXPECT_EQ(list[2].x, 23);  // 22.5 rounds away from zero
    EXPECT_EQ(list[2].y, 7);
    // The first glyph of the second line sits 10 below the first line and is centred on its own
    // width: 17 + (68 − 8) / 2 = 47.
    EXPECT_EQ(list[12].x, 47);
    EXPECT_EQ(list[12].y, 17);
}

TEST(WorldInput, GoesToTheSceneUnlessTheAlbumIsOpen) {
    Hosted h = hosted();
    h.world.input(Input{InputKind::Click, 3.5, 4.5});
    ASSERT_EQ(h.scene->inputs.size(), 1u);
    EXPECT_EQ(h.scene->inputs[0].kind, InputKind::Click);
    EXPECT_EQ(h.scene->inputs[0].x, 3.5);
    EXPECT_EQ(h.scene->inputs[0].y, 4.5);

    h.world.toggle_album();
    ASSERT_EQ(h.scene->inputs.size(), 2u);  // the Leave that ends any gesture
    for (InputKind kind :
         {InputKind::Leave, InputKind::Move, InputKind::Click, InputKind::DoubleClick,
          InputKind::Hold, InputKind::Drag, InputKind::Release})
        h.world.input(Input{kind, 1, 1});
    // While the album is open, no kind of input reaches the scene, a Leave included.
    EXPECT_EQ(h.scene->inputs.size(), 2u);
}

TEST(WorldAlbum, OpensAfterALeaveAtTheLastFriendAndClosesClean) {
    Hosted h = hosted();
    h.scene->cards = {card(10), card(20), card(30)};
    h.scene->last = 30;
    h.scene->inputs.clear();
    // Opening sends the scene one Leave at 0, 0, then selects the card whose id matches
    // last_friend: id 30 is index 2.
    h.world.toggle_album();
    ASSERT_EQ(h.scene->inputs.size(), 1u);
    EXPECT_EQ(h.scene->inputs[0].kind, InputKind::Leave);
    EXPECT_EQ(h.scene->inputs[0].x, 0);
    EXPECT_EQ(h.scene->inputs[0].y, 0);
    EXPECT_TRUE(h.world.album_open());
    EXPECT_EQ(h.world.album().selected(), 2u);

    h.world.album_key(AlbumKey::Rename);
    EXPECT_TRUE(h.world.renaming());
    // Closing ends a rename or a let-go confirmation but keeps the selection for the next opening.
    h.world.toggle_album();
    EXPECT_FALSE(h.world.album_open());
    EXPECT_FALSE(h.world.renaming());
    EXPECT_EQ(h.world.album().selected(), 2u);

    h.world.toggle_album();
    h.world.album_key(AlbumKey::LetGo);
    EXPECT_TRUE(h.world.album().confirming());
    h.world.toggle_album();
    EXPECT_FALSE(h.world.album().confirming());
}

TEST(WorldAlbum, AHelpPageClosedByKeyReturnsOnlyAtAFriend) {
    struct Case {
        std::optional<std::uint64_t> last;
        bool help_again;
    };
    for (const Case& c : {Case{20, true}, Case{std::nullopt, false}}) {
        Hosted h = hosted();
        h.scene->cards = {card(10), card(20)};
        h.scene->hints = {{"Befriend", "Double-click anyone."}};
        h.scene->last = c.last;
        h.world.toggle_album();
        h.world.album_key(AlbumKey::Help);
        h.world.album_key(AlbumKey::Close);
        EXPECT_FALSE(h.world.album_open());
        h.world.toggle_album();
        EXPECT_TRUE(h.world.album_open());
        // Reopening returns to the help page only when the scene reports a last friend.
        EXPECT_EQ(h.world.album().helping(h.world.scene()), c.help_again);
    }
}

TEST(WorldAlbum, ClicksAndDoubleClicksPressItsButtons) {
    Hosted h = hosted();
    h.scene->cards = {card(10), card(20), card(30)};
    h.world.toggle_album();
    ASSERT_EQ(h.world.album().selected(), 0u);
    // "›" is the square 28 pixels from the right edge of the 100-wide scene.
    h.world.input(Input{InputKind::Click, 79, 15});
    EXPECT_EQ(h.world.album().selected(), 1u);
    // A double click presses the button once, like a click, so the selection moves by just one
    // card.
    h.world.input(Input{InputKind::DoubleClick, 79, 15});
    EXPECT_EQ(h.world.album().selected(), 2u);
    for (InputKind kind : {InputKind::Move, InputKind::Hold, InputKind::Drag, InputKind::Release})
        h.world.input(Input{kind, 79, 15});
    EXPECT_EQ(h.world.album().selected(), 2u);
    EXPECT_EQ(h.scene->inputs.size(), 1u);  // only the Leave

    // Call calls the selected card's id, closes the album and shows the scene's reply as a note.
    h.world.album_key(AlbumKey::Call);
    EXPECT_EQ(h.scene->calls, std::vector<std::uint64_t>{30});
    EXPECT_FALSE(h.world.album_open());
    ASSERT_EQ(h.world.notes().items().size(), 1u);
    EXPECT_EQ(h.world.notes().items()[0].text, "Here comes Mochi!");
}

TEST(WorldAlbum, WithoutAFontItOpensButDrawsAndHearsNothing) {
    Hosted h = hosted(loader_without_font());
    h.scene->cards = {card(10), card(20)};
    h.world.toggle_album();
    EXPECT_TRUE(h.world.album_open());
    h.world.input(Input{InputKind::Click, 79, 15});
    // Without a font, the open album ignores clicks and draws nothing, yet still keeps input from
    // the scene until it is closed.
    EXPECT_EQ(h.world.album().selected(), 0u);
    EXPECT_EQ(h.scene->inputs.size(), 1u);
    DrawList list;
    h.world.draw(list);
    EXPECT_EQ(list.size(), 1u);
    h.world.toggle_album();
    h.world.input(Input{InputKind::Click, 79, 15});
    EXPECT_EQ(h.scene->inputs.size(), 2u);
}

TEST(WorldAlbum, ItsClockRunsOpenOrClosed) {
    Hosted h = hosted();
    h.world.update(0.25);
    h.world.toggle_album();
    h.world.update(0.5);
    // The album's clock counts every update, whether it is open or closed, so 0.25 + 0.5 = 0.75.
    EXPECT_EQ(h.world.album().clock(), 0.75);
    EXPECT_EQ(h.scene->updated, 0.75);
}

TEST(CallAFriend, PicksByTheSeedAndShowsTheReply) {
    struct Case {
        std::vector<std::uint64_t> ids;
        std::uint64_t seed;
        std::vector<std::uint64_t> calls;
        std::string note;
    };
    // With n cards, the card at seed mod n is called: 4 mod 3 = 1 gives id 20, and 9 mod 3 = 0
    // gives 10. With no cards, nothing is called and a hint note appears instead.
    const Case cases[] = {
        {{}, 5, {}, "No friends here yet. Double-click someone to make friends."},
        {{42}, 0, {42}, "Here comes Mochi!"},
        {{42}, 12345, {42}, "Here comes Mochi!"},
        {{42}, ~std::uint64_t(0), {42}, "Here comes Mochi!"},
        {{10, 20, 30}, 4, {20}, "Here comes Mochi!"},
        {{10, 20, 30}, 9, {10}, "Here comes Mochi!"},
        {{10, 20, 30}, 1ull << 40, {20}, "Here comes Mochi!"},  // 2^40 mod 3 = 1
    };
    for (const Case& c : cases) {
        Hosted h = hosted();
        for (std::uint64_t id : c.ids) h.scene->cards.push_back(card(id));
        h.world.call_a_friend(c.seed);
        EXPECT_EQ(h.scene->calls, c.calls) << c.seed;
        ASSERT_EQ(h.world.notes().items().size(), 1u);
        EXPECT_EQ(h.world.notes().items()[0].text, c.note);
    }
}

TEST(CallAFriend, AnEmptyReplyAddsNoNote) {
    Hosted h = hosted();
    h.scene->cards = {card(1)};
    h.scene->call_reply = "";
    h.world.call_a_friend(0);
    // The call still happens, but Notes drops empty text, so the empty reply shows nothing.
    EXPECT_EQ(h.scene->calls.size(), 1u);
    EXPECT_TRUE(h.world.notes().items().empty());
}

}  // namespace
}  // namespace kumiro
