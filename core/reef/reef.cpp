/*
 * Builds and runs the reef scene. Reef::open reads scene.json, seven sprite sheets, the octopus
 * wardrobe and one wardrobe per family through the loader, and stops at the first error. The
 * constructor then registers every image, lays out the kelp, puts the camera near the den and the
 * octopus in her cave, and casts the first fish and critters. Each update moves the camera first,
 * then works out the view once, and moves the octopus, flakes, shark scares, shoal, critters,
 * ambient life, particles, symbols and friends against that same view. What the octopus and the
 * critters report comes back through apply and show as particles, scares and symbols.
 */
#include "core/reef/reef.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "core/loop.hpp"

namespace kumiro::reef {

// Everything open loads before a Reef exists, so a failed load leaves no half-built scene; the
// constructor moves each piece into m_state.
struct Reef::Parts {
    ReefMeta meta;
    Sheet kelp, turtle, whale, seahorse, fx, icon, octopus;
    Dresser octopus_dress;
    Wardrobes wardrobes;
};

namespace {

// XORed into the caller's seed to seed the reef's Rng.
constexpr std::uint64_t seed_mix = 0xc709055;
// When not panning, the view the creatures use is 26 px narrower than the canvas on each side.
constexpr double view_inset = 26;
// The largest step update will take, also reported by longest_step.
constexpr double longest_frame = 0.25;

// The wardrobe of each family, in family order.
constexpr std::array<std::string_view, family_count> family_wardrobes = {
    "reef_fish", "reef_slug", "reef_crab",  "reef_ray", "reef_squid",
    "reef_jelly", "reef_eel", "reef_shark", "reef_star"};

// One light stop per palette name; light_with combines these with the scene's palettes and the
// hour.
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

// Sheets are read from sprites/<name>.json. A loader error is passed on unchanged, and
// Sheet::from_json's result is returned as it is.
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

// Registers each of the wardrobe's images under sprites/ and keeps the handles in the wardrobe's
// order, next to the wardrobe itself.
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

// Loads in this order: the scene file, the seven sheets, the octopus wardrobe, then each family's
// wardrobe. The first failure returns its message and nothing after it is read. Images are
// registered later, in the constructor, not here.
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

// All later state depends on this order: meta and ground first, then every image, then kelp,
// light, camera and octopus, and the creatures last, because they need the ground, the den and the
// rng.
Reef::Reef(Parts p, std::uint64_t seed) : m_bonds(make_bonds(reef_drop_by)) {
    m_state.meta = std::move(p.meta);
    m_state.kelp_sheet = std::move(p.kelp);
    m_state.turtle_sheet = std::move(p.turtle);
    m_state.whale_sheet = std::move(p.whale);
    m_state.seahorse_sheet = std::move(p.seahorse);
    m_state.fx = std::move(p.fx);
    m_state.icon = std::move(p.icon);
    m_state.octopus_sheet = std::move(p.octopus);
    m_state.rng = Rng(seed ^ seed_mix);
    const double width = m_state.meta.world_width;
    // The ground copies both profiles; ReefMeta's check has already made sure neither is empty.
    m_state.ground.top = m_state.meta.ground;
    m_state.ground.sand = m_state.meta.sand;
    m_state.ground.width = m_state.meta.world_width;

    // The pictures: the backdrop's first, then every sheet's and wardrobe's.
    m_state.backdrop = Backdrop(m_state.meta.layers, m_state.images, "reef", m_state.meta.palettes,
                                m_state.meta.world_width, m_state.meta.size[1]);
    // Either of these is empty when scene.json has no layer by that name; kelp does the same
    // lookup and falls back to layer 0.
    m_state.near = m_state.backdrop.index("near");
    m_state.far = m_state.backdrop.index("far");
    m_state.kelp_image = m_state.images.add("sprites/" + m_state.kelp_sheet.image);
    m_state.turtle_image = m_state.images.add("sprites/" + m_state.turtle_sheet.image);
    m_state.whale_image = m_state.images.add("sprites/" + m_state.whale_sheet.image);
    m_state.seahorse_image = m_state.images.add("sprites/" + m_state.seahorse_sheet.image);
    m_state.fx_image = m_state.images.add("sprites/" + m_state.fx.image);
    m_state.icon_image = m_state.images.add("sprites/" + m_state.icon.image);
    m_state.octopus_image = m_state.images.add("sprites/" + m_state.octopus_sheet.image);
    m_state.octopus_dress = dress(std::move(p.octopus_dress.wardrobe), m_state.images);
    for (std::size_t i = 0; i < family_count; ++i)
        m_state.wardrobes[i] = dress(std::move(p.wardrobes[i].wardrobe), m_state.images);

    std::vector<KelpFoot> feet;
    for (const KelpMeta& k : m_state.meta.kelp) {
        Kelp kelp;
        kelp.x = k.x;
        kelp.base = k.base;
        // Each kelp's frames are named after its frame with a 0-based index appended, so "tall"
        // gives tall_0, tall_1 and so on.
        for (std::size_t s = 0; s < kelp.frames.size(); ++s)
            kelp.frames[s] = fmt::format("{}_{}", k.frame, s);
        kelp.layer = m_state.backdrop.index(k.layer).value_or(0);
        m_state.kelps.push_back(std::move(kelp));
        // Each kelp's foot is passed to Life::make.
        feet.push_back({double(k.x), double(k.base)});
    }

    m_state.light = light_with(reef_light(), m_state.meta.palettes, m_state.hour);
    // The camera opens with the den 190 px in from the canvas's left edge, wrapped into the world.
    m_state.camera.x = wrap(m_state.meta.den[0] - 190.0, width);
    m_state.octopus = Octopus(m_state.meta.den[0], m_state.meta.den[1]);
    m_state.life = Life::make(m_state.rng, width, feet, m_state.meta.den[0]);
    m_state.critters = Critters(m_state.rng, m_state.ground, m_state.meta.den[0], width);
    // Opening::Yes spreads the first fish over the whole world, and a school then passes through
    // the view.
    populate(Opening::Yes);
    m_state.shoal.pass_by(m_state.rng, m_state.view());
}

Reef::~Reef() = default;

std::vector<std::string> Reef::images() const {
    return m_state.images.names();
}

Size Reef::size() const {
    return {std::uint32_t(m_state.meta.size[0]), std::uint32_t(m_state.meta.size[1])};
}

void Reef::set_device_pixels(double pixels) {
    // A non-finite value counts as 1, and anything below 1 is raised to 1.
    m_state.device_pixels = std::isfinite(pixels) ? std::max(pixels, 1.0) : 1.0;
}

void Reef::set_hour(double hour) {
    if (!std::isfinite(hour)) return;
    // Folds the hour into 0..24 and recomputes the light: -1 becomes 23 and 25 becomes 1. A
    // non-finite hour changes nothing.
    m_state.hour = std::fmod(hour, 24.0);
    if (m_state.hour < 0) m_state.hour += 24;
    m_state.light = light_with(reef_light(), m_state.meta.palettes, m_state.hour);
}

void Reef::set_calendar(const Calendar& calendar) {
    m_state.calendar = calendar;
}

void Reef::set_density(std::uint32_t level) {
    // The level is held to 1..5, and the cast is rebalanced at once.
    m_state.density = std::clamp<std::uint32_t>(level, 1, 5);
    populate();
}

void Reef::set_panning(bool on) {
    m_state.camera.panning = on;
}

bool Reef::wants_full_frame_rate() const {
    // The slow pan is served at 30 frames a second; a glide and a jet need more.
    return m_state.camera.target.has_value() || m_state.octopus.jetting();
}

// Turns a window x into a world x through the camera and wraps it: camera 1270 and window 30 in a
// 1280 world give 20.
double ReefState::world_x(double window_x) const {
    return wrap(camera.x + window_x, meta.world_width);
}

View ReefState::view() const {
    const double w = meta.size[0];
    const double width = meta.world_width;
    // right is camera.x plus a width and is not wrapped, so near the seam it can run past the
    // world's width.
    if (camera.panning) return {camera.x, camera.x + w, width};
    return {camera.x + view_inset, camera.x + w - view_inset, width};
}

void Reef::set_camera_x(double x) { m_state.camera.look_at(x, m_state.meta.world_width); }

void Reef::populate(Opening opening) {
    const double w = m_state.meta.size[0];
    const double width = m_state.meta.world_width;
    const Wardrobe& fish = m_state.wardrobes[std::size_t(Family::Fish)].wardrobe;
    // Fish come and go out of sight, so that nobody pops into view. When the reef opens
    // there is nobody yet to see pop in, and a view kept empty until the fish wander over
    // looks like an empty reef: the first cast is spread over the whole world, the view
    // included (all but a sliver on the far side, where the "view" is put instead).
    const double x = m_state.camera.x;
    // On opening, left and right are the same point, half a world from the view's middle. With
    // camera 0, canvas 320 and world 1280 that point is 800. Later calls pass the real view
    // x..x+w.
    const double left = opening == Opening::Yes ? wrap(x + w / 2 + width / 2, width) : x;
    const double right = opening == Opening::Yes ? left : x + w;
    m_state.shoal.populate(m_state.density, m_state.rng, m_state.maker, fish, m_state.ground,
                           View{left, right, width}, m_state.night());
    // Critters are always balanced against the true canvas view, opening or not.
    m_state.critters.balance(m_state.rng, m_state.maker, m_state.wardrobes, m_state.ground,
                             View{x, x + w, width}, m_state.density, m_state.night());
}

void Reef::newcomer() {
    // At night 70% of newcomers are nocturnal; by day none are.
    const bool nocturnal = m_state.night() && m_state.rng.chance(0.7);
    auto kind = std::make_shared<const Kind>(m_state.maker.new_fish(m_state.rng, false, nocturnal));
    m_state.shoal.arrive(m_state.rng, m_state.wardrobes[std::size_t(Family::Fish)].wardrobe, kind,
                         m_state.ground, m_state.view());
    m_state.newest = Newest{kind->name, m_state.clock};
}

void Reef::sprinkle(double x, double y) {
    reef::sprinkle(m_state.flakes, m_state.rng, x, y, m_state.meta.world_width);
}

void Reef::scare(double x, double y) {
    m_state.scares.push_back(Scare{x, y, 0});
}

LifeView Reef::life_view() const {
    const View view = m_state.view();
    // Spawning depends on the calendar's month and day and on the hour, through spawning_at.
    const bool spawning = spawning_at(m_state.calendar.month, m_state.calendar.day, m_state.hour);
    return {view.left, view.right, view.width, m_state.night(), spawning};
}

Surroundings Reef::surroundings(const View& view) const {
    const double width = view.width;
    const double left = view.left;
    const double right = view.right;
    Surroundings around;
    around.pointer = m_state.pointer;
    around.pointer_x = m_state.world_x(m_state.pointer_x);
    around.pointer_y = m_state.pointer_y;
    const double middle = (left + right) / 2;
    // She is in view when she is less than half the view's width from its middle, measured across
    // the seam.
    const bool in_view =
        std::abs(wrapped_distance(middle, m_state.octopus.x, width)) < (right - left) / 2;
    // In her cave she is never reported, even when the den is in view.
    around.octopus = in_view && !m_state.octopus.in_cave();
    around.octopus_x = m_state.octopus.x;
    around.octopus_y = m_state.octopus.y - 14;
    if (const auto shark = m_state.critters.shark()) {
        around.shark = true;
        around.shark_x = shark->x;
        around.shark_y = shark->y;
    }
    around.ground = &m_state.ground;
    around.scares = m_state.scares;
    for (const Fish& f : m_state.shoal.fish)
        if (f.hidden <= 0.5) around.fish.push_back({f.x, f.y});
    around.width = width;
    around.view_left = left;
    around.view_right = right;
    around.night = m_state.night();
    return around;
}

void Reef::apply(const OctopusEvents& events) {
    const double width = m_state.meta.world_width;
    // The ink cloud is given her facing, so it can take her direction into account.
    if (events.ink)
        ink_cloud(m_state.particles, m_state.rng, events.ink->x, events.ink->y,
                  m_state.octopus.facing, width);
    if (events.scare) scare(events.scare->x, events.scare->y);
    if (events.heart)
        m_state.symbols.push_back({SymbolKind::Heart, events.heart->x, events.heart->y, 0});
    if (events.doze)
        m_state.symbols.push_back({SymbolKind::Zee, events.doze->x, events.doze->y, 0});
}

void Reef::show(const std::vector<CritterEffect>& effects) {
    const double width = m_state.meta.world_width;
    for (const CritterEffect& e : effects) {
        // Every effect that is not ink becomes a sand puff.
        if (e.puff == CritterEffect::Puff::Ink)
            ink_puff(m_state.particles, m_state.rng, e.x, e.y, width);
        else
            sand_puff(m_state.particles, m_state.rng, e.x, e.y, width);
    }
}

OctopusInputs Reef::octopus_inputs(const View& view) const {
    const ReefState& s = m_state;
    OctopusInputs inputs;
    inputs.pointer = s.pointer;
    inputs.pointer_x = s.world_x(s.pointer_x);
    inputs.pointer_y = s.pointer_y;
    // The nearest flake food_for finds, or none.
    inputs.food = food_for(s.octopus, s.flakes, s.meta.world_width);
    inputs.ground = &s.ground;
    inputs.den_x = s.meta.den[0];
    inputs.den_y = s.meta.den[1];
    inputs.left = view.left;
    inputs.right = view.right;
    inputs.night = s.night();
    return inputs;
}

void Reef::arrived(const KindRef& kind) {
    // A null kind, or one that is not new, leaves the newest record as it was.
    if (kind && kind->is_new) m_state.newest = Newest{kind->name, m_state.clock};
}

double Reef::longest_step() const { return longest_frame; }

void Reef::update(double seconds) {
    // A stalled or confused clock moves nothing; a long pause moves at most a quarter second.
    if (!std::isfinite(seconds) || seconds <= 0) return;
    const double dt = std::min(seconds, longest_frame);
    ReefState& s = m_state;
    const double width = s.meta.world_width;
    s.clock += dt;

    // 1. The camera pans or glides, and the view the creatures live in goes with it.
    s.camera.update(dt, width);
    // Worked out once, after the camera moves; the octopus's bounds, the shoal, the critters and
    // turnover all use this same view.
    const View view = s.view();

    // 2. The octopus, reaching for a flake close by.
    apply(s.octopus.update(s.rng, octopus_inputs(view), dt, width));

    // 3. Flakes drift down; a shark passing scares the water and makes her shy; scares fade.
    drift_flakes(s.flakes, s.ground, dt, width);
    const std::optional<Point> shark = s.critters.shark();
    // The shark's position goes to shark_scares every frame, including frames with no shark, so it
    // can count down; a scare is added only on frames when it returns a point.
    if (const auto at = s.shark_scares.update(shark, dt)) scare(at->x, at->y);
    if (shark) s.octopus.mind_shark(shark->x, width);
    age_scares(s.scares, dt);

    // 4. The fish, and the species coming and going out of sight.
    s.shoal.update(s.rng, surroundings(view), s.flakes, dt);
    const Wardrobe& fish = s.wardrobes[std::size_t(Family::Fish)].wardrobe;
    arrived(s.shoal.turnover(s.rng, s.maker, fish, s.ground, s.night(), dt, view));

    // 5. The critters, with the puffs they make.
    const CritterFrame critters =
        s.critters.update(s.rng, s.maker, s.wardrobes, s.ground, dt, surroundings(view));
    arrived(critters.newest);
    show(critters.effects);

    // 6. The ambient life; a whale just come into the blue makes her shy.
    s.life.update(s.rng, s.ground, life_view(), dt);
    // Only a whale that has just appeared makes her shy; one already overhead does not.
    if (s.life.whale.just_appeared(dt)) s.octopus.mind_whale();

    // 7. Puffs and symbols fade, and friends spend the frame together.
    age_particles(s.particles, dt, width);
    float_symbols(s.symbols, dt);
    update_friends(*this, dt);
}

std::vector<Action> Reef::actions() const {
    return {{"find", "Find the Octopus"},      {"new", "Someone New Swims By"},
            {"school", "A School Swims By"},   {"food", "Sprinkle Food"},
            {"turtle", "A Turtle Swims By"},   {"ray", "An Eagle Ray Glides By"},
            {"shark", "A Shark Cruises By"},   {"whale", "Something Big Passes"}};
}

void Reef::act(std::string_view key) {
    const double w = m_state.meta.size[0];
    const double width = m_state.meta.world_width;
    const View view = m_state.view();
    if (key == "find") {
        // Aims the camera so she sits in the canvas's middle, and brings her to the den's mouth if
        // she is in her cave.
        m_state.camera.target = wrap(m_state.octopus.x - w / 2, width);
        if (m_state.octopus.in_cave()) m_state.octopus.peek();
    } else if (key == "new") {
        newcomer();
    } else if (key == "school") {
        m_state.shoal.pass_by(m_state.rng, view);
    } else if (key == "food") {
        // Food falls somewhere inside the canvas, at least 40 px from either side, and 20 to 60 px
        // down.
        const double x = wrap(m_state.camera.x + 40 + m_state.rng.unit() * (w - 80), width);
        const double y = 20 + 40 * m_state.rng.unit();
        sprinkle(x, y);
    } else if (key == "turtle") {
        m_state.life.start_turtle(m_state.rng, life_view());
    } else if (key == "ray") {
        m_state.critters.send(m_state.rng, m_state.maker, m_state.wardrobes, Plan::EagleRay, view);
    } else if (key == "shark") {
        m_state.critters.send(m_state.rng, m_state.maker, m_state.wardrobes, Plan::Shark, view);
    } else if (key == "whale") {
        m_state.life.start_whale(m_state.rng, life_view());
    }
}

std::optional<IconRequest> Reef::icon() const {
    const auto it = m_state.icon.frames.find("icon");
    if (it == m_state.icon.frames.end()) return std::nullopt;
    const Rect& r = it->second;
    // A missing frame, or one with a negative corner or an empty size, gives no icon.
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0) return std::nullopt;
    return IconRequest{"sprites/" + m_state.icon.image, std::uint32_t(r.x), std::uint32_t(r.y),
                       std::uint32_t(r.w), std::uint32_t(r.h)};
}

}  // namespace kumiro::reef
