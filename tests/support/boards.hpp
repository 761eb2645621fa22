#pragma once
// Bubble Pop boards set up by hand: exactly the bubbles a test names, nothing else.
#include <cstdint>
#include <initializer_list>

#include "core/pop/board.hpp"

namespace kumiro::pop::boards {

// A board holding just these bubbles, dropped `drop` rows.
inline Board with(std::initializer_list<Bubble> bubbles, std::uint64_t drop = 0) {
    Board b;
    b.drop = drop;
    for (const Bubble& x : bubbles) b.grid[x.row][x.col] = {1, x.color};
    return b;
}

// A straight column of alternating colours from the ceiling down to `last_row`.
inline Board column_to(int last_row) {
    Board b;
    for (int r = 0; r <= last_row; ++r) b.grid[r][0] = {1, std::uint8_t(r % 2)};
    return b;
}

}  // namespace kumiro::pop::boards
