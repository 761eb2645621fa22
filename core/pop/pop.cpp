/*
 * Runs the Bubble Pop scene: create loads the sprite sheet and font, and the constructor resolves
 * frames by name and deals the first board. update advances time in a fixed order: timers, aim
 * keys, shot clock, hand-back to Voroz, reload, ceiling easing, phase, Voroz's plan, flight, then
 * effects. input and key route the player through take_over, aim_at, fire and swap; fire starts a
 * Flight that advance_flight walks along its trace until land scores it, lowers the ceiling, and
 * decides between reloading, clearing and losing. finish_board moves the dealt-for driver's
 * rating, and save/restore persist the best score and both ratings.
 */
#include "core/pop/pop.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/json.hpp"

namespace kumiro::pop {
namespace {

constexpr Rgb white{255, 255, 255};
constexpr Rgb warm_white{255, 240, 200};
// Hand-back time is compared against the clock, which runs at real speed even in slow motion.
constexpr double hand_back_after = 8;  // seconds without input before Voroz plays again
// Number of recent flight positions kept for the drawn trail.
constexpr std::size_t trail_length = 6;
constexpr double flight_speed = 330;  // pixels per second
// Game seconds for m_reload to climb from 0 to 1.
constexpr double reload_time = 0.2;

// A name missing from the sheet yields no frame, and the painter then skips that sprite.
std::optional<Rect> frame_of(const Sheet& sheet, const std::string& name) {
    const auto it = sheet.frames.find(name);
    if (it == sheet.frames.end()) return std::nullopt;
    return it->second;
}

// Rounds to the nearest whole number for display in texts.
long long whole(double v) { return static_cast<long long>(std::round(v)); }

}  // namespace

std::string_view phase_name(Phase phase) {
    switch (phase) {
        case Phase::NewBoard: return "new board";
        case Phase::Playing: return "playing";
        case Phase::Cleared: return "cleared!";
        case Phase::Lost: return "lost the board";
    }
    // Fallback for a Phase value outside the listed cases.
    return "playing";
}

std::string_view color_name(std::uint8_t color) {
    static constexpr std::array<std::string_view, color_count> all = {
        "ruby", "tangerine", "lemon", "mint", "azure", "grape"};
    // Out-of-range colours read as "?".
    return color < color_count ? all[color] : "?";
}

std::string_view pose_name(Pose pose) {
    static constexpr std::array<std::string_view, 14> all = {
        "cheer0", "cheer1", "dizzy", "oops",  "crank0",    "crank1",     "crank2",
        "worry",  "idle0",  "idle1", "idle2", "look_left", "look_right", "look_up"};
    // Indexed by the pose's enum value, so the Pose order must match this list of 14 names.
    return all[std::size_t(pose)];
}

// Any load or parse failure comes back as the error string, and no scene is made.
std::expected<std::unique_ptr<BubblePop>, std::string> BubblePop::create(const Loader& loader,
                                                                          std::uint64_t seed) {
    const auto sheet_text = loader("sprites/pop.json");
    if (!sheet_text) return std::unexpected(sheet_text.error());
    auto sheet = Sheet::from_json(*sheet_text);
    if (!sheet) return std::unexpected(sheet.error());
    const auto font_text = loader("sprites/font.json");
    if (!font_text) return std::unexpected(font_text.error());
    // The font picture is the scene's second image, after the sheet's.
    auto font = Font::from_json(*font_text, 1);
    if (!font) return std::unexpected(font.error());
    return std::unique_ptr<BubblePop>(new BubblePop(std::move(*sheet), std::move(*font), seed));
}

BubblePop::BubblePop(Sheet sheet, Font font, std::uint64_t seed)
    : m_sheet(std::move(sheet)), m_font(std::move(font)), m_rng(seed ^ 0xb0bb1eULL) {
    // Frames are looked up by sheet name; any name not found stays empty.
    for (int c = 0; c < color_count; ++c) {
        m_frames.bubble[c] = frame_of(m_sheet, fmt::format("b{}", c));
        m_frames.grey[c] = frame_of(m_sheet, fmt::format("b{}_grey", c));
        m_frames.wide[c] = frame_of(m_sheet, fmt::format("b{}_wide", c));
    }
    for (int i = 0; i < 3; ++i) {
        m_frames.ring[i] = frame_of(m_sheet, fmt::format("pop{}", i));
        m_frames.glint[i] = frame_of(m_sheet, fmt::format("glint{}", i));
        m_frames.launcher[i] = frame_of(m_sheet, fmt::format("launcher{}", i));
    }
    m_frames.bokeh = frame_of(m_sheet, "bokeh");
    m_frames.cradle = frame_of(m_sheet, "cradle");
    for (std::size_t p = 0; p < m_frames.voroz.size(); ++p) {
        m_frames.voroz[p] = frame_of(m_sheet, fmt::format("voroz_{}", pose_name(Pose(p))));
    }

    make_bokeh(m_fx, m_rng);
    // Starting levels before any saved record is restored.
    m_you.level = 3.0;
    m_voroz.level = 6.0;
    // deal_board enters NewBoard; the phase is then forced to Playing so the first board does not
    // slide in.
    deal_board();
    // The first board is simply there when the scene opens.
    m_phase = Phase::Playing;
}

std::vector<std::string> BubblePop::images() const {
    return {"sprites/" + m_sheet.image, "sprites/font.png"};
}

void BubblePop::set_device_pixels(double pixels) {
    // Non-finite values and values below 1 both fall back to at least 1.
    m_device_pixels = std::isfinite(pixels) ? std::max(pixels, 1.0) : 1.0;
}

// A shot is possible only while playing, with nothing in flight, the launcher loaded and fully
// reloaded, and no pops still pending.
bool BubblePop::ready() const {
    return m_phase == Phase::Playing && !m_flight && m_loaded && m_reload >= 1 &&
           m_fx.pending.empty();
}

// ---- boards ----

void BubblePop::deal_board() {
    // The board keeps the driver and level it was dealt for. Later changes of driver or rating do
    // not retune it, and finish_board uses m_dealt_for.
    m_dealt_for = m_driver;
    m_board_level = rating_of(m_driver).level;
    m_tuning = tuning(m_board_level);
    m_shots = {};
    // The big-drop request is used once and cleared.
    Deal dealt = deal(m_rng, m_big_drop, m_board_level);
    m_big_drop = false;
    m_board = dealt.board;
    m_shape = dealt.shape;
    m_fx.ceiling = ceiling_top;
    // The ceiling counter starts full for the new board.
    m_shots_left = m_tuning.drop_every;
    ++m_boards_dealt;
    m_phase = Phase::NewBoard;
    m_phase_timer = 0;
    m_fx.wobble = {};
    m_fx.pushes.clear();
    m_fx.squash.reset();
    m_loaded = false;
    // Picks a waiting colour first; load_launcher then moves it into the launcher and picks the
    // next waiting colour.
    m_waiting_color = pick_color(m_board, m_rng, m_tuning.kindness);
    load_launcher();
}

void BubblePop::load_launcher() {
    const auto present = colors(m_board);
    // If the waiting colour has left the board, it is re-picked before being loaded. An empty
    // colour list skips the check.
    if (!present.empty() &&
        std::find(present.begin(), present.end(), m_waiting_color) == present.end()) {
        m_waiting_color = pick_color(m_board, m_rng, m_tuning.kindness);
    }
    m_loaded = true;
    m_loaded_color = m_waiting_color;
    m_waiting_color = pick_color(m_board, m_rng, m_tuning.kindness);
    m_reload = 0;
    // Each load restarts the shot clock, or sets it to 0 when the tuning has none.
    m_shot_clock = m_tuning.clock.value_or(0);
}

void BubblePop::fire() {
    // Ignored unless ready(), so extra clicks or keys during a flight or reload do nothing.
    if (!ready()) return;
    m_loaded = false;
    m_flight = Flight{trace(m_board, launcher_point.x, launcher_point.y, m_aim), {}, 0,
                      m_loaded_color};
    m_fx.recoil = 0.3;
    // Shots are counted per driver, indexed by the Driver value; finish_board uses these counts.
    ++m_shots[std::size_t(m_driver)];
    if (m_driver == Driver::You) m_user_fired = true;
}

void BubblePop::swap() {
    // No swap while reloading, or when both colours are the same.
    if (!m_loaded || m_loaded_color == m_waiting_color || m_reload < 1) return;
    std::swap(m_loaded_color, m_waiting_color);
    add_swap_sparkles(m_fx);
}

void BubblePop::land() {
    // The flight is moved out and cleared before placing, so m_flight is empty for everything that
    // follows.
    const Flight flight = std::move(*m_flight);
    m_flight.reset();
    const Outcome outcome = place(m_board, flight.trace.cell, flight.color);
    start_landing(m_fx, m_rng, m_board, outcome);
    const std::size_t popped = outcome.popped.size();
    const std::size_t dropped = outcome.dropped.size();

    // Fewer than three popped counts as a miss: the streak ends, and Voroz looks worried if the
    // stack is high.
    if (popped < 3) {
        m_streak = 0;
        if (danger(m_board) > 0.7) m_fx.worry = 0.9;
    } else {
        ++m_streak;
        const std::uint64_t points = shot_points(popped, dropped, m_streak);
        const std::uint64_t before = m_score;
        m_score += points;
        const Point at = cell_center(m_board, outcome.landed.row, outcome.landed.col);
        add_floater(m_fx, fmt::format("+{}", points), at.x, at.y,
                    bubble_rgb[flight.color % color_count]);
        // Streak label appears from the second scoring shot in a row.
        if (m_streak > 1) add_floater(m_fx, fmt::format("x{}", m_streak), at.x, at.y + 10, white, 0.15);
        // Big shots (6 or more dropped, or 10 or more gone in all) add slow motion, a flash and a
        // long cheer.
        if (dropped >= 6 || popped + dropped >= 10) {
            add_floater(m_fx, dropped >= 6 ? "BIG DROP!" : "WOW!", 72, 150, warm_white, 0.2);
            m_fx.slow_motion = 0.8;
            m_fx.flash = 0.25;
            m_fx.cheer = 1.6;
        } else if (popped + dropped > 4) {
            m_fx.cheer = 1.0;
        }
        // Best only moves when the player has fired during this run.
        if (m_user_fired && m_score > m_best) {
            // NEW BEST shows only on the shot that first passes an existing best. With best 500,
            // going from 480 to 520 shows it; a later 520 to 600 does not.
            if (m_best > 0 && before <= m_best) {
                add_floater(m_fx, "NEW BEST", 72, 130, Rgb{255, 220, 140}, 0.4);
            }
            m_best = m_score;
        }
    }

    const std::uint32_t left_before = m_shots_left;
    // Counts down without wrapping below zero.
    m_shots_left = left_before > 0 ? left_before - 1 : 0;
    // When this shot used the last count, the ceiling comes down a row and the counter refills.
    // With drop_every 5, the fifth landing lowers it, unless the board is already empty.
    if (left_before <= 1 && !empty(m_board)) {
        ++m_board.drop;
        m_fx.shake = 0.35;
        m_shots_left = m_tuning.drop_every;
    }

    // A cleared board wins over a lost check; only otherwise is the launcher reloaded.
    if (empty(m_board)) {
        m_phase = Phase::Cleared;
        m_phase_timer = 0;
        m_score += 1000;
        if (m_user_fired) m_best = std::max(m_best, m_score);
        add_floater(m_fx, "CLEAR!", 72, 120, white, 0.3);
        add_floater(m_fx, "+1000", 72, 134, Rgb{255, 230, 160}, 0.5);
        finish_board(true);
    } else if (lost(m_board)) {
        m_phase = Phase::Lost;
        m_phase_timer = 0;
        finish_board(false);
    } else {
        load_launcher();
    }
}

void BubblePop::finish_board(bool won) {
    const std::uint32_t own = m_shots[std::size_t(m_dealt_for)];
    // The board moves a rating only when counts() accepts the dealt-for driver's shots against all
    // shots on it.
    if (!counts(own, m_shots[0] + m_shots[1])) return;
    // The level change starts at age 0; update ages it and the panel shows it.
    m_level_change = {true, count_board(rating_of(m_dealt_for), won), 0};
}

void BubblePop::end_lost_run() {
    // Keeps the best before the score goes back to 0, then clears the flag for the new run.
    if (m_user_fired) m_best = std::max(m_best, m_score);
    m_score = 0;
    m_streak = 0;
    m_user_fired = false;
}

void BubblePop::new_board(bool big_drop) {
    // Only turns the big-drop request on; it is cleared when the next board is dealt.
    if (big_drop) m_big_drop = true;
    // A new board asked for while a lost one greys out ends that run as the pause would;
    // the lost board was counted when it was lost.
    if (m_phase == Phase::Lost) end_lost_run();
    // Sweeps the old bubbles away as effects before the board is cleared.
    sweep(m_fx, m_rng, m_board);
    m_board = Board{};
    m_flight.reset();
    m_fx.pending.clear();
    m_plan = {};
    deal_board();
}

// Sets a given position directly, playable at once: no deal and no new tuning, with colours
// wrapped into range.
void BubblePop::arrange(const Board& board, std::uint8_t loaded, std::uint8_t waiting,
                        std::uint32_t shots_left) {
    m_board = board;
    m_fx.ceiling = ceiling_y(board);
    m_flight.reset();
    m_fx.pending.clear();
    m_phase = Phase::Playing;
    m_loaded = true;
    m_loaded_color = static_cast<std::uint8_t>(loaded % color_count);
    m_waiting_color = static_cast<std::uint8_t>(waiting % color_count);
    // Reload is full, so ready() holds immediately when no pops are pending.
    m_reload = 1;
    m_shots_left = shots_left;
}

// ---- who drives ----

void BubblePop::take_over() {
    // Any player input restarts the idle timer that hand_back waits on.
    m_last_input = m_clock;
    if (m_driver == Driver::Voroz) {
        m_driver = Driver::You;
        // Voroz's plan is dropped whenever the driver changes, so a stale plan is never resumed.
        m_plan = {};
    }
}

void BubblePop::hand_back() {
    m_driver = Driver::Voroz;
    m_plan = {};
}

void BubblePop::aim_at(double x, double y) {
    // 0 points straight up and positive angles aim right. The vertical distance is floored at 4 px
    // so points below the launcher still aim upward. A point 20 px right and 20 px up gives π/4,
    // then clamped to ±max_aim.
    m_aim = std::clamp(std::atan2(x - launcher_point.x, std::max(launcher_point.y - y, 4.0)),
                       -max_aim, max_aim);
}

void BubblePop::open_help(bool open) {
    m_help = open;
    m_last_input_text = open ? "help opened" : "help closed";
}

void BubblePop::input(const Input& event) {
    const bool click = event.kind == InputKind::Click || event.kind == InputKind::DoubleClick;
    const bool on_help_button =
        event.x >= help_button.x && event.x < help_button.x + help_button.w &&
        event.y >= help_button.y && event.y < help_button.y + help_button.h;
    // A click on the help button toggles help; any other click while help is open closes it.
    if (click && (on_help_button || m_help)) {
        open_help(on_help_button ? !m_help : false);
        return;
    }
    // While help is open, every other input is ignored.
    if (m_help) return;

    switch (event.kind) {
        case InputKind::Click:
        case InputKind::DoubleClick:
            take_over();
            // A click within 12 px of the waiting bubble swaps, left of x 141 it aims and fires,
            // and anything further right is on the panel.
            if (std::hypot(event.x - waiting_point.x, event.y - waiting_point.y) <= 12) {
                swap();
                m_last_input_text = "click on the waiting bubble: swap";
            } else if (event.x < 141) {
                aim_at(event.x, event.y);
                fire();
                m_last_input_text = "click: fire";
            } else {
                m_last_input_text = "click on the panel";
            }
            break;
        case InputKind::Hold:
        case InputKind::Drag:
            take_over();
            aim_at(event.x, event.y);
            m_last_input_text = "hold: aiming";
            break;
        case InputKind::Release:
            take_over();
            fire();
            m_last_input_text = "release: fire";
            break;
        case InputKind::Move:
            // Moving the pointer aims only when the player already drives; it does not take over
            // from Voroz.
            if (m_driver == Driver::You) {
                aim_at(event.x, event.y);
                m_last_input = m_clock;
                m_last_input_text = "aim";
            }
            break;
        case InputKind::Leave: break;
    }
}

bool BubblePop::key(Key key, bool down, bool shift) {
    // Relies on Left and every later Key value being the non-letter keys. The return value tells
    // whether the key was used.
    const bool special = std::uint32_t(key) >= std::uint32_t(Key::Left);
    if (m_help) {
        // Letting go of an aim key still counts, so the aim does not run on after closing.
        if (!down && key == Key::Left) m_left_held = false;
        if (!down && key == Key::Right) m_right_held = false;
        if (!down && key == Key::Up) m_up_held = false;
        if (!down && key == Key::Space) m_space_held = false;
        if (!down && key == Key::Down) m_down_held = false;
        // Space, Escape or H closes help. A press of Up does not.
        if (down && (key == Key::Space || key == Key::Escape || key == letter_key('h'))) {
            open_help(false);
        }
        return special || key == letter_key('h');
    }
    switch (key) {
        case Key::Left:
        case Key::Right: {
            bool& held = key == Key::Left ? m_left_held : m_right_held;
            m_fine = shift;
            if (down) {
                // A fresh press restarts the turning acceleration; repeated key-downs while held
                // do not.
                if (!held) m_aim_hold = 0;
                held = true;
                take_over();
                m_last_input_text = "keys: aim";
            } else {
                held = false;
            }
            return true;
        }
        case Key::Up:
        case Key::Space: {
            bool& held = key == Key::Up ? m_up_held : m_space_held;
            // Fires on the press edge only, so auto-repeat does not fire again.
            if (down && !held) {
                take_over();
                fire();
                m_last_input_text = "keys: fire";
            }
            held = down;
            return true;
        }
        case Key::Down:
            if (down && !m_down_held) {
                take_over();
                swap();
                m_last_input_text = "keys: swap";
            }
            m_down_held = down;
            return true;
        // With help closed, Escape is left unused and returns false.
        case Key::Escape: return false;
    }
    if (key == letter_key('h')) {
        if (down) open_help(true);
        return true;
    }
    if (key == letter_key('l')) {
        if (down) {
            add_floater(m_fx, toggle_hold(m_you), 72, 150, warm_white);
            m_last_input_text = "keys: hold level";
        }
        return true;
    }
    return false;
}

// ---- time ----

void BubblePop::update(double seconds) {
    // The step is clamped to 0..0.05 s, and a non-finite step counts as 0, so a stall never jumps
    // the game forward.
    const double dt = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, 0.05);
    if (m_help) {
        m_clock += dt;
        // With help open, only the clock and effects move; the game step passed is 0.
        update_effects(m_fx, m_rng, m_board, 0, dt, m_clock);
        return;
    }
    m_clock += dt;
    count_down_timers(m_fx, dt);
    // Game time g runs at 35% during slow motion. The clock, aim keys and hand-back use real dt.
    const double g = m_fx.slow_motion > 0 ? 0.35 * dt : dt;

