#include "app/rules/placement.hpp"

#include <cmath>

namespace kumiro {

float round_device(float value) {
    return std::round(value);
}

DeviceRect place(const Draw& entry, double scale, std::uint32_t canvas_width,
                 std::uint32_t canvas_height) {
    // The renderer works in single precision; doing the same here keeps both agreeing on
    // which way a position that sits near a half rounds.
    const float s = float(scale);
    DeviceRect rect;
    rect.x = round_device(float(entry.x) * s);
    rect.y = round_device(float(entry.y) * s);
    switch (entry.kind) {
        case DrawKind::Sprite:
            // A close-up names its drawn size; every other sprite is drawn at its own.
            if (entry.w > 0 && entry.h > 0) {
                rect.w = float(entry.w) * s;
                rect.h = float(entry.h) * s;
            } else {
                rect.w = float(entry.source.w) * s;
                rect.h = float(entry.source.h) * s;
            }
            break;
        case DrawKind::Fill:
            rect.w = float(entry.w) * s;
            rect.h = float(entry.h) * s;
            break;
        case DrawKind::Canvas:
            rect.w = float(canvas_width) * s;
            rect.h = float(canvas_height) * s;
            break;
    }
    return rect;
}

}  // namespace kumiro
