#pragma once
// Friend records shared by the scenes that keep a circle of friends.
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
};

}  // namespace kumiro
