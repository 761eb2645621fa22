#pragma once
// The townsfolk's wardrobe, "sprites/people_parts.json" and its picture: every group of the
// figure builder becomes, per rig and frame, one rule over the dimensions it depends on.
#include <expected>
#include <string>
#include <vector>

#include "art/kit/canvas.hpp"
#include "art/kit/colour.hpp"
#include "art/kit/picture.hpp"
#include "art/kit/wardrobe.hpp"
#include "art/people/figure.hpp"

namespace kumiro::art::people {

struct Parts {
    WardrobeSpec wardrobe;
    Canvas atlas;  // indices of part_inks()
};

std::expected<Parts, std::string> build_parts();

// The build a rig's figures are drawn with.
Build rig_build(Rig r);

// The pieces a wardrobe outfit draws for a frame, looked up the way the street does it
// (rules, mixed-radix tables, untinted first then by z), painted with the tints.
Picture dress(const Parts& parts, Rig rig, const std::string& frame, const Choice& choice,
              const std::array<Rgba, 12>& tints);

// Layers painted into a picture (white tints leave a slot's greys as they are).
void paint(Picture& pic, std::vector<Layer> layers, const std::array<Rgba, 12>& tints,
           P offset = {});

}  // namespace kumiro::art::people
