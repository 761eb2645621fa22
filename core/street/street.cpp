/*
 * Adapts the StreetState record to the scene interface. The setters clamp the host's values and
 * pass them on to the stage, light and crowd. input routes pointer events to click, hold and
 * release, which test the cat first, then the townsfolk, then bands of the street by height.
 * update runs the stage, the cat, the crowd, friends and the backdrop in that order, so the cat
 * reacts to this frame's onlookers and the crowd to the cat's new state. draw refills the labelled
 * list before drawing.
 */
#include "core/street/street.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "core/street/calm.hpp"

namespace kumiro::street {

namespace {

constexpr double find_glide_seconds = 2.5;
constexpr double pan_pixels_per_second = 3;
constexpr std::uint32_t most_groups = 5;

}  // namespace

std::expected<std::unique_ptr<Street>, std::string> Street::create(const Loader& loader,
                                                                     std::uint64_t seed) {
    auto state = open_street(loader, seed);
    // The loader's or reader's message from open_street is passed on unchanged.
    if (!state) return std::unexpected(std::move(state.error()));
    return std::make_unique<Street>(std::move(*state));
}

Street::Street(StreetState state) : m_state(std::move(state)) {}

Street::~Street() = default;

// ---- settings ----

std::vector<std::string> Street::images() const { return m_state.art.images.names(); }

Size Street::size() const {
    return {std::uint32_t(m_state.stage.geo.width), std::uint32_t(m_state.stage.geo.height)};
}

void Street::set_device_pixels(double pixels) {
    // Non-finite values become 1, and anything below 1 is raised to 1.
    m_state.stage.scale = std::isfinite(pixels) ? std::max(pixels, 1.0) : 1.0;
}

void Street::set_hour(double hour) {
    // The light is derived from the normalised hour before its darkness is copied into the stage,
    // and the crowd gets the same hour.
    m_state.hour = day_hour(hour);
    m_state.light = street_light(m_state.art.meta.palettes, m_state.hour);
    m_state.stage.darkness = m_state.light.darkness;
    m_state.crowd.set_clock(m_state.hour, m_state.calendar);
}

void Street::set_calendar(const Calendar& calendar) {
    m_state.calendar = calendar;
    m_state.crowd.set_clock(m_state.hour, m_state.calendar);
}

void Street::set_density(std::uint32_t level) {
    // Zero becomes 1, and levels above 5 are capped at 5.
    m_state.density = level == 0 ? 1 : std::min(level, most_groups);
    m_state.crowd.set_density(m_state.density);
}

void Street::set_panning(bool on) { m_state.stage.pan_speed = on ? pan_pixels_per_second : 0; }

// ---- the pointer ----

void Street::input(const Input& event) {
    const Point p{event.x, event.y};
    switch (event.kind) {
        case InputKind::Move:
            m_state.stage.pointer = {true, p.x, p.y};
            m_state.stage.last_activity = m_state.stage.now;
            break;
        case InputKind::Leave:
            m_state.stage.pointer.inside = false;
            // The host sends Leave to cancel a gesture (before the menu or the album), and the
            // Release may then never reach the street: let go of whatever is held.
            release();
            break;
        case InputKind::DoubleClick:
            // A double click that double_click doesn't take falls back to a single click.
            if (double_click(*this, p))
                m_state.last_input = "double-click: friends";
            else
                click(p);
            break;
        case InputKind::Click: click(p); break;
        case InputKind::Hold: hold(p); break;
        case InputKind::Drag:
            m_state.stage.pointer = {true, p.x, p.y};
            m_state.stage.last_activity = m_state.stage.now;
            // Dragging moves only the string's top; the feather follows in Toy::update.
            if (Toy* toy = m_state.stage.held_toy()) toy->top = p;
            break;
        case InputKind::Release: release(); break;
    }
}

void Street::click(Point p) {
    // Click priority is cat, then person, then bands by height. With rail_y 140, y below 114 is
    // sky, 114 to 175 is the railing, and 176 or more is the sidewalk.
    if (m_state.cat.contains(m_state.stage, p)) {
        m_state.last_input = "click on cat";
        m_state.cat.poke(m_state.stage);
        return;
    }
    if (const auto index = m_state.crowd.hit(m_state.stage, p)) {
        m_state.last_input = "click on someone";
        const Person& person = m_state.crowd.persons()[*index];
        const Character who{person.id};
        remember_press(*this, who);
        // The friend greeting needs the person's friend to still be in the circle; otherwise the
        // crowd's plain greeting runs.
        if (person.friend_id && find_friend(m_state.bonds.circle, *person.friend_id) != nullptr)
            greet(*this, who, *person.friend_id);
        else
            m_state.crowd.greet(m_state.stage, *index);
        return;
    }
    const double rail = m_state.stage.geo.rail_y;
    if (p.y < rail - 26) {
        m_state.last_input = "click on sky";
        m_state.stage.scatter_birds(p.x, p.y);
        return;
    }
    const Lane lane = p.y < rail + 36 ? Lane::Rail : Lane::Sidewalk;
    m_state.last_input = lane == Lane::Rail ? "click on railing" : "click on sidewalk";
    // The screen x becomes a street x through the snapped camera and the wrap, as Stage::street_x
    // does.
    m_state.cat.noticed(m_state.stage, lane,
                        wrap(p.x + m_state.stage.snapped_camera_x, m_state.stage.geo.world_width));
}

void Street::hold(Point p) {
    m_state.stage.pointer = {true, p.x, p.y};
    m_state.stage.last_activity = m_state.stage.now;
    if (m_state.cat.contains(m_state.stage, p)) {
        // The petting flag is kept so that release knows to end it.
        m_state.petting = m_state.cat.pet_began(m_state.stage);
        m_state.last_input = m_state.petting ? "hold on cat: petting" : "hold on cat: she's busy";
        return;
    }
    if (const auto index = m_state.crowd.hit(m_state.stage, p)) {
        m_state.last_input = "hold on someone";
        m_state.crowd.greet(m_state.stage, *index);
        return;
    }
    m_state.last_input = "hold: feather";
    // Each hold on empty street adds a new feather; release lets go of every held one.
    m_state.stage.hold_feather(p.x, p.y);
}

void Street::release() {
    if (m_state.petting) {
        m_state.petting = false;
        // She may have ended it herself (the belly trap, a fall): nothing is left to end then.
        if (m_state.cat.petted()) m_state.cat.pet_ended(m_state.stage);
        m_state.last_input = "released (petting)";
    }
    bool let_go = false;
    for (Toy& toy : m_state.stage.toys) {
        if (!toy.held) continue;
        toy.held = false;
        let_go = true;
    }
    if (let_go) m_state.last_input = "released (feather)";
}

bool Street::has_character(double x, double y) const {
    const Point p{x, y};
    return m_state.cat.contains(m_state.stage, p) ||
           m_state.crowd.hit(m_state.stage, p).has_value();
}

// ---- time ----

void Street::update(double seconds) {
    // NaN, infinite and negative steps become 0, and long ones are cut to 0.1. Example: a 2-second
    // stall steps 0.1 seconds.
    const double dt = std::isfinite(seconds) ? std::clamp(seconds, 0.0, LONGEST_STEP) : 0.0;
    StreetState& s = m_state;
    // 1. The stage: the clock, the camera, the wind, the leaves, the birds, the train.
    s.stage.advance(StageSheets{&s.art.fx, &s.art.toy}, dt);
    // 2. The cat, minding who stands watching her.
    s.crowd.onlookers(s.stage, m_onlookers);
    s.cat.update(s.stage, m_onlookers, dt);
    // 3. The townsfolk, minding the cat.
    s.crowd.update(s.stage, s.cat, s.petting, dt);
    // 4. Friends met, welcomed and walking together.
    update_friends(*this, dt);
    // 5. The backdrop follows the camera.
    follow_camera(s);
}

bool Street::wants_full_frame_rate() const {
    // Walkers, leaves and the slow pan cross under a pixel a frame at 30 frames a second;
    // only the fast movers need more.
    const Stage& s = m_state.stage;
    // Any toy counts, held or drifting away, as do a glide and a running train.
    return s.glide || s.train.running || !s.toys.empty();
}

bool Street::calm() const { return street::calm(m_state.stage, m_state.cat, m_state.crowd); }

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
        m_state.stage.start_glide(m_state.cat.x() - 0.6 * m_state.stage.geo.width,
                                  find_glide_seconds);
    } else if (key == "person") {
        send_person();
    } else if (key == "train") {
        if (!m_state.stage.train.running) m_state.stage.start_train();
    } else if (key == "gust") {
        // Making the gust due now lets the next advance start it with fresh random strength and
        // length.
        m_state.stage.next_gust = m_state.stage.now;
    }
}

