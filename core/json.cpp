#include "core/json.hpp"

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include <fmt/format.h>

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

    const char* at = nullptr;
    const char** furthest = nullptr;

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
    bool operator==(const TrackingIterator& other) const { return at == other.at; }
};

// Builds the document like the library's own DOM parser, but rejects repeated keys and
// runaway nesting.
class StrictBuilder : public nlohmann::json_sax<Json> {
public:
    explicit StrictBuilder(Json& root) : m_root(root) {}

    bool null() override { return put(Json(nullptr)); }
    bool boolean(bool v) override { return put(Json(v)); }
    bool number_integer(number_integer_t v) override { return put(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return put(Json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return put(Json(v)); }
    bool string(string_t& v) override { return put(Json(std::move(v))); }
    bool binary(binary_t& v) override { return put(Json::binary(std::move(v))); }

    bool start_object(std::size_t) override {
        if (!open(Json::object())) return false;
        m_keys.emplace_back();
        return true;
    }
    bool key(string_t& k) override {
        if (!m_keys.back().insert(k).second) {
            problem = fmt::format("duplicate field `{}`", k);
            return false;
        }
        m_key = k;
        return true;
    }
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

}  // namespace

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
    const std::size_t at = std::size_t(furthest - text.data());
    return std::unexpected(fmt::format("{} {}", builder.problem, at_line_column(text, at)));
}

}  // namespace kumiro
