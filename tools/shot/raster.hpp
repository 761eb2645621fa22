#pragma once
// A software stand-in for the program's renderer: paints a draw list into an RGBA picture
// with the same placement, modulation and blending, so kumiro-shot can make pictures of a
// scene without a window.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "app/rules/image.hpp"
#include "core/draw.hpp"
#include "core/scene.hpp"

namespace kumiro::shot {

// The scene's computed canvas of an index, or nothing (the entry is then skipped).
using CanvasSource = std::function<std::optional<CanvasView>(std::uint64_t index)>;

// Paints `list` over `target`, `scale` device pixels per scene pixel. `images` is the
// world's image list: a sprite's image number indexes it. Entries naming a missing image or
// canvas are skipped, as are the parts of a source rectangle outside its picture.
void rasterise(Image& target, const DrawList& list, std::span<const Image> images,
               const CanvasSource& canvases, double scale);

// The status line over the top of the picture: a translucent black band with the text in
// white, one band row per line of text.
void status_band(Image& target, std::string_view text, double scale);

// Source-over blending of one colour into one RGBA pixel, alpha 0 to 255.
void blend(std::uint8_t* pixel, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
           std::uint8_t alpha);

}  // namespace kumiro::shot
