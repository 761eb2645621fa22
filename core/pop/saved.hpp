#pragma once
// What Bubble Pop keeps between runs: the best score and both players' ratings.
#include <string>
#include <string_view>

#include "core/pop/game.hpp"

namespace kumiro::pop {

[[nodiscard]] std::string saved_text(const Game& game);
// Takes a saved record into the game; a board nobody has touched yet is dealt again at the
// level restored. Returns true when the text does not read: the game is left as it was.
bool restore_saved(Game& game, std::string_view text);

}  // namespace kumiro::pop
