// Fish and the food the user sprinkles: each goes for the nearest flake it can see.
#include <cmath>

#include "core/loop.hpp"
#include "core/reef/shoal_steps.hpp"

namespace kumiro::reef {
namespace {

// Close friends come a long way for food; perchers only snap at what drifts right by.
double reach(const Fish& fish, const Temper& temper) {
    if (fish.friend_ && fish.closeness >= 2) return 200;
    return temper.percher ? 30 : 80;
}

}  // namespace

Steer feed(Fish& fish, const Temper& temper, double top_speed, std::vector<Flake>& flakes,
           const Step& step) {
    if (fish.mode == FishMode::Hide || asleep(fish, step)) return {};
    const double width = step.width;
    Flake* nearest = nullptr;
    double best = reach(fish, temper);
    double best_dx = 0;
    double best_dy = 0;
    for (Flake& flake : flakes) {
        if (flake.eaten) continue;
        const double dx = wrapped_distance(fish.x, flake.x, width);
        const double dy = flake.y - fish.y;
        const double d = std::hypot(dx, dy);
        if (d < best) {
            best = d;
            best_dx = dx;
            best_dy = dy;
            nearest = &flake;
        }
    }
    if (nearest == nullptr) return {};
    if (best < 2.5) {
        nearest->eaten = true;
        ++fish.flakes_eaten;
        return {};
    }
    return {(top_speed * best_dx / best - fish.vx) * 2.5,
            (top_speed * best_dy / best - fish.vy) * 2.5};
}

}  // namespace kumiro::reef
