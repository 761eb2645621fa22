/*
 * Glues the fractal state to the scene interface. `create` loads the font before the state is
 * seeded, and `open` wraps the result in a `FractalsScene`. Each frame, `draw` rebuilds the draw
 * list: the picture canvas first, then the overlays on top. Those are the Newton root dots, the
 * Julia room's map with its cross, the sparks, the fading room name and the pointer hint. Every
 * position is snapped to the device-pixel grid. The scene's canvases, hover test, menu actions,
 * icon and guide text are answered here from the shared `m_state`.
 */
#include "core/fractal/scene.hpp"

#include <algorithm>
#include <cmath>

namespace kumiro {

namespace {

// Text is drawn in the light colour over a one-pixel-offset copy in the shadow colour.
constexpr std::uint32_t light_colour = rgb(255, 248, 236);
constexpr std::uint32_t shadow_colour = rgb(10, 6, 24);

std::uint8_t alpha_of(double share) {
    // The share is clamped before scaling, so 0.5 gives 127 and anything past 1 gives 255.
    return std::uint8_t(std::trunc(255 * std::clamp(share, 0.0, 1.0)));
}

}  // namespace

std::string_view room_hint(Room room) {
    switch (room) {
        case Room::Julia:
            return "move to steer, click to kick";
        case Room::Dive:
            return "click to dive, double-click to fly out";
        case Room::Newton:
            return "drag the dots, click to add or remove";
    }
    // Returned only for a `Room` value that matches none of the cases.
    return "";
}

// Lives here rather than beside the engine so that tools and benchmarks that only compute
// pictures need no font.
std::expected<Fractals, std::string> Fractals::create(const Loader& loader, std::uint64_t seed) {
    // A loader failure is passed through unchanged, and the state is not built.
    const auto text = loader("sprites/font.json");
    if (!text) return std::unexpected(text.error());
    Fractals f = seeded(seed);
    // Registers the font sheet among the scene's images, so `images()` lists it.
    auto font = Font::from_json(*text, f.images.add("sprites/font.png"));
    if (!font) return std::unexpected(font.error());
    f.font = std::move(*font);
    return f;
}

std::expected<std::unique_ptr<Scene>, std::string> FractalsScene::open(const Loader& loader,
                                                                       std::uint64_t seed) {
    auto state = Fractals::create(loader, seed);
    if (!state) return std::unexpected(state.error());
    return std::make_unique<FractalsScene>(std::move(*state));
}

std::vector<std::string> FractalsScene::images() const {
    return m_state.images.names();
}

void FractalsScene::set_device_pixels(double pixels) {
    // Non-finite values fall back to 1, and anything below 1 is raised to 1. This keeps `snap`
    // from dividing by zero.
    m_state.device_pixels = std::isfinite(pixels) ? std::max(pixels, 1.0) : 1.0;
}

void FractalsScene::draw(DrawList& list) {
    list.clear();
    const Fractals& f = m_state;
    const double dp = f.device_pixels;
    // Rounds to the device-pixel grid. With dp = 2, 10.3 becomes round(20.6) / 2 = 10.5.
    const auto snap = [dp](double v) { return std::round(v * dp) / dp; };

    // Pushed first, so every overlay below is listed after the picture.
    list.push_back(Draw::canvas_at(0, 0, 0));

    if (f.room == Room::Newton) {
        // The dots use the view without ripples, so they stay put while the picture ripples.
        const Mapper m = newton_view(f.clock, {});
        for (std::size_t i = 0; i < f.roots.size(); ++i) {
            const Root& r = f.roots[i];
            const ScreenPoint at = m.to_screen(f.shown(r));
            const double x = snap(at.x);
            const double y = snap(at.y);
            const bool held = f.dragging && *f.dragging == i;
            // The dot grows with its age and reaches full size once 4 · age reaches 1. A held dot
            // has a radius of 3 instead of 2. For g = 2, a dark 7×7 square sits under a white 5×5
            // one, leaving a one-pixel outline.
            const double g = std::min(4 * r.age, 1.0) * (held ? 3 : 2);
            list.push_back(Draw::fill(12, 8, 26, 200, x - g - 1, y - g - 1, 2 * g + 3, 2 * g + 3));
            list.push_back(Draw::fill(255, 255, 255, 240, x - g, y - g, 2 * g + 1, 2 * g + 1));
        }
    }

    if (f.room == Room::Julia) {
        // This translucent square is one pixel larger on each side than the 64×48 map drawn at
        // (187, 5), so it frames the map.
        list.push_back(Draw::fill(255, 255, 255, 90, 186, 4, 66, 50));
        list.push_back(Draw::canvas_at(1, 187, 5));
        // The cross marks c on the map of c values.
        const double mx =
            ((f.julia_c.re - dive_home.re) / map_scale + screen_centre_x) / 4 + 187;
        const double my = ((f.julia_c.im - dive_home.im) / map_scale + screen_centre_y) / 4 + 5;
        // The cross is drawn only while it falls inside the map.
        if (mx >= 187 && mx < 251 && my >= 5 && my < 53) {
            // The cross blinks, switching whenever sin(3 · clock) changes sign, every π/3 of
            // clock.
            const std::uint8_t a = std::sin(3 * f.clock) > 0 ? 255 : 170;
            list.push_back(Draw::fill(255, 255, 255, a, snap(mx - 2), snap(my), 5, 1));
            list.push_back(Draw::fill(255, 255, 255, a, snap(mx), snap(my - 2), 1, 5));
        }
    }

    for (const Fleck& s : f.sparks) {
        // Alpha falls from 255 at age 0 to 0 once age reaches life.
        list.push_back(Draw::fill(s.colour.red, s.colour.green, s.colour.blue,
                                  alpha_of(1 - s.age / s.life), snap(s.position.x),
                                  snap(s.position.y), 1, 1));
    }

    if (f.time_in_room < 3) {
        const double c = f.time_in_room;
        // min(3 − c, 2c) fades the name in until c = 0.5, holds it full until c = 2, and fades it
        // out by c = 3. At c = 0.25 the alpha is 127.
        const std::uint8_t a = alpha_of(std::min(3 - c, 2 * c));
        const std::string_view name = room_name(f.room);
        // The shadow goes first, at 70% of the alpha and one pixel lower right, so the light text
        // covers it.
        f.font.bold(list, name, shadow_colour, std::uint8_t(std::trunc(0.7 * a)), 7, 7);
        f.font.bold(list, name, light_colour, a, 6, 6);
    }

    if (f.pointer_present && f.time_since_pointer_entered < 5) {
        const double e = f.time_since_pointer_entered;
        // The hint reaches full strength at e = 1/3, holds until e = 4 and is gone at e = 5.
        const std::uint8_t a = alpha_of(std::min(5 - e, 3 * e));
        const std::string_view hint = room_hint(f.room);
        // Centred on the 256-pixel-wide screen.
        const double x = std::round((256 - f.font.width(hint)) / 2.0);
        f.font.draw(list, hint, shadow_colour, std::uint8_t(std::trunc(0.7 * a)), x + 1, 179);
        f.font.draw(list, hint, light_colour, a, x, 178);
    }
}

std::optional<CanvasView> FractalsScene::canvas(std::uint32_t index) const {
    // Canvas 0 is the full-screen picture and canvas 1 the map of c values. Any other index has no
    // canvas.
    if (index == 0)
        return CanvasView{m_state.picture, m_state.version, screen_width, screen_height};
    if (index == 1) return CanvasView{m_state.map, m_state.palette, map_width, map_height};
    return std::nullopt;
}

bool FractalsScene::has_character(double x, double y) const {
    // Only Newton's draggable roots count as something under the pointer.
    return m_state.room == Room::Newton && m_state.root_near(x, y).has_value();
}

std::vector<Action> FractalsScene::actions() const {
    // The first string of each pair is the key later passed to `act`.
    return {{"julia", "Julia"}, {"dive", "Dive"}, {"newton", "Newton"}, {"colors", "New Colors"}};
}

std::optional<IconRequest> FractalsScene::icon() const {
    return IconRequest{"sprites/fractal_icon.png", 0, 0, 16, 16};
}

std::string FractalsScene::guide() const {
    const std::vector<GuideSection> sections{
        {"Julia",
         {{"Move the pointer",
           "The shape follows: every point of the window is a different Julia set. It lags on "
           "a spring, so it wobbles."},
          {"The map",
           "The Mandelbrot set, with a cross where you are. Near its edge the shapes come "
           "alive; deep inside they're solid, far outside they turn to dust."},
          {"Click", "A kick: the shape flies off and wobbles back."},
          {"Double-click", "New colors."}}},
        {"Dive",
         {{"By itself",
           "An endless zoom into the Mandelbrot set, steering towards detail, colors cycling. "
           "Down to about a trillion times, then it flies out and dives somewhere else."},
          {"Click", "Dive towards that spot, faster."},
          {"Double-click", "Fly back out."}}},
        {"Newton",
         {{"The picture",
           "Each pixel is colored by the dot Newton's method carries it to. The borders "
           "between them are fractal."},
          {"Drag a dot", "Move a root and watch the borders twist."},
          {"Click empty space",
           "Add a root (up to seven); click a dot to take it away (two at least)."},
          {"Clicks", "Also jolt the method itself, so it swirls before settling."}}},
        {"Anywhere",
         {{"Clicks", "Send a ripple through the picture."},
          {"Menu", "Jump to a room, or new colors."},
          {"Left alone", "It drifts to the next room every couple of minutes."}}},
    };
    return guide_text("FRACTALS CHEAT SHEET", sections);
}

}  // namespace kumiro
