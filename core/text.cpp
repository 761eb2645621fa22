/*
 * Draws and measures text with a bitmap font read from JSON: each character becomes a sprite cut
 * from the font picture, and the pen moves on by the glyph's width plus one pixel. Every drawing
 * and measuring method looks characters up through Font::find and passes it whether a character
 * came before, so a combining mark with no glyph of its own adds neither a sprite nor width. draw
 * and width, and bold and bold_width, step through text the same way, so measured text matches
 * drawn text. A Font has glyphs only once from_json has filled it. The rest lays the cheat sheet
 * out as plain text.
 */
#include "core/text.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <limits>

#include "core/json.hpp"
#include "core/unicode.hpp"
#include "core/utf8.hpp"

namespace kumiro {
namespace {

// Accented letters and typographic marks that the pixel font draws as their plain form.
char32_t plain_form(char32_t c) {
    // Only reached after the character's own glyph was not found, so a font that has a glyph for
    // an accented letter draws that glyph rather than the plain letter.
    switch (c) {
        case U'à':
        case U'á':
            return U'a';
        case U'è':
        case U'é':
        case U'ê':
            return U'e';
        case U'ó':
        case U'ō':
            return U'o';
        case U'ú':
        case U'ū':
            return U'u';
        case U'\u2013':
        case U'\u2014':
            return U'-';
        case U'\u2018':
        case U'\u2019':
            return U'\'';
        case U'\u201C':
        case U'\u201D':
            return U'"';
        default:
            return c;
    }
}

// "sprites/font.json": the glyph height and, per character, [x, y, width] in the picture.
struct FontMeta {
    std::int32_t height = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
};

// Stops at the first problem and reports it against the JSON value it came from: a negative
// height, a missing or non-object `glyphs`, a key that is not one code point, or an entry that is
// not three integers or has a negative width.
Checked read_value(const Json& v, FontMeta& out) {
    if (auto ok = read_record(v, "struct Meta", required("height", out.height)); !ok) return ok;
    if (out.height < 0) return std::unexpected(invalid_value(v["height"], "a height of 0 or more"));
    const auto glyphs = v.find("glyphs");
    if (glyphs == v.end()) return std::unexpected(FieldError{"missing field `glyphs`", &v});
    if (!glyphs->is_object()) return std::unexpected(invalid_type(*glyphs, "a map"));
    for (const auto& [key, entry] : glyphs->get_ref<const Json::object_t&>()) {
        Utf8Reader reader(key);
        const auto c = reader.next();
        // An empty key yields no first code point and a key such as "ab" yields a second one, so
        // both are rejected.
        if (!c || reader.next())
            return std::unexpected(
                FieldError{fmt::format("invalid value: string {}, expected a single character",
                                       Json(key).dump()),
                           &entry});
        std::array<std::int32_t, 3> xyw{};
        if (auto ok = kumiro::read_value(entry, xyw); !ok) return ok;
        if (xyw[2] < 0) return std::unexpected(invalid_value(entry[2], "a width of 0 or more"));
        // Each glyph is keyed by the decoded code point, so find can look characters up as
        // Utf8Reader gives them.
        out.glyphs[*c] = Glyph{xyw[0], xyw[1], xyw[2]};
    }
    return {};
}

// East Asian scripts (from the CJK radicals on): their glyphs are drawn across the whole cell.
bool fills_its_cell(char32_t c) {
    // The range runs from U+2E80 to U+FFEF, so it also holds U+FFFD: a stray byte, which reads as
    // U+FFFD, is struck only once in bold.
    return c >= 0x2E80 && c <= 0xFFEF;
}

// Widths add up in 64 bits so a silly font cannot overflow; the sum is bounded by the text's
// length times the widest glyph anyway.
std::int32_t clamp_width(std::int64_t w) {
    // A sum past the largest 32-bit value comes back as that value instead of wrapping to a
    // negative width.
    return std::int32_t(std::min<std::int64_t>(w, std::numeric_limits<std::int32_t>::max()));
}

void put_glyph(DrawList& list, const Font& font, const Glyph& g, std::uint32_t colour,
               std::uint8_t alpha, double x, double y) {
    // The cut is the glyph's width by the font's full height; rounding puts every glyph on whole
    // pixels whatever fractional x and y the caller passes.
    Draw d = Draw::sprite(font.image(), Rect{g.x, g.y, g.width, font.height()}, std::round(x),
                          std::round(y), alpha);
    // The low byte is red: a colour of 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF.
    d.red = std::uint8_t(colour & 0xFF);
    d.green = std::uint8_t((colour >> 8) & 0xFF);
    d.blue = std::uint8_t((colour >> 16) & 0xFF);
    list.push_back(d);
}

// Upper case for headings: ASCII and the accented Latin-1 letters the scenes may use.
std::string upper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Works on decoded code points and writes them back as UTF-8, so "héllo" becomes "HÉLLO" and a
    // stray byte comes out as U+FFFD.
    for (Utf8Reader reader(text); auto c = reader.next();) {
        char32_t u = *c;
        // Subtracting 0x20 moves a letter from the lower-case Latin-1 block to its capital, for
        // example U+00E9 to U+00C9; U+00F7 is skipped because it is a division sign, not a letter.
        if (u >= U'a' && u <= U'z')
            u -= 0x20;
        else if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
            u -= 0x20;
        append_utf8(out, u);
    }
    return out;
}

std::size_t characters(std::string_view text) {
    std::size_t n = 0;
    // Counts code points, not whole characters: a letter followed by a combining accent counts as
    // two, and a stray byte counts as one.
    for (Utf8Reader reader(text); reader.next();) ++n;
    return n;
}

// "key" left-aligned in 18 characters, then the text; a longer key is written in full.
void append_row(std::string& out, const GuideRow& row) {
    out += row.key;
    // Pads by characters rather than bytes, so accented keys line up; "1 .. 9" is 6 characters and
    // gets 12 spaces before its text.
    for (std::size_t n = characters(row.key); n < 18; ++n) out += ' ';
    out += row.text;
    out += '\n';
}

}  // namespace

