#pragma once
// Previews of the octopus: every pose in each of her mood colours at 1x, 2x and 4x, and
// her eyes and skins side by side, to look at before anyone meets her on the reef.
#include <filesystem>
#include <string>

#include "art/reef/octopus_parts.hpp"
#include "art/subjects.hpp"

namespace kumiro::art::octopus {

inline constexpr Rgba resting_red{204, 98, 80, 255};

// The eyes she wears in a frame when nothing draws her look elsewhere: shut while asleep and
// while being stroked, ahead otherwise.
Eyes natural_eyes(const std::string& frame);

Made write_octopus_previews(const std::filesystem::path& folder, const Parts& parts);

}  // namespace kumiro::art::octopus
