/*
 * Turns sprite-sheet and scene JSON into records and places sprite frames by their sheet's anchor.
 * Each read_value overload hands read_record one required or optional entry per field, and nested
 * records are read through the matching overload. The two from_json entry points go through
 * read_file, which adds a file-kind prefix to any error. Sheet::duration and sprite work on a
 * sheet that has already been read.
 */
#include "core/assets.hpp"

#include <utility>

namespace kumiro {
namespace {

template <class T>
std::expected<T, std::string> read_file(std::string_view text, std::string_view prefix) {
    auto read = read_json<T>(text);
    // Only failures are changed, so an error message always begins with the kind of file. A
    // successful read is returned as it is.
    if (!read) return std::unexpected(std::string(prefix) + read.error());
    return read;
}

}  // namespace

Checked read_value(const Json& v, Rect& out) {
    return read_record(v, "struct Rect", required("x", out.x), required("y", out.y),
                       required("w", out.w), required("h", out.h));
}

Checked read_value(const Json& v, Step& out) {
    return read_record(v, "struct Step", required("frame", out.frame), required("ms", out.ms));
}

Checked read_value(const Json& v, Anim& out) {
    return read_record(v, "struct Anim", required("steps", out.steps), required("loop", out.loop));
}

Checked read_value(const Json& v, Sheet& out) {
    return read_record(v, "struct Sheet", required("name", out.name), required("image", out.image),
                       required("size", out.size), required("anchor", out.anchor),
                       required("frames", out.frames), required("anims", out.anims),
                       optional("parts", out.parts));
}

Checked read_value(const Json& v, LayerMeta& out) {
    return read_record(v, "struct LayerMeta", required("name", out.name),
                       required("parallax", out.parallax), optional("tinted", out.tinted));
}

Checked read_value(const Json& v, TreeMeta& out) {
    return read_record(v, "struct TreeMeta", required("x", out.x), required("frame", out.frame),
                       required("base", out.base));
}

Checked read_value(const Json& v, TrainMeta& out) {
    return read_record(v, "struct TrainMeta", required("rail_y", out.rail_y),
                       required("parallax", out.parallax));
}

Checked read_value(const Json& v, SceneMeta& out) {
    return read_record(v, "struct SceneMeta", required("size", out.size),
                       required("world_width", out.world_width), required("rail_y", out.rail_y),
                       required("ground_y", out.ground_y), required("palettes", out.palettes),
                       required("layers", out.layers), required("windows", out.windows),
                       required("trees", out.trees), required("train", out.train));
}

std::expected<Sheet, std::string> Sheet::from_json(std::string_view text) {
    return read_file<Sheet>(text, "sprite sheet: ");
}

std::expected<SceneMeta, std::string> SceneMeta::from_json(std::string_view text) {
    return read_file<SceneMeta>(text, "scene.json: ");
}

// An unknown animation gives 0 seconds, not an error.
double Sheet::duration(std::string_view anim) const {
    const auto it = anims.find(anim);
    if (it == anims.end()) return 0;
    double ms = 0;
    // Sums the stored ms values as they are, so a 0-ms step adds nothing here. For example, steps
    // of 120 and 120 ms give 0.24 seconds.
    for (const Step& step : it->second.steps) ms += step.ms;
    return ms / 1000.0;
}

std::optional<Draw> sprite(const Sheet& sheet, std::uint32_t image, std::string_view frame,
                           bool flip, double x, double y) {
    const auto it = sheet.frames.find(frame);
    if (it == sheet.frames.end()) return std::nullopt;
    const Rect& r = it->second;
    const auto [ax, ay] = sheet.anchor;
    // With anchor x 10, a 32-wide frame and x 100, the unflipped left edge is 90. Flipped, it is
    // 100 − 22 = 78, so the mirrored anchor column, 22 pixels from the left, still falls at x.
    const double left = flip ? x - (double(r.w) - ax) : x - ax;
    // With anchor y 23 and y 180, the top edge is 156, which puts the anchor row at 179, one row
    // above y.
    const double top = y - (double(ay) + 1);
    return Draw::sprite(image, r, left, top, 255, flip ? FlipHorizontal : FlipNone);
}

}  // namespace kumiro
