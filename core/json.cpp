/*
 * Parses JSON strictly and turns failures into messages that name a place in the text.
 * `parse_json` feeds the text through `TrackingIterator` into the library's SAX parser, with
 * `StrictBuilder` building the tree and rejecting repeated keys and nesting deeper than
 * `max_json_depth`. For syntax errors the library's own position is reported; for the builder's
 * refusals it is the furthest byte the parser has read. The `read_value` overloads check types and
 * integer ranges and return a `FieldError` pointing at the offending node. `describe` then finds
 * that node's path by address (`path_to`), and `Locator` rescans the accepted text along that path
 * to turn it into a line and column.
 */
#include "core/json.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>
#include <variant>
#include <vector>

namespace kumiro {
namespace {

// Walks the text for the parser while remembering the furthest byte it has looked at, so a
// problem found in a callback (a repeated key) can be placed.
struct TrackingIterator {
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // `furthest` points at a pointer owned by the caller and shared by every copy, so the begin
    // and end iterators and all their copies raise the same high-water mark.
    const char* at = nullptr;
    const char** furthest = nullptr;

    // The mark moves only when a byte is actually read, not on increment, so it is the last byte
    // the parser inspected.
    reference operator*() const {
        if (at > *furthest) *furthest = at;
        return *at;
    }
    TrackingIterator& operator++() {
        ++at;
        return *this;
    }
    TrackingIterator operator++(int) {
        TrackingIterator old = *this;
        ++at;
        return old;
    }
    // Only the positions are compared; two iterators with different `furthest` targets still
    // compare equal.
    bool operator==(const TrackingIterator& other) const { return at == other.at; }
};

// Builds the document like the library's own DOM parser, but rejects repeated keys and
// runaway nesting.
class StrictBuilder : public nlohmann::json_sax<Json> {
public:
    // The tree is built straight into the caller's `root`, which stays valid after the parse.
    explicit StrictBuilder(Json& root) : m_root(root) {}

