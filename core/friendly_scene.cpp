#include "core/friendly_scene.hpp"

namespace kumiro {

// The slots share their names with the free functions, which they hide inside the class:
// hence the `kumiro::` on those calls.

std::optional<std::string> FriendlyScene::save() const { return kumiro::save(*this); }

bool FriendlyScene::restore(std::string_view text) {
    return kumiro::restore(*this, text).damaged();
}

std::vector<Card> FriendlyScene::friends() const { return cards(*this); }

std::string FriendlyScene::call(std::uint64_t friend_id) {
    return kumiro::call(*this, friend_id);
}

void FriendlyScene::rename(std::uint64_t friend_id, std::string_view name) {
    kumiro::rename(bonds().circle, friend_id, name);
}

void FriendlyScene::let_go(std::uint64_t friend_id) { kumiro::let_go(*this, friend_id); }

std::optional<std::string> FriendlyScene::news() { return next_news(bonds()); }

std::optional<std::uint64_t> FriendlyScene::last_friend() const { return bonds().last_friend; }

std::vector<Hint> FriendlyScene::friend_hints() const { return hints(*this); }

std::vector<Label> FriendlyScene::labels() const { return kumiro::labels(*this); }

}  // namespace kumiro
