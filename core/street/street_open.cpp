// Building the street from its assets: reading and checking every file, then making the
// parts from what was read.
#include <fmt/format.h>

#include <utility>

#include "core/street/people.hpp"
#include "core/street/street_state.hpp"

namespace kumiro::street {

namespace {

// Everything construction reads, before the parts are made from it.
struct Parts {
    SceneMeta meta;
    Sheet cat, fx, toy, leaf, train, trees, bubbles;
    Images images;
    std::vector<std::vector<std::uint32_t>> layer_images;
    std::vector<std::uint32_t> tree_images;
    std::vector<std::uint32_t> train_images;
    std::uint32_t cat_image = 0, fx_image = 0, toy_image = 0, leaf_image = 0, bubbles_image = 0;
    PeopleMeta people;
    std::vector<KindSheet> kind_sheets;
    Wardrobe wardrobe;
    std::vector<std::uint32_t> wardrobe_images;
};

constexpr double cat_start_x = 212;

std::unexpected<std::string> fail(std::string text) {
    return std::unexpected(std::move(text));
}

std::expected<Sheet, std::string> read_sheet(const Loader& loader, std::string_view name) {
    const auto text = loader(fmt::format("sprites/{}.json", name));
    if (!text) return fail(text.error());
    return Sheet::from_json(*text);
}

// What the reader accepts but the street cannot draw: an empty view or street would divide
// by zero in every wrap, and a layer or tree list that names nothing leaves holes.
std::expected<void, std::string> check_scene(const SceneMeta& meta) {
    if (meta.size[0] <= 0 || meta.size[1] <= 0)
        return fail(fmt::format("scene.json: size must be positive, not {} x {}", meta.size[0],
                                meta.size[1]));
    if (meta.world_width <= 0)
        return fail(
            fmt::format("scene.json: world_width must be positive, not {}", meta.world_width));
    if (meta.palettes.empty()) return fail("scene.json: palettes is empty");
    if (meta.layers.empty()) return fail("scene.json: layers is empty");
    for (std::size_t i = 0; i < meta.layers.size(); ++i)
        if (meta.layers[i].name.empty())
            return fail(fmt::format("scene.json: layer {} has no name", i));
    for (std::size_t i = 0; i < meta.windows.size(); ++i)
        if (meta.windows[i].empty())
            return fail(fmt::format("scene.json: window {} has no runs", i));
    return {};
}

std::string tree_frame(std::string_view tree, std::int32_t sway) {
    return fmt::format("{}_{}", tree, sway);
}

// Each tree must name a tree of the trees sheet: its first sway frame at least.
std::expected<void, std::string> check_trees(const SceneMeta& meta, const Sheet& trees) {
    for (const TreeMeta& tree : meta.trees) {
        const std::string first = tree_frame(tree.frame, 0);
        if (!trees.frames.contains(first))
            return fail(
                fmt::format("scene.json: tree \"{}\" at x {}: the trees sheet has no "
                            "frame \"{}\"",
                            tree.frame, tree.x, first));
    }
    return {};
}

Stage make_stage(const SceneMeta& meta, std::uint64_t seed) {
    Stage stage;
    stage.geo.width = meta.size[0];
    stage.geo.height = meta.size[1];
    stage.geo.world_width = meta.world_width;
    stage.geo.rail_y = meta.rail_y;
    stage.geo.ground_y = meta.ground_y;
    stage.geo.train_y = meta.train.rail_y;
    stage.geo.train_parallax = meta.train.parallax;
    stage.rng = Rng(seed);
    return stage;
}

// The parts made from what was read, in the order that draws from the street's generator.
StreetState made(Parts p, std::uint64_t seed) {
    Stage stage = make_stage(p.meta, seed);
    Cat cat(std::move(p.cat), stage, cat_start_x);
    Crowd crowd(std::move(p.people.kinds), std::move(p.kind_sheets), std::move(p.wardrobe),
                std::move(p.wardrobe_images), std::move(p.bubbles), p.bubbles_image);

    StreetArt art;
    art.fx = std::move(p.fx);
    art.toy = std::move(p.toy);
    art.leaf = std::move(p.leaf);
    art.train = std::move(p.train);
    art.trees = std::move(p.trees);
    art.meta = std::move(p.meta);
    art.images = std::move(p.images);
    art.layer_images = std::move(p.layer_images);
    art.tree_images = std::move(p.tree_images);
    art.train_images = std::move(p.train_images);
    art.cat_image = p.cat_image;
    art.fx_image = p.fx_image;
    art.toy_image = p.toy_image;
    art.leaf_image = p.leaf_image;
    for (const LayerMeta& layer : art.meta.layers) {
        const std::string& n = layer.name;
        art.roles.push_back(n == "sky"           ? LayerRole::Sky
                            : n == "houses"      ? LayerRole::Houses
                            : n == "line"        ? LayerRole::Line
                            : n == "near"        ? LayerRole::Near
                            : n == "lamplight"   ? LayerRole::Lamplight
                            : n == "clouds_near" ? LayerRole::CloudsNear
                            : n == "clouds_far"  ? LayerRole::CloudsFar
                                                 : LayerRole::Plain);
    }
    for (const TreeMeta& tree : art.meta.trees) {
        std::array<std::string, 4> frames;
        for (std::int32_t k = 0; k < 4; ++k) frames[std::size_t(k)] = tree_frame(tree.frame, k);
        art.tree_frames.push_back(std::move(frames));
    }
    for (const std::string_view car : train_cars)
        art.lit_cars.push_back(fmt::format("{}_lit", car));

    StreetState street{.stage = std::move(stage),
                       .cat = std::move(cat),
                       .crowd = std::move(crowd),
                       .art = std::move(art),
                       .bonds = make_bonds(street_drop_by)};

    // The town's own generator, so the windows and stars stay put whatever the street does.
    Rng town(seed ^ 0x5eed7041ULL);
    street.windows = make_windows(street.art.meta.windows, town);
    street.stars = make_stars(street.art.meta.size[0], town);
    street.moon = moon_pixels();

    street.light = street_light(street.art.meta.palettes, street.hour);
    street.stage.darkness = street.light.darkness;
    return street;
}

}  // namespace

std::expected<StreetState, std::string> open_street(const Loader& loader, std::uint64_t seed) {
    Parts p;

    // The scene file, checked before anything divides by its numbers.
    const auto scene_text = loader("scene/scene.json");
    if (!scene_text) return fail(scene_text.error());
    auto meta = SceneMeta::from_json(*scene_text);
    if (!meta) return fail(meta.error());
    if (auto ok = check_scene(*meta); !ok) return fail(ok.error());
    p.meta = std::move(*meta);

    // The sheets.
    const std::pair<std::string_view, Sheet*> sheets[] = {
        {"cat", &p.cat},   {"fx", &p.fx},       {"toy", &p.toy},
        {"leaf", &p.leaf}, {"train", &p.train}, {"trees", &p.trees},
    };
    for (const auto& [name, out] : sheets) {
        auto sheet = read_sheet(loader, name);
        if (!sheet) return fail(sheet.error());
        *out = std::move(*sheet);
    }
    if (auto ok = check_trees(p.meta, p.trees); !ok) return fail(ok.error());

    // The pictures. A layer's pictures are drawn straight from its name, so a name without
    // pictures is caught here rather than when the textures are made.
    for (const LayerMeta& layer : p.meta.layers) {
        std::vector<std::uint32_t> per_palette;
        for (const std::string& palette : p.meta.palettes) {
            const std::string path = fmt::format("scene/{}_{}.png", layer.name, palette);
            if (const auto picture = loader(path); !picture)
                return fail(fmt::format("scene.json: layer \"{}\" has no picture for \"{}\": {}",
                                        layer.name, palette, picture.error()));
            per_palette.push_back(p.images.add(path));
        }
        p.layer_images.push_back(std::move(per_palette));
    }
    for (const std::string& palette : p.meta.palettes)
        p.tree_images.push_back(
            p.images.add(fmt::format("sprites/{}_{}.png", p.trees.name, palette)));
    for (const std::string& palette : p.meta.palettes)
        p.train_images.push_back(
            p.images.add(fmt::format("sprites/{}_{}.png", p.train.name, palette)));
    p.cat_image = p.images.add("sprites/" + p.cat.image);
    p.fx_image = p.images.add("sprites/" + p.fx.image);
    p.toy_image = p.images.add("sprites/" + p.toy.image);
    p.leaf_image = p.images.add("sprites/" + p.leaf.image);

    // The townsfolk.
    const auto people_text = loader("sprites/people.json");
    if (!people_text) return fail(people_text.error());
    auto people = PeopleMeta::from_json(*people_text);
    if (!people) {
        const std::string& why = people.error();
        return fail(why.starts_with("people.json: ") ? why : "people.json: " + why);
    }
    p.people = std::move(*people);
    auto kind_sheets = resolve_kinds(p.people, loader, p.images);
    if (!kind_sheets) return fail(kind_sheets.error());
    p.kind_sheets = std::move(*kind_sheets);

    const auto parts_text = loader("sprites/people_parts.json");
    if (!parts_text) return fail(parts_text.error());
    auto wardrobe = Wardrobe::from_json(*parts_text);
    if (!wardrobe) return fail(wardrobe.error());
    p.wardrobe = std::move(*wardrobe);
    for (const std::string& image : p.wardrobe.images)
        p.wardrobe_images.push_back(p.images.add("sprites/" + image));

    auto bubbles = read_sheet(loader, "bubbles");
    if (!bubbles) return fail(bubbles.error());
    p.bubbles = std::move(*bubbles);
    p.bubbles_image = p.images.add("sprites/" + p.bubbles.image);

    return made(std::move(p), seed);
}

void follow_camera(StreetState& street) {
    // The far layers follow the camera in the whole-pixel steps the near one takes, so a slow
    // pan changes the picture only when the near layer moves, not at every layer's own moment.
    const double camera = street.stage.snapped_camera_x;
    street.camera_travel +=
        wrapped_distance(street.camera_seen, camera, street.stage.geo.world_width);
    street.camera_seen = camera;
}

}  // namespace kumiro::street
