#pragma once
// The octopus's wardrobe: every frame's layers cut into pieces, shared where they repeat,
// and the rules that pick them by her "skin" and "eyes"; and the same pieces put together
// again in colour, for the sheet and the previews.
#include <array>
#include <expected>
#include <string>

#include "art/kit/picture.hpp"
#include "art/kit/wardrobe.hpp"
#include "art/reef/octopus.hpp"

namespace kumiro::art::octopus {

struct Parts {
    WardrobeSpec wardrobe;
    Canvas atlas;  // the wardrobe's one picture, in the greys of inks()
};

inline constexpr const char* wardrobe_name = "reef_octopus";
inline constexpr const char* rig_name = "octopus";

std::expected<Parts, std::string> build_parts();

// Her tint slots for a body colour, as the reef colours her: white, the body colour, a
// shade of it and a light tint of it.
std::array<Rgba, 4> tints_for(Rgba body);

// One frame dressed and coloured, the cell's size, transparent around her.
Picture dress(const Parts& parts, const std::string& frame, Skin skin, Eyes eyes,
              const std::array<Rgba, 4>& tints);

}  // namespace kumiro::art::octopus
