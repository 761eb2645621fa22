/*
 * Chooses what a passer-by wears and in which colours. wear_of builds per-slot piece weights from
 * a kind's profile (kid, elder, female, suit, sport, riding, dog), and the kind's own wear
 * replaces whole slots. dress hands those weights to the wardrobe along with two callbacks: one
 * scales each weight by season for the month and hour, the other runs fit to reconcile clashing
 * pieces. pick_colours then fills a 12-slot colour array from the chosen top and dog breed, and
 * piece_of reads a slot's piece back out of a finished outfit.
 */
#include "core/street/dress.hpp"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace kumiro::street {
namespace {

// The enumerator values double as indexes into SeasonRule::by_season, so their order must match
// that array's winter, spring, summer, autumn order.
enum Season : std::size_t { Winter = 0, Spring, Summer, Autumn };

Season season_of(std::int32_t month) {
    // Wraps any month number into 1..12 first, so 0 becomes 12 (winter) and 13 becomes 1 (winter);
    // the double modulo keeps negative months from going negative.
    const std::int32_t m = ((month - 1) % 12 + 12) % 12 + 1;
    if (m == 12 || m <= 2) return Winter;
    if (m <= 5) return Spring;
    if (m <= 8) return Summer;
    return Autumn;
}

// Half-open range: 8.0 counts as day, 17.5 already as night.
bool daytime(double hour) { return hour >= 8.0 && hour < 17.5; }

// One seasonal multiplier per season for a single slot and piece; season applies it on top of the
// profile weights from default_wear.
struct SeasonRule {
    std::string_view slot;
    std::string_view piece;
    std::array<double, 4> by_season;  // winter, spring, summer, autumn
};

// A zero removes the piece for that season, as with coat, puffer, beanie and scarf in summer or
// yukata outside summer. Pieces with no rule here, such as "none" or "off", keep a multiplier of
// 1.
constexpr SeasonRule season_rules[] = {
    {"top", "coat", {4.0, 0.8, 0.0, 1.2}},
    {"top", "dress", {0.2, 1.0, 2.0, 0.8}},
    {"top", "puffer", {4.0, 0.2, 0.0, 0.5}},
    {"top", "tshirt", {0.05, 0.8, 3.0, 0.6}},
    {"top", "hoodie", {1.0, 1.0, 0.3, 1.2}},
    {"top", "yukata", {0.0, 0.0, 1.0, 0.0}},
    {"top", "sweater", {2.0, 1.2, 0.15, 1.6}},
    {"top", "cardigan", {2.0, 1.2, 0.15, 1.6}},
    {"hat", "sun", {0.05, 0.8, 3.0, 0.4}},
    {"hat", "straw", {0.05, 0.8, 3.0, 0.4}},
    {"hat", "beanie", {4.0, 0.4, 0.0, 1.0}},
    {"hat", "bucket", {0.5, 1.0, 1.6, 1.0}},
    {"mask", "on", {2.5, 1.8, 0.5, 1.0}},
    {"ears", "headphones", {1.5, 1.0, 0.8, 1.0}},
    {"socks", "on", {3.0, 1.0, 0.4, 1.5}},
    {"scarf", "on", {6.0, 0.4, 0.0, 1.2}},
    {"carry", "parasol", {0.1, 1.0, 3.0, 0.4}},
    {"carry", "ice_cream", {0.1, 1.0, 4.0, 0.6}},
    {"bottom", "shorts", {0.05, 0.7, 3.0, 0.5}},
    {"eyewear", "sunglasses", {0.4, 1.0, 2.5, 0.8}},
};

using Weights = std::vector<std::pair<std::string, double>>;

// What a profile wears in the slots its kind leaves open. Seasons are not considered here:
// `season` weighs every piece on top of these.
Wear default_wear(const Profile& p, bool kid, bool rides, bool dog) {
    // The profile flags are read in a fixed priority per slot: for top, suit wins over kid, then
    // sport, then elder, then female with dress. A suited kid therefore gets a suit top, and
    // bottoms follow the same order.
    const bool elder = p.age == "elder";
    const bool f = p.female;
    Wear w;

    // Hair is the exception to that order: kid, elder and female come before suit, so only a
    // suited adult man gets the suit hair weights.
    if (kid)
        w["hair"] = f ? Weights{{"bob", 2}, {"ponytail", 2}, {"long", 1}, {"short", 1}}
                      : Weights{{"short", 3}, {"crop", 2}};
    else if (elder)
        w["hair"] = f ? Weights{{"short", 2}, {"bob", 2}, {"bun", 2}}
                      : Weights{{"short", 2}, {"crop", 1}, {"bald", 2}};
    else if (f)
        w["hair"] = {{"bob", 2}, {"long", 2}, {"ponytail", 1.5}, {"bun", 1}, {"short", 1}};
    else if (p.suit)
        w["hair"] = {{"short", 3}, {"crop", 2}, {"bald", 0.3}};
    else
        w["hair"] = {{"short", 3}, {"crop", 2}, {"long", 0.3}, {"ponytail", 0.2}, {"bald", 0.3}};

    // A yukata is weighted zero for riders, so nobody on a bike or scooter draws one.
    if (p.suit)
        w["top"] = {{"suit", 2}, {"suit_tie", 3}};
    else if (kid)
        w["top"] = f ? Weights{{"tshirt", 3}, {"hoodie", 2}, {"sweater", 1}, {"puffer", 0.8},
                               {"dress", 0.8}}
                     : Weights{{"tshirt", 3}, {"hoodie", 2}, {"sweater", 1}, {"puffer", 0.8}};
    else if (p.sport)
        w["top"] = {{"tshirt", 3}, {"hoodie", 2}, {"puffer", 0.5}};
    else if (elder)
        w["top"] = {{"cardigan", 3}, {"sweater", 2}, {"shirt", 1.5}, {"coat", 1},
                    {"puffer", 0.5}, {"dress", f ? 0.5 : 0.0}};
    else if (f && p.dress)
        w["top"] = {{"dress", 3}, {"shirt", 1}, {"cardigan", 1}, {"tshirt", 1}, {"coat", 1},
                    {"puffer", 0.3}, {"yukata", rides ? 0.0 : 0.3}};
    else if (f)
        w["top"] = {{"tshirt", 2}, {"shirt", 2}, {"sweater", 1}, {"cardigan", 1}, {"hoodie", 1},
                    {"coat", 1}, {"puffer", 0.7}, {"dress", 0.6}, {"yukata", rides ? 0.0 : 0.15}};
    else
        w["top"] = {{"tshirt", 2}, {"shirt", 2}, {"hoodie", 1.5}, {"sweater", 1}, {"coat", 1},
                    {"puffer", 0.8}, {"cardigan", 0.3}, {"yukata", rides ? 0.0 : 0.1}};

    if (p.suit)
        w["bottom"] = {{"pants", 1}};
    else if (kid)
        w["bottom"] = f ? Weights{{"pants", 2}, {"shorts", 2}, {"skirt", 1.5}}
                        : Weights{{"pants", 2}, {"shorts", 2}};
    else if (p.sport)
        w["bottom"] = {{"shorts", 2}, {"pants", 2}};
    else if (f && p.dress)
        w["bottom"] = {{"skirt", 2}, {"long_skirt", 1}, {"pleated", 1}, {"pants", 1}};
    else if (elder)
        w["bottom"] = f ? Weights{{"pants", 2}, {"long_skirt", 2}, {"skirt", 0.5}}
                        : Weights{{"pants", 1}};
    else if (f)
        w["bottom"] = {{"pants", 3}, {"skirt", 1.5}, {"long_skirt", 1}, {"shorts", 0.8},
                       {"pleated", 0.3}};
    else
        w["bottom"] = {{"pants", 3}, {"shorts", 1.2}};

    // Riders get mostly "none" and no sun or straw hats at all, in line with the trailing comment.
    if (p.suit)
        w["hat"] = {{"none", 1}};
    else if (rides)
        w["hat"] = {{"none", 6}, {"cap", 1}, {"beanie", 0.6}};  // sun hats blow away
    else if (kid)
        w["hat"] = {{"none", 3}, {"cap", 2}, {"bucket", 1}, {"beanie", 0.6}, {"sun", 0.5},
                    {"straw", f ? 0.3 : 0.0}};
    else if (p.sport)
        w["hat"] = {{"none", 2}, {"cap", 2}, {"beanie", 0.6}};
    else if (elder)
        w["hat"] = f ? Weights{{"none", 2}, {"sun", 1}, {"beanie", 1}, {"bucket", 0.8}}
                     : Weights{{"none", 2}, {"cap", 1}, {"straw", 0.6}, {"beanie", 1},
                               {"bucket", 0.8}};
    else if (f)
        w["hat"] = {{"none", 6}, {"bucket", 0.6}, {"beanie", 0.6}, {"sun", 0.6}, {"straw", 0.3},
                    {"cap", 0.4}};
    else
        w["hat"] = {{"none", 6}, {"cap", 1.2}, {"bucket", 0.6}, {"beanie", 0.6},
                    {"straw", 0.15}};

    // A 5:1 weight means one adult in six, before season scales "on", starts with a mask.
    w["mask"] = kid ? Weights{{"off", 8}, {"on", 1}} : Weights{{"off", 5}, {"on", 1}};
    if (elder)
        w["ears"] = {{"none", 1}};
    else if (kid)
        w["ears"] = {{"none", 8}, {"headphones", 0.3}};
    else if (p.sport)
        w["ears"] = {{"none", 2}, {"headphones", 1}};
    else
        w["ears"] = {{"none", 6}, {"headphones", 1}};
    w["socks"] = elder ? Weights{{"off", 2}, {"on", 1}} : Weights{{"off", 3}, {"on", 1}};
    w["scarf"] = {{"off", 5}, {"on", 1}};

    // A dog forces the carry slot to the dog, and riders, sport and suit profiles carry nothing;
    // the other profiles share "none" with small odds for bags, flowers and the like.
    if (dog)
        w["carry"] = {{"dog", 1}};
    else if (rides || p.sport || p.suit)
        w["carry"] = {{"none", 1}};
    else if (kid)
        w["carry"] = {{"none", 6}, {"ice_cream", 1}, {"flowers", 0.2}};
    else if (elder)
        w["carry"] = {{"none", 5}, {"conbini_bag", 1}, {"negi", 0.8}, {"flowers", 0.5},
                      {"parasol", f ? 0.6 : 0.1}};
    else if (f)
        w["carry"] = {{"none", 7}, {"conbini_bag", 1}, {"parasol", 0.8}, {"ice_cream", 0.5},
                      {"negi", 0.4}, {"flowers", 0.4}};
    else
        w["carry"] = {{"none", 8}, {"conbini_bag", 1.2}, {"ice_cream", 0.4}, {"negi", 0.3},
                      {"flowers", 0.2}, {"parasol", 0.1}};

    if (p.suit)
        w["bag"] = {{"briefcase", 3}, {"shoulder", 1}, {"none", 0.5}};
    else if (kid)
        w["bag"] = {{"backpack", 2}, {"randoseru", 2}, {"none", 1}};
    else if (p.sport)
        w["bag"] = {{"none", 3}, {"backpack", 1}};
    else if (elder)
        w["bag"] = {{"none", 3}, {"shoulder", 1}, {"tote", 1}};
    else if (f)
        w["bag"] = {{"shoulder", 3}, {"tote", 2}, {"backpack", 1}, {"none", 1}};
    else
        w["bag"] = {{"none", 2}, {"backpack", 2}, {"shoulder", 1}, {"tote", 0.5},
                    {"briefcase", 0.5}};

    if (kid)
        w["eyewear"] = {{"none", 10}, {"glasses", 1}};
    else if (elder)
        w["eyewear"] = {{"none", 3}, {"glasses", 3}, {"sunglasses", 0.3}};
    else if (p.sport)
        w["eyewear"] = {{"none", 4}, {"sunglasses", 1.5}, {"glasses", 0.5}};
    else
        w["eyewear"] = {{"none", 6}, {"glasses", 2}, {"sunglasses", 0.6}};

    // The hold and dog slots follow the same dog flag as carry; fit re-derives hold and dog later
    // from whatever carry is actually chosen.
    w["hold"] = {{dog ? "leash" : "free", 1}};
    w["dog"] = dog ? Weights{{"shiba", 1}, {"corgi", 1}, {"poodle", 1}, {"dachshund", 1}}
                   : Weights{{"none", 1}};
    return w;
}

// Overwrites or adds the slot's piece in the chosen outfit.
void set(Chosen& chosen, const char* slot, const char* piece) { chosen[slot] = piece; }

// An unchosen slot reads as an empty view, which the checks in fit treat as "not that piece".
std::string_view get(const Chosen& chosen, std::string_view slot) {
    const auto it = chosen.find(std::string(slot));
    return it == chosen.end() ? std::string_view{} : std::string_view(it->second);
}

template <std::size_t N>
using Lst = std::array<std::string_view, N>;

// Each list is a set of hex colour strings that pick draws from uniformly. An entry listed twice
// is twice as likely, as the repeated first hair colour is.
constexpr Lst<7> complexion_list{"#f3d2b5", "#eac3a2", "#dcae8a", "#c99572",
                                 "#a87657", "#f6dcc4", "#e3b896"};
constexpr Lst<5> elder_hair_list{"#d8d4cc", "#b9b4ab", "#8f8a84", "#e9e6df", "#6b6560"};
constexpr Lst<4> bright_hair_list{"#b05a3c", "#c9a35a", "#5a4f7a", "#c97a8a"};
constexpr Lst<7> hair_list{"#2b2522", "#3a2c25", "#4a3426", "#6b4a33",
                           "#1f1c1c", "#8a5a3a", "#2b2522"};
constexpr Lst<3> sailor_list{"#f4f1ea", "#f4f1ea", "#eef2f6"};
constexpr Lst<7> yukata_list{"#2f3f6a", "#f4f1ea", "#e8a0b0", "#3d5a8a",
                             "#6a4a7a", "#e8e0c8", "#4a6a5a"};
constexpr Lst<7> puffer_list{"#2f3440", "#e8574a", "#3fa3d8", "#f2c84b",
                             "#5d6b45", "#f4f1ea", "#6b3a3a"};
constexpr Lst<7> coat_list{"#b08a5a", "#3b4150", "#6b6f78", "#2f3440",
                           "#5a4a40", "#8a3f3a", "#c8bca5"};
constexpr Lst<5> suit_list{"#2f3440", "#3b3f48", "#45484f", "#263040", "#4a4540"};
constexpr Lst<7> sport_top_list{"#e8574a", "#3fa3d8", "#f2c84b", "#5bc28a",
                                "#f07ab0", "#2f3440", "#f4f1ea"};
constexpr Lst<6> elder_top_list{"#8a7a6a", "#6b5a4a", "#a89880", "#5d6b5a", "#7a6a7a", "#c8bca5"};
constexpr Lst<9> winter_list{"#3b4a5e", "#6b3a3a", "#4e5b4a", "#8a7a6a", "#2f3540",
                             "#a24b3c", "#d9cdb8", "#5a4a6a", "#c8b8a0"};
constexpr Lst<9> spring_list{"#f2c6c8", "#e8e0c8", "#a9c7a0", "#9fb8d8", "#f4e6a8",
                             "#f4f1ea", "#c8b8e0", "#e8a87c", "#7fa6b8"};
constexpr Lst<9> summer_list{"#f4f1ea", "#8ec5e8", "#f2d36b", "#e86f5c", "#7cc4a4",
                             "#f0a6b8", "#3d6fa8", "#fbf8f0", "#c5e0a5"};
constexpr Lst<9> autumn_list{"#b5653a", "#8a6d3b", "#5d6b45", "#a8483c", "#d9b06a",
                             "#4e4a5a", "#c98d5a", "#e8dcc4", "#6b5a7a"};
constexpr Lst<3> sailor_collar_list{"#283458", "#2f3440", "#3b4a6a"};
constexpr Lst<3> suit_shirt_list{"#f4f1ea", "#dfe8f2", "#f4f1ea"};
constexpr Lst<4> shirt_list{"#f4f1ea", "#f2e3c8", "#dfe8f2", "#e8d0d0"};
constexpr Lst<4> sport_bottom_list{"#2f3440", "#3b4150", "#5a6a80", "#4a4a4a"};
constexpr Lst<8> plain_bottom_list{"#3b4150", "#2f3440", "#5a5048", "#7a6a55",
                                   "#4a5a70", "#c8bca5", "#6b6f78", "#5a6b4a"};
constexpr Lst<7> bright_bottom_list{"#8a3f4a", "#3e5a4a", "#d9c79a", "#3b4150",
                                    "#c8b8a0", "#5a4a6a", "#7a8aa0"};
constexpr Lst<5> shoes_list{"#2f3440", "#f4f1ea", "#6b5a50", "#3b3030", "#e8d0c0"};
constexpr Lst<5> kid_bag_list{"#e8574a", "#3fa3d8", "#f4f1ea", "#f2c84b", "#f07ab0"};
constexpr Lst<6> bag_list{"#3a302c", "#2b2b2e", "#6b4a33", "#e8e4dc", "#8a3f3a", "#4a5a70"};
constexpr Lst<8> hat_list{"#e8c547", "#f4f1ea", "#3b4a5e", "#c2463b",
                          "#7cc4a4", "#d9cdb8", "#2f3440", "#f0a6b8"};
constexpr Lst<9> accent_list{"#c2463b", "#e8a33c", "#5b8fd8", "#e86f9a", "#8fc75a",
                             "#f2d36b", "#9a6fd0", "#f4f1ea", "#e8574a"};
constexpr Lst<9> trim_list{"#7fa6b8", "#c86e5a", "#e8e4dc", "#5f7f74", "#3b4150",
                           "#e8c547", "#9fd0c8", "#f2a6a6", "#2f3440"};
constexpr Lst<4> corgi_list{"#d98a42", "#c87a3a", "#3a3230", "#b8834a"};
constexpr Lst<5> poodle_list{"#f2ece0", "#d9a06a", "#3a3434", "#a9a6a4", "#7a4a32"};
constexpr Lst<4> dachshund_list{"#8a4a2a", "#5a3020", "#c98a5a", "#2e2624"};
constexpr Lst<4> shiba_list{"#d9894a", "#d9894a", "#3a3230", "#b88a5a"};

// An empty list, as colours::dog returns for an unknown breed, yields a default Rgb without
// drawing from rng.
Rgb pick(Rng& rng, colours::List list) {
    if (list.empty()) return Rgb{};
    return colour_of(list[rng.below(list.size())]);
}

}  // namespace

