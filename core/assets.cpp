#include "core/assets.hpp"

#include <utility>

namespace kumiro {
namespace {

// Reads every listed field in turn, stopping at the first problem.
template <class... Fields>
Checked all_of(Fields&&... fields) {
    Checked result;
    ((result = fields()) && ...);
    return result;
}

template <class T>
std::expected<T, std::string> read_file(std::string_view text, std::string_view prefix) {
    auto read = read_json<T>(text);
    if (!read) return std::unexpected(std::string(prefix) + read.error());
    return read;
}

}  // namespace

Checked read_value(const Json& v, Rect& out) {
    if (auto ok = expect_object(v, "struct Rect"); !ok) return ok;
    return all_of([&] { return required_field(v, "x", out.x); },
                  [&] { return required_field(v, "y", out.y); },
                  [&] { return required_field(v, "w", out.w); },
                  [&] { return required_field(v, "h", out.h); });
}

Checked read_value(const Json& v, Step& out) {
    if (auto ok = expect_object(v, "struct Step"); !ok) return ok;
    return all_of([&] { return required_field(v, "frame", out.frame); },
                  [&] { return required_field(v, "ms", out.ms); });
}

Checked read_value(const Json& v, Anim& out) {
    if (auto ok = expect_object(v, "struct Anim"); !ok) return ok;
    return all_of([&] { return required_field(v, "steps", out.steps); },
                  [&] { return required_field(v, "loop", out.loop); });
}

Checked read_value(const Json& v, Sheet& out) {
    if (auto ok = expect_object(v, "struct Sheet"); !ok) return ok;
    return all_of([&] { return required_field(v, "name", out.name); },
                  [&] { return required_field(v, "image", out.image); },
                  [&] { return required_field(v, "size", out.size); },
                  [&] { return required_field(v, "anchor", out.anchor); },
                  [&] { return required_field(v, "frames", out.frames); },
                  [&] { return required_field(v, "anims", out.anims); },
                  [&] { return optional_field(v, "parts", out.parts); });
}

Checked read_value(const Json& v, LayerMeta& out) {
    if (auto ok = expect_object(v, "struct LayerMeta"); !ok) return ok;
    return all_of([&] { return required_field(v, "name", out.name); },
                  [&] { return required_field(v, "parallax", out.parallax); },
                  [&] { return optional_field(v, "tinted", out.tinted); });
}

Checked read_value(const Json& v, TreeMeta& out) {
    if (auto ok = expect_object(v, "struct TreeMeta"); !ok) return ok;
    return all_of([&] { return required_field(v, "x", out.x); },
                  [&] { return required_field(v, "frame", out.frame); },
                  [&] { return required_field(v, "base", out.base); });
}

Checked read_value(const Json& v, TrainMeta& out) {
    if (auto ok = expect_object(v, "struct TrainMeta"); !ok) return ok;
    return all_of([&] { return required_field(v, "rail_y", out.rail_y); },
                  [&] { return required_field(v, "parallax", out.parallax); });
}

Checked read_value(const Json& v, SceneMeta& out) {
    if (auto ok = expect_object(v, "struct SceneMeta"); !ok) return ok;
    return all_of([&] { return required_field(v, "size", out.size); },
                  [&] { return required_field(v, "world_width", out.world_width); },
                  [&] { return required_field(v, "rail_y", out.rail_y); },
                  [&] { return required_field(v, "ground_y", out.ground_y); },
                  [&] { return required_field(v, "palettes", out.palettes); },
                  [&] { return required_field(v, "layers", out.layers); },
                  [&] { return required_field(v, "windows", out.windows); },
                  [&] { return required_field(v, "trees", out.trees); },
                  [&] { return required_field(v, "train", out.train); });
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
