/*
 * Exercises the Fractals state through its public calls: seeding, entering rooms, the dissolve
 * between pictures, ripples and sparks, fixed-step updates, the autopilot, pointer and menu input,
 * the dive's history and re-aiming, and the status text. Almost every test builds a Fractals from
 * a fixed seed so its random draws repeat, drives it with update, input, act or compute, and then
 * reads its fields directly. Order matters here: enter resets transition to 0, so a test that
 * wants only the new room's picture must set transition to 1 after entering.
 */
#include "core/fractal/fractal.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace kumiro {
namespace {

// A fixed seed makes each Fractals::seeded call draw the same numbers, which the tests that
// compare two instances rely on.
constexpr std::uint64_t seed = 77;

// Where a root shows on screen: the inverse of the Newton view.
Point on_screen(const Fractals& f, Complex p) {
    // Treats the view as multiplying the screen offset from the centre by the complex number e + f
    // i. Dividing by it means multiplying by the conjugate and dividing by e² + f². The view is
    // built at the current clock with no ripples, so the result changes if f.clock changes.
    const Mapper m = newton_view(f.clock, {});
    const double s2 = m.e * m.e + m.f * m.f;
    return {(m.e * p.re + m.f * p.im) / s2 + screen_centre_x,
            (m.e * p.im - m.f * p.re) / s2 + screen_centre_y};
}

// Entering a different room starts a dissolve at 0. Forcing transition to 1 lets compute paint the
// new room alone. For Julia, enter does nothing, because seeded already starts there.
Fractals in_room(Room room, std::uint64_t s = seed) {
    Fractals f = Fractals::seeded(s);
    f.enter(room);
    f.transition = 1;
    return f;
}

TEST(Fractals, StartsFromItsSeed) {
    const Fractals f = Fractals::seeded(seed);
    // The expected values come from a separate Rng seeded with the same derived seed, read in the
    // order palette, phase, dive target. Changing the order of the draws in seeding breaks these
    // checks.
    Rng rng(seed ^ 0xF4AC7A1);
    EXPECT_EQ(f.palette, rng.below(6));
    EXPECT_EQ(f.previous_palette, f.palette);
    EXPECT_EQ(f.autopilot_phase, rng.unit());
    EXPECT_EQ(f.dive_target_index, rng.below(6));
    EXPECT_EQ(f.room, Room::Julia);
    EXPECT_EQ(f.julia_c, (Complex{-0.8, 0.156}));
    EXPECT_EQ(f.last_input, "none");
    EXPECT_EQ(f.last_input_time, -20);
    // A version of 1 shows that seeding already computed a frame, which is why picture and map are
    // filled before any update.
    EXPECT_EQ(f.version, 1u);  // one frame computed
    EXPECT_EQ(f.images.names(), std::vector<std::string>{"sprites/font.png"});
    EXPECT_EQ(f.picture.size(), std::size_t(screen_width) * screen_height * 4);
    EXPECT_EQ(f.picture[3], 255);
    EXPECT_EQ(f.map.size(), 64u * 48 * 4);
    EXPECT_EQ(f.map[3], 225);
}

// Over 24 seeds the set of counts must hold both 3 and 4, so the draw cannot be stuck on one
// count. Every root lies on radius 0.9, starts at age 0 and has a speed in [0.12, 0.30).
TEST(Fractals, NewRootsAreThreeOrFourOnACircle) {
    std::set<std::size_t> counts;
    for (std::uint64_t s = 1; s <= 24; ++s) {
        Fractals f = Fractals::seeded(s);
        f.new_roots();
        counts.insert(f.roots.size());
        ASSERT_TRUE(f.roots.size() == 3 || f.roots.size() == 4) << s;
        for (const Root& r : f.roots) {
            EXPECT_NEAR(std::hypot(r.position.re, r.position.im), 0.9, 1e-12);
            EXPECT_GE(r.speed, 0.12);
            EXPECT_LT(r.speed, 0.30);
            EXPECT_EQ(r.age, 0);
        }
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{3, 4}));
}

// One update first moves time_in_room and old_picture away from their starting values, so a
// re-entry that reset them would show. The Rng state proves that no random number was drawn.
TEST(Fractals, EnteringTheSameRoomDoesNothing) {
    Fractals f = Fractals::seeded(seed);
    f.update(0.05);
    const auto old = f.old_picture;
    const std::uint64_t state = f.rng.state();
    f.enter(Room::Julia);
    EXPECT_EQ(f.transition, 1);
    EXPECT_EQ(f.old_picture, old);
    EXPECT_EQ(f.rng.state(), state);
    EXPECT_DOUBLE_EQ(f.time_in_room, 0.05);
}

