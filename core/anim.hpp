#pragma once
// The frame-sequence player every animated character carries.
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/assets.hpp"

namespace kumiro {
namespace anim {

// Steps come from the sheet's animation of the player's name (passed to each call).
struct FromSheet {};

// Steps carried by the player itself, e.g. a sequence put together in code.
struct Steps {
    std::vector<Step> steps;
    bool loop = false;
};

// One frame that does not change.
struct Still {
    std::string frame;
};

using Source = std::variant<FromSheet, Steps, Still>;

}  // namespace anim

struct AnimPlayer {
    std::string name;
    anim::Source source;
    std::size_t index = 0;  // the current step
    double time_ms = 0;     // spent in the current step
    bool finished = false;  // a non-looping animation ran past its last step

    void start(std::string_view new_name, anim::Source new_source);
    // Called every frame with the animation wanted now: restarts only when the name changes.
    void play(std::string_view new_name);
    void update(const Sheet& sheet, double seconds);
    // The frame to show. An animation name the sheet does not have shows as a frame of that
    // name, so a still frame can be played by name. The view lives as long as the sheet and
    // the player's current animation.
    [[nodiscard]] std::string_view frame(const Sheet& sheet) const;
};

}  // namespace kumiro
