/*
 * Implements the out-of-line parts of draw lists: tinting a sprite's colour, giving each image
 * name one stable number, and pushing a picture as two sprites cross-faded between the light's
 * palettes.
 */
#include "core/draw.hpp"

#include <algorithm>
#include <cmath>

#include "core/sky.hpp"

namespace kumiro {

Draw Draw::tinted(std::uint32_t colour) const {
    if (kind != DrawKind::Sprite) return *this;
    Draw out = *this;
    // Each channel is scaled by the colour's channel over 255, so 255 keeps the tint and 0 clears
    // it; e.g. red 200 under a colour red of 128 gives 25600 / 255, truncated to 100.
    out.red = std::uint8_t(unsigned(red) * (colour & 0xFF) / 255);
    out.green = std::uint8_t(unsigned(green) * ((colour >> 8) & 0xFF) / 255);
    out.blue = std::uint8_t(unsigned(blue) * ((colour >> 16) & 0xFF) / 255);
    return out;
}

std::uint32_t Images::add(std::string_view name) {
    auto it = std::find(m_names.begin(), m_names.end(), name);
    // A name that was already added returns its first index, so adding it again leaves the list
    // unchanged.
    if (it != m_names.end()) return std::uint32_t(it - m_names.begin());
    m_names.emplace_back(name);
    return std::uint32_t(m_names.size() - 1);
}

void paletted(DrawList& list, const Light& light, std::span<const std::uint32_t> images,
              Rect source, std::uint8_t flip, double x, double y) {
    list.push_back(Draw::sprite(images[light.first], source, x, y, 255, flip));
    const std::uint8_t a = byte_of(light.mix * 255.0);
    // The second layer is pushed only when the mix rounds to a non-zero alpha.
    if (a > 0) list.push_back(Draw::sprite(images[light.second], source, x, y, a, flip));
}

}  // namespace kumiro
