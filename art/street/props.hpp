#pragma once
// The street's small sheets, each in one palette drawn in day colours (the scene tints them
// by the light): "fx" (icons that float up from the characters, and the birds), "toy" (the
// feather on a string), "leaf" (falling leaves) and "bubbles" (what the townsfolk say).
//
// Each builder hands back the plan with the colours it used registered in `ink`, so another
// subject can add its own frames to a sheet before it is packed and written:
//
//   Inks ink;
//   SheetSpec fx = fx_sheet(ink);
//   fx.frames.push_back({"mote", mote(ink)});       // keeps the sheet's anchor in mind
//   write_sheet(assets, fx, *pack_sheet(fx), {ink.palette("fx")});
#include <cstdint>

#include "art/kit/inks.hpp"
#include "art/kit/sheet.hpp"

namespace kumiro::art {

// Frames "heart", "note", "bang", "zee" (anchored at their bottom centre) and the birds
// "bird0".."bird3" (anchored at the body), animation "flap".
SheetSpec fx_sheet(Inks& ink);
// Frames "still0", "still1", "flutter0".."flutter3"; animations "still" and "flutter". The
// anchor is where the string ties on, at the top.
SheetSpec toy_sheet(Inks& ink);
// Frames "leaf{colour}_{turn}": colour 0 maple, 1 ginkgo, 2 sakura; turn 0 face on, 1 tilted,
// 2 edge on, 3 tilted back. Anchored at the bottom centre, so 0 and 2 also lie on the ground.
SheetSpec leaf_sheet(Inks& ink);
// Frames "heart", "sun", "laugh", "question", "notes", "exclaim", "camera", "sweat", "dots",
// "cat", "bell": a white balloon round each, anchored at the tip of its tail.
SheetSpec bubbles_sheet(Inks& ink);

}  // namespace kumiro::art
