#pragma once
// Dressing the passers-by: what a profile wears when its kind leaves a slot open, how the
// season and the hour weigh each piece, how an outfit is made consistent, and the colours
// picked for a person's twelve tint slots.
//
// The wardrobe's tint slots, in order: white, skin, hair, top, shirt, bottom, shoes, bag,
// hat, accent, trim, dog.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/draw.hpp"
#include "core/rng.hpp"
#include "core/street/people.hpp"
#include "core/wardrobe.hpp"

namespace kumiro::street {

// The weight multiplier of a piece in a month (1..12) at an hour: coats in winter, parasols
// on summer days, yukata on summer evenings. Pieces without a rule weigh 1.
double season(std::string_view slot, std::string_view piece, std::int32_t month, double hour);

// Makes chosen pieces agree with each other, the top deciding: suits take trousers, dresses
// skirts, a yukata a long skirt without socks or backpack, a sailor top a pleated skirt; no
// headphones under a hat; a briefcase only with a suit, shirt or coat; no mask while eating
// ice cream; a dog on a leash, everything else carried in a free hand.
void fit(Chosen& chosen);

// The weights of every slot for a kind: its own `wear` where it has one, otherwise what its
// palette profile usually wears (riders carry nothing in their hands; kinds with a dog walk
// one).
Wear wear_of(const Kind& kind);

// An outfit for a person of a kind with a rig, weighted by the season and made to fit.
Outfit dress(const Wardrobe& wardrobe, Rng& rng, const Kind& kind, std::int32_t month,
             double hour);

// The name of the piece an outfit wears in a slot; "" when the wardrobe has no such slot.
std::string_view piece_of(const Wardrobe& wardrobe, const Outfit& outfit, std::string_view slot);

// A person's twelve colours from the fixed lists, guided by the profile, the month and the
// outfit's top and dog pieces ("" when there is no outfit).
std::array<Rgb, 12> pick_colours(Rng& rng, const Profile& profile, std::int32_t month,
                                 std::string_view top, std::string_view dog);

// The lists the colours are picked from, each a run of "#rrggbb" triplets.
namespace colours {
using List = std::span<const std::string_view>;
List complexion();
List elder_hair();
List bright_hair();
List hair();
List sailor();
List yukata();
List puffer();
List coat();
List suit();
List sport_top();
List elder_top();
List month_top(std::int32_t month);
List sailor_collar();
List suit_shirt();
List shirt();
List sport_bottom();
List plain_bottom();
List bright_bottom();
List shoes();
List kid_bag();
List bag();
List hat();
List accent();
List trim();
List dog(std::string_view breed);  // empty for no dog or an unknown one
}  // namespace colours

}  // namespace kumiro::street
