#include "core/reef/reef.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "core/loop.hpp"

namespace kumiro::reef {

struct Reef::Parts {
    ReefMeta meta;
    Sheet kelp, turtle, whale, seahorse, fx, icon, octopus;
    Dresser octopus_dress;
    Wardrobes wardrobes;
};

namespace {

constexpr std::uint64_t seed_mix = 0xc709055;
constexpr double view_inset = 26;
constexpr double pan_speed = 5;  // px/s
constexpr double longest_frame = 0.25;
constexpr double shy_seconds = 8;

// The wardrobe of each family, in family order.
constexpr std::array<std::string_view, family_count> family_wardrobes = {
    "reef_fish", "reef_slug", "reef_crab",  "reef_ray", "reef_squid",
    "reef_jelly", "reef_eel", "reef_shark", "reef_star"};

const std::array<LightStop, 4>& reef_light() {
    static const std::array<LightStop, 4> stops = {
        LightStop{"dawn", 232, 214, 226, 0.3},
        LightStop{"day", 255, 255, 255, 0.0},
        LightStop{"dusk", 218, 188, 214, 0.4},
        LightStop{"night", 104, 128, 180, 1.0},
    };
    return stops;
}

std::unexpected<std::string> fail(std::string text) { return std::unexpected(std::move(text)); }

std::expected<Sheet, std::string> read_sheet(const Loader& loader, std::string_view name) {
    const auto text = loader(fmt::format("sprites/{}.json", name));
    if (!text) return fail(text.error());
    return Sheet::from_json(*text);
}

std::expected<Wardrobe, std::string> read_wardrobe(const Loader& loader, std::string_view name) {
    const auto text = loader(fmt::format("sprites/{}_parts.json", name));
    if (!text) return fail(text.error());
    return Wardrobe::from_json(*text);
}

Dresser dress(Wardrobe wardrobe, Images& images) {
    Dresser d;
    for (const std::string& image : wardrobe.images)
        d.images.push_back(images.add("sprites/" + image));
    d.wardrobe = std::move(wardrobe);
    return d;
}

}  // namespace

std::expected<std::unique_ptr<Scene>, std::string> Reef::create(const Loader& loader,
                                                                 std::uint64_t seed) {
    auto reef = open(loader, seed);
    if (!reef) return fail(reef.error());
    return std::unique_ptr<Scene>(std::move(*reef));
}

std::expected<std::unique_ptr<Reef>, std::string> Reef::open(const Loader& loader,
                                                             std::uint64_t seed) {
    Parts p;
    const auto scene_text = loader("reef/scene.json");
    if (!scene_text) return fail(scene_text.error());
    auto meta = ReefMeta::from_json(*scene_text);
    if (!meta) return fail(meta.error());
    p.meta = std::move(*meta);

    const std::pair<std::string_view, Sheet*> sheets[] = {
        {"reef_kelp", &p.kelp}, {"reef_turtle", &p.turtle}, {"reef_whale", &p.whale},
        {"reef_seahorse", &p.seahorse}, {"fx", &p.fx}, {"reef_icon", &p.icon},
        {"reef_octopus", &p.octopus},
    };
    for (const auto& [name, out] : sheets) {
        auto sheet = read_sheet(loader, name);
        if (!sheet) return fail(sheet.error());
        *out = std::move(*sheet);
    }

    auto octopus = read_wardrobe(loader, "reef_octopus");
    if (!octopus) return fail(octopus.error());
    p.octopus_dress.wardrobe = std::move(*octopus);
    for (std::size_t i = 0; i < family_count; ++i) {
        auto wardrobe = read_wardrobe(loader, family_wardrobes[i]);
        if (!wardrobe) return fail(wardrobe.error());
        p.wardrobes[i].wardrobe = std::move(*wardrobe);
    }
    return std::unique_ptr<Reef>(new Reef(std::move(p), seed));
}

Reef::Reef(Parts p, std::uint64_t seed)
    : m_meta(std::move(p.meta)),
      m_kelp_sheet(std::move(p.kelp)),
      m_turtle_sheet(std::move(p.turtle)),
      m_whale_sheet(std::move(p.whale)),
      m_seahorse_sheet(std::move(p.seahorse)),
      m_fx(std::move(p.fx)),
      m_icon(std::move(p.icon)),
      m_octopus_sheet(std::move(p.octopus)),
      m_rng(seed ^ seed_mix),
      m_bonds(make_bonds(reef_drop_by)) {
    const double width = m_meta.world_width;
    m_ground.top = m_meta.ground;
    m_ground.sand = m_meta.sand;
    m_ground.width = m_meta.world_width;

    // The pictures: the backdrop's first, then every sheet's and wardrobe's.
    m_backdrop = Backdrop(m_meta.layers, m_images, "reef", m_meta.palettes, m_meta.world_width,
                          m_meta.size[1]);
    m_near = m_backdrop.index("near");
    m_far = m_backdrop.index("far");
    m_kelp_image = m_images.add("sprites/" + m_kelp_sheet.image);
    m_turtle_image = m_images.add("sprites/" + m_turtle_sheet.image);
    m_whale_image = m_images.add("sprites/" + m_whale_sheet.image);
    m_seahorse_image = m_images.add("sprites/" + m_seahorse_sheet.image);
    m_fx_image = m_images.add("sprites/" + m_fx.image);
    m_icon_image = m_images.add("sprites/" + m_icon.image);
    m_octopus_image = m_images.add("sprites/" + m_octopus_sheet.image);
    m_octopus_dress = dress(std::move(p.octopus_dress.wardrobe), m_images);
    for (std::size_t i = 0; i < family_count; ++i)
        m_wardrobes[i] = dress(std::move(p.wardrobes[i].wardrobe), m_images);

    std::vector<KelpFoot> feet;
    for (const KelpMeta& k : m_meta.kelp) {
        Kelp kelp;
        kelp.x = k.x;
        kelp.base = k.base;
        for (std::size_t s = 0; s < kelp.frames.size(); ++s)
            kelp.frames[s] = fmt::format("{}_{}", k.frame, s);
        kelp.layer = m_backdrop.index(k.layer).value_or(0);
        m_kelps.push_back(std::move(kelp));
        feet.push_back({double(k.x), double(k.base)});
    }

    m_light = light_with(reef_light(), m_meta.palettes, m_hour);
    m_camera_x = wrap(m_meta.den[0] - 190.0, width);
    m_octopus = Octopus(m_meta.den[0], m_meta.den[1]);
    m_life = Life::make(m_rng, width, feet, m_meta.den[0]);
    m_critters = Critters(m_rng, m_ground, m_meta.den[0], width);
    populate(Opening::Yes);
    const auto [left, right] = view();
    m_shoal.pass_by(m_rng, left, right, width);
}

Reef::~Reef() = default;

std::vector<std::string> Reef::images() const { return m_images.names(); }

Size Reef::size() const {
    return {std::uint32_t(m_meta.size[0]), std::uint32_t(m_meta.size[1])};
}

void Reef::set_device_pixels(double pixels) {
    m_device_pixels = std::isfinite(pixels) ? std::max(pixels, 1.0) : 1.0;
}

void Reef::set_hour(double hour) {
    if (!std::isfinite(hour)) return;
    m_hour = std::fmod(hour, 24.0);
    if (m_hour < 0) m_hour += 24;
    m_light = light_with(reef_light(), m_meta.palettes, m_hour);
}

void Reef::set_calendar(const Calendar& calendar) { m_calendar = calendar; }

void Reef::set_density(std::uint32_t level) {
    m_density = std::clamp<std::uint32_t>(level, 1, 5);
    populate();
}

void Reef::set_panning(bool on) { m_panning = on; }

bool Reef::wants_full_frame_rate() const {
    // The slow pan is served at 30 frames a second; a glide and a jet need more.
    return m_camera_target.has_value() || m_octopus.jetting();
}

double Reef::world_x(double window_x) const {
    return wrap(m_camera_x + window_x, m_meta.world_width);
}

std::pair<double, double> Reef::view() const {
    const double w = m_meta.size[0];
    if (m_panning) return {m_camera_x, m_camera_x + w};
    return {m_camera_x + view_inset, m_camera_x + w - view_inset};
}

void Reef::set_camera_x(double x) {
    if (!std::isfinite(x)) return;
    move_camera(wrapped_distance(m_camera_x, wrap(x, m_meta.world_width), m_meta.world_width));
}

void Reef::move_camera(double dx) {
    if (!std::isfinite(dx)) return;
    m_camera_x = wrap(m_camera_x + dx, m_meta.world_width);
    m_camera_travel += dx;
}

void Reef::populate(Opening opening) {
    const double w = m_meta.size[0];
    const double width = m_meta.world_width;
    const Wardrobe& fish = m_wardrobes[std::size_t(Family::Fish)].wardrobe;
    // Fish come and go out of sight, so that nobody pops into view. When the reef opens
    // there is nobody yet to see pop in, and a view kept empty until the fish wander over
    // looks like an empty reef: the first cast is spread over the whole world, the view
    // included (all but a sliver on the far side, where the "view" is put instead).
    const double left = opening == Opening::Yes ? wrap(m_camera_x + w / 2 + width / 2, width)
                                                : m_camera_x;
    const double right = opening == Opening::Yes ? left : m_camera_x + w;
    m_shoal.populate(m_density, m_rng, m_maker, fish, m_ground, left, right, width, night());
    m_critters.balance(m_rng, m_maker, m_wardrobes, m_ground, m_camera_x, m_camera_x + w, width,
                       m_density, night());
}

void Reef::newcomer() {
    const bool nocturnal = night() && m_rng.chance(0.7);
    auto kind = std::make_shared<const Kind>(m_maker.new_fish(m_rng, false, nocturnal));
    const auto [left, right] = view();
    m_shoal.arrive(m_rng, m_wardrobes[std::size_t(Family::Fish)].wardrobe, kind, m_ground, left,
                   right, m_meta.world_width);
    m_newest = Newest{kind->name, m_clock};
}

void Reef::sprinkle(double x, double y) {
    reef::sprinkle(m_flakes, m_rng, x, y, m_meta.world_width);
}

void Reef::scare(double x, double y) { m_scares.push_back(Scare{x, y, 0}); }

LifeView Reef::life_view() const {
    const auto [left, right] = view();
    const bool spawning = spawning_at(m_calendar.month, m_calendar.day, m_hour);
    return {left, right, double(m_meta.world_width), night(), spawning};
}

Surroundings Reef::surroundings(double left, double right) const {
    const double width = m_meta.world_width;
    Surroundings around;
    around.pointer = m_pointer;
    around.pointer_x = world_x(m_pointer_x);
    around.pointer_y = m_pointer_y;
    const double middle = (left + right) / 2;
    const bool in_view =
        std::abs(wrapped_distance(middle, m_octopus.x, width)) < (right - left) / 2;
    around.octopus = in_view && !m_octopus.in_cave();
    around.octopus_x = m_octopus.x;
    around.octopus_y = m_octopus.y - 14;
    if (const auto shark = m_critters.shark()) {
        around.shark = true;
        around.shark_x = shark->x;
        around.shark_y = shark->y;
    }
    around.ground = &m_ground;
    around.scares = m_scares;
    for (const Fish& f : m_shoal.fish)
        if (f.hidden <= 0.5) around.fish.push_back({f.x, f.y});
    around.width = width;
    around.view_left = left;
    around.view_right = right;
    around.night = night();
    return around;
}

void Reef::apply(const OctopusEvents& events) {
    const double width = m_meta.world_width;
    if (events.ink)
        ink_cloud(m_particles, m_rng, events.ink->x, events.ink->y, m_octopus.facing, width);
    if (events.scare) scare(events.scare->x, events.scare->y);
    if (events.heart) m_symbols.push_back({SymbolKind::Heart, events.heart->x, events.heart->y, 0});
    if (events.doze) m_symbols.push_back({SymbolKind::Zee, events.doze->x, events.doze->y, 0});
}

void Reef::show(const std::vector<CritterEffect>& effects) {
    const double width = m_meta.world_width;
    for (const CritterEffect& e : effects) {
        if (e.puff == CritterEffect::Puff::Ink) ink_puff(m_particles, m_rng, e.x, e.y, width);
        else sand_puff(m_particles, m_rng, e.x, e.y, width);
    }
}

void Reef::update(double seconds) {
    // A stalled or confused clock moves nothing; a long pause moves at most a quarter second.
    if (!std::isfinite(seconds) || seconds <= 0) return;
    const double dt = std::min(seconds, longest_frame);
    const double width = m_meta.world_width;
    m_clock += dt;

    if (m_panning) move_camera(pan_speed * dt);
    if (m_camera_target) {
        const double rest = wrapped_distance(m_camera_x, *m_camera_target, width);
        move_camera(rest * std::min(2.5 * dt, 1.0));
        if (std::abs(wrapped_distance(m_camera_x, *m_camera_target, width)) < 0.5) {
            move_camera(wrapped_distance(m_camera_x, *m_camera_target, width));
            m_camera_target.reset();
        }
    }
    const auto [left, right] = view();

    // The nearest flake drifting down close by is hers to reach for.
    std::optional<Point> food;
    double nearest = 0;
    for (const Flake& f : m_flakes) {
        const double dx = std::abs(wrapped_distance(m_octopus.x, f.x, width));
        if (dx < 50 && f.y > m_octopus.y - 60 && (!food || dx < nearest)) {
            food = Point{f.x, f.y};
            nearest = dx;
        }
    }
    const bool is_night = night();
    OctopusInputs inputs;
    inputs.pointer = m_pointer;
    inputs.pointer_x = world_x(m_pointer_x);
    inputs.pointer_y = m_pointer_y;
    inputs.food = food;
    inputs.ground = &m_ground;
    inputs.den_x = m_meta.den[0];
    inputs.den_y = m_meta.den[1];
    inputs.left = left;
    inputs.right = right;
    inputs.night = is_night;
    apply(m_octopus.update(m_rng, inputs, dt, width));

    drift_flakes(m_flakes, m_ground, dt, width);

    if (const auto shark = m_critters.shark()) {
        m_shark_scare_timer -= dt;
        if (m_shark_scare_timer <= 0) {
            scare(shark->x, shark->y);
            m_shark_scare_timer = 0.5;
        }
        if (!m_octopus.in_cave() &&
            std::abs(wrapped_distance(shark->x, m_octopus.x, width)) < 160)
            m_octopus.shy(shy_seconds);
    } else {
        m_shark_scare_timer = 0;
    }
    age_scares(m_scares, dt);

    m_shoal.update(m_rng, surroundings(left, right), m_flakes, dt);
    const Wardrobe& fish = m_wardrobes[std::size_t(Family::Fish)].wardrobe;
    if (KindRef made = m_shoal.turnover(m_rng, m_maker, fish, m_ground, is_night, dt, left, right,
                                        width);
        made && made->is_new)
        m_newest = Newest{made->name, m_clock};
    CritterFrame critters =
        m_critters.update(m_rng, m_maker, m_wardrobes, m_ground, dt, surroundings(left, right));
    if (critters.newest && critters.newest->is_new)
        m_newest = Newest{critters.newest->name, m_clock};
    show(critters.effects);

    m_life.update(m_rng, m_ground, life_view(), dt);
    if (m_life.whale.active && m_life.whale.age <= 1.5 * dt && !m_octopus.in_cave())
        m_octopus.shy(shy_seconds);

    age_particles(m_particles, dt, width);
    float_symbols(m_symbols, dt);
    update_friends(*this, dt);
}

std::vector<Action> Reef::actions() const {
    return {{"find", "Find the Octopus"},      {"new", "Someone New Swims By"},
            {"school", "A School Swims By"},   {"food", "Sprinkle Food"},
            {"turtle", "A Turtle Swims By"},   {"ray", "An Eagle Ray Glides By"},
            {"shark", "A Shark Cruises By"},   {"whale", "Something Big Passes"}};
}

void Reef::act(std::string_view key) {
    const double w = m_meta.size[0];
    const double width = m_meta.world_width;
    const auto [left, right] = view();
    if (key == "find") {
        m_camera_target = wrap(m_octopus.x - w / 2, width);
        if (m_octopus.in_cave()) m_octopus.peek();
    } else if (key == "new") {
        newcomer();
    } else if (key == "school") {
        m_shoal.pass_by(m_rng, left, right, width);
    } else if (key == "food") {
        const double x = wrap(m_camera_x + 40 + m_rng.unit() * (w - 80), width);
        const double y = 20 + 40 * m_rng.unit();
        sprinkle(x, y);
    } else if (key == "turtle") {
        m_life.start_turtle(m_rng, life_view());
    } else if (key == "ray") {
        m_critters.send(m_rng, m_maker, m_wardrobes, Plan::EagleRay, left, right, width);
    } else if (key == "shark") {
        m_critters.send(m_rng, m_maker, m_wardrobes, Plan::Shark, left, right, width);
    } else if (key == "whale") {
        m_life.start_whale(m_rng, life_view());
    }
}

std::optional<IconRequest> Reef::icon() const {
    const auto it = m_icon.frames.find("icon");
    if (it == m_icon.frames.end()) return std::nullopt;
    const Rect& r = it->second;
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0) return std::nullopt;
    return IconRequest{"sprites/" + m_icon.image, std::uint32_t(r.x), std::uint32_t(r.y),
                       std::uint32_t(r.w), std::uint32_t(r.h)};
}

}  // namespace kumiro::reef
