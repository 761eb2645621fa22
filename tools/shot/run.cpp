/*
 * Runs a world without a window. run_shot applies density and panning, then takes round(seconds ×
 * fps) steps of 1/fps each. Each step delivers due cues, lets an optional soak poke the world,
 * sets the clock, updates and draws. Cues still left are delivered at the end, one more frame is
 * drawn without an update, and that list is rasterised. clock_at builds each step's hour and
 * calendar from the real clock plus elapsed time, then applies the command-line overrides. main
 * calls unknown_action and load_images before a run.
 */
#include "tools/shot/run.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "tools/shot/raster.hpp"
#include "tools/shot/soak.hpp"

namespace kumiro::shot {
namespace {

constexpr std::int64_t nanoseconds_per_day = 86'400'000'000'000;

}  // namespace

LocalTime local_time_after(const WallClock& start, double seconds) {
    // Elapsed seconds are rounded to whole nanoseconds.
    return local_time_at(start.unix_nanoseconds + std::llround(seconds * 1e9),
                         start.utc_offset_seconds);
}

SimulatedTime clock_at(const ShotOptions& options, const WallClock& start, double seconds) {
    // Index 0 of the time modes is the real clock.
    SimulatedTime time = simulated_time(local_time_after(start, seconds), 0);
    if (options.hour) time.hour = *options.hour;
    // The day's midnight at offset 0 supplies its weekday and month. An explicit weekday or month
    // is applied afterwards, so it wins.
    if (options.day) {
        const LocalTime midnight = local_time_at(*options.day * nanoseconds_per_day, 0);
        time.calendar.day = midnight.days;
        time.calendar.weekday = midnight.weekday;
        time.calendar.month = midnight.month;
    }
    if (options.weekday) time.calendar.weekday = *options.weekday;
    if (options.month) time.calendar.month = *options.month;
    return time;
}

std::optional<std::string> unknown_action(const ShotOptions& options,
                                          const std::vector<Action>& actions) {
    // Only the first unknown action is reported, in cue order.
    for (const Cue& cue : options.cues) {
        if (!cue.act) continue;
        const bool offered = std::any_of(actions.begin(), actions.end(),
                                         [&](const Action& a) { return a.key == *cue.act; });
        if (offered) continue;
        std::string known;
        // Builds a comma-separated list of the keys the scene does offer.
        for (const Action& a : actions) known += (known.empty() ? "" : ", ") + a.key;
        return fmt::format("--act \"{}\": the scene \"{}\" has no such action ({})", *cue.act,
                           options.scene, known.empty() ? "it has none" : "it has: " + known);
    }
    return std::nullopt;
}

std::expected<std::vector<Image>, std::string> load_images(const std::vector<std::string>& names,
                                                           const std::filesystem::path& assets) {
    std::vector<Image> images;
    images.reserve(names.size());
    for (const std::string& name : names) {
        auto image = Image::load(assets / name);
        // The first image that fails stops the load with that image's error.
        if (!image) return std::unexpected(image.error());
        images.push_back(std::move(*image));
    }
    return images;
}

std::expected<ShotResult, std::string> run_shot(World& world, std::span<const Image> images,
                                                const ShotOptions& options,
                                                const WallClock& start, Reopen reopen) {
    Scene& scene = world.scene();
    const double dt = 1 / options.fps;
    // Example: 1 second at 30 fps gives 30 steps at t = 0 to 29/30. 0.01 seconds gives round(0.3)
    // = 0 steps, leaving only the final draw.
    const auto steps = std::uint64_t(std::llround(options.seconds * options.fps));
    const auto tell_time = [&](double t) {
        const SimulatedTime time = clock_at(options, start, t);
        scene.set_hour(time.hour);
        scene.set_calendar(time.calendar);
    };

    // As the program does when it opens a scene.
    scene.set_density(options.density);
    scene.set_panning(options.panning);
    tell_time(0);

    DrawList list;
    std::optional<Soak> soak;
    if (options.soak) soak.emplace(options.seed, std::move(reopen));
    std::size_t next_cue = 0;
    const auto deliver_cues_until = [&](double t) {
        // Assumes cues are in time order. The index only moves forward, and a cue at exactly t
        // lands before that step's update.
        for (; next_cue < options.cues.size() && options.cues[next_cue].time <= t; ++next_cue) {
            const Cue& cue = options.cues[next_cue];
            if (cue.act) {
                scene.act(*cue.act);
            } else {
                world.input(cue.input);
            }
        }
    };
    // Each step is one pass of the frame loop: events first, then the clock, the update and
    // the drawing.
    for (std::uint64_t step = 0; step < steps; ++step) {
        const double t = double(step) * dt;
        deliver_cues_until(t);
        if (soak) soak->poke(world, t);
        tell_time(t);
        world.update(dt);
        // Set again before every draw, so the draw list is built at the output scale.
        scene.set_device_pixels(options.scale);
        world.draw(list);
        if (soak) soak->observe(list, scene, t, dt);
    }
    // Cues at the very end still count, and the picture is the frame after them.
    const double end = double(steps) * dt;
    // Using max delivers cues up to the requested seconds even when rounding stops the steps
    // short. For example, 1.01 seconds at 30 fps gives 30 steps ending at 1.0, yet cues up to 1.01
    // are still delivered.
    deliver_cues_until(std::max(end, options.seconds));
    tell_time(end);
    scene.set_device_pixels(options.scale);
    world.draw(list);

    const Size size = scene.size();
    // Each side is clamped to 32 bits. Image::filled may still refuse a huge size, and its error
    // is returned.
    auto picture = Image::filled(std::uint32_t(std::min<std::uint64_t>(
                                     std::uint64_t(size.width) * options.scale, UINT32_MAX)),
                                 std::uint32_t(std::min<std::uint64_t>(
                                     std::uint64_t(size.height) * options.scale, UINT32_MAX)),
                                 0, 0, 0, 255);
    if (!picture) return std::unexpected(picture.error());
    const CanvasSource canvases = [&scene](std::uint64_t index) -> std::optional<CanvasView> {
        // Indices beyond 32 bits name no canvas.
        if (index > UINT32_MAX) return std::nullopt;
        return scene.canvas(std::uint32_t(index));
    };
    rasterise(*picture, list, images, canvases, options.scale);
    ShotResult result;
    // The status text is taken whether or not the band is painted.
    result.status = scene.status();
    if (soak) {
        result.soak_report = soak->report();
        result.soak_clean = soak->tally().bad_draws == 0 && soak->tally().saves_differed == 0;
    }
    // Painted after rasterising, so the band lies over the scene.
    if (options.status) status_band(*picture, result.status, options.scale);
    result.picture = std::move(*picture);
    result.steps = steps;
    return result;
}

}  // namespace kumiro::shot
