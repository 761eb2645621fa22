#include "app/rules/renderer_choice.hpp"

#include <gtest/gtest.h>

namespace kumiro {
namespace {

TEST(RendererChoice, OnlyAnOpenGlRendererDrawingOnTheProcessorIsSwapped) {
    struct Case {
        const char* renderer;
        const char* gl;
        const char* asked;
        bool software;
    };
    const Case cases[] = {
        {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", "", true},
        {"opengles2", "llvmpipe (LLVM 15.0.6, 128 bits)", "", true},
        {"opengl", "softpipe", "", true},
        {"opengl", "Mesa DRI Intel(R) HD Graphics (Software Rasterizer)", "", true},
        {"opengl", "LLVMPIPE", "", true},  // whatever the case
        {"opengl", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", "", false},
        {"opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "", false},
        {"opengl", "", "", false},  // no string: keep what SDL chose
        {"vulkan", "llvmpipe (LLVM 15.0.6, 256 bits)", "", false},
        {"software", "", "", false},
        // The person asked for a renderer: theirs stays, even a software OpenGL one.
        {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", "opengl", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prefer_software(c.renderer, c.gl, c.asked), c.software)
            << c.renderer << " / " << c.gl << " / asked " << c.asked;
}

}  // namespace
}  // namespace kumiro
