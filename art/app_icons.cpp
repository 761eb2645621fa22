// The program's own icon: Kumiro's face, front on, for the desktop's menus and docks. Each
// size is drawn at its own resolution with the detail that size can carry: the 16 is placed
// pixel by pixel, the larger ones are built from shapes whose outline, shading depth, stripes,
// mouth and whiskers are chosen per size. Nothing is a scaled copy of another size.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include <fmt/format.h>

#include "art/kit/canvas.hpp"
#include "art/kit/passes.hpp"
#include "art/kit/picture.hpp"
#include "art/kit/shapes.hpp"
#include "art/preview.hpp"
#include "art/subjects.hpp"

namespace kumiro::art {

namespace {

// Her colours, as her sprites have them.
enum Ink : std::uint8_t {
    Line = 1,
    Fur,
    FurLit,
    FurShade,
    Stripe,
    Cream,
    CreamLit,
    CreamShade,
    CreamLine,
    Eye,
    Shine,
    Nose,
    Pink,
};

const Palette face_palette{"kumiro",
                           {Rgba{}, hex(0x5e2616), hex(0xe8873c), hex(0xf8ae62), hex(0xc8642e),
                            hex(0xb4501f), hex(0xf4dcb8), hex(0xfff3df), hex(0xd8b48a),
                            hex(0x855238), hex(0x2a1410), hex(0xfffaf0), hex(0xe67f86),
                            hex(0xeb9a94)}};

std::uint8_t ink_of(char c) {
    switch (c) {
        case 'o': return Line;
        case 'F': return Fur;
        case 'L': return FurLit;
        case 'S': return FurShade;
        case 'T': return Stripe;
        case 'C': return Cream;
        case 'c': return CreamShade;
        case 'E': return Eye;
        case 'W': return Shine;
        case 'N': return Nose;
        case 'P': return Pink;
        default: return clear;
    }
}

// Copies the left half onto the right, mirrored: a face drawn once is symmetric to the pixel.
void mirror_left_half(Canvas& c) {
    for (std::int32_t y = 0; y < c.height; ++y)
        for (std::int32_t x = 0; x < c.width / 2; ++x) c.set(c.width - 1 - x, y, c.get(x, y));
}

// At 16 pixels every pixel is a decision: big dark eyes with one glint, a two-pixel nose,
// ears with pink inside, the forehead's tabby stripes and a cream muzzle. Drawn as the left
// half and mirrored; the glints are set afterwards so both catch light from the upper left.
Canvas face_16() {
    static constexpr std::array<std::string_view, 16> left = {
        "........",  //
        ".o......",  //
        ".oo.....",  //
        ".oLo....",  //
        ".oPLo...",  //
        "oLPLLooo",  //
        "oLLLLTLT",  //
        "oFFFFFFT",  //
        "oFFEEFFF",  //
        "oSFEEFFF",  //
        "oSFFFCCN",  //
        ".oSCCCCC",  //
        ".oSSCCCC",  //
        "..ooSCCC",  //
        "....oooo",  //
        "........",  //
    };
    Canvas c(16, 16);
    for (std::int32_t y = 0; y < 16; ++y)
        for (std::int32_t x = 0; x < 8; ++x) c.set(x, y, ink_of(left[y][x]));
    mirror_left_half(c);
    c.set(3, 8, Shine);
    c.set(11, 8, Shine);
    return c;
}

// What a size can carry.
struct Detail {
    std::int32_t size = 0;
    std::int32_t outline = 1;      // silhouette thickness in pixels
    std::int32_t reach = 1;        // depth of the lit rim and shaded belly
    bool cheek_stripes = false;
    bool whiskers = false;
    bool second_glint = false;
};

constexpr std::array<Detail, 5> drawn_sizes = {{
    {32, 1, 1, false, false, false},
    {48, 1, 2, true, false, false},
    {64, 2, 2, true, false, true},
    {128, 3, 4, true, true, true},
    {256, 5, 8, true, true, true},
}};

// Shapes are laid out on the unit square inside the outline's margin.
struct Layout {
    double origin = 0;
    double span = 0;
    [[nodiscard]] std::int32_t at(double f) const {
        return static_cast<std::int32_t>(std::lround(origin + f * span));
    }
    [[nodiscard]] Pt pt(double fx, double fy) const { return {at(fx), at(fy)}; }
};

void ellipse_at(Canvas& c, const Layout& l, double cx, double cy, double w, double h,
                std::uint8_t ink) {
    const std::int32_t x0 = l.at(cx - w / 2);
    const std::int32_t y0 = l.at(cy - h / 2);
    ellipse(c, x0, y0, std::max(1, l.at(cx + w / 2) - x0), std::max(1, l.at(cy + h / 2) - y0), ink);
}

void triangle(Canvas& c, const Layout& l, std::array<double, 6> f, std::uint8_t ink) {
    const std::array<Pt, 3> p = {l.pt(f[0], f[1]), l.pt(f[2], f[3]), l.pt(f[4], f[5])};
    polygon(c, p, ink);
}

Canvas face_drawn(const Detail& d) {
    Canvas c(d.size, d.size);
    const Layout l{double(d.outline), double(d.size - 2 * d.outline - 1)};

    // The left half first; mirrored below.
    triangle(c, l, {0.02, 0.52, 0.12, 0.02, 0.48, 0.30}, Fur);        // ear
    triangle(c, l, {0.10, 0.42, 0.145, 0.13, 0.36, 0.30}, Pink);      // its inside
    ellipse_at(c, l, 0.5, 0.6, 1.0, 0.76, Fur);                        // head
    ellipse_at(c, l, 0.5, 0.72, 0.98, 0.52, Fur);                      // full cheeks
    // Tabby stripes on the forehead: a long one in the middle, a shorter one each side.
    triangle(c, l, {0.45, 0.23, 0.5, 0.23, 0.5, 0.40}, Stripe);
    triangle(c, l, {0.32, 0.27, 0.39, 0.25, 0.38, 0.36}, Stripe);
    if (d.cheek_stripes) {
        triangle(c, l, {0.0, 0.56, 0.0, 0.62, 0.14, 0.60}, Stripe);
        triangle(c, l, {0.01, 0.67, 0.02, 0.73, 0.15, 0.69}, Stripe);
    }
    // The cream muzzle and chin.
    ellipse_at(c, l, 0.40, 0.79, 0.26, 0.2, Cream);
    ellipse_at(c, l, 0.5, 0.87, 0.3, 0.14, Cream);
    // Big round eyes.
    ellipse_at(c, l, 0.29, 0.58, 0.18, 0.21, Eye);
    // The nose and the mouth's left half, a soft "w" under the nose; the middle column is the
    // left half's last.
    triangle(c, l, {0.435, 0.685, 0.565, 0.685, 0.5, 0.75}, Nose);
    if (d.size >= 48) {
        const std::int32_t middle = d.size / 2 - 1;
        const std::int32_t joint = l.at(0.78);
        // A line one pixel wide vanishes on the big icons: they draw it thicker.
        for (std::int32_t t = 0; t < std::max(1, d.size / 128); ++t) {
            line(c, {middle - t, l.at(0.75)}, {middle - t, joint + t}, CreamLine);
            line(c, {middle, joint + t}, l.pt(0.45, 0.81 + t / double(d.size)), CreamLine);
            line(c, Pt{l.at(0.45), l.at(0.81) + t}, Pt{l.at(0.41), l.at(0.785) + t}, CreamLine);
        }
    }
    mirror_left_half(c);

    // Light from the upper left.
    light_and_shade(c, Fur, FurLit, FurShade, d.reach);
    light_and_shade(c, Cream, CreamLit, CreamShade, std::max(1, d.reach / 2));

    // The silhouette, a dark tint of the fur all round.
    IndexMap dark;
    for (std::uint8_t ink = Line; ink <= Pink; ++ink) dark.to[ink] = Line;
    for (std::int32_t i = 0; i < d.outline; ++i) outline(c, dark);

    // Glints in both eyes on the same side, so the light reads as one light: placed in the
    // left eye's box and moved, not mirrored, into the right eye's.
    const std::int32_t eye_x = l.at(0.29 - 0.09);
    const std::int32_t eye_y = l.at(0.58 - 0.105);
    const std::int32_t eye_w = l.at(0.29 + 0.09) - eye_x;
    const std::int32_t eye_h = l.at(0.58 + 0.105) - eye_y;
    const auto part = [](std::int32_t length, double f) {
        return static_cast<std::int32_t>(std::lround(length * f));
    };
    for (const std::int32_t x : {eye_x, d.size - eye_x - eye_w}) {
        const std::int32_t glint = std::max(2, part(eye_w, 0.36));
        ellipse(c, x + part(eye_w, 0.18), eye_y + part(eye_h, 0.14), glint, glint, Shine);
        if (d.second_glint) {
            const std::int32_t small = std::max(1, part(eye_w, 0.16));
            ellipse(c, x + part(eye_w, 0.62), eye_y + part(eye_h, 0.64), small, small, Shine);
        }
    }
    if (d.whiskers) {
        // Pale whiskers fanning out over the cheeks, stopping short of the outline.
        for (const auto& [y0, y1] : {std::pair{0.77, 0.72}, std::pair{0.80, 0.81}}) {
            line(c, l.pt(0.27, y0), l.pt(0.06, y1), CreamLit);
            line(c, l.pt(0.73, y0), l.pt(0.94, y1), CreamLit);
        }
    }
    return c;
}

}  // namespace

Made make_app_icons(const Output& out) {
    std::vector<std::pair<std::string, Picture>> previews;
    std::vector<Canvas> faces = {face_16()};
    for (const Detail& d : drawn_sizes) faces.push_back(face_drawn(d));
    for (const Canvas& face : faces) {
        auto picture = render(face, face_palette);
        if (!picture) return std::unexpected(picture.error());
        const std::int32_t size = face.width;
        if (auto ok = write_png(out.assets / fmt::format("app_icons/kumiro_{}.png", size), *picture);
            !ok)
            return ok;
        // Looked at as a menu shows it, and large enough to judge every pixel.
        const std::int32_t zoom = std::max(1, 256 / size);
        previews.emplace_back(fmt::format("kumiro_{} 1x", size), *picture);
        if (zoom > 1) previews.emplace_back(fmt::format("{}x", zoom), scaled(*picture, zoom));
    }
    return write_preview(out.preview / "app_icons.png", captioned_stack(previews));
}

}  // namespace kumiro::art