    const double target = double(m_boards_dealt) - 1;
    const double gap = target - m_fx.board_counter;
    // The board counter eases toward the index of the latest board at 0.25 per second, which
    // drives the sky blend in the painter.
    m_fx.board_counter += std::clamp(gap, -0.25 * dt, 0.25 * dt);

    // Turning only while exactly one of Left and Right is held.
    if (m_left_held != m_right_held) {
        m_aim_hold += dt;
        // Fine aim is 0.25 rad/s. Otherwise speed starts at 0.5 and reaches 1.6 after 0.4 s held.
        const double speed = m_fine ? 0.25 : 0.5 + 1.1 * std::min(m_aim_hold / 0.4, 1.0);
        m_aim = std::clamp(m_aim + (m_right_held ? 1 : -1) * speed * dt, -max_aim, max_aim);
        take_over();
    }

    if (m_level_change.shown) m_level_change.age += dt;

    // The shot clock runs in game time, only for the player, and only while a shot is possible; at
    // zero it fires at the current aim.
    if (m_driver == Driver::You && m_tuning.clock && !m_flight && m_phase == Phase::Playing &&
        ready()) {
        m_shot_clock -= g;
        if (m_shot_clock <= 0) {
            m_shot_clock = 0;
            fire();
            m_last_input_text = "the shot clock ran out";
        }
    }