// enter copies what was shown into old_picture. With transition at 0, the composited picture is
// still exactly that copy.
TEST(Fractals, EnteringANewRoomDissolvesFromWhatWasShown) {
    Fractals f = Fractals::seeded(seed);
    const auto shown = f.picture;
    f.enter(Room::Newton);
    EXPECT_EQ(f.old_picture, shown);
    EXPECT_EQ(f.transition, 0);
    EXPECT_EQ(f.time_in_room, 0);
    // Right after the change the dissolve has not begun: the old picture is still shown.
    f.compute();
    EXPECT_EQ(f.picture, shown);
}

TEST(Fractals, DissolveSweepsFromLeftToRight) {
    Fractals f = Fractals::seeded(seed);
    f.enter(Room::Newton);
    // At x = 0 the bar is 0.8, so only Bayer cells 13 to 15 keep the old pixel (3 of 16). At the
    // right edge the bar is 0.2, so cells 3 to 15 keep it (13 of 16). The new picture therefore
    // covers more of the left than the right.
    f.transition = 0.5;  // the front: (B + 0.5) / 16 > 0.8 − 0.6 x / 256 keeps the old pixel
    f.compute();
    // Copying roots and relax makes fresh paint the same Newton picture as f's new layer, so any
    // pixel that differs can only come from the dissolve.
    Fractals fresh = in_room(Room::Newton);
    fresh.roots = f.roots;
    fresh.relax = f.relax;
    fresh.compute();
    // Samples every third row and fifth column to stay quick, and compares all four bytes of each
    // pixel.
    for (int y = 0; y < screen_height; y += 3) {
        for (int x = 0; x < screen_width; x += 5) {
            const std::size_t at = (std::size_t(y) * screen_width + std::size_t(x)) * 4;
            const bool keeps_old = dither_threshold(x, y) > 0.8 - 0.6 * x / double(screen_width);
            const auto& want = keeps_old ? f.old_picture : fresh.picture;
            ASSERT_TRUE(std::equal(want.begin() + std::ptrdiff_t(at),
                                   want.begin() + std::ptrdiff_t(at + 4),
                                   f.picture.begin() + std::ptrdiff_t(at)))
                << x << "," << y;
        }
    }
}

// Over 20 seeds, entering Dive must pick a target index different from the one seeding drew. The
// centre, width and direction reset to the opening view, and there is no history.
TEST(Fractals, EachDiveHeadsForADifferentTarget) {
    for (std::uint64_t s = 1; s <= 20; ++s) {
        Fractals f = Fractals::seeded(s);
        const std::size_t before = f.dive_target_index;
        f.enter(Room::Dive);
        EXPECT_NE(f.dive_target_index, before);
        EXPECT_EQ(f.dive_target, dive_targets[f.dive_target_index]);
        EXPECT_EQ(f.dive_centre, (Complex{-0.6, 0}));
        EXPECT_EQ(f.dive_width, 3.2);
        EXPECT_EQ(f.going, Going::In);
        EXPECT_FALSE(f.dive_has_history);
    }
}

TEST(Fractals, AFifthRippleDropsTheOldest) {
    Fractals f = Fractals::seeded(seed);
    // max_ripples + 1 ripples are made at x = 0, 10, 20 and so on. The one at x = 0 is dropped, so
    // the front starts at 10.
    for (std::size_t i = 0; i <= max_ripples; ++i) f.ripple(10.0 * double(i), 20, 3);
    ASSERT_EQ(f.ripples.size(), max_ripples);
    EXPECT_EQ(f.ripples.front().x, 10);
    EXPECT_EQ(f.ripples.back().x, 10.0 * double(max_ripples));
    // Sparks are not trimmed along with ripples: each ripple adds 18, and all of them remain.
    ASSERT_EQ(f.sparks.size(), (max_ripples + 1) * 18);
    const Ramp ramp = f.steps().ramp;
    for (const Fleck& s : f.sparks) {
        const double speed = std::hypot(s.velocity.x, s.velocity.y);
        EXPECT_GE(speed, 30 - 1e-9);
        EXPECT_LT(speed, 110);
        EXPECT_GE(s.life, 0.4);
        EXPECT_LT(s.life, 0.9);
        // Each spark takes its colour from the current ramp.
        EXPECT_NE(std::find(ramp.begin(), ramp.end(), s.colour), ramp.end());
    }
}

