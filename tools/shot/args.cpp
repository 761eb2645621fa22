/*
 * Turns the shot tool's command-line words into ShotOptions, or into one message that names the
 * offending option and what it expected. Values are checked against their ranges as they are read,
 * and repeats are refused except for --act and --event. Number helpers reject partial, empty or
 * non-finite text. Only after every word is read does parse_args require a scene (or --species or
 * --portraits) and an output file, and check that every cue falls within the run. It then sorts
 * the cues by time; usage() returns the help text.
 */
#include "tools/shot/args.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace kumiro::shot {
namespace {

constexpr std::string_view usage_text =
    "usage: kumiro-shot --scene KEY [--seed N] [--seconds S] [--fps F] [--hour H] [--day D]\n"
    "                   [--weekday W] [--month M] [--density N] [--panning on|off]\n"
    "                   [--act T,KEY]... [--event T,KIND,X,Y]... [--scale N] [--status]\n"
    "                   [--print-status] [--soak] --out FILE.png\n"
    "       kumiro-shot --species N [--seed N] [--scale N] --out FILE.png\n"
    "       kumiro-shot --portraits [--seed N] [--seconds S] [--scale N] --out FILE.png\n"
    "\n"
    "Runs the scene KEY for S simulated seconds (default 1) at F steps a second (default 30)\n"
    "and writes its last frame to FILE.png at N device pixels per scene pixel (1 to 16).\n"
    "  --seed N        the scene's random seed (default 1)\n"
    "  --hour H        a fixed hour of day, 0 <= H < 24 (default: the real clock)\n"
    "  --day D         the day number since 1970-01-01; weekday and month follow from it\n"
    "  --weekday W     0 = Monday to 6 = Sunday;  --month M  1 to 12\n"
    "  --density N     how busy the scene is, 1 to 5 (default 2)\n"
    "  --panning on|off  the slow camera pan (default on)\n"
    "  --act T,KEY     run the scene's action KEY at T seconds\n"
    "  --event T,KIND,X,Y\n"
    "                  a pointer event at T seconds at scene point (X, Y); KIND is leave,\n"
    "                  move, click, doubleclick, hold, drag or release (leave and release\n"
    "                  may leave out X,Y)\n"
    "  --status        draw the status line over the picture\n"
    "  --print-status  print the scene's status text after the run\n"
    "  --soak          poke the scene at random as a restless user would (clicks, holds,\n"
    "                  drags, double-clicks, actions), check every frame's draw list, and\n"
    "                  print what happened: the cat's day, who came out, memory\n"
    "  --species N     instead of a scene, N reef fish species (1 to 400) made from the\n"
    "                  seed, dressed by the fish wardrobe, side by side\n"
    "  --portraits     instead of a scene, the album portraits of a friend of every critter\n"
    "                  plan and of a few fish, made from the seed, at S seconds\n";

// Reads an integer of type T only when from_chars consumes the whole text. "12x" stops early, an
// out-of-range value reports an error, and "-2" is refused for unsigned T.
template <typename T>
std::optional<T> whole_number(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end || text.empty()) return std::nullopt;
    return value;
}

// from_chars also accepts "inf" and "nan", so isfinite turns them away. The whole text must be
// consumed, and empty text fails.
std::optional<double> real_number(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end || text.empty() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Splits on commas into at most at_most parts, so the last part keeps any further commas. For
// example, "1,a,b" with at_most 2 gives "1" and "a,b".
std::vector<std::string_view> split_commas(std::string_view text, std::size_t at_most) {
    std::vector<std::string_view> parts;
    // Stops after at_most − 1 cuts; text without a comma yields one part.
    while (parts.size() + 1 < at_most) {
        const std::size_t comma = text.find(',');
        if (comma == std::string_view::npos) break;
        parts.push_back(text.substr(0, comma));
        text.remove_prefix(comma + 1);
    }
    parts.push_back(text);
    return parts;
}

// Exact, case-sensitive match against the seven names the usage text lists.
std::optional<InputKind> input_kind(std::string_view name) {
    struct Named {
        std::string_view name;
        InputKind kind;
    };
    static constexpr Named kinds[] = {
        {"leave", InputKind::Leave},     {"move", InputKind::Move},
        {"click", InputKind::Click},     {"doubleclick", InputKind::DoubleClick},
        {"hold", InputKind::Hold},       {"drag", InputKind::Drag},
        {"release", InputKind::Release},
    };
    for (const Named& k : kinds) {
        if (k.name == name) return k.kind;
    }
    return std::nullopt;
}

std::expected<double, std::string> cue_time(std::string_view option, std::string_view text) {
    const auto time = real_number(text);
    // Negative times and non-numbers are refused alike, with the option and the text quoted.
    if (!time || *time < 0) {
        return std::unexpected(
            fmt::format("{}: the time \"{}\" is not a number of seconds >= 0", option, text));
    }
    return *time;
}

}  // namespace

