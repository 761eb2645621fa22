#pragma once
// Textures for worlds that loop: every value at x and at x + width agrees, so nothing seams
// where the world wraps.
#include <cstdint>

namespace kumiro::art {

// A wobble of the given amplitude: a sum of sines whose periods divide `width`, with weights
// and phases drawn from `seed`, from `min_cycles` to `max_cycles` cycles over the width.
double looping_wave(std::int32_t x, std::int32_t width, std::uint32_t seed, double amplitude,
                    std::int32_t min_cycles, std::int32_t max_cycles);
// A stable 0..1 value per pixel (texture, never random from run to run).
double looping_grain(std::int32_t x, std::int32_t y, std::int32_t width, std::uint32_t seed);

}  // namespace kumiro::art
