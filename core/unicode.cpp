/*
 * Sorts code points into letters, marks, digits and others, ASCII directly and the rest by binary
 * search in a range table. Whole characters are built on top of that: a base code point plus the
 * combining marks after it, with `step` decoding one code point and its byte length at a time. A
 * bad byte counts as one code point.
 */
#include "core/unicode.hpp"

#include <algorithm>
#include <iterator>

#include "core/utf8.hpp"

namespace kumiro {
namespace {

struct KindRange {
    char32_t first;
    char32_t last;
    CharKind kind;
};

// upper_bound below needs these ranges sorted by `first` and free of overlap.
constexpr KindRange kind_ranges[] = {
#include "core/letter_table.inc"
};

static_assert(std::size(kind_ranges) > 500, "the letter table is too small to be Unicode's");

// The next code point at `at` and its size in bytes (a bad byte is one byte).
struct Step {
    char32_t c = 0;
    std::size_t size = 0;
};

// The decode sees only the bytes character_size measured, so it never reads into the next
// character. It gives nothing (size 0) at the end of the text.
Step step(std::string_view text, std::size_t at) {
    const std::size_t size = character_size(text, at);
    if (size == 0) return {};
    Utf8Reader reader(text.substr(at, size));
    return Step{reader.next().value_or(replacement_character), size};
}

}  // namespace

CharKind char_kind(char32_t c) {
    if (c < 0x80) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return CharKind::Letter;
        if (c >= '0' && c <= '9') return CharKind::Digit;
        return CharKind::Other;
    }
    const auto* it = std::upper_bound(std::begin(kind_ranges), std::end(kind_ranges), c,
                                      [](char32_t v, const KindRange& r) { return v < r.first; });
    // A code point below the first range, or in a gap after the range found, is Other.
    if (it == std::begin(kind_ranges)) return CharKind::Other;
    --it;
    return c <= it->last ? it->kind : CharKind::Other;
}

std::size_t whole_character_size(std::string_view text, std::size_t at) {
    const Step base = step(text, at);
    std::size_t size = base.size;
    while (true) {
        const Step next = step(text, at + size);
        // Stops at the end of the text or at the first non-mark. A mark at `at` itself is taken as
        // the base, so it makes a character of its own.
        if (next.size == 0 || !is_mark(next.c)) break;
        size += next.size;
    }
    return size;
}

std::size_t whole_character_count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += whole_character_size(text, at)) ++count;
    return count;
}

std::string_view first_whole_characters(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < count && at < text.size(); ++i)
        at += whole_character_size(text, at);
    return text.substr(0, at);
}

std::string_view without_last_whole_character(std::string_view text) {
    std::size_t last = 0;
    // `last` ends on the start of the final whole character, so "é" written as e plus a combining
    // accent is removed as one. Empty text stays empty.
    for (std::size_t at = 0; at < text.size(); at += whole_character_size(text, at)) last = at;
    return text.substr(0, last);
}

}  // namespace kumiro
