/*
 * Models the hexagonal bubble grid, where odd rows are one cell shorter and sit half a bubble to
 * the right; valid, neighbours and cell_center all encode this. A shot is traced step by step in
 * scene pixels until it meets the ceiling or a bubble, and snap turns that point into a free cell.
 * place then fills the cell, pops a same-colour group of three or more found by group, and drops
 * every bubble no longer connected to row 0. generate deals a fresh board from the Rng, and danger
 * measures how close the lowest bubble is to the losing line.
 */
#include "core/pop/board.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kumiro::pop {
namespace {

// The flat index row * board_columns + col covers odd rows as well; their unused last column
// simply leaves one slot idle.
constexpr int cell_total = board_rows * board_columns;

// The row a centre at height y is nearest to, halves away from zero. Clamped to a sane range
// so a wild input cannot overflow the conversion; NaN counts as row 0.
int estimate_row(const Board& board, double y) {
    // Inverts cell_center's y. With drop 0 the ceiling is at 16, so y 52 gives (52 - 16 - 8) / 14
    // = 2, which is row 2.
    const double e = std::round((y - ceiling_y(board) - 8) / row_pitch);
    if (std::isnan(e)) return 0;
    return int(std::clamp(e, -1000.0, 1000.0));
}

// Odd rows hold one bubble fewer: 8 columns on even rows, 7 on odd ones.
int row_width(int row) { return board_columns - (row % 2); }

// Marks every bubble that hangs from row 0, through bubbles of any colour.
std::array<bool, cell_total> held(const Board& board) {
    std::array<bool, cell_total> marked{};
    // Each cell is marked before it is pushed, so it enters the stack at most once and cell_total
    // slots suffice.
    std::array<Spot, cell_total> stack{};
    int top = 0;
    for (int col = 0; col < board_columns; ++col) {
        if (occupied(board, 0, col)) {
            marked[col] = true;
            stack[top++] = {0, col};
        }
    }
    // Depth-first search that ignores colour, so any chain of occupied neighbours leading back to
    // row 0 keeps a bubble held.
    while (top > 0) {
        const Spot at = stack[--top];
        for (const Spot n : neighbours(at.row, at.col)) {
            const int index = n.row * board_columns + n.col;
            if (occupied(board, n.row, n.col) && !marked[index]) {
                marked[index] = true;
                stack[top++] = n;
            }
        }
    }
    return marked;
}

}  // namespace

std::string_view shape_name(Shape shape) {
    switch (shape) {
        case Shape::Scatter: return "scatter";
        case Shape::Mirror: return "mirror";
        case Shape::Stripes: return "stripes";
        case Shape::Rings: return "rings";
        case Shape::Diagonal: return "diagonal";
        case Shape::Pyramid: return "pyramid";
        case Shape::Pillars: return "pillars";
        case Shape::HangingGarden: return "hanging garden";
    }
    // Reached only when shape holds a value outside the named enumerators.
    return "scatter";
}

bool valid(int row, int col) {
    // Rejects column 7 on odd rows, which exists in the grid array but is not part of the board.
    return row >= 0 && col >= 0 && row < board_rows && col < board_columns - (row % 2);
}

bool occupied(const Board& board, int row, int col) {
    // Spots off the board count as empty, so callers may test any row and column.
    return valid(row, col) && board.grid[row][col].occupied == 1;
}

// Each row of drop lowers the whole board by one row_pitch.
double ceiling_y(const Board& board) { return ceiling_top + row_pitch * double(board.drop); }

Point cell_center(const Board& board, int row, int col) {
    // Odd rows sit half a bubble (8 px) to the right. With no drop, row 0 col 0 is at (16, 24) and
    // row 1 col 0 is at (24, 38).
    return {16.0 + 16.0 * col + (row % 2 == 1 ? 8.0 : 0.0), ceiling_y(board) + 8 + row_pitch * row};
}

Neighbours neighbours(int row, int col) {
    // Shifting the column by one on odd rows lets a single formula serve both parities. Even (2,
    // 3) touches (1, 2) and (1, 3) above; odd (1, 3) touches (0, 3) and (0, 4).
    const int shifted = col + (row % 2 == 1 ? 1 : 0);
    const Spot around[6] = {{row, col - 1},         {row, col + 1},     {row - 1, shifted - 1},
                            {row - 1, shifted},     {row + 1, shifted - 1}, {row + 1, shifted}};
    Neighbours out;
    for (const Spot s : around) {
        // Spots off the board are dropped here, so edge cells report fewer than six neighbours.
        if (valid(s.row, s.col)) out.spots[out.count++] = s;
    }
    return out;
}

std::vector<Bubble> cells(const Board& board) {
    std::vector<Bubble> out;
    for (int row = 0; row < board_rows; ++row) {
        for (int col = 0; col < row_width(row); ++col) {
            if (occupied(board, row, col)) out.push_back({row, col, board.grid[row][col].color});
        }
    }
    return out;
}

