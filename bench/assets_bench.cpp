// Reading art metadata at scene start, and the per-frame work of animated, dressed characters.
#include <benchmark/benchmark.h>

#include <string>

#include "core/anim.hpp"
#include "core/assets.hpp"
#include "core/wardrobe.hpp"

namespace kumiro {
namespace {

// A sheet the size of a busy character: 120 frames, 30 animations of 4 steps, parts.
std::string big_sheet_text() {
    // Frames and parts are keyed by the same names, "f0" to "f119", and each frame sits 32 pixels
    // right of the last, so f119 starts at x 3808. Every frame gets the same two seven-number part
    // entries.
    Json frames = Json::object();
    Json parts = Json::object();
    for (int i = 0; i < 120; ++i) {
        const std::string name = "f" + std::to_string(i);
        frames[name] = {{"x", i * 32}, {"y", 0}, {"w", 32}, {"h", 24}};
        parts[name] = Json::array({{1, 0, 0, 4, 4, 1, 2}, {2, 4, 0, 4, 4, 3, 2}});
    }
    Json anims = Json::object();
    // Animation a uses frames a × 4 to a × 4 + 3, so a29 ends on f119 and each frame belongs to
    // exactly one animation. Only the even-numbered animations loop.
    for (int a = 0; a < 30; ++a) {
        Json steps = Json::array();
        for (int s = 0; s < 4; ++s)
            steps.push_back({{"frame", "f" + std::to_string(a * 4 + s)}, {"ms", 90}});
        anims["a" + std::to_string(a)] = {{"steps", steps}, {"loop", a % 2 == 0}};
    }
    const Json sheet = {{"name", "big"},      {"image", "big.png"}, {"size", {32, 24}},
                        {"anchor", {16, 23}}, {"frames", frames},   {"anims", anims},
                        {"parts", parts}};
    // The indented dump makes the parser also walk whitespace, as it would in a pretty-printed
    // file.
    return sheet.dump(2);
}

void read_sheet(benchmark::State& state) {
    const std::string text = big_sheet_text();
    for (auto _ : state) {
        // The parse runs inside the timed loop. DoNotOptimize keeps its result alive so the work
        // cannot be dropped.
        auto sheet = Sheet::from_json(text);
        benchmark::DoNotOptimize(sheet);
    }
    // Reporting the text's size per iteration turns the timing into a parse throughput.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(read_sheet);

// Fifty characters, each playing and advancing its animation and placing its sprite.
void animate_fifty(benchmark::State& state) {
    const Sheet sheet = *Sheet::from_json(big_sheet_text());
    std::vector<AnimPlayer> players(50);
    DrawList list;
    for (auto _ : state) {
        list.clear();
        for (std::size_t i = 0; i < players.size(); ++i) {
            AnimPlayer& p = players[i];
            // Odd characters play a3, which does not loop, and even ones play a4, which does.
            p.play(i % 2 ? "a3" : "a4");
            // Each pass advances by 1/30 s, so a 90 ms step lasts about three passes.
            p.update(sheet, 1.0 / 30);
            // Only sprites that come back with a value are listed. Every third character passes
            // true for the flag, and each is placed at x = i, y 100.
            if (auto d = sprite(sheet, 0, p.frame(sheet), i % 3 == 0, double(i), 100))
                list.push_back(*d);
        }
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(animate_fifty);

// Fifty dressed fish: four rules over two or three dimensions and about eight pieces each.
void dress_fifty(benchmark::State& state) {
    Wardrobe w;
    w.dims = {{"tail", {"a", "b", "c"}}, {"dorsal", {"a", "b"}}, {"pattern", {"a", "b", "c", "d"}}};
    // Forty 8 × 8 cuts sit side by side. The last field is 1 when i is a multiple of 3 and 255
    // otherwise.
    for (int i = 0; i < 40; ++i) w.piece_cuts.push_back({i * 8, 0, 8, 8, 0, i % 3 ? 255 : 1});
    for (int s = 0; s < 24; ++s)
        w.sets.push_back({{s % 5, s, 1, 2}, {(s + 3) % 5, (s + 7) % 40, 3, 1}});
    std::vector<std::uint32_t> table(24);
    for (std::uint32_t i = 0; i < 24; ++i) table[i] = i;
    // The third rule lists all 24 sets through the identity table 0..23.
    w.rigs["slim"].frames["swim0"] = {Rule{{0}, {0, 1, 2}}, Rule{{0, 1}, {3, 4, 5, 6, 7, 8}},
                                      Rule{{0, 1, 2}, table}, Rule{{2}, {9, 10, 11, 12}}};
    // The choices 2, 1 and 3 are the last option in tail (three), dorsal (two) and pattern (four).
    const Outfit outfit{"slim", {2, 1, 3}};
    const std::vector<Rgb> tints(5);
    const std::vector<std::uint32_t> images{3};
    std::vector<Placed> placed;
    DrawList list;
    for (auto _ : state) {
        list.clear();
        for (int fish = 0; fish < 50; ++fish) {
            // The placed vector lives outside the loop and is handed to every fish in turn.
            w.pieces(outfit, "swim0", placed);
            w.draw(list, placed, fish * 3.0, 80, fish % 2 == 0, tints, images);
        }
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(dress_fifty);

}  // namespace
}  // namespace kumiro
