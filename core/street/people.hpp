#pragma once
// The people file, "sprites/people.json": every kind of townsperson, residents with their
// routines and passers-by dressed from parts. Read with the strict reader of core/json.hpp:
// one `read_value` per record; errors come back as "people.json: " and the reader's message.
//
//   {"kinds": [{
//     "name": "salaryman",            also names the kind's sheet, "sprites/people_{name}.json"
//     "named": true,                  a resident: comes by on its schedule, never at random
//     "mode": "walk",                 "walk" for walkers; anything else ("bike", "escooter",
//                                     "scooter") rides
//     "speed": 26, "step": 3.5,       pixels per second; pixels per frame of the 8-frame cycle
//     "height": 30, "likes": 0.7,     figure height; how much this kind likes Kumiro (0..1)
//     "kid": false, "pets": true, "talks": true, "dog": false,
//     "quirks": ["phone_bow"],        little moments, played once on screen
//     "acts": ["wave", "bow", "phone_bow"],
//     "schedule": [{"days": "weekday", "from": 7.5, "to": 8.75, "chance": 0.8}],
//     "companion": null,              optional: a kind that always comes along, 26 px behind
//     "hands": {"low": [11, -9], "high": [12, -20]},   optional: hand positions for petting
//     "template": false,              optional: colours generated per person (else all white)
//     "palette": {"age": "adult", "female": false, "dress": false, "sport": false,
//                 "suit": true},      optional: the profile colours and clothes are picked by
//     "label": "salaryman",           optional
//     "rig": null,                    optional: the wardrobe rig to dress this kind with
//     "wear": {"top": "suit",         optional: per wardrobe slot a fixed piece, or
//              "hat": {"none": 3, "cap": 1}},   piece weights
//     "weight": 1.0                   optional: relative chance among random spawns
//   }]}
#include <array>
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets.hpp"
#include "core/draw.hpp"
#include "core/json.hpp"
#include "core/scene.hpp"

namespace kumiro::street {

struct Slot {
    std::string days;  // "weekday", "weekend", anything else: every day
    double from = 0;
    double to = 0;
    double chance = 0;
};

struct Profile {
    std::string age = "adult";  // "kid", "adult", "elder"
    bool female = false;
    bool dress = false;
    bool sport = false;
    bool suit = false;
};

struct Hands {
    std::optional<std::array<double, 2>> low;
    std::optional<std::array<double, 2>> high;
};

struct Kind {
    std::string name;
    bool named = false;
    std::string mode;
    double speed = 0;
    double step = 0;
    double height = 0;
    double likes = 0;
    bool kid = false;
    std::vector<std::string> quirks;
    std::vector<Slot> schedule;
    std::optional<std::string> companion;
    bool pets = false;
    bool talks = false;
    bool dog = false;
    std::vector<std::string> acts;
    Hands hands;
    bool templated = false;  // "template" in the file
    std::optional<Profile> palette;
    std::optional<std::string> label;
    std::optional<std::string> rig;
    std::map<std::string, std::map<std::string, double>> wear;  // slot -> piece -> weight
    double weight = 1.0;

    [[nodiscard]] bool walks() const { return mode == "walk"; }
    static bool can(const std::vector<std::string>& list, std::string_view name);
};

struct PeopleMeta {
    std::vector<Kind> kinds;
    // Fails with "people.json: " and the reader's message (the prefix is already there).
    static std::expected<PeopleMeta, std::string> from_json(std::string_view text);
};

// A kind's own sheet, "sprites/people_{name}.json", with its picture's image number.
struct KindSheet {
    Sheet sheet;
    std::uint32_t image = 0;
};

// Checks the people file, then reads every kind's sheet through the loader and adds its
// picture to `images`. Fails with the loader's or the sheet reader's message, or when a
// kind's sheet lacks what the kind needs (its walk or ride cycle, "stand", an act it lists)
// or the people file fails `check_people`.
std::expected<std::vector<KindSheet>, std::string> resolve_kinds(const PeopleMeta& people,
                                                                 const Loader& loader,
                                                                 Images& images);

// The checks made before any sheet is read: every kind named once, a positive speed, step
// and height, and companions that name a kind. Fails with "people.json: " and the problem.
std::expected<void, std::string> check_people(const PeopleMeta& people);
// What a kind needs of its sheet: "stand", its eight cycle frames ("walk0".."walk7" or
// "ride0".."ride7") and every act and quirk it lists.
std::expected<void, std::string> check_sheet(const Kind& kind, const Sheet& sheet);

// A 24-bit colour (red + 256 green + 65536 blue) from a hex triplet of six digits: leading
// '#' skipped, an optional '+'; -1 when malformed.
std::int64_t hex(std::string_view text);
// The same as a colour; white when malformed.
Rgb colour_of(std::string_view text);

Checked read_value(const Json& v, Slot& out);
Checked read_value(const Json& v, Profile& out);
Checked read_value(const Json& v, Hands& out);
Checked read_value(const Json& v, Kind& out);
Checked read_value(const Json& v, PeopleMeta& out);

}  // namespace kumiro::street
