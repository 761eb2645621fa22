#pragma once
// What a scene with friends hands the host to show: the album's cards, the lines of the "how
// friendship works" page and the names floated above characters. Plain records, shared by
// the Scene interface and the friends module.
#include <cstdint>
#include <string>
#include <vector>

namespace kumiro {

// What the album shows for one friend.
struct Card {
    std::string name;
    std::string what;
    std::string met;
    std::vector<std::string> facts;  // only the revealed ones
    std::string whereabouts;
    std::uint64_t id = 0;
    std::uint32_t level = 0;   // 0..4
    std::uint32_t hidden = 0;  // facts still to learn
    friend bool operator==(const Card&, const Card&) = default;
};

// One heading and its text on the page that explains friendship.
struct Hint {
    std::string heading;
    std::string text;
};

// A name floated above a character: the text is centred above (x, y).
struct Label {
    std::string text;
    double x = 0;
    double y = 0;
};
// How far above its point a label's text starts: the top row is round(y − LABEL_RISE).
inline constexpr double LABEL_RISE = 11;

}  // namespace kumiro
