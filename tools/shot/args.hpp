#pragma once
// kumiro-shot's command line.
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene.hpp"

namespace kumiro::shot {

// Something that happens to the scene at a given simulated time: a menu action (`act`) or a
// pointer event (`input`).
struct Cue {
    double time = 0;
    std::optional<std::string> act;
    Input input{};
};

struct ShotOptions {
    std::string scene;
    std::uint64_t seed = 1;
    double seconds = 1;
    double fps = 30;
    // Unset parts of the clock follow the real clock, advanced by the simulated time.
    std::optional<double> hour;
    std::optional<std::int64_t> day;
    std::optional<std::int32_t> weekday;
    std::optional<std::int32_t> month;
    std::uint32_t density = 2;
    bool panning = true;
    // Actions and pointer events in time order; equal times keep command-line order.
    std::vector<Cue> cues;
    std::uint32_t scale = 1;
    bool status = false;
    bool print_status = false;
    // A restless user pokes the scene at random; a report of the run is printed.
    bool soak = false;
    std::string out;
    bool help = false;
    // Instead of a scene: a contact sheet of this many reef fish species from the seed.
    std::optional<std::uint32_t> species;
    // Instead of a scene: the album portraits of reef friends of every plan and a few fish.
    bool portraits = false;
};

// Bounds that keep a run finite and its picture small enough to hold.
constexpr double max_seconds = 7 * 86400;
constexpr double max_fps = 1000;
constexpr std::uint32_t max_scale = 16;
constexpr std::int64_t max_day = 100'000;
constexpr std::uint32_t max_species = 400;

// Reads the arguments after the program name. Errors say which argument is wrong and why.
std::expected<ShotOptions, std::string> parse_args(std::span<const std::string_view> args);

// The usage text printed with an argument error and for --help.
std::string_view usage();

}  // namespace kumiro::shot
