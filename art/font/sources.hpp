#pragma once
// Where the pixel font's glyphs come from, besides the hand-drawn ASCII of art/font.cpp:
// more hand-drawn letters and signs, accented letters composed from a base glyph and an
// accent (Unicode's decompositions say which), and the Misaki bitmap font for kana, kanji,
// Greek and Cyrillic, read at its native 8-pixel size.
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "art/font/font.hpp"

namespace kumiro::art {

// Rows top to bottom separated by '|'; rows left out at the bottom are clear.
struct Source {
    std::string_view character;
    std::string_view rows;
};

GlyphArt glyph_from(const Source& s);

// Latin letters and signs beyond ASCII that no accent composes: ß, æ, ø, ł, þ, « and so on,
// the placeholder box for characters no source covers, and the few Greek and Cyrillic letters
// the Misaki font lacks.
std::vector<GlyphArt> extra_glyphs();

// Greek and Cyrillic letters that look like a Latin letter are drawn with it, so that mixed
// text matches: (Greek or Cyrillic, Latin).
std::vector<std::pair<std::string, std::string>> latin_lookalikes();

// A base character and a combining mark that make an accented letter (from UnicodeData.txt's
// canonical decompositions), for the blocks the font covers.
struct Decomposition {
    std::string character;
    std::string base;
    char32_t mark = 0;
};
std::expected<std::vector<Decomposition>, std::string> decompositions(const std::string& path);

// The accented letter drawn from its base glyph and the mark; nothing when the mark is not one
// the font draws.
std::optional<GlyphArt> compose(const Decomposition& d, const GlyphArt& base,
                                const GlyphArt* dotless);

// Glyphs of the Misaki font (a TrueType file with square pixels and an 8-pixel bitmap
// strike), each pixel as its designer drew it, the ink's rows aligned with the capitals'.
// Kana, kanji and full-width forms keep their full cell; Greek and Cyrillic letters are cut
// to their ink so that they space like the rest of the font.
std::expected<std::vector<GlyphArt>, std::string> misaki_glyphs(const std::string& path);

}  // namespace kumiro::art