// On a bad file no Font is made and the reader's message comes back prefixed with "font.json: ".
std::expected<Font, std::string> Font::from_json(std::string_view json, std::uint32_t image) {
    auto meta = read_json<FontMeta>(json);
    if (!meta) return std::unexpected("font.json: " + meta.error());
    Font font;
    font.m_glyphs = std::move(meta->glyphs);
    font.m_height = meta->height;
    font.m_image = image;
    return font;
}

const Glyph* Font::find(char32_t c, bool after_character) const {
    // The search order is the character, its plain form, then (except for a trailing mark) the
    // placeholder box, then "?".
    if (auto it = m_glyphs.find(c); it != m_glyphs.end()) return &it->second;
    if (const char32_t plain = plain_form(c); plain != c)
        if (auto it = m_glyphs.find(plain); it != m_glyphs.end()) return &it->second;
    // A combining mark the font has no picture for belongs to the letter before it, which
    // is drawn already (as itself or as the placeholder).
    if (after_character && is_mark(c)) return nullptr;
    // Gives nullptr only when the font has neither the placeholder nor "?", or in the mark case
    // above.
    if (auto it = m_glyphs.find(placeholder_character); it != m_glyphs.end()) return &it->second;
    if (auto it = m_glyphs.find(U'?'); it != m_glyphs.end()) return &it->second;
    return nullptr;
}

// Passes false, so a combining mark looked up on its own still resolves to a glyph or the
// placeholder.
std::optional<Glyph> Font::glyph(char32_t c) const {
    if (const Glyph* g = find(c, false)) return *g;
    return std::nullopt;
}

double Font::draw(DrawList& list, std::string_view text, std::uint32_t colour, std::uint8_t alpha,
                  double x, double y) const {
    bool after = false;
    // `after` is false only for the first code point, because the loop's increment sets it; so
    // only a mark at the very start of the text is drawn as a character of its own.
    for (Utf8Reader reader(text); auto c = reader.next(); after = true) {
        const Glyph* g = find(*c, after);
        // A character with no glyph moves the pen not at all.
        if (!g) continue;
        // A space moves the pen but draws nothing. The returned x includes the gap after the last
        // glyph: glyphs 3 and 1 wide drawn from x = 10 end at 16, while width reports 5.
        if (*c != U' ') put_glyph(list, *this, *g, colour, alpha, x, y);
        x += g->width + 1;
    }
    return x;
}

double Font::bold(DrawList& list, std::string_view text, std::uint32_t colour, std::uint8_t alpha,
                  double x, double y) const {
    bool after = false;
    for (Utf8Reader reader(text); auto c = reader.next(); after = true) {
        const Glyph* g = find(*c, after);
        // A trailing mark with no glyph is skipped without advancing, as in width, so bold_width
        // can count the same characters.
        if (!g && after && is_mark(*c)) continue;  // part of the character before
        double next = x;
        if (g) {
            if (*c != U' ') {
                put_glyph(list, *this, *g, colour, alpha, x, y);
                // Kana and kanji fill their cell: struck twice their strokes run together, so
                // they keep one stroke and the bold advance.
                if (!fills_its_cell(*c)) put_glyph(list, *this, *g, colour, alpha, x + 1, y);
            }
            // The second strike at x + 1 makes each non-space glyph one pixel wider, so the extra
            // pixel added below keeps the usual one-pixel gap after it.
            next = x + g->width + 1;
        }
        // Non-space characters advance by width + 2, spaces by width + 1. For "ab" with widths 3
        // and 4 from x = 0: "a" moves the pen to 5, "b" to 11. A non-space character with no glyph
        // at all still moves the pen one pixel.
        x = *c == U' ' ? next : next + 1;
    }
    return x;
}

