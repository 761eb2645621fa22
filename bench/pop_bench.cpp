// Bubble Pop: Voroz's decision on a crowded board, and one frame of the scene mid-flight.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "core/pop/brain.hpp"
#include "core/pop/pop.hpp"

namespace kumiro::pop {
namespace {

// With the fixed seed, every call returns the same board: six colours, a Scatter shape, and drop
// set to 2.
Board crowded() {
    Rng rng(7);
    const std::vector<std::uint8_t> palette = {0, 1, 2, 3, 4, 5};
    Board board = generate(rng, Shape::Scatter, palette, 14, 0.2);
    board.drop = 2;
    return board;
}

void choose_crowded(benchmark::State& state) {
    const Board board = crowded();
    Rng rng(1);
    for (auto _ : state) {
        // The rng lives outside the loop, so its state carries from one decision to the next while
        // the board stays the same.
        const Choice c = choose(board, 2, true, 4, rng, launcher_point, 0.98, 0.45);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(choose_crowded)->Name("Pop/choose")->Unit(benchmark::kMicrosecond);

// The path is taken relative to KUMIRO_ASSETS, and a file that cannot be opened comes back as an
// error naming the full path.
std::expected<std::string, std::string> read_asset(std::string_view path) {
    const std::string full = std::string(KUMIRO_ASSETS) + "/" + std::string(path);
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::unexpected(full + ": cannot open");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void frame_mid_flight(benchmark::State& state) {
    auto scene = BubblePop::create(read_asset, 3);
    if (!scene) {
        state.SkipWithError(scene.error().c_str());
        return;
    }
    BubblePop& pop = **scene;
    pop.update(0.3);
    DrawList list;
    for (auto _ : state) {
        // Keep a bubble in the air: re-arrange and fire whenever it has landed.
        state.PauseTiming();
        if (!pop.game().flight.has_value()) {
            pop.arrange(crowded(), 1, 3, 9);
            // A hold at (60, 120) and then a release fire a bubble, and one 1/60 s update sets it
            // moving before timing resumes.
            pop.input({InputKind::Hold, 60, 120});
            pop.input({InputKind::Release, 0, 0});
            pop.update(1.0 / 60);
        }
        state.ResumeTiming();
        pop.update(1.0 / 60);
        pop.draw(list);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(frame_mid_flight)->Name("Pop/frame")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kumiro::pop

namespace kumiro::pop {
namespace {

// An hour of Voroz playing alone: how many boards, how many won, and where its level goes.
// Run once; prints the level every five minutes and reports the totals as counters.
void hour_of_play(benchmark::State& state) {
    // With Iterations(1) this body runs once, and each run builds a fresh scene with seed 11.
    for (auto _ : state) {
        auto scene = BubblePop::create(read_asset, 11);
        if (!scene) {
            state.SkipWithError(scene.error().c_str());
            return;
        }
        BubblePop& pop = **scene;
        const double step = 1.0 / 60;
        // 60 frames × 60 seconds × 60 minutes is 216000 steps of 1/60 s, one simulated hour.
        const int frames = 60 * 60 * 60;
        std::uint32_t won_late = 0;
        std::uint32_t boards_late = 0;
        std::uint32_t boards_at_20 = 0;
        std::uint32_t wins_at_20 = 0;
        for (int f = 1; f <= frames; ++f) {
            pop.update(step);
            // 18000 frames is five minutes, and f / 3600 prints the minute: 18000 / 3600 = 5.
            if (f % (60 * 60 * 5) == 0) {
                const Rating& r = pop.game().voroz;
                std::printf("minute %2d: boards dealt %llu, counted %u, won %u, level %.2f\n",
                            f / 3600, static_cast<unsigned long long>(pop.game().boards_dealt),
                            r.boards, r.wins, r.level);
                // Frame 72000 is minute 20. Because 72000 % 18000 == 0 it falls inside the
                // five-minute branch, where the totals are snapshotted.
                if (f == 60 * 60 * 20) {
                    boards_at_20 = r.boards;
                    wins_at_20 = r.wins;
                }
            }
        }
        const Rating& r = pop.game().voroz;
        // Only the boards and wins counted after minute 20 go into the late share.
        boards_late = r.boards - boards_at_20;
        won_late = r.wins - wins_at_20;
        state.counters["boards_dealt"] = double(pop.game().boards_dealt);
        state.counters["counted"] = r.boards;
        state.counters["won"] = r.wins;
        state.counters["level"] = r.level;
        // When no boards were counted after minute 20, the share is reported as 0 instead of
        // dividing by zero.
        state.counters["won_share_after_20min"] =
            boards_late > 0 ? double(won_late) / boards_late : 0;
    }
}
BENCHMARK(hour_of_play)->Name("Pop/hour")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace kumiro::pop