    // Hands back to Voroz after 8 s idle, but never mid-flight.
    if (m_driver == Driver::You && m_clock - m_last_input > hand_back_after && !m_flight) {
        hand_back();
    }

    m_reload = std::min(m_reload + g / reload_time, 1.0);
    const double ceiling = ceiling_y(m_board);
    // The drawn ceiling closes min(10g, 1) of its gap each frame; g = 0.016 closes 16%.
    m_fx.ceiling += (ceiling - m_fx.ceiling) * std::min(10 * g, 1.0);

    advance_phase(g);

    // Voroz steps its plan only when a shot is possible. The plan may change the aim, swap and
    // fire in one frame.
    if (m_driver == Driver::Voroz && ready()) {
        Launcher launcher{m_loaded_color, m_waiting_color, m_aim};
        const PlanMove move = step_plan(m_plan, g, m_clock, m_tempo, m_board, launcher, m_rng);
        if (move.swap) swap();
        m_aim = launcher.aim;
        if (move.fire) fire();
    }

    // The flight moves after Voroz, so a shot fired this frame starts moving at once.
    advance_flight(g);
    update_effects(m_fx, m_rng, m_board, g, dt, m_clock);
}

void BubblePop::advance_phase(double g) {
    const double before = m_phase_timer;
    switch (m_phase) {
        case Phase::NewBoard:
            m_phase_timer += g;
            // The slide-in lasts 1.1 s of game time, then play starts.
            if (m_phase_timer > 1.1) m_phase = Phase::Playing;
            break;
        case Phase::Playing: break;
        case Phase::Cleared:
            m_phase_timer += g;
            // For the first 1.8 s, one burst fires each time the timer crosses a multiple of 0.14
            // s.
            if (m_phase_timer < 1.8 &&
                std::floor(m_phase_timer / 0.14) > std::floor(before / 0.14)) {
                const auto color = std::uint8_t(m_rng.next() % color_count);
                const double x = 22 + 100 * m_rng.unit();
                const double y = 40 + 130 * m_rng.unit();
                burst(m_fx, m_rng, bubble_rgb[color], 16, x, y, 90);
            }
            // The next board arrives 2.4 s after the clear.
            if (m_phase_timer > 2.4) deal_board();
            break;
        case Phase::Lost:
            m_phase_timer += g;
            // Shatters exactly once, on the frame the timer passes 1 s.
            if (before <= 1 && m_phase_timer > 1) {
                shatter(m_fx, m_rng, m_board);
                m_board = Board{};
                m_fx.shake = 0.3;
            }
            // At 2.8 s the run ends and a fresh board is dealt.
            if (m_phase_timer > 2.8) {
                end_lost_run();
                deal_board();
            }
            break;
    }
}

