// The reef: making one fish species, as a school or a loner is turned over.
#include <benchmark/benchmark.h>

#include "core/reef/kinds.hpp"

namespace kumiro::reef {
namespace {

void make_species(benchmark::State& state) {
    Rng rng(0xC709055);
    Maker maker;
    bool schools = false;
    for (auto _ : state) {
        KindRef kind = maker.fish(rng, schools, false);
        benchmark::DoNotOptimize(kind);
        schools = !schools;
    }
}
BENCHMARK(make_species)->Name("Reef/species")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kumiro::reef