namespace colours {
List complexion() { return complexion_list; }
List elder_hair() { return elder_hair_list; }
List bright_hair() { return bright_hair_list; }
List hair() { return hair_list; }
List sailor() { return sailor_list; }
List yukata() { return yukata_list; }
List puffer() { return puffer_list; }
List coat() { return coat_list; }
List suit() { return suit_list; }
List sport_top() { return sport_top_list; }
List elder_top() { return elder_top_list; }
// Only the top colour list follows the calendar; it uses the same season mapping as the wear
// weights, so month 12 and month 1 share winter_list.
List month_top(std::int32_t month) {
    switch (season_of(month)) {
        case Winter: return winter_list;
        case Spring: return spring_list;
        case Summer: return summer_list;
        case Autumn: break;
    }
    return autumn_list;
}
List sailor_collar() { return sailor_collar_list; }
List suit_shirt() { return suit_shirt_list; }
List shirt() { return shirt_list; }
List sport_bottom() { return sport_bottom_list; }
List plain_bottom() { return plain_bottom_list; }
List bright_bottom() { return bright_bottom_list; }
List shoes() { return shoes_list; }
List kid_bag() { return kid_bag_list; }
List bag() { return bag_list; }
List hat() { return hat_list; }
List accent() { return accent_list; }
List trim() { return trim_list; }
// Any breed other than these four, including "none", gets an empty list, which leaves slot 11 at
// Rgb{} in pick_colours.
List dog(std::string_view breed) {
    if (breed == "corgi") return corgi_list;
    if (breed == "poodle") return poodle_list;
    if (breed == "dachshund") return dachshund_list;
    if (breed == "shiba") return shiba_list;
    return {};
}
}  // namespace colours

