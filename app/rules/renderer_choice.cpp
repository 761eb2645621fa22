/*
 * Recognises a processor-run OpenGL rasteriser from its renderer string, and from that decides
 * whether to switch to the software renderer.
 */
#include "app/rules/renderer_choice.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace kumiro {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // Bytes go through unsigned char because std::tolower is undefined for negative values other
    // than EOF. Matching is then a case-blind substring search, so "llvmpipe (LLVM 15.0.6, 256
    // bits)" matches.
    std::ranges::transform(out, out.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

}  // namespace

bool software_rasteriser(std::string_view gl_renderer) {
    static constexpr std::array<std::string_view, 4> names = {"llvmpipe", "softpipe",
                                                              "software rasterizer", "swrast"};
    const std::string text = lower(gl_renderer);
    return std::ranges::any_of(names, [&](std::string_view n) { return text.contains(n); });
}

bool prefer_software(std::string_view renderer_name, std::string_view gl_renderer,
                     std::string_view asked_for) {
    if (!asked_for.empty()) return false;
    const bool gl = renderer_name == "opengl" || renderer_name == "opengles2";
    return gl && software_rasteriser(gl_renderer);
}

}  // namespace kumiro
