#pragma once
// When the street is calm: nothing in view moves but the slow things (clouds, swaying trees,
// a sleeping cat's breathing, the camera's slow pan), so a few frames a second show it as
// well as thirty do, with every ambient step falling in the same frame.
#include "core/street/cat.hpp"
#include "core/street/crowd.hpp"
#include "core/street/stage.hpp"

namespace kumiro::street {

// How far outside the view someone still counts as in it: a walker reaches the view from
// there within two seconds, and the widest figure (a dog on its leash) spans about this.
inline constexpr double CALM_MARGIN = 60;

// Calm when nobody is in or near the view, the cat is resting (or out of view), and no leaf
// blows, no bird flies, no icon but a sleeper's zee floats, no feather hangs, no train passes
// and the camera is not gliding.
[[nodiscard]] bool calm(const Stage& stage, const Cat& cat, const Crowd& crowd);

}  // namespace kumiro::street
