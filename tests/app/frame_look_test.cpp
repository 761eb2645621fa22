// The rules around a frame: what makes two frames look the same, how often frames come, where
// the pause mark goes and which corner pixels are cleared where the blend is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "app/rules/corners.hpp"
#include "app/rules/frame_look.hpp"
#include "app/rules/frame_rate.hpp"
#include "app/rules/pause_mark.hpp"

namespace kumiro {
namespace {

// Builds a FrameLook for a list. The stamp callback knows only canvas 2, with the given version,
// so every other canvas is missing and a new version counts as new canvas pixels.
FrameLook look(const DrawList& list, double scale = 1, std::uint64_t version = 1) {
    FrameLook out;
    const CanvasStamps stamps = [version](std::uint64_t index) -> std::optional<CanvasStamp> {
        if (index != 2) return std::nullopt;
        return CanvasStamp{version, 4, 3};
    };
    look_of(out, list, scale, stamps, "status", Framing{});
    return out;
}

TEST(FrameLook, EntriesCompareAsTheyLandInPixels) {
    // The sprite at x 10.2 and the fill at 0.4 are placed so that small moves either stay inside
    // their pixel or cross into the next.
    const Draw sprite = Draw::sprite(3, Rect{1, 2, 3, 4}, 10.2, 5.0);
    const Draw fill = Draw::fill(1, 2, 3, 255, 0.4, 0.4, 5, 5);
    const DrawList base{sprite, fill, Draw::canvas_at(2, 1, 1)};
    struct Case {
        const char* what;
        std::function<void(Draw&)> change;
        std::size_t entry;
        bool same;
    };
    // Each case changes one entry and says whether the look should still compare equal.
    const std::vector<Case> cases = {
        {"moved within the same pixel", [](Draw& d) { d.x = 10.4; }, 0, true},
        {"moved to the next pixel", [](Draw& d) { d.x = 10.6; }, 0, false},
        {"another image", [](Draw& d) { d.image = 4; }, 0, false},
        {"another source", [](Draw& d) { d.source.w = 2; }, 0, false},
        {"mirrored", [](Draw& d) { d.flip = FlipHorizontal; }, 0, false},
        {"tinted", [](Draw& d) { d.blue = 254; }, 0, false},
        {"fainter", [](Draw& d) { d.alpha = 254; }, 0, false},
        {"a fill that grew", [](Draw& d) { d.w = 5.5; }, 1, false},
        {"a fill recoloured", [](Draw& d) { d.red = 9; }, 1, false},
        {"a fill nudged within its pixel", [](Draw& d) { d.y = 0.1; }, 1, true},
        {"a canvas moved", [](Draw& d) { d.y = 2; }, 2, false},
        {"another canvas (one the scene lacks)", [](Draw& d) { d.canvas = 5; }, 2, false},
    };
    // The base look is built once; each case copies the list and changes a single entry.
    const FrameLook before = look(base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList changed = base;
        c.change(changed[c.entry]);
        // 10.2 and 10.4 land in the same pixel but 10.6 does not, so positions are not compared by
        // truncation. Image, source, flip, tint, alpha, fill size, fill colour and canvas each
        // count.
        EXPECT_EQ(look(changed) == before, c.same);
    }
    // A canvas's new pixels and a whole scale's finer steps count too.
    EXPECT_NE(look(base, 1, 2), before);
    // At scale 2, 10.2 and 10.4 become 20.4 and 20.8, which fall in different output pixels, so
    // the look depends on the scale.
    DrawList nudged = base;
    nudged[0].x = 10.4;
    EXPECT_NE(look(nudged, 2), look(base, 2));
}

TEST(FrameLook, TheFramingCounts) {
    const DrawList list{Draw::fill(1, 2, 3, 255, 0, 0, 5, 5)};
    FrameLook a, b;
    look_of(a, list, 1, {}, "one", Framing{});
    look_of(b, list, 1, {}, "two", Framing{});
    EXPECT_EQ(a, b) << "a status not shown is no part of the picture";
    Framing shown;
    shown.status_shown = true;
    // Once the status is shown, its text is part of the look.
    look_of(a, list, 1, {}, "one", shown);
    look_of(b, list, 1, {}, "two", shown);
    EXPECT_NE(a, b);
    // Each other framing field, namely output size, corner radius, device pixels and pause,
    // changes the look on its own.
    for (const auto& change : std::vector<std::function<void(Framing&)>>{
             [](Framing& f) { f.output_width = 7; }, [](Framing& f) { f.output_height = 7; },
             [](Framing& f) { f.corner_radius = 7; }, [](Framing& f) { f.device_pixels = 2; },
             [](Framing& f) { f.paused = true; }}) {
        Framing other = shown;
        change(other);
        look_of(b, list, 1, {}, "one", other);
        EXPECT_NE(a, b);
    }
}

TEST(FrameLook, OneEntryPerListEntryEvenForAMissingCanvas) {
    const DrawList list{Draw::canvas_at(9, 0, 0), Draw::fill(1, 1, 1, 255, 0, 0, 1, 1)};
    // Canvas 9 has no stamp, yet it still gets an entry with alpha 0, so entries stay aligned with
    // positions in the list.
    const FrameLook l = look(list);
    ASSERT_EQ(l.entries.size(), 2u);
    EXPECT_EQ(l.entries[0].alpha, 0);
    EXPECT_EQ(l.entries[1].kind, DrawKind::Fill);
}

TEST(FrameLook, TheSharedPrefixEndsAtTheFirstChange) {
    const DrawList list{Draw::fill(1, 1, 1, 255, 0, 0, 1, 1), Draw::fill(2, 2, 2, 255, 0, 0, 1, 1),
                        Draw::fill(3, 3, 3, 255, 0, 0, 1, 1)};
    DrawList changed = list;
    changed[1].x = 4;
    // shared_prefix counts the leading entries that compare equal.
    EXPECT_EQ(shared_prefix(look(list).entries, look(list).entries), 3u);
    EXPECT_EQ(shared_prefix(look(list).entries, look(changed).entries), 1u);
    // A list that is a prefix of the other shares its whole length.
    EXPECT_EQ(shared_prefix(look(list).entries, look(DrawList(list.begin(), list.begin() + 2)).entries), 2u);
    EXPECT_EQ(shared_prefix({}, look(list).entries), 0u);
}

TEST(FrameLook, TheChangedAreaHoldsWhereWhatChangedWasAndIsAndWholeStretchedEntries) {
    // Makes a fill entry that covers the given rectangle.
    const auto at = [](float x, float y, float w, float h) {
        PlacedEntry e;
        e.kind = DrawKind::Fill;
        e.at = {x, y, w, h};
        return e;
    };
    // Makes a sprite whose drawn width can differ from its source width, and which can be flipped.
    const auto sprite = [](float x, float y, int w, int h, float drawn_w, std::uint8_t flip) {
        PlacedEntry e;
        e.source_w = w;
        e.source_h = h;
        e.flip = flip;
        e.at = {x, y, drawn_w, float(h)};
        return e;
    };
    const PlacedEntry sky = at(0, 0, 40, 30);
    const PlacedEntry cat = sprite(10, 10, 4, 4, 4, FlipNone);
    const PlacedEntry cat_on = sprite(12, 10, 4, 4, 4, FlipNone);
    const PlacedEntry big = sprite(20, 20, 4, 4, 8, FlipNone);   // drawn twice as wide
    const PlacedEntry left = sprite(14, 9, 4, 4, 4, FlipHorizontal);
    PlacedEntry dimmer = cat;
    dimmer.alpha = 100;
    struct Case {
        const char* what;
        std::vector<PlacedEntry> before, now;
        PixelArea want;
    };
    // Areas are x, y, w, h in whole output pixels of a 40 by 30 picture.
    const Case cases[] = {
        {"nothing changed", {sky, cat}, {sky, cat}, {}},
        {"a step: where it was and where it is", {sky, cat}, {sky, cat_on}, {10, 10, 6, 4}},
        {"a change of look in place", {sky, cat}, {sky, dimmer}, {10, 10, 4, 4}},
        {"an entry more: everywhere", {sky}, {sky, cat}, {0, 0, 40, 30}},
        {"off the picture: held inside it", {at(-5, -5, 8, 8)}, {at(-6, -5, 8, 8)}, {0, 0, 3, 3}},
        {"wholly off the picture: nothing", {at(50, 50, 4, 4)}, {at(51, 50, 4, 4)}, {}},
        {"a fraction of a pixel counts whole", {at(1.5f, 2, 1, 1)}, {at(1.5f, 3, 1, 1)}, {1, 2, 2, 2}},
        // A flipped sprite the change reaches is redrawn whole, and the area grows to it.
        {"a flipped sprite reached", {sky, cat, left}, {sky, cat_on, left}, {10, 9, 8, 5}},
        // A stretched sprite the change does not reach stays out.
        {"a stretched sprite not reached", {sky, cat, big}, {sky, cat_on, big}, {10, 10, 6, 4}},
        {"a stretched sprite reached",
         {sky, sprite(19, 19, 2, 2, 2, FlipNone), big},
         {sky, sprite(18, 19, 2, 2, 2, FlipNone), big},
         {18, 19, 10, 5}},
    };
    // Worked through: the cat moving from 10–14 to 12–16 gives 10–16, width 6. A different entry
    // count gives the whole picture. -6–3 clipped to the picture is 0–3. A fill at 1.5–2.5 covers
    // pixels 1 and 2. The flipped sprite at 14–18 by 9–13 meets the 10–16 area, which then grows
    // to 10–18 by 9–14. The stretched sprite at 20–28 is met only in the last case, where 18–21
    // grows to 18–28 by 19–24.
    for (const Case& c : cases)
        EXPECT_EQ(changed_area(c.before, c.now, 40, 30), c.want) << c.what;
}

TEST(FrameRate, FullRateOnlyForFastMotionOrADragAndTheScenesOwnRateWhenCalm) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Motion motion;
        bool dragging;
        double display;
        double calm_rate;
        double interval;
    };
    // Steady motion alone gives 1/STEADY_RATE and calm motion gives the scene's calm rate. Fast
    // motion or a drag follows the display, but never runs below STEADY_RATE. A display rate that
    // is zero, negative or NaN gives FALLBACK_DISPLAY_RATE.
    const std::vector<Case> cases = {
        {Motion::Steady, false, 144, CALM_RATE, 1 / STEADY_RATE},
        {Motion::Calm, false, 144, CALM_RATE, 1 / CALM_RATE},
        {Motion::Calm, false, 144, 15, 1.0 / 15},  // a fractal's drift
        {Motion::Calm, true, 75, CALM_RATE, 1.0 / 75},  // a drag is never calm
        {Motion::Fast, false, 144, CALM_RATE, 1.0 / 144},
        {Motion::Steady, true, 75, CALM_RATE, 1.0 / 75},
        {Motion::Fast, true, 60, CALM_RATE, 1.0 / 60},
        {Motion::Fast, false, 0, CALM_RATE, 1 / FALLBACK_DISPLAY_RATE},
        {Motion::Fast, false, -5, CALM_RATE, 1 / FALLBACK_DISPLAY_RATE},
        {Motion::Fast, false, nan, CALM_RATE, 1 / FALLBACK_DISPLAY_RATE},
        {Motion::Fast, false, 24, CALM_RATE, 1 / STEADY_RATE},  // a slow display never slows
        // A scene's calm rate is held between the slowest and the steady rate.
        {Motion::Calm, false, 60, 0, 1 / SLOWEST_CALM_RATE},
        {Motion::Calm, false, 60, -3, 1 / SLOWEST_CALM_RATE},
        {Motion::Calm, false, 60, 120, 1 / STEADY_RATE},
        {Motion::Calm, false, 60, inf, 1 / STEADY_RATE},
        {Motion::Calm, false, 60, nan, 1 / CALM_RATE},
    };
    // The calm rate is held between SLOWEST_CALM_RATE and STEADY_RATE: 0 and -3 give the slowest
    // rate, 120 and infinity the steady rate, and NaN falls back to CALM_RATE.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(frame_interval(c.motion, c.dragging, c.display, c.calm_rate), c.interval)
            << int(c.motion) << " " << c.dragging << " " << c.display << " " << c.calm_rate;
}

