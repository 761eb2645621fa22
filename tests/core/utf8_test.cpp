/*
 * Checks the UTF-8 reader, encoder and sanitizer against raw byte strings. Every malformed byte,
 * whether overlong, a surrogate half, past U+10FFFF, a lone continuation byte or part of a cut-off
 * sequence, must become one replacement character without swallowing the good characters after it.
 */
#include "core/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kumiro {
namespace {

// Gathers every code point the reader yields. The optional declared in the for header ends the
// loop when next() returns an empty one.
std::vector<char32_t> decode(std::string_view text) {
    std::vector<char32_t> out;
    for (Utf8Reader reader(text); auto c = reader.next();) out.push_back(*c);
    return out;
}

TEST(Utf8, DecodesWellFormedTextAndReplacesEachBadByte) {
    constexpr char32_t bad = replacement_character;
    struct Case {
        std::string text;
        std::vector<char32_t> code_points;
    };
    const Case cases[] = {
        {"", {}},
        {"a b", {U'a', U' ', U'b'}},
        {"caf\xc3\xa9", {U'c', U'a', U'f', U'é'}},
        {"\xe2\x80\x94", {U'\u2014'}},
        {"\xf0\x9f\x90\x88", {U'\U0001F408'}},
        {"\xff", {bad}},
        {"\xc3", {bad}},  // cut off at the end
        {"\xe2\x80"
         "a",
         {bad, bad, U'a'}},                          // cut off before a letter
        {"\xc0\xaf", {bad, bad}},                    // overlong "/"
        {"\xe0\x80\xaf", {bad, bad, bad}},           // overlong, three bytes
        {"\xed\xa0\x80", {bad, bad, bad}},           // a surrogate half
        {"\xf4\x90\x80\x80", {bad, bad, bad, bad}},  // past U+10FFFF
        {"\x80"
         "a",
         {bad, U'a'}},  // a lone continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.text), c.code_points) << c.text;
}

TEST(Utf8, EncodingRoundTrips) {
    for (char32_t c : {U'a', U'é', U'\u2014', U'漢', U'\U0001F408'}) {
        std::string text;
        append_utf8(text, c);
        EXPECT_EQ(decode(text), std::vector<char32_t>{c});
    }
    // Decoding the three raw bytes of a surrogate yields three replacement characters, but this
    // yields only one, so append_utf8 does not write the surrogate's own bytes.
    std::string surrogate;
    append_utf8(surrogate, 0xD800);
    EXPECT_EQ(decode(surrogate), std::vector<char32_t>{replacement_character});
}

TEST(Utf8, SanitizedTextKeepsGoodCharactersAndReplacesBadBytes) {
    EXPECT_EQ(sanitized_utf8("caf\xc3\xa9"), "caf\xc3\xa9");
    // A stray continuation byte costs one character, never the ones after it.
    EXPECT_EQ(sanitized_utf8("\x80"
                             "abc"),
              "\xEF\xBF\xBD"
              "abc");
    EXPECT_EQ(sanitized_utf8("a\xc3"), "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace kumiro
