// The street's small sheets: writes "fx", "toy", "leaf" and "bubbles", each in one palette, their
// contact sheets, and a look at all of them on the street at dusk and, tinted as the scene
// tints them, at night.
#include "art/street/props.hpp"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "art/kit/picture.hpp"
#include "art/preview.hpp"
#include "art/subjects.hpp"

namespace kumiro::art {
namespace {

struct Built {
    SheetSpec plan;
    PackedSheet packed;
    Palette palette;
};

// The night light the scene multiplies these sprites by; dusk leaves them as drawn.
constexpr Rgba night_tint = {122, 132, 178, 255};
constexpr Rgba string_colour = {85, 82, 79, 255};

// The street's own layers as artgen wrote them, composed at camera 0; plain paper when they
// are missing, so the props still have something to stand on.
Picture street_backdrop(const std::filesystem::path& assets, const std::string& palette) {
    Picture view(320, 200, hex(0x808080));
    for (const char* layer : {"sky", "clouds_far", "clouds_near", "line", "houses", "near"}) {
        auto picture = read_png(assets / fmt::format("scene/{}_{}.png", layer, palette));
        if (picture) blend(view, *picture, 0, 0);
    }
    return view;
}

// Draws a frame the way the scene's `sprite` does: the anchor pixel lands at (x, y - 1).
void put(Picture& onto, const Built& sheet, const std::string& frame, std::int32_t x,
         std::int32_t y, Rgba tint) {
    const auto atlas = render(sheet.packed.atlas, sheet.palette);
    if (!atlas) return;
    for (std::size_t i = 0; i < sheet.plan.frames.size(); ++i) {
        if (sheet.plan.frames[i].name != frame) continue;
        const Box& b = sheet.packed.layout.boxes[i];
        Picture one(b.w, b.h);
        for (std::int32_t yy = 0; yy < b.h; ++yy)
            for (std::int32_t xx = 0; xx < b.w; ++xx)
                one.set(xx, yy, multiply(atlas->get(b.x + xx, b.y + yy), tint));
        blend(onto, one, x - sheet.plan.anchor[0], y - (sheet.plan.anchor[1] + 1));
    }
}

// Everything at once where the scene would show it: birds and icons in the sky, speech
// bubbles at head height, feathers on their strings by the railing, leaves on the sidewalk.
Picture on_the_street(const std::filesystem::path& assets, const std::string& palette,
                      const Built& fx, const Built& toy, const Built& leaf, const Built& bubbles) {
    const Rgba tint = palette == "night" ? night_tint : hex(0xffffff);
    Picture view = street_backdrop(assets, palette);
    for (std::int32_t i = 0; i < 4; ++i) {
        put(view, fx, fmt::format("bird{}", i), 24 + 14 * i, 40 + (i % 2) * 3, tint);
        put(view, fx, fmt::format("bird{}", i), 120 + 12 * i, 64 - 2 * i, tint);
    }
    std::int32_t x = 200;
    for (const char* icon : {"heart", "note", "bang", "zee"}) {
        put(view, fx, icon, x, 48, tint);
        put(view, fx, icon, x, 168, tint);
        x += 14;
    }
    x = 12;
    for (const SheetFrame& f : bubbles.plan.frames) {
        put(view, bubbles, f.name, x, 160, tint);
        x += 14;
    }
    x = 176;
    for (const SheetFrame& f : toy.plan.frames) {
        // The string hangs 20 pixels from its top to where the feather ties on.
        const std::int32_t top = 104;
        const std::int32_t sway = (f.name.back() - '0') % 2 == 0 ? -4 : 4;
        for (std::int32_t k = 0; k < 20; ++k) {
            const double t = k / 20.0;
            view.set(std::int32_t(std::lround(x + sway * t)), top + k,
                     multiply(string_colour, tint));
        }
        put(view, toy, f.name, x + sway, top + 20, tint);
        x += 22;
    }
    x = 8;
    for (const SheetFrame& f : leaf.plan.frames) {
        put(view, leaf, f.name, x, 188 + (x / 8) % 3 * 3, tint);
        x += 12;
    }
    return view;
}

Picture crop(const Picture& p, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    Picture out(w, h);
    blend(out, p, -x, -y);
    return out;
}

}  // namespace

Made make_street_props(const Output& out) {
    std::vector<Built> built;
    for (const auto& build : {fx_sheet, toy_sheet, leaf_sheet, bubbles_sheet}) {
        Inks ink;
        SheetSpec plan = build(ink);
        auto packed = pack_sheet(plan, 128);
        if (!packed) return std::unexpected(packed.error());
        Palette palette = ink.palette(plan.name);
        if (auto ok = write_sheet(out.assets, plan, *packed, {palette}); !ok) return ok;
        if (auto ok = write_sheet_previews(out.preview / "sheets", plan, *packed, {palette}); !ok)
            return ok;
        built.push_back({std::move(plan), std::move(*packed), std::move(palette)});
    }
    for (const char* palette : {"dusk", "night"}) {
        const Picture view = on_the_street(out.assets, palette, built[0], built[1], built[2],
                                           built[3]);
        std::vector<std::pair<std::string, Picture>> items = {
            {fmt::format("props on the street at {}, 1x", palette), view},
            {"2x", scaled(view, 2)},
            {"3x: bubbles", scaled(crop(view, 0, 140, 170, 24), 3)},
            {"3x: sky, feathers, icons, leaves", scaled(crop(view, 170, 30, 150, 170), 3)},
            {"3x: leaves", scaled(crop(view, 0, 176, 160, 24), 3)},
        };
        if (auto ok = write_preview(out.preview / fmt::format("props_street_{}.png", palette),
                                    captioned_stack(items));
            !ok)
            return ok;
    }
    return {};
}

}  // namespace kumiro::art
