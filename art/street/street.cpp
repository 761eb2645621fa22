// Kumiro's street: writes the backdrop layers in every palette, the scene file that places
// them, the trees and train sheets, and previews of the layers at each time of day.
#include "art/street/street.hpp"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string_view>

#include "art/preview.hpp"
#include "art/subjects.hpp"

namespace kumiro::art {

namespace {

using namespace street;

// One backdrop layer. Its name forms the layer's PNG file names and its entry in the scene file,
// parallax is written into the scene unchanged, and art is the palette-indexed canvas rendered
// once per palette.
struct Layer {
    const char* name;
    double parallax;
    Canvas art;
};

using Rendered = std::map<std::string, std::vector<Picture>>;

// Every layer in every palette.
std::expected<Rendered, std::string> render_layers(const std::vector<Layer>& layers,
                                                   const std::vector<Palette>& pals,
                                                   const Output& out) {
    // Maps each layer name to its pictures in palette order, so rendered[name][t] belongs to
    // pals[t]; write_street_previews indexes it that way. The first failing render or PNG write
    // ends the loop and returns that error; render errors are prefixed with the layer's name.
    Rendered rendered;
    for (const Layer& layer : layers)
        for (const Palette& p : pals) {
            auto picture = render(layer.art, p);
            if (!picture)
                return std::unexpected(fmt::format("{}: {}", layer.name, picture.error()));
            if (auto ok = write_png(out.assets / fmt::format("scene/{}_{}.png", layer.name, p.name),
                                    *picture);
                !ok)
                return std::unexpected(ok.error());
            // The picture is moved in only after write_png has used it.
            rendered[layer.name].push_back(std::move(*picture));
        }
    return rendered;
}

// The sheets.
Made write_street_sheets(const std::vector<Palette>& pals, const Output& out) {
    const SheetSpec trees = trees_sheet();
    const SheetSpec train = train_sheet();
    // Both sheets are packed before either is written, so a packing failure leaves no sheet files
    // behind.
    auto trees_packed = pack_sheet(trees, 256);
    if (!trees_packed) return std::unexpected(trees_packed.error());
    auto train_packed = pack_sheet(train, 128);
    if (!train_packed) return std::unexpected(train_packed.error());
    // The pointers refer to the two packed results checked just above. Each sheet writes its
    // assets and then its previews, and the first failure is returned as is.
    for (const auto& [plan, packed] :
         {std::pair{&trees, &*trees_packed}, std::pair{&train, &*train_packed}}) {
        if (auto ok = write_sheet(out.assets, *plan, *packed, pals); !ok) return ok;
        if (auto ok = write_sheet_previews(out.preview / "sheets", *plan, *packed, pals); !ok)
            return ok;
    }
    return {};
}

// The scene file.
nlohmann::json scene_json(const std::vector<Layer>& layers, const Houses& houses,
                          const std::vector<Palette>& pals) {
    // Layers are listed in vector order, the same order the previews blend them in, with the sky
    // at the bottom.
    nlohmann::json layer_list = nlohmann::json::array();
    for (const Layer& layer : layers)
        layer_list.push_back({{"name", layer.name}, {"parallax", layer.parallax}});
    nlohmann::json windows = nlohmann::json::array();
    // Window runs keep their grouping from houses.windows: one inner array per group, in the same
    // order.
    for (const auto& runs : houses.windows) {
        nlohmann::json group = nlohmann::json::array();
        for (const Run& r : runs) group.push_back(r);
        windows.push_back(group);
    }
    nlohmann::json tree_list = nlohmann::json::array();
    for (const TreeSpot& t : houses.trees)
        tree_list.push_back({{"x", t.x}, {"frame", t.kind}, {"base", house_base + 1}});
    nlohmann::json palette_names = nlohmann::json::array();
    for (const Palette& p : pals) palette_names.push_back(p.name);
    return {
        {"size", {view_w, view_h}},
        {"world_width", world},
        {"rail_y", rail_y},
        {"ground_y", ground_y},
        {"palettes", palette_names},
        {"layers", layer_list},
        {"windows", windows},
        {"trees", tree_list},
        {"train", {{"rail_y", train_y}, {"parallax", line_parallax}}},
    };
}

// Previews: the layers composed at each time of day, a view-sized crop at 2x, and the
// wrap. The scene's own drawing (lit windows, the moon, trees, the train) is pictured by
// kumiro-shot, which runs the real scene.
Made write_street_previews(const std::vector<Layer>& layers, Rendered& rendered,
                           const std::vector<Palette>& pals, const Output& out) {
    std::vector<std::pair<std::string, Picture>> whole;
    // t indexes both pals and each layer's list in rendered, which keep the same palette order.
    for (std::size_t t = 0; t < pals.size(); ++t) {
        const Palette& p = pals[t];
        Picture street(world, view_h);
        // The scene lays the lamplight over the street only as it gets dark: the previews
        // show it at night alone.
        for (const Layer& layer : layers)
            if (std::string_view(layer.name) != "lamplight" || p.name == "night")
                blend(street, rendered[layer.name][t], 0, 0);
        Picture view(view_w, view_h);
        blend(view, street, 0, 0);
        Picture seam(view_w, view_h);
        // Shifting the street left by world - view_w / 2 puts its last view_w / 2 columns in the
        // seam's left half. The second blend starts the street at the middle, so the end and the
        // start meet in the centre of the picture.
        blend(seam, street, -(world - view_w / 2), 0);
        blend(seam, street, view_w / 2, 0);
        if (auto ok =
                write_preview(out.preview / fmt::format("street_view_{}.png", p.name),
                              captioned_stack({{fmt::format("street at {}, 1x", p.name), view},
                                               {"2x", scaled(view, 2)}}));
            !ok)
            return ok;
        if (auto ok = write_preview(
                out.preview / fmt::format("street_wrap_{}.png", p.name),
                captioned_stack({{"the wrap: end of the street | start, 2x", scaled(seam, 2)}}));
            !ok)
            return ok;
        // The street is moved only after view and seam have been blended from it.
        whole.emplace_back(fmt::format("the whole street at {}", p.name), std::move(street));
    }
    if (auto ok = write_preview(out.preview / "street_all.png", captioned_stack(whole)); !ok)
        return ok;
    // Each layer alone in each palette, to judge them apart.
    for (const Layer& layer : layers) {
        std::vector<std::pair<std::string, Picture>> items;
        for (std::size_t t = 0; t < pals.size(); ++t) {
            // The mid-grey backing shows where the layer is transparent.
            Picture on_paper(world, view_h, hex(0x808080));
            blend(on_paper, rendered[layer.name][t], 0, 0);
            items.emplace_back(fmt::format("{} at {}", layer.name, pals[t].name),
                               std::move(on_paper));
        }
        if (auto ok = write_preview(out.preview / fmt::format("layer_{}.png", layer.name),
                                    captioned_stack(items));
            !ok)
            return ok;
    }
    return {};
}

}  // namespace

Made make_street(const Output& out) {
    const std::vector<Palette> pals = palettes();
    // A mismatch in either direction between the palette count and times_of_day stops the run
    // before anything is drawn or written.
    if (pals.size() != times_of_day.size())
        return std::unexpected(std::string("street: too many colours"));

    // houses is kept whole: its art becomes a layer, and its windows and trees go into the scene
    // file.
    Houses houses = houses_layer();
    std::vector<Layer> layers;
    layers.push_back({"sky", 0.0, sky_layer()});
    layers.push_back({"clouds_far", 0.05, clouds_far_layer()});
    layers.push_back({"clouds_near", 0.12, clouds_near_layer()});
    layers.push_back({"line", line_parallax, line_layer()});
    layers.push_back({"houses", houses_parallax, houses.art});
    layers.push_back({"near", 1.0, near_layer()});
    // Lamplight is added last, so the previews blend it over every other layer, and only in the
    // palette named "night".
    layers.push_back({"lamplight", 1.0, lamplight_layer()});

    // Steps run in order: layer PNGs, sheets, scene file, previews. Any failure returns at once
    // and skips the steps after it, so a partial set of files may remain. The previews need the
    // rendered pictures from this first step.
    auto rendered = render_layers(layers, pals, out);
    if (!rendered) return std::unexpected(rendered.error());
    if (auto ok = write_street_sheets(pals, out); !ok) return ok;
    const nlohmann::json scene = scene_json(layers, houses, pals);
    if (auto ok = write_json(out.assets / "scene/scene.json", scene); !ok) return ok;
    return write_street_previews(layers, *rendered, pals, out);
}

}  // namespace kumiro::art
