// The album's text: what a name may hold, editing by whole characters, and wrapping that never
// lets a line leave the card.
#include <algorithm>
#include <array>
#include <functional>

#include "core/album.hpp"
#include "core/utf8.hpp"

namespace kumiro {
namespace {

constexpr std::array<std::string_view, 5> level_names = {
    "just met", "getting to know each other", "friends", "close friends", "best friends"};

using Measure = std::function<std::int32_t(std::string_view)>;

// Splits a word too wide for the line into pieces that fit, one character at least each.
void break_word(const std::string& word, std::int32_t max_width, const Measure& measure,
                std::vector<std::string>& out) {
    std::string piece;
    for (std::size_t at = 0; at < word.size();) {
        const std::size_t n = character_size(word, at);
        const std::string_view c = std::string_view(word).substr(at, n);
        if (!piece.empty() && measure(piece + std::string(c)) > max_width) {
            out.push_back(std::move(piece));
            piece.clear();
        }
        piece += c;
        at += n;
    }
    if (!piece.empty()) out.push_back(std::move(piece));
}

}  // namespace

bool fits_a_name(char32_t c) {
    if (c < 0x80) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == ' ' || c == '\'' || c == '-' || c == '.';
    }
    // Letters and digits of the scripts a name is likely to be typed in. Marks, symbols and
    // punctuation stay out, so a name remains a name.
    struct Range {
        char32_t first, last;
    };
    static constexpr Range letters[] = {
        {0x00AA, 0x00AA},   {0x00B5, 0x00B5},   {0x00BA, 0x00BA},   {0x00C0, 0x00D6},
        {0x00D8, 0x00F6},   {0x00F8, 0x02AF},   {0x0370, 0x0373},   {0x0376, 0x0377},
        {0x037B, 0x037D},   {0x037F, 0x037F},   {0x0386, 0x0386},   {0x0388, 0x03FF},
        {0x0400, 0x0481},   {0x048A, 0x052F},   {0x0531, 0x0556},   {0x0561, 0x0587},
        {0x05D0, 0x05EA},   {0x0620, 0x064A},   {0x0660, 0x0669},   {0x0671, 0x06D3},
        {0x0904, 0x0939},   {0x0966, 0x096F},   {0x0E01, 0x0E30},   {0x0E50, 0x0E59},
        {0x10A0, 0x10FF},   {0x1100, 0x11FF},   {0x1E00, 0x1FBC},   {0x1FC2, 0x1FCC},
        {0x1FD0, 0x1FDB},   {0x1FE0, 0x1FEC},   {0x1FF2, 0x1FFC},   {0x3005, 0x3006},
        {0x3041, 0x3096},   {0x309D, 0x309F},   {0x30A1, 0x30FA},   {0x30FC, 0x30FF},
        {0x3105, 0x312F},   {0x3131, 0x318E},   {0x31F0, 0x31FF},   {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFF10, 0xFF19},
        {0xFF21, 0xFF3A},   {0xFF41, 0xFF5A},   {0xFF66, 0xFF9F},   {0x20000, 0x2FA1F},
    };
    for (const Range& r : letters)
        if (c >= r.first && c <= r.last) return c != 0x00D7 && c != 0x00F7;  // × and ÷
    return false;
}

std::string_view closeness_name(std::uint32_t level) {
    return level_names[std::min<std::size_t>(level, level_names.size() - 1)];
}

std::vector<std::string> wrap_inside(const Font& font, std::string_view text,
                                     std::int32_t max_width, bool bold) {
    const Measure measure = [&font, bold](std::string_view s) {
        return bold ? font.bold_width(s) : font.width(s);
    };
    // The font's own rule first: words at single blanks, as many to a line as fit.
    std::vector<std::string> by_words;
    std::string line;
    std::size_t start = 0;
    while (true) {
        const std::size_t space = text.find(' ', start);
        const std::string_view word = text.substr(
            start, space == std::string_view::npos ? std::string_view::npos : space - start);
        std::string candidate = line;
        if (!line.empty()) candidate += ' ';
        candidate += word;
        if (measure(candidate) <= max_width || line.empty()) {
            line = std::move(candidate);
        } else {
            by_words.push_back(std::move(line));
            line.assign(word);
        }
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    if (!line.empty()) by_words.push_back(std::move(line));
    if (max_width < 1) return by_words;

    // A line can only be too wide when it is one long word: break it between characters.
    std::vector<std::string> lines;
    for (std::string& l : by_words) {
        if (measure(l) <= max_width)
            lines.push_back(std::move(l));
        else
            break_word(l, max_width, measure, lines);
    }
    return lines;
}

}  // namespace kumiro
