// Small icons: the fractal scene's status-bar picture.
#include <cmath>
#include <complex>

#include "art/kit/canvas.hpp"
#include "art/kit/passes.hpp"
#include "art/kit/picture.hpp"
#include "art/kit/shapes.hpp"
#include "art/preview.hpp"
#include "art/subjects.hpp"

namespace kumiro::art {

namespace {

enum Ink : std::uint8_t { Tile = 1, TileEdge, Glow1, Glow2, Glow3, Set, SetRim };

// A 16 × 16 Mandelbrot set on a dark rounded tile: the cardioid and its big bulb read as
// "fractal" even at status-bar size, and the glow bands around them show the escape times.
Canvas fractal_icon() {
    Canvas c(16, 16);
    // The tile: a rounded square, the corners cut by one pixel.
    rect(c, 0, 1, 16, 14, Tile);
    rect(c, 1, 0, 14, 16, Tile);
    for (std::int32_t y = 0; y < 16; ++y)
        for (std::int32_t x = 0; x < 16; ++x) {
            // Sample the set over a 4 × 4 grid per pixel; count the samples inside and the
            // mean escape time of the others.
            std::int32_t inside = 0;
            double escape = 0;
            for (std::int32_t sy = 0; sy < 4; ++sy)
                for (std::int32_t sx = 0; sx < 4; ++sx) {
                    const std::complex<double> point(-2.05 + (x + (sx + 0.5) / 4) * 2.7 / 16,
                                                     -1.35 + (y + (sy + 0.5) / 4) * 2.7 / 16);
                    std::complex<double> z = 0;
                    std::int32_t n = 0;
                    while (n < 60 && std::norm(z) <= 4) {
                        z = z * z + point;
                        ++n;
                    }
                    if (n == 60)
                        ++inside;
                    else
                        escape += n;
                }
            if (c.get(x, y) == 0) continue;
            if (inside >= 7) {
                c.set(x, y, Set);
                continue;
            }
            const double mean = escape / (16 - inside);
            if (inside > 0 || mean > 9)
                c.set(x, y, Glow3);
            else if (mean > 4.5)
                c.set(x, y, Glow2);
            else if (mean > 2.8)
                c.set(x, y, Glow1);
        }
    // The set's edge catches the light: its upper-left rim is lighter.
    IndexMap light;
    light.to[Set] = SetRim;
    shade_edges(c, light, IndexMap{});
    return c;
}

const Palette icon_palette{"icon",
                           {Rgba{}, hex(0x1b1836), hex(0x14112a), hex(0x2d2a6e), hex(0x4a4fb8),
                            hex(0x55c8e6), hex(0x0c0a17), hex(0xffd37a)}};

}  // namespace

Made make_icons(const Output& out) {
    auto picture = render(fractal_icon(), icon_palette);
    if (!picture) return std::unexpected(picture.error());
    if (auto ok = write_png(out.assets / "sprites/fractal_icon.png", *picture); !ok) return ok;
    return write_preview(out.preview / "fractal_icon.png",
                         captioned_stack({{"fractal_icon 1x", *picture},
                                          {"2x", scaled(*picture, 2)},
                                          {"8x", scaled(*picture, 8)}}));
}

}  // namespace kumiro::art
