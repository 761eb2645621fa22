#pragma once
// The pools that made-up species are drawn from: hue families with their colour words, body
// words, name prefixes and the pieces each family can wear. Shared by the species maker's
// sources only; the tables' order is part of the draw order, so a seed keeps its species.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/draw.hpp"
#include "core/reef/kinds.hpp"
#include "core/rng.hpp"

namespace kumiro::reef {

constexpr Rgb hex(std::uint32_t rgb) {
    return Rgb{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
               static_cast<std::uint8_t>(rgb)};
}

// ---- colours -------------------------------------------------------------------------------

struct HueFamily {
    double base = 0;  // degrees
    double weight = 1;
    std::array<std::string_view, 4> words;
};

inline constexpr std::array<HueFamily, 9> hue_families{{
    {52, 3.0, {"yellow", "lemon", "golden", "canary"}},
    {28, 2.0, {"orange", "tangerine", "flame", "apricot"}},
    {6, 1.2, {"red", "scarlet", "crimson", "cherry"}},
    {335, 1.2, {"pink", "rosy", "coral", "fuchsia"}},
    {280, 1.0, {"purple", "violet", "royal", "plum"}},
    {220, 3.0, {"blue", "azure", "sapphire", "cobalt"}},
    {182, 1.5, {"teal", "turquoise", "aqua", "lagoon"}},
    {130, 0.8, {"green", "jade", "lime", "emerald"}},
    {36, 1.0, {"sand", "bronze", "brown", "honey"}},
}};
// The sand family is duller and darker than the rest.
inline constexpr double sand_hue = 36;

inline constexpr std::array<std::string_view, 3> pale_words{"silver", "pearl", "grey"};
inline constexpr std::array<double, 4> accent_turns{180, 120, -120, 150};

// The colours a marvel wears instead of its palette's.
inline constexpr std::array<Rgb, 4> golden_colors{hex(0xf6c434), hex(0xfff4be), hex(0xecaa28),
                                                  hex(0xffe278)};
inline constexpr std::array<Rgb, 4> ghost_colors{hex(0xe2ecf6), hex(0xb4c8e2), hex(0xecf4fa),
                                                 hex(0xf6fafc)};

// ---- made-up fish --------------------------------------------------------------------------

struct WeightedRig {
    std::string_view rig;
    double weight = 1;
};
inline constexpr std::array<WeightedRig, 10> loner_rigs{{{"small", 3.0},
                                                         {"round", 2.5},
                                                         {"long", 2.0},
                                                         {"torpedo", 1.2},
                                                         {"box", 0.8},
                                                         {"puffer", 0.7},
                                                         {"tall", 1.0},
                                                         {"big", 0.8},
                                                         {"snout", 0.7},
                                                         {"tiny", 1.0}}};
// Small fish school most, so "small" is in twice.
inline constexpr std::array<std::string_view, 5> school_rigs{"small", "small", "long", "torpedo",
                                                             "round"};

// Torpedo shapes nearly always carry a forked tail.
inline constexpr std::array<std::string_view, 3> torpedo_tails{"crescent", "fork", "fork"};
inline constexpr std::array<std::string_view, 2> stubby_tails{"round", "fan"};
inline constexpr std::array<std::string_view, 6> tails{"fork", "round",    "lyre",
                                                       "fan",  "crescent", "pointed"};

inline constexpr std::array<std::string_view, 4> tall_dorsals{"long", "sail", "spiny", "pennant"};
inline constexpr std::array<std::string_view, 2> stubby_dorsals{"none", "low"};
inline constexpr std::array<std::string_view, 7> dorsals{"none",  "low",     "low", "sail",
                                                         "spiny", "pennant", "long"};

inline constexpr std::array<std::string_view, 12> patterns{"plain",   "stripes", "stripe", "bands",
                                                           "spots",   "mask",    "half",   "saddle",
                                                           "eyespot", "dots",    "netted", "lines"};

inline constexpr std::array<std::string_view, 2> eyes{"normal", "big"};

inline constexpr std::array<std::string_view, 8> prefixes{
    "little", "dusky", "royal", "painted", "regal", "midnight", "sunset", "harlequin"};

// Body words per fish rig, in the order of the ten fish rigs.
struct BodyWords {
    std::string_view rig;
    std::span<const std::string_view> words;
};
namespace body_words_detail {
inline constexpr std::array<std::string_view, 4> small{"damsel", "chromis", "anthias",
                                                       "demoiselle"};
inline constexpr std::array<std::string_view, 4> round{"tang", "butterflyfish", "surgeonfish",
                                                       "angelfish"};
inline constexpr std::array<std::string_view, 3> long_{"wrasse", "cardinalfish", "hogfish"};
inline constexpr std::array<std::string_view, 4> torpedo{"jack", "runner", "scad", "fusilier"};
inline constexpr std::array<std::string_view, 3> box{"boxfish", "cowfish", "trunkfish"};
inline constexpr std::array<std::string_view, 3> puffer{"puffer", "toby", "porcupinefish"};
inline constexpr std::array<std::string_view, 3> tall{"angelfish", "batfish", "bannerfish"};
inline constexpr std::array<std::string_view, 4> big{"grouper", "snapper", "sweetlips", "hind"};
inline constexpr std::array<std::string_view, 3> snout{"longnose", "forcepsfish", "beakfish"};
inline constexpr std::array<std::string_view, 3> tiny{"goby", "blenny", "dottyback"};
}  // namespace body_words_detail
inline constexpr std::array<BodyWords, 10> fish_body_words{{
    {"small", body_words_detail::small},
    {"round", body_words_detail::round},
    {"long", body_words_detail::long_},
    {"torpedo", body_words_detail::torpedo},
    {"box", body_words_detail::box},
    {"puffer", body_words_detail::puffer},
    {"tall", body_words_detail::tall},
    {"big", body_words_detail::big},
    {"snout", body_words_detail::snout},
    {"tiny", body_words_detail::tiny},
}};

// ---- made-up critters ----------------------------------------------------------------------

namespace slug_pool {
inline constexpr std::array<Rgb, 4> tips{hex(0xfafaf6), hex(0xfad63c), hex(0xfa8c32),
                                         hex(0x28283c)};  // a fifth choice is any bright hue
inline constexpr std::array<std::string_view, 5> patterns{"plain", "spots", "rim", "stripe",
                                                          "dots"};
inline constexpr std::array<std::string_view, 4> cerata{"none", "spikes", "frills", "bumps"};
inline constexpr std::array<std::string_view, 2> horns{"straight", "curly"};
inline constexpr std::array<std::string_view, 3> bodies{"sea slug", "nudibranch", "chromodoris"};
}  // namespace slug_pool

namespace crab_pool {
inline constexpr std::array<std::string_view, 4> patterns{"plain", "plain", "spots", "bands"};
inline constexpr std::array<std::string_view, 3> claws{"pinch", "big", "lopsided"};
inline constexpr std::array<std::string_view, 3> shells{"whelk", "round", "cone"};
inline constexpr std::array<std::string_view, 2> shrimps{"shrimp", "prawn"};
inline constexpr std::array<std::string_view, 4> crabs{"crab", "crab", "reef crab",
                                                       "decorator crab"};
}  // namespace crab_pool

namespace ray_pool {
inline constexpr std::array<std::string_view, 4> patterns{"plain", "spots", "rings", "dots"};
inline constexpr std::array<std::string_view, 2> tails{"whip", "short"};
}  // namespace ray_pool

namespace squid_pool {
inline constexpr std::array<std::string_view, 4> patterns{"plain", "bars", "spots", "zebra"};
}

namespace jelly_pool {
inline constexpr std::array<std::string_view, 4> bells{"dome", "flat", "tall", "bumpy"};
inline constexpr std::array<std::string_view, 4> tentacles{"long", "frilly", "short", "oral"};
}  // namespace jelly_pool

namespace eel_pool {
inline constexpr std::array<std::string_view, 4> patterns{"plain", "spots", "netted", "bands"};
}

namespace shark_pool {
inline constexpr std::array<std::string_view, 4> marks{"plain", "whitetip", "blacktip", "spots"};
}

namespace star_pool {
inline constexpr std::array<std::string_view, 3> arms{"five", "thin", "sun"};
inline constexpr std::array<std::string_view, 3> patterns{"plain", "spots", "bumps"};
}  // namespace star_pool

// ---- helpers shared by the maker's sources -------------------------------------------------

// One of the words, by a pick of 1 of N.
template <std::size_t N>
std::string_view pick_word(Rng& rng, const std::array<std::string_view, N>& words) {
    return words[rng.below(N)];
}

// What a weighted pick falls back to when rounding leaves the draw past the last entry.
enum class Fallback : std::uint8_t { First, Last };
// One draw u; r = u × (sum of weights); the first entry that brings r below zero.
std::size_t weighted_index(Rng& rng, std::span<const double> weights, Fallback fallback);

// The words joined with single blanks, leaving out empty words and any word already used,
// so a prefix can never repeat the colour word ("royal royal tang").
std::string join_words(std::initializer_list<std::string_view> words);

// A word of the hue family whose base hue is nearest to `hue` on the colour circle.
const HueFamily& nearest_hue_family(double hue);

// A made-up critter of a family other than `Fish`, before its temperament is drawn: name,
// colours, wear, rig and family. `rig` is already one of rig_names.
Kind made_up_critter(Rng& rng, Family family, std::string_view rig);

// A wear slot holding one piece at weight 1.
void wear_one(Wear& wear, std::string_view slot, std::string_view piece);

}  // namespace kumiro::reef
