/*
 * Tests a bitmap font read from JSON, its glyph lookup with fallbacks, width measuring, sprite
 * drawing into a DrawList, bold doubling, word wrapping, and the plain-text guide built from
 * sections and two key tables. Fonts come from helpers that read fixture files or inline JSON, so
 * each test can work out expected glyph positions and widths from known glyph widths. Width is the
 * sum of the drawn glyph widths plus a one-column gap between them. draw and bold return the pen
 * position after the last gap, which is why their results run one past the width. Lookup tries the
 * character's own glyph, then its folded plain form, then the placeholder box, then "?".
 */
#include "core/text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/expected.hpp"
#include "tests/support/files.hpp"

namespace kumiro {
namespace {

// Font fixtures live under the "font/" folder of the shared test fixtures, so callers pass only
// the file name.
std::string fixture(const std::string& name) {
    return support::fixture_text("font/" + name);
}

// a: 3 wide, b: 4, e: 4, space: 2, ?: 5, ü: 4 (see the fixture); height 9.
Font test_font(std::uint32_t image = 7) {
    // The image number given here is what image() reports and what every drawn sprite carries,
    // which is why the drawing test checks list[0].image against 7.
    return support::value_or_failure(Font::from_json(fixture("valid.json"), image));
}

// A font without "?" so that unknown characters have no glyph at all.
Font font_without_question_mark() {
    // Having neither "?" nor a placeholder box, this font is the one case where glyph() returns
    // nothing, so unknown characters are neither drawn nor measured.
    return support::value_or_failure(
        Font::from_json(R"({"height": 5, "glyphs": {"a": [0, 0, 3], " ": [4, 0, 2]}})", 0));
}

TEST(FontReading, KeepsGlyphsHeightAndImage) {
    const Font font = test_font(7);
    EXPECT_EQ(font.height(), 9);
    EXPECT_EQ(font.image(), 7u);
    const auto b = font.glyph(U'b');
    ASSERT_TRUE(b);
    EXPECT_EQ(b->x, 4);
    EXPECT_EQ(b->y, 0);
    EXPECT_EQ(b->width, 4);
    const auto u = font.glyph(U'ü');
    ASSERT_TRUE(u);
    EXPECT_EQ(u->x, 23);
}

TEST(FontReading, BadFilesFailWithTheFilePrefixAndTheProblem) {
    struct Case {
        std::string text;
        std::string expected_start;
    };
    // Only the start of each message is compared, so the reader's own wording and position may
    // follow the "font.json: " prefix.
    const Case cases[] = {
        {fixture("missing_height.json"), "font.json: missing field `height`"},
        {fixture("wrong_type.json"), "font.json: invalid type: string \"nine\", expected i32"},
        {fixture("truncated.json"), "font.json: "},
        {fixture("not_json.txt"), "font.json: "},
        {R"({"height": 9})", "font.json: missing field `glyphs`"},
        {R"([1, 2])", "font.json: invalid type: sequence"},
        {R"({"height": 9, "glyphs": [1]})", "font.json: invalid type: sequence, expected a map"},
        {R"({"height": 9, "glyphs": {"ab": [0, 0, 1]}})",
         "font.json: invalid value: string \"ab\""},
        {R"({"height": 9, "glyphs": {"": [0, 0, 1]}})", "font.json: invalid value: string \"\""},
        {R"({"height": 9, "glyphs": {"a": 3}})", "font.json: invalid type: integer `3`"},
        {R"({"height": 9, "glyphs": {"a": {"x": 0}}})", "font.json: invalid type: map"},
        {R"({"height": 9, "glyphs": {"a": [0, 0]}})", "font.json: invalid length 2"},
        {R"({"height": 9, "glyphs": {"a": [0, 0, "3"]}})", "font.json: invalid type: string"},
        {R"({"height": 9, "glyphs": {"a": [0, 0, 1.5]}})", "font.json: invalid type: floating"},
        {R"({"height": 9, "glyphs": {"a": [0, 0, -1]}})", "font.json: invalid value: integer `-1`"},
        {R"({"height": -9, "glyphs": {}})", "font.json: invalid value: integer `-9`"},
        {R"({"height": 9999999999, "glyphs": {}})", "font.json: invalid value"},
        {R"({"height": 9, "height": 9, "glyphs": {}})", "font.json: duplicate field `height`"},
    };
    for (const Case& c : cases) {
        const auto font = Font::from_json(c.text, 0);
        ASSERT_FALSE(font) << c.text;
        EXPECT_TRUE(font.error().starts_with(c.expected_start)) << c.text << "\n" << font.error();
    }
    // The reader's own message follows the prefix, with its position.
    const auto truncated = Font::from_json(fixture("truncated.json"), 0);
    ASSERT_FALSE(truncated);
    EXPECT_NE(truncated.error().find("line 3"), std::string::npos) << truncated.error();
    const auto wrong_type = Font::from_json(fixture("wrong_type.json"), 0);
    ASSERT_FALSE(wrong_type);
    EXPECT_NE(wrong_type.error().find("in `height` at line 2"), std::string::npos)
        << wrong_type.error();
}

TEST(FontGlyphs, AccentsAndMarksFoldAndUnknownsShowTheQuestionMark) {
    const Font font = test_font();
    struct Case {
        char32_t c;
        std::int32_t expected_x;
    };
    // In test_font, "?" sits at x 17, so z, the dash, U+FFFD and the kanji all land there, while à
    // and á fold to a at 0 and the e accents fold to é's neighbour at 9.
    const Case cases[] = {
        {U'a', 0},  {U'à', 0},  {U'á', 0},  {U'é', 9},       {U'è', 9},       {U'ê', 9},
        {U'ü', 23}, {U'z', 17}, {U'ó', 17}, {U'\u2013', 17}, {U'\uFFFD', 17}, {U'漢', 17},
    };
    for (const Case& c : cases) {
        const auto g = font.glyph(c.c);
        ASSERT_TRUE(g) << std::uint32_t(c.c);
        EXPECT_EQ(g->x, c.expected_x) << std::uint32_t(c.c);
    }
    // ó has no glyph here ("o" is missing too), so it takes "?"; with an "o" it folds.
    auto with_marks = Font::from_json(
        R"({"height": 5, "glyphs": {"o": [1,0,1], "u": [2,0,1], "-": [3,0,1], "'": [4,0,1],
            "\"": [5,0,1], "?": [9,0,1]}})",
        0);
    ASSERT_TRUE(with_marks) << with_marks.error();
    // With o, u, dashes and quotes present, the accented vowels, both dashes and the curly quotes
    // fold to their plain forms. ö does not fold to o here and falls back to "?" at 9.
    const std::pair<char32_t, std::int32_t> folds[] = {
        {U'ó', 1},      {U'ō', 1},      {U'ú', 2},      {U'ū', 2},
        {U'\u2013', 3}, {U'\u2014', 3}, {U'\u2018', 4}, {U'\u2019', 4},
        {U'\u201C', 5}, {U'\u201D', 5}, {U'ö', 9},
    };
    for (const auto& [c, x] : folds) {
        const auto g = with_marks->glyph(c);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->x, x) << std::uint32_t(c);
    }
    EXPECT_FALSE(font_without_question_mark().glyph(U'z'));
}

