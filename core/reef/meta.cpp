#include "core/reef/meta.hpp"

#include <fmt/format.h>

#include "core/assets.hpp"

namespace kumiro::reef {

namespace {

constexpr std::string_view prefix = "reef/scene.json: ";

// What the reader accepts but the reef cannot use: every wrap divides by the world's width,
// the backdrop needs at least one layer in at least one palette, the fish need rock to find
// cracks in, two seahorses need a kelp each, and the octopus a den she can reach.
std::expected<void, std::string> check(const ReefMeta& meta) {
    if (meta.size[0] <= 0 || meta.size[1] <= 0)
        return std::unexpected(fmt::format("{}size must be positive, not {} x {}", prefix,
                                           meta.size[0], meta.size[1]));
    if (meta.world_width <= 0)
        return std::unexpected(
            fmt::format("{}world_width must be positive, not {}", prefix, meta.world_width));
    if (meta.palettes.empty()) return std::unexpected(fmt::format("{}palettes is empty", prefix));
    if (meta.layers.empty()) return std::unexpected(fmt::format("{}layers is empty", prefix));
    if (meta.ground.empty()) return std::unexpected(fmt::format("{}ground is empty", prefix));
    if (meta.sand.empty()) return std::unexpected(fmt::format("{}sand is empty", prefix));
    if (meta.kelp.size() < 2)
        return std::unexpected(fmt::format("{}kelp must hold at least 2 plants, not {}", prefix,
                                           meta.kelp.size()));
    const auto [den_x, den_y] = meta.den;
    if (den_x < 0 || den_x >= meta.world_width || den_y < 0 || den_y >= meta.size[1])
        return std::unexpected(fmt::format("{}den must be inside the {} x {} world, not at {}, {}",
                                           prefix, meta.world_width, meta.size[1], den_x, den_y));
    return {};
}

}  // namespace

Checked read_value(const Json& v, KelpMeta& out) {
    if (auto ok = expect_object(v, "struct KelpMeta"); !ok) return ok;
    Checked ok;
    (ok = required_field(v, "x", out.x)) && (ok = required_field(v, "base", out.base)) &&
        (ok = required_field(v, "frame", out.frame)) &&
        (ok = required_field(v, "layer", out.layer));
    return ok;
}

Checked read_value(const Json& v, ReefMeta& out) {
    if (auto ok = expect_object(v, "struct ReefMeta"); !ok) return ok;
    Checked ok;
    (ok = required_field(v, "size", out.size)) &&
        (ok = required_field(v, "world_width", out.world_width)) &&
        (ok = required_field(v, "palettes", out.palettes)) &&
        (ok = required_field(v, "layers", out.layers)) &&
        (ok = required_field(v, "ground", out.ground)) &&
        (ok = required_field(v, "sand", out.sand)) && (ok = required_field(v, "den", out.den)) &&
        (ok = required_field(v, "kelp", out.kelp));
    return ok;
}

std::expected<ReefMeta, std::string> ReefMeta::from_json(std::string_view text) {
    auto read = read_json<ReefMeta>(text);
    if (!read) return std::unexpected(std::string(prefix) + read.error());
    if (auto ok = check(*read); !ok) return std::unexpected(ok.error());
    return read;
}

}  // namespace kumiro::reef
