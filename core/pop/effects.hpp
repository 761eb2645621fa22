#pragma once
// Bubble Pop's short-lived effects: bursts, falling bubbles, floating texts, wobbling
// neighbours and the timers for shake, flash, slow motion and Voroz's moods. The game starts
// them; `update_effects` moves them on every frame.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/draw.hpp"
#include "core/pop/board.hpp"
#include "core/rng.hpp"

namespace kumiro::pop {

// The six bubble colours, by colour index.
inline constexpr std::array<Rgb, color_count> bubble_rgb = {
    Rgb{255, 150, 170}, Rgb{255, 196, 130}, Rgb{255, 236, 150},
    Rgb{150, 240, 180}, Rgb{150, 205, 255}, Rgb{214, 170, 255},
};
inline constexpr Rgb grey_spark{200, 200, 214};
inline constexpr double floor_line = 274;  // where falling bubbles hit the floor
inline constexpr Point waiting_point{108, 276};

struct Push {
    int row = 0;
    int col = 0;
    double delay = 0;
    double vx = 0;
    double vy = 0;
};

struct PendingPop {
    double x = 0;
    double y = 0;  // below the drawn ceiling
    double delay = 0;
    std::uint8_t color = 0;
};

struct Ring {
    double x = 0;
    double y = 0;
    double age = 0;
    std::uint8_t color = 0;
};

struct FallingPiece {
    double x = 0;
    double y = 0;
    double vx = 0;
    double vy = 0;
    double delay = 0;
    std::uint8_t color = 0;
    bool bounced = false;
    bool grey = false;
    bool shattered = false;  // burst on its second contact with the floor: to be removed
};

struct Spark {
    double x = 0;
    double y = 0;
    double vx = 0;
    double vy = 0;
    double age = 0;
    double life = 0;
    double size = 1;
    Rgb color;
};

struct Floater {
    std::string text;
    double x = 0;
    double y = 0;
    double age = 0;  // negative: a delay before it shows
    Rgb color;
};

struct Sparkle {
    double x = 0;
    double y = 0;
    double age = 0;
};

struct Bokeh {
    double x = 0;
    double y = 0;
    double speed = 0;
    double alpha = 0;
    double phase = 0;
};

struct Wobble {
    double x = 0;
    double y = 0;
    double vx = 0;
    double vy = 0;
};

struct Squash {
    Spot cell;
    double time = 0;
};

inline constexpr double squash_length = 0.14;
inline constexpr double ring_life = 0.3;
inline constexpr double floater_life = 1.2;
inline constexpr double sparkle_life = 0.35;

struct Effects {
    // Timers in seconds, counting down on the real frame time.
    double slow_motion = 0;
    double flash = 0;
    double shake = 0;
    double cheer = 0;
    double worry = 0;
    double recoil = 0;

    std::array<Wobble, board_rows * board_columns> wobble{};
    std::vector<Push> pushes;
    std::vector<PendingPop> pending;
    std::vector<Ring> rings;
    std::vector<FallingPiece> falling;
    std::vector<Spark> sparks;
    std::vector<Floater> floaters;
    std::vector<Sparkle> sparkles;
    std::array<Bokeh, 9> bokeh{};
    std::optional<Squash> squash;

    double board_counter = 0;  // eases towards the boards dealt, for the background colours
    double ceiling = ceiling_top;  // where the ceiling is drawn, easing after a drop
};

// Creates the background circles.
void make_bokeh(Effects& effects, Rng& rng);
void count_down_timers(Effects& effects, double dt);

void burst(Effects& effects, Rng& rng, Rgb color, int n, double x, double y, double speed);
// A landing: the squash and the pushes on the neighbours, then pending pops and falling
// pieces for what the shot popped and dropped. `board` is the board after the landing.
void start_landing(Effects& effects, Rng& rng, const Board& board, const Outcome& outcome);
// Every bubble left on the board falls: grey for a lost board, in colour for a sweep.
void shatter(Effects& effects, Rng& rng, const Board& board);
void sweep(Effects& effects, Rng& rng, const Board& board);
void add_swap_sparkles(Effects& effects);
void add_floater(Effects& effects, std::string text, double x, double y, Rgb color,
                 double delay = 0);

// One frame of effects: `game` is the game step (0 while the help page is open, slowed
// during slow motion), `frame` the real frame time, `clock` the scene clock.
void update_effects(Effects& effects, Rng& rng, const Board& board, double game, double frame,
                    double clock);

// Neighbour steps from `from` to every valid position, -1 where unreachable; `through`
// limits the walk to marked cells when given.
std::array<int, board_rows * board_columns> steps_from(
    Spot from, const std::array<bool, board_rows * board_columns>* through = nullptr);

}  // namespace kumiro::pop
