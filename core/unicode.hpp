#pragma once
// What kind of character a code point is, from Unicode's own data (the letter table is made
// from UnicodeData.txt when the core is built), and text taken by whole characters: a base
// character together with the combining marks that follow it, as a person counts them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kumiro {

enum class CharKind : std::uint8_t {
    Other,
    Letter,  // any script's letters (general categories Lu, Ll, Lt, Lm, Lo)
    Mark,    // combining marks (Mn, Mc, Me): they belong to the character before them
    Digit,   // decimal digits of any script (Nd)
};

CharKind char_kind(char32_t c);

inline bool is_letter(char32_t c) { return char_kind(c) == CharKind::Letter; }
inline bool is_mark(char32_t c) { return c >= 0x300 && char_kind(c) == CharKind::Mark; }

// Bytes of the whole character that starts at `at` (its base and the marks after it); 0 at
// the end. A mark with nothing before it is a character of its own.
std::size_t whole_character_size(std::string_view text, std::size_t at);
std::size_t whole_character_count(std::string_view text);
// The first `count` whole characters, bytes as they are.
std::string_view first_whole_characters(std::string_view text, std::size_t count);
// The text without its last whole character (a letter goes with its accents).
std::string_view without_last_whole_character(std::string_view text);

}  // namespace kumiro
