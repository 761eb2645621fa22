/*
 * Tests AnimPlayer stepping through timed frame lists. Each test picks an animation with play or
 * start, feeds update elapsed seconds, and checks the step index, the milliseconds spent in that
 * step, the finished flag and the frame name. The sheet is passed to every update and frame call
 * rather than stored, so the same player can be read against different sheets.
 */
#include "core/anim.hpp"

#include <gtest/gtest.h>

namespace kumiro {
namespace {

// "go" is 100 + 50 = 150 ms long and loops only when asked. "blink" has two 0 ms steps. "empty"
// has no steps at all.
Sheet two_step_sheet(bool loop) {
    Sheet sheet;
    sheet.anims["go"] = Anim{{{"a", 100}, {"b", 50}}, loop};
    sheet.anims["blink"] = Anim{{{"open", 0}, {"shut", 0}, {"open", 3}}, false};
    sheet.anims["empty"] = Anim{};
    return sheet;
}

TEST(AnimPlayer, AdvancesThroughSteps) {
    struct Case {
        bool loop;
        std::vector<double> updates;
        std::size_t index;
        double time_ms;
        bool finished;
    };
    // update takes seconds while time_ms counts milliseconds inside the current step. Last case:
    // 120 ms plus 1,000,000 ms is 1,000,120 ms, and 1,000,120 − 6667 × 150 = 70, so the player is
    // 70 ms into step "a".
    const Case cases[] = {
        {true, {0.26}, 1, 10, false},        // 260 - 100 - 50 - 100
        {false, {0.26}, 1, 110, true},       // 260 - 100 - 50, stays on the last step
        {false, {0.26, 5.0}, 1, 110, true},  // finished: further updates change nothing
        {true, {0.099}, 0, 99, false},
        {true, {0.1}, 1, 0, false},  // a step ends exactly at its length
        {true, {0.15}, 0, 0, false},
        {true, {0.05, 0.05, 0.05}, 0, 0, false},  // small steps add up like one big one
        {false, {0.149}, 1, 49, false},
        {true, {0.04, 3600 * 24 * 365.0}, 0, 40, false},  // a year of whole cycles
        {true, {0.12, 1000.0}, 0, 70, false},  // mid-cycle, then a long pause
    };
    for (const auto& c : cases) {
        const Sheet sheet = two_step_sheet(c.loop);
        AnimPlayer player;
        player.play("go");
        for (double dt : c.updates) player.update(sheet, dt);
        // Each case is labelled by its first update so a failure shows which row broke.
        EXPECT_EQ(player.index, c.index) << c.updates.front();
        EXPECT_NEAR(player.time_ms, c.time_ms, 1e-6) << c.updates.front();
        EXPECT_EQ(player.finished, c.finished) << c.updates.front();
        EXPECT_EQ(player.frame(sheet), c.index == 0 ? "a" : "b");
    }
}

// Each 0 ms step waits until a full millisecond has passed. Half a millisecond stays on "open",
// and the second half reaches "shut". One more millisecond lands on step 2 with no time carried
// over.
TEST(AnimPlayer, AZeroMillisecondStepLastsOneMillisecond) {
    const Sheet sheet = two_step_sheet(false);
    AnimPlayer player;
    player.play("blink");
    player.update(sheet, 0.0005);
    EXPECT_EQ(player.index, 0u);
    player.update(sheet, 0.0005);
    EXPECT_EQ(player.index, 1u);
    EXPECT_EQ(player.frame(sheet), "shut");
    player.update(sheet, 0.001);
    EXPECT_EQ(player.index, 2u);
    EXPECT_NEAR(player.time_ms, 0, 1e-9);
}

// play with the current name changes nothing, so calling it every frame keeps the step reached
// after 120 ms (20 ms into "b"). A different name resets every field.
TEST(AnimPlayer, PlayRestartsOnlyOnANewName) {
    const Sheet sheet = two_step_sheet(true);
    AnimPlayer player;
    player.play("go");
    player.update(sheet, 0.12);
    for (int frame = 0; frame < 3; ++frame) player.play("go");
    EXPECT_EQ(player.index, 1u);
    EXPECT_NEAR(player.time_ms, 20, 1e-9);

    player.play("blink");
    EXPECT_EQ(player.name, "blink");
    EXPECT_EQ(player.index, 0u);
    EXPECT_EQ(player.time_ms, 0);
    EXPECT_FALSE(player.finished);
    EXPECT_TRUE(std::holds_alternative<anim::FromSheet>(player.source));
}

// Unlike play, start resets the run even for the same name. Afterwards exactly 100 ms ends step
// "a".
TEST(AnimPlayer, StartClearsAFinishedRun) {
    const Sheet sheet = two_step_sheet(false);
    AnimPlayer player;
    player.play("go");
    player.update(sheet, 1);
    ASSERT_TRUE(player.finished);
    player.start("go", anim::FromSheet{});
    EXPECT_FALSE(player.finished);
    EXPECT_EQ(player.index, 0u);
    player.update(sheet, 0.1);
    EXPECT_EQ(player.frame(sheet), "b");
}

// A name with no animation, or one with no steps, shows the name itself as the frame and never
// advances.
TEST(AnimPlayer, UnknownNamesShowAsFrames) {
    const Sheet sheet = two_step_sheet(true);
    AnimPlayer player;
    player.play("sit");  // a frame name, not an animation
    player.update(sheet, 1);
    EXPECT_EQ(player.frame(sheet), "sit");
    EXPECT_EQ(player.index, 0u);
    player.play("empty");
    player.update(sheet, 1);
    EXPECT_EQ(player.frame(sheet), "empty");
}

// The steps come from the player, not the sheet: 70 ms over a 60 ms loop is 10 ms into "up". A
// still frame ignores time entirely.
TEST(AnimPlayer, CarriedStepsAndStillFrames) {
    const Sheet sheet;  // has nothing: the player brings its own steps
    AnimPlayer player;
    player.start("wave", anim::Steps{{{"up", 30}, {"down", 30}}, true});
    player.update(sheet, 0.07);
    EXPECT_EQ(player.frame(sheet), "up");
    EXPECT_NEAR(player.time_ms, 10, 1e-9);

    player.start("pose", anim::Still{"crouch"});
    player.update(sheet, 10);
    EXPECT_EQ(player.frame(sheet), "crouch");
    EXPECT_EQ(player.index, 0u);
    EXPECT_EQ(player.time_ms, 0);
}

// Read through the shorter sheet, the step index lies past its one step, so frame falls back to
// the name. The longer sheet still reads step 1.
TEST(AnimPlayer, AShorterSheetDoesNotReadPastItsSteps) {
    const Sheet long_sheet = two_step_sheet(false);
    Sheet short_sheet;
    short_sheet.anims["go"] = Anim{{{"only", 10}}, false};
    AnimPlayer player;
    player.play("go");
    player.update(long_sheet, 0.12);
    ASSERT_EQ(player.index, 1u);
    player.update(short_sheet, 1);
    EXPECT_EQ(player.frame(short_sheet), "go");
    EXPECT_EQ(player.frame(long_sheet), "b");
}

}  // namespace
}  // namespace kumiro
