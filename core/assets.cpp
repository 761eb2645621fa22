#include "core/assets.hpp"

#include <utility>

namespace kumiro {
namespace {

template <class T>
std::expected<T, std::string> read_file(std::string_view text, std::string_view prefix) {
    auto read = read_json<T>(text);
    if (!read) return std::unexpected(std::string(prefix) + read.error());
    return read;
}

}  // namespace

Checked read_value(const Json& v, Rect& out) {
    if (auto ok = expect_object(v, "struct Rect"); !ok) return ok;
    Checked ok;
    (ok = required_field(v, "x", out.x)) && (ok = required_field(v, "y", out.y)) &&
        (ok = required_field(v, "w", out.w)) && (ok = required_field(v, "h", out.h));
    return ok;
}

Checked read_value(const Json& v, Step& out) {
    if (auto ok = expect_object(v, "struct Step"); !ok) return ok;
    Checked ok;
    (ok = required_field(v, "frame", out.frame)) && (ok = required_field(v, "ms", out.ms));
    return ok;
}

Checked read_value(const Json& v, Anim& out) {
    if (auto ok = expect_object(v, "struct Anim"); !ok) return ok;
    Checked ok;
    (ok = required_field(v, "steps", out.steps)) && (ok = required_field(v, "loop", out.loop));
    return ok;
}

Checked read_value(const Json& v, Sheet& out) {
    if (auto ok = expect_object(v, "struct Sheet"); !ok) return ok;
    Checked ok;
    (ok = required_field(v, "name", out.name)) && (ok = required_field(v, "image", out.image)) &&
        (ok = required_field(v, "size", out.size)) &&
        (ok = required_field(v, "anchor", out.anchor)) &&
        (ok = required_field(v, "frames", out.frames)) &&
        (ok = required_field(v, "anims", out.anims)) &&
        (ok = optional_field(v, "parts", out.parts));
    return ok;
}

Checked read_value(const Json& v, LayerMeta& out) {
    if (auto ok = expect_object(v, "struct LayerMeta"); !ok) return ok;
    Checked ok;
    (ok = required_field(v, "name", out.name)) &&
        (ok = required_field(v, "parallax", out.parallax)) &&
        (ok = optional_field(v, "tinted", out.tinted));
    return ok;
}

Checked read_value(const Json& v, TreeMeta& out) {
    if (auto ok = expect_object(v, "struct TreeMeta"); !ok) return ok;
    Checked ok;
    (ok = required_field(v, "x", out.x)) && (ok = required_field(v, "frame", out.frame)) &&
        (ok = required_field(v, "base", out.base));
    return ok;
}

Checked read_value(const Json& v, TrainMeta& out) {
    if (auto ok = expect_object(v, "struct TrainMeta"); !ok) return ok;
    Checked ok;
    (ok = required_field(v, "rail_y", out.rail_y)) &&
        (ok = required_field(v, "parallax", out.parallax));
    return ok;
}

Checked read_value(const Json& v, SceneMeta& out) {
    if (auto ok = expect_object(v, "struct SceneMeta"); !ok) return ok;
    Checked ok;
    (ok = required_field(v, "size", out.size)) &&
        (ok = required_field(v, "world_width", out.world_width)) &&
        (ok = required_field(v, "rail_y", out.rail_y)) &&
        (ok = required_field(v, "ground_y", out.ground_y)) &&
        (ok = required_field(v, "palettes", out.palettes)) &&
        (ok = required_field(v, "layers", out.layers)) &&
        (ok = required_field(v, "windows", out.windows)) &&
        (ok = required_field(v, "trees", out.trees)) &&
        (ok = required_field(v, "train", out.train));
    return ok;
}

std::expected<Sheet, std::string> Sheet::from_json(std::string_view text) {
    return read_file<Sheet>(text, "sprite sheet: ");
}

std::expected<SceneMeta, std::string> SceneMeta::from_json(std::string_view text) {
    return read_file<SceneMeta>(text, "scene.json: ");
}

double Sheet::duration(std::string_view anim) const {
    const auto it = anims.find(anim);
    if (it == anims.end()) return 0;
    double ms = 0;
    for (const Step& step : it->second.steps) ms += step.ms;
    return ms / 1000.0;
}

std::optional<Draw> sprite(const Sheet& sheet, std::uint32_t image, std::string_view frame,
                           bool flip, double x, double y) {
    const auto it = sheet.frames.find(frame);
    if (it == sheet.frames.end()) return std::nullopt;
    const Rect& r = it->second;
    const auto [ax, ay] = sheet.anchor;
    const double left = flip ? x - (double(r.w) - ax) : x - ax;
    const double top = y - (double(ay) + 1);
    return Draw::sprite(image, r, left, top, 255, flip ? FlipHorizontal : FlipNone);
}

}  // namespace kumiro