// Returns the first rule matching both slot and piece, or 1 when none matches. Example: hat
// "straw" in July at 20:00 is summer 3.0, then times 0.1 at night, giving 0.3.
double season(std::string_view slot, std::string_view piece, std::int32_t month, double hour) {
    const Season s = season_of(month);
    for (const SeasonRule& rule : season_rules) {
        if (rule.slot != slot || rule.piece != piece) continue;
        double w = rule.by_season[s];
        // From 16:30 on a summer day a yukata jumps to 6.0 regardless of its rule. The night
        // checks below never touch yukata, so it stays 6.0 after dark.
        if (slot == "top" && piece == "yukata" && s == Summer && hour >= 16.5) w = 6.0;
        // These checks only run once a rule matched, so a "sun" piece in another slot is
        // unaffected. Parasols are removed entirely at night rather than scaled down.
        if (!daytime(hour)) {
            if (piece == "sun" || piece == "straw") w *= 0.1;
            if (piece == "parasol") w = 0.0;
            if (piece == "sunglasses") w *= 0.05;
        }
        return w;
    }
    return 1.0;
}

// Runs after the wardrobe has picked every slot and rewrites pieces that clash. The top decides
// the bottom first, then hat against headphones, the bag against the top, and finally carry
// decides mask, hold and dog.
void fit(Chosen& chosen) {
    // The top is copied into a string before any slot is rewritten; bottom is only read before the
    // rewrites that depend on it.
    const std::string top(get(chosen, "top"));
    const std::string_view bottom = get(chosen, "bottom");
    // Suits keep pants or skirts but not shorts or long skirts, dresses take a skirt instead of
    // pants or shorts, and a sailor top always ends up with a skirt or pleated bottom.
    if (top == "suit" || top == "suit_tie") {
        if (bottom == "shorts" || bottom == "long_skirt") set(chosen, "bottom", "pants");
    } else if (top == "dress") {
        if (bottom == "pants" || bottom == "shorts") set(chosen, "bottom", "skirt");
    } else if (top == "yukata") {
        set(chosen, "bottom", "long_skirt");
        set(chosen, "socks", "off");
        if (get(chosen, "bag") == "backpack") set(chosen, "bag", "none");
    } else if (top == "sailor") {
        if (bottom != "skirt" && bottom != "pleated") set(chosen, "bottom", "pleated");
    }

    const std::string_view hat = get(chosen, "hat");
    // Any real hat wins over headphones; an empty or "none" hat leaves the ears alone.
    if (!hat.empty() && hat != "none" && get(chosen, "ears") == "headphones")
        set(chosen, "ears", "none");
    // A briefcase survives only with suit, suit_tie, shirt or coat tops; with anything else the
    // bag becomes "none".
    if (get(chosen, "bag") == "briefcase" && top != "suit" && top != "suit_tie" &&
        top != "shirt" && top != "coat")
        set(chosen, "bag", "none");

    const std::string carry(get(chosen, "carry"));
    if (carry == "ice_cream" && get(chosen, "mask") == "on") set(chosen, "mask", "off");
    // With no carry chosen, hold and dog keep whatever the wardrobe gave them. Otherwise hold is
    // "leash" exactly when carrying a dog, and any other carry clears the breed to "none".
    if (!carry.empty()) {
        set(chosen, "hold", carry == "dog" ? "leash" : "free");
        if (carry != "dog") set(chosen, "dog", "none");
    }
}

