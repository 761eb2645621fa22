#pragma once
// The pixel font: glyph pictures shared by the font files and by the previews' labels.
#include <cstdint>
#include <string>
#include <vector>

#include "art/kit/picture.hpp"

namespace kumiro::art {

inline constexpr std::int32_t font_height = 9;  // caps and ascenders rows 0-6, descenders 7-8

struct GlyphArt {
    std::string character;  // one character, UTF-8
    std::int32_t width = 0;
    std::vector<std::string> rows;  // font_height rows of '#' (ink) and '.' (clear)
};

const std::vector<GlyphArt>& font_glyphs();

// Writes text into a picture in one colour (preview labels); returns the x after the text.
std::int32_t write_text(Picture& p, const std::string& text, std::int32_t x, std::int32_t y,
                        Rgba colour);
std::int32_t text_width(const std::string& text);

}  // namespace kumiro::art