TEST(Fractals, ToScreenUndoesAtForTurnedAndShiftedViews) {
    // Covers a turned Newton view (clock 7.5), a Julia view, a turned dive view and the map. The
    // test points include both corners and a fractional point.
    const Mapper views[] = {
        newton_view(7.5, {}),
        julia_view(40, {}),
        dive_view({-0.743, 0.131}, 0.002, 1.1, {}),
        map_view(),
    };
    for (const Mapper& m : views) {
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {screen_centre_x, screen_centre_y},
                                   {200.5, 17.25}, {m.width, m.height}}) {
            const ScreenPoint back = m.to_screen(m.at(x, y));
            EXPECT_NEAR(back.x, x, 1e-6) << m.width << " " << x << "," << y;
            EXPECT_NEAR(back.y, y, 1e-6) << m.width << " " << x << "," << y;
        }
    }
}

TEST(Fractals, RipplesBendTheViewOnlyBehindTheirFront) {
    Mapper m = julia_view(0, {});
    const Complex plain = m.at(150, 96);
    // The two inline figures put the front 150 pixels out per unit of the third field. At 22
    // pixels from the centre, the point lies outside a 15-pixel front and inside a 30-pixel one.
    m.ripples = {{128, 96, 0.1, 5}};  // front at 15 pixels: (150, 96) is 22 away
    EXPECT_EQ(m.at(150, 96), plain);
    m.ripples = {{128, 96, 0.2, 5}};  // front at 30 pixels
    EXPECT_NE(m.at(150, 96), plain);
    // The push is along the line from the centre: here horizontal only. With θ = 0, plane
    // im is unchanged.
    EXPECT_EQ(m.at(150, 96).im, plain.im);
}

TEST(Update, ALateFrameMovesInShortStepsAndALongStallIsClamped) {
    // A fifth of a second is four steps of a twentieth, painted once: the same springs and
    // the same picture as four frames of a twentieth.
    Fractals late = Fractals::seeded(seed);
    Fractals steady = Fractals::seeded(seed);
    // The states must match exactly, not just nearly, so one long update must run the very same
    // 0.05 steps and paint only after the last of them.
    late.update(0.2);
    for (int i = 0; i < 4; ++i) steady.update(0.05);
    EXPECT_DOUBLE_EQ(late.clock, 0.2);
    EXPECT_EQ(late.julia_c, steady.julia_c);
    EXPECT_EQ(late.julia_velocity, steady.julia_velocity);
    EXPECT_EQ(late.picture, steady.picture);
    // Longer stalls are clamped.
    late.update(5);
    // A five-second stall advances the clock by longest_update only.
    EXPECT_DOUBLE_EQ(late.clock, 0.2 + longest_update);
    late.update(-1);  // a clock that went backwards changes nothing
    EXPECT_DOUBLE_EQ(late.clock, 0.2 + longest_update);
}

TEST(Update, OnlyTheAutopilotsDriftIsCalm) {
    // The baseline is calm: the dissolve is done, the colours are fully faded in and Julia is not
    // swinging. Each case copies this state and stirs one thing.
    Fractals f = Fractals::seeded(seed);
    f.transition = 1;
    f.palette_mix = 1;
    f.julia_velocity = {};
    EXPECT_TRUE(f.calm());
    struct Case {
        const char* what;
        void (*stir)(Fractals&);
    };
    const Case cases[] = {
        {"a ripple", [](Fractals& g) { g.ripple(50, 50, 1); }},
        {"a root held", [](Fractals& g) { g.dragging = 0; }},
        {"a dissolve", [](Fractals& g) { g.transition = 0.5; }},
        {"new colours fading in", [](Fractals& g) { g.palette_mix = 0.5; }},
        {"a quick swing", [](Fractals& g) { g.julia_velocity = {0.5, 0}; }},
        {"a click to dive to", [](Fractals& g) { g.click_target_present = true; }},
        {"the pointer steering", [](Fractals& g) {
             g.pointer_present = true;
             g.last_input_time = g.clock;
         }},
    };
    for (const Case& c : cases) {
        Fractals g = f;
        c.stir(g);
        EXPECT_FALSE(g.calm()) << c.what;
    }
    // A pointer resting in the window long enough no longer steers.
    Fractals resting = f;
    resting.pointer_present = true;
    // Sixty seconds without input counts as resting, even with the pointer inside the window.
    resting.last_input_time = resting.clock - 60;
    EXPECT_TRUE(resting.calm());
}

