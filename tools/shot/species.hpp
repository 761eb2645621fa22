#pragma once
// kumiro-shot --species N: a contact sheet of N fish species made by the reef's species
// maker from a seed, each dressed through the shipped fish wardrobe the way the reef dresses
// them, swimming right in a row of water, to look at the maker and the art together.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

#include "app/rules/image.hpp"
#include "core/scene.hpp"

namespace kumiro::shot {

// The sheet at `scale` device pixels per pixel; the assets come through `loader` and
// `assets` as the reef reads them. Fails with the loader's or reader's text.
std::expected<Image, std::string> species_sheet(const Loader& loader, const std::filesystem::path& assets,
                                                std::uint32_t count, std::uint64_t seed, std::uint32_t scale);

}  // namespace kumiro::shot
