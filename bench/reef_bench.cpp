// The Reef: opening it from the shipped assets, and one busy frame at the highest density.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "core/reef/reef.hpp"

namespace kumiro::reef {
namespace {

std::expected<std::string, std::string> read_asset(std::string_view path) {
    const std::string full = std::string(KUMIRO_ASSETS) + "/" + std::string(path);
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::unexpected(full + ": cannot open");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void open_reef(benchmark::State& state) {
    for (auto _ : state) {
        auto reef = Reef::open(read_asset, 5);
        if (!reef) {
            state.SkipWithError(("no reef to open: " + reef.error()).c_str());
            return;
        }
        benchmark::DoNotOptimize(reef->get());
    }
}
BENCHMARK(open_reef)->Name("Reef/open")->Unit(benchmark::kMillisecond);

void reef_frame(benchmark::State& state) {
    auto made = Reef::open(read_asset, 7);
    if (!made) {
        state.SkipWithError(("no reef to open: " + made.error()).c_str());
        return;
    }
    Reef& reef = **made;
    reef.set_density(5);
    reef.set_hour(12);
    // Food in the water, a turtle and a whale going over, fish settled in.
    reef.act("food");
    reef.act("turtle");
    reef.act("whale");
    for (int i = 0; i < 60; ++i) reef.update(1.0 / 30);
    DrawList list;
    for (auto _ : state) {
        reef.update(1.0 / 30);
        reef.draw(list);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["draws"] = double(list.size());
    state.counters["fish"] = double(reef.state().shoal.fish.size());
}
BENCHMARK(reef_frame)->Name("Reef/frame")->Unit(benchmark::kMicrosecond);

// The same busy frame with eight friends made (six fish, two critters), the pointer resting
// in the water, so every frame also runs the friendship update and the name labels.
void reef_frame_with_friends(benchmark::State& state) {
    auto made = Reef::open(read_asset, 7);
    if (!made) {
        state.SkipWithError(("no reef to open: " + made.error()).c_str());
        return;
    }
    Reef& reef = **made;
    reef.set_density(5);
    reef.set_hour(12);
    reef.act("food");
    for (int i = 0; i < 60; ++i) reef.update(1.0 / 30);
    const auto befriend = [&](double x, double y) { double_click(reef, kumiro::Point{x, y}); };
    for (std::size_t i = 0;
         i < reef.state().shoal.fish.size() && reef.bonds().circle.friends.size() < 6; ++i)
        befriend(reef.state().shoal.fish[i].x, reef.state().shoal.fish[i].y);
    for (std::size_t i = 0;
         i < reef.state().critters.critters.size() && reef.bonds().circle.friends.size() < 8; ++i)
        if (!reef.state().critters.critters[i].passing)
            befriend(reef.state().critters.critters[i].x, reef.state().critters.critters[i].y - 5);
    reef.input({InputKind::Move, 160, 100});
    DrawList list;
    for (auto _ : state) {
        reef.update(1.0 / 30);
        reef.draw(list);
        benchmark::DoNotOptimize(list.data());
        benchmark::DoNotOptimize(reef.labels());
    }
    state.counters["friends"] = double(reef.bonds().circle.friends.size());
    state.counters["present"] = double(reef.present().size());
}
BENCHMARK(reef_frame_with_friends)->Name("Reef/frame_with_friends")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kumiro::reef
