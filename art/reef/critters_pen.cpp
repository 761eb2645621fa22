// The critters' greys and drawing helpers.
#include <cmath>

#include "art/kit/passes.hpp"
#include "art/reef/critters.hpp"

namespace kumiro::art::critters {

// One ink table shared by every piece and by dress, so atlas indices mean the same colour
// everywhere.
Inks& inks() {
    static Inks ink;
    return ink;
}

// Built once on first use; every tone is an index into the shared inks.
const Tones& tone() {
    static const Tones t = [] {
        Inks& ink = inks();
        Tones out{};
        // The base grey sits a step under white so the lit rim can still read lighter.
        out.lit = ink(0xffffff);
        out.base = ink(0xe2e2e2);
        out.shade = ink(0xb0b0b0);
        out.deep = ink(0x7c7c7c);
        // Outlines multiply down to a dark tint of the creature's own colour, never black.
        out.line = ink(0x404040);
        out.eye = ink(0x17141f);
        out.shine = ink(0xfbfbf6);
        out.hole = ink(0x1d1a26);
        out.hole_rim = ink(0x3b3546);
        return out;
    }();
    return t;
}

// Copies the list so both overloads share one path.
void Pen::polygon(std::initializer_list<Pt> pts, std::uint8_t i) {
    polygon(std::vector<Pt>(pts), i);
}

// Shifts every point from anchor-relative to cell coordinates before filling.
void Pen::polygon(const std::vector<Pt>& pts, std::uint8_t i) {
    std::vector<Pt> moved;
    for (Pt p : pts) moved.push_back({p.x + m_ax, p.y + m_ay});
    art::polygon(m_canvas, moved, i);
}

void Pen::rows(std::int32_t x, std::int32_t y, const std::vector<std::string>& lines,
               std::initializer_list<std::pair<char, std::uint8_t>> keys) {
    // When a letter has several keys, the last one wins. A key mapped to index 0 counts as missing
    // and also shows magenta.
    for (std::size_t r = 0; r < lines.size(); ++r)
        for (std::size_t c = 0; c < lines[r].size(); ++c) {
            const char letter = lines[r][c];
            if (letter == '.' || letter == ' ') continue;
            std::uint8_t index = 0;
            for (const auto& [k, v] : keys)
                if (k == letter) index = v;
            // A letter without a key shows as magenta instead of vanishing.
            dot(x + std::int32_t(c), y + std::int32_t(r), index != 0 ? index : inks()(0xff00ff));
        }
}

// Stamps discs of radius thickness / 2 at two samples per pixel of segment length. A segment of
// length 5 gets 11 centres. Fewer than two points draw nothing.
void Pen::tube(const std::vector<Pt>& pts, std::int32_t thickness, std::uint8_t i) {
    const double r = thickness / 2.0;
    for (std::size_t s = 0; s + 1 < pts.size(); ++s) {
        const double x0 = pts[s].x, y0 = pts[s].y, x1 = pts[s + 1].x, y1 = pts[s + 1].y;
        const int steps = std::max(1, int(std::ceil(std::hypot(x1 - x0, y1 - y0) * 2)));
        for (int k = 0; k <= steps; ++k) {
            const double t = double(k) / steps;
            const double cx = x0 + (x1 - x0) * t, cy = y0 + (y1 - y0) * t;
            for (int yy = int(std::floor(cy - r)); yy <= int(std::ceil(cy + r)); ++yy)
                for (int xx = int(std::floor(cx - r)); xx <= int(std::ceil(cx + r)); ++xx) {
                    const double dx = xx - cx, dy = yy - cy;
                    // The 0.01 lets pixels exactly on the circle count. With thickness 3 (r 1.5) a
                    // disc centred on a pixel fills a 3×3 block.
                    if (dx * dx + dy * dy <= r * r + 0.01) dot(xx, yy, i);
                }
        }
    }
}

// Lights the base grey with the lit and shade greys, reaching one pixel in.
void shade(Canvas& c) { light_and_shade(c, tone().base, tone().lit, tone().shade, 1); }

void outline(Canvas& c) {
    IndexMap dark;
    // Every index from 1 upward maps to the line grey, so the outline has one colour whatever it
    // borders.
    for (std::size_t i = 1; i < dark.to.size(); ++i) dark.to[i] = tone().line;
    art::outline(c, dark);
}

Canvas masked(const Canvas& marks, const Canvas& body) {
    Canvas out(marks.width, marks.height);
    for (std::int32_t y = 0; y < marks.height; ++y)
        for (std::int32_t x = 0; x < marks.width; ++x) {
            const std::uint8_t b = body.get(x, y);
            // Body pixels in the line grey count as outside, so this only works on a body that has
            // already been outlined.
            if (marks.get(x, y) && b && b != tone().line) out.set(x, y, marks.get(x, y));
        }
    return out;
}

Canvas interior(const Canvas& body, std::uint8_t index) {
    Canvas out(body.width, body.height);
    for (std::int32_t y = 0; y < body.height; ++y)
        for (std::int32_t x = 0; x < body.width; ++x) {
            const std::uint8_t b = body.get(x, y);
            if (b && b != tone().line) out.set(x, y, index);
        }
    return out;
}

// The mark test is a hash of x, y and seed, so placement depends on nothing but these. A one_in
// below 1 is treated as 1, letting every deep pixel pass the hash.
Canvas speckle(const Canvas& body, int one_in, int spacing, unsigned seed, std::uint8_t index) {
    const Canvas in = interior(body, 1);
    Canvas out(body.width, body.height);
    const auto deep_inside = [&](std::int32_t x, std::int32_t y) {
        // A pixel counts only if all four neighbours are interior too, which keeps marks off the
        // pixels next to the outline.
        return in.get(x, y) && in.get(x - 1, y) && in.get(x + 1, y) && in.get(x, y - 1) &&
               in.get(x, y + 1);
    };
    const auto crowded = [&](std::int32_t x, std::int32_t y) {
        // Searches a square of side 2·spacing − 1 among marks already placed; spacing 3 checks
        // offsets −2..2. Scanning goes row by row, so earlier marks win. A spacing of 1 or less
        // never crowds.
        for (std::int32_t dy = -spacing + 1; dy < spacing; ++dy)
            for (std::int32_t dx = -spacing + 1; dx < spacing; ++dx)
                if (out.get(x + dx, y + dy)) return true;
        return false;
    };
    for (std::int32_t y = 0; y < body.height; ++y)
        for (std::int32_t x = 0; x < body.width; ++x) {
            std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u ^
                              (seed + 1u) * 83492791u;
            h ^= h >> 13;
            h *= 0x5bd1e995u;
            h ^= h >> 15;
            if (h % std::uint32_t(std::max(one_in, 1)) == 0 && deep_inside(x, y) && !crowded(x, y))
                out.set(x, y, index);
        }
    return out;
}

// Canvases with no drawn pixel are dropped. The canvas is moved only on the first nonzero pixel,
// after which the loop returns.
void add(Layers& out, std::int32_t s, std::int32_t z, Canvas c) {
    for (std::uint8_t v : c.pixels)
        if (v != 0) {
            out.push_back({s, z, std::move(c)});
            return;
        }
}

}  // namespace kumiro::art::critters