TEST(Update, OldRipplesAndSparksGo) {
    Fractals f = Fractals::seeded(seed);
    f.ripple(50, 50, 3);
    f.ripple(60, 60, 3);
    // Ages are set just short of their ends, so one 0.05 step carries them over. The second ripple
    // and the spark at age 0 stay.
    f.ripples[0].age = 2.46;
    for (Fleck& s : f.sparks) s.age = s.life - 0.01;
    f.sparks.back().age = 0;
    f.update(0.05);
    ASSERT_EQ(f.ripples.size(), 1u);
    EXPECT_EQ(f.ripples[0].x, 60);
    EXPECT_EQ(f.sparks.size(), 1u);
}

TEST(Update, DensityTable) {
    // Levels 0 and 1 share the slowest speed, and every level from 5 upward is held at 1.5.
    const std::pair<std::uint32_t, double> table[] = {{0, 0.6},  {1, 0.6}, {2, 0.8}, {3, 1.0},
                                                      {4, 1.25}, {5, 1.5}, {9, 1.5}};
    Fractals f = Fractals::seeded(seed);
    for (const auto& [level, speed] : table) {
        f.set_density(level);
        EXPECT_EQ(f.speed, speed) << level;
    }
}

// Level 5 runs at 1.5 and level 3 at 1.0, so the colour phase moves 1.5 times as far. Ripple,
// spark, room and palette-fade timers use real time and match exactly.
TEST(Update, DensitySpeedsTheMotionButNotTheTimers) {
    Fractals calm = Fractals::seeded(seed);
    Fractals busy = Fractals::seeded(seed);
    calm.set_density(3);
    busy.set_density(5);
    for (Fractals* f : {&calm, &busy}) {
        f->ripple(100, 100, 3);
        f->update(0.04);
    }
    EXPECT_DOUBLE_EQ(busy.colour_phase, 1.5 * calm.colour_phase);
    EXPECT_EQ(busy.ripples[0].age, calm.ripples[0].age);
    EXPECT_EQ(busy.sparks[0].age, calm.sparks[0].age);
    EXPECT_EQ(busy.time_in_room, calm.time_in_room);
    EXPECT_EQ(busy.palette_mix, calm.palette_mix);
}

TEST(Autopilot, MovesOnAfterTheRoomTimeWhenLeftAlone) {
    struct Case {
        Room from;
        double since_input;
        Room expected;
    };
    // Left alone, the rooms cycle Julia, Dive, Newton, Julia.
    const Case cases[] = {
        {Room::Julia, 30, Room::Dive},
        {Room::Dive, 30, Room::Newton},
        {Room::Newton, 30, Room::Julia},
        {Room::Julia, 5, Room::Julia},  // touched recently: stays
    };
    for (const Case& c : cases) {
        Fractals f = in_room(c.from);
        f.clock = 500;
        // 149.97 + 0.05 = 150.02 passes the room time, while the test that follows shows 149.9 +
        // 0.05 = 149.95 does not.
        f.time_in_room = 149.97;
        f.last_input_time = f.clock - c.since_input;
        f.update(0.05);
        EXPECT_EQ(f.room, c.expected) << room_name(c.from);
    }
}

TEST(Autopilot, NotBeforeTheRoomTime) {
    Fractals f = Fractals::seeded(seed);
    f.clock = 500;
    f.time_in_room = 149.9;
    f.update(0.05);
    EXPECT_EQ(f.room, Room::Julia);
}

TEST(Autopilot, MovingOverTheJuliaSetKeepsItThere) {
    Fractals f = Fractals::seeded(seed);
    f.clock = 500;
    f.time_in_room = 149.97;
    // The Move stamps last_input_time with the clock, so the autopilot sees recent input and keeps
    // the room.
    f.input({InputKind::Move, 100, 90});
    f.update(0.05);
    EXPECT_EQ(f.room, Room::Julia);
    EXPECT_EQ(f.last_input_time, 500);
}

// The time since entry grows with updates, not with moves inside the window. It resets only on a
// Move that follows a Leave.
TEST(Pointer, TheHintShowsAgainOnEveryEntry) {
    Fractals f = Fractals::seeded(seed);
    f.input({InputKind::Move, 10, 10});
    f.update(0.05);
    f.update(0.05);
    EXPECT_DOUBLE_EQ(f.time_since_pointer_entered, 0.1);
    f.input({InputKind::Move, 12, 10});  // still inside: the fade goes on
    EXPECT_DOUBLE_EQ(f.time_since_pointer_entered, 0.1);
    f.input({InputKind::Leave, 0, 0});
    EXPECT_FALSE(f.pointer_present);
    f.update(0.05);
    f.input({InputKind::Move, 20, 20});
    EXPECT_TRUE(f.pointer_present);
    EXPECT_EQ(f.time_since_pointer_entered, 0);
}

