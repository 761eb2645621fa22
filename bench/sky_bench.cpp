/*
 * Times kumiro::light_with against four named light stops and their palette names, moving the hour
 * 0.37 each iteration so the calls fall across the whole day.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/sky.hpp"

namespace {

void Light_with(benchmark::State& state) {
    const std::vector<kumiro::LightStop> stops = {
        {"dawn", 236, 220, 228, 0.3},
        {"day", 250, 250, 255, 0.0},
        {"dusk", 255, 255, 255, 0.35},
        {"night", 122, 132, 178, 1.0},
    };
    const std::vector<std::string> palettes = {"dawn", "day", "dusk", "night"};
    double hour = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kumiro::light_with(stops, palettes, hour));
        hour += 0.37;  // walk through every segment of the day
        // Subtracting keeps the remainder, so 23.98 + 0.37 = 24.35 becomes 0.35.
        if (hour >= 24) hour -= 24;
    }
}
BENCHMARK(Light_with)->Name("light_with");

}  // namespace
