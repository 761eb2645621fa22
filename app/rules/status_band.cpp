#include "app/rules/status_band.hpp"

#include <algorithm>
#include <cmath>

#include "app/rules/placement.hpp"

namespace kumiro {
namespace {

// The debug font knows ASCII only; the scenes separate their fields with "·".
std::string debug_font_line(std::string_view line) {
    if (line.find('\0') != std::string_view::npos) return {};
    std::string out;
    constexpr std::string_view middle_dot = "\u00B7";
    for (std::size_t i = 0; i < line.size();) {
        if (line.substr(i, middle_dot.size()) == middle_dot) {
            out += '|';
            i += middle_dot.size();
        } else {
            out += line[i++];
        }
    }
    return out;
}

}  // namespace

StatusBand status_band(std::string_view text, float output_width, double scale) {
    StatusBand band;
    band.text_scale = std::max(round_device(static_cast<float>(scale / 2)), 1.0f);
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        band.lines.push_back(debug_font_line(line));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    band.width = output_width;
    band.height = (10.0f * static_cast<float>(band.lines.size()) + 4.0f) * band.text_scale;
    return band;
}

}  // namespace kumiro
