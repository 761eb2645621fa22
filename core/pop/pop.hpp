#pragma once
// Bubble Pop: a bubble shooter that Voroz plays by itself until the user takes over. Every
// board is dealt at the level of whoever is at the launcher, and the level follows the
// results so the player wins about two boards in three.
#include <array>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets.hpp"
#include "core/pop/board.hpp"
#include "core/pop/brain.hpp"
#include "core/pop/effects.hpp"
#include "core/pop/tune.hpp"
#include "core/rng.hpp"
#include "core/scene.hpp"
#include "core/text.hpp"

namespace kumiro::pop {

enum class Phase : std::uint8_t { NewBoard = 0, Playing, Cleared, Lost };
std::string_view phase_name(Phase phase);
std::string_view color_name(std::uint8_t color);

struct Flight {
    Trace trace;
    std::vector<Point> trail;  // the last positions, oldest first, at most 6
    double distance = 0;
    std::uint8_t color = 0;
};

struct LevelChange {
    bool shown = false;
    double change = 0;
    double age = 0;
};

// The pop sheet's frames, looked up once; a frame the sheet lacks stays empty and draws
// nothing.
struct PopFrames {
    std::array<std::optional<Rect>, color_count> bubble, grey, wide;
    std::array<std::optional<Rect>, 3> ring, glint, launcher;
    std::optional<Rect> bokeh, cradle;
    std::array<std::optional<Rect>, 14> voroz;
};

enum class Pose : std::uint8_t {
    Cheer0, Cheer1, Dizzy, Oops, Crank0, Crank1, Crank2, Worry,
    Idle0, Idle1, Idle2, LookLeft, LookRight, LookUp,
};
std::string_view pose_name(Pose pose);

// The "?" button in the panel's corner that opens and closes the help page.
inline constexpr Rect help_button{173, 250, 13, 13};

class BubblePop final : public Scene {
public:
    static std::expected<std::unique_ptr<BubblePop>, std::string> create(const Loader& loader,
                                                                          std::uint64_t seed);

    std::vector<std::string> images() const override;
    Size size() const override { return {192, 288}; }
    void set_device_pixels(double pixels) override;
    void set_hour(double hour) override { m_hour = hour; }
    void set_density(std::uint32_t level) override { m_tempo = tempo_for_density(level); }
    void input(const Input& event) override;
    bool key(Key key, bool down, bool shift) override;
    void update(double seconds) override;
    void draw(DrawList& list) override;
    std::string status() const override;
    bool has_character(double x, double /*y*/) const override { return x >= 8 && x < 136; }
    // A bubble in flight or falling; aiming and the board at rest take 30 frames a second.
    bool wants_full_frame_rate() const override {
        return m_flight.has_value() || !m_fx.falling.empty();
    }
    std::vector<Action> actions() const override;
    void act(std::string_view key) override;
    std::optional<IconRequest> icon() const override;
    std::string guide() const override;
    std::optional<std::string> save() const override;
    bool restore(std::string_view text) override;

    // Sets up a position, ready to fire: for tests and for pictures of particular moments.
    void arrange(const Board& board, std::uint8_t loaded, std::uint8_t waiting,
                 std::uint32_t shots_left);

