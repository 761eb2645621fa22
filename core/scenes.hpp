#pragma once
// Builds a scene by its key.
#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <string_view>

#include "core/scene.hpp"

namespace kumiro {

std::expected<std::unique_ptr<Scene>, std::string> make_scene(std::string_view key,
                                                              const Loader& loader,
                                                              std::uint64_t seed);

// The text used when no scene has the key: no scene called "moon".
std::string no_scene_called(std::string_view key);

}  // namespace kumiro