// A kind without a palette dresses as a default Profile. Being a kid or walking a dog can come
// from the kind's flags or from its profile and wear.
Wear wear_of(const Kind& kind) {
    const Profile profile = kind.palette.value_or(Profile{});
    const bool kid = kind.kid || profile.age == "kid";
    const auto carry = kind.wear.find("carry");
    // A kind that only lists "dog" among its carry weights still counts as having a dog, so
    // default_wear gives it a leash and a breed.
    const bool dog = kind.dog || (carry != kind.wear.end() && carry->second.contains("dog"));
    Wear wear = default_wear(profile, kid, !kind.walks(), dog);
    // Slots the kind lists replace the default weights wholesale instead of merging with them;
    // slots it leaves out keep the profile defaults.
    for (const auto& [slot, weights] : kind.wear)
        wear[slot] = Weights(weights.begin(), weights.end());
    return wear;
}

// The month and hour are captured by the weighting callback, so the same kind dresses differently
// by season and time of day; fit is passed as the final pass over the chosen slots.
Outfit dress(const Wardrobe& wardrobe, Rng& rng, const Kind& kind, std::int32_t month,
             double hour) {
    const Wear wear = wear_of(kind);
    return wardrobe.choose(
        rng, kind.rig.value_or(""), wear,
        [month, hour](std::string_view slot, std::string_view piece, double weight) {
            return weight * season(slot, piece, month, hour);
        },
        [](Chosen& chosen) { fit(chosen); });
}