    // What tests and tools look at.
    [[nodiscard]] const Board& board() const { return m_board; }
    [[nodiscard]] Shape shape() const { return m_shape; }
    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] Driver driver() const { return m_driver; }
    [[nodiscard]] Driver dealt_for() const { return m_dealt_for; }
    [[nodiscard]] const Rating& rating(Driver who) const {
        return who == Driver::You ? m_you : m_voroz;
    }
    [[nodiscard]] const Tuning& board_tuning() const { return m_tuning; }
    [[nodiscard]] double board_level() const { return m_board_level; }
    [[nodiscard]] std::uint64_t score() const { return m_score; }
    [[nodiscard]] std::uint64_t best() const { return m_best; }
    [[nodiscard]] std::uint32_t streak() const { return m_streak; }
    [[nodiscard]] std::uint32_t shots_left() const { return m_shots_left; }
    [[nodiscard]] std::uint32_t shots(Driver who) const { return m_shots[std::size_t(who)]; }
    [[nodiscard]] std::uint64_t boards_dealt() const { return m_boards_dealt; }
    [[nodiscard]] bool in_flight() const { return m_flight.has_value(); }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] std::uint8_t loaded_color() const { return m_loaded_color; }
    [[nodiscard]] std::uint8_t waiting_color() const { return m_waiting_color; }
    [[nodiscard]] double aim() const { return m_aim; }
    [[nodiscard]] bool help_open() const { return m_help; }
    [[nodiscard]] bool ready() const;
    [[nodiscard]] double shot_clock() const { return m_shot_clock; }
    [[nodiscard]] const Effects& effects() const { return m_fx; }
    [[nodiscard]] const AimPlan& plan() const { return m_plan; }
    [[nodiscard]] double clock() const { return m_clock; }
    [[nodiscard]] Pose voroz_pose() const;

private:
    BubblePop(Sheet sheet, Font font, std::uint64_t seed);

    void deal_board();
    void load_launcher();
    void fire();
    void swap();
    void land();
    void finish_board(bool won);
    void end_lost_run();
    void take_over();
    void hand_back();
    void aim_at(double x, double y);
    void open_help(bool open);
    void new_board(bool big_drop);
    void advance_flight(double g);
    void advance_phase(double g);
    Rating& rating_of(Driver who) { return who == Driver::You ? m_you : m_voroz; }

    void draw_background(DrawList& list) const;
    void draw_board(DrawList& list) const;
    void draw_guide(DrawList& list) const;
    void draw_frame(DrawList& list) const;
    void draw_launcher(DrawList& list) const;
    void draw_panel(DrawList& list) const;
    void draw_floaters(DrawList& list) const;
    void draw_help(DrawList& list) const;
    void centered(DrawList& list, const std::optional<Rect>& frame, double x, double y,
                  std::uint8_t alpha = 255, std::uint32_t tint = rgb(255, 255, 255)) const;
    void placed(DrawList& list, const std::optional<Rect>& frame, double x, double y,
                std::uint8_t alpha = 255, std::uint32_t tint = rgb(255, 255, 255)) const;
    [[nodiscard]] double snapped(double v) const;
    [[nodiscard]] std::array<Rgb, 2> background() const;

    Sheet m_sheet;
    Font m_font;
    PopFrames m_frames;
    Rng m_rng;
    Effects m_fx;

    Tuning m_tuning;
    double m_board_level = 0;
    Rating m_you;
    Rating m_voroz;
    LevelChange m_level_change;

    Phase m_phase = Phase::Playing;
    double m_phase_timer = 0;

    AimPlan m_plan;
    double m_tempo = 1.0;
    Driver m_driver = Driver::Voroz;
    Driver m_dealt_for = Driver::Voroz;

    Board m_board;
    Shape m_shape = Shape::Scatter;

    bool m_loaded = false;
    std::uint8_t m_loaded_color = 0;
    std::uint8_t m_waiting_color = 0;
    double m_reload = 1;
    double m_aim = 0;
    std::optional<Flight> m_flight;

    bool m_left_held = false;
    bool m_right_held = false;
    bool m_fine = false;
    double m_aim_hold = 0;
    bool m_up_held = false;
    bool m_space_held = false;
    bool m_down_held = false;

    std::array<std::uint32_t, 2> m_shots{};
    double m_shot_clock = 0;
    std::uint64_t m_score = 0;
    std::uint64_t m_best = 0;
    std::uint32_t m_streak = 0;
    std::uint32_t m_shots_left = 0;
    bool m_user_fired = false;
    bool m_big_drop = false;
    bool m_help = false;

    std::uint64_t m_boards_dealt = 0;
    double m_clock = 0;
    double m_last_input = -8;
    std::string m_last_input_text = "none";
    double m_device_pixels = 1;
    double m_hour = 12;
};

}  // namespace kumiro::pop
