#include "app/rules/menu_layout.hpp"

#include <algorithm>

#include "core/utf8.hpp"

namespace kumiro {
namespace {

constexpr std::int32_t arrow_room = 12;  // room for a submenu's arrow at the right
constexpr std::int32_t separator_height = 5;
constexpr std::int32_t hint_gap_pixels = 14;
constexpr std::string_view hint_gap = "    ";  // labels carry their key hint after this

bool selectable(const MenuEntry& e) { return e.kind != EntryKind::Separator; }

}  // namespace

LabelParts split_label(std::string_view label) {
    const auto at = label.find(hint_gap);
    if (at == std::string_view::npos) return {label, {}};
    std::string_view hint = label.substr(at);
    hint.remove_prefix(std::min(hint.find_first_not_of(' '), hint.size()));
    return {label.substr(0, at), hint};
}

std::string printable(std::string_view label, const Font& font) {
    const auto question = font.glyph(U'?');
    const auto missing = [&](char32_t c) {
        const auto g = font.glyph(c);
        return !g || (question && g->x == question->x && g->y == question->y);
    };
    std::string out;
    Utf8Reader reader(label);
    while (const auto code = reader.next()) {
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
    layout.shortcut_x = MENU_LABEL_X + names + (hints > 0 ? hint_gap_pixels : 0);
    layout.width = layout.shortcut_x + hints + arrow_room;
    layout.height = y + MENU_PAD;
    return layout;
}

std::optional<std::size_t> row_at(const MenuLayout& layout, const std::vector<MenuEntry>& entries,
                                  double x, double y) {
    if (x < 0 || x >= layout.width) return std::nullopt;
    for (std::size_t i = 0; i < layout.rows.size() && i < entries.size(); ++i) {
        const auto& row = layout.rows[i];
        if (y >= row.y && y < row.y + row.height)
            return selectable(entries[i]) ? std::optional(i) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::size_t> step_row(const std::vector<MenuEntry>& entries,
                                    std::optional<std::size_t> from, int direction) {
    const std::size_t n = entries.size();
    if (n == 0) return std::nullopt;
    std::size_t i = from ? *from : (direction > 0 ? n - 1 : 0);
    for (std::size_t tries = 0; tries < n; ++tries) {
        i = direction > 0 ? (i + 1) % n : (i + n - 1) % n;
        if (selectable(entries[i])) return i;
    }
    return std::nullopt;
}

}  // namespace kumiro
