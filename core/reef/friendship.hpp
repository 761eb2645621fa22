#pragma once
// The reef's side of friendship: what the reef remembers of a befriended fish or critter
// (`Look`), the names they are given, how the album describes them, who is awake at which
// hour, and the album portrait. The `Friendly` operations of `Reef` that use these live in
// reef_friends.cpp.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/draw.hpp"
#include "core/friends.hpp"
#include "core/json.hpp"
#include "core/reef/critters.hpp"
#include "core/reef/kinds.hpp"
#include "core/reef/view.hpp"
#include "core/wardrobe.hpp"

namespace kumiro::reef {

// A befriended fish or critter as the reef remembers it, so the same creature, of the same
// species and dressed the same, can come back in a later run.
// Saved as {"kind","plan","outfit","colors"}, in that order; "plan" is null for a fish.
struct Look {
    Json kind;                    // the species, as `Kind::save` writes it
    std::optional<Plan> plan;     // nothing for a fish
    Outfit outfit;
    std::array<Rgb, 5> colors{};  // the white tint slot, then the individual's own four
    friend bool operator==(const Look&, const Look&) = default;
};

[[nodiscard]] OrderedJson look_json(const Look& look);
Checked read_value(const Json& v, Look& out);

// A friend's look read back with its species loaded: what bringing a friend back, its
// hours and its portrait need.
struct Remembered {
    Look look;
    KindRef kind;  // a fresh species, shared by nobody else
};
// Nothing when the friend's look does not read or its species does not load.
[[nodiscard]] std::optional<Remembered> remember(const Friend& friend_);

// The forty given names reef friends draw from.
[[nodiscard]] std::span<const std::string_view> reef_names();

// A colour between a and b: each channel a + (b - a) * t, rounded, kept to 0..255.
[[nodiscard]] Rgb mix(Rgb a, Rgb b, double t);

// The album's first fact: what is special about the species.
[[nodiscard]] std::string_view identity(const Kind& kind);
// A fish's facts from its temper, in reveal order.
[[nodiscard]] std::vector<std::string> fish_facts(const Kind& kind);
// A critter's own facts, by plan.
[[nodiscard]] std::span<const std::string_view> plan_facts(Plan plan);
// Everything the album may tell about a creature of the kind (and plan, for a critter) that
// lives at world x, in reveal order, at most eight: its identity, its own facts, and where
// on the reef it lives relative to the octopus's den, for those that keep to one place.
[[nodiscard]] std::vector<std::string> facts_of(const Kind& kind, std::optional<Plan> plan,
                                                double x, double den_x, double world_width);

// Whether the friend is up at this hour: a squid only at night, a cuttlefish only by day, a
// fish on its own shift, every other critter always. A friend that cannot be read: never.
[[nodiscard]] bool awake(const std::optional<Remembered>& friend_, bool night);
// Why a sleeping friend does not come: "Nori is asleep in the rock until dark."
[[nodiscard]] std::string asleep(const std::optional<Remembered>& friend_,
                                 std::string_view name, bool night);

// The frame a critter shows in the album at time t (seconds).
[[nodiscard]] std::string portrait_frame(Plan plan, double t);

// Every frame the album may show of a critter of the plan (or a fish, with its rig).
[[nodiscard]] std::vector<std::string> portrait_frames(std::optional<Plan> plan,
                                                       std::string_view rig);

// The album picture: water over sand with rising bubbles, and the friend drawn from its look
// (nothing more when there is none), a small one at the largest whole zoom that fits the box
// (sprites drawn at a whole multiple of their size), placed by what all its frames cover so it stays put as it moves.
// `t` is the reef clock in seconds. An empty box draws nothing; a box too small for water or
// bubbles gets only the sand that fits.
void draw_portrait(const Wardrobes& wardrobes, const std::optional<Remembered>& friend_,
                   double t, double x, double y, double w, double h, DrawList& list);

}  // namespace kumiro::reef
