// Whole fractal frames at each room's heaviest setting: the fast painters with one and two
// threads, and the plain per-pixel colourings they are checked against.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/fractal/fractal.hpp"

namespace {

using namespace kumiro;

// Julia with c at its starting point on the edge of the main cardioid, where most points
// iterate long.
Fractals julia_state() {
    Fractals f = Fractals::seeded(1);
    f.clock = 10;
    return f;
}

// The dive at width 3.2 × 2⁻²⁰ by the first dive target, on the set's boundary.
Fractals dive_state() {
    Fractals f = Fractals::seeded(1);
    f.enter(Room::Dive);
    f.transition = 1;
    f.dive_target = dive_targets[0];
    f.dive_centre = dive_targets[0];
    f.dive_width = 3.2 * std::ldexp(1.0, -20);
    f.compute();  // gives it a history, as in a running dive
    return f;
}

// Newton with seven roots.
Fractals newton_state() {
    Fractals f = Fractals::seeded(1);
    f.enter(Room::Newton);
    f.transition = 1;
    f.roots.clear();
    for (int k = 0; k < 7; ++k) {
        const double a = 2 * 3.141592653589793 * k / 7 + 0.3;
        f.roots.push_back(f.root({0.9 * std::cos(a), 0.9 * std::sin(a)}));
    }
    f.relax = {1.04, 0.1};
    return f;
}

void frames(benchmark::State& state, Fractals f) {
    if (state.range(0) > 0) f.threads = unsigned(state.range(0));
    for (auto _ : state) {
        f.compute();
        benchmark::DoNotOptimize(f.picture.data());
    }
    state.counters["threads"] = f.threads;
}

void Fractal_julia(benchmark::State& state) {
    frames(state, julia_state());
}
void Fractal_dive(benchmark::State& state) {
    frames(state, dive_state());
}
void Fractal_newton(benchmark::State& state) {
    frames(state, newton_state());
}

// Arg 0: as many threads as the painter picks on this machine.
BENCHMARK(Fractal_julia)
    ->Name("Fractal/julia")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Fractal_dive)
    ->Name("Fractal/dive")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Fractal_newton)
    ->Name("Fractal/newton")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The plain colourings, one pixel at a time on one thread.
void Reference_julia(benchmark::State& state) {
    const Fractals f = julia_state();
    const Blend b = f.steps();
    const JuliaInputs in{f.view(), f.julia_c, b.ramp, b.inside, f.colour_phase};
    for (auto _ : state) {
        for (int y = 0; y < screen_height; ++y)
            for (int x = 0; x < screen_width; ++x) benchmark::DoNotOptimize(julia_pixel(in, x, y));
    }
}

void Reference_newton(benchmark::State& state) {
    const Fractals f = newton_state();
    NewtonInputs in{f.view(), {}, f.relax, f.steps().inside};
    for (std::size_t k = 0; k < f.roots.size(); ++k)
        in.roots.push_back({f.shown(f.roots[k]), f.steps().ramp[k * 20 / f.roots.size()]});
    for (auto _ : state) {
        for (int y = 0; y < screen_height; ++y)
            for (int x = 0; x < screen_width; ++x) benchmark::DoNotOptimize(newton_pixel(in, x, y));
    }
}

void Reference_dive(benchmark::State& state) {
    const Fractals f = dive_state();
    DiveInputs in;
    in.view = f.view();
    in.jitter_x = 0.7;
    in.jitter_y = 1.3;
    in.limit = dive_iteration_limit(f.dive_width);
    in.previous_palette = &palettes()[f.previous_palette];
    in.palette = &palettes()[f.palette];
    in.inside = f.steps().inside;
    in.weight = 0.12f;
    in.history = &f.dive_before;
    in.previous = f.previous_dive_view;
    for (auto _ : state) {
        for (int y = 0; y < dive_grid_height; ++y)
            for (int x = 0; x < dive_grid_width; ++x) benchmark::DoNotOptimize(dive_cell(in, x, y));
    }
}

BENCHMARK(Reference_julia)->Name("Reference/julia")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Reference_dive)->Name("Reference/dive")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Reference_newton)->Name("Reference/newton")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {

// The fast row painters on the calling thread alone: CPU time comparable with the plain
// colourings above, whatever else the machine is doing.
void Serial_julia(benchmark::State& state) {
    const Fractals f = julia_state();
    const Blend b = f.steps();
    const JuliaInputs in{f.view(), f.julia_c, b.ramp, b.inside, f.colour_phase};
    std::vector<std::uint8_t> picture(std::size_t(screen_width) * screen_height * 4);
    for (auto _ : state) {
        for (int y = 0; y < screen_height; ++y)
            julia_row(
                in, y,
                std::span(picture).subspan(std::size_t(y) * screen_width * 4, screen_width * 4));
        benchmark::DoNotOptimize(picture.data());
    }
}

void Serial_newton(benchmark::State& state) {
    const Fractals f = newton_state();
    NewtonInputs in{f.view(), {}, f.relax, f.steps().inside};
    for (std::size_t k = 0; k < f.roots.size(); ++k)
        in.roots.push_back({f.shown(f.roots[k]), f.steps().ramp[k * 20 / f.roots.size()]});
    std::vector<std::uint8_t> picture(std::size_t(screen_width) * screen_height * 4);
    for (auto _ : state) {
        for (int y = 0; y < screen_height; ++y)
            newton_row(
                in, y,
                std::span(picture).subspan(std::size_t(y) * screen_width * 4, screen_width * 4));
        benchmark::DoNotOptimize(picture.data());
    }
}

void Serial_dive(benchmark::State& state) {
    const Fractals f = dive_state();
    DiveInputs in;
    in.view = f.view();
    in.jitter_x = 0.7;
    in.jitter_y = 1.3;
    in.limit = dive_iteration_limit(f.dive_width);
    in.previous_palette = &palettes()[f.previous_palette];
    in.palette = &palettes()[f.palette];
    in.inside = f.steps().inside;
    in.weight = 0.12f;
    in.history = &f.dive_before;
    in.previous = f.previous_dive_view;
    std::vector<float> cells(std::size_t(dive_grid_width) * dive_grid_height * 3);
    for (auto _ : state) {
        for (int y = 0; y < dive_grid_height; ++y)
            dive_row(in, y,
                     std::span(cells).subspan(std::size_t(y) * dive_grid_width * 3,
                                              dive_grid_width * 3));
        benchmark::DoNotOptimize(cells.data());
    }
}

BENCHMARK(Serial_julia)->Name("Serial/julia")->Unit(benchmark::kMillisecond);
BENCHMARK(Serial_dive)->Name("Serial/dive")->Unit(benchmark::kMillisecond);
BENCHMARK(Serial_newton)->Name("Serial/newton")->Unit(benchmark::kMillisecond);

}  // namespace
