/*
 * Checks the BubblePop scene through its public calls (create, update, input, key, act, restore,
 * save, status, guide and draw), plus the bare rules ready, fire and shot_points on a Game record.
 * make builds each scene from the pop fixture folder with a fixed seed, so Voroz's play repeats
 * from run to run. arrange sets a chosen board, the loaded and waiting colours, and the shots left
 * before the ceiling drops, before the user shoots with shoot_at. Time advances through run and
 * until_landed, which call update at 60 frames a second unless told otherwise.
 */
#include "core/pop/pop.hpp"

#include <gtest/gtest.h>

#include "core/pop/rules.hpp"
#include "core/scenes.hpp"
#include "tests/support/boards.hpp"
#include "tests/support/files.hpp"

namespace kumiro::pop {
namespace {

using boards::with;

// Every scene here reads its sprite sheet and font from the pop fixture folder.
const Loader read_fixture = support::folder_loader(support::fixtures_folder / "pop");

// Builds a scene with the given seed; a failed create is reported through its error text.
std::unique_ptr<BubblePop> make(std::uint64_t seed = 1) {
    auto scene = BubblePop::create(read_fixture, seed);
    EXPECT_TRUE(scene) << scene.error();
    return std::move(*scene);
}

void run(BubblePop& scene, double seconds, double step = 1.0 / 60) {
    // Steps until t reaches seconds, so the last step may run slightly past it.
    for (double t = 0; t < seconds; t += step) scene.update(step);
}

// Updates until the shot in the air has landed.
void until_landed(BubblePop& scene) {
    // Gives the shot at most 2000 frames, about 33 seconds, then fails the test if it is still in
    // the air.
    for (int i = 0; i < 2000 && scene.game().flight.has_value(); ++i) scene.update(1.0 / 60);
    ASSERT_FALSE(scene.game().flight.has_value());
}

// The user aims at a cell's centre and lets go.
void shoot_at(BubblePop& scene, Spot cell) {
    const Point c = cell_center(scene.game().board, cell.row, cell.col);
    // Holding at a point aims there and the release fires, so the shot heads for the cell's
    // centre.
    scene.input({InputKind::Hold, c.x, c.y});
    scene.input({InputKind::Release, 0, 0});
}

TEST(BubblePop, ConstructionFailuresCarryTheReadersTexts) {
    struct Case {
        std::string broken;  // the file that fails
        std::string content;
        std::string starts_with;
    };
    const Case cases[] = {
        {"sprites/pop.json", "", "/missing/sprites/pop.json: gone"},
        {"sprites/pop.json", "{\"name\": 1}", "sprite sheet: "},
        {"sprites/font.json", "", "/missing/sprites/font.json: gone"},
        {"sprites/font.json", "{\"height\": 7}", "font.json: "},
    };
    for (const Case& c : cases) {
        // Only the broken file changes. An empty content stands for a read failure, whose text
        // must come through unchanged; bad content must fail with the reader's own prefix.
        const Loader loader = [&](std::string_view path) -> std::expected<std::string, std::string> {
            if (path != c.broken) return read_fixture(path);
            if (c.content.empty()) return std::unexpected("/missing/" + std::string(path) + ": gone");
            return c.content;
        };
        const auto scene = BubblePop::create(loader, 1);
        ASSERT_FALSE(scene) << c.broken;
        // rfind with position 0 tests that the error starts with the expected text.
        EXPECT_EQ(scene.error().rfind(c.starts_with, 0), 0u) << scene.error();
    }
}

TEST(BubblePop, WantsEveryFrameWhileABubbleFliesOrFalls) {
    auto scene = make(42);
    bool flew = false, fell = false;
    for (int frame = 0; frame < 60 * 60 && !(flew && fell); ++frame) {
        scene->update(1.0 / 60);
        const bool moving = scene->game().flight.has_value() || !scene->game().fx.falling.empty();
        // Full frame rate is wanted exactly while a shot flies or pieces fall, checked on every
        // frame for up to a minute.
        EXPECT_EQ(scene->wants_full_frame_rate(), moving) << frame;
        flew = flew || scene->game().flight.has_value();
        fell = fell || !scene->game().fx.falling.empty();
    }
    EXPECT_TRUE(flew);
    EXPECT_TRUE(fell) << "a minute of Voroz's play drops some bubbles";
}

TEST(BubblePop, OpensWithVorozPlayingAFirstBoard) {
    auto scene = make();
    EXPECT_EQ(scene->game().phase, Phase::Playing);
    EXPECT_EQ(scene->game().driver, Driver::Voroz);
    EXPECT_EQ(scene->game().dealt_for, Driver::Voroz);
    EXPECT_EQ(scene->game().board_level, 6.0);
    EXPECT_EQ(scene->game().you.level, 3.0);
    EXPECT_EQ(scene->game().boards_dealt, 1u);
    EXPECT_TRUE(scene->game().loaded);
    EXPECT_FALSE(empty(scene->game().board));
    // The scene uses two images, the sheet and the font, and is 192 by 288; the icon is 16 wide
    // and comes from the sheet.
    EXPECT_EQ(scene->images(), (std::vector<std::string>{"sprites/pop.png", "sprites/font.png"}));
    EXPECT_EQ(scene->size(), (Size{192, 288}));
    const auto icon = scene->icon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->path, "sprites/pop.png");
    EXPECT_EQ(icon->width, 16u);
    // (8,100) counts as on the character and (136,100) does not.
    EXPECT_TRUE(scene->has_character(8, 100));
    EXPECT_FALSE(scene->has_character(136, 100));
    EXPECT_FALSE(scene->wants_full_frame_rate()) << "aiming takes the steady rate";

