#pragma once
// Pictures of the townsfolk to look at: passers-by dressed at random for each season (through
// the wardrobe, as the street dresses them), the residents on the pavement, and walk strips
// that show whether the feet stay planted.
#include <filesystem>

#include "art/people/parts.hpp"
#include "art/subjects.hpp"

namespace kumiro::art {

// `assets` is read for the street's backdrop, when it is there.
Made write_people_previews(const std::filesystem::path& folder, const std::filesystem::path& assets,
                           const people::Parts& parts);

}  // namespace kumiro::art
