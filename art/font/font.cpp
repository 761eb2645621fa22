// The font: a proportional pixel face, 7-pixel capitals, 5-pixel lower case with two rows
// of descender, one pixel between letters (added by the text drawing, not stored here).
// Glyphs are white so that the text colour, applied as a tint, shows as it is.
#include "art/font/font.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <nlohmann/json.hpp>
#include <string_view>

#include "art/font/sources.hpp"
#include "art/kit/sheet.hpp"
#include "art/preview.hpp"
#include "art/subjects.hpp"

namespace kumiro::art {

namespace {

// Wide enough for thousands of kanji in a picture of sensible proportions.
constexpr std::int32_t font_picture_width = 1024;

// Hand-drawn glyphs. They are added first in build, so any character here wins over the same
// character from extra_glyphs, Misaki or composition. Each entry becomes a glyph through
// glyph_from.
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

// Every glyph, each character once (the first source that draws it wins): the hand-drawn
// ASCII and signs, the other hand-drawn letters, Greek and Cyrillic (Latin look-alikes drawn
// as their Latin twin), accented letters composed from these, then kana and kanji.
std::expected<std::vector<GlyphArt>, std::string> build() {
    // out is the glyphs in emission order; at maps each character to its index in out.
    std::vector<GlyphArt> out;
    std::map<std::string, std::size_t> at;
    // add ignores a character already present, which is what makes the first source win. A later
    // duplicate is dropped silently.
    const auto add = [&](GlyphArt g) {
        if (at.contains(g.character)) return;
        at.emplace(g.character, out.size());
        out.push_back(std::move(g));
    };
    for (const Source& s : sources) add(glyph_from(s));
    // extra_glyphs come after the hand-drawn table, so they only supply characters that table
    // lacks.
    for (GlyphArt& g : extra_glyphs()) add(std::move(g));
    // Copies the Latin twin's glyph and renames it. at.at throws if that twin has not already been
    // added, so each twin must come from an earlier source.
    for (const auto& [character, latin] : latin_lookalikes()) {
        GlyphArt g = out[at.at(latin)];
        g.character = character;
        add(std::move(g));
    }
    // A font that cannot be read ends the build with its error.
    auto misaki = misaki_glyphs(KUMIRO_MISAKI_FONT);
    if (!misaki) return std::unexpected(misaki.error());
    std::vector<GlyphArt> kana_and_kanji;
    for (GlyphArt& g : *misaki) {
        // Byte order of UTF-8 follows code point order, so this keeps Greek and Cyrillic (for
        // example α, CE B1) and holds back anything from U+0500 up. Those early letters are added
        // now so they can serve as accent bases; kana and kanji wait until after the composed
        // letters.
        if (g.character < "\u0500")
            add(std::move(g));
        else
            kana_and_kanji.push_back(std::move(g));
    }
    // The decomposition data is read from the file named by KUMIRO_UNICODE_DATA; failing to read
    // it aborts the build.
    auto accented = decompositions(KUMIRO_UNICODE_DATA);
    if (!accented) return std::unexpected(accented.error());
    // Twice, so that a letter composed from an accented letter (ǖ from ü) finds its base.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Decomposition& d : *accented) {
            // Skips characters some earlier source already drew, and those whose base is not in
            // yet; the second pass retries the latter.
            if (at.contains(d.character) || !at.contains(d.base)) continue;
            // For i and j, the dotless forms U+0131 and U+0237 go to compose so the accent can
            // replace the dot. at.at throws if either is missing.
            const GlyphArt* dotless = d.base == "i" ? &out[at.at("\u0131")]
                                      : d.base == "j" ? &out[at.at("\u0237")]
                                                      : nullptr;
            // Pointers into out are taken before add, whose push_back may reallocate out. A mark
            // compose cannot place leaves the character absent, so write_text shows U+FFFD for it.
            if (auto g = compose(d, out[at.at(d.base)], dotless)) add(std::move(*g));
        }
    }
    // Kana and kanji go last, after every Latin, Greek and Cyrillic form.
    for (GlyphArt& g : kana_and_kanji) add(std::move(g));
    return out;
}