void BubblePop::advance_flight(double g) {
    // Three substeps per frame keep the trail dense. The loop stops once land() has cleared
    // m_flight.
    for (int step = 0; step < 3 && m_flight; ++step) {
        Flight& f = *m_flight;
        // Each substep adds a third of g times 330 px; g = 0.05 gives 5.5 px each.
        f.distance += g / 3 * flight_speed;
        // Walk the polyline to the point at the travelled distance.
        const auto& points = f.trace.points;
        double left = f.distance;
        Point at = points.back();
        bool arrived = true;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const double dx = points[i].x - points[i - 1].x;
            const double dy = points[i].y - points[i - 1].y;
            const double length = std::hypot(dx, dy);
            // Zero-length segments are skipped. Past the end of the trace the bubble sits on the
            // last point, marked as arrived.
            if (left <= length && length > 0) {
                at = {points[i - 1].x + dx * left / length, points[i - 1].y + dy * left / length};
                arrived = false;
                break;
            }
            left -= length;
        }
        f.trail.push_back(at);
        // Keeps only the last trail_length positions.
        if (f.trail.size() > trail_length) f.trail.erase(f.trail.begin());
        if (arrived) land();
    }
}

// ---- the menu ----

std::vector<Action> BubblePop::actions() const {
    return {{"new_board", "New Board"},
            {"big_drop", "Set Up a Big Drop"},
            {"easier", "Easier (Hold Level)"},
            {"harder", "Harder (Hold Level)"},
            {"adapt", "Let the Level Adapt"}};
}