std::vector<std::uint8_t> colors(const Board& board) {
    // One flag per possible byte value, so each colour comes out once and in ascending order.
    std::array<bool, 256> seen{};
    for (const Bubble& b : cells(board)) seen[b.color] = true;
    std::vector<std::uint8_t> out;
    for (int c = 0; c < 256; ++c) {
        if (seen[c]) out.push_back(std::uint8_t(c));
    }
    return out;
}

std::vector<Bubble> exposed(const Board& board) {
    std::vector<Bubble> out;
    for (const Bubble& b : cells(board)) {
        // Only on-board neighbours are checked, so a bubble against a wall whose on-board
        // neighbours are all filled is not exposed.
        for (const Spot n : neighbours(b.row, b.col)) {
            if (!occupied(board, n.row, n.col)) {
                out.push_back(b);
                break;
            }
        }
    }
    return out;
}

bool empty(const Board& board) { return count(board) == 0; }

std::size_t count(const Board& board) {
    std::size_t n = 0;
    for (int row = 0; row < board_rows; ++row) {
        for (int col = 0; col < row_width(row); ++col) n += occupied(board, row, col) ? 1 : 0;
    }
    return n;
}

Spot snap(const Board& board, double x, double y) {
    // Clamped at 0 so a point above the ceiling still searches rows 0 and 1; estimate_row's clamp
    // keeps e at most 1000.
    const int e = std::max(estimate_row(board, y), 0);
    const Spot fallback{std::min(e, board_rows - 1), 0};
    const int first = std::max(e - 1, 0);
    const int last = std::min(e + 1, board_rows - 1);
    // This happens when the point lies well below the last row: an e of 19 or more gives first 18
    // and last 17.
    if (first > last) return fallback;
    double best_cost = std::numeric_limits<double>::infinity();
    // The fallback is also what comes back when every searched cell is taken.
    Spot best = fallback;
    bool found = false;
    for (int row = first; row <= last; ++row) {
        for (int col = 0; col < row_width(row); ++col) {
            if (occupied(board, row, col)) continue;
            const Point c = cell_center(board, row, col);
            double cost = std::hypot(x - c.x, y - c.y);
            if (row != 0) {
                bool hangs = false;
                for (const Spot n : neighbours(row, col)) hangs = hangs || occupied(board, n.row, n.col);
                // A free cell with no occupied neighbour pays one bubble diameter extra, so a
                // floating cell 5 away costs 21 and loses to an attached cell 20 away. Row 0 hangs
                // from the ceiling and never pays.
                if (!hangs) cost += 16;
            }
            // NaN never compares smaller; the first free cell still stands in for it.
            if (!found || cost < best_cost) {
                best_cost = cost;
                best = {row, col};
                found = true;
            }
        }
    }
    return best;
}

std::vector<Spot> group(const Board& board, int row, int col) {
    std::vector<Spot> out;
    // A start that is off the board or empty gives an empty group.
    if (row < 0 || col < 0 || row >= board_rows || col >= board_columns) return out;
    if (board.grid[row][col].occupied != 1) return out;
    const std::uint8_t color = board.grid[row][col].color;
    std::array<bool, cell_total> seen{};
    seen[row * board_columns + col] = true;
    out.push_back({row, col});
    // Breadth-first, using out itself as the queue: next walks the spots already found, so the
    // start comes first and the rest follow in discovery order.
    for (std::size_t next = 0; next < out.size(); ++next) {
        const Spot at = out[next];
        for (const Spot n : neighbours(at.row, at.col)) {
            const int index = n.row * board_columns + n.col;
            if (seen[index] || !occupied(board, n.row, n.col)) continue;
            // Only the start's colour spreads, so every spot in the group shares it.
            if (board.grid[n.row][n.col].color != color) continue;
            seen[index] = true;
            out.push_back(n);
        }
    }
    return out;
}

std::vector<Spot> loose(const Board& board) {
    // Every occupied cell that no chain reaches from row 0 is loose; the list is row-major.
    const auto marked = held(board);
    std::vector<Spot> out;
    for (int row = 0; row < board_rows; ++row) {
        for (int col = 0; col < row_width(row); ++col) {
            if (occupied(board, row, col) && !marked[row * board_columns + col]) {
                out.push_back({row, col});
            }
        }
    }
    return out;
}

