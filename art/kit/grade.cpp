/*
 * Records colour entries in order, so index n names the n-th entry and 0 stays transparent.
 * palettes then builds one palette per time of day, copying designed colours and passing graded
 * ones through apply_grade with that time's Grade.
 */
#include "art/kit/grade.hpp"

#include <algorithm>

namespace kumiro::art {

std::uint8_t ColourBook::designed(const std::array<Rgba, 4>& per_time) {
    m_entries.push_back(Entry{true, per_time, Tone::Mid, 0});
    // The entry count is the new index, so the first entry gets 1; past 255 the index sticks at
    // 255 and palettes builds nothing.
    return std::uint8_t(std::min<std::size_t>(m_entries.size(), 255));
}

std::uint8_t ColourBook::graded(Rgba day, Tone tone, double depth) {
    Entry e;
    e.per_time.fill(day);
    e.tone = tone;
    e.depth = std::clamp(depth, 0.0, 1.0);
    m_entries.push_back(e);
    return std::uint8_t(std::min<std::size_t>(m_entries.size(), 255));
}

Rgba apply_grade(Rgba day, Tone tone, double depth, const Grade& grade) {
    const Rgba light = tone == Tone::Lit     ? grade.key
                       : tone == Tone::Shade ? grade.fill
                                             : mix(grade.key, grade.fill, 0.35);
    Rgba c = multiply(day, light);
    // The weighted grey lets saturation 0 flatten the colour to grey and 1 keep it as it is.
    const double grey = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    const Rgba flat{std::uint8_t(grey + 0.5), std::uint8_t(grey + 0.5), std::uint8_t(grey + 0.5),
                    c.a};
    c = mix(flat, c, grade.saturation);
    // Haze comes last: depth 0.5 with haze_amount 0.6 moves the colour 30% toward the haze.
    return mix(c, grade.haze, depth * grade.haze_amount);
}

std::vector<Palette> ColourBook::palettes(const Grades& grades) const {
    std::vector<Palette> out;
    if (m_entries.size() > 255) return out;  // more than an index can name: no palettes
    for (std::size_t t = 0; t < times_of_day.size(); ++t) {
        Palette p{std::string(times_of_day[t]), {Rgba{}}};
        for (const Entry& e : m_entries)
            p.colours.push_back(e.designed
                                    ? e.per_time[t]
                                    : apply_grade(e.per_time[t], e.tone, e.depth, grades[t]));
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace kumiro::art
