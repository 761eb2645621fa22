#pragma once
// The pop-up menu's geometry in font pixels: rows, widths, where key hints go, and which row
// the pointer or the arrow keys land on. Plain arithmetic, so it is tested without a window.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/rules/menu.hpp"
#include "core/text.hpp"

namespace kumiro {

// Row geometry in menu pixels (font pixels before zooming).
struct MenuLayout {
    struct Row {
        std::int32_t y = 0;
        std::int32_t height = 0;
    };
    std::vector<Row> rows;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t shortcut_x = 0;  // where the right-hand key hints start
};
// `font_height` and `text_width` measure the labels.
MenuLayout lay_out(const std::vector<MenuEntry>& entries, std::int32_t font_height,
                   const std::function<std::int32_t(std::string_view)>& text_width);
// The row under a point in menu pixels, skipping separators.
std::optional<std::size_t> row_at(const MenuLayout& layout, const std::vector<MenuEntry>& entries,
                                  double x, double y);
// The next selectable row from `from` in direction +1 or −1, wrapping around.
std::optional<std::size_t> step_row(const std::vector<MenuEntry>& entries,
                                    std::optional<std::size_t> from, int direction);
// Label text the font can show: marks the font lacks become plain ASCII ("⇧" → "Shift+").
std::string printable(std::string_view label, const Font& font);

// A label's name and its key hint ("Pause    Space" -> "Pause", "Space"): the hint is drawn
// right-aligned in a column of its own, as menus do.
struct LabelParts {
    std::string_view name;
    std::string_view hint;
};
LabelParts split_label(std::string_view label);

inline constexpr std::int32_t MENU_PAD = 2;  // inside the border, above the first row
// The check-mark column: the mark starts at MENU_TICK_X and is MENU_TICK_WIDTH wide; labels
// start a clear gap after it, so a mark never reads as a letter of its label.
inline constexpr std::int32_t MENU_TICK_X = 4;
inline constexpr std::int32_t MENU_TICK_WIDTH = 7;
inline constexpr std::int32_t MENU_TICK_GAP = 5;
inline constexpr std::int32_t MENU_LABEL_X = MENU_TICK_X + MENU_TICK_WIDTH + MENU_TICK_GAP;

// A label for the platform's own font, when the pixel font is missing.
struct MenuText {
    std::string text;
    std::uint32_t colour = 0;
    double x = 0;
    double y = 0;
};

// One level of the menu drawn into `list` in menu pixels: the border and paper, the hovered
// row, check marks, submenu arrows and, with `font`, the labels and key hints. Without a font
// the labels come back for the caller to write in the platform's font.
std::vector<MenuText> draw_menu(DrawList& list, const MenuLayout& layout,
                                const std::vector<MenuEntry>& entries,
                                std::optional<std::size_t> hover, const Font* font);

}  // namespace kumiro