std::string_view usage() {
    return usage_text;
}

std::expected<ShotOptions, std::string> parse_args(std::span<const std::string_view> args) {
    ShotOptions options;
    // Holds views into args, valid only while they are; it catches options given twice.
    std::set<std::string_view> seen;
    const auto fail = [](std::string message) {
        return std::expected<ShotOptions, std::string>(std::unexpect, std::move(message));
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        // Help returns at once: later words and the required-option checks are skipped, even if
        // those words are invalid.
        if (option == "--help" || option == "-h") {
            options.help = true;
            return options;
        }
        // Flags without a value.
        if (option == "--status" || option == "--print-status" || option == "--soak" ||
            option == "--portraits") {
            if (!seen.insert(option).second) return fail(fmt::format("{} is given twice", option));
            (option == "--status"         ? options.status
             : option == "--print-status" ? options.print_status
             : option == "--portraits"    ? options.portraits
                                          : options.soak) = true;
            continue;
        }
        static constexpr std::string_view with_value[] = {
            "--scene", "--seed",    "--seconds", "--fps", "--hour",  "--day",   "--weekday",
            "--month", "--density", "--panning", "--act", "--event", "--scale", "--out",
            "--species"};
        if (std::find(std::begin(with_value), std::end(with_value), option) ==
            std::end(with_value)) {
            return fail(fmt::format("unknown argument \"{}\"", option));
        }
        // A value option as the last word has nothing to read.
        if (i + 1 >= args.size()) return fail(fmt::format("{} needs a value", option));
        // The next word is taken as the value even if it starts with "--", so "--scene --out" sets
        // the scene to "--out".
        const std::string_view value = args[++i];
        const bool repeatable = option == "--act" || option == "--event";
        // Values are validated only after this repeat check, so a second --seed is refused
        // whatever its value.
        if (!repeatable && !seen.insert(option).second) {
            return fail(fmt::format("{} is given twice", option));
        }
        const auto bad = [&](std::string_view wanted) {
            return fail(fmt::format("{} \"{}\": expected {}", option, value, wanted));
        };

        if (option == "--scene") {
            if (value.empty()) return bad("a scene key");
            options.scene = value;
        } else if (option == "--out") {
            if (value.empty()) return bad("a file name");
            options.out = value;
        } else if (option == "--seed") {
            const auto seed = whole_number<std::uint64_t>(value);
            // The range is that of a 64-bit unsigned seed.
            if (!seed) return bad("a whole number from 0 to 18446744073709551615");
            options.seed = *seed;
        } else if (option == "--seconds") {
            const auto seconds = real_number(value);
            if (!seconds || *seconds < 0 || *seconds > max_seconds) {
                return bad(fmt::format("a number of seconds from 0 to {}", max_seconds));
            }
            options.seconds = *seconds;
        } else if (option == "--fps") {
            const auto fps = real_number(value);
            // The rate is a real number, so a fractional rate is allowed; zero is refused.
            if (!fps || *fps <= 0 || *fps > max_fps) {
                return bad(fmt::format("a rate above 0 and at most {}", max_fps));
            }
            options.fps = *fps;
        } else if (option == "--hour") {
            const auto hour = real_number(value);
            // 24 itself is excluded.
            if (!hour || *hour < 0 || *hour >= 24)
                return bad("an hour from 0 up to (not including) 24");
            options.hour = *hour;
        } else if (option == "--day") {
            // Far enough either way for any calendar a scene shows (the years 1696 to
            // 2243), near enough for the clock's nanosecond arithmetic.
            const auto day = whole_number<std::int64_t>(value);
            if (!day || *day < -max_day || *day > max_day) {
                return bad(fmt::format("a day number from -{} to {}", max_day, max_day));
            }
            options.day = *day;
        } else if (option == "--weekday") {
            const auto weekday = whole_number<std::int32_t>(value);
            if (!weekday || *weekday < 0 || *weekday > 6) return bad("0 (Monday) to 6 (Sunday)");
            options.weekday = *weekday;
        } else if (option == "--month") {
            const auto month = whole_number<std::int32_t>(value);
            if (!month || *month < 1 || *month > 12) return bad("1 to 12");
            options.month = *month;
        } else if (option == "--density") {
            const auto density = whole_number<std::uint32_t>(value);
            if (!density || *density < 1 || *density > 5) return bad("1 to 5");
            options.density = *density;
        } else if (option == "--panning") {
            if (value != "on" && value != "off") return bad("on or off");
            options.panning = value == "on";
        } else if (option == "--scale") {
            const auto scale = whole_number<std::uint32_t>(value);
            if (!scale || *scale < 1 || *scale > max_scale) {
                return bad(fmt::format("a whole number from 1 to {}", max_scale));
            }
            options.scale = *scale;
        } else if (option == "--species") {
            const auto count = whole_number<std::uint32_t>(value);
            if (!count || *count < 1 || *count > max_species) {
                return bad(fmt::format("a whole number from 1 to {}", max_species));
            }
            options.species = *count;
        } else if (option == "--act") {
            // Cutting at the first comma only lets the key hold commas; an empty key is refused,
            // and the time goes through cue_time.
            const auto parts = split_commas(value, 2);
            if (parts.size() != 2 || parts[1].empty()) return bad("T,KEY");
            const auto time = cue_time(option, parts[0]);
            if (!time) return fail(time.error());
            // An act cue carries a key and a default Input.
            options.cues.push_back(Cue{*time, std::string(parts[1]), Input{}});
        } else if (option == "--event") {
            // Up to five parts are taken so that a fifth field shows as an error instead of
            // merging into Y.
            const auto parts = split_commas(value, 5);
            // Either T,KIND or T,KIND,X,Y.
            if (parts.size() != 4 && parts.size() != 2) return bad("T,KIND,X,Y");
            const auto time = cue_time(option, parts[0]);
            if (!time) return fail(time.error());
            const auto kind = input_kind(parts[1]);
            if (!kind) {
                return bad("a kind of leave, move, click, doubleclick, hold, drag or release");
            }
            // Leave and release without a point are sent at (0, 0).
            Input input{*kind, 0, 0};
            if (parts.size() == 4) {
                const auto x = real_number(parts[2]);
                const auto y = real_number(parts[3]);
                if (!x || !y) return bad("X and Y as numbers");
                input.x = *x;
                input.y = *y;
            } else if (*kind != InputKind::Leave && *kind != InputKind::Release) {
                return bad("T,KIND,X,Y (only leave and release may leave out the point)");
            }
            options.cues.push_back(Cue{*time, std::nullopt, input});
        }
    }

    // Any of --scene, --species or --portraits is enough.
    if (options.scene.empty() && !options.species && !options.portraits)
        return fail("--scene is missing");
    if (options.out.empty()) return fail("--out is missing");
    // Checked after the loop, so --seconds may come before or after the cues; when it is absent,
    // its default applies.
    for (const Cue& cue : options.cues) {
        // A cue exactly at the end is allowed and is delivered after the last update.
        if (cue.time > options.seconds) {
            return fail(fmt::format("{} at {} seconds comes after the run ends at {} seconds",
                                    cue.act ? "--act" : "--event", cue.time, options.seconds));
        }
    }
    // A stable sort, so cues with equal times keep their command-line order.
    std::stable_sort(options.cues.begin(), options.cues.end(),
                     [](const Cue& a, const Cue& b) { return a.time < b.time; });
    return options;
}

}  // namespace kumiro::shot
