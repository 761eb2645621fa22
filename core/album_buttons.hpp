#pragma once
// Where the album's buttons go. The drawing and the hit test both lay the buttons out from
// these, so what is drawn is what answers a click.
#include <cstddef>
#include <vector>

#include "core/album.hpp"
#include "core/text.hpp"

namespace kumiro::album_parts {

// A square button in the header, placed from the right edge.
struct Square {
    double from_right;
    double y;
    double size;
};
inline constexpr Square prev_square{60, 8, 14};
inline constexpr Square next_square{28, 8, 14};
inline constexpr Square help_square{82, 8, 14};

// The bottom row: labelled buttons flowed from the left, "Close" held at the right.
struct Row {
    double from_bottom;
    double height;
    double first_x;
    double gap;
    double close_from_right;
    double padding;  // a button is its label's width plus this
    double narrowest;
};
inline constexpr Row bottom_row{21, 12, 16, 5, 16, 10, 10};

// Labels sit 5 pixels in and 2 down; the header's glyph buttons 4 in and 3 down.
inline constexpr double label_dx = 5;
inline constexpr double label_dy = 2;
inline constexpr double glyph_dx = 4;
inline constexpr double glyph_dy = 3;

// The help page shows when asked for or when there are no friends, if there are hints.
bool shows_help(bool asked, std::size_t cards, bool has_hints);

// The header's buttons are glyphs alone; the rest are labelled boxes.
bool is_square(AlbumAction action);

// The buttons for this state of the page, in drawing order.
std::vector<AlbumButton> lay_out(const Font& font, double width, double height,
                                 std::size_t cards, bool has_hints, bool helping, bool renaming,
                                 bool confirming);

}  // namespace kumiro::album_parts