TEST(Pointer, JuliaFollowsTheSteeringPointer) {
    Fractals f = Fractals::seeded(seed);
    f.input({InputKind::Move, screen_centre_x + 40, screen_centre_y - 20});
    for (int i = 0; i < 4; ++i) f.update(0.05);
    // The target is (−0.6, 0) + 0.011328125 × (40, −20) = (−0.146875, −0.2265625); the
    // spring has started towards it from (−0.8, 0.156).
    EXPECT_GT(f.julia_c.re, -0.8);
    EXPECT_LT(f.julia_c.im, 0.156);
    EXPECT_NE(f.status().find("(steered)"), std::string::npos);
}

// Places count roots evenly on radius 0.9 at angles 2πk/count, each made by f.root.
Fractals newton_with(int count) {
    Fractals f = in_room(Room::Newton);
    f.roots.clear();
    for (int k = 0; k < count; ++k) {
        const double a = 2 * 3.141592653589793 * k / count;
        f.roots.push_back(f.root({0.9 * std::cos(a), 0.9 * std::sin(a)}));
    }
    return f;
}

TEST(Pointer, NewtonClicksAddAndTakeAwayRootsWithinLimits) {
    struct Case {
        int roots;
        bool on_a_root;
        std::size_t after;
        const char* text;
    };
    // A click on a root takes it away unless only two remain. A click at the centre, away from the
    // ring of roots, adds one unless there are already seven. Each text must match last_input
    // exactly.
    const Case cases[] = {
        {3, true, 2, "click: root taken away"},
        {2, true, 2, "click: two roots is the least"},
        {7, false, 7, "click: seven roots is the most"},
        {3, false, 4, "click: root added"},
        {6, false, 7, "click: root added"},
    };
    for (const Case& c : cases) {
        Fractals f = newton_with(c.roots);
        // Fixing the clock fixes the Newton view's turn, so on_screen and the click use the same
        // mapping.
        f.clock = 12.5;
        const Point p = c.on_a_root ? on_screen(f, f.shown(f.roots[1]))
                                    : Point{screen_centre_x, screen_centre_y};
        const Complex relax_speed = f.relax_velocity;
        // The (3, −2) pixel offset checks that a click counts as on a root without hitting its
        // exact centre.
        f.input({InputKind::Click, p.x + 3, p.y - 2});
        EXPECT_EQ(f.roots.size(), c.after) << c.text;
        EXPECT_EQ(f.last_input, c.text);
        EXPECT_NE(f.relax_velocity, relax_speed);  // every click jolts the method
        EXPECT_EQ(f.ripples.size(), 1u);
        // Every Newton click ripples with strength 4, whether or not the root count changed.
        EXPECT_EQ(f.ripples[0].strength, 4);
    }
}

TEST(Pointer, AnAddedRootShowsExactlyWhereClicked) {
    Fractals f = newton_with(3);
    f.clock = 33.3;
    f.input({InputKind::Click, 140, 60});
    ASSERT_EQ(f.roots.size(), 4u);
    const Point shown = on_screen(f, f.shown(f.roots.back()));
    EXPECT_NEAR(shown.x, 140, 1e-9);
    EXPECT_NEAR(shown.y, 60, 1e-9);
}

// Hold picks the root under the pointer, Drag moves it to the pointer, and Release leaves it where
// it was. A held root also asks for the full frame rate.
TEST(Pointer, ADroppedRootStaysWhereItWasDropped) {
    Fractals f = newton_with(3);
    f.clock = 7;
    const Point grab = on_screen(f, f.shown(f.roots[2]));
    f.input({InputKind::Hold, grab.x, grab.y});
    ASSERT_EQ(f.dragging, std::optional<std::size_t>(2));
    EXPECT_EQ(f.last_input, "dragging a root");
    EXPECT_TRUE(f.wants_full_frame_rate());
    f.input({InputKind::Drag, 60, 50});
    const Point held = on_screen(f, f.shown(f.roots[2]));
    EXPECT_NEAR(held.x, 60, 1e-9);
    EXPECT_NEAR(held.y, 50, 1e-9);
    f.input({InputKind::Release, 60, 50});
    EXPECT_FALSE(f.dragging);
    const Point dropped = on_screen(f, f.shown(f.roots[2]));
    EXPECT_NEAR(dropped.x, 60, 1e-9);
    EXPECT_NEAR(dropped.y, 50, 1e-9);
}

