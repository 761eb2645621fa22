// The album's text: what a name may hold, editing by whole characters, and wrapping that never
// lets a line leave the card.
#include <algorithm>
#include <array>
#include <functional>

#include "core/album.hpp"
#include "core/unicode.hpp"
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
        const std::size_t n = whole_character_size(word, at);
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
    if (c == ' ' || c == '\'' || c == '-' || c == '.') return true;
    // Letters and digits of any script, as Unicode files them. Marks, symbols and punctuation
    // stay out, so a name remains a name.
    const CharKind kind = char_kind(c);
    return kind == CharKind::Letter || kind == CharKind::Digit;
}

bool type_into_name(std::string& name, char32_t c) {
    if (is_mark(c)) {
        // A combining mark joins the letter before it and does not count as a character.
        const std::string_view before = without_last_whole_character(name);
        const std::string_view last = std::string_view(name).substr(before.size());
        Utf8Reader reader(last);
        const auto base = reader.next();
        if (!base || !is_letter(*base)) return false;
        std::size_t marks = 0;
        while (reader.next()) ++marks;
        if (marks >= album_marks_limit) return false;
        append_utf8(name, c);
        return true;
    }
    if (whole_character_count(name) >= album_name_limit || !fits_a_name(c)) return false;
    append_utf8(name, c);
    return true;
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
