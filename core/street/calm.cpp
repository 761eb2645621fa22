#include "core/street/calm.hpp"

#include <algorithm>

namespace kumiro::street {

namespace {

// Whether a street position lies in the view or within CALM_MARGIN of it.
bool near_view(const Stage& stage, double street_x) {
    // screen_x wraps into [-40, world - 40): large values are just left of the view.
    const double x = stage.screen_x(street_x);
    const double left_edge_wrapped = stage.geo.world_width - 40 - CALM_MARGIN;
    return x < stage.geo.width + CALM_MARGIN || x >= left_edge_wrapped;
}

}  // namespace

bool calm(const Stage& stage, const Cat& cat, const Crowd& crowd) {
    if (stage.glide || stage.train.running || !stage.toys.empty()) return false;
    // A sleeper's zees drift up slowly; hearts, notes and a startled bang do not.
    if (std::ranges::any_of(stage.floats, [](const Float& f) { return f.icon != "zee"; }))
        return false;
    if (std::ranges::any_of(stage.leaves, [](const Leaf& leaf) { return leaf.moving(); }))
        return false;
    if (std::ranges::any_of(stage.birds, [](const Bird& bird) { return bird.visible; }))
        return false;
    const bool cat_still = cat.resting() && !cat.petted() && !cat.playing();
    if (!cat_still && near_view(stage, cat.x())) return false;
    return std::ranges::none_of(crowd.persons(),
                                [&](const Person& p) { return near_view(stage, p.x); });
}

}  // namespace kumiro::street
