#include "core/sky.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace kumiro {
namespace {

// The day in segments: holding on one light, or blending from one to the next.
struct Segment {
    std::string_view from;
    std::string_view to;
    double start;
    double end;
};
constexpr std::array<Segment, 9> day_segments = {{
    {"night", "night", 0, 4.5},
    {"night", "dawn", 4.5, 5.75},
    {"dawn", "dawn", 5.75, 6.5},
    {"dawn", "day", 6.5, 8},
    {"day", "day", 8, 16.5},
    {"day", "dusk", 16.5, 18},
    {"dusk", "dusk", 18, 18.75},
    {"dusk", "night", 18.75, 20},
    {"night", "night", 20, 24},
}};

// Lamps and lit windows follow people's habits rather than the sun, so they have a curve of
// their own: a few late owls, nearly none by day, most in the evening.
struct LampPoint {
    double hour;
    double level;
};
constexpr std::array<LampPoint, 13> lamp_curve = {{
    {0, 0.25},
    {2, 0.1},
    {4.5, 0.04},
    {5.5, 0.16},
    {7, 0.12},
    {8.5, 0.02},
    {16, 0.02},
    {17.5, 0.15},
    {19, 0.45},
    {20.5, 0.7},
    {22, 0.6},
    {23.5, 0.38},
    {24, 0.25},
}};

double lamps_at(double h) {
    for (std::size_t i = 1; i < lamp_curve.size(); ++i) {
        const LampPoint& a = lamp_curve[i - 1];
        const LampPoint& b = lamp_curve[i];
        if (h <= b.hour) return a.level + (b.level - a.level) * (h - a.hour) / (b.hour - a.hour);
    }
    return lamp_curve.front().level;  // only an hour that is not a number gets here
}

// A stop the scene does not have is plain white light with no darkness.
const LightStop* find_stop(std::span<const LightStop> stops, std::string_view name) {
    for (const LightStop& stop : stops)
        if (stop.name == name) return &stop;
    return nullptr;
}

std::uint32_t palette_index(std::span<const std::string> palettes, std::string_view name) {
    for (std::size_t i = 0; i < palettes.size(); ++i)
        if (palettes[i] == name) return std::uint32_t(i);
    return 0;
}

std::uint8_t channel(double a, double b, double t) {
    return byte_of(a + (b - a) * t);
}

}  // namespace

Light light_with(std::span<const LightStop> stops, std::span<const std::string> palettes,
                 double hour) {
    double h = std::fmod(hour, 24.0);
    if (h < 0) h += 24.0;

    // An hour that is not a number matches no segment: it reads as the dead of night.
    Segment segment = day_segments.back();
    double t = 0;
    double lamps = lamp_curve.front().level;
    if (!std::isnan(h)) {
        for (const Segment& s : day_segments) {
            if (s.end >= h) {
                segment = s;
                break;
            }
        }
        const double f = std::clamp((h - segment.start) / (segment.end - segment.start), 0.0, 1.0);
        t = f * f * (3 - 2 * f);
        lamps = lamps_at(h);
    }

    static const LightStop white{};
    const LightStop* a = find_stop(stops, segment.from);
    const LightStop* b = find_stop(stops, segment.to);
    const LightStop& from = a ? *a : white;
    const LightStop& to = b ? *b : white;

    Light light;
    light.first = palette_index(palettes, segment.from);
    light.second = palette_index(palettes, segment.to);
    light.mix = segment.from != segment.to ? t : 0;
    light.darkness = from.amount + (to.amount - from.amount) * t;
    light.lamps = lamps;
    light.stars = std::clamp((light.darkness - 0.5) / 0.4, 0.0, 1.0);
    light.tint = Rgb{channel(from.red, to.red, t), channel(from.green, to.green, t),
                     channel(from.blue, to.blue, t)};
    return light;
}

}  // namespace kumiro
