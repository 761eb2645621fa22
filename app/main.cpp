// Kumiro: a small desktop companion. Finds the art, starts SDL, runs the app.
#include <SDL3/SDL.h>
#include <SDL3/SDL_main.h>

#include <cstdio>

#include "app/app.hpp"

int main(int, char**) {
    auto assets = kumiro::find_assets();
    if (!assets) {
        std::fprintf(stderr, "%s\n", assets.error().c_str());
        return 1;
    }
    // A click on the window while another program is active still reaches the scene.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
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
