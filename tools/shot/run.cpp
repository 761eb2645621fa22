#include "tools/shot/run.hpp"

#include <cmath>

#include "tools/shot/raster.hpp"

namespace kumiro::shot {
namespace {

// Month of a day number since 1970-01-01 (the inverse of the civil day count).
std::int32_t month_of_day(std::int64_t day) {
    const std::int64_t z = day + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t day_of_era = z - era * 146097;
    const std::int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const std::int64_t day_of_year =
        day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;  // March = 0
    return std::int32_t(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
}

// 1970-01-01 was a Thursday.
std::int32_t weekday_of_day(std::int64_t day) {
    return std::int32_t(((day + 3) % 7 + 7) % 7);
}

}  // namespace

LocalTime advance(const LocalTime& start, double seconds) {
    LocalTime now = start;
    const double total = start.seconds + seconds;
    const double whole_days = std::floor(total / 86400);
    now.seconds = total - whole_days * 86400;
    if (now.seconds >= 86400) now.seconds = 0;  // guards the rounding of the subtraction
    if (whole_days != 0) {
        now.days = start.days + std::int64_t(whole_days);
        now.weekday = weekday_of_day(now.days);
        now.month = month_of_day(now.days);
    }
    return now;
}

SimulatedTime clock_at(const ShotOptions& options, const LocalTime& start, double seconds) {
    // Index 0 of the time modes is the real clock.
    SimulatedTime time = simulated_time(advance(start, seconds), 0);
    if (options.hour) time.hour = *options.hour;
    if (options.day) {
        time.calendar.day = *options.day;
        time.calendar.weekday = weekday_of_day(*options.day);
        time.calendar.month = month_of_day(*options.day);
    }
    if (options.weekday) time.calendar.weekday = *options.weekday;
    if (options.month) time.calendar.month = *options.month;
    return time;
}

std::expected<std::vector<Image>, std::string> load_images(const std::vector<std::string>& names,
                                                           const std::filesystem::path& assets) {
    std::vector<Image> images;
    images.reserve(names.size());
    for (const std::string& name : names) {
        auto image = Image::load(assets / name);
        if (!image) return std::unexpected(image.error());
        images.push_back(std::move(*image));
    }
    return images;
}

std::expected<ShotResult, std::string> run_shot(World& world, std::span<const Image> images,
                                                const ShotOptions& options,
                                                const LocalTime& start) {
    Scene& scene = world.scene();
    const double dt = 1 / options.fps;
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
    std::size_t next_cue = 0;
    const auto deliver_cues_until = [&](double t) {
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
        tell_time(t);
        world.update(dt);
        scene.set_device_pixels(options.scale);
        world.draw(list);
    }
    // Cues at the very end still count, and the picture is the frame after them.
    const double end = double(steps) * dt;
    deliver_cues_until(std::max(end, options.seconds));
    tell_time(end);
    scene.set_device_pixels(options.scale);
    world.draw(list);

    const Size size = scene.size();
    auto picture = Image::filled(std::uint32_t(std::min<std::uint64_t>(
                                     std::uint64_t(size.width) * options.scale, UINT32_MAX)),
                                 std::uint32_t(std::min<std::uint64_t>(
                                     std::uint64_t(size.height) * options.scale, UINT32_MAX)),
                                 0, 0, 0, 255);
    if (!picture) return std::unexpected(picture.error());
    const CanvasSource canvases = [&scene](std::uint64_t index) -> std::optional<CanvasView> {
        if (index > UINT32_MAX) return std::nullopt;
        return scene.canvas(std::uint32_t(index));
    };
    rasterise(*picture, list, images, canvases, options.scale);
    ShotResult result;
    result.status = scene.status();
    if (options.status) status_band(*picture, result.status, options.scale);
    result.picture = std::move(*picture);
    result.steps = steps;
    return result;
}

}  // namespace kumiro::shot
