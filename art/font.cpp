// The font: a proportional pixel face, 7-pixel capitals, 5-pixel lower case with two rows
// of descender, one pixel between letters (added by the text drawing, not stored here).
// Glyphs are white so that the text colour, applied as a tint, shows as it is.
#include "art/font.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>

#include "art/kit/sheet.hpp"
#include "art/preview.hpp"
#include "art/subjects.hpp"

namespace kumiro::art {

namespace {

// Rows top to bottom separated by '|'; rows left out at the bottom are clear.
struct Source {
    // The drawn character as its UTF-8 bytes; find and the JSON map both look glyphs up by exactly
    // this string.
    std::string_view character;
    // Rows may differ in length: build pads every row to the longest, so a short leading row such
    // as ♥'s "....." needs no trailing dots.
    std::string_view rows;
};

// Table order is the order build emits glyphs, so it is also the order make_font packs them and
// the order of layout->boxes.
constexpr Source sources[] = {
    {" ", "...|...|...|...|...|...|..."},
    {"!", "#|#|#|#|#|.|#"},
    {"\"", "#.#|#.#"},
    {"#", ".#.#.|.#.#.|#####|.#.#.|#####|.#.#.|.#.#."},
    {"$", "..#..|.####|#.#..|.###.|..#.#|####.|..#.."},
    {"%", "##..#|##..#|...#.|..#..|.#...|#..##|#..##"},
    {"&", ".##..|#..#.|#.#..|.#...|#.#.#|#..#.|.##.#"},
    {"'", "#|#"},
    {"(", ".#|#.|#.|#.|#.|#.|.#"},
    {")", "#.|.#|.#|.#|.#|.#|#."},
    {"*", ".....|..#..|#.#.#|.###.|#.#.#|..#..|....."},
    {"+", ".....|..#..|..#..|#####|..#..|..#..|....."},
    {",", "..|..|..|..|..|.#|.#|#."},
    {"-", "....|....|....|####"},
    {".", ".|.|.|.|.|.|#"},
    {"/", "....#|....#|...#.|..#..|.#...|#....|#...."},
    {"0", ".###.|#...#|#..##|#.#.#|##..#|#...#|.###."},
    {"1", ".#.|##.|.#.|.#.|.#.|.#.|###"},
    {"2", ".###.|#...#|....#|...#.|..#..|.#...|#####"},
    {"3", "####.|....#|....#|.###.|....#|....#|####."},
    {"4", "...#.|..##.|.#.#.|#..#.|#####|...#.|...#."},
    {"5", "#####|#....|####.|....#|....#|#...#|.###."},
    {"6", "..##.|.#...|#....|####.|#...#|#...#|.###."},
    {"7", "#####|....#|...#.|..#..|.#...|.#...|.#..."},
    {"8", ".###.|#...#|#...#|.###.|#...#|#...#|.###."},
    {"9", ".###.|#...#|#...#|.####|....#|...#.|.##.."},
    {":", ".|.|.|#|.|.|#"},
    {";", "..|..|..|.#|..|..|.#|#."},
    {"<", "...|..#|.#.|#..|.#.|..#"},
    {"=", "....|....|####|....|####"},
    {">", "...|#..|.#.|..#|.#.|#.."},
    {"?", ".###.|#...#|....#|...#.|..#..|.....|..#.."},
    {"@", ".###.|#...#|#.###|#.#.#|#.##.|#....|.###."},
    {"A", ".###.|#...#|#...#|#####|#...#|#...#|#...#"},
    {"B", "####.|#...#|#...#|####.|#...#|#...#|####."},
    {"C", ".###.|#...#|#....|#....|#....|#...#|.###."},
    {"D", "####.|#...#|#...#|#...#|#...#|#...#|####."},
    {"E", "#####|#....|#....|####.|#....|#....|#####"},
    {"F", "#####|#....|#....|####.|#....|#....|#...."},
    {"G", ".###.|#...#|#....|#.###|#...#|#...#|.####"},
    {"H", "#...#|#...#|#...#|#####|#...#|#...#|#...#"},
    {"I", "###|.#.|.#.|.#.|.#.|.#.|###"},
    {"J", "....#|....#|....#|....#|#...#|#...#|.###."},
    {"K", "#...#|#..#.|#.#..|##...|#.#..|#..#.|#...#"},
    {"L", "#....|#....|#....|#....|#....|#....|#####"},
    {"M", "#...#|##.##|#.#.#|#.#.#|#...#|#...#|#...#"},
    {"N", "#...#|#...#|##..#|#.#.#|#..##|#...#|#...#"},
    {"O", ".###.|#...#|#...#|#...#|#...#|#...#|.###."},
    {"P", "####.|#...#|#...#|####.|#....|#....|#...."},
    {"Q", ".###.|#...#|#...#|#...#|#.#.#|#..#.|.##.#"},
    {"R", "####.|#...#|#...#|####.|#.#..|#..#.|#...#"},
    {"S", ".###.|#...#|#....|.###.|....#|#...#|.###."},
    {"T", "#####|..#..|..#..|..#..|..#..|..#..|..#.."},
    {"U", "#...#|#...#|#...#|#...#|#...#|#...#|.###."},
    {"V", "#...#|#...#|#...#|#...#|#...#|.#.#.|..#.."},
    {"W", "#...#|#...#|#...#|#.#.#|#.#.#|#.#.#|.#.#."},
    {"X", "#...#|#...#|.#.#.|..#..|.#.#.|#...#|#...#"},
    {"Y", "#...#|#...#|.#.#.|..#..|..#..|..#..|..#.."},
    {"Z", "#####|....#|...#.|..#..|.#...|#....|#####"},
    {"[", "##|#.|#.|#.|#.|#.|##"},
    {"\\", "#....|#....|.#...|..#..|...#.|....#|....#"},
    {"]", "##|.#|.#|.#|.#|.#|##"},
    {"^", ".#.|#.#"},
    {"_", ".....|.....|.....|.....|.....|.....|.....|#####"},
    {"`", "#.|.#"},
    {"a", "....|....|.##.|...#|.###|#..#|.###"},
    {"b", "#...|#...|###.|#..#|#..#|#..#|###."},
    {"c", "....|....|.###|#...|#...|#...|.###"},
    {"d", "...#|...#|.###|#..#|#..#|#..#|.###"},
    {"e", "....|....|.##.|#..#|####|#...|.###"},
    {"f", ".##|#..|###|#..|#..|#..|#.."},
    {"g", "....|....|.###|#..#|#..#|#..#|.###|...#|.##."},
    {"h", "#...|#...|###.|#..#|#..#|#..#|#..#"},
    {"i", "#|.|#|#|#|#|#"},
    {"j", ".#|..|.#|.#|.#|.#|.#|.#|#."},
    {"k", "#...|#...|#..#|#.#.|##..|#.#.|#..#"},
    {"l", "#.|#.|#.|#.|#.|#.|.#"},
    {"m", ".....|.....|####.|#.#.#|#.#.#|#.#.#|#.#.#"},
    {"n", "....|....|###.|#..#|#..#|#..#|#..#"},
    {"o", "....|....|.##.|#..#|#..#|#..#|.##."},
    {"p", "....|....|###.|#..#|#..#|#..#|###.|#...|#..."},
    {"q", "....|....|.###|#..#|#..#|#..#|.###|...#|...#"},
    {"r", "....|....|#.##|##..|#...|#...|#..."},
    {"s", "....|....|.###|#...|.##.|...#|###."},
    {"t", ".#.|.#.|###|.#.|.#.|.#.|..#"},
    {"u", "....|....|#..#|#..#|#..#|#..#|.###"},
    {"v", ".....|.....|#...#|#...#|#...#|.#.#.|..#.."},
    {"w", ".....|.....|#...#|#...#|#.#.#|#.#.#|.#.#."},
    {"x", ".....|.....|#...#|.#.#.|..#..|.#.#.|#...#"},
    {"y", "....|....|#..#|#..#|#..#|#..#|.###|...#|.##."},
    {"z", "....|....|####|...#|.##.|#...|####"},
    {"{", "..#|.#.|.#.|#..|.#.|.#.|..#"},
    {"|", "#|#|#|#|#|#|#"},
    {"}", "#..|.#.|.#.|..#|.#.|.#.|#.."},
    {"~", ".....|.....|.##.#|#.##."},
    // Beyond ASCII: what the scenes and the album write.
    {"\u2665", ".....|.##.##.|#######|#######|.#####.|..###..|...#..."},  // ♥
    {"\u2661", ".....|.##.##.|#..#..#|#.....#|.#...#.|..#.#..|...#..."},  // ♡
    {"\u00b7", ".|.|.|#"},                                                // ·
    {"\u2026", ".....|.....|.....|.....|.....|.....|#.#.#"},              // …
    {"\u2039", "..|..|..|.#|#.|.#"},                                      // ‹
    {"\u203a", "..|..|..|#.|.#|#."},                                      // ›
    {"\u21e7", "..#..|.#.#.|#...#|##.##|.#.#.|.#.#.|.###."},              // ⇧
    {"\u00d7", "...|...|...|#.#|.#.|#.#"},                                // ×
    {"\u2212", ".....|.....|.....|#####"},                                // −
};

// Builds each glyph by splitting its source at '|', taking the longest row as the width, padding
// shorter rows on the right with '.', then adding clear rows up to font_height. For example, "'"
// ("#|#") becomes width 1 with two inked rows and the rest clear. For ♥, the first row "....." is
// padded to seven characters to match the rows below it.
std::vector<GlyphArt> build() {
    std::vector<GlyphArt> out;
    for (const Source& s : sources) {
        GlyphArt g;
        g.character = std::string(s.character);
        std::string_view rest = s.rows;
        while (!rest.empty()) {
            // On the last row find gives npos: substr(0, npos) takes the whole remainder, and rest
            // is set empty so the loop ends.
            const auto bar = rest.find('|');
            g.rows.emplace_back(rest.substr(0, bar));
            rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
        }
        g.width = 0;
        // Width counts characters, one per pixel column, so every row must use only '#' and '.'
        // for the width to equal the pixels drawn.
        for (const auto& r : g.rows) g.width = std::max(g.width, std::int32_t(r.size()));
        for (auto& r : g.rows) r.resize(std::size_t(g.width), '.');
        // Only adds clear rows when a source is short; a source with more than font_height rows
        // would lose its extra rows here.
        g.rows.resize(std::size_t(font_height), std::string(std::size_t(g.width), '.'));
        out.push_back(std::move(g));
    }
    return out;
}

// Splits UTF-8 text into characters (each kept as its bytes).
std::vector<std::string> characters(const std::string& text) {
    // The lead byte alone sets the sequence length: below 0x80 is one byte, below 0xE0 two, below
    // 0xF0 three, otherwise four. For example, "é" (C3 A9) gives n = 2 and is kept as one two-byte
    // string.
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// Linear scan over every glyph for each character drawn. The returned pointer points into
// font_glyphs' static vector, so it stays valid for the whole run. It is null when no glyph
// matches.
const GlyphArt* find(const std::string& c) {
    for (const GlyphArt& g : font_glyphs())
        if (g.character == c) return &g;
    return nullptr;
}

}  // namespace

// Built on the first call and shared afterwards. C++ makes this function-local static's
// initialisation happen once, even with concurrent callers.
const std::vector<GlyphArt>& font_glyphs() {
    static const std::vector<GlyphArt> glyphs = build();
    return glyphs;
}

// Only '#' pixels are set; clear pixels leave the picture as it was, so text can be drawn over any
// background. The return value is the x after the last glyph and its gap. For example, "Hi" at x =
// 0 returns 6 + 2 = 8.
std::int32_t write_text(Picture& p, const std::string& text, std::int32_t x, std::int32_t y,
                        Rgba colour) {
    for (const std::string& c : characters(text)) {
        const GlyphArt* g = find(c);
        // "?" is in the sources table, so g is non-null from here on.
        if (!g) g = find("?");
        for (std::int32_t row = 0; row < font_height; ++row)
            for (std::int32_t col = 0; col < g->width; ++col)
                if (g->rows[std::size_t(row)][std::size_t(col)] == '#')
                    p.set(x + col, y + row, colour);
        // The gap is added after every glyph, including the last; text_width subtracts that final
        // gap.
        x += g->width + 1;
    }
    return x;
}

// Measures by drawing into an empty picture so the advance arithmetic is the same as write_text's;
// the pixels go nowhere useful. "Hi" gives 8 - 1 = 7. Empty text gives -1, which max raises to 0.
std::int32_t text_width(const std::string& text) {
    Picture scratch;
    return std::max(write_text(scratch, text, 0, 0, {}) - 1, 0);
}

// Packs one box per glyph (its width by font_height), draws each glyph in white at its packed
// place, then writes the PNG, the JSON map and a preview, in that order. Any failing step returns
// its error at once, so later files are not written.
Made make_font(const Output& out) {
    const auto& glyphs = font_glyphs();
    std::vector<Box> sizes;
    for (const GlyphArt& g : glyphs) sizes.push_back(Box{0, 0, g.width, font_height});
    auto layout = pack(sizes, 128, 1);
    // A failed pack ends make_font before any file is written.
    if (!layout) return std::unexpected(layout.error());

    Picture picture(layout->width, layout->height);
    nlohmann::json map = nlohmann::json::object();
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // layout->boxes is indexed like sizes, which was filled in glyph order, so boxes[i]
        // belongs to glyphs[i].
        const Box& b = layout->boxes[i];
        const GlyphArt& g = glyphs[i];
        for (std::int32_t row = 0; row < font_height; ++row)
            for (std::int32_t col = 0; col < g.width; ++col)
                if (g.rows[std::size_t(row)][std::size_t(col)] == '#')
                    picture.set(b.x + col, b.y + row, Rgba{255, 255, 255, 255});
        // Each entry is [x, y, width] in the sheet; the height is the same for every glyph, so it
        // is stored once at the top level.
        map[g.character] = {b.x, b.y, g.width};
    }
    // If the PNG fails, font.json is not written.
    if (auto ok = write_png(out.assets / "sprites/font.png", picture); !ok) return ok;
    if (auto ok = write_json(out.assets / "sprites/font.json",
                             nlohmann::json{{"height", font_height}, {"glyphs", map}});
        !ok)
        return ok;
    // The preview's result becomes make_font's result.
    return write_preview(out.preview / "font.png", font_preview());
}

}  // namespace kumiro::art
