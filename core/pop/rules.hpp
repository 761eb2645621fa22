#pragma once
// Bubble Pop's rules over the game record: dealing boards, loading and firing the launcher,
// what a landing scores, and the frame's steps that move the game on.
#include <cstdint>

#include "core/pop/game.hpp"

namespace kumiro::pop {

// A new game with its first board, simply there when the scene opens.
Game start_game(Sheet sheet, Font font, std::uint64_t seed);

// Whether the launcher can fire now.
[[nodiscard]] bool ready(const Game& game);

// Deals a board at the level of whoever is at the launcher, and loads the launcher.
void deal_board(Game& game);
void fire(Game& game);
// Swaps the loaded bubble with the waiting one.
void swap(Game& game);
// Sweeps the board away and deals a new one; a big drop deals one hanging by a thread.
void new_board(Game& game, bool big_drop);
// Sets up a position, ready to fire: for tests and for pictures of particular moments.
void arrange(Game& game, const Board& board, std::uint8_t loaded, std::uint8_t waiting,
             std::uint32_t shots_left);

// The frame's steps, in the order the scene takes them. `game_step` is the frame time as the
// game sees it: slowed during slow motion.
[[nodiscard]] double game_step(const Game& game, double dt);
void ease_background(Game& game, double dt);
void age_level_change(Game& game, double dt);
void run_shot_clock(Game& game, double step);
void reload_and_lower_ceiling(Game& game, double step);
void advance_phase(Game& game, double step);
void let_voroz_play(Game& game, double step);
void advance_flight(Game& game, double step);

}  // namespace kumiro::pop
