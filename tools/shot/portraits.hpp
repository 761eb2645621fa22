#pragma once
// kumiro-shot --portraits: a contact sheet of reef album portraits, one friend of every
// critter plan and a few fish (a made-up one, a puffer, a ghost) made from a seed, each in a
// box the size of the album's, to look at the portraits the way the album shows them.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

#include "app/rules/image.hpp"
#include "core/scene.hpp"

namespace kumiro::shot {

// The sheet at `scale` device pixels per pixel, the reef clock at `seconds`; the assets come
// through `loader` and `assets` as the reef reads them. Fails with the loader's or reader's
// text.
std::expected<Image, std::string> portrait_sheet(const Loader& loader,
                                                 const std::filesystem::path& assets,
                                                 std::uint64_t seed, double seconds,
                                                 std::uint32_t scale);

}  // namespace kumiro::shot
