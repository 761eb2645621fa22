#pragma once
// Kumiro's sprite sheet, as a plan, so it can be looked at and checked before it is written.
#include "art/kit/colour.hpp"
#include "art/kit/sheet.hpp"

namespace kumiro::art {

SheetSpec cat_sheet();
Palette cat_palette();

}  // namespace kumiro::art
