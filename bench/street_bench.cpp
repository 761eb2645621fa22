// Kumiro's Street: opening it from the shipped assets, and one frame of a busy street.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "core/street/street.hpp"

namespace kumiro::street {
namespace {

// Loads one asset as raw bytes from under KUMIRO_ASSETS and is handed to Street::create as its
// reader; a file that will not open comes back as an error naming the full path.
std::expected<std::string, std::string> read_asset(std::string_view path) {
    const std::string full = std::string(KUMIRO_ASSETS) + "/" + std::string(path);
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::unexpected(full + ": cannot open");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void open_street(benchmark::State& state) {
    for (auto _ : state) {
        // The street is built anew each iteration, so the timing covers reading the asset files as
        // well as building from them.
        auto street = Street::create(read_asset, 5);
        if (!street) {
            state.SkipWithError(("no street to open: " + street.error()).c_str());
            return;
        }
        benchmark::DoNotOptimize(street->get());
    }
}
BENCHMARK(open_street)->Name("Street/open")->Unit(benchmark::kMillisecond);

// Keeps everything going: people out, leaves in the air, birds, a train on the hill.
void crowd_it(Street& street) {
    Stage& stage = street.state().stage;
    // Sends people until the crowd holds 8, giving up after 16 tries so the loop ends even if a
    // send adds no one.
    for (int tries = 0; tries < 16 && street.state().crowd.persons().size() < 8; ++tries)
        street.send_person();
    for (std::size_t i = 0; i < street.state().crowd.persons().size(); ++i) {
        // Spread them along the view so they are all drawn.
        street.state().crowd.persons()[i].x = stage.street_x(20 + 37 * double(i));
    }
    if (!stage.train.running) {
        street.act("train");
        stage.train.x = 160;
    }
    if (stage.birds.size() < 5) street.input({InputKind::Click, 80, 30});
    // Tops the leaves up to 14 from the current count, each placed by its index: leaf 3 sits at
    // street_x(76), y 109, colour 0.
    for (std::size_t i = stage.leaves.size(); i < 14; ++i) {
        Leaf leaf;
        leaf.x = stage.street_x(10 + 22 * double(i));
        leaf.y = 100 + 3 * double(i);
        leaf.rest = 180;
        leaf.vx = 40;
        leaf.colour = std::uint32_t(i % 3);
        stage.leaves.push_back(leaf);
    }
}

void busy_frame(benchmark::State& state) {
    auto made = Street::create(read_asset, 7);
    if (!made) {
        state.SkipWithError(("no street to open: " + made.error()).c_str());
        return;
    }
    Street& street = **made;
    street.set_density(5);
    street.set_hour(19.2);  // lamps coming on, both palettes blending
    street.set_device_pixels(2);
    street.act("gust");
    crowd_it(street);
    street.input({InputKind::Hold, 60, 60});  // the feather, held
    DrawList list;
    std::int64_t frame = 0;
    for (auto _ : state) {
        // Every 120th frame the scene is restocked with timing paused, so the restocking is not
        // counted and a long run keeps measuring a full street.
        if (++frame % 120 == 0) {
            state.PauseTiming();
            crowd_it(street);
            state.ResumeTiming();
        }
        const double t = double(frame) / 60;
        // The drag keeps moving around (60, 60), x by up to 30 and y by up to 10 at twice the
        // rate.
        street.input({InputKind::Drag, 60 + 30 * std::sin(t), 60 + 10 * std::cos(2 * t)});
        street.update(1.0 / 60);
        street.draw(list);
        benchmark::DoNotOptimize(list.data());
    }
    // Reports how many entries the last frame's list held.
    state.counters["entries"] = double(list.size());
}
BENCHMARK(busy_frame)->Name("Street/frame")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kumiro::street
