#pragma once
// Strict JSON reading for assets and saved files: a repeated key is an error, sizes and
// nesting are bounded, and every failure is a message naming the problem, line and column.
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <expected>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kumiro {

using Json = nlohmann::json;
// For writing saved files: keeps fields in the order they were added.
using OrderedJson = nlohmann::ordered_json;

inline constexpr std::size_t max_json_bytes = 64u << 20;
inline constexpr std::size_t max_json_depth = 128;

// Parses one JSON document. Errors read like
//   duplicate field `frames` at line 3 column 12
//   expected value at line 1 column 1
std::expected<Json, std::string> parse_json(std::string_view text);

// Line and column (both from 1) of a byte offset into the text.
std::string at_line_column(std::string_view text, std::size_t offset);

// ---------------------------------------------------------------------------------------------
// Reading typed fields out of a parsed document.
//
// A record gets one overload beside it, with the table of its fields,
//
//     Checked read_value(const Json& v, Layer& out) {
//         return read_record(v, "struct Layer",                    // names it in messages
//                            required("name", out.name),
//                            optional("tinted", out.tinted));  // absent: keeps the default
//     }
//
// (read in the table's order, stopping at the first problem),
// and `read_json<Layer>(text)` parses and reads a whole file. Messages read like
//     missing field `frames` at line 9 column 1
//     invalid type: string "x", expected u32 in `anims.walk.steps[0].ms` at line 6 column 20
//     invalid value: integer `-1`, expected u32 in `ms` at line 1 column 9
//     duplicate field `x` at line 3 column 12                       (from parse_json)
// Integers must be JSON integers (no fraction part) that fit the field's type. Unknown
// fields are ignored, so older and newer files both read.

// A problem found in a parsed document, before it is placed in the text.
struct FieldError {
    std::string message;  // "missing field `frames`"
    const Json* value =
        nullptr;  // what it is about: the object lacking the field, or the bad value
};
using Checked = std::expected<void, FieldError>;

// The full message: the problem, the path of the value inside the document, and the line and
// column of the value's last character (for a missing field, the object's closing brace).
std::string describe(std::string_view text, const Json& root, const FieldError& error);

// How a value reads in a message: `string "x"`, `integer `5``, `sequence`, `map`...
std::string unexpected_kind(const Json& v);
FieldError invalid_type(const Json& v, std::string_view expected);
FieldError invalid_value(const Json& v, std::string_view expected);
FieldError invalid_length(const Json& v, std::size_t length, std::string_view expected);

// Records start with this: `expected` names the record, e.g. "struct Sheet".
Checked expect_object(const Json& v, std::string_view expected);

Checked read_value(const Json& v, bool& out);
Checked read_value(const Json& v, std::uint8_t& out);
Checked read_value(const Json& v, std::int32_t& out);
Checked read_value(const Json& v, std::uint32_t& out);
Checked read_value(const Json& v, std::int64_t& out);
Checked read_value(const Json& v, std::uint64_t& out);
Checked read_value(const Json& v, double& out);
Checked read_value(const Json& v, std::string& out);
template <class T>
Checked read_value(const Json& v, std::vector<T>& out);
template <class T, std::size_t N>
Checked read_value(const Json& v, std::array<T, N>& out);
template <class A, class B>
Checked read_value(const Json& v, std::pair<A, B>& out);
template <class T>
Checked read_value(const Json& v, std::optional<T>& out);  // null reads as nothing
template <class T, class Less>
Checked read_value(const Json& v, std::map<std::string, T, Less>& out);
template <class T, class Hash, class Equal>
Checked read_value(const Json& v, std::unordered_map<std::string, T, Hash, Equal>& out);

// A field that must be there.
template <class T>
Checked required_field(const Json& object, std::string_view name, T& out);
// A field that may be left out: then `out` keeps what it holds (its default).
template <class T>
Checked optional_field(const Json& object, std::string_view name, T& out);

// One line of a record's table of fields: the field's name in the file, where its value
// goes, and whether the file must have it.
template <class T>
struct Field {
    std::string_view name;
    T& out;
    bool needed = true;
};
template <class T>
Field<T> required(std::string_view name, T& out) {
    return {name, out, true};
}
// Left out, the field keeps what `out` holds (its default).
template <class T>
Field<T> optional(std::string_view name, T& out) {
    return {name, out, false};
}

// Reads the fields of the table in its order; the first problem stops it.
template <class... T>
Checked read_fields(const Json& object, const Field<T>&... fields);
// The same for a whole record: first that it is an object (`record` names it, e.g.
// "struct Sheet"), then its table.
template <class... T>
Checked read_record(const Json& v, std::string_view record, const Field<T>&... fields);

// Parses the text and reads it as a T; any failure is one message.
template <class T>
std::expected<T, std::string> read_json(std::string_view text);

// Hash maps keyed by name that can be looked up with a string_view without allocating.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class T>
using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

// ---- the templates ----

namespace json_detail {
template <class Map>
Checked read_map(const Json& v, Map& out) {
    if (!v.is_object()) return std::unexpected(invalid_type(v, "a map"));
    out.clear();
    for (const auto& [key, item] : v.get_ref<const Json::object_t&>()) {
        typename Map::mapped_type value{};
        if (auto ok = read_value(item, value); !ok) return ok;
        out.emplace(key, std::move(value));
    }
    return {};
}
}  // namespace json_detail

template <class T>
Checked read_value(const Json& v, std::vector<T>& out) {
    if (!v.is_array()) return std::unexpected(invalid_type(v, "a sequence"));
    out.clear();
    out.reserve(v.size());
    for (const Json& item : v) {
        T value{};
        if (auto ok = read_value(item, value); !ok) return ok;
        out.push_back(std::move(value));
    }
    return {};
}

template <class T, std::size_t N>
Checked read_value(const Json& v, std::array<T, N>& out) {
    const std::string expected = "an array of length " + std::to_string(N);
    if (!v.is_array()) return std::unexpected(invalid_type(v, expected));
    if (v.size() != N) return std::unexpected(invalid_length(v, v.size(), expected));
    for (std::size_t i = 0; i < N; ++i)
        if (auto ok = read_value(v[i], out[i]); !ok) return ok;
    return {};
}

template <class A, class B>
Checked read_value(const Json& v, std::pair<A, B>& out) {
    if (!v.is_array()) return std::unexpected(invalid_type(v, "a tuple of size 2"));
    if (v.size() != 2) return std::unexpected(invalid_length(v, v.size(), "a tuple of size 2"));
    if (auto ok = read_value(v[0], out.first); !ok) return ok;
    return read_value(v[1], out.second);
}

template <class T>
Checked read_value(const Json& v, std::optional<T>& out) {
    if (v.is_null()) {
        out.reset();
        return {};
    }
    T value{};
    if (auto ok = read_value(v, value); !ok) return ok;
    out = std::move(value);
    return {};
}

template <class T, class Less>
Checked read_value(const Json& v, std::map<std::string, T, Less>& out) {
    return json_detail::read_map(v, out);
}

template <class T, class Hash, class Equal>
Checked read_value(const Json& v, std::unordered_map<std::string, T, Hash, Equal>& out) {
    return json_detail::read_map(v, out);
}

template <class T>
Checked required_field(const Json& object, std::string_view name, T& out) {
    const auto it = object.find(name);
    if (it == object.end())
        return std::unexpected(FieldError{"missing field `" + std::string(name) + "`", &object});
    return read_value(*it, out);
}

template <class T>
Checked optional_field(const Json& object, std::string_view name, T& out) {
    const auto it = object.find(name);
    if (it == object.end()) return {};
    return read_value(*it, out);
}

template <class... T>
Checked read_fields(const Json& object, const Field<T>&... fields) {
    Checked ok;
    ((ok = fields.needed ? required_field(object, fields.name, fields.out)
                         : optional_field(object, fields.name, fields.out)) &&
     ...);
    return ok;
}

template <class... T>
Checked read_record(const Json& v, std::string_view record, const Field<T>&... fields) {
    if (auto ok = expect_object(v, record); !ok) return ok;
    return read_fields(v, fields...);
}

template <class T>
std::expected<T, std::string> read_json(std::string_view text) {
    auto doc = parse_json(text);
    if (!doc) return std::unexpected(std::move(doc.error()));
    try {
        T out{};
        if (auto ok = read_value(*doc, out); !ok)
            return std::unexpected(describe(text, *doc, ok.error()));
        return out;
    } catch (const std::exception& ex) {
        // Only running out of memory gets here; it is still a value, not a crash.
        return std::unexpected(std::string(ex.what()));
    }
}

}  // namespace kumiro