Outcome place(Board& board, Spot spot, std::uint8_t color) {
    Outcome out;
    out.landed = spot;
    // An invalid spot leaves the board untouched and reports landed with nothing popped.
    if (!valid(spot.row, spot.col)) return out;
    board.grid[spot.row][spot.col] = {1, color};
    // The placed bubble is part of the group search, so it counts toward the three.
    const auto burst = group(board, spot.row, spot.col);
    // With fewer than three in the group the bubble stays and nothing else moves, including
    // bubbles that were already loose.
    if (burst.size() < 3) return out;
    out.popped.reserve(burst.size());
    for (const Spot s : burst) {
        // Every popped bubble has the placed colour, since group follows only that colour.
        out.popped.push_back({s.row, s.col, color});
        board.grid[s.row][s.col] = {};
    }
    // Loose is computed after the popped cells are cleared, so a bubble drops only once its last
    // link to row 0 is gone. Its colour is read before its cell is reset.
    for (const Spot s : loose(board)) {
        out.dropped.push_back({s.row, s.col, board.grid[s.row][s.col].color});
        board.grid[s.row][s.col] = {};
    }
    return out;
}

Trace trace(const Board& board, double x, double y, double angle) {
    Trace out;
    const Point start{x, y};
    out.points.push_back(start);
    // Angle 0 points straight up: y falls by cos and x moves by sin, 1.5 px per step.
    double dx = std::sin(angle);
    const double dy = std::cos(angle);
    const double ceiling = ceiling_y(board);
    for (int step = 0; step < 4000; ++step) {
        y -= 1.5 * dy;
        x += 1.5 * dx;
        // A wall crossing is mirrored: x 14 past wall_left 16 becomes 18 and the horizontal
        // direction flips. The bounce point is logged at the wall, at this step's y.
        if (x < wall_left) {
            out.points.push_back({wall_left, y});
            x = 2 * wall_left - x;
            dx = -dx;
        } else if (x > wall_right) {
            out.points.push_back({wall_right, y});
            x = 2 * wall_right - x;
            dx = -dx;
        }
        // Reaching the height of row 0's centres ends the shot as though it had touched the
        // ceiling.
        bool stop = y <= ceiling + 8;
        if (!stop) {
            // Only rows within one of the shot's estimated row can be close enough to touch, which
            // keeps each step's search to three rows.
            const int e = estimate_row(board, y);
            const int last = std::min(e + 1, board_rows - 1);
            for (int row = std::max(e - 1, 0); row <= last && !stop; ++row) {
                for (int col = 0; col < row_width(row); ++col) {
                    if (!occupied(board, row, col)) continue;
                    const Point c = cell_center(board, row, col);
                    const double dx_c = x - c.x;
                    const double dy_c = y - c.y;
                    // Squared distances: this runs for every step of every sampled shot.
                    if (dx_c * dx_c + dy_c * dy_c < 13.5 * 13.5) {
                        stop = true;
                        break;
                    }
                }
            }
        }
        if (stop) {
            out.points.push_back({x, y});
            // snap turns the stopping point into the nearest free cell, preferring cells that
            // would hang from something.
            out.cell = snap(board, x, y);
            return out;
        }
    }
    // After 4000 steps (6000 px) without contact, the bounce points are discarded; the trace keeps
    // only the start and the last position, and the cell is snapped there.
    out.points.assign({start, {x, y}});
    out.cell = snap(board, x, y);
    return out;
}

double danger(const Board& board) {
    int lowest = -1;
    for (int row = 0; row < board_rows; ++row) {
        for (int col = 0; col < row_width(row); ++col) {
            if (occupied(board, row, col)) lowest = row;
        }
    }
    if (lowest < 0) return 0;
    // The numerator plus ceiling_top is the bottom edge of the lowest bubble (its centre + 8), and
    // 226 is losing_line minus ceiling_top, so 1 means that edge touches the line. Lowest row 15
    // with drop 0 gives (210 + 16) / 226 = 1 exactly; row 14 gives about 0.94.
    return (row_pitch * lowest + row_pitch * double(board.drop) + 16) / 226;
}

// Row 15 with no drop gives exactly 1, which lost_above still allows; row 16 gives 240 / 226 ≈
// 1.06 and loses.
bool lost(const Board& board) { return danger(board) > lost_above; }