// Unknown keys return early, without changing the last-input text.
void BubblePop::act(std::string_view key) {
    if (key == "adapt") {
        add_floater(m_fx, adapt(m_you), 72, 150, warm_white);
    } else if (key == "easier" || key == "harder") {
        add_floater(m_fx, step_level(m_you, key == "easier" ? -1 : 1), 72, 150, warm_white);
    } else if (key == "new_board" || key == "big_drop") {
        new_board(key == "big_drop");
    } else {
        return;
    }
    m_last_input_text = fmt::format("menu: {}", key);
}

// ---- texts ----

std::string BubblePop::status() const {
    const std::string who =
        m_driver == Driver::You ? "you" : fmt::format("auto (skill {:.2f})", skill_at(m_clock));
    const Rating& dealt = m_dealt_for == Driver::You ? m_you : m_voroz;
    std::string present;
    for (const std::uint8_t c : colors(m_board)) {
        if (!present.empty()) present += ' ';
        present += color_name(c);
    }
    const std::string shot_clock =
        m_tuning.clock ? fmt::format("{}s", whole(*m_tuning.clock)) : std::string("off");
    return fmt::format(
        "{} | board {} ({}), {}, danger {:.2f} | level {:.1f} dealt to {}{}: {} colors, drop "
        "every {}, kindness {:.2f}, guide {}, clock {} | won {}/{} | {} | score {} best {} | "
        "last input: {}",
        who, m_boards_dealt, shape_name(m_shape), phase_name(m_phase), danger(m_board),
        m_board_level, m_dealt_for == Driver::You ? "You" : "Voroz", dealt.pinned ? " (held)" : "",
        m_tuning.colors, m_tuning.drop_every, m_tuning.kindness, whole(m_tuning.guide), shot_clock,
        dealt.wins, dealt.boards, present, m_score, m_best, m_last_input_text);
}

