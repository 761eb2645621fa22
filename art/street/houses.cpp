// The row of two-storey houses on the upper level, behind the railing: tiled roofs, small
// eaves between the floors, windows (where the lit-window runs land), balconies with futons
// airing, air conditioners, front doors, utility poles with sagging wires.
#include <algorithm>
#include <cmath>

#include "art/kit/passes.hpp"
#include "art/kit/shapes.hpp"
#include "art/street/street.hpp"
#include "core/rng.hpp"

namespace kumiro::art::street {

namespace {

struct Opening {
    std::int32_t x, y, w, h;  // in layer pixels
};

struct HouseLook {
    std::array<std::uint8_t, 3> roof;
    std::array<std::uint8_t, 3> wall;
    bool siding;  // horizontal boards instead of plaster
};

bool is_glass(std::uint8_t v) {
    const Ink& k = ink();
    return v == k.glass || v == k.glass_shine || v == k.shoji || v == k.door_glass;
}

// A window: aluminium frame, two panes split by a mullion, a glint in the upper left of
// each pane; or paper screens (shoji) behind the glass.
void window(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, bool shoji) {
    const Ink& k = ink();
    rect(c, x, y, w, h, k.frame);
    rect(c, x + 1, y + 1, w - 2, h - 2, shoji ? k.shoji : k.glass);
    const std::int32_t mid = x + w / 2;
    rect(c, mid, y + 1, 1, h - 2, k.frame);
    if (shoji) {
        for (std::int32_t yy = y + 3; yy < y + h - 1; yy += 3)
            rect(c, x + 1, yy, w - 2, 1, k.frame_dark);
        for (std::int32_t xx = x + 3; xx < x + w - 1; xx += 3)
            if (xx != mid) rect(c, xx, y + 1, 1, h - 2, k.frame_dark);
    } else {
        c.set(x + 1, y + 1, k.glass_shine);
        c.set(x + 2, y + 1, k.glass_shine);
        c.set(x + 1, y + 2, k.glass_shine);
        c.set(mid + 1, y + 1, k.glass_shine);
        c.set(mid + 2, y + 1, k.glass_shine);
        c.set(mid + 1, y + 2, k.glass_shine);
    }
    // The sill throws a line of shadow.
    rect(c, x, y + h, w, 1, k.frame_dark);
}

void aircon(Canvas& c, std::int32_t x, std::int32_t y) {
    const Ink& k = ink();
    rect(c, x, y, 8, 6, k.aircon);
    for (std::int32_t yy = y + 1; yy < y + 5; yy += 2) rect(c, x + 4, yy, 3, 1, k.aircon_shade);
    c.set(x + 1, y + 2, k.aircon_shade);
    c.set(x + 2, y + 3, k.aircon_shade);
    rect(c, x, y + 6, 8, 1, k.metal_shade);
}

void potted_plant(Canvas& c, std::int32_t x, std::int32_t base) {
    const Ink& k = ink();
    rect(c, x, base - 3, 4, 3, k.pot);
    c.set(x + 3, base - 2, k.pot_shade);
    c.set(x + 3, base - 1, k.pot_shade);
    ellipse(c, x - 1, base - 8, 6, 6, k.leaf);
    c.set(x, base - 7, k.leaf_lit);
    c.set(x + 1, base - 8, k.leaf_lit);
    c.set(x + 3, base - 4, k.leaf_shade);
}

// Where one house stands, in layer pixels, and how its canvas sits around it.
struct HouseShape {
    static constexpr std::int32_t left = 5;  // house left inside its canvas
    std::int32_t x = 0;                      // the house's left edge in the layer
    std::int32_t w = 0;
    std::int32_t f1 = 0;  // ground floor height
    std::int32_t f2 = 0;  // upper floor height
    std::int32_t eaves = 0;
    std::int32_t top = 0;  // the ridge
    [[nodiscard]] std::int32_t y_in_canvas(std::int32_t layer_y) const { return layer_y - top + 1; }
};

void walls_and_roof(Canvas& h, const HouseShape& s, const HouseLook& look) {
    const Ink& k = ink();
    const std::int32_t x = s.x;
    const std::int32_t w = s.w;
    const std::int32_t f1 = s.f1;
    const std::int32_t f2 = s.f2;
    const std::int32_t eaves = s.eaves;
    const std::int32_t top = s.top;
    const std::int32_t ox = HouseShape::left;
    auto Y = [&s](std::int32_t layer_y) { return s.y_in_canvas(layer_y); };

    // Walls.
    rect(h, ox, Y(eaves), w, f1 + f2, look.wall[1]);
    if (look.siding)
        for (std::int32_t yy = Y(eaves) + 2; yy < Y(house_base); yy += 3)
            rect(h, ox, yy, w, 1, look.wall[2]);
    else  // plaster: a lit band down the left edge, where the light comes from
        rect(h, ox, Y(eaves), 1, f1 + f2, look.wall[0]);
    // Under the eaves the wall is in shade.
    rect(h, ox, Y(eaves), w, 2, look.wall[2]);

    // The roof: a hipped trapezoid of tile rows with a ridge cap.
    const std::int32_t eave = 3;
    const std::int32_t inset = std::min(10, w / 4);
    const Pt roof[] = {{ox - eave, Y(eaves)},
                       {ox + inset, Y(top)},
                       {ox + w - 1 - inset, Y(top)},
                       {ox + w - 1 + eave, Y(eaves)}};
    polygon(h, roof, look.roof[1]);
    for (std::int32_t yy = Y(top) + 2; yy < Y(eaves); yy += 3)
        for (std::int32_t xx = 0; xx < h.width; ++xx)
            h.set_if(xx, yy, look.roof[2], look.roof[1]);
    for (std::int32_t yy = Y(top) + 1; yy < Y(eaves); ++yy)
        for (std::int32_t xx = ((yy / 3) % 2); xx < h.width; xx += 3)
            if (grain(x + xx, yy, 3) < 0.5) h.set_if(xx, yy, look.roof[0], look.roof[1]);
    rect(h, ox + inset - 1, Y(top) - 1, w - 2 * inset + 2, 2, look.roof[0]);
    rect(h, ox - eave, Y(eaves), w + 2 * eave, 1, k.roof_line);
}

void upper_floor(Canvas& h, const HouseShape& s, Rng& rng, std::vector<Opening>& openings) {
    const Ink& k = ink();
    const std::int32_t x = s.x;
    const std::int32_t w = s.w;
    const std::int32_t f1 = s.f1;
    const std::int32_t eaves = s.eaves;
    const std::int32_t top = s.top;
    const std::int32_t ox = HouseShape::left;
    auto Y = [&s](std::int32_t layer_y) { return s.y_in_canvas(layer_y); };

    // Second floor: a balcony or windows.
    const bool balcony = rng.chance(0.4);
    const std::int32_t floor2_y = eaves + 4;
    if (balcony) {
        const std::int32_t bw = std::min(w - 12, 30);
        const std::int32_t bx = ox + (w - bw) / 2;
        const std::int32_t door_y = Y(floor2_y);
        const std::int32_t slab = Y(house_base - f1) - 1;
        window(h, bx + 2, door_y, bw - 4, slab - door_y - 1, false);
        // Railing in front: top rail and thin bars.
        rect(h, bx, slab - 7, bw, 1, k.metal_lit);
        for (std::int32_t xx = bx; xx < bx + bw; xx += 2) rect(h, xx, slab - 6, 1, 6, k.metal);
        rect(h, bx - 1, slab, bw + 2, 2, k.metal_shade);
        // Something airing over the rail.
        const std::uint8_t cloth =
            rng.chance(0.5) ? k.futon_pink : (rng.chance(0.5) ? k.futon_blue : k.towel);
        const auto fx = bx + 2 + std::int32_t(rng.below(std::uint64_t(std::max(bw - 14, 1))));
        rect(h, fx, slab - 8, 10, 6, cloth);
        rect(h, fx, slab - 3, 10, 1, k.metal_shade);
        if (rng.chance(0.6)) potted_plant(h, bx + bw - 5, slab);
        openings.push_back({x + bx + 2 - ox, top - 1 + door_y, bw - 4, slab - door_y - 1});
    } else {
        const std::int32_t count = w > 58 ? 2 : 1;
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t ww = 11;
            const std::int32_t wx =
                count == 1 ? ox + (w - ww) / 2 - 4 : ox + 6 + i * (w - 12 - ww);
            window(h, wx, Y(floor2_y + 1), ww, 8, rng.chance(0.4));
            openings.push_back({x + wx - ox, floor2_y + 1, ww, 8});
        }
        if (rng.chance(0.7)) aircon(h, ox + w - 12, Y(floor2_y + 6));
    }
}

void ground_floor(Canvas& h, const HouseShape& s, const HouseLook& look, Rng& rng,
                  std::vector<Opening>& openings) {
    const Ink& k = ink();
    const std::int32_t x = s.x;
    const std::int32_t w = s.w;
    const std::int32_t f1 = s.f1;
    const std::int32_t f2 = s.f2;
    const std::int32_t eaves = s.eaves;
    const std::int32_t ox = HouseShape::left;
    auto Y = [&s](std::int32_t layer_y) { return s.y_in_canvas(layer_y); };

    // The small eave between the floors.
    const std::int32_t hisashi = Y(house_base - f1) - 1;
    rect(h, ox - 2, hisashi, w + 4, 1, look.roof[0]);
    rect(h, ox - 2, hisashi + 1, w + 4, 1, look.roof[1]);
    rect(h, ox - 2, hisashi + 2, w + 4, 1, k.roof_line);
    rect(h, ox, hisashi + 3, w, 1, look.wall[2]);

    // Ground floor: a sliding front door and a window.
    const bool door_left = rng.chance(0.5);
    const std::int32_t door_x = door_left ? ox + 5 : ox + w - 17;
    const std::int32_t door_y = Y(house_base - 16);
    rect(h, door_x, door_y, 12, 16, k.frame_dark);
    rect(h, door_x + 1, door_y + 1, 10, 15, k.door_glass);
    rect(h, door_x + 6, door_y + 1, 1, 15, k.frame_dark);
    for (std::int32_t yy = door_y + 4; yy < door_y + 15; yy += 4)
        rect(h, door_x + 1, yy, 10, 1, k.frame_dark);
    openings.push_back({x + door_x - ox + 1, house_base - 15, 10, 15});
    const std::int32_t gw = 12;
    const std::int32_t gx = door_left ? ox + w - gw - 5 : ox + 5;
    window(h, gx, Y(house_base - 17), gw, 7, rng.chance(0.5));
    openings.push_back({x + gx - ox, house_base - 17, gw, 7});

    // A rain pipe down one corner.
    const std::int32_t pipe = door_left ? ox + w - 2 : ox + 1;
    rect(h, pipe, Y(eaves) + 1, 1, f1 + f2 - 1, k.metal);
}

void outline_house(Canvas& h, const HouseLook& look) {
    const Ink& k = ink();
    // Outline in dark tints of what it borders.
    IndexMap dark;
    for (auto v : look.roof) dark.to[v] = k.roof_line;
    for (auto v : look.wall) dark.to[v] = look.wall == k.wall_wood ? k.wood_line : k.wall_line;
    dark.to[k.roof_line] = k.roof_line;
    for (auto v : {k.metal, k.metal_lit, k.metal_shade, k.frame, k.frame_dark, k.futon_pink,
                   k.futon_blue, k.towel, k.leaf, k.leaf_lit, k.leaf_shade, k.pot})
        dark.to[v] = 0;
    outline(h, dark);
}

void utility_poles(Canvas& c) {
    const Ink& k = ink();
    // Utility poles every 240 pixels, wires sagging between them (960 / 240 = 4 spans).
    const std::int32_t pole_top = 44;
    for (std::int32_t p = 0; p < 4; ++p) {
        const std::int32_t px = 130 + p * 240;
        rect(c, px, pole_top, 1, house_base - pole_top, k.pole_lit);
        rect(c, px + 1, pole_top, 1, house_base - pole_top, k.pole);
        rect(c, px + 2, pole_top, 1, house_base - pole_top, k.pole_shade);
        rect(c, px - 5, pole_top + 6, 13, 1, k.pole_shade);
        rect(c, px - 3, pole_top + 14, 9, 1, k.pole_shade);
        if (p % 2 == 0) {
            rect(c, px + 3, pole_top + 17, 4, 7, k.transformer);
            rect(c, px + 6, pole_top + 17, 1, 7, k.pole_shade);
        }
        for (std::int32_t xx = px - 4; xx < px + 8; xx += 4) c.set(xx, pole_top + 5, k.towel);
        const std::int32_t next = px + 240;
        const std::int32_t heights[] = {pole_top + 6, pole_top + 14};
        for (std::int32_t wire_y : heights)
            for (std::int32_t xx = px + 3; xx < next; ++xx) {
                const double t = double(xx - px) / (next - px);
                const auto sag = std::int32_t(std::lround(12 * 4 * t * (1 - t)));
                c.set(xx, wire_y + sag, k.wire);
            }
    }
}

std::vector<std::vector<Run>> lit_windows(const Canvas& c, Rng& rng,
                                          const std::vector<Opening>& openings) {
    std::vector<std::vector<Run>> windows;
    // Lit windows: the glass pixels of each opening as it ended up after everything in front.
    for (const Opening& o : openings) {
        std::vector<Run> runs;
        const double pick = rng.unit();
        const Rgba light = pick < 0.55 ? hex(0xffd890) : pick < 0.9 ? hex(0xffb870) : hex(0xc8dcff);
        for (std::int32_t yy = o.y; yy < o.y + o.h; ++yy) {
            std::int32_t start = -1;
            for (std::int32_t xx = o.x; xx <= o.x + o.w; ++xx) {
                const bool glass = xx < o.x + o.w && is_glass(c.get(xx, yy));
                if (glass && start < 0) start = xx;
                if (!glass && start >= 0) {
                    std::int32_t wx = start % world;
                    if (wx < 0) wx += world;
                    runs.push_back({wx, yy, xx - start, light.r, light.g, light.b});
                    start = -1;
                }
            }
        }
        if (!runs.empty()) windows.push_back(std::move(runs));
    }
    return windows;
}

}  // namespace

