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
    return read_record(v, "struct KelpMeta", required("x", out.x), required("base", out.base),
                       required("frame", out.frame), required("layer", out.layer));
}

Checked read_value(const Json& v, ReefMeta& out) {
    return read_record(v, "struct ReefMeta", required("size", out.size),
                       required("world_width", out.world_width),
                       required("palettes", out.palettes), required("layers", out.layers),
                       required("ground", out.ground), required("sand", out.sand),
                       required("den", out.den), required("kelp", out.kelp));
}

std::expected<ReefMeta, std::string> ReefMeta::from_json(std::string_view text) {
    auto read = read_json<ReefMeta>(text);
    if (!read) return std::unexpected(std::string(prefix) + read.error());
    if (auto ok = check(*read); !ok) return std::unexpected(ok.error());
    return read;
}

}  // namespace kumiro::reef
