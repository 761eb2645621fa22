/*
 * Paints draw lists in software. rasterise walks the list in order, so later entries cover earlier
 * ones, and sends each entry by kind to the fill, sprite or canvas painter. Each painter turns the
 * entry into a device rectangle with place, keeps the pixels whose centres it covers, samples its
 * source by nearest neighbour and mixes the colour in with blend. status_band uses the shared band
 * layout for its lines and height, darkens that band, then stamps 8 × 8 glyphs enlarged to
 * whole-pixel blocks.
 */
#include "tools/shot/raster.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/rules/placement.hpp"
#include "app/rules/status_band.hpp"
#include "tools/shot/debug_font.hpp"

namespace kumiro::shot {
namespace {

// a × b / 255, rounded to nearest: how the renderer scales 8-bit values by 8-bit factors.
std::uint8_t scale255(unsigned a, unsigned b) {
    // Example: 128 × 128 = 16384, and (16384 + 127) / 255 = 64, the nearest whole number to 64.25.
    return std::uint8_t((a * b + 127) / 255);
}

// The device pixels a float rectangle covers: those whose centres lie inside it, as a
// rasterising renderer decides.
struct Span {
    std::int64_t first = 0;
    std::int64_t end = 0;  // one past the last
};

Span covered(float start, float length, std::uint32_t limit) {
    // Example: start 1.4 and length 2 give first = ceil(0.9) = 1 and end = ceil(2.9) = 3. That is
    // pixels 1 and 2, whose centres 1.5 and 2.5 lie inside 1.4 to 3.4. Clamping to [0, limit]
    // makes a rectangle lying off the picture an empty span.
    const double first = std::ceil(double(start) - 0.5);
    const double end = std::ceil(double(start) + double(length) - 0.5);
    Span span;
    span.first = std::int64_t(std::clamp(first, 0.0, double(limit)));
    span.end = std::int64_t(std::clamp(end, 0.0, double(limit)));
    return span;
}

// Which of `count` source texels the device pixel `pixel` samples (nearest neighbour).
std::int64_t texel(std::int64_t pixel, float start, float length, std::int32_t count) {
    // Example: pixel 3, start 1, length 4 and count 2 give (3.5 − 1) / 4 × 2 = 1.25, which is
    // texel 1. The clamp keeps edge rounding inside the texels.
    const double u = (double(pixel) + 0.5 - double(start)) / double(length) * count;
    return std::clamp(std::int64_t(std::floor(u)), std::int64_t(0), std::int64_t(count) - 1);
}

void paint_fill(Image& target, const Draw& entry, double scale) {
    const DeviceRect rect = place(entry, scale);
    // Written as negations so that a NaN size is rejected too.
    if (!(rect.w > 0) || !(rect.h > 0)) return;
    const Span xs = covered(rect.x, rect.w, target.width);
    const Span ys = covered(rect.y, rect.h, target.height);
    for (std::int64_t y = ys.first; y < ys.end; ++y) {
        for (std::int64_t x = xs.first; x < xs.end; ++x) {
            blend(target.at(std::uint32_t(x), std::uint32_t(y)), entry.red, entry.green, entry.blue,
                  entry.alpha);
        }
    }
}

void paint_sprite(Image& target, const Draw& entry, std::span<const Image> images, double scale) {
    if (entry.image >= images.size()) return;
    const Image& picture = images[entry.image];
    const Rect source = entry.source;
    if (source.w <= 0 || source.h <= 0) return;
    const DeviceRect rect = place(entry, scale);
    const Span xs = covered(rect.x, rect.w, target.width);
    const Span ys = covered(rect.y, rect.h, target.height);
    const bool mirror_x = (entry.flip & FlipHorizontal) != 0;
    const bool mirror_y = (entry.flip & FlipVertical) != 0;
    for (std::int64_t y = ys.first; y < ys.end; ++y) {
        std::int64_t v = texel(y, rect.y, rect.h, source.h);
        // Mirroring after sampling flips the picture within the source rectangle.
        if (mirror_y) v = source.h - 1 - v;
        const std::int64_t sy = source.y + v;
        // Texels outside the picture are skipped row by row and column by column, not clamped.
        if (sy < 0 || sy >= picture.height) continue;
        for (std::int64_t x = xs.first; x < xs.end; ++x) {
            std::int64_t u = texel(x, rect.x, rect.w, source.w);
            if (mirror_x) u = source.w - 1 - u;
            const std::int64_t sx = source.x + u;
            if (sx < 0 || sx >= picture.width) continue;
            const std::uint8_t* texel_colour = picture.at(std::uint32_t(sx), std::uint32_t(sy));
            // The texel is first multiplied by the entry's colour and alpha, then mixed over the
            // target.
            blend(target.at(std::uint32_t(x), std::uint32_t(y)),
                  scale255(texel_colour[0], entry.red), scale255(texel_colour[1], entry.green),
                  scale255(texel_colour[2], entry.blue), scale255(texel_colour[3], entry.alpha));
        }
    }
}

void paint_canvas(Image& target, const Draw& entry, const CanvasSource& canvases, double scale) {
    if (!canvases) return;
    const std::optional<CanvasView> canvas = canvases(entry.canvas);
    if (!canvas || canvas->width == 0 || canvas->height == 0) return;
    // A view shorter than its stated size would be read past its end.
    if (canvas->pixels.size() < std::size_t(canvas->width) * canvas->height * 4) return;
    const DeviceRect rect = place(entry, scale, canvas->width, canvas->height);
    const Span xs = covered(rect.x, rect.w, target.width);
    const Span ys = covered(rect.y, rect.h, target.height);
    // Clamped to fit texel's int32 count parameter.
    const auto width = std::int32_t(std::min<std::uint32_t>(canvas->width, INT32_MAX));
    const auto height = std::int32_t(std::min<std::uint32_t>(canvas->height, INT32_MAX));
    for (std::int64_t y = ys.first; y < ys.end; ++y) {
        const std::int64_t v = texel(y, rect.y, rect.h, height);
        for (std::int64_t x = xs.first; x < xs.end; ++x) {
            const std::int64_t u = texel(x, rect.x, rect.w, width);
            const std::uint8_t* c =
                canvas->pixels.data() + (std::size_t(v) * canvas->width + std::size_t(u)) * 4;
            // Unlike sprites, canvas pixels are blended as they are, with no entry tint.
            blend(target.at(std::uint32_t(x), std::uint32_t(y)), c[0], c[1], c[2], c[3]);
        }
    }
}

}  // namespace

void blend(std::uint8_t* pixel, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
           std::uint8_t alpha) {
    const unsigned a = alpha;
    const unsigned keep = 255 - a;
    // Example: red 255 at alpha 128 over black gives (32640 + 127) / 255 = 128.
    pixel[0] = std::uint8_t((red * a + pixel[0] * keep + 127) / 255);
    pixel[1] = std::uint8_t((green * a + pixel[1] * keep + 127) / 255);
    pixel[2] = std::uint8_t((blue * a + pixel[2] * keep + 127) / 255);
    // Destination alpha becomes a + dst × (255 − a) / 255. Over an opaque pixel at alpha 128 that
    // is 128 + 127 = 255, so the pixel stays opaque.
    pixel[3] = std::uint8_t(a + (pixel[3] * keep + 127) / 255);
}

void rasterise(Image& target, const DrawList& list, std::span<const Image> images,
               const CanvasSource& canvases, double scale) {
    for (const Draw& entry : list) {
        switch (entry.kind) {
            case DrawKind::Fill:
                paint_fill(target, entry, scale);
                break;
            case DrawKind::Sprite:
                paint_sprite(target, entry, images, scale);
                break;
            case DrawKind::Canvas:
                paint_canvas(target, entry, canvases, scale);
                break;
        }
    }
}

void status_band(Image& target, std::string_view text, double scale) {
    // The program's own band: its lines, wrapping and height, at a text scale h.
    const StatusBand band = kumiro::status_band(text, float(target.width), scale);
    // The text scale is truncated to a whole number of pixels per glyph dot.
    const auto h = std::int64_t(band.text_scale);
    const std::vector<std::string>& lines = band.lines;
    const auto band_rows =
        std::uint32_t(std::min<std::int64_t>(std::int64_t(band.height), target.height));
    for (std::uint32_t y = 0; y < band_rows; ++y) {
        for (std::uint32_t x = 0; x < target.width; ++x)
            blend(target.at(x, y), 0, 0, 0, band.alpha);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::int64_t top = (10 * std::int64_t(i) + 3) * h;
        for (std::size_t c = 0; c < line.size(); ++c) {
            const std::int64_t left = (3 + 8 * std::int64_t(c)) * h;
            // Lines arrive already wrapped, so characters running past the right edge are just
            // dropped.
            if (left >= target.width) break;
            const DebugGlyph& glyph = debug_glyph(line[c]);
            for (std::int64_t row = 0; row < 8; ++row) {
                for (std::int64_t column = 0; column < 8; ++column) {
                    if (!glyph.lit(int(column), int(row))) continue;
                    for (std::int64_t dy = 0; dy < h; ++dy) {
                        const std::int64_t y = top + row * h + dy;
                        // Clipping is done per pixel, so glyphs cut by an edge still draw their
                        // visible part.
                        if (y < 0 || y >= target.height) continue;
                        for (std::int64_t dx = 0; dx < h; ++dx) {
                            const std::int64_t x = left + column * h + dx;
                            if (x < 0 || x >= target.width) continue;
                            blend(target.at(std::uint32_t(x), std::uint32_t(y)), 255, 255, 255,
                                  255);
                        }
                    }
                }
            }
        }
    }
}

}  // namespace kumiro::shot
