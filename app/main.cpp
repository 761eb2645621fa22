// Kumiro: a small desktop companion. Finds the art, starts SDL, runs the app.
#include <SDL3/SDL.h>
#include <SDL3/SDL_main.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/app.hpp"
#include "app/rules/options.hpp"

#ifndef KUMIRO_VERSION
#define KUMIRO_VERSION "unknown"
#endif

int main(int argc, char** argv) {
    // The command line is answered before anything is looked for or started, so --help and
    // --version work without art, a display or a preferences folder.
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto launch = kumiro::parse_options(args);
    if (!launch) {
        std::fputs(launch.error().c_str(), stderr);
        return kumiro::bad_usage_status;
    }
    if (*launch == kumiro::Launch::Help) {
        const auto folder =
            kumiro::preferences_folder_text(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        std::fputs(kumiro::help_text(folder).c_str(), stdout);
        return 0;
    }
    if (*launch == kumiro::Launch::Version) {
        std::fputs(kumiro::version_text(KUMIRO_VERSION).c_str(), stdout);
        return 0;
    }

    auto assets = kumiro::find_assets();
    if (!assets) {
        std::fprintf(stderr, "%s\n", assets.error().c_str());
        return 1;
    }
    // A click on the window while another program is active still reaches the scene.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL's software renderer writes straight into the window's pixels rather than through
    // an OpenGL texture of them (the environment may still ask otherwise).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_Init(SDL_INIT_VIDEO)) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        auto app = kumiro::App::start(*assets);
        if (!app) {
            std::fprintf(stderr, "%s\n", app.error().c_str());
            status = 1;
        } else {
            auto ran = (*app)->loop();
            (*app)->finish();
            if (!ran) {
                std::fprintf(stderr, "%s\n", ran.error().c_str());
                status = 1;
            }
        }
    }
    SDL_Quit();
    return status;
}
