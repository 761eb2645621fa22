#include "core/pop/game.hpp"

namespace kumiro::pop {

std::string_view phase_name(Phase phase) {
    switch (phase) {
        case Phase::NewBoard: return "new board";
        case Phase::Playing: return "playing";
        case Phase::Cleared: return "cleared!";
        case Phase::Lost: return "lost the board";
    }
    return "playing";
}

std::string_view color_name(std::uint8_t color) {
    static constexpr std::array<std::string_view, color_count> all = {
        "ruby", "tangerine", "lemon", "mint", "azure", "grape"};
    return color < color_count ? all[color] : "?";
}

std::string_view pose_name(Pose pose) {
    static constexpr std::array<std::string_view, 14> all = {
        "cheer0", "cheer1", "dizzy", "oops",  "crank0",    "crank1",     "crank2",
        "worry",  "idle0",  "idle1", "idle2", "look_left", "look_right", "look_up"};
    return all[std::size_t(pose)];
}

}  // namespace kumiro::pop