Board generate(Rng& rng, Shape shape, std::span<const std::uint8_t> palette, std::uint32_t rows,
               double clump) {
    Board board;
    // n is at least 1, so the modulos and pick_index below never divide by zero.
    const int n = std::max(int(palette.size()), 1);
    // An empty palette cannot come from the dealer; colour index 0 stands in for it.
    auto color_of = [&](int index) -> std::uint8_t {
        return palette.empty() ? std::uint8_t(0) : palette[std::size_t(index)];
    };
    // Maps a draw in [0, 1) to 0..n-1; the min keeps a draw of 1 in range.
    auto pick_index = [&](double draw) { return std::min(int(std::floor(draw * n)), n - 1); };
    // offset rotates every pattern's colours. It is drawn before any cell, so every deal spends
    // this draw first.
    const int offset = int(std::floor(rng.unit() * n));
    // At most 14 rows are dealt, leaving four of the 18 rows empty.
    const int made_rows = int(std::min<std::uint32_t>(rows, 14));

    for (int m = 0; m < made_rows; ++m) {
        const int width = row_width(m);
        for (int c = 0; c < width; ++c) {
            // x is the cell's position in bubble widths, with odd rows half a bubble to the right;
            // a is its distance from the board's centre line at 3.5.
            const double x = c + (m % 2 == 1 ? 0.5 : 0.0);
            const double a = std::abs(x - 3.5);
            int index = -1;  // -1 leaves the cell empty
            std::uint8_t copied = 0;
            bool copy = false;
            switch (shape) {
                case Shape::Scatter:
                case Shape::Mirror: {
                    std::array<std::uint8_t, 6> earlier{};
                    std::size_t found = 0;
                    for (const Spot s : neighbours(m, c)) {
                        // Only neighbours already dealt in row-major order count, which means
                        // those above and the one to the left.
                        const bool before = s.row < m || (s.row == m && s.col < c);
                        if (before && occupied(board, s.row, s.col)) {
                            earlier[found++] = board.grid[s.row][s.col].color;
                        }
                    }
                    // With probability clump a cell copies the colour of a random earlier
                    // neighbour; otherwise it draws a fresh colour.
                    if (found > 0 && rng.unit() < clump) {
                        copied = earlier[rng.next() % found];
                        copy = true;
                    } else {
                        index = pick_index(rng.unit());
                    }
                    break;
                }
                // Each stripe is two rows deep; for example, rows 2 and 3 both use (1 + offset) %
                // n.
                case Shape::Stripes: index = (m / 2 + offset) % n; break;
                case Shape::Rings: {
                    const int k = int(std::floor(std::hypot(x - 3.5, 0.87 * m + 0.5) / 1.6));
                    index = (k + offset) % n;
                    break;
                }
                case Shape::Diagonal: {
                    // k grows with x + 0.5m, so cells with equal k lie on lines that slant down to
                    // the left.
                    const int k = int(std::floor((0.5 * m + x) / 1.5));
                    index = (k + offset) % n;
                    break;
                }
                case Shape::Pyramid:
                    // The allowed half-width shrinks by 0.5 per row, so row 0 is full (a is at
                    // most 3.5) and row 7 keeps only its middle cell. Cells with a over 1 take the
                    // next colour.
                    if (a <= 4.25 - 0.5 * m) index = (m / 2 + offset + (a > 1 ? 1 : 0)) % n;
                    break;
                case Shape::Pillars: {
                    // From row 2 on, columns whose rounded x is 2 or 5 stay empty, splitting the
                    // rows into pillars. The colour changes every three columns and every four
                    // rows.
                    const bool gap = m >= 2 && int(std::floor(x + 0.5)) % 3 == 2;
                    if (!gap) index = (int(std::floor(x / 3)) + offset + m / 4) % n;
                    break;
                }
                case Shape::HangingGarden:
                    // Row 0 is one colour, and below it a widening wedge is filled where a is at
                    // most 0.6m + 1. Taking k modulo n - 1 and adding offset + 1 means the wedge
                    // never reuses row 0's colour index when n > 1.
                    if (m == 0) {
                        index = offset % n;
                    } else if (a <= 0.6 * m + 1) {
                        const int k = (m - 1) / 2 + (a > 1.2 ? 1 : 0);
                        index = ((k % std::max(n - 1, 1)) + offset + 1) % n;
                    }
                    break;
            }
            if (copy) {
                board.grid[m][c] = {1, copied};
            } else if (index >= 0) {
                board.grid[m][c] = {1, color_of(index)};
            }
        }
        // After a row is dealt, its left half is copied onto the right, reversed; on a 7-wide row
        // the middle cell stays. Later rows then see the mirrored colours as earlier neighbours.
        if (shape == Shape::Mirror) {
            for (int i = 0; i < width / 2; ++i) board.grid[m][width - 1 - i] = board.grid[m][i];
        }
    }

    const bool patterned = shape == Shape::Stripes || shape == Shape::Rings ||
                           shape == Shape::Diagonal || shape == Shape::Pyramid ||
                           shape == Shape::Pillars;
    if (patterned) {
        // A few odd bubbles break the pattern up, fewer the more the level clumps colours.
        for (const Bubble& b : cells(board)) {
            // Each bubble spends one draw here and a second only when it is recoloured; with clump
            // 0.6 about 10% change.
            if (rng.unit() < (1 - clump) * 0.25) {
                board.grid[b.row][b.col].color = color_of(pick_index(rng.unit()));
            }
        }
    }
    // Floating bubbles never survive generation.
    for (const Spot s : loose(board)) board.grid[s.row][s.col] = {};
    board.drop = 0;
    return board;
}

}  // namespace kumiro::pop
