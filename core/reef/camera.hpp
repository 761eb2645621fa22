#pragma once
// Where the window looks at the wrapping reef: its left edge, moved along by the slow pan and
// by a glide over to somewhere ("Find the Octopus", a friend who lives in one spot).
#include <optional>

namespace kumiro::reef {

struct Camera {
    double x = 0;       // world x of the window's left edge
    double travel = 0;  // unwrapped, so slow layers never jump at the wrap
    bool panning = false;
    std::optional<double> target;  // where a glide ends: a window's left edge

    // Moves along by dx round the world; a step that is not a number moves nothing.
    void move(double dx, double world_width);
    // Moves to have its left edge at world x, the short way round.
    void look_at(double to_x, double world_width);
    // A frame: the slow pan, then the glide eased towards its target, landing on it when
    // within half a pixel.
    void update(double dt, double world_width);
};

}  // namespace kumiro::reef
