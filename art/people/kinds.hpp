#pragma once
// Who walks down the street: the residents, each drawn in their own colours, and the kinds
// of passer-by the street dresses from the wardrobe. One table feeds "sprites/people.json",
// the per-kind sheets and the previews.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "art/kit/colour.hpp"
#include "art/kit/picture.hpp"
#include "art/people/figure.hpp"

namespace kumiro::art::people {

struct Routine {
    std::string days;  // "weekday", "weekend", "daily"
    double from = 0, to = 0, chance = 0;
};

struct Profile {
    std::string age = "adult";
    bool female = false, dress = false, sport = false, suit = false;
};

// What the extra drawing of a resident is.
enum class Extra : std::uint8_t { none, cart, couple, child_seat };

struct KindArt {
    std::string name;
    bool named = false;
    std::string mode = "walk";
    double speed = 20, step = 2, likes = 0.5;
    bool kid = false, pets = false, talks = false, dog = false;
    std::vector<std::string> quirks, acts;
    std::vector<Routine> schedule;
    std::optional<std::string> companion;
    bool hand_low = false, hand_high = false;
    std::optional<Profile> palette;  // passers-by only
    std::optional<std::string> label;
    std::optional<Rig> rig;  // passers-by: the wardrobe rig that dresses them
    // Per wardrobe slot a fixed piece (one entry of weight 1) or weights.
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, double>>>> wear;
    double weight = 1.0;
    // How its own sheet is drawn.
    Rig body = Rig::walker;
    Build build = Build::adult;
    Choice look{};
    std::array<Rgba, 12> tints{};
    Extra extra = Extra::none;
    Choice look2{};  // the partner of a couple
    std::array<Rgba, 12> tints2{};
};

const std::vector<KindArt>& kinds();

// The frames of a kind's sheet: "stand", "stand1", "blink", its cycle and its acts' frames.
std::vector<std::string> kind_frames(const KindArt& k);

// One frame of a kind in full colour: a resident as itself, a passer-by as a grey mannequin.
Picture kind_frame(const KindArt& k, const std::string& frame);

// Neutral greys for the mannequins of passers-by.
std::array<Rgba, 12> mannequin_tints();

}  // namespace kumiro::art::people