// A font that draws some accented letters itself and has a placeholder box: a 3, e 4,
// é 5 (its own picture), ◌́ 2 (a combining acute with a picture), box 6, ? 7.
Font accented_font() {
    return support::value_or_failure(Font::from_json(
        R"({"height": 9, "glyphs": {"a": [0,0,3], "e": [10,0,4], "\u00e9": [20,0,5],
            "\u0300": [30,0,2], "\ufffd": [40,0,6], "?": [50,0,7], " ": [60,0,2]}})",
        3));
}

TEST(FontGlyphs, OwnPicturesFirstThenPlainFormThenTheBox) {
    const Font font = accented_font();
    struct Case {
        char32_t c;
        std::int32_t expected_x;
    };
    // The order checked is own picture first (é at 20), then plain form (è as e at 10), then the
    // box at 40 for anything unknown. "?" is used only when it is asked for itself.
    const Case cases[] = {
        {U'\u00e9', 20},   // é has its own picture: not folded to e
        {U'\u00e8', 10},   // è has none: drawn as e
        {U'e', 10},
        {U'z', 40},        // no glyph: the placeholder box, not "?"
        {U'\u5c0f', 40},
        {U'\ufffd', 40},
        {U'\u0301', 40},   // a mark alone is a character no glyph covers
        {U'\u0300', 30},
        {U'?', 50},
    };
    for (const Case& c : cases) {
        const auto g = font.glyph(c.c);
        ASSERT_TRUE(g) << std::uint32_t(c.c);
        EXPECT_EQ(g->x, c.expected_x) << std::uint32_t(c.c);
    }
}

