#include "app/rules/menu_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace kumiro {
namespace {

// Four pixels a character: wide enough to tell labels apart, simple to reason about.
std::int32_t four_per_char(std::string_view text) { return std::int32_t(text.size() * 4); }

MenuEntry button(std::string label, std::uint32_t code) {
    MenuEntry e;
    e.kind = EntryKind::Button;
    e.label = std::move(label);
    e.code = code;
    return e;
}
MenuEntry separator() {
    MenuEntry e;
    e.kind = EntryKind::Separator;
    return e;
}

std::vector<MenuEntry> small_menu() {
    return {button("Pause    Space", 2), separator(), button("Friends", 7), button("Quit", 5)};
}

TEST(MenuLayout, RowsStackWithoutGapsAndSeparatorsAreThin) {
    const auto menu = small_menu();
    const MenuLayout layout = lay_out(menu, 8, four_per_char);
    ASSERT_EQ(layout.rows.size(), menu.size());
    std::int32_t y = MENU_PAD;
    for (std::size_t i = 0; i < menu.size(); ++i) {
        EXPECT_EQ(layout.rows[i].y, y) << i;
        EXPECT_EQ(layout.rows[i].height, menu[i].kind == EntryKind::Separator ? 5 : 13) << i;
        y += layout.rows[i].height;
    }
    EXPECT_EQ(layout.height, y + MENU_PAD);
}

TEST(MenuLayout, KeyHintsGetAColumnRightOfTheWidestName) {
    const MenuLayout layout = lay_out(small_menu(), 8, four_per_char);
    // Widest name "Friends" (28), then a gap, then the widest hint "Space" (20) and the arrow.
    EXPECT_EQ(layout.shortcut_x, MENU_LABEL_X + 28 + 14);
    EXPECT_EQ(layout.width, layout.shortcut_x + 20 + 12);
    // Without hints there is no hint column at all.
    const MenuLayout plain = lay_out({button("Quit", 5)}, 8, four_per_char);
    EXPECT_EQ(plain.width, MENU_LABEL_X + 16 + 12);
}

TEST(MenuLayout, TinyFontsStillGetRowsAPointerCanHit) {
    const MenuLayout layout = lay_out({button("Quit", 5)}, 3, four_per_char);
    EXPECT_EQ(layout.rows[0].height, 12);
}

TEST(MenuLayout, RowUnderThePointer) {
    const auto menu = small_menu();
    const MenuLayout layout = lay_out(menu, 8, four_per_char);
    struct Case {
        double x, y;
        std::optional<std::size_t> row;
    } cases[] = {
        {5, MENU_PAD + 0.0, 0},                       // top edge of the first row
        {5, MENU_PAD + 12.9, 0},                      // its last line
        {5, MENU_PAD + 13.0, std::nullopt},           // the separator is not a choice
        {5, MENU_PAD + 18.0, 2},                      // first line after the separator
        {5, layout.height - MENU_PAD - 1.0, 3},       // the last row
        {5, layout.height - 1.0, std::nullopt},       // the bottom padding
        {-1, MENU_PAD + 1.0, std::nullopt},           // left of the menu
        {double(layout.width), MENU_PAD + 1.0, std::nullopt},  // right of it
        {5, -0.5, std::nullopt},                      // above it
    };
    for (const Case& c : cases) EXPECT_EQ(row_at(layout, menu, c.x, c.y), c.row) << c.x << "," << c.y;
}

TEST(MenuLayout, ArrowKeysSkipSeparatorsAndWrap) {
    const auto menu = small_menu();
    EXPECT_EQ(step_row(menu, std::nullopt, +1), 0u);  // Down from nothing: the first row
    EXPECT_EQ(step_row(menu, std::nullopt, -1), 3u);  // Up from nothing: the last
    EXPECT_EQ(step_row(menu, 0, +1), 2u);             // over the separator
    EXPECT_EQ(step_row(menu, 2, -1), 0u);
    EXPECT_EQ(step_row(menu, 3, +1), 0u);             // wraps to the top
    EXPECT_EQ(step_row(menu, 0, -1), 3u);             // and to the bottom
    EXPECT_EQ(step_row({separator()}, std::nullopt, +1), std::nullopt);
    EXPECT_EQ(step_row({}, std::nullopt, +1), std::nullopt);
}

TEST(MenuLayout, LabelsSplitIntoNameAndKeyHint) {
    struct Case {
        std::string_view label, name, hint;
    } cases[] = {
        {"Pause    Space", "Pause", "Space"},
        {"Quit", "Quit", ""},
        {"Size    + \u2212", "Size", "+ \u2212"},
        {"Kumiro's Street    \u21e71", "Kumiro's Street", "\u21e71"},
        {"How Busy    [ ]", "How Busy", "[ ]"},
    };
    for (const Case& c : cases) {
        const LabelParts parts = split_label(c.label);
        EXPECT_EQ(parts.name, c.name) << c.label;
        EXPECT_EQ(parts.hint, c.hint) << c.label;
    }
}

// A font with letters, digits, "x", "?" and "-" but no arrows, dots or multiplication sign;
// every glyph 4 wide, the space 3.
Font plain_font() {
    std::string json = R"({"height": 8, "glyphs": {)";
    int x = 0;
    for (char c : std::string("abcdefghijklmnopqrstuvwxyzSQRC0123456789?-.+ ")) {
        if (x > 0) json += ",";
        json += "\"" + std::string(1, c) + "\": [" + std::to_string(x) + ", 0, " +
                (c == ' ' ? "3" : "4") + "]";
        x += 5;
    }
    json += "}}";
    auto font = Font::from_json(json, 0);
    EXPECT_TRUE(font.has_value()) << font.error();
    return std::move(*font);
}

MenuEntry checkbox(std::string label, bool checked) {
    MenuEntry e = button(std::move(label), 3);
    e.kind = EntryKind::Checkbox;
    e.checked = checked;
    return e;
}

TEST(MenuDraw, ACheckMarkStandsClearOfItsLabel) {
    const Font font = plain_font();
    const std::vector<MenuEntry> menu = {checkbox("Real Clock    R", true), checkbox("Sunset", false),
                                         button("Quit", 5)};
    const MenuLayout layout =
        lay_out(menu, font.height(), [&](std::string_view t) { return font.width(t); });
    // More than a space and the pixel after it: the mark must not read as a letter.
    const double least_gap = font.width(" ") + 2;
    for (const std::optional<std::size_t> hover : {std::optional<std::size_t>{}, {0}}) {
        DrawList list;
        EXPECT_TRUE(draw_menu(list, layout, menu, hover, &font).empty());
        const auto& row = layout.rows[0];
        double tick_right = -1, text_left = 1e9;
        for (const Draw& d : list) {
            const bool in_row = d.y >= row.y && d.y < row.y + row.height;
            if (!in_row) continue;
            if (d.kind == DrawKind::Fill && d.w == 1) tick_right = std::max(tick_right, d.x + 1);
            if (d.kind == DrawKind::Sprite) text_left = std::min(text_left, d.x);
        }
        ASSERT_GE(tick_right, 0) << "the checked row has its mark";
        EXPECT_GE(text_left - tick_right, least_gap) << "hover " << hover.has_value();
        EXPECT_EQ(text_left, MENU_LABEL_X);
        // The unchecked row draws no mark, and its label starts in the same column.
        for (const Draw& d : list) {
            const auto& second = layout.rows[1];
            if (d.y < second.y || d.y >= second.y + second.height) continue;
            EXPECT_FALSE(d.kind == DrawKind::Fill && d.w == 1);
            if (d.kind == DrawKind::Sprite) EXPECT_GE(d.x, MENU_LABEL_X);
        }
    }
}

TEST(MenuDraw, WithoutAFontTheLabelsComeBackInTheirColumns) {
    const std::vector<MenuEntry> menu = {checkbox("Pause    Space", true), separator(),
                                         button("Quit", 5)};
    const MenuLayout layout = lay_out(menu, 8, four_per_char);
    DrawList list;
    const std::vector<MenuText> texts = draw_menu(list, layout, menu, std::nullopt, nullptr);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Pause");
    EXPECT_EQ(texts[0].x, MENU_LABEL_X);
    EXPECT_EQ(texts[1].text, "Space");
    EXPECT_EQ(texts[1].x, layout.shortcut_x);
    EXPECT_EQ(texts[2].text, "Quit");
    EXPECT_GE(texts[2].y, layout.rows[2].y);
}

TEST(MenuLayout, MarksTheFontLacksBecomePlainText) {
    const Font font_value = plain_font();
    const std::optional<Font> font = font_value;
    EXPECT_EQ(printable("\u21e71", *font), "Shift+1");
    EXPECT_EQ(printable("2x (512\u00d7384)", *font), "2x (512x384)");
    EXPECT_EQ(printable("Friends\u2026", *font), "Friends...");
    EXPECT_EQ(printable("+ \u2212", *font), "+ -");
    EXPECT_EQ(printable("1 \u00b7 Quiet", *font), "1 - Quiet");
    EXPECT_EQ(printable("plain text", *font), "plain text");
    // A stray continuation byte is one unknown character: the letters after it stay.
    EXPECT_EQ(printable("\x80"
                        "abc",
                        *font),
              "\xEF\xBF\xBD"
              "abc");
    EXPECT_EQ(printable("ab\xe2\x80", *font), "ab\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace kumiro
