// Accented letters: a base glyph with an accent drawn over (or under) it. Lower case takes
// the accent in the two rows above its x-height; a capital under an accent is drawn five
// rows high so that the accent fits in the cell and the letter stays readable at 1x.
#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <sstream>

#include "art/font/sources.hpp"
#include "core/utf8.hpp"

namespace kumiro::art {
namespace {

using Rows = std::vector<std::string>;

// The blocks whose accented letters the font composes: Latin-1, Latin Extended-A, Greek,
// Cyrillic.
bool composed_here(char32_t c) {
    return (c >= 0xC0 && c <= 0x17F) || (c >= 0x370 && c <= 0x3FF) || (c >= 0x400 && c <= 0x4FF);
}

std::string utf8(char32_t c) {
    std::string out;
    append_utf8(out, c);
    return out;
}

// Capitals five rows high, for under an accent.
constexpr Source short_capitals[] = {
    {"A", ".###.|#...#|#####|#...#|#...#"}, {"C", ".###.|#...#|#....|#...#|.###."},
    {"D", "####.|#...#|#...#|#...#|####."}, {"E", "#####|#....|####.|#....|#####"},
    {"G", ".####|#....|#.###|#...#|.###."}, {"H", "#...#|#...#|#####|#...#|#...#"},
    {"I", "###|.#.|.#.|.#.|###"},           {"J", "....#|....#|....#|#...#|.###."},
    {"K", "#...#|#..#.|###..|#..#.|#...#"}, {"L", "#....|#....|#....|#....|#####"},
    {"N", "#...#|##..#|#.#.#|#..##|#...#"}, {"O", ".###.|#...#|#...#|#...#|.###."},
    {"R", "####.|#...#|####.|#..#.|#...#"}, {"S", ".####|#....|.###.|....#|####."},
    {"T", "#####|..#..|..#..|..#..|..#.."}, {"U", "#...#|#...#|#...#|#...#|.###."},
    {"W", "#...#|#...#|#.#.#|#.#.#|.#.#."}, {"Y", "#...#|.#.#.|..#..|..#..|..#.."},
    {"Z", "#####|...#.|..#..|.#...|#####"},
};

struct Accent {
    char32_t mark;
    std::array<std::string_view, 2> rows;  // above: rows 0-1; below: rows 7-8
    bool below = false;
};

constexpr Accent accents[] = {
    {0x300, {"#.", ".#"}},      {0x301, {".#", "#."}},      {0x302, {".#.", "#.#"}},
    {0x303, {".#.#", "#.#."}},  {0x304, {"###", ""}},       {0x306, {"#..#", ".##."}},
    {0x307, {"#", ""}},         {0x308, {"#.#", ""}},       {0x30A, {"###", "#.#"}},
    {0x30B, {".#..#", "#..#."}}, {0x30C, {"#.#", ".#."}},    {0x327, {".#", "##"}, true},
    {0x328, {"#.", ".#"}, true},
};

bool ink_in(const Rows& rows, std::size_t first, std::size_t last) {
    for (std::size_t r = first; r <= last && r < rows.size(); ++r)
        if (rows[r].find('#') != std::string::npos) return true;
    return false;
}

// Seven capital rows made five: rows that repeat their neighbour go first, then whatever is
// left at rows 1 and 4.
Rows squashed(const GlyphArt& g) {
    Rows body(g.rows.begin(), g.rows.begin() + 7);
    while (body.size() > 5) {
        bool removed = false;
        for (std::size_t r = 1; r + 1 < body.size() && !removed; ++r) {
            if (body[r] == body[r - 1] || body[r] == body[r + 1]) {
                body.erase(body.begin() + std::ptrdiff_t(r));
                removed = true;
            }
        }
        if (!removed) body.erase(body.begin() + (body.size() == 7 ? 1 : 4));
    }
    return body;
}

std::optional<Rows> short_capital(const std::string& base, const GlyphArt& g) {
    for (const Source& s : short_capitals)
        if (s.character == base) {
            GlyphArt short_g = glyph_from(s);
            return Rows(short_g.rows.begin(), short_g.rows.begin() + 5);
        }
    if (g.rows.size() < 7) return std::nullopt;
    return squashed(g);
}

// An empty picture `width` wide and the full cell high.
Rows blank(std::int32_t width) {
    return Rows(std::size_t(font_height), std::string(std::size_t(width), '.'));
}

void stamp(Rows& rows, const Rows& piece, std::size_t row, std::int32_t col) {
    for (std::size_t r = 0; r < piece.size() && row + r < rows.size(); ++r)
        for (std::size_t c = 0; c < piece[r].size(); ++c)
            if (piece[r][c] == '#') rows[row + r][std::size_t(col) + c] = '#';
}

// The accent's rows for a base this wide: a diaeresis and a macron stretch with the letter.
Rows accent_rows(const Accent& a, std::int32_t base_width) {
    Rows out;
    for (std::string_view r : a.rows)
        if (!r.empty()) out.emplace_back(r);
    if (a.mark == 0x308) {
        std::string dots(std::size_t(std::max(base_width, 3)), '.');
        const std::size_t inset = base_width >= 5 ? 1 : 0;
        dots[inset] = '#';
        dots[dots.size() - 1 - inset] = '#';
        out = {dots};
    } else if (a.mark == 0x304) {
        out = {std::string(std::size_t(std::max(base_width >= 5 ? base_width - 2 : base_width, 2)),
                           '#')};
    }
    return out;
}

GlyphArt placed(const std::string& character, const Rows& body, std::size_t body_row,
                std::int32_t body_width, const Rows& accent, std::size_t accent_row,
                bool accent_right) {
    const std::int32_t accent_width = accent.empty() ? 0 : std::int32_t(accent[0].size());
    GlyphArt out;
    out.character = character;
    if (accent_right) {
        out.width = body_width + 2;
        out.rows = blank(out.width);
        stamp(out.rows, body, body_row, 0);
        stamp(out.rows, accent, accent_row, body_width + 1);
        return out;
    }
    out.width = std::max(body_width, accent_width);
    out.rows = blank(out.width);
    stamp(out.rows, body, body_row, (out.width - body_width) / 2);
    stamp(out.rows, accent, accent_row, (out.width - accent_width + (accent.empty() ? 0 : 1)) / 2);
    return out;
}

}  // namespace

std::expected<std::vector<Decomposition>, std::string> decompositions(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::unexpected("cannot read " + path);
    std::vector<Decomposition> out;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string field; std::getline(ss, field, ';');) f.push_back(field);
        if (f.size() < 6 || f[5].empty() || f[5][0] == '<') continue;
        const auto c = char32_t(std::stoul(f[0], nullptr, 16));
        if (!composed_here(c)) continue;
        std::stringstream parts(f[5]);
        std::string base;
        std::string mark;
        std::string more;
        if (!(parts >> base >> mark) || (parts >> more)) continue;
        out.push_back(Decomposition{utf8(c), utf8(char32_t(std::stoul(base, nullptr, 16))),
                                    char32_t(std::stoul(mark, nullptr, 16))});
    }
    if (out.size() < 100) return std::unexpected(path + " holds too few decompositions");
    return out;
}

