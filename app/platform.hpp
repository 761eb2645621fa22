#pragma once
// The window-system layer: what SDL3 does not do for a desktop companion on its own.
#include <SDL3/SDL.h>

namespace kumiro::platform {

// Keeps the window on every workspace and out of the task bar and pager (X11); elsewhere
// SDL's utility and always-on-top flags are all we can ask for.
void configure_window(SDL_Window* window);

// After a resize the window system may need to recompute the shadow of our transparent,
// rounded window. X11 compositors derive it from the shape themselves, so this does nothing.
void refresh_shadow(SDL_Window* window);

struct GlobalPoint {
    float x = 0;
    float y = 0;
};
struct WindowPosition {
    int x = 0;
    int y = 0;
};

// The pointer in screen points, wherever it is.
GlobalPoint global_mouse();
WindowPosition window_position(SDL_Window* window);

}  // namespace kumiro::platform
