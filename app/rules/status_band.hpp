#pragma once
// The status line's geometry: a translucent black band across the top of the output with the
// scene's status text in the platform's 8 × 8 debug font, drawn at a renderer scale of h.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kumiro {

struct StatusBand {
    float text_scale = 1;      // h = max(round(scale / 2), 1): the renderer scale for the text
    float width = 0;           // the band, in output pixels, from (0, 0)
    float height = 0;          // (10 n + 4) × h for n lines
    std::uint8_t alpha = 140;  // black at this alpha
    // ASCII only, as the debug font: "·" became "|", any other character outside ASCII "?";
    // a line with NUL is empty. Lines too long for the band wrap at a blank where they can.
    std::vector<std::string> lines;
    // Line i is drawn at (3, 10 i + 3) in text-scale units.
    static constexpr float LEFT = 3;
    static float line_top(std::size_t i) { return 10.0f * static_cast<float>(i) + 3.0f; }
    static constexpr float GLYPH = 8;  // a character's advance, in text-scale units
};

// `scale` is the device pixels per scene pixel the frame was drawn at.
StatusBand status_band(std::string_view text, float output_width, double scale);

// The scene rows the band covers, whole rows, at `scale` device pixels per scene pixel.
double covered_rows(const StatusBand& band, double scale);

}  // namespace kumiro
