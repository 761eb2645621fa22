#pragma once
// What drawing a reef creature needs: the wardrobe that dresses it, with its pictures mapped
// to the scene's image numbers, and where the window looks at the wrapping world.
#include <array>
#include <cstdint>
#include <vector>

#include "core/loop.hpp"
#include "core/reef/kinds.hpp"
#include "core/rng.hpp"
#include "core/sky.hpp"
#include "core/wardrobe.hpp"

namespace kumiro::reef {

struct Dresser {
    Wardrobe wardrobe;
    std::vector<std::uint32_t> images;  // the wardrobe's pictures as scene image numbers
};

// One per `Family`, in family order.
using Wardrobes = std::array<Dresser, family_count>;

// The stretch of the wrapping world the creatures live in this frame: world x of its edges
// (the right may pass the world's width; one below the left is taken as wrapped round) and
// the world's width.
struct View {
    double left = 0;
    double right = 0;
    double width = 0;  // the world's
};

// The middle of a view, wrapped into the world, and half its span (never more than half
// the world).
struct Span {
    double centre = 0;
    double half = 0;
};
Span span_of(const View& view);
// Far enough off the view (more than 30 px past an edge) that appearing or vanishing there
// goes unnoticed.
bool out_of_sight(const View& view, double x);
// Somewhere off to the right of the view and out of sight, all the way round to just before
// its left: where newcomers are put.
double unseen_x(Rng& rng, const View& view);

// What drawing reads: where the window is, its light and the time.
struct ReefView {
    double camera_x = 0;      // world x of the window's left edge
    double width = 0;         // the window's, in scene pixels
    double world_width = 0;   // the wrapping world's
    double device_pixels = 1;
    double clock = 0;
    Light light;
};

// The window x of a world x, taken the short way round from the window's middle, so a
// creature just left of the window comes out negative rather than a world away.
inline double screen_x(const ReefView& view, double world_x) {
    const double middle = view.camera_x + view.width / 2;
    return wrapped_distance(middle, world_x, view.world_width) + view.width / 2;
}

// Things more than 30 px outside the window are not drawn.
inline bool near_window(const ReefView& view, double x) {
    return x >= -30 && x <= view.width + 30;
}

}  // namespace kumiro::reef