TEST(FrameRate, AFrameAfterALongWaitIsUpdatedInStepsTheSceneTakesWhole) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double seconds;
        double longest;
        std::uint32_t steps;
    };
    for (const Case c : {Case{0, 0.05, 1}, Case{-1, 0.05, 1}, Case{nan, 0.05, 1},
                         Case{1 / STEADY_RATE, 0.05, 1},
                         // a steady frame a few milliseconds late is still one update
                         Case{1 / STEADY_RATE + 0.004, 0.05, 1}, Case{0.05, 0.05, 1},
                         Case{0.05 + 1e-6, 0.05, 2}, Case{1 / CALM_RATE, 0.05, 5},
                         Case{1 / CALM_RATE, 0.1, 3}, Case{1 / CALM_RATE, 0.25, 1},
                         Case{3600, 0.25, MOST_STEPS},
                         // a longest step that makes no sense counts as a steady frame
                         Case{0.1, 0, 3}, Case{0.1, -1, 3}, Case{0.1, nan, 3}}) {
        // The wait is divided by the longest step and rounded up, so 0.05 s is one step and 0.05 s
        // plus a microsecond is two. A zero, negative or NaN wait is one step, and a very long
        // wait stops at MOST_STEPS.
        const std::uint32_t steps = update_steps(c.seconds, c.longest);
        EXPECT_EQ(steps, c.steps) << c.seconds << " / " << c.longest;
        // No step longer than the scene takes unless the wait was very long.
        if (c.seconds > 0 && steps < MOST_STEPS && c.longest > 0) {
            EXPECT_LE(c.seconds / steps, c.longest + 1e-12) << c.seconds;
        }
    }
}

