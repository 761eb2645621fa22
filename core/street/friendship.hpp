#pragma once
// The street's side of friendship: what the street remembers of a befriended person (`Look`),
// who the residents are and how everyone is described, when a friend cannot come, and the
// album portrait. The `Friendly` operations of `Street` that use these live in
// friendship.cpp too.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/draw.hpp"
#include "core/friends.hpp"
#include "core/json.hpp"
#include "core/sky.hpp"
#include "core/wardrobe.hpp"

namespace kumiro::street {

class Crowd;
struct Person;
struct Kind;

// A befriended person as the street remembers them, so they come back dressed the same.
// Saved as {"kind","resident","outfit","colors","likes","kid","office"}, in that order.
struct Look {
    std::string kind;
    bool resident = false;        // recognised by kind on every visit
    std::optional<Outfit> outfit;  // nothing for kinds without a rig
    std::array<Rgb, 12> colors{};
    double likes = 0;
    bool kid = false;     // school hours apply
    bool office = false;  // work hours apply
    friend bool operator==(const Look&, const Look&) = default;
};

[[nodiscard]] OrderedJson look_json(const Look& look);
Checked read_value(const Json& v, Look& out);
// The look kept with a friend; nothing when it is missing or unreadable.
[[nodiscard]] std::optional<Look> look_of(const Friend& friend_);

// The name a resident goes by: "schoolgirl_bike" is the schoolgirl on her way to school.
[[nodiscard]] std::string_view resident_kind(std::string_view kind);
// A resident's line for the album; "a neighbour" for any kind not in the table.
[[nodiscard]] std::string_view resident_what(std::string_view kind);
// A resident's own facts; none for a kind not in the table.
[[nodiscard]] std::span<const std::string_view> resident_facts(std::string_view kind);

// A passer-by described from its kind's label: "local w/ dog" -> "a neighbour with a dog".
[[nodiscard]] std::string townsperson(std::string_view label);
// The thirty given names passers-by draw from.
[[nodiscard]] std::span<const std::string_view> street_names();

// A time of day on the 12-hour clock: 7 -> "7 am", 15.5 -> "3:30 pm", 24 -> "12 am".
[[nodiscard]] std::string twelve_hour(double hour);
// "Comes by on weekdays between 7:30 am and 8:45 am." for the kinds going by that name;
// nothing when none of them has a schedule.
[[nodiscard]] std::optional<std::string> routine(std::span<const Kind> kinds,
                                                 std::string_view name);

// Everything the album may tell about a person, in reveal order, at most eight.
[[nodiscard]] std::vector<std::string> facts_of(const Crowd& crowd, const Person& person,
                                                const Look& look, std::string_view age);
// What a new friend made of this person starts with. Names come from `rng`; a couple's two
// names always differ, and no name is one a friend of `circle` already has.
[[nodiscard]] FriendProfile make_profile(const Crowd& crowd, const Person& person,
                                         const Circle& circle, Rng& rng);

// Why the friend cannot come at this hour of this weekday (0 = Monday), or nothing.
[[nodiscard]] std::optional<std::string> away_reason(const Look& look, std::string_view name,
                                                     double hour, std::int32_t weekday);

// The album picture: the railing and the sidewalk under the sky of the hour, lit as the
// street is (`light`, whose palette indices name entries of `palettes`), and the friend's
// standing figure on the sidewalk.
void draw_portrait(const Crowd& crowd, const std::optional<Look>& look, const Light& light,
                   std::span<const std::string> palettes, double x, double y, double w,
                   double h, DrawList& list);

}  // namespace kumiro::street