// Flying out ignores the click's target but still ripples and records the usual text.
TEST(Pointer, AClickWhileFlyingOutOnlyRipples) {
    Fractals f = in_room(Room::Dive);
    f.going = Going::Out;
    f.input({InputKind::Click, 40, 40});
    EXPECT_FALSE(f.click_target_present);
    EXPECT_EQ(f.going, Going::Out);
    EXPECT_EQ(f.ripples.size(), 1u);
    EXPECT_EQ(f.last_input, "click: dive there");
}

TEST(Pointer, AClickInTheDiveSteersThere) {
    Fractals f = in_room(Room::Dive);
    f.input({InputKind::Click, 200, 50});
    ASSERT_TRUE(f.click_target_present);
    // The target is the plane point under the click in the unrippled dive view. The click timer
    // starts at 1.6.
    EXPECT_EQ(f.click_target, dive_view(f.dive_centre, f.dive_width, f.dive_angle, {}).at(200, 50));
    EXPECT_EQ(f.click_timer, 1.6);
    EXPECT_NE(f.status().find(", diving where you clicked"), std::string::npos);
    // A double-click cancels any click target and turns the dive outward.
    f.input({InputKind::DoubleClick, 200, 50});
    EXPECT_FALSE(f.click_target_present);
    EXPECT_EQ(f.going, Going::Out);
    EXPECT_EQ(f.last_input, "double-click: fly out");
}

// Outside the dive a double-click switches palette and fades from the old one with mix 0. It
// ripples with strength 6, stronger than a click's 4.
TEST(Pointer, DoubleClickElsewhereGivesNewColours) {
    Fractals f = Fractals::seeded(seed);
    const std::size_t before = f.palette;
    f.input({InputKind::DoubleClick, 10, 10});
    EXPECT_NE(f.palette, before);
    EXPECT_EQ(f.previous_palette, before);
    EXPECT_EQ(f.palette_mix, 0);
    EXPECT_EQ(f.last_input, "double-click: new colors");
    EXPECT_EQ(f.ripples.back().strength, 6);
}

TEST(Menu, Actions) {
    {
        Fractals f = Fractals::seeded(seed);
        f.clock = 4;
        f.julia_velocity = {0.3, 0.1};
        // Choosing the current room records the text and time but does not re-enter it, so the
        // swing velocity survives.
        f.act("julia");  // already there: only the text and time
        EXPECT_EQ(f.room, Room::Julia);
        EXPECT_EQ(f.transition, 1);
        EXPECT_EQ(f.julia_velocity, (Complex{0.3, 0.1}));
        EXPECT_EQ(f.last_input, "menu: julia");
        EXPECT_EQ(f.last_input_time, 4);
    }
    {
        Fractals f = Fractals::seeded(seed);
        const std::uint64_t state = f.rng.state();
        // An unknown action leaves the input record and the Rng state untouched.
        f.act("moon");  // not ours: nothing at all
        EXPECT_EQ(f.last_input, "none");
        EXPECT_EQ(f.last_input_time, -20);
        EXPECT_EQ(f.rng.state(), state);
    }
    {
        Fractals f = Fractals::seeded(seed);
        f.act("newton");
        EXPECT_EQ(f.room, Room::Newton);
        EXPECT_EQ(f.transition, 0);
        // Entering Newton through the menu draws a fresh set of 3 or 4 roots.
        EXPECT_TRUE(f.roots.size() == 3 || f.roots.size() == 4);
        f.act("dive");
        EXPECT_EQ(f.room, Room::Dive);
        const std::size_t palette = f.palette;
        f.act("colors");
        EXPECT_NE(f.palette, palette);
        EXPECT_EQ(f.last_input, "menu: colors");
    }
}

TEST(Dive, RipplesStopTheBlending) {
    // A history far brighter than any colour: a blended cell would keep 88 % of it.
    for (bool rippled : {false, true}) {
        // The first compute in the dive builds the history. Filling it with 10000 makes any
        // blended cell end above 8000 (0.88 × 10000 = 8800).
        Fractals f = in_room(Room::Dive);
        f.compute();
        ASSERT_TRUE(f.dive_has_history);
        std::fill(f.dive_before.cells.begin(), f.dive_before.cells.end(), 10000.0f);
        // A ripple of age 0 at the centre makes compute replace the history with fresh colours,
        // none above 255.
        if (rippled) f.ripples.push_back({screen_centre_x, screen_centre_y, 0.0, 3});
        f.compute();
        const float brightest =
            *std::max_element(f.dive_before.cells.begin(), f.dive_before.cells.end());
        if (rippled)
            EXPECT_LE(brightest, 255.0f);
        else
            EXPECT_GT(brightest, 8000.0f);
    }
}

