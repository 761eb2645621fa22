#pragma once
// A scene that keeps friends: the friend slots of `Scene` answered once, by the shared rules
// of core/friends.hpp, for the street and the reef alike. Such a scene derives from
// `FriendlyScene`, implements `Friendly` (what only it can do with its creatures) and draws
// its own portraits; the album, calling, renaming, letting go, the news, the name labels,
// the hints, saving and restoring come from here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/friends.hpp"
#include "core/scene.hpp"

namespace kumiro {

class FriendlyScene : public Scene, public Friendly {
public:
    // The saved text: the circle, then the scene's own keys (`save_more`).
    std::optional<std::string> save() const override;
    // True when the text was damaged (`RestoreReport::damaged`).
    bool restore(std::string_view text) override;
    std::vector<Card> friends() const override;
    std::string call(std::uint64_t friend_id) override;
    void rename(std::uint64_t friend_id, std::string_view name) override;
    void let_go(std::uint64_t friend_id) override;
    std::optional<std::string> news() override;
    std::optional<std::uint64_t> last_friend() const override;
    std::vector<Hint> friend_hints() const override;
    std::vector<Label> labels() const override;
};

}  // namespace kumiro
