#pragma once
// The welcome: on the very first start, a few gentle notes one after another, in the scene's
// own notes, saying how to play with Kumiro, make friends and find the menu and keys. Each
// waits until no other note is up and a moment has passed, so the welcome never holds back
// what the scene has to say and never piles notes up. Later starts have no welcome at all.
// The shell asks `next` once per frame with the time in seconds.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace kumiro {

struct WelcomeNote {
    std::string_view scene;  // the scene key it is about; empty: any scene
    std::string_view text;
};

inline constexpr std::array<WelcomeNote, 4> WELCOME_NOTES = {{
    {"street", "Hold the mouse on Kumiro to pet her."},
    {"street", "Hold the mouse on the street to dangle a feather for her."},
    {"street", "Double-click a neighbour to make a friend. F opens the album."},
    {"", "Right-click for the menu. Press ? for every key."},
}};

inline constexpr double WELCOME_FIRST_AFTER = 2.5;  // seconds to look at the scene first
inline constexpr double WELCOME_PAUSE = 1.0;        // seconds between one note and the next

class Welcome {
public:
    Welcome() = default;  // no welcome
    Welcome(bool first_start, double now);

    // The note to show now, if one is due. `scene` is the key of the scene shown; `quiet` is
    // whether nothing covers a note's place (no note up or waiting, no album open). A note
    // about another scene than the one shown is passed over for good.
    std::optional<std::string_view> next(double now, std::string_view scene, bool quiet);
    [[nodiscard]] bool done() const { return m_next >= WELCOME_NOTES.size(); }

private:
    std::size_t m_next = WELCOME_NOTES.size();
    std::optional<double> m_quiet_since;  // when the notes last fell quiet
    double m_wait = WELCOME_FIRST_AFTER;
};

}  // namespace kumiro
