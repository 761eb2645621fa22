// The reef: writes the backdrop layers in every palette, the scene file (layers, the rock and
// sand profiles, the den, the kelp), the reef's sheets, and previews of it all at each time
// of day with the kelp standing where the scene puts it.
#include "art/reef/reef.hpp"

#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>

#include "art/preview.hpp"
#include "art/subjects.hpp"

namespace kumiro::art {

namespace {

using namespace reef;

struct Layer {
    const char* name;
    double parallax;
    Canvas art;
};

struct Built {
    SheetSpec plan;
    PackedSheet packed;
    Palette palette;
};

// The light's tint per time of day, as the scene multiplies its sprites by it.
constexpr std::array<Rgba, 4> tints = {Rgba{232, 214, 226, 255}, Rgba{255, 255, 255, 255},
                                       Rgba{218, 188, 214, 255}, Rgba{104, 128, 180, 255}};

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
        for (std::int32_t shift : {-world, 0, world})
            blend(onto, one, x + shift - sheet.plan.anchor[0], y - (sheet.plan.anchor[1] + 1));
    }
}

// The world's span from `left`, wrapping.
Picture view_of(const Picture& whole, std::int32_t left) {
    Picture v(view_w, view_h);
    blend(v, whole, -left, 0);
    blend(v, whole, world - left, 0);
    return v;
}

}  // namespace

Made make_reef(const Output& out) {
    const std::vector<Palette> pals = palettes();
    if (pals.size() != times_of_day.size())
        return std::unexpected(std::string("reef: too many colours"));

    std::vector<Layer> layers;
    layers.push_back({"water", 0.1, water_layer()});
    layers.push_back({"far", 0.3, far_layer()});
    layers.push_back({"mid", 0.6, mid_layer()});
    layers.push_back({"near", 1.0, near_layer()});

    std::map<std::string, std::vector<Picture>> rendered;
    for (const Layer& layer : layers)
        for (const Palette& p : pals) {
            auto picture = render(layer.art, p);
            if (!picture)
                return std::unexpected(fmt::format("{}: {}", layer.name, picture.error()));
            if (auto ok = write_png(out.assets / fmt::format("reef/{}_{}.png", layer.name, p.name),
                                    *picture);
                !ok)
                return ok;
            rendered[layer.name].push_back(std::move(*picture));
        }

    // The sheets, each in its daylight colours (the scene tints them by the hour).
    std::vector<Built> built;
    for (const auto& make : {kelp_sheet, turtle_sheet, whale_sheet, seahorse_sheet, icon_sheet}) {
        Inks ink;
        SheetSpec plan = make(ink);
        auto packed = pack_sheet(plan, 256);
        if (!packed) return std::unexpected(packed.error());
        Palette palette = ink.palette(plan.name);
        if (auto ok = write_sheet(out.assets, plan, *packed, {palette}); !ok) return ok;
        if (auto ok = write_sheet_previews(out.preview / "sheets", plan, *packed, {palette}); !ok)
            return ok;
        built.push_back({std::move(plan), std::move(*packed), std::move(palette)});
    }
    const Built& kelp = built[0];

    // The scene file.
    const Floor& f = floor();
    const std::vector<KelpSpot> spots = kelp_spots();
    nlohmann::json layer_list = nlohmann::json::array();
    for (const Layer& layer : layers)
        layer_list.push_back({{"name", layer.name}, {"parallax", layer.parallax}});
    nlohmann::json kelp_list = nlohmann::json::array();
    for (const KelpSpot& k : spots)
        kelp_list.push_back({{"x", k.x}, {"base", k.base}, {"frame", k.frame}, {"layer", "near"}});
    nlohmann::json palette_names = nlohmann::json::array();
    for (const Palette& p : pals) palette_names.push_back(p.name);
    const nlohmann::json scene = {
        {"size", {view_w, view_h}},
        {"world_width", world},
        {"palettes", palette_names},
        {"layers", layer_list},
        {"ground", f.ground},
        {"sand", f.sand},
        {"den", {f.den_x, f.den_y}},
        {"kelp", kelp_list},
    };
    if (auto ok = write_json(out.assets / "reef/scene.json", scene); !ok) return ok;

    // Previews: the whole world at each time of day with its kelp, the opening view (the
    // camera starts 190 left of the den) at 1x and 2x, and the wrap.
    std::vector<std::pair<std::string, Picture>> whole;
    for (std::size_t t = 0; t < pals.size(); ++t) {
        Picture reef(world, view_h);
        for (const Layer& layer : layers) blend(reef, rendered[layer.name][t], 0, 0);
        for (std::size_t i = 0; i < spots.size(); ++i)
            put(reef, kelp, fmt::format("{}_{}", spots[i].frame, i % 4), spots[i].x, spots[i].base,
                tints[t]);
        const Picture view = view_of(reef, f.den_x - 190);
        const Picture seam = view_of(reef, world - view_w / 2);
        if (auto ok = write_preview(
                out.preview / fmt::format("reef_view_{}.png", pals[t].name),
                captioned_stack({{fmt::format("the reef at {}, 1x", pals[t].name), view},
                                 {"2x", scaled(view, 2)},
                                 {"the wrap: end of the world | start, 2x", scaled(seam, 2)}}));
            !ok)
            return ok;
        whole.emplace_back(fmt::format("the whole reef at {}", pals[t].name), std::move(reef));
    }
    if (auto ok = write_preview(out.preview / "reef_all.png", captioned_stack(whole)); !ok)
        return ok;
    for (const Layer& layer : layers) {
        std::vector<std::pair<std::string, Picture>> items;
        for (std::size_t t = 0; t < pals.size(); ++t) {
            Picture on_paper(world, view_h, hex(0x808080));
            blend(on_paper, rendered[layer.name][t], 0, 0);
            items.emplace_back(fmt::format("{} at {}", layer.name, pals[t].name),
                               std::move(on_paper));
        }
        if (auto ok = write_preview(out.preview / fmt::format("reef_layer_{}.png", layer.name),
                                    captioned_stack(items));
            !ok)
            return ok;
    }
    return {};
}

}  // namespace kumiro::art
