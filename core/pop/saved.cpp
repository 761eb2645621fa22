#include "core/pop/saved.hpp"

#include "core/json.hpp"
#include "core/pop/rules.hpp"

namespace kumiro::pop {

std::string saved_text(const Game& game) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["best"] = game.best;
    out["you"] = rating_json(game.you);
    out["voroz"] = rating_json(game.voroz);
    return out.dump();
}

namespace {

// What the saved file holds; a missing part takes its default.
struct SavedRecord {
    std::uint64_t best = 0;
    Rating you;
    Rating voroz;
};

Checked read_value(const Json& v, SavedRecord& out) {
    return read_record(v, "struct SavedRecord", optional("best", out.best),
                       optional("you", out.you), optional("voroz", out.voroz));
}

}  // namespace

bool restore_saved(Game& game, std::string_view text) {
    // A file that does not read leaves everything as it is: a fresh start.
    auto record = read_json<SavedRecord>(text);
    if (!record) return true;
    game.best = record->best;
    game.you = std::move(record->you);
    game.voroz = std::move(record->voroz);
    // A board nobody has touched yet is dealt again at the level just restored.
    if (game.boards_dealt == 1 && game.shots[0] + game.shots[1] == 0 && !game.flight) {
        deal_board(game);
        game.phase = Phase::Playing;
    }
    return false;
}

}  // namespace kumiro::pop
