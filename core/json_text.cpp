#include "core/json_text.hpp"

#include <cstddef>
#include <string>

#include "core/json.hpp"

namespace kumiro {

namespace {

constexpr std::size_t none = std::string_view::npos;

std::size_t skip_space(std::string_view t, std::size_t i) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
    return i;
}

// One past the closing quote of the string that opens at i.
std::size_t string_end(std::string_view t, std::size_t i) {
    for (++i; i < t.size(); ++i) {
        if (t[i] == '\\')
            ++i;
        else if (t[i] == '"')
            return i + 1;
    }
    return none;
}

// One past the end of the value that starts at i.
std::size_t value_end(std::string_view t, std::size_t i) {
    if (i >= t.size()) return none;
    if (t[i] == '"') return string_end(t, i);
    if (t[i] == '{' || t[i] == '[') {
        std::size_t depth = 0;
        while (i < t.size()) {
            const char c = t[i];
            if (c == '"') {
                i = string_end(t, i);
                if (i == none) return none;
                continue;
            }
            if (c == '{' || c == '[') ++depth;
            if ((c == '}' || c == ']') && --depth == 0) return i + 1;
            ++i;
        }
        return none;
    }
    // A number, true, false or null runs to the next separator.
    std::size_t j = i;
    while (j < t.size() && t[j] != ',' && t[j] != ']' && t[j] != '}' && t[j] != ' ' &&
           t[j] != '\t' && t[j] != '\n' && t[j] != '\r')
        ++j;
    return j == i ? none : j;
}

// A key as the parser reads it: escapes such as \u0041 undone.
bool key_is(std::string_view token, std::string_view key) {
    if (token.find('\\') == std::string_view::npos) return token.substr(1, token.size() - 2) == key;
    try {
        return Json::parse(token).get<std::string>() == key;
    } catch (const std::exception&) {
        return false;
    }
}

// Walks the members (keys given) or elements (no keys) of a container text, handing each
// key token and value text to `each`, which answers whether to go on.
template <typename Each>
void walk(std::string_view t, char open, char close, bool keyed, Each each) {
    if (t.starts_with("\xEF\xBB\xBF")) t.remove_prefix(3);  // a byte order mark, as the parser allows
    std::size_t i = skip_space(t, 0);
    if (i >= t.size() || t[i] != open) return;
    i = skip_space(t, i + 1);
    if (i < t.size() && t[i] == close) return;
    while (i < t.size()) {
        std::string_view key;
        if (keyed) {
            if (t[i] != '"') return;
            const std::size_t key_end = string_end(t, i);
            if (key_end == none) return;
            key = t.substr(i, key_end - i);
            i = skip_space(t, key_end);
            if (i >= t.size() || t[i] != ':') return;
            i = skip_space(t, i + 1);
        }
        const std::size_t end = value_end(t, i);
        if (end == none) return;
        if (!each(key, t.substr(i, end - i))) return;
        i = skip_space(t, end);
        if (i >= t.size() || t[i] != ',') return;
        i = skip_space(t, i + 1);
    }
}

}  // namespace

std::optional<std::string_view> member_text(std::string_view object_text, std::string_view key) {
    std::optional<std::string_view> found;
    walk(object_text, '{', '}', true, [&](std::string_view token, std::string_view value) {
        if (key_is(token, key)) found = value;
        return !found;
    });
    return found;
}

std::vector<std::string_view> element_texts(std::string_view array_text) {
    std::vector<std::string_view> out;
    walk(array_text, '[', ']', false, [&](std::string_view, std::string_view value) {
        out.push_back(value);
        return true;
    });
    return out;
}

}  // namespace kumiro
