#pragma once
// Which of SDL's renderers draws the window. A graphics card draws our few hundred thousand
// pixels for next to nothing, so its renderer is kept. When "the card" is itself a program
// (Mesa's llvmpipe or softpipe in a virtual machine, a remote desktop or a bare X server),
// every textured pixel goes through a general-purpose pixel pipeline and a present costs
// several times what SDL's own software renderer needs to write the same pixels straight
// into the window's shared-memory picture: that renderer is used instead.
#include <string_view>

namespace kumiro {

// True when an OpenGL renderer string (glGetString(GL_RENDERER)) names a rasteriser that runs
// on the processor: "llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer"...
bool software_rasteriser(std::string_view gl_renderer);

// Whether to swap the renderer SDL chose (`renderer_name`, SDL's name for it) for the software
// one. Never when the person asked for a renderer themselves (`asked_for` is the
// SDL_RENDER_DRIVER setting, empty when unset).
bool prefer_software(std::string_view renderer_name, std::string_view gl_renderer,
                     std::string_view asked_for);

}  // namespace kumiro
