/*
 * Lays out, hit-tests and draws one level of the pop-up menu in font pixels. lay_out gives each
 * entry a row, with separators thinner, and sizes the menu from the widest name and the widest key
 * hint. row_at and step_row then turn a pointer position or an arrow key into a row index, and
 * draw_menu paints rows by that same index, so a layout must be used with the entry list it was
 * built from. split_label cuts a label at its first run of four spaces, and printable swaps marks
 * the font lacks for ASCII.
 */
#include "app/rules/menu_layout.hpp"

#include <algorithm>

#include "core/utf8.hpp"

namespace kumiro {
namespace {

// Columns kept free at the right edge. The submenu arrow starts at width − 9 and is four columns
// wide, so it sits inside this room.
constexpr std::int32_t arrow_room = 12;  // room for a submenu's arrow at the right
constexpr std::int32_t separator_height = 5;
// Pixels between the widest name and the hint column. They are added only when some entry has a
// hint.
constexpr std::int32_t hint_gap_pixels = 14;
constexpr std::string_view hint_gap = "    ";  // labels carry their key hint after this

constexpr std::uint32_t paper = rgb(252, 246, 234);
constexpr std::uint32_t ink = rgb(48, 38, 52);
constexpr std::uint32_t hint_ink = rgb(138, 116, 124);
constexpr std::uint32_t hover_paper = rgb(222, 116, 70);
constexpr std::uint32_t hover_ink = rgb(255, 250, 240);
constexpr std::uint32_t border = rgb(86, 64, 80);
constexpr std::uint32_t rule = rgb(222, 208, 196);

bool selectable(const MenuEntry& e) { return e.kind != EntryKind::Separator; }

// Passes the colour's three low bytes as the three channels, lowest byte first, with full opacity.
// The top byte is ignored.
void fill(DrawList& list, std::uint32_t colour, double x, double y, double w, double h) {
    list.push_back(Draw::fill(std::uint8_t(colour & 0xFF), std::uint8_t((colour >> 8) & 0xFF),
                              std::uint8_t((colour >> 16) & 0xFF), 255, x, y, w, h));
}

// A little tick, drawn in pixels so it never depends on the font having one: MENU_TICK_WIDTH
// columns, 9 rows.
void tick(DrawList& list, std::uint32_t colour, double x, double y) {
    // Seven one-pixel columns, each two rows tall, at the listed row offsets. The offsets fall for
    // three columns and then rise, which forms the tick.
    constexpr int shape[MENU_TICK_WIDTH][2] = {{0, 3}, {1, 4}, {2, 5}, {3, 4},
                                               {4, 3}, {5, 2}, {6, 1}};
    for (const auto& p : shape) fill(list, colour, x + p[0], y + p[1], 1, 2);
}

// A right-pointing triangle for entries that open a submenu.
void arrow(DrawList& list, std::uint32_t colour, double x, double y) {
    // Columns 7, 5, 3 and 1 pixels tall, each one pixel lower than the last. The point faces right
    // and stays centred in a 7-row box.
    for (int i = 0; i < 4; ++i) fill(list, colour, x + i, y + i, 1, 7 - 2 * i);
}

}  // namespace

LabelParts split_label(std::string_view label) {
    // For example, "Pause    Space" splits at 5 into "Pause" and "Space". A label without four
    // spaces in a row has no hint. A gap followed only by spaces gives an empty hint, because the
    // min clamps npos to the hint's length.
    const auto at = label.find(hint_gap);
    if (at == std::string_view::npos) return {label, {}};
    std::string_view hint = label.substr(at);
    hint.remove_prefix(std::min(hint.find_first_not_of(' '), hint.size()));
    return {label.substr(0, at), hint};
}

std::string printable(std::string_view label, const Font& font) {
    // A glyph counts as missing when the font has none, or when it has one at the same x and y as
    // the "?" glyph; a glyph sharing that position is treated as absent.
    const auto question = font.glyph(U'?');
    const auto missing = [&](char32_t c) {
        const auto g = font.glyph(c);
        return !g || (question && g->x == question->x && g->y == question->y);
    };
    std::string out;
    Utf8Reader reader(label);
    while (const auto code = reader.next()) {
        // Only code points above ASCII are checked. A missing mark with a listed replacement is
        // swapped for it; any other is appended unchanged.
        if (*code >= 0x80 && missing(*code)) {
            switch (*code) {
                case U'\u21e7': out += "Shift+"; continue;
                case U'\u00d7': out += "x"; continue;
                case U'\u2026': out += "..."; continue;
                case U'\u2212': out += "-"; continue;
                case U'\u00b7': out += "-"; continue;
                default: break;
            }
        }
        append_utf8(out, *code);
    }
    return out;
}

MenuLayout lay_out(const std::vector<MenuEntry>& entries, std::int32_t font_height,
                   const std::function<std::int32_t(std::string_view)>& text_width) {
    MenuLayout layout;
    // Rows are at least 12 pixels high. A font 8 pixels tall gives 13, and draw_menu then centres
    // its text 2 pixels down.
    const std::int32_t row_height = std::max(font_height, 7) + 5;
    std::int32_t names = 0, hints = 0;
    std::int32_t y = MENU_PAD;
    for (const MenuEntry& e : entries) {
        const std::int32_t h = e.kind == EntryKind::Separator ? separator_height : row_height;
        layout.rows.push_back({y, h});
        y += h;
        if (e.kind == EntryKind::Separator) continue;
        const LabelParts parts = split_label(e.label);
        names = std::max(names, text_width(parts.name));
        if (!parts.hint.empty()) hints = std::max(hints, text_width(parts.hint));
    }
    // For example, a widest name of 60 and a widest hint of 30 give shortcut_x = 16 + 60 + 14 = 90
    // and width = 90 + 30 + 12 = 132. With no hints the gap is dropped, so the width is 16 + 60 +
    // 12.
    layout.shortcut_x = MENU_LABEL_X + names + (hints > 0 ? hint_gap_pixels : 0);
    layout.width = layout.shortcut_x + hints + arrow_room;
    // The running y already began at MENU_PAD, so this adds the matching padding below the last
    // row.
    layout.height = y + MENU_PAD;
    return layout;
}

std::optional<std::size_t> row_at(const MenuLayout& layout, const std::vector<MenuEntry>& entries,
                                  double x, double y) {
    // Points left or right of the menu miss every row. A point on a separator also gives none, so
    // a click there selects nothing. The loop stops at the shorter of the two lists.
    if (x < 0 || x >= layout.width) return std::nullopt;
    for (std::size_t i = 0; i < layout.rows.size() && i < entries.size(); ++i) {
        const auto& row = layout.rows[i];
        if (y >= row.y && y < row.y + row.height)
            return selectable(entries[i]) ? std::optional(i) : std::nullopt;
    }
    return std::nullopt;
}

std::vector<MenuText> draw_menu(DrawList& list, const MenuLayout& lay,
                                const std::vector<MenuEntry>& entries,
                                std::optional<std::size_t> hover, const Font* font) {
    std::vector<MenuText> plain;
    // The border fill covers the whole menu and the paper is drawn one pixel inside it, which
    // leaves a one-pixel frame.
    fill(list, border, 0, 0, lay.width, lay.height);
    fill(list, paper, 1, 1, lay.width - 2, lay.height - 2);
    // Without a font, text height is taken as 8, so the caller's labels are still centred in their
    // rows.
    const std::int32_t text_h = font ? font->height() : 8;
    for (std::size_t i = 0; i < entries.size() && i < lay.rows.size(); ++i) {
        const MenuEntry& e = entries[i];
        const auto& row = lay.rows[i];
        if (e.kind == EntryKind::Separator) {
            fill(list, rule, 4, row.y + 2, lay.width - 8, 1);
            continue;
        }
        const bool lit = hover == i;
        if (lit) fill(list, hover_paper, 2, row.y, lay.width - 4, row.height);
        const std::uint32_t text_ink = lit ? hover_ink : ink;
        const std::uint32_t hint_colour = lit ? hover_ink : hint_ink;
        // Integer division centres the text and puts any odd leftover pixel below it.
        const double text_y = row.y + (row.height - text_h) / 2;
        if (e.kind == EntryKind::Checkbox && e.checked)
            tick(list, text_ink, MENU_TICK_X, row.y + (row.height - 9) / 2);
        if (e.kind == EntryKind::Submenu)
            arrow(list, text_ink, lay.width - 9, row.y + (row.height - 7) / 2);
        const LabelParts parts = split_label(e.label);
        if (font) {
            font->draw(list, printable(parts.name, *font), text_ink, 255, MENU_LABEL_X, text_y);
            if (!parts.hint.empty())
                font->draw(list, printable(parts.hint, *font), hint_colour, 255, lay.shortcut_x,
                           text_y);
        } else {
            // Labels in this branch are returned as written, without printable's ASCII
            // replacements.
            plain.push_back({std::string(parts.name), text_ink, double(MENU_LABEL_X), text_y});
            if (!parts.hint.empty())
                plain.push_back({std::string(parts.hint), hint_colour, double(lay.shortcut_x), text_y});
        }
    }
    return plain;
}

std::optional<std::size_t> step_row(const std::vector<MenuEntry>& entries,
                                    std::optional<std::size_t> from, int direction) {
    const std::size_t n = entries.size();
    if (n == 0) return std::nullopt;
    // With no current row, the start is set one step before the first target. For +1 it begins at
    // n − 1 and lands on 0; for −1 it begins at 0 and lands on n − 1. For example, with four
    // entries, a separator at 1 and from = 0 going +1, the search skips 1 and returns 2. When
    // nothing is selectable the result is none after n tries, and when only `from` is selectable
    // it comes back to itself.
    std::size_t i = from ? *from : (direction > 0 ? n - 1 : 0);
    for (std::size_t tries = 0; tries < n; ++tries) {
        i = direction > 0 ? (i + 1) % n : (i + n - 1) % n;
        if (selectable(entries[i])) return i;
    }
    return std::nullopt;
}

}  // namespace kumiro