    // The scene is also reachable by its registered name, pop.
    auto registered = make_scene("pop", read_fixture, 1);
    ASSERT_TRUE(registered) << registered.error();
}

TEST(BubblePop, SavesItsRecordExactly) {
    auto scene = make();
    // The record is written with a fixed key order and levels with one decimal, even before any
    // board has been played.
    EXPECT_EQ(*scene->save(),
              R"({"best":0,"you":{"level":3.0,"boards":0,"wins":0,"pinned":false,"recent":[]},)"
              R"("voroz":{"level":6.0,"boards":0,"wins":0,"pinned":false,"recent":[]}})");
}

TEST(BubblePop, BadSavedFilesChangeNothing) {
    const std::string bad[] = {
        "",
        "{",
        R"({"best":12,"you":{"level":5.0)",
        R"({"best":12,"best":13})",
        R"({"best":12,"you":{"level":5,"level":6}})",
        R"({"best":-4})",
        R"({"best":"lots"})",
        R"({"you":{"pinned":"yes"}})",
        R"({"voroz":[1,2]})",
        R"([1,2,3])",
        "null",
        std::string(3000, '['),
    };
    // Each broken text, including 3000 unclosed brackets, must leave the record and the board
    // exactly as they were.
    for (const std::string& text : bad) {
        auto scene = make();
        const auto before = scene->save();
        const auto board = scene->game().board;
        // Refused, and said so: the host keeps such a file aside.
        EXPECT_TRUE(scene->restore(text)) << text.substr(0, 60);
        EXPECT_EQ(scene->save(), before) << text.substr(0, 60);
        EXPECT_EQ(scene->game().board, board);
    }
}

TEST(BubblePop, RestoreTakesTheRecordAndRedealsAnUntouchedFirstBoard) {
    auto scene = make();
    const std::string saved =
        R"({"voroz":{"level":1.5,"boards":9,"wins":6,"pinned":false,"recent":[true]},"extra":1,)"
        R"("best":420,"you":{"level":8.0,"pinned":true}})";
    // Key order does not matter and the unknown extra key is skipped. The untouched first board is
    // dealt again for Voroz at the restored level 1.5, which makes two boards dealt.
    EXPECT_FALSE(scene->restore(saved));  // nothing left behind
    EXPECT_EQ(scene->game().best, 420u);
    EXPECT_EQ(scene->game().you.level, 8.0);
    EXPECT_TRUE(scene->game().you.pinned);
    EXPECT_EQ(scene->game().voroz.boards, 9u);
    EXPECT_EQ(scene->game().board_level, 1.5);  // Voroz's board, dealt again at its restored level
    EXPECT_EQ(scene->game().phase, Phase::Playing);
    EXPECT_EQ(scene->game().boards_dealt, 2u);
    // A missing rating takes the defaults.
    auto fresh = make();
    // A save without voroz leaves Voroz at level 3.0, not the 6.0 the scene opens with.
    fresh->restore(R"({"best":3})");
    EXPECT_EQ(fresh->game().voroz.level, 3.0);
    EXPECT_EQ(fresh->game().best, 3u);
}

TEST(BubblePop, RestoreAfterTheFirstShotKeepsTheBoard) {
    auto scene = make();
    run(*scene, 0.25);  // the launcher loads
    // A click on the board takes over and fires at once.
    scene->input({InputKind::Click, 72, 100});
    ASSERT_EQ(scene->game().shots[std::size_t(Driver::You)], 1u);
    until_landed(*scene);
    const Board board = scene->game().board;
    // Once a shot has been fired the board is kept, and only the record changes.
    scene->restore(R"({"best":5})");
    EXPECT_EQ(scene->game().board, board);
    EXPECT_EQ(scene->game().best, 5u);
}

TEST(BubblePop, HelpPageFreezesTheGameWithoutTakingTheLauncher) {
    auto scene = make();
    // A click in the middle of the help button opens the page.
    scene->input({InputKind::Click, help_button.x + help_button.w / 2.0,
                  help_button.y + help_button.h / 2.0});
    EXPECT_TRUE(scene->game().help);
    EXPECT_EQ(scene->game().driver, Driver::Voroz);
    const auto plan = scene->game().plan.state;
    const Board board = scene->game().board;
    // Five seconds pass with Voroz's plan, the board and the air all unchanged.
    run(*scene, 5);
    EXPECT_EQ(scene->game().plan.state, plan);
    EXPECT_EQ(scene->game().board, board);
    EXPECT_FALSE(scene->game().flight.has_value());
    // Keys other than the closing ones do nothing, but the game's keys stay with the game.
    EXPECT_TRUE(scene->key(Key::Left, true, false));
    EXPECT_TRUE(scene->game().help);
    EXPECT_TRUE(scene->key(Key::Escape, true, false));
    EXPECT_FALSE(scene->game().help);
    EXPECT_TRUE(scene->key(letter_key('h'), true, false));
    EXPECT_TRUE(scene->game().help);
    scene->input({InputKind::Click, 60, 60});  // anywhere closes it
    EXPECT_FALSE(scene->game().help);
    EXPECT_EQ(scene->game().driver, Driver::Voroz);
    // The status line ends with the last input, after its final ": ".
    EXPECT_EQ(scene->status().substr(scene->status().rfind(": ") + 2), "help closed");
}

TEST(BubblePop, KeysTheGameTakesAndLeaves) {
    auto scene = make();
    struct Case {
        Key key;
        bool handled;
    };
    const Case cases[] = {{Key::Left, true},          {Key::Right, true},
                          {Key::Down, true},          {Key::Escape, false},
                          {letter_key('l'), true},    {letter_key('x'), false},
                          {letter_key('s'), false}};
    for (const Case& c : cases) {
        // Each press answers whether the game took it, then a release follows so the next press
        // starts fresh. Escape is not taken while the help page is closed.
        EXPECT_EQ(scene->key(c.key, true, false), c.handled) << std::uint32_t(c.key);
        scene->key(c.key, false, false);
    }
}

TEST(BubblePop, HoldingFireShootsOnce) {
    auto scene = make();
    // The Up key takes over from Voroz and fires at once.
    scene->arrange(with({{0, 0, 1}}), 2, 3, 9);
    EXPECT_TRUE(scene->key(Key::Up, true, false));
    EXPECT_EQ(scene->game().driver, Driver::You);
    EXPECT_EQ(scene->game().shots[std::size_t(Driver::You)], 1u);
    until_landed(*scene);
    run(*scene, 0.3);
    ASSERT_TRUE(ready(scene->game()));
    // A repeated press while the key is held fires nothing; only after a release does a new press,
    // here Space, fire again.
    scene->key(Key::Up, true, false);  // the key repeating
    EXPECT_EQ(scene->game().shots[std::size_t(Driver::You)], 1u);
    scene->key(Key::Up, false, false);
    scene->key(Key::Space, true, false);
    EXPECT_EQ(scene->game().shots[std::size_t(Driver::You)], 2u);
}

TEST(BubblePop, AimKeysSpeedUpAndShiftIsFine) {
    auto scene = make();
    scene->key(Key::Right, true, false);
    run(*scene, 0.2, 0.02);
    const double slow_start = scene->game().aim;
    run(*scene, 0.4, 0.02);
    const double later = scene->game().aim - slow_start;
    // After 0.2 s the aim has moved by slow_start. The next 0.4 s must cover more than twice that,
    // so the turn speeds up while the key is held.
    EXPECT_GT(later, 2 * slow_start);  // faster once held
    run(*scene, 5, 0.02);
    // Holding longer stops exactly at max_aim.
    EXPECT_EQ(scene->game().aim, max_aim);
    scene->key(Key::Right, false, false);
    scene->key(Key::Left, true, true);
    run(*scene, 1.0, 0.02);
    // With shift held, a second of Left moves the aim back by only 0.25.
    EXPECT_NEAR(scene->game().aim, max_aim - 0.25, 0.02);
}

TEST(BubblePop, VorozTakesBackAfterEightIdleSeconds) {
    auto scene = make();
    scene->input({InputKind::Move, 20, 20});  // a move alone does not take over
    EXPECT_EQ(scene->game().driver, Driver::Voroz);
    scene->input({InputKind::Click, 160, 200});  // the panel: takes over without firing
    EXPECT_EQ(scene->game().driver, Driver::You);
    // 7.9 s of quiet keeps the user in charge. The move then restarts the count, so 7.9 s more
    // still keeps the user, and another 0.3 s passes eight seconds.
    run(*scene, 7.9, 0.05);
    EXPECT_EQ(scene->game().driver, Driver::You);
    scene->input({InputKind::Move, 20, 20});  // while the user drives, a move counts
    run(*scene, 7.9, 0.05);
    EXPECT_EQ(scene->game().driver, Driver::You);
    run(*scene, 0.3, 0.05);
    EXPECT_EQ(scene->game().driver, Driver::Voroz);
}

TEST(BubblePop, ABigDropScoresAndSlowsTime) {
    auto scene = make();
    // Two rubies on the ceiling holding a chain of six; a third ruby pops them.
    scene->arrange(with({{0, 0, 0}, {0, 1, 0}, {1, 0, 2}, {2, 0, 3}, {3, 0, 2}, {4, 0, 3},
                         {5, 0, 2}, {6, 0, 3}, {0, 7, 4}}),
                   0, 1, 9);
    // The ruby lands at (0,2), pops three and drops the six below them. That is worth 330 at a
    // streak of 1, and because the user fired it also sets best.
    shoot_at(*scene, {0, 2});
    until_landed(*scene);
    EXPECT_EQ(scene->game().score, 330u);
    EXPECT_EQ(scene->game().best, 330u);  // the user fired
    EXPECT_EQ(scene->game().streak, 1u);
    EXPECT_GT(scene->game().fx.slow_motion, 0);
    EXPECT_GT(scene->game().fx.flash, 0);
    EXPECT_GT(scene->game().fx.cheer, 1.0);
    bool big = false;
    for (const Floater& f : scene->game().fx.floaters) big = big || f.text == "BIG DROP!";
    EXPECT_TRUE(big);
    // The landed bubble bursts at once, the other two after it.
    EXPECT_EQ(scene->game().fx.pending.size() + scene->game().fx.rings.size(), 3u);
    EXPECT_EQ(scene->game().fx.falling.size(), 6u);
    EXPECT_FALSE(ready(scene->game()));  // pops still pending
    // The board already shows the result while the effects are still playing.
    EXPECT_EQ(scene->game().board, with({{0, 7, 4}}));
}

// The rules work on a bare record: no sheet, no font, no scene.
TEST(PopRules, TheLauncherFiresOnlyWhenEverythingIsReady) {
    struct Case {
        const char* what;
        void (*spoil)(Game&);
    };
    // Each case spoils one condition on an otherwise ready game, and fire must then change
    // nothing. The ready case fires once for Voroz, puts a shot in the air and empties the
    // launcher.
    const Case cases[] = {
        {"ready", [](Game&) {}},
        {"a board sliding in", [](Game& g) { g.phase = Phase::NewBoard; }},
        {"a lost board", [](Game& g) { g.phase = Phase::Lost; }},
        {"a bubble in the air", [](Game& g) { g.flight = Flight{{{}, {0, 0}}, {}, 0, 1}; }},
        {"nothing loaded", [](Game& g) { g.loaded = false; }},
        {"still reloading", [](Game& g) { g.reload = 0.9; }},
        {"pops pending", [](Game& g) { g.fx.pending.push_back({}); }},
    };
    for (const Case& c : cases) {
        Game game;
        arrange(game, with({{0, 0, 1}}), 2, 3, 9);
        c.spoil(game);
        const bool was_flying = game.flight.has_value();
        const bool was_loaded = game.loaded;
        const bool should_fire = std::string_view(c.what) == "ready";
        EXPECT_EQ(ready(game), should_fire) << c.what;
        fire(game);
        EXPECT_EQ(game.shots[std::size_t(Driver::Voroz)], should_fire ? 1u : 0u) << c.what;
        EXPECT_EQ(game.flight.has_value(), should_fire || was_flying) << c.what;
        EXPECT_EQ(game.loaded, was_loaded && !should_fire) << c.what;
    }
}

TEST(ShotPoints, PopsFallsAndStreaks) {
    struct Case {
        std::size_t popped, dropped;
        std::uint32_t streak;
        std::uint64_t points;
    };
    // Three pops alone are worth 30, and three pops with six drops 330. A streak of 2 raises that
    // by half to 495; from a streak of 5 on it stays at three times, 990.
    const Case cases[] = {{3, 0, 1, 30}, {3, 6, 1, 330}, {3, 6, 2, 495}, {3, 6, 5, 990},
                          {3, 6, 9, 990}, {4, 1, 1, 65}, {3, 0, 3, 60}, {5, 2, 0, 110}};
    for (const Case& c : cases) {
        EXPECT_EQ(shot_points(c.popped, c.dropped, c.streak), c.points)
            << c.popped << " " << c.dropped << " x" << c.streak;
    }
}

TEST(BubblePop, TheCeilingComesDownOnScheduleButNotOnAClear) {
    auto scene = make();
    scene->arrange(with({{0, 0, 1}, {0, 7, 2}}), 3, 4, 2);
    shoot_at(*scene, {0, 3});
    until_landed(*scene);
    // The first of two shots only counts down. The second lowers the ceiling one row and restarts
    // the count at drop_every.
    EXPECT_EQ(scene->game().board.drop, 0u);
    EXPECT_EQ(scene->game().shots_left, 1u);
    run(*scene, 0.3);
    shoot_at(*scene, {0, 5});
    until_landed(*scene);
    EXPECT_EQ(scene->game().board.drop, 1u);
    EXPECT_EQ(scene->game().shots_left, scene->game().tuning.drop_every);

    auto clearing = make();
    // Here the only shot left clears the board, so the ceiling stays up.
    clearing->arrange(with({{0, 0, 1}, {0, 1, 1}}), 1, 4, 1);
    shoot_at(*clearing, {0, 2});
    until_landed(*clearing);
    EXPECT_TRUE(empty(clearing->game().board));
    EXPECT_EQ(clearing->game().board.drop, 0u);
    EXPECT_EQ(clearing->game().phase, Phase::Cleared);
    // Clearing adds 1000 to the pop's 30. 2.6 s later a new board is dealt and the score is kept.
    EXPECT_EQ(clearing->game().score, 30u + 1000u);
    const auto dealt = clearing->game().boards_dealt;
    run(*clearing, 2.6);
    EXPECT_EQ(clearing->game().boards_dealt, dealt + 1);
    EXPECT_EQ(clearing->game().score, 1030u);  // clearing keeps the score
}

// A user's run scoring 30, then a shot that brings the ceiling down past the line.
void lose_a_scoring_run(BubblePop& scene) {
    Board deep;
    // Column 0 is filled from row 0 to row 15 in alternating colours 0 and 1.
    for (int r = 0; r <= 15; ++r) deep.grid[r][0] = {1, std::uint8_t(r % 2)};
    // Loaded colour 5 joins the two bubbles at (0,3) and (0,4) for 30 points.
    scene.arrange(with({{0, 0, 1}, {0, 3, 5}, {0, 4, 5}}), 5, 2, 9);
    shoot_at(scene, {0, 5});
    until_landed(scene);
    ASSERT_EQ(scene.game().score, 30u);
    run(scene, 0.3);
    // With one shot left, the shot at (0,6) brings the ceiling down a row and pushes the row-15
    // bubble past the line.
    scene.arrange(deep, 4, 4, 1);
    shoot_at(scene, {0, 6});
    until_landed(scene);
    ASSERT_EQ(scene.game().phase, Phase::Lost);
}

TEST(BubblePop, ALostBoardShattersAndStartsTheScoreOver) {
    auto scene = make();
    lose_a_scoring_run(*scene);
    const auto dealt = scene->game().boards_dealt;
    // 1.2 s after the loss the board is empty and its pieces are falling. 1.8 s later a new board
    // comes, with the score back at 0 and best kept at 30.
    run(*scene, 1.2);
    EXPECT_TRUE(empty(scene->game().board));
    EXPECT_FALSE(scene->game().fx.falling.empty());
    run(*scene, 1.8);
    EXPECT_EQ(scene->game().boards_dealt, dealt + 1);
    EXPECT_EQ(scene->game().score, 0u);
    EXPECT_EQ(scene->game().best, 30u);
}

TEST(BubblePop, ANewBoardWhileALostOneGreysOutEndsThatRun) {
    auto scene = make();
    lose_a_scoring_run(*scene);
    const Rating counted = scene->game().you;
    run(*scene, 0.5);
    // Three seconds on, the user's boards count has not moved, so the loss is counted only once.
    scene->act("new_board");
    // The lost score is not carried into the next board, and the loss counts once.
    EXPECT_EQ(scene->game().score, 0u);
    EXPECT_EQ(scene->game().best, 30u);
    run(*scene, 3.0);
    EXPECT_EQ(scene->game().score, 0u);
    EXPECT_EQ(scene->game().you.boards, counted.boards);
}

TEST(BubblePop, MenuActions) {
    auto scene = make();
    EXPECT_EQ(scene->actions().size(), 5u);
    EXPECT_EQ(scene->actions()[1].label, "Set Up a Big Drop");
    // big_drop deals a HangingGarden board and sweeps the old one away as falling pieces, without
    // counting a loss for Voroz.
    scene->act("big_drop");
    EXPECT_EQ(scene->game().shape, Shape::HangingGarden);
    EXPECT_EQ(scene->game().phase, Phase::NewBoard);
    EXPECT_FALSE(scene->game().fx.falling.empty());
    EXPECT_EQ(scene->game().boards_dealt, 2u);
    EXPECT_EQ(scene->game().voroz.boards, 0u);  // a sweep is not a loss
    // harder raises the user's level by one and pins it, announcing the next board's level; adapt
    // unpins it again.
    scene->act("harder");
    EXPECT_EQ(scene->game().you.level, 4.0);
    EXPECT_TRUE(scene->game().you.pinned);
    EXPECT_EQ(scene->game().fx.floaters.back().text, "NEXT BOARD: 4");
    scene->act("adapt");
    EXPECT_FALSE(scene->game().you.pinned);
    EXPECT_NE(scene->status().find("last input: menu: adapt"), std::string::npos);
}

TEST(BubblePop, StatusLine) {
    auto scene = make();
    scene->input({InputKind::Click, 160, 200});
    const std::string s = scene->status();
    // After the panel click the user drives. The line starts with the driver and board number,
    // then gives Voroz's dealt level and tuning, the wins, the score and the last input.
    const std::string start = "you | board 1 (";
    EXPECT_EQ(s.rfind(start, 0), 0u) << s;
    EXPECT_NE(s.find("| level 6.0 dealt to Voroz: 5 colors, drop every 5, kindness 0.00, guide "
                     "230, clock off | won 0/0 | "),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("| score 0 best 0 | last input: click on the panel"), std::string::npos) << s;
    auto fresh = make();
    // A fresh scene is driven by Voroz, and its line leads with auto and the skill.
    EXPECT_EQ(fresh->status().rfind("auto (skill 0.", 0), 0u) << fresh->status();
}

TEST(BubblePop, CheatSheet) {
    auto scene = make();
    // The guide is plain text: sections under dashed headings, with each input followed by an
    // arrow line.
    const std::string g = scene->guide();
    EXPECT_EQ(g.rfind("BUBBLE POP CHEAT SHEET\n", 0), 0u);
    EXPECT_NE(g.find("PLAYING\n-------\nClick\n    -> You're playing"), std::string::npos);
    EXPECT_NE(g.find("Down, or click the waiting bubble\n    -> Swap it with the one in the launcher."),
              std::string::npos);
    EXPECT_NE(g.find("MENU\n----\nNew Board\n    -> Sweeps this one away."), std::string::npos);
}

// Voroz plays on its own for a while: every landing leaves no floating bubble, the ceiling
// keeps its schedule, scores only grow within a run, and every finished board is followed by
// a new one.
TEST(BubblePop, VorozPlaysWholeBoardsKeepingTheRules) {
    auto scene = make(42);
    std::uint64_t finished = 0;
    bool was_flying = false;
    std::uint32_t left_before = scene->game().shots_left;
    std::uint64_t drop_before = scene->game().board.drop;
    std::uint64_t score_before = 0;
    std::uint64_t dealt_before = scene->game().boards_dealt;
    Phase phase_before = scene->game().phase;
    // Six minutes of frames at 60 a second.
    for (int frame = 0; frame < 60 * 60 * 6; ++frame) {
        scene->update(1.0 / 60);
        const bool flying = scene->game().flight.has_value();
        // A new deal resets what the next landing is compared with; after a lost board the score
        // must start at 0.
        if (scene->game().boards_dealt != dealt_before) {
            if (phase_before == Phase::Lost) {
                EXPECT_EQ(scene->game().score, 0u);
            }
            dealt_before = scene->game().boards_dealt;
            drop_before = 0;
            left_before = scene->game().shots_left;
            score_before = scene->game().score;
        } else if (was_flying && !flying) {
            ASSERT_TRUE(loose(scene->game().board).empty());
            if (!empty(scene->game().board)) {
                if (left_before <= 1) {
                    EXPECT_EQ(scene->game().board.drop, drop_before + 1);
                    EXPECT_EQ(scene->game().shots_left, scene->game().tuning.drop_every);
                } else {
                    EXPECT_EQ(scene->game().board.drop, drop_before);
                    EXPECT_EQ(scene->game().shots_left, left_before - 1);
                }
            }
            EXPECT_GE(scene->game().score, score_before);
            const auto gained = scene->game().score - score_before;
            EXPECT_TRUE(gained == 0 || gained >= 30) << gained;
            if (scene->game().phase == Phase::Cleared || scene->game().phase == Phase::Lost)
                ++finished;
        }
        // A board turns Lost only with danger above lost_above.
        if (phase_before != scene->game().phase && scene->game().phase == Phase::Lost) {
            EXPECT_GT(danger(scene->game().board), lost_above);
        }
        drop_before = scene->game().board.drop;
        left_before = scene->game().shots_left;
        score_before = scene->game().score;
        phase_before = scene->game().phase;
        was_flying = flying;
        EXPECT_EQ(scene->game().best, 0u);  // the user never played
    }
    // At least three boards finish, all counted for Voroz and none for the user.
    EXPECT_GE(finished, 3u);
    EXPECT_EQ(scene->game().you.boards, 0u);
    EXPECT_GE(scene->game().voroz.boards, 3u);
}

TEST(BubblePop, DrawsEveryLayerWithoutSurprises) {
    auto scene = make(3);
    DrawList list;
    for (int frame = 0; frame < 600; ++frame) {
        scene->update(1.0 / 60);
        scene->draw(list);
        ASSERT_FALSE(list.empty());
        for (const Draw& d : list) {
            ASSERT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
            if (d.kind == DrawKind::Sprite) {
                // Sprites may use only image 0 or 1, the sheet and the font.
                ASSERT_LE(d.image, 1u);
            }
        }
    }
    // The background's first band and the help page's veil.
    EXPECT_EQ(list.front().kind, DrawKind::Fill);
    EXPECT_EQ(list.front().w, 192);
    scene->key(letter_key('h'), true, false);
    scene->draw(list);
    bool veil = false;
    for (const Draw& d : list) veil = veil || (d.kind == DrawKind::Fill && d.alpha == 225 && d.w == 192);
    EXPECT_TRUE(veil);
}

}  // namespace
}  // namespace kumiro::pop
