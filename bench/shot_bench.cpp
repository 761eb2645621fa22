// How long kumiro-shot takes to paint one frame and write it, at the scales people use.
#include <benchmark/benchmark.h>

#include "core/rng.hpp"
#include "tools/shot/raster.hpp"

namespace kumiro::shot {
namespace {

// The frame is built at this size, and the rasteriser's scale multiplies it, so scale 3 paints 768
// × 576.
constexpr std::uint32_t scene_width = 256;
constexpr std::uint32_t scene_height = 192;

// A busy frame: a full-scene canvas, 400 tinted, faded and flipped 16 × 16 sprites and a
// few translucent fills.
struct Frame {
    std::vector<Image> images;
    std::vector<std::uint8_t> canvas_pixels;
    DrawList list;
};

Frame busy_frame() {
    Frame frame;
    // The 128 × 128 sheet is filled with seeded random bytes in every channel, alpha included. It
    // is cut as an 8 × 8 grid of 16 × 16 cells.
    Image sheet = *Image::filled(128, 128, 0, 0, 0, 0);
    Rng rng(7);
    for (auto& byte : sheet.pixels) byte = std::uint8_t(rng.below(256));
    frame.images.push_back(std::move(sheet));
    // Four bytes per pixel, all set to 200.
    frame.canvas_pixels.assign(std::size_t(scene_width) * scene_height * 4, 200);
    frame.list.push_back(Draw::canvas_at(0, 0, 0));
    for (int i = 0; i < 400; ++i) {
        // Positions start at −8, so some sprites hang off the left or top edge. The two byte
        // arguments take values 128..255 and 0..3.
        Draw sprite = Draw::sprite(0, Rect{int(rng.below(8)) * 16, int(rng.below(8)) * 16, 16, 16},
                                   rng.range(-8, scene_width), rng.range(-8, scene_height),
                                   std::uint8_t(128 + rng.below(128)), std::uint8_t(rng.below(4)));
        frame.list.push_back(sprite.tinted(rgb(255, 200, 150)));
    }
    for (int i = 0; i < 8; ++i) {
        // Eight 60 × 20 fills of colour (30, 24, 40) with 140 as the fourth value, at random
        // spots.
        frame.list.push_back(Draw::fill(30, 24, 40, 140, rng.range(0, scene_width),
                                        rng.range(0, scene_height), 60, 20));
    }
    return frame;
}

void BM_RasteriseBusyFrame(benchmark::State& state) {
    const double scale = double(state.range(0));
    const Frame frame = busy_frame();
    // Every canvas id maps to the same view over the frame's canvas pixels.
    const CanvasSource canvases = [&](std::uint64_t) -> std::optional<CanvasView> {
        return CanvasView{frame.canvas_pixels, 1, scene_width, scene_height};
    };
    Image target = *Image::filled(std::uint32_t(scene_width * scale),
                                  std::uint32_t(scene_height * scale), 0, 0, 0, 255);
    for (auto _ : state) {
        rasterise(target, frame.list, frame.images, canvases, scale);
        benchmark::DoNotOptimize(target.pixels.data());
    }
}
BENCHMARK(BM_RasteriseBusyFrame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_StatusBand(benchmark::State& state) {
    // The band is drawn at scale 2 on a double-size target. Its text holds UTF-8 middle dots (C2
    // B7).
    Image target = *Image::filled(scene_width * 2, scene_height * 2, 0, 0, 0, 255);
    for (auto _ : state) {
        status_band(target, "julia c = 0.263 -0.005i \xC2\xB7 candy colors \xC2\xB7 60s", 2);
        benchmark::DoNotOptimize(target.pixels.data());
    }
}
BENCHMARK(BM_StatusBand)->Unit(benchmark::kMicrosecond);

void BM_EncodePng(benchmark::State& state) {
    const Frame frame = busy_frame();
    const CanvasSource canvases = [&](std::uint64_t) -> std::optional<CanvasView> {
        return CanvasView{frame.canvas_pixels, 1, scene_width, scene_height};
    };
    Image target = *Image::filled(scene_width * 2, scene_height * 2, 0, 0, 0, 255);
    // The frame is painted once, before the loop, so only PNG encoding is timed.
    rasterise(target, frame.list, frame.images, canvases, 2);
    for (auto _ : state) {
        auto bytes = target.encode();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kumiro::shot