TEST(FontWidth, MarksWithoutPicturesBelongToTheLetterBefore) {
    const Font font = accented_font();
    const Font bare = font_without_question_mark();
    struct Case {
        const Font& font;
        std::string text;
        std::int32_t width;
        std::int32_t bold_width;
        std::size_t sprites;
    };
    const Case cases[] = {
        {font, "e\u0301", 4, 5, 1},                 // the accent adds nothing
        {font, "e\u0301\u0302a", 4 + 1 + 3, 10, 2},
        {font, "\u00e9", 5, 6, 1},
        {font, "e\u0300", 4 + 1 + 2, 9, 2},          // a mark with a picture is drawn
        {font, "\u0301", 6, 7, 1},                  // nothing before: the box
        {font, " \u0301", 2, 2, 0},                 // after a space it joins the space
        {font, "z\u0301", 6, 7, 1},                 // the box carries the mark
        {bare, "a\u0301a", 7, 9, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.font.width(c.text), c.width) << c.text;
        EXPECT_EQ(c.font.bold_width(c.text), c.bold_width) << c.text;
        DrawList list;
        const double end = c.font.draw(list, c.text, 0xFFFFFF, 255, 0, 0);
        EXPECT_EQ(list.size(), c.sprites) << c.text;
        // draw advances past a trailing one-column gap after the last glyph, so its end is width +
        // 1, except for empty output, where nothing moves.
        EXPECT_EQ(end, c.width + (c.width > 0 ? 1 : 0)) << c.text;
        DrawList bold_list;
        const double bold_end = c.font.bold(bold_list, c.text, 0xFFFFFF, 255, 0, 0);
        // bold draws every sprite twice, so its list is exactly twice the plain one.
        EXPECT_EQ(bold_list.size(), 2 * c.sprites) << c.text;
        EXPECT_EQ(bold_end, c.bold_width + (c.width > 0 ? 1 : 0)) << c.text;
    }
}

TEST(FontBold, KanaAndKanjiKeepOneStroke) {
    const Font font = support::value_or_failure(Font::from_json(
        R"({"height": 9, "glyphs": {"a": [0,0,3], "\u3086": [10,0,7], "\u5c0f": [20,0,7]}})", 3));
    DrawList list;
    const double end = font.bold(list, "a\u3086\u5c0f", 0xFFFFFF, 255, 0, 0);
    // The advance is bold's all the same: the text is as wide as bold_width says.
    EXPECT_EQ(end, font.bold_width("a\u3086\u5c0f") + 1);
    // Kana and kanji get a single sprite each, so the list holds a twice plus one each. Yet each
    // still advances by its bold width: ゆ at 0 + 3 + 1 + 1 = 5, and 小 at 5 + 7 + 1 + 1 = 14.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].x, 0);
    EXPECT_EQ(list[1].x, 1);
    EXPECT_EQ(list[2].source.x, 10);
    EXPECT_EQ(list[2].x, 5);
    EXPECT_EQ(list[3].source.x, 20);
    EXPECT_EQ(list[3].x, 14);
}

