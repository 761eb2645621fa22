#include "core/pop/pop.hpp"

#include <algorithm>
#include <cmath>

#include "core/pop/controls.hpp"
#include "core/pop/paint.hpp"
#include "core/pop/rules.hpp"
#include "core/pop/saved.hpp"

namespace kumiro::pop {

std::expected<std::unique_ptr<BubblePop>, std::string> BubblePop::create(const Loader& loader,
                                                                          std::uint64_t seed) {
    const auto sheet_text = loader("sprites/pop.json");
    if (!sheet_text) return std::unexpected(sheet_text.error());
    auto sheet = Sheet::from_json(*sheet_text);
    if (!sheet) return std::unexpected(sheet.error());
    const auto font_text = loader("sprites/font.json");
    if (!font_text) return std::unexpected(font_text.error());
    // The font picture is the scene's second image, after the sheet's.
    auto font = Font::from_json(*font_text, 1);
    if (!font) return std::unexpected(font.error());
    return std::make_unique<BubblePop>(start_game(std::move(*sheet), std::move(*font), seed));
}

std::vector<std::string> BubblePop::images() const {
    return {"sprites/" + m_game.sheet.image, "sprites/font.png"};
}

void BubblePop::set_device_pixels(double pixels) {
    m_game.device_pixels = std::isfinite(pixels) ? std::max(pixels, 1.0) : 1.0;
}

void BubblePop::input(const Input& event) { pop::input(m_game, event); }

bool BubblePop::key(Key key, bool down, bool shift) { return pop::key(m_game, key, down, shift); }

void BubblePop::act(std::string_view key) { pop::act(m_game, key); }

void BubblePop::arrange(const Board& board, std::uint8_t loaded, std::uint8_t waiting,
                        std::uint32_t shots_left) {
    pop::arrange(m_game, board, loaded, waiting, shots_left);
}

void BubblePop::update(double seconds) {
    Game& game = m_game;
    const double dt = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, 0.05);
    game.clock += dt;
    // The help page holds the game still; only the effects already under way play out.
    if (game.help) {
        update_effects(game.fx, game.rng, game.board, 0, dt, game.clock);
        return;
    }
    // 1. The mood timers run on real time; the game's step slows during slow motion.
    count_down_timers(game.fx, dt);
    const double step = game_step(game, dt);
    // 2. The background follows the boards, held aim keys turn the launcher, and the panel's
    //    level change ages.
    ease_background(game, dt);
    turn_with_keys(game, dt);
    age_level_change(game, dt);
    // 3. Who fires: the shot clock for the user, Voroz once the user has left it alone.
    run_shot_clock(game, step);
    hand_back_when_idle(game);
    // 4. The launcher reloads and the drawn ceiling eases to the board's.
    reload_and_lower_ceiling(game, step);
    // 5. The board's phase: sliding in, playing, celebrating or shattering.
    advance_phase(game, step);
    // 6. Voroz aims and fires when it drives.
    let_voroz_play(game, step);
    // 7. The bubble in the air flies and lands.
    advance_flight(game, step);
    // 8. The effects move on.
    update_effects(game.fx, game.rng, game.board, step, dt, game.clock);
}

void BubblePop::draw(DrawList& list) {
    list.clear();
    paint(m_game, list);
}

// ---- the menu ----

std::vector<Action> BubblePop::actions() const {
    return {{"new_board", "New Board"},
            {"big_drop", "Set Up a Big Drop"},
            {"easier", "Easier (Hold Level)"},
            {"harder", "Harder (Hold Level)"},
            {"adapt", "Let the Level Adapt"}};
}

std::string BubblePop::status() const { return status_line(m_game); }

std::optional<IconRequest> BubblePop::icon() const {
    const auto& frame = m_game.frames.bubble[4];
    if (!frame) return std::nullopt;
    return IconRequest{"sprites/" + m_game.sheet.image, std::uint32_t(frame->x),
                       std::uint32_t(frame->y), std::uint32_t(frame->w), std::uint32_t(frame->h)};
}

std::string BubblePop::guide() const {
    const std::vector<GuideSection> sections = {
        {"Playing",
         {{"Click",
           "You're playing: Voroz steps back, the aim follows the pointer, a click fires."},
          {"Left / Right", "Turn the aim; it speeds up as you hold. With Shift, slow and fine."},
          {"Space or Up", "Fire."},
          {"Down, or click the waiting bubble", "Swap it with the one in the launcher."},
          {"Press, drag, let go", "Aim carefully, fire on release."},
          {"Walls", "Bubbles bounce off the sides, for shots around the stack."},
          {"Leave it for 8 seconds", "Voroz takes over again, on the same board."},
          {"H, or the ? on the panel", "How to play."}}},
        {"The game",
         {{"Three or more of a color",
           "Pop. Anything left hanging falls: falls score double, and big ones slow time for a "
           "moment."},
          {"Pops in a row", "A streak multiplies the score (x2, x3...)."},
          {"The lights on the ceiling",
           "Shots left before it comes down a row. They blink when it's close."},
          {"Clear the board", "A bonus, and a new board slides in."},
          {"The stack reaches the line",
           "The board shatters; a fresh one, and the score starts over. Your best is kept."}}},
        {"Level",
         {{"0 to 10",
           "Every board is dealt at your level: more colors, a sooner ceiling, fewer helpful "
           "bubbles, more rows. From 7 a shot clock runs and the aiming guide gets shorter."},
          {"Matchmaking",
           "It stays put during a board. Win and it goes up a little, lose and it comes down "
           "more, so it settles where you win about 2 boards in 3. The first few boards move it "
           "in big steps."},
          {"On the panel",
           "The level, a meter, how the last board moved it, and a dot for each recent board "
           "(green won, red lost)."},
          {"L", "Holds your level where it is; L again lets it adapt."},
          {"Voroz", "Has its own level, and good days and off days."}}},
        {"Menu",
         {{"New Board", "Sweeps this one away."},
          {"Set Up a Big Drop", "A board hanging by a thread of one color."},
          {"Easier / Harder", "Holds your level one lower or higher, from the next board."},
          {"Let the Level Adapt", "Back to matchmaking."}}},
    };
    return guide_text("BUBBLE POP CHEAT SHEET", sections);
}

// ---- saved record ----

std::optional<std::string> BubblePop::save() const { return saved_text(m_game); }

bool BubblePop::restore(std::string_view text) { return restore_saved(m_game, text); }

}  // namespace kumiro::pop
