#pragma once
// UTF-8 decoding that never fails: text comes from scenes, names typed by the user and saved
// files, so a stray byte must not stop the drawing. Each byte that does not start a
// well-formed sequence reads as U+FFFD, which the font then shows like any other character it
// lacks.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kumiro {

inline constexpr char32_t replacement_character = 0xFFFD;

class Utf8Reader {
public:
    explicit Utf8Reader(std::string_view text) : m_text(text) {}

    // The next code point, or nothing at the end.
    std::optional<char32_t> next() {
        if (m_at >= m_text.size()) return std::nullopt;
        const auto byte = [this](std::size_t i) { return static_cast<unsigned char>(m_text[i]); };
        const unsigned char lead = byte(m_at);
        if (lead < 0x80) {
            ++m_at;
            return char32_t(lead);
        }
        std::size_t length = 0;
        char32_t c = 0;
        char32_t lowest = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1Fu;
            lowest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0Fu;
            lowest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07u;
            lowest = 0x10000;
        } else {
            ++m_at;
            return replacement_character;
        }
        if (m_text.size() - m_at < length) {
            ++m_at;
            return replacement_character;
        }
        for (std::size_t i = 1; i < length; ++i) {
            const unsigned char b = byte(m_at + i);
            if ((b & 0xC0) != 0x80) {
                ++m_at;
                return replacement_character;
            }
            c = (c << 6) | (b & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            ++m_at;
            return replacement_character;
        }
        m_at += length;
        return c;
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

inline void append_utf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = replacement_character;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The text with every byte that does not start a well-formed sequence replaced by U+FFFD, so
// it can be printed or written as JSON.
inline std::string sanitized_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    Utf8Reader reader(text);
    while (const auto c = reader.next()) append_utf8(out, *c);
    return out;
}

// Text edited by whole characters, never bytes, so accents and kana stay valid UTF-8. A byte
// that does not start a well-formed sequence counts as a character of its own, as the font
// reads it.

// Bytes of the character that starts at `at`; 0 at the end.
inline std::size_t character_size(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    Utf8Reader reader(text.substr(at));
    const std::optional<char32_t> c = reader.next();
    if (!c) return 0;
    if (*c == replacement_character && !text.substr(at).starts_with("\xEF\xBF\xBD")) return 1;
    std::string encoded;
    append_utf8(encoded, *c);
    return encoded.size();
}

inline std::size_t character_count(std::string_view text) {
    std::size_t count = 0;
    for (Utf8Reader reader(text); reader.next();) ++count;
    return count;
}

// The first `count` characters, each bad byte written as U+FFFD.
inline std::string first_characters(std::string_view text, std::size_t count) {
    std::string out;
    Utf8Reader reader(text);
    for (std::size_t i = 0; i < count; ++i) {
        const auto c = reader.next();
        if (!c) break;
        append_utf8(out, *c);
    }
    return out;
}

inline std::string without_last_character(std::string_view text) {
    std::size_t last = 0;
    for (std::size_t at = 0; at < text.size(); at += character_size(text, at)) last = at;
    return std::string(text.substr(0, last));
}

}  // namespace kumiro