TEST(FontWidth, CountsGlyphsPlusGapsLessOne) {
    const Font font = test_font();
    const Font bare = font_without_question_mark();
    struct Case {
        const Font& font;
        std::string text;
        std::int32_t width;
    };
    // Worked widths: "a b" is 3 + 1 + 2 + 1 + 4 = 11. A stray byte and each byte of a cut-off
    // UTF-8 sequence become one unknown character drawn as "?" (5 wide). In the bare font, "aza"
    // skips z and its gap entirely, giving 3 + 1 + 3 = 7.
    const Case cases[] = {
        {font, "", 0},
        {font, "a", 3},
        {font, "ab", 8},
        {font, "a b", 3 + 1 + 2 + 1 + 4},
        {font, "é", 4},
        {font, "z", 5},  // drawn as "?"
        {font,
         "a\xff"
         "a",
         3 + 1 + 5 + 1 + 3},            // a stray byte is an unknown character
        {font, "\xe6\xbc", 5 + 1 + 5},  // a cut-off sequence: each byte stands alone
        {bare, "zzz", 0},               // nothing to draw at all
        {bare, "aza", 7},
    };
    for (const Case& c : cases) EXPECT_EQ(c.font.width(c.text), c.width) << c.text;
}

TEST(FontDraw, PlacesGlyphsAtRoundedPositionsAndSkipsSpaces) {
    const Font font = test_font(7);
    DrawList list;
    // The start 10.5, 4.5 rounds to 11, 5, but the pen keeps its fraction. Each glyph is placed at
    // the rounded pen, so b lands at 17.5 rounded to 18.
    const double end = font.draw(list, "a b", rgb(10, 20, 30), 200, 10.5, 4.5);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, DrawKind::Sprite);
    EXPECT_EQ(list[0].x, 11);
    EXPECT_EQ(list[0].y, 5);
    EXPECT_EQ(list[0].image, 7u);
    EXPECT_EQ(list[0].source.x, 0);
    EXPECT_EQ(list[0].source.w, 3);
    EXPECT_EQ(list[0].source.h, 9);
    EXPECT_EQ(list[0].alpha, 200);
    EXPECT_EQ(list[0].red, 10);
    EXPECT_EQ(list[0].green, 20);
    EXPECT_EQ(list[0].blue, 30);
    EXPECT_EQ(list[0].flip, FlipNone);
    // After "a" (3 + 1) and the space (2 + 1): 10.5 + 7 = 17.5, drawn at 18.
    EXPECT_EQ(list[1].x, 18);
    EXPECT_EQ(list[1].source.x, 4);
    // The end keeps the fraction: 10.5 + (3 + 1) + (2 + 1) + (4 + 1) = 22.5.
    EXPECT_EQ(end, 10.5 + 4 + 3 + 5);

    // Characters without any glyph are skipped without moving.
    const Font bare = font_without_question_mark();
    list.clear();
    // The two z characters add nothing, so the second a sits at 3 + 1 = 4 and the end is 8.
    EXPECT_EQ(bare.draw(list, "azza", 0, 255, 0, 0), 8);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].x, 4);
}

TEST(FontDraw, ReusesTheListWithoutGrowingIt) {
    const Font font = test_font();
    DrawList list;
    // Capacity is reserved up front, so an unchanged data() pointer after three clears and redraws
    // shows draw only appends within it. "abe ab" gives 5 sprites because the space is skipped.
    list.reserve(64);
    const auto* storage = list.data();
    for (int i = 0; i < 3; ++i) {
        list.clear();
        font.draw(list, "abe ab", 0, 255, 0, 0);
    }
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(list.data(), storage);
}

TEST(FontBold, DrawsEachGlyphTwiceOneColumnApart) {
    const Font font = test_font();
    DrawList list;
    const double end = font.bold(list, "ab", 0, 255, 10, 0);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].x, 10);
    EXPECT_EQ(list[1].x, 11);
    // Each bold glyph takes width + 1 for the doubled copy, plus the usual gap. So "ab" ends at 10
    // + (3 + 1 + 1) + (4 + 1 + 1) = 21, and bold_width is 8 + 2 = 10.
    EXPECT_EQ(list[2].x, 15);  // 10 + 3 + 1 + 1
    EXPECT_EQ(list[3].x, 16);
    EXPECT_EQ(end, 10 + 11);
    EXPECT_EQ(font.bold_width("ab"), 10);
    // Columns covered: from 10 to the right edge of the last copy of "b".
    EXPECT_EQ(list[3].x + list[3].source.w - 10, font.bold_width("ab"));

    list.clear();
    const double spaced = font.bold(list, "a b", 0, 255, 0, 0);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(spaced, (3 + 1 + 1) + (2 + 1) + (4 + 1 + 1));
    // Spaces are not doubled, so "a b" gains only two columns, one for each letter.
    EXPECT_EQ(font.bold_width("a b"), font.width("a b") + 2);
    EXPECT_EQ(font.bold_width(""), 0);
}

