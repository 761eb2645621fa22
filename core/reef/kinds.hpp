#pragma once
// Species of the reef. Nearly every creature belongs to a species made up on the spot by the
// `Maker`; about half the fish and some critters are real reef species from fixed tables. A
// `Kind` is everything the individuals of a species share, held by them through a shared
// handle: a school shares one. Species live as long as someone refers to them and come back
// only through friends, whose saved look carries the kind's JSON (`save` / `load`).
//
// Every draw comes from the reef's Rng in a fixed order, so one generator state always makes
// the same species.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/draw.hpp"
#include "core/json.hpp"
#include "core/rng.hpp"
#include "core/wardrobe.hpp"

namespace kumiro::reef {

enum class Family : std::uint8_t { Fish, Slug, Crab, Ray, Squid, Jelly, Eel, Shark, Star };
inline constexpr std::size_t family_count = 9;
// "Fish", "Slug", ... as stored in JSON.
std::string_view family_name(Family family);
std::optional<Family> family_from_name(std::string_view name);

enum class Marvel : std::uint8_t { Glowing, Golden, Ghost };
std::string_view marvel_name(Marvel marvel);

struct Temper {
    bool schools = false;
    double curious = 0.2;  // 0..1
    double shy = 0.3;      // 0..1
    bool territorial = false;
    bool grazer = false;
    bool percher = false;
    bool puffs = false;
    bool nocturnal = false;
    double speed = 1.0;
    friend bool operator==(const Temper&, const Temper&) = default;
};

// The 24 body rigs, the ten fish rigs first.
inline constexpr std::array<std::string_view, 24> rig_names{
    "small", "round", "long",   "torpedo", "box",    "puffer", "tall",  "big",
    "snout", "tiny",  "slug",   "crab",    "hermit", "shrimp", "sting", "eagle",
    "squid", "cuttle", "jelly", "moray",   "garden", "reef",   "hammer", "star"};
inline constexpr std::size_t fish_rig_count = 10;

struct Kind {
    std::string name;  // lower case, words separated by single blanks
    Temper temper;
    std::string rig;  // always one of rig_names
    Wear wear;        // slot -> (piece, weight), sorted by slot
    std::array<Rgb, 4> colors{};  // body, marking, fin, pale
    bool is_new = false;          // made up here (JSON "new"), not a preset
    std::optional<Marvel> marvel;
    Family family = Family::Fish;
    friend bool operator==(const Kind&, const Kind&) = default;

    // {"name", "family", "rig", "wear", "colors", "temper", "marvel", "new"}, in that order.
    [[nodiscard]] OrderedJson save() const;
    // Nothing for a malformed record, a missing field other than "marvel", or a rig that is
    // not one of rig_names.
    static std::optional<Kind> load(const Json& saved);
};

using KindRef = std::shared_ptr<const Kind>;

// A real species from the fixed tables.
struct Preset {
    std::string_view name;
    std::string_view rig;
    std::vector<std::pair<std::string_view, std::vector<std::pair<std::string_view, double>>>>
        parts;
    std::string_view temper;  // blank-separated words for temper_of
    double weight = 1.0;
    std::array<Rgb, 4> colors{};
    Family family = Family::Fish;
};

std::span<const Preset> fish_presets();
std::span<const Preset> critter_presets();

Temper temper_of(std::string_view words);
Kind from_preset(const Preset& preset);
// The word a pattern piece puts in a name ("bands" -> "banded"); empty for most pieces.
std::string_view pattern_word(std::string_view piece);
// HSL to RGB: hue in degrees (any value), saturation and lightness clamped to 0..1.
Rgb hsl(double hue, double saturation, double lightness);

struct Palette {
    std::string word;  // "violet", "silver", ...
    std::array<Rgb, 4> colors{};
};
Palette palette(Rng& rng, bool glow);

class Maker {
public:
    // A fish species for a new school or loner; `night` is whether it is night now.
    KindRef fish(Rng& rng, bool schools, bool night);
    // Always a made-up fish species.
    Kind new_fish(Rng& rng, bool schools, bool nocturnal);
    // A critter species of the family and rig.
    KindRef other(Rng& rng, Family family, std::string_view rig);

    [[nodiscard]] std::uint64_t made() const { return m_made; }

private:
    std::uint64_t m_made = 0;  // species made up in this run
};

}  // namespace kumiro::reef
