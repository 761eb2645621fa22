#pragma once
// Bubble Pop: a bubble shooter that Voroz plays by itself until the user takes over. Every
// board is dealt at the level of whoever is at the launcher, and the level follows the
// results so the player wins about two boards in three.
//
// The scene adapts the game record (game.hpp) to `Scene`; the rules, the controls and the
// painting work on that record.
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/pop/game.hpp"
#include "core/scene.hpp"

namespace kumiro::pop {

class BubblePop final : public Scene {
public:
    static std::expected<std::unique_ptr<BubblePop>, std::string> create(const Loader& loader,
                                                                          std::uint64_t seed);
    explicit BubblePop(Game game) : m_game(std::move(game)) {}

    std::vector<std::string> images() const override;
    Size size() const override { return {192, 288}; }
    void set_device_pixels(double pixels) override;
    void set_hour(double hour) override { m_game.hour = hour; }
    void set_density(std::uint32_t level) override { m_game.tempo = tempo_for_density(level); }
    void input(const Input& event) override;
    bool key(Key key, bool down, bool shift) override;
    void update(double seconds) override;
    void draw(DrawList& list) override;
    std::string status() const override;
    bool has_character(double x, double /*y*/) const override { return x >= 8 && x < 136; }
    // A bubble in flight or falling; aiming and the board at rest take 30 frames a second.
    bool wants_full_frame_rate() const override {
        return m_game.flight.has_value() || !m_game.fx.falling.empty();
    }
    std::vector<Action> actions() const override;
    void act(std::string_view key) override;
    std::optional<IconRequest> icon() const override;
    std::string guide() const override;
    std::optional<std::string> save() const override;
    bool restore(std::string_view text) override;

    // Sets up a position, ready to fire: for tests and for pictures of particular moments.
    void arrange(const Board& board, std::uint8_t loaded, std::uint8_t waiting,
                 std::uint32_t shots_left);

    [[nodiscard]] const Game& game() const { return m_game; }

private:
    Game m_game;
};

}  // namespace kumiro::pop
