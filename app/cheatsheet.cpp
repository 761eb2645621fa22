#include "app/cheatsheet.hpp"

#include <SDL3/SDL.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kumiro::cheatsheet {

// Stand-in until the shared cheat-sheet path and writer land.
void show(std::string_view title, std::string_view guide) {
    std::error_code error;
    const auto folder = std::filesystem::temp_directory_path(error);
    if (error) return;
    const auto path = folder / (std::string(title) + " Cheat Sheet.txt");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!(out << guide)) return;
    }
    std::string url = "file://";
    for (char c : path.string()) url += c == ' ' ? std::string("%20") : std::string(1, c);
    (void)SDL_OpenURL(url.c_str());
}

}  // namespace kumiro::cheatsheet