// Splits UTF-8 text into characters (each kept as its bytes).
std::vector<std::string> characters(const std::string& text) {
    // The lead byte sets the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three, else
    // four. "あ" (E3 81 82) gives n = 3.
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// Built once on the first call. On failure the error goes to stderr and the process exits with
// status 1, so no caller ever gets a partial font.
const std::vector<GlyphArt>& all_glyphs() {
    static const std::vector<GlyphArt> glyphs = [] {
        auto built = build();
        if (!built) {
            fmt::print(stderr, "artgen: the font: {}\n", built.error());
            std::exit(1);
        }
        return std::move(*built);
    }();
    return glyphs;
}

// A lookup table from character to glyph, built once on the first call. Its pointers stay valid
// because all_glyphs' vector is static and never changes after it is built.
const GlyphArt* find(const std::string& c) {
    static const std::unordered_map<std::string, const GlyphArt*> by_character = [] {
        std::unordered_map<std::string, const GlyphArt*> map;
        for (const GlyphArt& g : all_glyphs()) map.emplace(g.character, &g);
        return map;
    }();
    // A character with no glyph returns null; write_text then falls back to U+FFFD.
    const auto it = by_character.find(c);
    return it == by_character.end() ? nullptr : it->second;
}

}  // namespace

// The public accessor; the font is built on first use through all_glyphs.
const std::vector<GlyphArt>& font_glyphs() { return all_glyphs(); }

// Sets only '#' pixels, in colour, and advances by width + 1 per character. Unknown characters use
// the U+FFFD glyph. Returns the x after the last glyph and its gap; for example, "ab" at 0 gives 5
// + 5 = 10.
std::int32_t write_text(Picture& p, const std::string& text, std::int32_t x, std::int32_t y,
                        Rgba colour) {
    for (const std::string& c : characters(text)) {
        const GlyphArt* g = find(c);
        if (!g) g = find("\ufffd");
        for (std::int32_t row = 0; row < font_height; ++row)
            for (std::int32_t col = 0; col < g->width; ++col)
                if (g->rows[std::size_t(row)][std::size_t(col)] == '#')
                    p.set(x + col, y + row, colour);
        x += g->width + 1;
    }
    return x;
}

// Subtracts the gap write_text adds after the last glyph; empty text gives max(-1, 0) = 0.
std::int32_t text_width(const std::string& text) {
    Picture scratch;
    return std::max(write_text(scratch, text, 0, 0, {}) - 1, 0);
}

// Packs one box per glyph, width by font_height, using pack with font_picture_width. Each glyph is
// drawn white at its box, then the PNG, the JSON map and the preview are written in order. The
// first failure is returned and stops the remaining writes.
Made make_font(const Output& out) {
    const auto& glyphs = font_glyphs();
    std::vector<Box> sizes;
    for (const GlyphArt& g : glyphs) sizes.push_back(Box{0, 0, g.width, font_height});
    auto layout = pack(sizes, font_picture_width, 1);
    if (!layout) return std::unexpected(layout.error());

    Picture picture(layout->width, layout->height);
    nlohmann::json map = nlohmann::json::object();
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // boxes[i] matches glyphs[i] because sizes was filled in glyph order.
        const Box& b = layout->boxes[i];
        const GlyphArt& g = glyphs[i];
        for (std::int32_t row = 0; row < font_height; ++row)
            for (std::int32_t col = 0; col < g.width; ++col)
                if (g.rows[std::size_t(row)][std::size_t(col)] == '#')
                    picture.set(b.x + col, b.y + row, Rgba{255, 255, 255, 255});
        // Each JSON entry is [x, y, width]; the shared height is written once beside the glyph
        // map.
        map[g.character] = {b.x, b.y, g.width};
    }
    if (auto ok = write_png(out.assets / "sprites/font.png", picture); !ok) return ok;
    if (auto ok = write_json(out.assets / "sprites/font.json",
                             nlohmann::json{{"height", font_height}, {"glyphs", map}});
        !ok)
        return ok;
    // The preview is written last, and its result is make_font's result.
    return write_preview(out.preview / "font.png", font_preview());
}

}  // namespace kumiro::art
