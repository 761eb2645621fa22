#include "app/rules/frame_look.hpp"

#include <algorithm>

namespace kumiro {

void look_of(FrameLook& look, const DrawList& list, double scale, const CanvasStamps& canvases,
             std::string_view status, const Framing& frame) {
    look.entries.clear();
    for (const Draw& d : list) {
        PlacedEntry e;
        e.kind = d.kind;
        switch (d.kind) {
            case DrawKind::Fill:
                e.red = d.red;
                e.green = d.green;
                e.blue = d.blue;
                e.alpha = d.alpha;
                e.at = place(d, scale);
                break;
            case DrawKind::Sprite:
                e.red = d.red;
                e.green = d.green;
                e.blue = d.blue;
                e.alpha = d.alpha;
                e.flip = d.flip;
                e.image = d.image;
                e.source_x = d.source.x;
                e.source_y = d.source.y;
                e.source_w = d.source.w;
                e.source_h = d.source.h;
                e.at = place(d, scale);
                break;
            case DrawKind::Canvas: {
                // A canvas the scene does not have is skipped when drawing; the entry stays,
                // empty, so entries and list keep the same positions.
                e.canvas = d.canvas;
                const auto stamp = canvases ? canvases(d.canvas) : std::nullopt;
                if (!stamp) {
                    e.alpha = 0;
                    break;
                }
                e.version = stamp->version;
                e.at = place(d, scale, stamp->width, stamp->height);
                break;
            }
        }
        look.entries.push_back(e);
    }
    look.status.assign(frame.status_shown ? status : std::string_view{});
    look.frame = frame;
}

std::size_t shared_prefix(const std::vector<PlacedEntry>& a, const std::vector<PlacedEntry>& b) {
    const auto [at_a, at_b] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return std::size_t(at_a - a.begin());
}

}  // namespace kumiro
