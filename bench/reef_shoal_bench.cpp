// The reef's shoal: one frame of every fish at the busiest level.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/reef/fish.hpp"

namespace kumiro::reef {
namespace {

// A small wardrobe: the shoal only chooses outfits from it.
constexpr std::string_view parts = R"({
  "images": ["reef_fish.png"], "size": [24, 16], "anchor": [12, 12],
  "dims": [["tail", ["fork", "round", "lyre", "fan", "crescent", "pointed"]],
           ["dorsal", ["none", "low", "sail", "spiny", "pennant", "long"]],
           ["pattern", ["plain", "stripes", "bands", "spots"]], ["eye", ["normal", "big"]]],
  "layers": ["white", "body", "marking", "fin", "pale"],
  "pieces": [[0, 0, 12, 8, 0, 1]], "sets": [[[0, 0, 0, 0]]],
  "rigs": {"small": {"frames": {"swim0": [[[], [0]]]}}}
})";

constexpr int world = 1400;

// Rock rising and falling with a crack every 37 columns.
Ground rolling_rock() {
    Ground ground;
    ground.width = world;
    for (int x = 0; x < world; ++x) {
        const int top = 170 + static_cast<int>(40 * std::sin(x * 0.013));
        ground.top.push_back(top);
        ground.sand.push_back(x % 37 < 4 ? top + 8 : top);
    }
    return ground;
}

void shoal_update(benchmark::State& state) {
    const auto wardrobe = Wardrobe::from_json(parts);
    if (!wardrobe) {
        state.SkipWithError(wardrobe.error().c_str());
        return;
    }
    const Ground ground = rolling_rock();
    Maker maker;
    Rng rng(5);
    Shoal shoal;
    shoal.populate(5, rng, maker, *wardrobe, ground, View{426, 590, world}, false);
    Surroundings around;
    around.ground = &ground;
    around.width = world;
    around.view_left = 426;
    around.view_right = 590;
    around.pointer = true;
    around.pointer_x = 500;
    around.pointer_y = 120;
    around.octopus = true;
    around.octopus_x = 520;
    around.octopus_y = 180;
    std::vector<Flake> flakes;
    // Settle into the everyday mix of modes first.
    for (int n = 0; n < 300; ++n) shoal.update(rng, around, flakes, 1.0 / 30);
    state.counters["fish"] = static_cast<double>(shoal.fish.size());
    for (auto _ : state) {
        shoal.update(rng, around, flakes, 1.0 / 30);
        benchmark::DoNotOptimize(shoal.fish.data());
    }
}
BENCHMARK(shoal_update)->Name("Reef/shoal")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kumiro::reef