TEST(Dive, ReprojectionFollowsTheView) {
    Accumulator history = Accumulator::sized(dive_grid_width, dive_grid_height);
    // Every channel of cell (x, y) holds x + 1000y, so a reading shows which old cell it came
    // from.
    for (int y = 0; y < dive_grid_height; ++y)
        for (int x = 0; x < dive_grid_width; ++x)
            for (int ch = 0; ch < 3; ++ch)
                history.cells[(std::size_t(y) * dive_grid_width + std::size_t(x)) * 3 +
                              std::size_t(ch)] = float(x + 1000 * y);
    const double width = 0.01;
    DiveInputs in;
    in.previous_palette = &palettes()[0];
    in.palette = &palettes()[0];
    in.limit = 0;  // every fresh sample is the inside colour, black here
    in.inside = Rgb{0, 0, 0};
    // A weight of 0.12 keeps 1 − 0.12 = 0.88 of the history. Because the fresh sample is black,
    // the result is exactly 0.88 times the reprojected value. For cell (10, 20) that is 0.88 ×
    // 20010 ≈ 17608.8.
    in.weight = 0.12f;
    in.history = &history;
    in.previous = {{-0.7, 0.2}, width, 0};
    // The same view: each cell blends with itself, 88 % kept.
    in.view = dive_view({-0.7, 0.2}, width, 0, {});
    EXPECT_NEAR(dive_cell(in, 10, 20)[0], 0.88 * (10 + 20000), 0.5);
    // Moved right by two screen pixels: each cell finds the old picture one cell further on.
    in.view = dive_view({-0.7 + 2 * width / 256, 0.2}, width, 0, {});
    EXPECT_NEAR(dive_cell(in, 10, 20)[0], 0.88 * (11 + 20000), 0.5);
    // The last column now lies just beyond the old picture: it takes the old edge, so the
    // leading edge is smoothed like the rest instead of flickering.
    EXPECT_NEAR(dive_cell(in, 127, 20)[0], 0.88 * (127 + 20000), 0.5);
    // Moved on by ten cells, the last columns are new ground: only the new sample counts.
    in.view = dive_view({-0.7 + 20 * width / 256, 0.2}, width, 0, {});
    EXPECT_EQ(dive_cell(in, 127, 20)[0], 0);
    EXPECT_NEAR(dive_cell(in, 117, 20)[0], 0.88 * (127 + 20000), 0.5);
}

