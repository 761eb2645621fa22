/*
 * Applies X11 window-manager hints to the companion window and wraps SDL's pointer and
 * window-position queries. With KUMIRO_X11 built in and the x11 video driver running,
 * configure_window gets the Display and Window from SDL's window properties. It merges the wanted
 * _NET_WM_STATE atoms into the window's existing property. It also sends one client message for
 * each state and one for all desktops. With any other build or driver it does nothing.
 */
#include "app/platform.hpp"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#if KUMIRO_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace kumiro::platform {
#if KUMIRO_X11
namespace {

// Returns the display only when SDL reports both it and a nonzero window handle; otherwise it
// returns nullptr.
Display* x11_display(SDL_Window* window, Window* handle) {
    SDL_PropertiesID props = SDL_GetWindowProperties(window);
    auto* display = static_cast<Display*>(
        SDL_GetPointerProperty(props, SDL_PROP_WINDOW_X11_DISPLAY_POINTER, nullptr));
    *handle = static_cast<Window>(SDL_GetNumberProperty(props, SDL_PROP_WINDOW_X11_WINDOW_NUMBER, 0));
    return (display != nullptr && *handle != 0) ? display : nullptr;
}

// Asks a running window manager to add a state to a mapped window (EWMH client message).
void add_state(Display* display, Window window, Atom state) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;  // _NET_WM_STATE_ADD
    event.xclient.data.l[1] = static_cast<long>(state);
    event.xclient.data.l[2] = 0;
    event.xclient.data.l[3] = 1;  // from a normal application
    // EWMH requests go to the root window with these masks so that the window manager, which
    // redirects substructure there, receives them.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace
#endif

void configure_window([[maybe_unused]] SDL_Window* window) {
#if KUMIRO_X11
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;  // Wayland: nothing to do
    Window handle = 0;
    Display* display = x11_display(window, &handle);
    if (display == nullptr) return;

    const Atom wanted[] = {
        XInternAtom(display, "_NET_WM_STATE_STICKY", False),
        XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False),
        XInternAtom(display, "_NET_WM_STATE_SKIP_PAGER", False),
        XInternAtom(display, "_NET_WM_STATE_ABOVE", False),
    };
    // Before the window is mapped the window manager reads the property itself; once it is
    // mapped, only a client message changes it. Doing both covers either moment. The
    // property gets the states it lacks, once each: SDL may have set some of them already.
    const Atom state_property = XInternAtom(display, "_NET_WM_STATE", False);
    std::vector<Atom> states;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Reads at most 64 atoms from offset 0 and leaves the property in place. A property of another
    // type or format is ignored, but its data is still freed.
    if (XGetWindowProperty(display, handle, state_property, 0, 64, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        if (type == XA_ATOM && format == 32) {
            const auto* atoms = reinterpret_cast<const Atom*>(data);
            // Duplicates already in the property are dropped as they are copied.
            for (unsigned long i = 0; i < count; ++i)
                if (std::find(states.begin(), states.end(), atoms[i]) == states.end())
                    states.push_back(atoms[i]);
        }
        XFree(data);
    }
    for (Atom state : wanted)
        if (std::find(states.begin(), states.end(), state) == states.end()) states.push_back(state);
    // Replace mode writes the merged list back, so existing states keep their order and none
    // appears twice.
    XChangeProperty(display, handle, state_property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()),
                    static_cast<int>(states.size()));
    for (Atom state : wanted) add_state(display, handle, state);

    // 0xFFFFFFFF in _NET_WM_DESKTOP asks for all desktops. It is set both as a property and by a
    // client message, for the same mapped-or-not reason as the states.
    const long all_desktops = 0xFFFFFFFF;
    const Atom desktop = XInternAtom(display, "_NET_WM_DESKTOP", False);
    XChangeProperty(display, handle, desktop, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&all_desktops), 1);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = handle;
    event.xclient.message_type = desktop;
    event.xclient.format = 32;
    event.xclient.data.l[0] = all_desktops;
    event.xclient.data.l[1] = 1;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // Sends the queued requests to the server now rather than at the next Xlib call that flushes.
    XFlush(display);
#endif
}

void refresh_shadow(SDL_Window*) {}

GlobalPoint global_mouse() {
    GlobalPoint p;
    SDL_GetGlobalMouseState(&p.x, &p.y);
    return p;
}

WindowPosition window_position(SDL_Window* window) {
    WindowPosition p;
    SDL_GetWindowPosition(window, &p.x, &p.y);
    return p;
}

}  // namespace kumiro::platform
