#include "core/unicode.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kumiro {
namespace {

TEST(Unicode, KindsComeFromUnicodesCategories) {
    struct Case {
        char32_t c;
        CharKind kind;
    };
    const Case cases[] = {
        {U'a', CharKind::Letter},        {U'Z', CharKind::Letter},
        {U'\u00e9', CharKind::Letter},   {U'\u00df', CharKind::Letter},
        {U'\u0416', CharKind::Letter},   {U'\u03a9', CharKind::Letter},
        {U'\u0b85', CharKind::Letter},   // Tamil a
        {U'\u0995', CharKind::Letter},   // Bengali ka
        {U'\u1200', CharKind::Letter},   // Ethiopic ha
        {U'\u0e40', CharKind::Letter},   // Thai sara e, written before its consonant
        {U'\u0e32', CharKind::Letter},   // Thai sara aa
        {U'\u3086', CharKind::Letter},   {U'\u30fc', CharKind::Letter},
        {U'\u5c0f', CharKind::Letter},   {U'\u9fa5', CharKind::Letter},  // in a First/Last block
        {U'\uac00', CharKind::Letter},   {U'\U00020000', CharKind::Letter},
        {U'\u02b0', CharKind::Letter},   // a modifier letter
        {U'\u0301', CharKind::Mark},     {U'\u0e31', CharKind::Mark},   // Thai mai han-akat
        {U'\u0bbf', CharKind::Mark},     // Tamil vowel sign i (spacing)
        {U'\u3099', CharKind::Mark},     {U'\u20dd', CharKind::Mark},   // an enclosing mark
        {U'7', CharKind::Digit},         {U'\u0663', CharKind::Digit},  // Arabic-Indic three
        {U'\u0e53', CharKind::Digit},    {U'\uff11', CharKind::Digit},
        {U'%', CharKind::Other},         {U' ', CharKind::Other},
        {U'\u00d7', CharKind::Other},    {U'\u3002', CharKind::Other},
        {U'\u2165', CharKind::Other},    // a Roman numeral is a number, not a digit
        {U'\U0001F431', CharKind::Other}, {U'\u0378', CharKind::Other},  // unassigned
        {char32_t(0), CharKind::Other},  {char32_t(0x10FFFF), CharKind::Other},
        {char32_t(0x110000), CharKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(char_kind(c.c), c.kind) << std::hex << std::uint32_t(c.c);
}

TEST(Unicode, WholeCharactersKeepMarksWithTheirBase) {
    struct Case {
        std::string text;
        std::size_t count;
        std::string first_two;
        std::string without_last;
    };
    const Case cases[] = {
        {"", 0, "", ""},
        {"abc", 3, "ab", "ab"},
        {"Chloe\u0301", 5, "Ch", "Chlo"},                    // é typed as e and an accent
        {"e\u0301\u0323x", 2, "e\u0301\u0323x", "e\u0301\u0323"},  // two marks on one letter
        {"\u0e19\u0e34\u0e14", 2, "\u0e19\u0e34\u0e14", "\u0e19\u0e34"},  // Thai nit
        {"\u0ba4\u0bbf\u0bb0\u0bc1", 2, "\u0ba4\u0bbf\u0bb0\u0bc1", "\u0ba4\u0bbf"},  // Tamil
        {"\u304b\u3099", 1, "\u304b\u3099", ""},           // ka with a voicing mark
        {"\u0301a", 2, "\u0301a", "\u0301"},               // a mark with nothing before it
        {"a\xff\u0301", 2, "a\xff\u0301", "a"},            // a stray byte is a base too
        {"\xe3\x81", 2, "\xe3\x81", "\xe3"},               // each byte of a cut-off sequence
    };
    for (const Case& c : cases) {
        EXPECT_EQ(whole_character_count(c.text), c.count) << c.text;
        EXPECT_EQ(first_whole_characters(c.text, 2), c.first_two) << c.text;
        EXPECT_EQ(without_last_whole_character(c.text), c.without_last) << c.text;
    }
}

}  // namespace
}  // namespace kumiro
