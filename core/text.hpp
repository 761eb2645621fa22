#pragma once
// The pixel font: measuring, drawing, faux bold, wrapping; and the cheat-sheet layout.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/draw.hpp"

namespace kumiro {

// The font's picture for a character that no glyph covers: a box (its key in the glyph map).
inline constexpr char32_t placeholder_character = 0xFFFD;

struct Glyph {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
};

class Font {
public:
    // Reads "sprites/font.json"; `image` is the image number of the font picture.
    static std::expected<Font, std::string> from_json(std::string_view json, std::uint32_t image);

    // Looks a character (a Unicode code point) up: its own glyph, else its plain form (an
    // accented letter the font lacks is drawn plain, typographic quotes and dashes as ASCII),
    // else the placeholder box, else "?".
    [[nodiscard]] std::optional<Glyph> glyph(char32_t c) const;
    // Each returns the x after the text. Colours are packed red + 256 green + 65536 blue.
    double draw(DrawList& list, std::string_view text, std::uint32_t colour, std::uint8_t alpha,
                double x, double y) const;
    double bold(DrawList& list, std::string_view text, std::uint32_t colour, std::uint8_t alpha,
                double x, double y) const;
    [[nodiscard]] std::int32_t width(std::string_view text) const;
    [[nodiscard]] std::int32_t bold_width(std::string_view text) const;
    [[nodiscard]] std::vector<std::string> wrap(std::string_view text, std::int32_t max_width) const;

    [[nodiscard]] std::int32_t height() const { return m_height; }
    [[nodiscard]] std::uint32_t image() const { return m_image; }

private:
    // As `glyph`, but a combining mark without a glyph of its own that follows a character
    // gives nothing: it is part of that character.
    [[nodiscard]] const Glyph* find(char32_t c, bool after_character) const;

    std::unordered_map<char32_t, Glyph> m_glyphs;
    std::int32_t m_height = 0;
    std::uint32_t m_image = 0;
};

struct GuideRow {
    std::string key;
    std::string text;
};
struct GuideSection {
    std::string heading;
    std::vector<GuideRow> rows;
};

// The application's shared key and mouse tables, as the cheat sheet lists them.
const std::vector<GuideRow>& guide_keys();
const std::vector<GuideRow>& guide_mouse();

std::string guide_text(std::string_view title, const std::vector<GuideSection>& sections);

}  // namespace kumiro
