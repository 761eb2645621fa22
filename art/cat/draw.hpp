#pragma once
// Kumiro's drawing tools. Every frame is one cell with her paws on the anchor row; shapes are
// placed in "anchor space": x forward (she faces right) and y up, both in pixels from the
// anchor, so a pose reads like the measurements of a cat rather than like screen rows.
//
// A frame is built back to front from parts. A part is a cell-sized canvas of materials
// (fur, far-side fur, cream, ...): it is shaped, lit from the upper left, striped, and then
// put on the figure, optionally with a dark rim where it overlaps what is already there so
// that a near leg or a chin reads against the body behind it. Finishing grows the outline
// around the whole silhouette in a dark tint of whatever it borders.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "art/kit/canvas.hpp"
#include "art/kit/colour.hpp"

namespace kumiro::art::cat {

// The cell and its anchor: her paws' bottom row is the anchor row.
inline constexpr std::int32_t cell_w = 64;
inline constexpr std::int32_t cell_h = 48;
inline constexpr std::int32_t anchor_x = 32;
inline constexpr std::int32_t anchor_y = 47;

// Materials double as the sheet's palette indices (0 is transparent).
enum Mat : std::uint8_t {
    None = 0,
    Line,        // the outline where it borders fur
    Fur,         // ginger
    FurLit,
    FurShade,
    Stripe,      // the tabby stripes
    Deep,        // creases and rims inside the fur
    Far,         // far-side legs, ears and tail: a shade darker
    FarShade,
    FarStripe,
    Cream,       // chest, muzzle, paws
    CreamLit,
    CreamShade,
    CreamLine,   // the outline where it borders cream
    Eye,
    Shine,
    Nose,
    Pink,        // inner ears, paw pads
    Maw,
    Tongue,
    Tooth,
    MatCount
};

// The colour of each material, in material order.
Rgba colour_of(Mat m);

// A point in anchor space.
struct V {
    double x = 0;
    double y = 0;
};
inline V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
inline V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
inline V operator*(V a, double k) { return {a.x * k, a.y * k}; }
V rotate(V v, double radians);
V lerp(V a, V b, double t);
double length(V v);

// A part being drawn: a cell of materials.
struct Part {
    Canvas c{cell_w, cell_h};
    [[nodiscard]] bool has(std::int32_t col, std::int32_t row) const { return c.get(col, row) != 0; }
};

// The cell column and row of an anchor-space pixel.
inline std::int32_t col_of(std::int32_t x) { return anchor_x + x; }
inline std::int32_t row_of(std::int32_t y) { return anchor_y - y; }

// Shapes in anchor space, filled where pixel centres fall inside; angles turn a shape
// anticlockwise about its centre.
void dot(Part& p, std::int32_t x, std::int32_t y, Mat m);
void oval(Part& p, V centre, double rx, double ry, double angle, Mat m);
// A rounded box: |u|^power + |v|^power <= 1 (power 2 is an oval, higher is boxier).
void blob(Part& p, V centre, double rx, double ry, double power, double angle, Mat m);
void capsule(Part& p, V a, V b, double ra, double rb, Mat m);
// A chain of capsules through the points with a radius at each point.
void limb(Part& p, std::initializer_list<V> points, std::initializer_list<double> radii, Mat m);
void poly(Part& p, std::initializer_list<V> points, Mat m);

// A cubic Bézier.
struct Curve {
    V p0, p1, p2, p3;
    [[nodiscard]] V at(double t) const;
};

// A tube along a curve whose radius goes from r0 to r1; with `ring_every` > 0 the pixels
// along it fall into bands (the tabby rings of a tail), and the last `tip` pixels of length
// take `tip_mat`.
struct TubeStyle {
    Mat body = Fur;
    Mat ring = Stripe;
    double ring_every = 0;
    double ring_width = 1.5;
    double ring_phase = 0;
    double tip = 0;
    Mat tip_mat = Stripe;
};
void tube(Part& p, const Curve& spine, double r0, double r1, const TubeStyle& style);
// A tube whose radius follows a profile: the radius at t is the piecewise-linear
// interpolation of `radii` spread evenly over [0, 1].
void tube_profile(Part& p, const Curve& spine, const std::vector<double>& radii, Mat m);

// Repaints the part's pixels of material `from` (or of any fur-like material when `from`
// is None) that fall inside a shape: paints a cream chest inside the body and so on.
void paint_oval(Part& p, V centre, double rx, double ry, double angle, Mat to,
                Mat from = None);

// Light from the upper left on the pixels of `base`: a lit rim on top and at the left, a
// shaded band `shade_depth` deep along the bottom and the right.
void volume(Part& p, Mat base, Mat lit, Mat shade, std::int32_t shade_depth = 1,
            std::int32_t lit_depth = 1);

// Tabby stripes: bands across the fur starting at the edge that faces `from` (a unit-ish
// direction in anchor space pointing out of the back) and reaching `depth` pixels in,
// tapering; spaced `period` pixels apart along the back. Only fur pixels change.
struct StripeStyle {
    V from{0, 1};      // where the back is (up for a standing cat)
    double period = 5;
    double phase = 0;
    double depth = 5;
    double slant = 0.3;  // stripes lean back as they go down
    // Only along this stretch of the body (measured from `origin` along `axis`), so the
    // flanks are striped and not the face or the chest.
    V origin{0, 0}, axis{1, 0};
    double from_at = -99, to_at = 99;
    Mat stripe = Stripe;
};
void stripes(Part& p, const StripeStyle& s);

// Rim sides for put(): which side of the new part the rim may appear on.
enum Side : std::uint8_t { Left = 1, Above = 2, Right = 4, Below = 8, All = 15 };

// The figure: parts put back to front, then finished.
struct Figure {
    Canvas c{cell_w, cell_h};
    // Puts a part over the figure. With `rim` sides, pixels of the figure that touch the part
    // on those sides (and that the part does not cover) darken to show the overlap.
    void put(const Part& part, std::uint8_t rim = 0);
    // The outline around the silhouette, in a dark tint of what it borders.
    [[nodiscard]] Canvas finish() const;
};

// The darker tone that marks a crease inside a material.
Mat deep_of(Mat m);
// Is this one of the fur tones (near or far)?
bool is_fur(Mat m);

// The whole cell turned clockwise by quarter turns about its centre (a tumble).
Canvas turned(const Canvas& c, int quarter_turns);

}  // namespace kumiro::art::cat