// Maps a slot name to the index of its dimension in the wardrobe, then reads the outfit's choice
// at that index. A missing dimension or an out-of-range choice gives an empty view.
std::string_view piece_of(const Wardrobe& wardrobe, const Outfit& outfit,
                          std::string_view slot) {
    for (std::size_t d = 0; d < wardrobe.dims.size(); ++d) {
        const Dimension& dim = wardrobe.dims[d];
        if (dim.name != slot) continue;
        // An outfit whose choice list is shorter than the wardrobe's dimensions reads as choice 0
        // for the rest. For example, with dims {hair, top} and choice {2}, top reads
        // dims[1].choices[0].
        const std::uint32_t choice = d < outfit.choice.size() ? outfit.choice[d] : 0;
        return choice < dim.choices.size() ? std::string_view(dim.choices[choice])
                                           : std::string_view{};
    }
    return {};
}

// Slot meanings follow from the picks: 1 skin, 2 hair, 3 top, 4 shirt or collar, 5 bottom, 6
// shoes, 7 bag, 8 hat, 9 accent, 10 trim, 11 dog. Every slot is drawn even if the outfit never
// shows it, in this fixed order, so adding or moving a pick shifts the rng draws every later slot
// gets.
std::array<Rgb, 12> pick_colours(Rng& rng, const Profile& profile, std::int32_t month,
                                 std::string_view top, std::string_view dog) {
    namespace c = colours;
    const bool elder = profile.age == "elder";
    // Kid-ness here comes from the profile's age alone, not from the kind's kid flag that wear_of
    // also honours.
    const bool kid = profile.age == "kid";
    const bool suited = profile.suit || top == "suit" || top == "suit_tie";
    std::array<Rgb, 12> out{};  // all white; slot 0 stays so

    out[1] = pick(rng, c::complexion());
    if (elder)
        out[2] = pick(rng, c::elder_hair());
    else
        out[2] = rng.chance(0.08) ? pick(rng, c::bright_hair()) : pick(rng, c::hair());

    // The top piece picks the colour list first. A suited profile only reaches the suit list when
    // the top is none of sailor, yukata, puffer or coat; elders use their own list half the time,
    // and everyone else uses the season's list.
    if (top == "sailor")
        out[3] = pick(rng, c::sailor());
    else if (top == "yukata")
        out[3] = pick(rng, c::yukata());
    else if (top == "puffer")
        out[3] = pick(rng, c::puffer());
    else if (top == "coat")
        out[3] = pick(rng, c::coat());
    else if (suited)
        out[3] = pick(rng, c::suit());
    else if (profile.sport)
        out[3] = pick(rng, c::sport_top());
    else if (elder && rng.chance(0.5))
        out[3] = pick(rng, c::elder_top());
    else
        out[3] = pick(rng, c::month_top(month));

    if (top == "sailor")
        out[4] = pick(rng, c::sailor_collar());
    else
        out[4] = pick(rng, suited ? c::suit_shirt() : c::shirt());

    // One-piece looks reuse an earlier slot so the bottom matches: sailor bottoms take the collar
    // colour, while dresses, yukata and suits take the top colour. No rng draw is spent in those
    // cases.
    if (top == "sailor")
        out[5] = out[4];
    else if (profile.dress || top == "dress" || top == "yukata" || suited)
        out[5] = out[3];
    else if (profile.sport)
        out[5] = pick(rng, c::sport_bottom());
    else if (profile.female)
        out[5] = rng.chance(0.6) ? pick(rng, c::plain_bottom()) : pick(rng, c::bright_bottom());
    else
        out[5] = pick(rng, c::plain_bottom());

    out[6] = pick(rng, c::shoes());
    out[7] = pick(rng, kid ? c::kid_bag() : c::bag());
    out[8] = pick(rng, c::hat());
    out[9] = pick(rng, c::accent());
    out[10] = pick(rng, c::trim());
    // The breed string comes from the caller; with no dog it is typically "none", which leaves
    // this slot at Rgb{}.
    out[11] = pick(rng, c::dog(dog));
    return out;
}

}  // namespace kumiro::street