// A picture with (almost) no detail: the brightest and darkest pixels within a few levels.
bool flat(const Fractals& f) {
    // Sums the red, green and blue of each pixel, in the range 0 to 765. It compares the spread
    // divided by 3, so this is the average spread per channel, in levels.
    int lo = 255 * 3, hi = 0;
    for (std::size_t i = 0; i + 3 < f.picture.size(); i += 4) {
        const int v = f.picture[i] + f.picture[i + 1] + f.picture[i + 2];
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return (hi - lo) / 3 < 6;
}

TEST(Dive, AClickOnEmptySpaceDoesNotLeaveTheDiveInEmptiness) {
    // Two seeds are tried. A half-second update first lets the opening view settle before the
    // click.
    for (const std::uint64_t s : {seed, std::uint64_t{5}}) {
        Fractals f = in_room(Room::Dive, s);
        f.update(0.5);
        // The top-left corner of the opening view is far outside the set.
        f.input({InputKind::Click, 4, 4});
        // Twenty seconds at twenty frames a second: the dive re-aims every 0.35 s either way.
        int flat_frames = 0;
        const int frames = 400;
        for (int i = 0; i < frames; ++i) {
            f.update(0.05);
            flat_frames += flat(f) ? 1 : 0;
        }
        // Fewer than 100 of the 400 frames may be flat.
        EXPECT_LT(flat_frames, frames / 4) << "seed " << s;
    }
}

TEST(Dive, ReaimFliesOutWhenAlmostAllInside) {
    Fractals f = in_room(Room::Dive);
    // Nearly the whole view lies inside the set, so re-aiming gives up and flies out.
    f.dive_centre = {-0.1, 0.05};  // deep in the main cardioid
    f.dive_width = 0.01;
    f.reaim();
    EXPECT_EQ(f.going, Going::Out);
}

TEST(Dive, ReaimPicksAnEscapingPointNearTheBoundary) {
    Fractals f = in_room(Room::Dive);
    f.dive_centre = dive_targets[0];
    f.dive_width = 0.05;
    f.reaim();
    EXPECT_EQ(f.going, Going::In);
    EXPECT_NE(f.dive_target, dive_targets[0]);
    // The bound is 80.64 screen pixels at this width: 0.05 × 80.64 / 256 ≈ 0.01575 in the plane.
    EXPECT_LT(std::hypot(f.dive_target.re - f.dive_centre.re, f.dive_target.im - f.dive_centre.im),
              0.05 * 80.64 / 256 + 1e-12);
    EXPECT_FALSE(in_cardioid_or_bulb(f.dive_target));
}

TEST(Dive, FliesOutAfterNinetySecondsAndComesBackToANewTarget) {
    Fractals f = in_room(Room::Dive);
    // 89.99 + 0.05 passes ninety seconds of diving, so this step turns the dive outward.
    f.dive_time = 89.99;
    f.update(0.05);
    EXPECT_EQ(f.going, Going::Out);
    const std::size_t target = f.dive_target_index;
    // With the width set close to the opening 3.2, one more step ends the flight out. The dive
    // restarts at 3.2 on a new target without leaving the room.
    f.dive_width = 3.1;
    f.update(0.05);
    EXPECT_EQ(f.going, Going::In);
    EXPECT_EQ(f.dive_width, 3.2);
    EXPECT_NE(f.dive_target_index, target);
    EXPECT_EQ(f.room, Room::Dive);
}

TEST(Status, Texts) {
    Fractals f = Fractals::seeded(seed);
    // Times are rounded: 2.345 ms shows as 2.3 and 12.4 s as 12. A width of 3.2/1024 is zoom 1024,
    // written 1.0e3. The relax value 0.987 − 0.0449i shows as 0.99 −0.04i.
    f.palette = 0;
    f.ms_per_frame = 2.345;
    f.time_in_room = 12.4;
    EXPECT_EQ(f.status(),
              "julia c = -0.800 +0.156i | candy colors | 12s in this room | 2.3 ms a frame | "
              "last input: none");
    f = in_room(Room::Dive);
    f.palette = 3;
    f.ms_per_frame = 0;
    f.time_in_room = 0;
    f.dive_width = 3.2 / 1024;
    EXPECT_EQ(f.status(),
              "dive In, zoom x1.0e3, 350 iterations | aurora colors | 0s in this room | 0.0 ms a "
              "frame | last input: none");
    f = newton_with(5);
    f.palette = 5;
    f.relax = {0.987, -0.0449};
    f.ms_per_frame = 0;
    f.time_in_room = 0;
    EXPECT_EQ(f.status(),
              "newton, 5 roots, relax 0.99 -0.04i | neon colors | 0s in this room | 0.0 ms a "
              "frame | last input: none");
}

TEST(Status, ExponentText) {
    // The mantissa has one decimal, and rounding is carried into the exponent: 9.96 gives 1.0e1,
    // not 10.0e0. 3.2 / 3e-13 ≈ 1.067e13 gives 1.1e13.
    const std::pair<double, const char*> table[] = {
        {1, "1.0e0"},          {0.0025, "2.5e-3"},        {1024, "1.0e3"}, {12345, "1.2e4"},
        {9.96, "1.0e1"},       {1e13, "1.0e13"},          {0.5, "5.0e-1"}, {1.0e-12, "1.0e-12"},
        {1.048576e6, "1.0e6"}, {3.2 / (3e-13), "1.1e13"},
    };
    for (const auto& [value, text] : table) EXPECT_EQ(exponent_text(value), text) << value;
}

TEST(Frame, FullRateOnlyWhileSomethingMovesFast) {
    Fractals f = Fractals::seeded(seed);
    EXPECT_FALSE(f.wants_full_frame_rate());
    // The swing speed that needs the full rate lies between 0.19 and 0.21. Any ripple, or an
    // unfinished dissolve, also asks for it.
    f.julia_velocity = {0.21, 0};
    EXPECT_TRUE(f.wants_full_frame_rate());
    f.julia_velocity = {0.19, 0};
    EXPECT_FALSE(f.wants_full_frame_rate());
    f.ripples.push_back({1, 1, 0, 1});
    EXPECT_TRUE(f.wants_full_frame_rate());
    f.ripples.clear();
    f.transition = 0.99;
    EXPECT_TRUE(f.wants_full_frame_rate());
}

// Each update paints once, however short the step, so two 0.01 updates add exactly 2.
TEST(Frame, VersionCountsComputedFrames) {
    Fractals f = Fractals::seeded(seed);
    const std::uint64_t v = f.version;
    f.update(0.01);
    f.update(0.01);
    EXPECT_EQ(f.version, v + 2);
}

}  // namespace
}  // namespace kumiro