bool Street::send_person(std::optional<std::string_view> name) {
    return m_state.crowd.send(m_state.stage, name);
}

std::optional<IconRequest> Street::icon() const {
    const Sheet& sheet = m_state.cat.sheet();
    const auto it = sheet.frames.find(std::string_view("sit"));
    if (it == sheet.frames.end()) return std::nullopt;
    const Rect& r = it->second;
    // The sit frame needs a non-negative origin and a positive size, or no icon is offered.
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0) return std::nullopt;
    return IconRequest{"sprites/" + sheet.image, std::uint32_t(r.x), std::uint32_t(r.y),
                       std::uint32_t(r.w), std::uint32_t(r.h)};
}

// ---- the status line ----

std::string Street::status() const {
    const ClockReading clock = clock_reading(m_state.hour);
    return fmt::format(
        "you: {}\ncat: {}\ntown: {:02}:{:02} {} {} · wind {:.1f} · {} leaves{}\npeople: {}",
        m_state.last_input, m_state.cat.status(), clock.hour, clock.minute,
        phase_of_day(m_state.hour), day_name(m_state.calendar.weekday), m_state.stage.wind,
        m_state.stage.leaves.size(), m_state.stage.train.running ? " · train" : "",
        m_state.crowd.status());
}

// ---- drawing ----

void Street::draw(DrawList& list) {
    m_labelled.clear();
    // The list is rebuilt from scratch each frame before draw_street reads it.
    for (const Character who : labelled(*this)) m_labelled.push_back(std::uint32_t(who.id));
    draw_street(m_state, m_labelled, m_scratch, list);
}

}  // namespace kumiro::street
