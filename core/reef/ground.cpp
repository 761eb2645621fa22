// Looking up the rock profile under a world x.
#include "core/reef/ground.hpp"

#include <algorithm>
#include <cmath>

#include "core/loop.hpp"

namespace kumiro::reef {

namespace {

// The profile's value at the column under x: x wrapped into the world, clamped to the last
// column; a non-finite x reads the first column rather than an index out of range.
double column_value(const std::vector<std::int32_t>& profile, double x, std::int32_t width) {
    if (profile.empty()) return 0;
    double wrapped = wrap(x, static_cast<double>(width));
    if (!std::isfinite(wrapped) || wrapped < 0) wrapped = 0;
    const double last = static_cast<double>(profile.size() - 1);
    const auto column = static_cast<std::size_t>(std::min(std::floor(wrapped), last));
    return static_cast<double>(profile[column]);
}

}  // namespace

double Ground::top_at(double x) const {
    return column_value(top, x, width);
}

double Ground::sand_at(double x) const {
    return column_value(sand, x, width);
}

bool Ground::crack_at(double x) const {
    return top_at(x) < sand_at(x) - 3;
}

}  // namespace kumiro::reef
