#include "app/rules/settings.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <system_error>

#include "app/rules/scale.hpp"
#include "app/rules/tables.hpp"

namespace kumiro {
namespace {

std::string_view trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// The whole text must be the number, as with any strict reader.
template <typename Number>
std::optional<Number> whole_number(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

#if !defined(__cpp_lib_to_chars)
// Standard libraries without from_chars for floating point (libc++ 16) read a finite decimal
// number the same way: an optional minus, digits with at most one point, an optional
// exponent, nothing else, in the "C" locale, and nothing when it is out of range. Infinity
// and NaN are not read; read_scale turns them away anyway.
template <>
std::optional<double> whole_number<double>(std::string_view text) {
    std::string_view rest = text;
    if (rest.starts_with('-')) rest.remove_prefix(1);
    const auto digits = [&rest] {
        const auto n = std::min(rest.find_first_not_of("0123456789"), rest.size());
        rest.remove_prefix(n);
        return n;
    };
    std::size_t mantissa = digits();
    if (rest.starts_with('.')) {
        rest.remove_prefix(1);
        mantissa += digits();
    }
    if (mantissa == 0) return std::nullopt;
    if (rest.starts_with('e') || rest.starts_with('E')) {
        rest.remove_prefix(1);
        if (rest.starts_with('+') || rest.starts_with('-')) rest.remove_prefix(1);
        if (digits() == 0) return std::nullopt;
    }
    if (!rest.empty()) return std::nullopt;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double value = 0;
    if (!(in >> value)) return std::nullopt;
    return value;
}
#endif

// One optional leading "+"; a second sign after it is not a number.
std::optional<std::string_view> without_plus(std::string_view text) {
    if (!text.starts_with('+')) return text;
    text.remove_prefix(1);
    if (text.starts_with('+') || text.starts_with('-')) return std::nullopt;
    return text;
}

std::optional<float> read_scale(std::string_view text) {
    const auto unsigned_text = without_plus(text);
    if (!unsigned_text) return std::nullopt;
    // Read as a double so that a number too large for a float (1e40) still reads, and clamps
    // to the largest scale like any other large number instead of being dropped.
    auto value = whole_number<double>(*unsigned_text);
    // Infinity and NaN are not window sizes: they would make every later size meaningless.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    *value = std::clamp(*value, -double(MAX_SCALE), double(MAX_SCALE));
    return static_cast<float>(*value);
}

std::optional<std::uint32_t> read_people(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    // Any count of digits is above the most once it has more than one significant digit, so
    // a very long number clamps like a short one instead of overflowing.
    const auto significant = text.find_first_not_of('0');
    if (significant == std::string_view::npos) return FEWEST_PEOPLE;
    if (text.size() - significant > 1) return MOST_PEOPLE;
    const std::uint32_t level = static_cast<std::uint32_t>(text.back() - '0');
    return std::min(level, MOST_PEOPLE);
}

std::optional<std::int32_t> read_coordinate(std::string_view text) {
    const auto unsigned_text = without_plus(text);
    if (!unsigned_text) return std::nullopt;
    return whole_number<std::int32_t>(*unsigned_text);
}

}  // namespace

Settings parse_settings(std::string_view text) {
    Settings settings;
    std::optional<std::int32_t> x;
    std::optional<std::int32_t> y;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);

        const auto equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = trim(line.substr(0, equals));
        const std::string_view value = trim(line.substr(equals + 1));

        if (key == "time") {
            settings.time = time_mode_index_of(value).value_or(0);
        } else if (key == "scene") {
            settings.scene = scene_index_of(value).value_or(0);
        } else if (key == "rotate") {
            settings.rotate = rotation_index_of(value).value_or(0);
        } else if (key == "scale") {
            settings.scale = read_scale(value).value_or(settings.scale);
        } else if (key == "people") {
            settings.people = read_people(value).value_or(settings.people);
        } else if (key == "x") {
            x = read_coordinate(value);
        } else if (key == "y") {
            y = read_coordinate(value);
        }
    }
    if (x && y) settings.position = WindowPosition{*x, *y};
    return settings;
}

std::string settings_text(const Settings& settings) {
    std::string text =
        fmt::format("scale={}\ntime={}\npeople={}\nscene={}\nrotate={}\n",
                    scale_text(settings.scale), time_mode_at(settings.time).key, settings.people,
                    scene_at(settings.scene).key, rotation_at(settings.rotate).key);
    if (settings.position) {
        text += fmt::format("x={}\ny={}\n", settings.position->x, settings.position->y);
    }
    return text;
}

std::string scene_file_name(std::string_view scene_key) {
    return fmt::format("friends_{}.json", scene_key);
}

}  // namespace kumiro
