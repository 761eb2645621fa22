#pragma once
// Drives a world the way the program's frame loop does, at a fixed step and much faster
// than real time, then paints its last frame.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/rules/clock.hpp"
#include "app/rules/image.hpp"
#include "core/world.hpp"
#include "tools/shot/args.hpp"
#include "tools/shot/soak.hpp"
#include "tools/shot/files.hpp"

namespace kumiro::shot {

// The local time `seconds` after `start`, the calendar date moving on past midnight.
LocalTime local_time_after(const WallClock& start, double seconds);

// The hour and calendar the scene is told `seconds` into the run: the real clock from
// `start` on, except for the parts fixed on the command line. A day given without a weekday
// or month brings its own.
SimulatedTime clock_at(const ShotOptions& options, const WallClock& start, double seconds);

// The first scripted action the scene does not offer, as an error text naming the ones it
// does; the scene itself would ignore it silently, which hides a typing mistake.
std::optional<std::string> unknown_action(const ShotOptions& options,
                                          const std::vector<Action>& actions);

// Loads one picture per image name, in order, from the assets folder.
std::expected<std::vector<Image>, std::string> load_images(const std::vector<std::string>& names,
                                                           const std::filesystem::path& assets);

struct ShotResult {
    Image picture;
    std::string status;  // the scene's status text after the run
    std::string soak_report;  // with --soak
    bool soak_clean = true;   // with --soak: every frame drew only finite numbers
    std::uint64_t steps = 0;
};

// Runs the world for the options' seconds and paints its last frame at the options' scale
// (with the status line when asked). Fails only when the picture is too large to hold.
// With --soak, `reopen` (when given) checks the scene's saved text once an hour.
std::expected<ShotResult, std::string> run_shot(World& world, std::span<const Image> images,
                                                const ShotOptions& options, const WallClock& start,
                                                Reopen reopen = {});

}  // namespace kumiro::shot