std::int32_t Font::width(std::string_view text) const {
    std::int64_t sum = 0;
    bool after = false;
    for (Utf8Reader reader(text); auto c = reader.next(); after = true)
        if (const Glyph* g = find(*c, after)) sum += std::int64_t(g->width) + 1;
    // A sum below 2 is empty text or a single zero-width glyph, and both measure 0 rather than -1.
    return sum >= 2 ? clamp_width(sum - 1) : 0;
}

std::int32_t Font::bold_width(std::string_view text) const {
    std::int64_t not_spaces = 0;
    bool after = false;
    for (Utf8Reader reader(text); auto c = reader.next(); after = true)
        if (*c != U' ' && (find(*c, after) || !(after && is_mark(*c)))) ++not_spaces;
    return clamp_width(std::int64_t(width(text)) + not_spaces);
}

std::vector<std::string> Font::wrap(std::string_view text, std::int32_t max_width) const {
    std::vector<std::string> lines;
    std::string line;
    std::string candidate;
    std::size_t start = 0;
    while (true) {
        // Breaks only at ASCII spaces. Two spaces in a row give an empty word, which puts an extra
        // space into the line.
        const std::size_t space = text.find(' ', start);
        const std::string_view word = text.substr(
            start, space == std::string_view::npos ? std::string_view::npos : space - start);
        candidate.assign(line);
        if (!line.empty()) candidate += ' ';
        candidate += word;
        // A word is always taken onto an empty line, so a word wider than max_width stands alone
        // on its line and is never split.
        if (width(candidate) <= max_width || line.empty()) {
            line.swap(candidate);
        } else {
            lines.push_back(std::move(line));
            line.assign(word);
        }
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    // Empty text ends with an empty line, which is not pushed, so the result is an empty vector.
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

const std::vector<GuideRow>& guide_keys() {
    // Built once, on the first call, and lives for the rest of the program, so callers may keep
    // the returned reference.
    static const std::vector<GuideRow> rows = {
        {"1 .. 9", "The scene's actions, in menu order."},
        {"0", "A random one of them."},
        {"+ / -", "Bigger / smaller."},
        {"[ / ]", "Quieter / busier."},
        {"T / Shift+T", "Next / previous time of day."},
        {"Space", "Pause."},
        {"P", "Slow camera pan on or off."},
        {"S", "Show the status line."},
        {"F", "Your friends here (the album)."},
        {"C", "Call a friend over."},
        {"?", "This cheat sheet."},
        {"M", "The menu, at the pointer."},
        {"Tab / Right arrow", "Next scene."},
        {"Shift+Tab / Left", "Previous scene."},
        {"In a game",
         "The game takes the arrows and Space; Tab and Shift+number still switch scenes."},
        {"Shift+1 .. 9", "Go to that scene."},
        {"In the album",
         "Left / Right: previous / next friend. C or Return: call them. R: rename (type, then "
         "Return). L or Delete: let go (press again to confirm). H or ?: how friendship works. "
         "Esc or F: close."},
    };
    return rows;
}

const std::vector<GuideRow>& guide_mouse() {
    static const std::vector<GuideRow> rows = {
        {"Drag", "Moves the window (start dragging straight away)."},
        {"Right-click", "The menu, right where you are (or Control-click)."},
        {"Double-click someone", "Make friends (or say hello to a friend)."},
    };
    return rows;
}

// The text runs: title, the status tip, then for each section an upper-cased underlined heading
// with every row as the key and an indented arrow line, then the shared KEYS and MOUSE tables in
// 18-character columns.
std::string guide_text(std::string_view title, const std::vector<GuideSection>& sections) {
    std::string out(title);
    out +=
        "\n\nTip: turn on \"Show Status\" in the menu. The top of the scene then shows how your "
        "last input was understood and what's going on.\n\n";
    for (const GuideSection& section : sections) {
        const std::string heading = upper(section.heading);
        out += heading;
        out += '\n';
        // One dash per byte of the upper-cased heading, so an ASCII heading is underlined to its
        // exact length.
        out.append(heading.size(), '-');
        out += '\n';
        for (const GuideRow& row : section.rows) {
            out += row.key;
            out += "\n    -> ";
            out += row.text;
            out += '\n';
        }
        out += '\n';
    }
    out += "KEYS\n----\n";
    for (const GuideRow& row : guide_keys()) append_row(out, row);
    out += "\nMOUSE\n-----\n";
    for (const GuideRow& row : guide_mouse()) append_row(out, row);
    out += '\n';
    return out;
}

}  // namespace kumiro
