#pragma once
// Draw lists: what a scene hands back each frame, in scene pixels, back to front.
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kumiro {

struct Point {
    double x = 0;
    double y = 0;
};

struct Rgb {
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A rectangle of an image, in image pixels.
struct Rect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
};

enum class DrawKind : std::uint8_t { Sprite, Fill, Canvas };

// Flip values are handed to the renderer unchanged.
enum Flip : std::uint8_t { FlipNone = 0, FlipHorizontal = 1, FlipVertical = 2 };

// One entry of a draw list. A flat, trivially copyable value so a frame's list is one
// contiguous block that is reused from frame to frame.
//  Sprite: alpha, tint (red, green, blue; 255 = unchanged), flip, image, source, at (x, y).
//  Fill:   colour (red, green, blue), alpha, rectangle (x, y, w, h).
//  Canvas: canvas index, at (x, y).
struct Draw {
    DrawKind kind = DrawKind::Sprite;
    std::uint8_t alpha = 255;
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;
    std::uint8_t flip = FlipNone;
    std::uint32_t image = 0;
    Rect source{};
    double x = 0;
    double y = 0;
    double w = 0;  // Fill: width; Sprite: when both are set, its size drawn (a close-up)
    double h = 0;  // Fill: height; Sprite: 0 draws it at the source's own size
    std::uint64_t canvas = 0;  // Canvas only

    static Draw sprite(std::uint32_t image, Rect source, double x, double y,
                       std::uint8_t alpha = 255, std::uint8_t flip = FlipNone) {
        Draw d;
        d.kind = DrawKind::Sprite;
        d.image = image;
        d.source = source;
        d.x = x;
        d.y = y;
        d.alpha = alpha;
        d.flip = flip;
        return d;
    }
    static Draw fill(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                     std::uint8_t alpha, double x, double y, double w, double h) {
        Draw d;
        d.kind = DrawKind::Fill;
        d.red = red;
        d.green = green;
        d.blue = blue;
        d.alpha = alpha;
        d.x = x;
        d.y = y;
        d.w = w;
        d.h = h;
        return d;
    }
    static Draw canvas_at(std::uint64_t index, double x, double y) {
        Draw d;
        d.kind = DrawKind::Canvas;
        d.canvas = index;
        d.x = x;
        d.y = y;
        return d;
    }

    // Multiplies a sprite's tint by a colour packed as red + 256 green + 65536 blue.
    // Fills and canvases come back unchanged.
    [[nodiscard]] Draw tinted(std::uint32_t colour) const;
};

using DrawList = std::vector<Draw>;

// Packs a colour the way tints and text colours travel: red + 256 green + 65536 blue.
constexpr std::uint32_t rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return std::uint32_t(red) | (std::uint32_t(green) << 8) | (std::uint32_t(blue) << 16);
}

// Packs an `Rgb` the same way.
constexpr std::uint32_t rgb(Rgb c) { return rgb(c.red, c.green, c.blue); }

// A colour channel from a computed value: rounded to the nearest whole number and held to
// 0..255. Not-a-number gives 0, where a bare clamp and cast would be undefined.
inline std::uint8_t byte_of(double value) {
    if (!(value > 0)) return 0;  // also catches NaN
    if (value >= 255) return 255;
    return std::uint8_t(std::round(value));
}

// A scene's image names (paths under the assets folder); the index is the image number.
class Images {
public:
    std::uint32_t add(std::string_view name);
    [[nodiscard]] const std::vector<std::string>& names() const { return m_names; }

private:
    std::vector<std::string> m_names;
};

struct Light;

// One picture drawn in the light's first palette, with the second palette cross-faded over
// it. `images` holds the picture's image number per palette index.
void paletted(DrawList& list, const Light& light, std::span<const std::uint32_t> images,
              Rect source, std::uint8_t flip, double x, double y);

}  // namespace kumiro
