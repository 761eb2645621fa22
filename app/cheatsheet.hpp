#pragma once
// The cheat sheet: the scene's guide text shown in the system's own text viewer.
#include <string_view>

namespace kumiro {

// Writes the sheet to the temporary folder and asks the platform to open it. Silent on
// failure: nothing is shown and nothing reported.
void show_cheat_sheet(std::string_view title, std::string_view guide);

}  // namespace kumiro
