#include "app/rules/status_band.hpp"

#include <algorithm>
#include <cmath>

#include "app/rules/placement.hpp"
#include "core/utf8.hpp"

namespace kumiro {
namespace {

// The debug font knows ASCII only; the scenes separate their fields with "·".
std::string debug_font_line(std::string_view line) {
    if (line.find('\0') != std::string_view::npos) return {};
    std::string out;
    Utf8Reader reader(line);
    while (const auto c = reader.next()) {
        if (*c == U'\u00B7') {
            out += '|';
        } else {
            out += *c < 0x80 ? char(*c) : '?';
        }
    }
    return out;
}

// Breaks a line into pieces of at most `columns` characters, at the last blank that fits
// when there is one; the blank itself is dropped.
void wrap_into(std::vector<std::string>& lines, std::string line, std::size_t columns) {
    while (line.size() > columns) {
        std::size_t cut = line.rfind(' ', columns);
        const bool at_blank = cut != std::string::npos && cut > 0;
        if (!at_blank) cut = columns;
        lines.push_back(line.substr(0, cut));
        line.erase(0, at_blank ? cut + 1 : cut);
    }
    lines.push_back(std::move(line));
}

}  // namespace

StatusBand status_band(std::string_view text, float output_width, double scale) {
    StatusBand band;
    band.text_scale = std::max(round_device(static_cast<float>(scale / 2)), 1.0f);
    // The text keeps the same margin on the right as on the left.
    const float room = output_width / band.text_scale - 2 * StatusBand::LEFT;
    const auto columns = static_cast<std::size_t>(std::max(room / StatusBand::GLYPH, 1.0f));
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        wrap_into(band.lines, debug_font_line(line), columns);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    band.width = output_width;
    band.height = (10.0f * static_cast<float>(band.lines.size()) + 4.0f) * band.text_scale;
    return band;
}

double covered_rows(const StatusBand& band, double scale) {
    return std::ceil(double(band.height) / std::max(scale, 1e-9));
}

}  // namespace kumiro
