#pragma once
// What one frame puts on the screen, in a form two frames can be compared by: every entry as
// it lands in pixels at the composing scale, the canvases' versions, the status text, the
// window's size, corners and scale, and the pause sign. Two equal looks make the same picture,
// so the second is neither drawn nor presented.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/rules/placement.hpp"
#include "core/draw.hpp"

namespace kumiro {

// One entry of the list as the renderer will draw it.
struct PlacedEntry {
    DrawKind kind = DrawKind::Sprite;
    std::uint8_t alpha = 255;
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;
    std::uint8_t flip = FlipNone;
    std::uint32_t image = 0;  // Sprite
    std::int32_t source_x = 0, source_y = 0, source_w = 0, source_h = 0;  // Sprite
    DeviceRect at;
    std::uint64_t canvas = 0;   // Canvas
    std::uint64_t version = 0;  // Canvas: the pixels' version
    friend bool operator==(const PlacedEntry&, const PlacedEntry&) = default;
};

// A canvas as far as the look is concerned; none when the scene has no such canvas.
struct CanvasStamp {
    std::uint64_t version = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};
using CanvasStamps = std::function<std::optional<CanvasStamp>(std::uint64_t index)>;

// Everything around the list that changes the picture.
struct Framing {
    std::int32_t output_width = 0;
    std::int32_t output_height = 0;
    std::int32_t corner_radius = 0;
    std::uint32_t device_pixels = 1;  // per scene pixel, for the copy to the window
    bool status_shown = false;
    bool paused = false;
    friend bool operator==(const Framing&, const Framing&) = default;
};

struct FrameLook {
    std::vector<PlacedEntry> entries;
    std::string status;  // empty unless shown
    Framing frame;
    friend bool operator==(const FrameLook&, const FrameLook&) = default;
};

// Fills `look` (reusing its storage) for `list` composed at `scale` device pixels per scene
// pixel: one entry per list entry, in order. A canvas entry without a canvas is an empty entry
// of alpha 0, as the renderer skips it.
void look_of(FrameLook& look, const DrawList& list, double scale, const CanvasStamps& canvases,
             std::string_view status, const Framing& frame);

// How many leading entries two looks share: the part of a picture that stayed put.
std::size_t shared_prefix(const std::vector<PlacedEntry>& a, const std::vector<PlacedEntry>& b);

// A rectangle of whole pixels of the composed picture.
struct PixelArea {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    [[nodiscard]] bool empty() const { return w <= 0 || h <= 0; }
    friend bool operator==(const PixelArea&, const PixelArea&) = default;
};

// Where the picture of `now` can differ from that of `before`, both composed on a picture of
// `width` × `height`: the smallest rectangle holding every entry that changed, where it was
// and where it is, and every entry drawn scaled or flipped that reaches into it whole (those
// are redrawn whole, so clipping never rounds them differently). Empty when the entries are
// the same; the whole picture when their number changed.
PixelArea changed_area(const std::vector<PlacedEntry>& before, const std::vector<PlacedEntry>& now,
                       std::int32_t width, std::int32_t height);

}  // namespace kumiro
