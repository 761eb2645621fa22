/*
 * Derives every value from a fixed seed, so textures repeat from run to run, and from whole cycles
 * or x modulo width, so values at x and x + width agree.
 */
#include "art/kit/looping.hpp"

#include <cmath>
#include <numbers>

#include "core/rng.hpp"

namespace kumiro::art {

double looping_wave(std::int32_t x, std::int32_t width, std::uint32_t seed, double amplitude,
                    std::int32_t min_cycles, std::int32_t max_cycles) {
    Rng rng(seed);
    double sum = 0;
    double weight = 0;
    for (std::int32_t k = min_cycles; k <= max_cycles; ++k) {
        // Dividing by k weakens higher frequencies; dividing by the summed weights keeps the
        // result within plus or minus amplitude.
        const double a = rng.range(0.4, 1.0) / k;
        const double phase = rng.range(0, 2 * std::numbers::pi);
        sum += a * std::sin(2 * std::numbers::pi * k * x / width + phase);
        weight += a;
    }
    return weight > 0 ? amplitude * sum / weight : 0;
}

double looping_grain(std::int32_t x, std::int32_t y, std::int32_t width, std::uint32_t seed) {
    if (width > 0) {
        x %= width;
        if (x < 0) x += width;
    }
    Rng rng((std::uint64_t(std::uint32_t(x)) << 32) ^ (std::uint64_t(std::uint32_t(y)) << 12) ^
            seed);
    return rng.unit();
}

}  // namespace kumiro::art
