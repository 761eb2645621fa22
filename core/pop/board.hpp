#pragma once
// The bubble grid: a hexagonally packed board hanging from a ceiling, and what a shot does to
// it. Pure and deterministic (only `generate` takes the scene's Rng), small enough to copy:
// the autoplayer tries its candidate shots on copies.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/draw.hpp"
#include "core/rng.hpp"

namespace kumiro::pop {

inline constexpr int board_rows = 18;
inline constexpr int board_columns = 8;
inline constexpr int color_count = 6;

// Geometry shared by the scene, the autoplayer and the dealer (scene pixels, y downwards).
inline constexpr double bubble_diameter = 16;
inline constexpr double row_pitch = 14;
inline constexpr double ceiling_top = 16;   // the ceiling's y before it comes down
inline constexpr double wall_left = 16;     // leftmost centre of a bubble
inline constexpr double wall_right = 128;   // rightmost centre of a bubble
inline constexpr double losing_line = 242;  // y the stack must not pass
inline constexpr double lost_above = 1.000000001;  // danger beyond this loses the board
inline constexpr Point launcher_point{72, 262};    // where every shot starts

struct Cell {
    std::uint8_t occupied = 0;  // 1 = a bubble sits here
    std::uint8_t color = 0;     // 0..5
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct Board {
    std::array<std::array<Cell, board_columns>, board_rows> grid{};
    std::uint64_t drop = 0;  // rows the ceiling has come down since the deal
    friend bool operator==(const Board&, const Board&) = default;
};

struct Spot {
    int row = 0;
    int col = 0;
    friend bool operator==(const Spot&, const Spot&) = default;
};

// A bubble at a spot, with its colour: cells, exposed bubbles, popped and dropped ones.
struct Bubble {
    int row = 0;
    int col = 0;
    std::uint8_t color = 0;
    [[nodiscard]] Spot spot() const { return {row, col}; }
    friend bool operator==(const Bubble&, const Bubble&) = default;
};

struct Outcome {
    Spot landed;
    std::vector<Bubble> popped;   // flood-fill order, landed cell first, all the shot's colour
    std::vector<Bubble> dropped;  // row-major, each its own colour
};

struct Trace {
    std::vector<Point> points;  // start, one per wall bounce, end
    Spot cell;                  // where the shot sticks
};

enum class Shape : std::uint8_t {
    Scatter = 0,
    Mirror,
    Stripes,
    Rings,
    Diagonal,
    Pyramid,
    Pillars,
    HangingGarden,
};
inline constexpr int shape_count = 8;
std::string_view shape_name(Shape shape);

[[nodiscard]] bool valid(int row, int col);
[[nodiscard]] bool occupied(const Board& board, int row, int col);
[[nodiscard]] double ceiling_y(const Board& board);
[[nodiscard]] Point cell_center(const Board& board, int row, int col);

// Up to six valid neighbours; a fixed buffer so the hot paths allocate nothing.
struct Neighbours {
    std::array<Spot, 6> spots{};
    int count = 0;
    [[nodiscard]] const Spot* begin() const { return spots.data(); }
    [[nodiscard]] const Spot* end() const { return spots.data() + count; }
};
[[nodiscard]] Neighbours neighbours(int row, int col);

[[nodiscard]] std::vector<Bubble> cells(const Board& board);
[[nodiscard]] std::vector<std::uint8_t> colors(const Board& board);
[[nodiscard]] std::vector<Bubble> exposed(const Board& board);
[[nodiscard]] bool empty(const Board& board);
[[nodiscard]] std::size_t count(const Board& board);

[[nodiscard]] Spot snap(const Board& board, double x, double y);
[[nodiscard]] std::vector<Spot> group(const Board& board, int row, int col);
[[nodiscard]] std::vector<Spot> loose(const Board& board);
Outcome place(Board& board, Spot spot, std::uint8_t color);
[[nodiscard]] Trace trace(const Board& board, double x, double y, double angle);
[[nodiscard]] double danger(const Board& board);
[[nodiscard]] bool lost(const Board& board);

[[nodiscard]] Board generate(Rng& rng, Shape shape, std::span<const std::uint8_t> palette,
                             std::uint32_t rows, double clump);

}  // namespace kumiro::pop