std::optional<IconRequest> BubblePop::icon() const {
    // The app icon is the sub-rectangle of bubble frame 4; none if that frame is missing.
    const auto& frame = m_frames.bubble[4];
    if (!frame) return std::nullopt;
    return IconRequest{"sprites/" + m_sheet.image, std::uint32_t(frame->x),
                       std::uint32_t(frame->y), std::uint32_t(frame->w), std::uint32_t(frame->h)};
}

std::string BubblePop::guide() const {
    const std::vector<GuideSection> sections = {
        {"Playing",
         {{"Click",
           "You're playing: Voroz steps back, the aim follows the pointer, a click fires."},
          {"Left / Right", "Turn the aim; it speeds up as you hold. With Shift, slow and fine."},
          {"Space or Up", "Fire."},
          {"Down, or click the waiting bubble", "Swap it with the one in the launcher."},
          {"Press, drag, let go", "Aim carefully, fire on release."},
          {"Walls", "Bubbles bounce off the sides, for shots around the stack."},
          {"Leave it for 8 seconds", "Voroz takes over again, on the same board."},
          {"H, or the ? on the panel", "How to play."}}},
        {"The game",
         {{"Three or more of a color",
           "Pop. Anything left hanging falls: falls score double, and big ones slow time for a "
           "moment."},
          {"Pops in a row", "A streak multiplies the score (x2, x3...)."},
          {"The lights on the ceiling",
           "Shots left before it comes down a row. They blink when it's close."},
          {"Clear the board", "A bonus, and a new board slides in."},
          {"The stack reaches the line",
           "The board shatters; a fresh one, and the score starts over. Your best is kept."}}},
        {"Level",
         {{"0 to 10",
           "Every board is dealt at your level: more colors, a sooner ceiling, fewer helpful "
           "bubbles, more rows. From 7 a shot clock runs and the aiming guide gets shorter."},
          {"Matchmaking",
           "It stays put during a board. Win and it goes up a little, lose and it comes down "
           "more, so it settles where you win about 2 boards in 3. The first few boards move it "
           "in big steps."},
          {"On the panel",
           "The level, a meter, how the last board moved it, and a dot for each recent board "
           "(green won, red lost)."},
          {"L", "Holds your level where it is; L again lets it adapt."},
          {"Voroz", "Has its own level, and good days and off days."}}},
        {"Menu",
         {{"New Board", "Sweeps this one away."},
          {"Set Up a Big Drop", "A board hanging by a thread of one color."},
          {"Easier / Harder", "Holds your level one lower or higher, from the next board."},
          {"Let the Level Adapt", "Back to matchmaking."}}},
    };
    // The cheat sheet is formatted by guide_text from these sections.
    return guide_text("BUBBLE POP CHEAT SHEET", sections);
}