TEST(PauseMark, CentredInsideTheWindowAtEveryScale) {
    for (const std::uint32_t n : {1u, 2u, 3u}) {
        SCOPED_TRACE(n);
        const std::int32_t w = 256 * std::int32_t(n), h = 192 * std::int32_t(n);
        // n is the device scale, and the window grows with it.
        const PauseMark mark = pause_mark(w, h, n);
        const MarkRect& middle = mark.badge[0];
        // The middle piece is centred on the window, with halving in integers.
        EXPECT_EQ(middle.x + middle.w / 2, w / 2);
        EXPECT_EQ(middle.h, PAUSE_BADGE * std::int32_t(n));
        // The bars sit inside the badge, apart, and mirror each other about the middle.
        for (const MarkRect& bar : mark.bars) {
            // Each bar starts at or after the end of the left piece and ends at or before the
            // start of the right piece, so both bars lie over the middle piece.
            EXPECT_GE(bar.x, mark.badge[1].x + mark.badge[1].w);
            EXPECT_LE(bar.x + bar.w, mark.badge[2].x);
            EXPECT_GT(bar.y, middle.y);
            EXPECT_LT(bar.y + bar.h, middle.y + middle.h);
        }
        // The gap between the bars scales with n, as the badge height does.
        EXPECT_EQ(mark.bars[1].x - (mark.bars[0].x + mark.bars[0].w), PAUSE_BAR_GAP * std::int32_t(n));
        // When the two bars are equally wide, this equality makes the margins on either side of
        // the pair equal.
        EXPECT_EQ(mark.bars[0].x - middle.x + mark.bars[0].w, middle.x + middle.w - mark.bars[1].x);
        // The three pieces of the badge do not overlap (a translucent badge stays even).
        EXPECT_EQ(mark.badge[1].x + mark.badge[1].w, middle.x);
        EXPECT_EQ(middle.x + middle.w, mark.badge[2].x);
    }
}

TEST(Corners, CutoutsAreThePixelsTheDiscCoversLessThanHalfOf) {
    const std::int32_t r = 10;
    const auto mask = corner_mask(r);
    // corner_cutouts returns a list of pixels of an r by r corner.
    const auto cut = corner_cutouts(r);
    ASSERT_FALSE(cut.empty());
    // The outermost pixel (0, 0) comes first.
    EXPECT_EQ(cut.front(), (CornerPixel{0, 0}));
    for (std::int32_t y = 0; y < r; ++y)
        for (std::int32_t x = 0; x < r; ++x) {
            const bool listed = std::find(cut.begin(), cut.end(), CornerPixel{x, y}) != cut.end();
            // A pixel is listed exactly when its mask alpha is below 128, so the cutouts and the
            // mask agree on which pixels lie mostly outside the disc.
            EXPECT_EQ(listed, mask[std::size_t(y * r + x) * 4 + 3] < 128) << x << ", " << y;
        }
    // Radius 0 gives no cutouts, just as it gives an empty mask.
    EXPECT_TRUE(corner_cutouts(0).empty());
}

}  // namespace
}  // namespace kumiro
