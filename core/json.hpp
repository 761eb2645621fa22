#pragma once
// Strict JSON reading for assets and saved files: a repeated key is an error, sizes and
// nesting are bounded, and every failure is a message naming the problem, line and column.
#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kumiro {

using Json = nlohmann::json;

inline constexpr std::size_t max_json_bytes = 64u << 20;
inline constexpr std::size_t max_json_depth = 128;

// Parses one JSON document. Errors read like
//   duplicate field `frames` at line 3 column 12
//   expected value at line 1 column 1
std::expected<Json, std::string> parse_json(std::string_view text);

// Line and column (both from 1) of a byte offset into the text.
std::string at_line_column(std::string_view text, std::size_t offset);

}  // namespace kumiro
