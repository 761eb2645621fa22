#pragma once
// Bubble Pop's picture: a pure function of the game record, back to front.
#include "core/draw.hpp"
#include "core/pop/game.hpp"

namespace kumiro::pop {

void paint(const Game& game, DrawList& list);
// Voroz's pose by the launcher at this moment of the game.
[[nodiscard]] Pose voroz_pose(const Game& game);

}  // namespace kumiro::pop
