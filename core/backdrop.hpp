#pragma once
// Horizontally repeating parallax layers, one picture per palette, cross-faded by the light.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kumiro {

// One layer as a scene's metadata lists it.
struct LayerMeta {
    std::string name;
    double parallax = 1;
    bool tinted = false;  // one picture tinted by the light instead of one per palette
};

}  // namespace kumiro
