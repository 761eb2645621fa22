/*
 * Times single draws from the program's Rng, seeded with 7.
 */
#include <benchmark/benchmark.h>

#include "core/rng.hpp"

namespace {

void Rng_next(benchmark::State& state) {
    kumiro::Rng rng(7);
    for (auto _ : state) benchmark::DoNotOptimize(rng.next());
}
BENCHMARK(Rng_next)->Name("Rng::next");

}  // namespace