Houses houses_layer() {
    const Ink& k = ink();
    Houses out{Canvas(world, view_h, Wrap::X), {}, {}};
    Canvas& c = out.art;
    Rng rng(0x405E5);
    std::vector<Opening> openings;
    const HouseLook looks[] = {
        {k.roof_slate, k.wall_cream, false}, {k.roof_clay, k.wall_grey, true},
        {k.roof_slate, k.wall_wood, true},   {k.roof_teal, k.wall_cream, false},
        {k.roof_slate, k.wall_mint, true},   {k.roof_clay, k.wall_cream, false},
    };
    const char* kinds[] = {"pine", "maple", "sakura"};

    std::int32_t x = 6;
    std::int32_t n = 0;
    while (world - x > 60) {
        // The last house takes what is left, so the street closes without an empty lot.
        auto w = std::int32_t(48 + rng.below(22));
        if (world - x - w < 60) w = world - x - 14;
        if (w < 40) break;
        const HouseLook& look = looks[std::size_t(n) % std::size(looks)];
        ++n;

        // Each house on a canvas of its own so its outline only hugs its own silhouette.
        const std::int32_t f1 = 20;
        const auto f2 = std::int32_t(17 + rng.below(4));
        const auto roof_h = std::int32_t(9 + rng.below(4));
        const std::int32_t eaves = house_base - f1 - f2;
        const std::int32_t top = eaves - roof_h;
        Canvas h(w + 10, house_base - top + 2);
        const std::int32_t ox = HouseShape::left;

        const HouseShape shape{x, w, f1, f2, eaves, top};
        walls_and_roof(h, shape, look);
        upper_floor(h, shape, rng, openings);
        ground_floor(h, shape, look, rng, openings);
        outline_house(h, look);
        stamp(c, h, x - ox, top - 1);

        // The gap after this house, sometimes with a tree.
        const auto gap = std::int32_t(10 + rng.below(14));
        if (gap >= 14 || rng.chance(0.3))
            out.trees.push_back({x + w + gap / 2, kinds[rng.below(3)]});
        x += w + gap;
    }

    utility_poles(c);

    out.windows = lit_windows(c, rng, openings);
    return out;
}

}  // namespace kumiro::art::street