    bool null() override { return put(Json(nullptr)); }
    bool boolean(bool v) override { return put(Json(v)); }
    bool number_integer(number_integer_t v) override { return put(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return put(Json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return put(Json(v)); }
    bool string(string_t& v) override { return put(Json(std::move(v))); }
    bool binary(binary_t& v) override { return put(Json::binary(std::move(v))); }

    // Each open object gets its own set of seen keys, popped again in `end_object`, so the same
    // key in two different objects is allowed.
    bool start_object(std::size_t) override {
        if (!open(Json::object())) return false;
        m_keys.emplace_back();
        return true;
    }
    // A repeated key is refused here, which stops the parse; `parse_json` then places the error at
    // the furthest byte read, inside or just after the key. The accepted key is kept for `slot` to
    // place the value that follows.
    bool key(string_t& k) override {
        if (!m_keys.back().insert(k).second) {
            problem = fmt::format("duplicate field `{}`", k);
            return false;
        }
        m_key = k;
        return true;
    }
    // Objects pop both stacks; `end_array` pops only the container stack because arrays never push
    // a key set.
    bool end_object() override {
        m_keys.pop_back();
        m_stack.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override {
        m_stack.pop_back();
        return true;
    }
    // `syntax` tells `parse_json` that the library found the error and gave its own position, as
    // opposed to a refusal by this builder.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        error_position = position;
        problem = ex.what();
        syntax = true;
        return false;
    }

    std::string problem;
    std::size_t error_position = 0;
    bool syntax = false;

private:
    // Puts a value in the root when nothing is open, appends it to an open array, or stores it
    // under the last key of an open object. It returns where the value landed. In SAX order a
    // container receives no new element while a child of it is still open, so the pointers kept on
    // `m_stack` stay valid.
    Json* slot(Json&& value) {
        if (m_stack.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Json& parent = *m_stack.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        Json& placed = parent[m_key];
        placed = std::move(value);
        return &placed;
    }
    bool put(Json&& value) {
        slot(std::move(value));
        return true;
    }
    // With 128 containers open, the next `{` or `[` is refused, so at most 128 levels of nesting
    // are accepted.
    bool open(Json&& container) {
        if (m_stack.size() >= max_json_depth) {
            problem = "recursion limit exceeded";
            return false;
        }
        m_stack.push_back(slot(std::move(container)));
        return true;
    }

    Json& m_root;
    std::vector<Json*> m_stack;
    std::vector<std::set<std::string>> m_keys;
    std::string m_key;
};

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while
// parsing value - invalid literal; last read: 'x'" becomes
// "syntax error while parsing value - invalid literal; last read: 'x'".
std::string plain_message(const std::string& what) {
    std::string_view s = what;
    if (auto colon = s.find(": "); s.starts_with("[json.exception") && colon != s.npos)
        s.remove_prefix(colon + 2);
    return std::string(s);
}

// One step from a value to a child: a field name or an array index.
using PathStep = std::variant<std::string, std::size_t>;

// Finds the value by its address, so readers need not carry paths around; only failures
// pay for the search.
bool path_to(const Json& node, const Json* target, std::vector<PathStep>& path) {
    // Depth-first search by address, so `target` must point into this very tree. On success `path`
    // holds the steps from `node` down to the target; every failed branch pops the step it pushed.
    if (&node == target) return true;
    if (node.is_object()) {
        for (const auto& [key, child] : node.get_ref<const Json::object_t&>()) {
            path.emplace_back(key);
            if (path_to(child, target, path)) return true;
            path.pop_back();
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            path.emplace_back(i);
            if (path_to(node[i], target, path)) return true;
            path.pop_back();
        }
    }
    return false;
}

// Keys are joined with dots and indices are written in brackets: the steps "anims", "walk",
// "steps", 0, "ms" become `anims.walk.steps[0].ms`, and 0 followed by "x" becomes `[0].x`.
std::string path_text(const std::vector<PathStep>& path) {
    std::string out;
    for (const auto& step : path) {
        if (const auto* key = std::get_if<std::string>(&step)) {
            if (!out.empty()) out += '.';
            out += *key;
        } else {
            out += fmt::format("[{}]", std::get<std::size_t>(step));
        }
    }
    return out;
}

// Walks text that parse_json has already accepted, to find where a value lies. The text is
// known to be well formed, so the scanner only needs to tell tokens apart.
class Locator {
public:
    explicit Locator(std::string_view text) : m_text(text) {}

    // Offset of the last character of the value at the path, if it can be found.
    std::optional<std::size_t> last_char_of(const std::vector<PathStep>& path) {
        // After each step `m_at` rests on the first character of the child. Skipping that value
        // leaves `m_at` one past its end. For a missing field the path leads to the object itself,
        // so the answer is its closing brace.
        space();
        for (const auto& step : path) {
            const bool found = std::holds_alternative<std::string>(step)
                                   ? enter_field(std::get<std::string>(step))
                                   : enter_index(std::get<std::size_t>(step));
            if (!found) return std::nullopt;
        }
        if (!skip_value() || m_at == 0) return std::nullopt;
        return m_at - 1;
    }

private:
    bool more() const { return m_at < m_text.size(); }
    char peek() const { return more() ? m_text[m_at] : '\0'; }
    void space() {
        while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++m_at;
    }
    // Blanks are skipped before and after the character, so callers can test for the next token
    // directly.
    bool take(char c) {
        space();
        if (peek() != c) return false;
        ++m_at;
        space();
        return true;
    }
    // The raw string token, quotes included.
    std::optional<std::string_view> string_token() {
        // A backslash skips the character after it, so an escaped quote does not end the token. An
        // unterminated string gives nothing.
        if (peek() != '"') return std::nullopt;
        const std::size_t start = m_at++;
        while (more() && peek() != '"') m_at += peek() == '\\' ? 2 : 1;
        if (!more()) return std::nullopt;
        ++m_at;
        return m_text.substr(start, m_at - start);
    }
    bool skip_value() {
        space();
        if (peek() == '"') return string_token().has_value();
        // Brackets are counted across both kinds, and strings are skipped whole so that brackets
        // inside them do not count. The text is already known to be valid, so the kinds never need
        // matching.
        if (peek() == '{' || peek() == '[') {
            std::size_t depth = 0;
            while (more()) {
                const char c = peek();
                if (c == '"') {
                    if (!string_token()) return false;
                    continue;
                }
                ++m_at;
                if (c == '{' || c == '[') ++depth;
                if ((c == '}' || c == ']') && --depth == 0) return true;
            }
            return false;
        }
        // A number or literal runs up to the next delimiter or blank; an empty run means there was
        // no value here.
        const std::size_t start = m_at;
        while (more() && std::string_view(",:]} \t\r\n").find(peek()) == std::string_view::npos)
            ++m_at;
        return m_at > start;
    }
    static std::string key_of(std::string_view token) {
        if (token.find('\\') == std::string_view::npos)
            return std::string(token.substr(1, token.size() - 2));
        try {
            return Json::parse(token).get<std::string>();
        } catch (const std::exception&) {
            return {};
        }
    }
    // Keys are compared in file order. Because `StrictBuilder` rejected repeated keys, the first
    // match is the one the tree holds, and `m_at` is left on its value.
    bool enter_field(const std::string& name) {
        if (!take('{')) return false;
        while (peek() == '"') {
            const auto token = string_token();
            if (!token || !take(':')) return false;
            if (key_of(*token) == name) return true;
            if (!skip_value()) return false;
            if (!take(',')) return false;
        }
        return false;
    }
    // Skips `index` values and their commas, leaving `m_at` on the wanted element.
    bool enter_index(std::size_t index) {
        if (!take('[')) return false;
        for (std::size_t i = 0; i < index; ++i)
            if (!skip_value() || !take(',')) return false;
        space();
        return true;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

// Doubles print like serde's: 1.0 keeps its point so it does not read as an integer.
std::string number_text(double value) {
    std::string s = fmt::format("{}", value);
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
    return s;
}

// Fractional numbers are a type error even when whole, such as 2.0. The library keeps unsigned and
// signed integers apart, so each is range-checked in its own type. Example: -1 read as u32 fails
// `in_range` and is an invalid value.
template <class Int>
Checked read_integer(const Json& v, Int& out, std::string_view expected) {
    if (!v.is_number_integer()) return std::unexpected(invalid_type(v, expected));
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (!std::in_range<Int>(u)) return std::unexpected(invalid_value(v, expected));
        out = static_cast<Int>(u);
    } else {
        const auto s = v.get<std::int64_t>();
        if (!std::in_range<Int>(s)) return std::unexpected(invalid_value(v, expected));
        out = static_cast<Int>(s);
    }
    return {};
}

}  // namespace

std::string unexpected_kind(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return fmt::format("boolean `{}`", v.get<bool>());
        case Json::value_t::number_integer:
            return fmt::format("integer `{}`", v.get<std::int64_t>());
        case Json::value_t::number_unsigned:
            return fmt::format("integer `{}`", v.get<std::uint64_t>());
        case Json::value_t::number_float:
            return fmt::format("floating point `{}`", number_text(v.get<double>()));
        case Json::value_t::string:
            // Strings are dumped with their quotes and escapes; invalid UTF-8 is replaced rather
            // than throwing while the message is being built.
            return fmt::format("string {}", v.dump(-1, ' ', false, Json::error_handler_t::replace));
        case Json::value_t::array:
            return "sequence";
        case Json::value_t::object:
            return "map";
        default:
            return "a value";
    }
}

FieldError invalid_type(const Json& v, std::string_view expected) {
    return {fmt::format("invalid type: {}, expected {}", unexpected_kind(v), expected), &v};
}

FieldError invalid_value(const Json& v, std::string_view expected) {
    return {fmt::format("invalid value: {}, expected {}", unexpected_kind(v), expected), &v};
}

FieldError invalid_length(const Json& v, std::size_t length, std::string_view expected) {
    return {fmt::format("invalid length {}, expected {}", length, expected), &v};
}

// Only checks the kind; the fields are read afterwards by the caller's table.
Checked expect_object(const Json& v, std::string_view expected) {
    if (!v.is_object()) return std::unexpected(invalid_type(v, expected));
    return {};
}

Checked read_value(const Json& v, bool& out) {
    if (!v.is_boolean()) return std::unexpected(invalid_type(v, "a boolean"));
    out = v.get<bool>();
    return {};
}
Checked read_value(const Json& v, std::uint8_t& out) {
    return read_integer(v, out, "u8");
}
Checked read_value(const Json& v, std::int32_t& out) {
    return read_integer(v, out, "i32");
}
Checked read_value(const Json& v, std::uint32_t& out) {
    return read_integer(v, out, "u32");
}
Checked read_value(const Json& v, std::int64_t& out) {
    return read_integer(v, out, "i64");
}
Checked read_value(const Json& v, std::uint64_t& out) {
    return read_integer(v, out, "u64");
}
Checked read_value(const Json& v, double& out) {
    // Any JSON number is accepted here, integers included.
    if (!v.is_number()) return std::unexpected(invalid_type(v, "f64"));
    out = v.get<double>();
    return {};
}
Checked read_value(const Json& v, std::string& out) {
    if (!v.is_string()) return std::unexpected(invalid_type(v, "a string"));
    out = v.get_ref<const std::string&>();
    return {};
}

// With no value or a value outside `root`, the bare message is returned. A problem with the root
// itself gets no ` in` part, and the position is added only when `Locator` finds the value.
std::string describe(std::string_view text, const Json& root, const FieldError& error) {
    std::string out = error.message;
    std::vector<PathStep> path;
    if (error.value == nullptr || !path_to(root, error.value, path)) return out;
    if (!path.empty()) out += fmt::format(" in `{}`", path_text(path));
    if (const auto at = Locator(text).last_char_of(path)) out += " " + at_line_column(text, *at);
    return out;
}

std::string at_line_column(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("at line {} column {}", line, column);
}

// The size is checked before any parsing. The strict flag makes trailing text after the document
// an error too. The catch turns any exception from the parse into a message.
std::expected<Json, std::string> parse_json(std::string_view text) {
    if (text.size() > max_json_bytes)
        return std::unexpected(fmt::format("input of {} bytes is too large", text.size()));
    Json root;
    StrictBuilder builder(root);
    const char* furthest = text.data();
    TrackingIterator first{text.data(), &furthest};
    TrackingIterator last{text.data() + text.size(), &furthest};
    bool ok = false;
    try {
        ok = Json::sax_parse(first, last, &builder, nlohmann::detail::input_format_t::json, true);
    } catch (const std::exception& ex) {
        return std::unexpected(plain_message(ex.what()));
    }
    if (ok) return root;
    if (builder.syntax) {
        // The library counts the offending character itself; report it from 1 like the
        // other positions.
        const std::size_t at = builder.error_position == 0 ? 0 : builder.error_position - 1;
        return std::unexpected(
            fmt::format("{} {}", plain_message(builder.problem), at_line_column(text, at)));
    }
    // Reached only when the builder refused a duplicate key or too deep a nesting; the furthest
    // byte read is the best place the text offers for it.
    const std::size_t at = std::size_t(furthest - text.data());
    return std::unexpected(fmt::format("{} {}", builder.problem, at_line_column(text, at)));
}

}  // namespace kumiro
