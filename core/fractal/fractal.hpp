#pragma once
// The fractal rooms: a Julia set on a spring, an endless Mandelbrot dive and Newton's basins,
// with the autopilot that drifts between them. `Fractals` is the whole state of the scene;
// `FractalsScene` (scene.hpp) puts it behind the Scene interface.
#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/draw.hpp"
#include "core/fractal/colouring.hpp"
#include "core/fractal/paint.hpp"
#include "core/fractal/view.hpp"
#include "core/rng.hpp"
#include "core/scene.hpp"
#include "core/text.hpp"

namespace kumiro {

enum class Room { Julia = 0, Dive = 1, Newton = 2 };
std::string_view room_name(Room room);

enum class Going { In, Out };
std::string_view going_text(Going going);

struct Root {
    Complex position;
    double phase = 0;
    double speed = 0;
    double age = 0;  // seconds since it appeared, for its grow-in
};

// A spark thrown out by a click.
struct Fleck {
    Point position;
    Point velocity;  // scene pixels per second
    double age = 0;
    double life = 0;
    Rgb colour;
};

// A dive's re-aim finds empty space when every probe escapes within this many counts of the
// others; after this many such re-aims in a row (about a second) the dive leaves for new ground.
inline constexpr double empty_count_spread = 1.0;
inline constexpr int empty_reaims_to_leave = 3;

inline constexpr std::array<Complex, 6> dive_targets{{
    {-0.743644786, 0.1318252536},
    {-0.1011, 0.9563},
    {-1.7499, 0},
    {0.286, 0.0115},
    {-1.256, 0.3815},
    {0.3602, -0.6413},
}};

inline constexpr Complex dive_home{-0.6, 0};
inline constexpr double dive_home_width = 3.2;
inline constexpr std::size_t min_roots = 2;
inline constexpr std::size_t max_roots = 7;
inline constexpr double root_grab_radius = 7;  // screen pixels
// The springs and the autopilot move in steps of at most `spring_step` seconds; an update of
// up to `longest_update` is taken in such steps and painted once, a longer one is clamped.
inline constexpr double spring_step = 0.05;
inline constexpr double longest_update = 0.25;
// Left alone, the rooms drift slowly enough for this many pictures a second.
inline constexpr double fractal_calm_rate = 15;

struct Fractals {
    // Reads the font through the loader, then starts as `seeded` does.
    static std::expected<Fractals, std::string> create(const Loader& loader, std::uint64_t seed);
    // The starting state for a seed, without a font.
    static Fractals seeded(std::uint64_t seed);

    // --- the engine
    void enter(Room next);
    void new_roots();
    Root root(Complex position);
    void ripple(double x, double y, double strength);
    void compute();
    void draw_map();
    [[nodiscard]] Blend steps() const;
    [[nodiscard]] Complex shown(const Root& r) const;  // where a root is shown now
    [[nodiscard]] Mapper view() const;                 // the current room's view
    [[nodiscard]] DiveView current_dive_view() const {
        return {dive_centre, dive_width, dive_angle};
    }

    // --- what happens over time and under the pointer
    void update(double seconds);
    void input(const Input& event);
    void act(std::string_view key);
    void new_colours();
    void reaim();
    void set_density(std::uint32_t level);
    [[nodiscard]] std::optional<std::size_t> root_near(double x, double y) const;
    [[nodiscard]] bool wants_full_frame_rate() const;
    // Nothing but the autopilot's drift: no pointer steering, no drag, ripple, spark, kick or
    // change of room or colours under way.
    [[nodiscard]] bool calm() const;
    [[nodiscard]] std::string status() const;

    bool pointer_present = false;
    Point pointer;
    bool dive_has_history = false;
    DiveView previous_dive_view;
    bool click_target_present = false;
    Complex click_target;
    double click_timer = 0;
    std::optional<std::size_t> dragging;  // the held root
    std::string last_input = "none";
    std::vector<std::uint8_t> picture;      // canvas 0, 256 × 192 RGBA
    std::vector<std::uint8_t> dive_pixels;  // 128 × 96 RGBA
    Accumulator dive_now;                   // the accumulator being written
    Accumulator dive_before;                // the previous frame's
    std::vector<std::uint8_t> old_picture;  // the picture when the room last changed
    std::vector<std::uint8_t> map;          // canvas 1, 64 × 48 RGBA
    std::vector<Ripple> ripples;
    std::vector<Fleck> sparks;
    std::vector<Root> roots;
    Font font;
    Images images;
    Rng rng;
    double device_pixels = 1.0;
    double speed = 1.0;
    double clock = 0;
    double time_in_room = 0;
    double last_input_time = -20;  // nothing counts as steered at the start
    double time_since_pointer_entered = 0;
    std::size_t palette = 0;
    std::size_t previous_palette = 0;
    double palette_mix = 1;
    double colour_phase = 0;
    double transition = 1;  // 1: no dissolve under way
    std::uint64_t version = 0;
    double ms_per_frame = 0;
    std::uint64_t frame_counter = 0;
    Complex julia_c{-0.8, 0.156};
    Complex julia_velocity;
    double autopilot_phase = 0;
    Complex dive_centre = dive_home;
    double dive_width = dive_home_width;
    double dive_angle = 0;
    Complex dive_target;
    std::size_t dive_target_index = 0;
    double reaim_timer = 0;
    int empty_reaims = 0;  // re-aims in a row that found nothing but empty space
    double dive_time = 0;
    Going going = Going::In;
    Complex relax{1, 0};
    Complex relax_velocity;
    Room room = Room::Julia;
    unsigned threads = painter_threads();  // the painter's workers

private:
    void move(double dt);  // one step of the springs, the autopilot and the dive
    void compute_dive(const Blend& blend);
    void restart_dive();
    void dissolve();
};

// Prints a number like 1.0e0 or 2.5e-3: one decimal, no "+", no padding.
std::string exponent_text(double value);

}  // namespace kumiro