// ---- saved record ----

std::optional<std::string> BubblePop::save() const {
    // Only the best score and both ratings are saved; the board and run are not.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["best"] = m_best;
    out["you"] = rating_json(m_you);
    out["voroz"] = rating_json(m_voroz);
    return out.dump();
}

namespace {

// What the saved file holds; a missing part takes its default.
struct SavedRecord {
    // A field absent from the file keeps these defaults.
    std::uint64_t best = 0;
    Rating you;
    Rating voroz;
};

Checked read_value(const Json& v, SavedRecord& out) {
    // Each field is optional in the read.
    return read_record(v, "struct SavedRecord", optional("best", out.best),
                       optional("you", out.you), optional("voroz", out.voroz));
}

}  // namespace

bool BubblePop::restore(std::string_view text) {
    // A file that does not read leaves everything as it is: a fresh start.
    auto record = read_json<SavedRecord>(text);
    // Returns true when the text does not read, and false once the record is applied.
    if (!record) return true;
    m_best = record->best;
    m_you = std::move(record->you);
    m_voroz = std::move(record->voroz);
    // A board nobody has touched yet is dealt again at the level just restored.
    if (m_boards_dealt == 1 && m_shots[0] + m_shots[1] == 0 && !m_flight) {
        deal_board();
        // Skips the slide-in, as for the first board in the constructor.
        m_phase = Phase::Playing;
    }
    return false;
}

}  // namespace kumiro::pop
