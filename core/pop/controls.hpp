#pragma once
// What the user's pointer, keys and menu do to Bubble Pop: taking over the launcher from
// Voroz, aiming, firing, swapping, the help page and the level's hold.
#include <string_view>

#include "core/pop/game.hpp"
#include "core/scene.hpp"

namespace kumiro::pop {

void input(Game& game, const Input& event);
// Whether the game takes the key.
bool key(Game& game, Key key, bool down, bool shift);
void act(Game& game, std::string_view key);

// The frame's steps that belong to the controls: held aim keys turn the launcher, and Voroz
// takes the launcher back after the user leaves it alone.
void turn_with_keys(Game& game, double dt);
void hand_back_when_idle(Game& game);

}  // namespace kumiro::pop
