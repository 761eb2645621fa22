#pragma once
// What drawing a reef creature needs: the wardrobe that dresses it, with its pictures mapped
// to the scene's image numbers, and where the window looks at the wrapping world.
#include <array>
#include <cstdint>
#include <vector>

#include "core/loop.hpp"
#include "core/reef/kinds.hpp"
#include "core/sky.hpp"
#include "core/wardrobe.hpp"

namespace kumiro::reef {

struct Dresser {
    Wardrobe wardrobe;
    std::vector<std::uint32_t> images;  // the wardrobe's pictures as scene image numbers
};

// One per `Family`, in family order.
using Wardrobes = std::array<Dresser, family_count>;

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
