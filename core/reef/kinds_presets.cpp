// The real reef species: about half the fish and some critters are one of these.
#include <vector>

#include "core/reef/kinds_words.hpp"

namespace kumiro::reef {

namespace {

using Pieces = std::vector<std::pair<std::string_view, double>>;
using Parts = decltype(Preset::parts);

// Tail, dorsal, pattern and, where given, eye: the slots every fish preset fills in that order.
Parts fish_parts(Pieces tail, Pieces dorsal, Pieces pattern, Pieces eye = {}) {
    // The three fixed slots go in first, so every fish preset lists tail, dorsal and pattern in
    // that order. The piece lists are taken by value and moved in, so the braced lists at the call
    // sites are consumed here. Each piece carries a weight, as in {{"plain", 3}, {"half", 1}} for
    // the blue chromis pattern.
    Parts parts{
        {"tail", std::move(tail)}, {"dorsal", std::move(dorsal)}, {"pattern", std::move(pattern)}};
    // An eye slot exists only when the preset names one. The cardinalfish passes {{"big", 1}} and
    // gets four slots, while the blue chromis passes nothing and keeps three. An empty list is
    // never stored as an empty eye slot.
    if (!eye.empty()) parts.emplace_back("eye", std::move(eye));
    return parts;
}

// The family is fixed to Fish and the caller gives the weight. Each of the four colours is written
// as 0xRRGGBB and split by hex(): 0x60b0e8 shifted right by 16 gives 0x60, shifted by 8 and cut to
// a byte gives 0xb0, and cut to a byte alone gives 0xe8.
Preset fish(std::string_view name, std::string_view rig, std::string_view temper, double weight,
            Parts parts, std::array<std::uint32_t, 4> colors) {
    // The braced order must follow the member order of Preset: name, rig, parts, temper, weight,
    // colours, family. This function takes temper before weight, and critter() takes family before
    // temper. Neither argument order matches the struct, so a change to Preset's members must be
    // mirrored in both builders.
    return Preset{
        name,        rig,    std::move(parts),
        temper,      weight, {hex(colors[0]), hex(colors[1]), hex(colors[2]), hex(colors[3])},
        Family::Fish};
}

// Critters get no fish_parts: each call spells out its own slots (shell, claws, bell, tentacles,
// marks, arms, pattern, tail) in whatever order it lists them. The weight is not a parameter and
// is always 1.0.
Preset critter(std::string_view name, std::string_view rig, Family family, std::string_view temper,
               Parts parts, std::array<std::uint32_t, 4> colors) {
    // The weight sits in the same aggregate position as in fish(); only the family comes from the
    // caller.
    return Preset{name,   rig, std::move(parts),
                  temper, 1.0, {hex(colors[0]), hex(colors[1]), hex(colors[2]), hex(colors[3])},
                  family};
}

// The list holds twenty-eight fish. Every rig is one of the ten fish rigs of loner_rigs, and every
// tail, dorsal, pattern and eye piece also appears in the header's tails, dorsals, patterns and
// eyes pools. Presets and made-up fish therefore share one vocabulary of rigs and pieces. Tempers
// are several words separated by blanks, as in "curious slow night".
std::vector<Preset> make_fish_presets() {
    // The vector is built from a braced initializer list, whose elements are const, so each Preset
    // is copied into the vector rather than moved.
    return {
        fish("blue chromis", "small", "school", 3.0,
             fish_parts({{"fork", 1}}, {{"low", 1}}, {{"plain", 3}, {"half", 1}}),
             {0x60b0e8, 0x3a76c8, 0x82c8f0, 0xc4e8f6}),
        fish("anthias", "small", "school", 3.0,
             fish_parts({{"lyre", 2}, {"fork", 1}}, {{"sail", 1}, {"low", 1}},
                        {{"plain", 2}, {"stripes", 1}}),
             {0xf48cac, 0xfac878, 0xfaba6e, 0xfad4de}),
        fish("sergeant major", "small", "school", 2.0,
             fish_parts({{"fork", 1}}, {{"spiny", 1}, {"low", 1}}, {{"bands", 1}}),
             {0xd6e296, 0x282e40, 0xc8d48c, 0xeef2d6}),
        fish("cardinalfish", "long", "school night", 1.5,
             fish_parts({{"fork", 1}}, {{"spiny", 1}}, {{"stripes", 1}}, {{"big", 1}}),
             {0xec7864, 0xfcecdc, 0xf09682, 0xfacab6}),
        fish("bluefin trevally", "torpedo", "school fast", 1.5,
             fish_parts({{"crescent", 1}}, {{"low", 1}}, {{"plain", 1}, {"dots", 1}}),
             {0xa0b2c4, 0x3c78c8, 0x468cdc, 0xdee6ee}),
        fish("bigeye scad", "torpedo", "school night", 1.0,
             fish_parts({{"fork", 1}}, {{"low", 1}}, {{"stripe", 1}}, {{"big", 1}}),
             {0xb0bec8, 0xe6c850, 0xc8be78, 0xe6ecf0}),
        fish("yellow tang", "round", "grazer", 3.0,
             fish_parts({{"fan", 1}}, {{"sail", 1}}, {{"plain", 1}}),
             {0xf6d43c, 0xfaec8c, 0xf0c428, 0xfae25c}),
        fish("clownfish", "small", "territorial shy", 3.0,
             fish_parts({{"round", 1}}, {{"low", 1}, {"spiny", 1}}, {{"bands", 1}}),
             {0xf28428, 0xfcfcf6, 0xe86e1e, 0xf6a250}),
        fish("butterflyfish", "round", "grazer", 3.0,
             fish_parts({{"fan", 1}, {"round", 1}}, {{"low", 1}},
                        {{"mask", 2}, {"stripes", 1}, {"eyespot", 1}}),
             {0xfcf0c8, 0x242432, 0xf6ce46, 0xfcf6de}),
        fish("wrasse", "long", "curious", 2.5,
             fish_parts({{"round", 1}, {"lyre", 1}}, {{"low", 1}}, {{"stripes", 2}, {"spots", 1}}),
             {0x46bea0, 0xf080be, 0xe6b446, 0xace6ca}),
        fish("cleaner wrasse", "long", "curious", 1.5,
             fish_parts({{"round", 1}}, {{"long", 1}}, {{"stripe", 1}}),
             {0x609ce8, 0x181a28, 0x5082e2, 0xdeecfa}),
        fish("moorish idol", "round", "", 1.5,
             fish_parts({{"fork", 1}}, {{"pennant", 1}}, {{"bands", 1}}),
             {0xfaf8ec, 0x1e1e2a, 0xf6d240, 0xfafaf0}),
        fish("mandarinfish", "long", "shy slow", 0.4,
             fish_parts({{"round", 1}}, {{"sail", 1}}, {{"netted", 1}}),
             {0x3c78de, 0xf08c32, 0xe65c3c, 0x5ca2e8}),
        fish("regal angelfish", "tall", "slow", 1.0,
             fish_parts({{"round", 1}}, {{"long", 1}}, {{"bands", 1}}),
             {0xf6aa3c, 0x3c50aa, 0xfac85a, 0xfad68c}),
        fish("lionfish", "tall", "curious slow night", 0.8,
             fish_parts({{"fan", 1}}, {{"spiny", 1}}, {{"lines", 1}}),
             {0xbc4a40, 0xfaece2, 0xde7e70, 0xf0ccc2}),
        fish("porcupine puffer", "puffer", "puffs slow curious", 1.2,
             fish_parts({{"round", 1}}, {{"none", 1}}, {{"spots", 1}}, {{"big", 1}}),
             {0xd4c08e, 0x463c32, 0xc8b482, 0xf4ecd6}),
        fish("yellow boxfish", "box", "slow curious", 1.2,
             fish_parts({{"round", 1}}, {{"none", 1}}, {{"dots", 1}}),
             {0xfad632, 0x1e1e28, 0xf0be28, 0xfae678}),
        fish("spotted boxfish", "box", "slow", 0.6,
             fish_parts({{"round", 1}}, {{"none", 1}}, {{"dots", 1}}),
             {0x2c3260, 0xfafafa, 0x404a7c, 0xdeca8e}),
        fish("longnose butterflyfish", "snout", "grazer", 1.2,
             fish_parts({{"fan", 1}}, {{"long", 1}}, {{"mask", 1}}),
             {0xfadc32, 0x1e1e28, 0xf0c828, 0xfcf0aa}),
        fish("coral grouper", "big", "curious slow", 0.8,
             fish_parts({{"round", 1}}, {{"long", 1}}, {{"dots", 1}}),
             {0xd4483e, 0x78befa, 0xc83e34, 0xe87066}),
        fish("barracuda", "torpedo", "curious slow", 0.6,
             fish_parts({{"fork", 1}}, {{"low", 1}}, {{"bands", 1}, {"plain", 1}}),
             {0xaabac4, 0x3c4654, 0x96aab4, 0xe4eaee}),
        fish("goby", "tiny", "percher shy", 2.0,
             fish_parts({{"round", 1}}, {{"low", 1}}, {{"spots", 1}, {"stripes", 1}}),
             {0xece2c8, 0xdc783c, 0xe6c896, 0xf8f0e0}),
        fish("blenny", "tiny", "percher curious", 1.5,
             fish_parts({{"round", 1}}, {{"long", 1}}, {{"dots", 1}, {"bands", 1}}),
             {0x968c6e, 0x3c3832, 0x8c8264, 0xdcd2b4}),
        fish("squirrelfish", "small", "night shy", 1.0,
             fish_parts({{"fork", 1}}, {{"spiny", 1}}, {{"stripes", 1}}, {{"big", 1}}),
             {0xde4640, 0xfae8e2, 0xe66050, 0xf6b4aa}),
        fish("parrotfish", "big", "grazer", 1.0,
             fish_parts({{"crescent", 1}, {"round", 1}}, {{"long", 1}},
                        {{"half", 1}, {"netted", 1}}),
             {0x54c0ac, 0xf084b6, 0x48acca, 0xcae8ca}),
        fish("flame angelfish", "round", "shy", 0.8,
             fish_parts({{"round", 1}}, {{"long", 1}}, {{"lines", 1}}),
             {0xf0522a, 0x1e1e28, 0x3c3cc8, 0xfa8e3e}),
        fish("damselfish", "small", "territorial", 2.0,
             fish_parts({{"fork", 1}}, {{"low", 1}}, {{"plain", 1}, {"half", 1}}),
             {0x485cca, 0xfad63c, 0x3e52c0, 0x7a8ee8}),
        fish("sweetlips", "big", "slow", 0.5,
             fish_parts({{"round", 1}}, {{"long", 1}}, {{"stripes", 1}, {"spots", 1}}),
             {0xf0ecd2, 0x282832, 0xf6d65a, 0xfaf6e8}),
    };
}

// The list holds twenty-two critters spread over seven families: Crab, Ray, Squid, Jelly, Eel,
// Shark and Star. Each piece word, such as the shells, jelly bells, shark marks and star arms,
// also appears in the matching family pool of kinds_words.hpp. Several morays and reef sharks
// share a rig and differ only in a single slot and their colours.
std::vector<Preset> make_critter_presets() {
    return {
        critter("cleaner shrimp", "shrimp", Family::Crab, "", {{"pattern", {{"plain", 1}}}},
                {0xf4ce46, 0xd62c2c, 0xecbe50, 0xfafaf6}),
        critter(
            "red hermit crab", "hermit", Family::Crab, "",
            {{"shell", {{"whelk", 1}, {"round", 1}, {"cone", 1}}}, {"claws", {{"lopsided", 1}}}},
            {0xd63e32, 0xf0dcc8, 0xe2503c, 0xe8d6be}),
        critter("red crab", "crab", Family::Crab, "",
                {{"claws", {{"pinch", 1}, {"big", 1}}}, {"pattern", {{"plain", 2}, {"spots", 1}}}},
                {0xe2683e, 0xfac8a0, 0xf08a52, 0xfafafa}),
        critter("blue-spotted stingray", "sting", Family::Ray, "shy",
                {{"pattern", {{"spots", 1}}}, {"tail", {{"whip", 1}}}},
                {0xc0aa78, 0x468ce6, 0xaa9668, 0xfafafa}),
        critter("spotted eagle ray", "eagle", Family::Ray, "",
                {{"pattern", {{"dots", 1}, {"rings", 1}}}, {"tail", {{"whip", 1}}}},
                {0x2c3454, 0xf0f0ec, 0x3c4668, 0xfafafa}),
        critter("reef squid", "squid", Family::Squid, "night curious",
                {{"pattern", {{"spots", 1}, {"plain", 1}}}},
                {0xdec4aa, 0xa0645a, 0xecd6c4, 0xfafafa}),
        critter("cuttlefish", "cuttle", Family::Squid, "curious",
                {{"pattern", {{"zebra", 1}, {"bars", 1}}}},
                {0xac9678, 0x504038, 0xd6c8aa, 0xfafafa}),
        critter("moon jelly", "jelly", Family::Jelly, "",
                {{"bell", {{"dome", 1}}}, {"tentacles", {{"short", 1}}}},
                {0xd6e6f6, 0xbea0dc, 0xe2ecfa, 0xfafafa}),
        critter("sea nettle", "jelly", Family::Jelly, "",
                {{"bell", {{"flat", 1}}}, {"tentacles", {{"oral", 1}, {"frilly", 1}}}},
                {0xf0b46e, 0xbe5a46, 0xf6d2a0, 0xfafafa}),
        critter("purple-striped jelly", "jelly", Family::Jelly, "",
                {{"bell", {{"bumpy", 1}}}, {"tentacles", {{"long", 1}, {"oral", 1}}}},
                {0xe4c4ec, 0x824696, 0xc896dc, 0xfafafa}),
        critter("green moray", "moray", Family::Eel, "curious", {{"pattern", {{"plain", 1}}}},
                {0x608c48, 0x466e3c, 0x6e9c50, 0x96b46e}),
        critter("zebra moray", "moray", Family::Eel, "shy", {{"pattern", {{"bands", 1}}}},
                {0x423432, 0xf0e8d6, 0x50403c, 0x78645a}),
        critter("honeycomb moray", "moray", Family::Eel, "curious", {{"pattern", {{"netted", 1}}}},
                {0xecd282, 0x503c28, 0xdcbe6e, 0xf4e6b4}),
        critter("spotted garden eel", "garden", Family::Eel, "shy", {{"pattern", {{"spots", 1}}}},
                {0xe2e2d2, 0x464650, 0xd2d2c4, 0xf0f0e6}),
        critter("splendid garden eel", "garden", Family::Eel, "shy", {{"pattern", {{"bands", 1}}}},
                {0xf49646, 0xfce678, 0xf08c3c, 0xfac88c}),
        critter("whitetip reef shark", "reef", Family::Shark, "", {{"marks", {{"whitetip", 1}}}},
                {0x7c8692, 0xf4f4f0, 0x747e8a, 0xe8eaec}),
        critter("blacktip reef shark", "reef", Family::Shark, "", {{"marks", {{"blacktip", 1}}}},
                {0x969284, 0x24242c, 0x8c887a, 0xeceae4}),
        critter("hammerhead", "hammer", Family::Shark, "", {{"marks", {{"plain", 1}}}},
                {0x78848c, 0x646e78, 0x707c84, 0xe2e6e8}),
        critter("leopard shark", "reef", Family::Shark, "", {{"marks", {{"spots", 1}}}},
                {0xceba8c, 0x46382e, 0xc4b082, 0xf0e8d2}),
        critter("red sea star", "star", Family::Star, "",
                {{"arms", {{"five", 1}}}, {"pattern", {{"bumps", 1}, {"plain", 1}}}},
                {0xd64034, 0xfad6be, 0xd64034, 0xfafafa}),
        critter("blue sea star", "star", Family::Star, "",
                {{"arms", {{"thin", 1}}}, {"pattern", {{"plain", 1}}}},
                {0x4678dc, 0x96befa, 0x4678dc, 0xfafafa}),
        critter("sunflower star", "star", Family::Star, "",
                {{"arms", {{"sun", 1}}}, {"pattern", {{"spots", 1}}}},
                {0xf08c50, 0xfac88c, 0xf08c50, 0xfafafa}),
    };
}

}  // namespace

// The fish list is built once, on the first call, into a function-local static. C++ makes that
// first initialisation happen exactly once even if several threads call at the same time.
std::span<const Preset> fish_presets() {
    // The returned span views this static vector, which lives until program exit, so callers may
    // keep the span; the vector is never changed after it is built.
    static const std::vector<Preset> presets = make_fish_presets();
    return presets;
}

// Built lazily on the first call, just like fish_presets(), and independent of it; neither list
// depends on the other being built first.
std::span<const Preset> critter_presets() {
    static const std::vector<Preset> presets = make_critter_presets();
    return presets;
}

}  // namespace kumiro::reef