TEST(FontWrap, BreaksAtSpacesAndKeepsLongWordsWhole) {
    const Font font = test_font();
    // "ab": 8; "ab ab": 8 + 1 + 2 + 1 + 8 = 20; "ab ab ab": 32.
    struct Case {
        std::string text;
        std::int32_t max_width;
        std::vector<std::string> lines;
    };
    // "ab ab" is 20 wide, so a limit of 19 splits every word, and a word wider than the limit
    // stays whole on its own line. A negative limit breaks at every space, empty text gives no
    // lines, and a double space inside a line that fits is kept.
    const Case cases[] = {
        {"ab ab ab", 20, {"ab ab", "ab"}},    {"ab ab ab", 32, {"ab ab ab"}},
        {"ab ab ab", 19, {"ab", "ab", "ab"}}, {"abababab ab", 10, {"abababab", "ab"}},
        {"ab ab", -1, {"ab", "ab"}},          {"", 100, {}},
        {"ab  ab", 100, {"ab  ab"}},
    };
    for (const Case& c : cases) EXPECT_EQ(font.wrap(c.text, c.max_width), c.lines) << c.text;
}

TEST(GuideText, LaysOutTitleSectionsAndTheSharedTables) {
    const std::vector<GuideSection> sections = {
        {"The cat", {{"Click her", "She looks up."}, {"Hold", "A pat."}}},
        {"Café", {}},
    };
    // The guide is the title, a blank line, the tip, and then each section. Each heading is
    // upper-cased and underlined with one dash per byte, so "CAFÉ" (5 bytes) gets 5 dashes. The
    // KEYS and MOUSE tables come last.
    const std::string text = guide_text("Kumiro's Street", sections);
    const std::string start =
        "Kumiro's Street\n"
        "\n"
        "Tip: turn on \"Show Status\" in the menu. The top of the scene then shows how your last "
        "input was understood and what's going on.\n"
        "\n"
        "THE CAT\n"
        "-------\n"
        "Click her\n"
        "    -> She looks up.\n"
        "Hold\n"
        "    -> A pat.\n"
        "\n"
        "CAFÉ\n"
        "-----\n"  // "É" is two bytes
        "\n"
        "KEYS\n"
        "----\n"
        "1 .. 9            The scene's actions, in menu order.\n"
        "0                 A random one of them.\n";
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_NE(text.find("\nTab / Right arrow Next scene.\n"), std::string::npos);
    EXPECT_NE(text.find("\nShift+Tab / Left  Previous scene.\n"), std::string::npos);
    // A key as long as its field or longer gets no padding, so "Double-click someone" (20
    // characters) runs straight into its text.
    const std::string end =
        "Esc or F: close.\n"
        "\n"
        "MOUSE\n"
        "-----\n"
        "Drag              Moves the window (start dragging straight away).\n"
        "Right-click       The menu, right where you are (or Control-click).\n"
        "Double-click someoneMake friends (or say hello to a friend).\n"
        "\n";
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

TEST(GuideText, EveryKeyRowFillsItsEighteenCharacterField) {
    const std::string text = guide_text("T", {});
    for (const auto* table : {&guide_keys(), &guide_mouse()}) {
        for (const GuideRow& row : *table) {
            std::string line = row.key;
            // Each row is rebuilt as its key padded with spaces to 18 characters followed by its
            // text, and must appear as a whole line of the guide.
            if (line.size() < 18) line.append(18 - line.size(), ' ');
            line += row.text;
            EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << row.key;
        }
    }
    EXPECT_EQ(guide_keys().size(), 17u);
    EXPECT_EQ(guide_mouse().size(), 3u);
}

}  // namespace
}  // namespace kumiro
