// The album's picture of a street friend: the railing and the sidewalk under the sky of the
// hour, and the friend standing in front of them, lit as the street is.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/street/crowd.hpp"
#include "core/street/friendship.hpp"

namespace kumiro::street {
namespace {

constexpr double sidewalk_height = 16;
constexpr double rail_above_bottom = 30;
constexpr double post_height = 12;
constexpr double post_spacing = 8;
constexpr double feet_above_bottom = 5;

// The sky of one time of day, from the top of the picture down to the railing.
struct Sky {
    std::string_view palette;
    Rgb top;
    Rgb horizon;
};
constexpr std::array<Sky, 4> skies{{
    {"dawn", {150, 152, 200}, {246, 196, 186}},  // lavender over pink
    {"day", {168, 208, 236}, {250, 222, 196}},
    {"dusk", {92, 80, 144}, {244, 156, 100}},    // violet over orange
    {"night", {16, 22, 52}, {44, 54, 96}},       // deep blue, a little lighter low down
}};

// Stars in the night sky, as fractions of the sky's width and height.
constexpr std::array<std::array<double, 2>, 7> stars{
    {{0.12, 0.10}, {0.31, 0.32}, {0.47, 0.08}, {0.66, 0.22}, {0.83, 0.06}, {0.90, 0.40},
     {0.22, 0.55}}};

const Sky& sky_named(std::string_view name) {
    for (const Sky& s : skies)
        if (s.palette == name) return s;
    return skies[1];  // an unknown palette is daylight
}

std::uint8_t channel(double v) { return std::uint8_t(std::clamp(v, 0.0, 255.0)); }

Rgb between(Rgb a, Rgb b, double t) {
    return {channel(a.red + (b.red - a.red) * t), channel(a.green + (b.green - a.green) * t),
            channel(a.blue + (b.blue - a.blue) * t)};
}

// The ground's colours under the street's light: multiplied by its tint, as the street's
// characters are.
Rgb lit(Rgb c, Rgb tint) {
    return {std::uint8_t(c.red * tint.red / 255), std::uint8_t(c.green * tint.green / 255),
            std::uint8_t(c.blue * tint.blue / 255)};
}

void fill(DrawList& list, Rgb c, std::uint8_t alpha, double x, double y, double w, double h) {
    list.push_back(Draw::fill(c.red, c.green, c.blue, alpha, x, y, w, h));
}

}  // namespace

void draw_portrait(const Crowd& crowd, const std::optional<Look>& look, const Light& light,
                   std::span<const std::string> palettes, double x, double y, double w,
                   double h, DrawList& list) {
    for (const double v : {x, y, w, h})
        if (!std::isfinite(v)) return;
    if (!(w > 0) || !(h > 0)) return;
    const double bottom = y + h;
    const auto palette = [&](std::uint32_t index) {
        return index < palettes.size() ? std::string_view(palettes[index]) : std::string_view();
    };
    const Sky& from = sky_named(palette(light.first));
    const Sky& to = sky_named(palette(light.second));
    const double mix = std::isfinite(light.mix) ? std::clamp(light.mix, 0.0, 1.0) : 0.0;
    const Rgb sky_top = between(from.top, to.top, mix);
    const Rgb sky_horizon = between(from.horizon, to.horizon, mix);

    // The sky in 4-pixel rows; a box no taller than the sidewalk has none.
    const double sky = h - sidewalk_height;
    for (std::int64_t band = 0; 4.0 * double(band) < sky; ++band) {
        const double row = 4.0 * double(band);
        fill(list, between(sky_top, sky_horizon, row / sky), 255, x, y + row, w,
             std::min(4.0, sky - row));
    }
    const double star_alpha = std::isfinite(light.stars) ? std::clamp(light.stars, 0.0, 1.0) : 0;
    if (star_alpha > 0 && sky > 0) {
        for (const auto& [sx, sy] : stars)
            fill(list, Rgb{240, 236, 210}, std::uint8_t(std::lround(star_alpha * 220)),
                 std::round(x + sx * w), std::round(y + sy * (sky - rail_above_bottom)), 1, 1);
    }

    const Rgb tint = light.tint;
    fill(list, lit({120, 104, 96}, tint), 255, x, bottom - rail_above_bottom, w, 2);
    for (std::int64_t post = 0; 3 + post_spacing * double(post) < w; ++post)
        fill(list, lit({140, 124, 112}, tint), 255, x + 3 + post_spacing * double(post),
             bottom - sidewalk_height - post_height, 1, post_height);
    fill(list, lit({196, 190, 182}, tint), 255, x, bottom - sidewalk_height, w, sidewalk_height);
    fill(list, lit({222, 216, 206}, tint), 255, x, bottom - sidewalk_height, w, 1);

    if (!look) return;
    const auto kind = crowd.kind_named(look->kind);
    if (!kind) return;
    const Outfit* outfit = look->outfit && !look->resident ? &*look->outfit : nullptr;
    DrawList figure;
    crowd.draw_figure(figure, *kind, outfit, look->colors, 0, 0);
    double left = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    for (const Draw& d : figure) {
        if (d.kind != DrawKind::Sprite) continue;
        left = std::min(left, d.x);
        right = std::max(right, d.x + d.source.w);
    }
    if (!(left <= right)) return;  // nothing of the figure is a picture
    const double dx = std::round(x + (w - (right - left)) / 2 - left);
    const double dy = bottom - feet_above_bottom;
    const std::uint32_t shade = rgb(tint.red, tint.green, tint.blue);
    for (const Draw& d : figure) {
        Draw placed = d.tinted(shade);
        placed.x += dx;
        placed.y += dy;
        list.push_back(placed);
    }
}

}  // namespace kumiro::street
