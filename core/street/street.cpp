#include "core/street/street.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

namespace kumiro::street {

struct Street::Parts {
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

namespace {

constexpr double cat_start_x = 212;
constexpr double find_glide_seconds = 2.5;
constexpr double pan_pixels_per_second = 3;
constexpr std::uint32_t most_groups = 5;
constexpr std::size_t insertion_sort_limit = 20;
constexpr std::array<std::string_view, 6> train_cars = {"head", "motor", "mid",
                                                        "motor", "mid", "tail"};
constexpr double car_spacing = 30;

std::unexpected<std::string> fail(std::string text) { return std::unexpected(std::move(text)); }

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
        return fail(fmt::format("scene.json: world_width must be positive, not {}",
                                meta.world_width));
    if (meta.palettes.empty()) return fail("scene.json: palettes is empty");
    if (meta.layers.empty()) return fail("scene.json: layers is empty");
    for (std::size_t i = 0; i < meta.layers.size(); ++i)
        if (meta.layers[i].name.empty()) return fail(fmt::format("scene.json: layer {} has no name", i));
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
            return fail(fmt::format("scene.json: tree \"{}\" at x {}: the trees sheet has no "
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

std::uint32_t packed(Rgb c) { return rgb(c.red, c.green, c.blue); }

bool off_screen(double x, double w, double width) { return x + w <= 0 || x >= width; }

}  // namespace

std::expected<std::unique_ptr<Street>, std::string> Street::create(const Loader& loader,
                                                                     std::uint64_t seed) {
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
        p.tree_images.push_back(p.images.add(fmt::format("sprites/{}_{}.png", p.trees.name, palette)));
    for (const std::string& palette : p.meta.palettes)
        p.train_images.push_back(p.images.add(fmt::format("sprites/{}_{}.png", p.train.name, palette)));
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

    return std::unique_ptr<Street>(new Street(std::move(p), seed));
}

Street::Street(Parts p, std::uint64_t seed)
    : m_stage(make_stage(p.meta, seed)),
      m_cat(std::move(p.cat), m_stage, cat_start_x),
      m_crowd(std::move(p.people.kinds), std::move(p.kind_sheets), std::move(p.wardrobe),
              std::move(p.wardrobe_images), std::move(p.bubbles), p.bubbles_image),
      m_fx(std::move(p.fx)),
      m_toy(std::move(p.toy)),
      m_leaf(std::move(p.leaf)),
      m_train(std::move(p.train)),
      m_trees(std::move(p.trees)),
      m_meta(std::move(p.meta)),
      m_images(std::move(p.images)),
      m_layer_images(std::move(p.layer_images)),
      m_tree_images(std::move(p.tree_images)),
      m_train_images(std::move(p.train_images)),
      m_cat_image(p.cat_image),
      m_fx_image(p.fx_image),
      m_toy_image(p.toy_image),
      m_leaf_image(p.leaf_image),
      m_bonds(make_bonds(street_drop_by)) {
    for (const LayerMeta& layer : m_meta.layers) {
        const std::string& n = layer.name;
        m_roles.push_back(n == "sky"           ? Role::Sky
                          : n == "houses"      ? Role::Houses
                          : n == "line"        ? Role::Line
                          : n == "near"        ? Role::Near
                          : n == "lamplight"   ? Role::Lamplight
                          : n == "clouds_near" ? Role::CloudsNear
                          : n == "clouds_far"  ? Role::CloudsFar
                                               : Role::Plain);
    }
    for (const TreeMeta& tree : m_meta.trees) {
        std::array<std::string, 4> frames;
        for (std::int32_t k = 0; k < 4; ++k) frames[std::size_t(k)] = tree_frame(tree.frame, k);
        m_tree_frames.push_back(std::move(frames));
    }
    for (const std::string_view car : train_cars) m_lit_cars.push_back(fmt::format("{}_lit", car));

    // The town's own generator, so the windows and stars stay put whatever the street does.
    Rng town(seed ^ 0x5eed7041ULL);
    m_windows = make_windows(m_meta.windows, town);
    m_stars = make_stars(m_meta.size[0], town);
    m_moon = moon_pixels();

    m_light = street_light(m_meta.palettes, m_hour);
    m_stage.darkness = m_light.darkness;
}

Street::~Street() = default;

// ---- settings ----

std::vector<std::string> Street::images() const { return m_images.names(); }

Size Street::size() const {
    return {std::uint32_t(m_stage.geo.width), std::uint32_t(m_stage.geo.height)};
}

void Street::set_device_pixels(double pixels) {
    m_stage.scale = std::isfinite(pixels) ? std::max(pixels, 1.0) : 1.0;
}

void Street::set_hour(double hour) {
    m_hour = day_hour(hour);
    m_light = street_light(m_meta.palettes, m_hour);
    m_stage.darkness = m_light.darkness;
    m_crowd.set_clock(m_hour, m_calendar);
}

void Street::set_calendar(const Calendar& calendar) {
    m_calendar = calendar;
    m_crowd.set_clock(m_hour, m_calendar);
}

void Street::set_density(std::uint32_t level) {
    m_density = level == 0 ? 1 : std::min(level, most_groups);
    m_crowd.set_density(m_density);
}

void Street::set_panning(bool on) { m_stage.pan_speed = on ? pan_pixels_per_second : 0; }

// ---- the pointer ----

void Street::input(const Input& event) {
    const Point p{event.x, event.y};
    switch (event.kind) {
        case InputKind::Move:
            m_stage.pointer = {true, p.x, p.y};
            m_stage.last_activity = m_stage.now;
            break;
        case InputKind::Leave:
            m_stage.pointer.inside = false;
            // The host sends Leave to cancel a gesture (before the menu or the album), and the
            // Release may then never reach the street: let go of whatever is held.
            release();
            break;
        case InputKind::DoubleClick:
            if (double_click(*this, p))
                m_last_input = "double-click: friends";
            else
                click(p);
            break;
        case InputKind::Click: click(p); break;
        case InputKind::Hold: hold(p); break;
        case InputKind::Drag:
            m_stage.pointer = {true, p.x, p.y};
            m_stage.last_activity = m_stage.now;
            if (Toy* toy = m_stage.held_toy()) toy->top = p;
            break;
        case InputKind::Release: release(); break;
    }
}

void Street::click(Point p) {
    if (m_cat.contains(m_stage, p)) {
        m_last_input = "click on cat";
        m_cat.poke(m_stage);
        return;
    }
    if (const auto index = m_crowd.hit(m_stage, p)) {
        m_last_input = "click on someone";
        const Person& person = m_crowd.persons()[*index];
        m_last_click = LastClick{*index, person.id, m_stage.now};
        const Character who{person.id};
        remember_press(*this, who);
        if (person.friend_id && find_friend(m_bonds.circle, *person.friend_id) != nullptr)
            greet(*this, who, *person.friend_id);
        else
            m_crowd.greet(m_stage, *index);
        return;
    }
    const double rail = m_stage.geo.rail_y;
    if (p.y < rail - 26) {
        m_last_input = "click on sky";
        m_stage.scatter_birds(p.x, p.y);
        return;
    }
    const Lane lane = p.y < rail + 36 ? Lane::Rail : Lane::Sidewalk;
    m_last_input = lane == Lane::Rail ? "click on railing" : "click on sidewalk";
    m_cat.noticed(m_stage, lane, wrap(p.x + m_stage.snapped_camera_x, m_stage.geo.world_width));
}

void Street::hold(Point p) {
    m_stage.pointer = {true, p.x, p.y};
    m_stage.last_activity = m_stage.now;
    if (m_cat.contains(m_stage, p)) {
        m_petting = m_cat.pet_began(m_stage);
        m_last_input = m_petting ? "hold on cat: petting" : "hold on cat: she's busy";
        return;
    }
    if (const auto index = m_crowd.hit(m_stage, p)) {
        m_last_input = "hold on someone";
        m_crowd.greet(m_stage, *index);
        return;
    }
    m_last_input = "hold: feather";
    m_stage.hold_feather(p.x, p.y);
}

void Street::release() {
    if (m_petting) {
        m_petting = false;
        // She may have ended it herself (the belly trap, a fall): nothing is left to end then.
        if (m_cat.petted()) m_cat.pet_ended(m_stage);
        m_last_input = "released (petting)";
    }
    bool let_go = false;
    for (Toy& toy : m_stage.toys) {
        if (!toy.held) continue;
        toy.held = false;
        let_go = true;
    }
    if (let_go) m_last_input = "released (feather)";
}

bool Street::has_character(double x, double y) const {
    const Point p{x, y};
    return m_cat.contains(m_stage, p) || m_crowd.hit(m_stage, p).has_value();
}

// ---- time ----

void Street::update(double seconds) {
    const double dt = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 0.1) : 0.0;
    m_stage.advance(StageSheets{&m_fx, &m_toy}, dt);

    m_crowd.onlookers(m_stage, m_onlookers);
    m_cat.update(m_stage, m_onlookers, dt);
    m_crowd.update(m_stage, m_cat, m_petting, dt);
    update_friends(*this, dt);
    follow_camera();
}

void Street::follow_camera() {
    // The far layers follow the camera in the whole-pixel steps the near one takes, so a slow
    // pan changes the picture only when the near layer moves, not at every layer's own moment.
    const double camera = m_stage.snapped_camera_x;
    m_camera_travel += wrapped_distance(m_camera_seen, camera, m_stage.geo.world_width);
    m_camera_seen = camera;
}

bool Street::wants_full_frame_rate() const {
    // Walkers, leaves and the slow pan cross under a pixel a frame at 30 frames a second;
    // only the fast movers need more.
    const Stage& s = m_stage;
    return s.glide || s.train.running || !s.toys.empty();
}

// ---- actions ----

std::vector<Action> Street::actions() const {
    return {{"find", "Find the Cat"},
            {"person", "Someone Walks By"},
            {"train", "Send a Train"},
            {"gust", "Gust of Wind"}};
}

void Street::act(std::string_view key) {
    if (key == "find") {
        // The cat ends up 60 % of the way across the view.
        m_stage.start_glide(m_cat.x() - 0.6 * m_stage.geo.width, find_glide_seconds);
    } else if (key == "person") {
        send_person();
    } else if (key == "train") {
        if (!m_stage.train.running) m_stage.start_train();
    } else if (key == "gust") {
        m_stage.next_gust = m_stage.now;
    }
}

bool Street::send_person(std::optional<std::string_view> name) {
    return m_crowd.send(m_stage, name);
}

std::optional<IconRequest> Street::icon() const {
    const Sheet& sheet = m_cat.sheet();
    const auto it = sheet.frames.find(std::string_view("sit"));
    if (it == sheet.frames.end()) return std::nullopt;
    const Rect& r = it->second;
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0) return std::nullopt;
    return IconRequest{"sprites/" + sheet.image, std::uint32_t(r.x), std::uint32_t(r.y),
                       std::uint32_t(r.w), std::uint32_t(r.h)};
}

// ---- the status line ----

std::string Street::status() const {
    const ClockReading clock = clock_reading(m_hour);
    return fmt::format(
        "you: {}\ncat: {}\ntown: {:02}:{:02} {} {} · wind {:.1f} · {} leaves{}\npeople: {}",
        m_last_input, m_cat.status(), clock.hour, clock.minute, phase_of_day(m_hour),
        day_name(m_calendar.weekday), m_stage.wind, m_stage.leaves.size(),
        m_stage.train.running ? " · train" : "", m_crowd.status());
}

// ---- drawing ----

void Street::draw(DrawList& list) {
    list.clear();
    follow_camera();
    const Stage& s = m_stage;
    const double world = s.geo.world_width;
    const Rect whole{0, 0, s.geo.world_width, s.geo.height};
    for (std::size_t i = 0; i < m_meta.layers.size(); ++i) {
        const LayerMeta& layer = m_meta.layers[i];
        const Role role = m_roles[i];
        // The lamplight lies on the near layer, so it moves with it pixel for pixel.
        const bool near = role == Role::Near || role == Role::Lamplight;
        const double camera = near ? s.snapped_camera_x : m_camera_travel;
        const double drift = role == Role::CloudsNear ? 1.5 : role == Role::CloudsFar ? 0.7 : 0.0;
        const double offset = s.snapped(wrap(layer.parallax * camera + drift * s.cloud_clock, world));
        if (role == Role::Lamplight) {
            draw_lamplight(list, m_layer_images[i], whole, offset);
            continue;
        }
        paletted(list, m_light, m_layer_images[i], whole, FlipNone, -offset, 0);
        paletted(list, m_light, m_layer_images[i], whole, FlipNone, -offset + world, 0);
        switch (role) {
            case Role::Sky: draw_sky(list); break;
            case Role::Houses: draw_houses(list, offset); break;
            case Role::Line: draw_train(list); break;
            default: break;
        }
    }
    draw_figures(list);
    draw_birds(list);
    draw_floats(list);
    m_labelled.clear();
    for (const Character who : labelled(*this)) m_labelled.push_back(std::uint32_t(who.id));
    m_crowd.draw_bubbles(list, m_stage, m_labelled);
    draw_toys(list);
}

void Street::draw_sky(DrawList& list) const {
    const double stars = m_light.stars;
    if (!(stars > 0)) return;
    // A slow twinkle: its brightness steps a few times a second rather than every frame.
    constexpr double twinkle_steps = 4;  // a second
    const double now = std::floor(m_stage.now * twinkle_steps) / twinkle_steps;
    for (const Star& star : m_stars) {
        const std::uint8_t a = star_alpha(star, stars, now);
        if (a > 0) list.push_back(Draw::fill(232, 234, 255, a, star.x, star.y, 1, 1));
    }
    const std::uint8_t moon_alpha = alpha_of(stars);
    if (moon_alpha == 0) return;
    for (const MoonPixel& px : m_moon)
        list.push_back(Draw::fill(246, 238, 214, moon_alpha, moon_x + px.x, moon_y + px.y, 1, 1));
}

void Street::draw_lamplight(DrawList& list, const std::vector<std::uint32_t>& images,
                            const Rect& whole, double offset) const {
    const std::uint8_t alpha = alpha_of(lamp_glow(m_light.darkness));
    if (alpha == 0) return;
    const std::uint32_t image = images[m_light.first];
    for (const double x : {-offset, -offset + double(m_stage.geo.world_width)})
        list.push_back(Draw::sprite(image, whole, x, 0, alpha));
}

void Street::draw_houses(DrawList& list, double offset) const {
    const Stage& s = m_stage;
    const double world = s.geo.world_width;
    const double width = s.geo.width;
    const std::array<double, 2> shifts = {-offset, -offset + world};

    const std::uint8_t alpha = window_alpha(m_light.darkness);
    for (const Window& window : m_windows) {
        if (!window_lit(window, m_light.lamps, s.now)) continue;
        for (const Run& run : window.runs)
            for (const double shift : shifts) {
                const double x = run.x + shift;
                if (off_screen(x, run.length, width)) continue;
                list.push_back(Draw::fill(run.colour.red, run.colour.green, run.colour.blue, alpha,
                                          x, run.y, run.length, 1));
            }
    }

    for (std::size_t i = 0; i < m_meta.trees.size(); ++i) {
        const TreeMeta& tree = m_meta.trees[i];
        const std::string& frame = m_tree_frames[i][std::size_t(tree_sway(i, s.wind, s.now))];
        const auto placed = sprite(m_trees, 0, frame, false, tree.x, tree.base);
        if (!placed) continue;  // a sway frame the sheet lacks
        for (const double shift : shifts) {
            const double x = s.snapped(placed->x + shift);
            if (off_screen(x, placed->source.w, width)) continue;
            paletted(list, m_light, m_tree_images, placed->source, FlipNone, x, placed->y);
        }
    }
}

void Street::draw_train(DrawList& list) const {
    const Stage& s = m_stage;
    if (!s.train.running) return;
    const bool leftwards = s.train.direction < 0;
    const std::uint8_t lit =
        m_light.darkness > 0 ? alpha_of(std::min(1.6 * m_light.darkness, 1.0)) : 0;
    for (std::size_t i = 0; i < train_cars.size(); ++i) {
        const double at = leftwards ? s.train.x + car_spacing * double(i)
                                    : s.train.x - car_spacing * double(i + 1);
        const double x = s.snapped(at);
        const double y = s.geo.train_y;
        const auto car = sprite(m_train, 0, train_cars[i], !leftwards, x, y);
        if (!car || off_screen(car->x, car->source.w, s.geo.width)) continue;
        paletted(list, m_light, m_train_images, car->source, car->flip, car->x, car->y);
        if (lit == 0) continue;
        auto glow = sprite(m_train, m_train_images[m_light.first], m_lit_cars[i], !leftwards, x, y);
        if (!glow) continue;
        glow->alpha = lit;
        list.push_back(*glow);
    }
}

void Street::draw_figures(DrawList& list) {
    const Stage& s = m_stage;
    // Everything on the street is lit by the same light as the houses behind it.
    const std::uint32_t tint = packed(m_light.tint);
    m_figures.clear();
    m_depth.clear();
    const auto add = [&](double key, std::size_t begin) {
        if (m_figures.size() > begin)
            m_depth.push_back({key, std::uint32_t(begin), std::uint32_t(m_figures.size())});
    };

    if (const auto cat = m_cat.sprite(s, m_cat_image, tint)) {
        m_figures.push_back(*cat);
        add(m_cat.depth(s), m_figures.size() - 1);
    }
    for (const Leaf& leaf : s.leaves) {
        const auto d = sprite(m_leaf, m_leaf_image, leaf.frame(), false,
                              s.snapped(s.screen_x(leaf.x)), s.snapped(leaf.y));
        if (!d) continue;
        m_figures.push_back(d->tinted(tint));
        add(leaf.y - 0.5, m_figures.size() - 1);
    }
    const double width = s.geo.width;
    const auto& persons = m_crowd.persons();
    for (std::size_t i = 0; i < persons.size(); ++i) {
        const double x = s.screen_x(persons[i].x);
        if (x < -60 || x > width + 60) continue;
        const std::size_t begin = m_figures.size();
        m_crowd.draw_person(m_figures, s, i, m_light.tint);
        add(persons[i].y, begin);
    }

    // Farther first; equal depths keep their order (the cat before a leaf at her feet).
    const auto nearer = [](const Depth& a, const Depth& b) { return a.key < b.key; };
    if (m_depth.size() <= insertion_sort_limit) {
        for (std::size_t i = 1; i < m_depth.size(); ++i) {
            const Depth d = m_depth[i];
            std::size_t j = i;
            for (; j > 0 && nearer(d, m_depth[j - 1]); --j) m_depth[j] = m_depth[j - 1];
            m_depth[j] = d;
        }
    } else {
        std::stable_sort(m_depth.begin(), m_depth.end(), nearer);
    }
    for (const Depth& d : m_depth)
        list.insert(list.end(), m_figures.begin() + d.begin, m_figures.begin() + d.end);
}

void Street::draw_birds(DrawList& list) const {
    const std::uint32_t tint = packed(m_light.tint);
    for (const Bird& bird : m_stage.birds) {
        if (!bird.visible) continue;
        // Drawn facing the way they fly.
        const auto d =
            sprite(m_fx, m_fx_image, bird.anim.frame(m_fx), bird.dx < 0, bird.at.x, bird.at.y);
        if (d) list.push_back(d->tinted(tint));
    }
}

void Street::draw_floats(DrawList& list) const {
    const Stage& s = m_stage;
    for (const Float& f : s.floats) {
        const double age = s.now - f.start;
        if (age < 0) continue;
        // Steady at first, then blinking out.
        if (age >= 1.1 && std::int64_t(std::floor((age - 1.1) / 0.08)) % 2 == 0) continue;
        const double a = age / 1.6;
        const auto d = sprite(m_fx, m_fx_image, f.icon, false, s.snapped(f.x + f.drift * a),
                              s.snapped(f.y - 16 * a));
        if (d) list.push_back(*d);
    }
}

void Street::draw_toys(DrawList& list) const {
    const Stage& s = m_stage;
    const std::uint32_t tint = packed(m_light.tint);
    for (const Toy& toy : s.toys) {
        const auto d = sprite(m_toy, m_toy_image, toy.anim.frame(m_toy), false, s.snapped(toy.at.x),
                              s.snapped(toy.at.y));
        if (d) list.push_back(d->tinted(tint));
        const double dx = toy.at.x - toy.top.x;
        const double dy = toy.at.y - toy.top.y;
        const double steps = std::round(std::max(std::abs(dx), std::abs(dy)));
        if (!(steps >= 1)) continue;
        const auto n = std::int64_t(steps);
        for (std::int64_t i = 0; i < n; ++i) {
            const double t = double(i) / steps;
            list.push_back(Draw::fill(85, 82, 79, 255, s.snapped(toy.top.x + dx * t),
                                      s.snapped(toy.top.y + dy * t), 1, 1));
        }
    }
}

}  // namespace kumiro::street
