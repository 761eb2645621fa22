#include "app/cheatsheet.hpp"

#include <SDL3/SDL.h>

#include <filesystem>

#include "app/rules/cheatsheet.hpp"

namespace kumiro {

void show_cheat_sheet(std::string_view title, std::string_view guide) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) return;
    const auto written = write_cheat_sheet(folder, title, guide);
    if (!written) return;
    // The viewer is another program; whether it could be started is not ours to report.
    (void)SDL_OpenURL(cheat_sheet_url(*written).c_str());
}

}  // namespace kumiro