std::optional<GlyphArt> compose(const Decomposition& d, const GlyphArt& base,
                                const GlyphArt* dotless) {
    const Accent* accent = nullptr;
    for (const Accent& a : accents)
        if (a.mark == d.mark) accent = &a;
    if (accent == nullptr) return std::nullopt;
    const Rows& rows = base.rows;

    if (accent->below) {
        const Rows mark = accent_rows(*accent, base.width);
        const std::int32_t w = std::int32_t(mark[0].size());
        if (!ink_in(rows, 7, 8)) {
            GlyphArt out = base;
            out.character = d.character;
            // An ogonek hangs at the right foot, a cedilla in the middle.
            const std::int32_t col = d.mark == 0x328 ? std::max(base.width - w, 0)
                                                     : std::max((base.width - w) / 2, 0);
            if (col + w > out.width) return std::nullopt;
            stamp(out.rows, mark, 7, col);
            return out;
        }
        // A letter with a descender (g) takes it as a comma above.
        if (ink_in(rows, 0, 1)) return std::nullopt;
        return placed(d.character, rows, 0, base.width, {".#", "#."}, 0, false);
    }

    const bool greek = d.character >= "\u0370" && d.character < "\u0400";
    const Rows mark = accent_rows(*accent, base.width);
    if (!ink_in(rows, 0, 1)) {
        // Lower case: the accent sits above the x-height (i and j lose their dots).
        const GlyphArt& body = dotless != nullptr ? *dotless : base;
        return placed(d.character, body.rows, 0, body.width, mark, 0, false);
    }
    if (greek && d.mark == 0x301) {
        // Greek capitals carry the tonos before them.
        GlyphArt out;
        out.character = d.character;
        out.width = base.width + 3;
        out.rows = blank(out.width);
        stamp(out.rows, {".#", "#."}, 0, 0);
        stamp(out.rows, rows, 0, 3);
        return out;
    }
    const bool lower_ascender = d.base.size() == 1 && d.base[0] >= 'a' && d.base[0] <= 'z';
    if (d.mark == 0x30C && (lower_ascender || d.base == "L")) {
        // ď, ľ, ť and Ľ: the caron is an apostrophe beside the letter.
        return placed(d.character, rows, 0, base.width, {"#", "#"}, 0, true);
    }
    auto body = short_capital(d.base, base);
    if (!body) return std::nullopt;
    const std::int32_t body_width = std::int32_t((*body)[0].size());
    const Rows fitted = accent_rows(*accent, body_width);
    return placed(d.character, *body, 2, body_width, fitted, 0, false);
}

}  // namespace kumiro::art
