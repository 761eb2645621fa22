/*
 * Records what a frame will draw and compares two such records. look_of flattens a draw list into
 * placed entries at device scale, with a canvas version standing in for its pixels. changed_area
 * and shared_prefix then compare the previous look's entries with the current ones, so the shell
 * can redraw just a rectangle or skip the leading entries that stayed the same.
 */
#include "app/rules/frame_look.hpp"

#include <algorithm>
#include <cmath>

namespace kumiro {

void look_of(FrameLook& look, const DrawList& list, double scale, const CanvasStamps& canvases,
             std::string_view status, const Framing& frame) {
    // clear keeps the vector's capacity, so a look reused every frame stops reallocating once its
    // size settles.
    look.entries.clear();
    // Fields that a kind does not use keep PlacedEntry's defaults, so comparing two entries of the
    // same kind sees only what that kind draws.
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
                // An empty CanvasStamps function counts as having no canvas for every index.
                const auto stamp = canvases ? canvases(d.canvas) : std::nullopt;
                if (!stamp) {
                    e.alpha = 0;
                    break;
                }
                e.version = stamp->version;
                // A canvas is placed at its own pixel size, taken from the stamp.
                e.at = place(d, scale, stamp->width, stamp->height);
                break;
            }
        }
        look.entries.push_back(e);
    }
    // Status text is stored only while shown, so hidden text that changes never makes two looks
    // differ.
    look.status.assign(frame.status_shown ? status : std::string_view{});
    look.frame = frame;
}

namespace {

PixelArea bounds(const DeviceRect& r) {
    // Rounds outward to whole pixels: x 1.5 with width 2 gives floor 1 and ceil 4, so the area
    // starts at 1 and is 3 wide.
    const auto x0 = std::int32_t(std::floor(r.x)), y0 = std::int32_t(std::floor(r.y));
    const auto x1 = std::int32_t(std::ceil(r.x + r.w)), y1 = std::int32_t(std::ceil(r.y + r.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelArea join(const PixelArea& a, const PixelArea& b) {
    // An empty area acts as the identity, so joining can start from a default PixelArea.
    if (a.empty()) return b;
    if (b.empty()) return a;
    const std::int32_t x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const std::int32_t x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlap(const PixelArea& a, const PixelArea& b) {
    return !a.empty() && !b.empty() && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}

PixelArea within(const PixelArea& a, std::int32_t width, std::int32_t height) {
    const std::int32_t x0 = std::max(a.x, 0), y0 = std::max(a.y, 0);
    const std::int32_t x1 = std::min(a.x + a.w, width), y1 = std::min(a.y + a.h, height);
    // An area lying wholly outside the picture becomes empty.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Drawn through a stretch or a flip: a clipped draw might pick its source pixels differently.
bool transformed(const PlacedEntry& e) {
    // Canvas entries always count as transformed and fills never do; sprites count only when
    // flipped or drawn at a size other than their source.
    if (e.kind != DrawKind::Sprite) return e.kind == DrawKind::Canvas;
    return e.flip != FlipNone || e.at.w != float(e.source_w) || e.at.h != float(e.source_h);
}

}  // namespace

PixelArea changed_area(const std::vector<PlacedEntry>& before, const std::vector<PlacedEntry>& now,
                       std::int32_t width, std::int32_t height) {
    const PixelArea whole{0, 0, std::max(width, 0), std::max(height, 0)};
    // With differing counts, entries cannot be matched by position, so everything is redrawn.
    if (before.size() != now.size()) return whole;
    PixelArea area;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (!(before[i] == now[i])) area = join(area, join(bounds(before[i].at), bounds(now[i].at)));
    area = within(area, width, height);
    // Growing the area can bring more transformed entries into it: until none is left out.
    for (bool grew = !area.empty(); grew;) {
        grew = false;
        for (const PlacedEntry& e : now) {
            const PixelArea at = within(bounds(e.at), width, height);
            if (!transformed(e) || !overlap(at, area)) continue;
            const PixelArea joined = join(area, at);
            if (!(joined == area)) {
                area = joined;
                grew = true;
            }
        }
    }
    return area;
}

std::size_t shared_prefix(const std::vector<PlacedEntry>& a, const std::vector<PlacedEntry>& b) {
    // With both ends given, mismatch stops at the shorter list, so the count never exceeds either
    // size.
    const auto [at_a, at_b] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return std::size_t(at_a - a.begin());
}

}  // namespace kumiro
