#pragma once
// The reef's rock and what every creature sees of the water around it each frame.
#include <cstdint>
#include <vector>

#include "core/reef/view.hpp"

namespace kumiro::reef {

// Per world column, the y of the rock's top and a second profile below it: a column where
// the rock's top is more than 3 px above `sand` holds a crack to hide in.
struct Ground {
    std::vector<std::int32_t> top;
    std::vector<std::int32_t> sand;
    std::int32_t width = 0;

    // Lookups wrap x into [0, width) and clamp to the last column; an empty profile gives 0.
    [[nodiscard]] double top_at(double x) const;
    [[nodiscard]] double sand_at(double x) const;
    [[nodiscard]] bool crack_at(double x) const;
};

// Where a fish out in the open water is.
struct FishSpot {
    double x = 0;
    double y = 0;
};

struct Scare {
    double x = 0;
    double y = 0;
    double age = 0;  // seconds
};

// The snapshot the reef hands to the shoal and the critters once a frame.
struct Surroundings {
    bool pointer = false;
    double pointer_x = 0;
    double pointer_y = 0;
    bool octopus = false;  // in view and out of her cave
    double octopus_x = 0;  // her body, 14 px above her anchor
    double octopus_y = 0;
    bool shark = false;  // a big passer-by
    double shark_x = 0;
    double shark_y = 0;
    const Ground* ground = nullptr;
    std::vector<Scare> scares;
    std::vector<FishSpot> fish;  // those not tucked more than half into the rock
    double width = 0;  // the world's
    double view_left = 0;
    double view_right = 0;
    bool night = false;  // the water's darkness above 0.75

    [[nodiscard]] View view() const { return {view_left, view_right, width}; }
};

}  // namespace kumiro::reef
