// Drawing the reef, back to front: the backdrop layers with the kelp, the whale far out and
// the fish tucked into the rock behind the nearest layer; then the critters, the turtle, the
// fish, the octopus and the small things of the water.
#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "core/loop.hpp"
#include "core/reef/reef.hpp"

namespace kumiro::reef {

namespace {

// Puff colours for draw_small: a particle marked sand is drawn in sand_colour, any other particle
// in ink_colour.
constexpr Rgb ink_colour{30, 24, 42};
constexpr Rgb sand_colour{214, 196, 150};

// The frame of a looping animation `seconds` into it; the first frame of a sheet without it.
std::string_view looped(const Sheet& sheet, std::string_view anim, double seconds) {
    // The frame is found by walking the steps' durations. If the sheet has no such animation, or
    // it has no steps, the animation's own name is returned as the frame name.
    const auto it = sheet.anims.find(anim);
    if (it == sheet.anims.end() || it->second.steps.empty()) return anim;
    double total = 0;
    // Each step counts as at least 1 ms. A step of 0 ms can then never make the total zero, which
    // would make fmod return NaN. Example: steps of 100, 0 and 200 ms give a total of 301.
    for (const Step& step : it->second.steps) total += std::max<std::uint32_t>(step.ms, 1);
    // Negative time is treated as 0, which gives the first frame. Example with the steps above:
    // 0.25 s gives 250 mod 301 = 250. Subtracting 100, then 1, then 200 leaves −51, so the third
    // step's frame is shown.
    double t = std::fmod(std::max(seconds, 0.0) * 1000, total);
    for (const Step& step : it->second.steps) {
        t -= std::max<std::uint32_t>(step.ms, 1);
        if (t < 0) return step.frame;
    }
    // Because t is below the total after fmod, the last step normally returns inside the loop.
    // This return only covers rounding.
    return it->second.steps.back().frame;
}

// When sprite finds nothing for the frame, nothing is drawn. Alpha is set before the tint is
// applied. A null tint draws the sprite in its own colours, as the whale and the glowing effects
// need.
void put(DrawList& list, const Sheet& sheet, std::uint32_t image, std::string_view frame,
         bool flip, double x, double y, std::uint8_t alpha, const Rgb* tint) {
    auto d = sprite(sheet, image, frame, flip, x, y);
    if (!d) return;
    d->alpha = alpha;
    if (tint) *d = d->tinted(rgb(*tint));
    list.push_back(*d);
}

// A soft round puff: one row of fill per pixel of height.
void disc(DrawList& list, double x, double y, double radius, Rgb c, std::uint8_t alpha,
          double device_pixels) {
    // There is one row for each whole pixel of radius above and below the centre, with width
    // round(2·√(r²−row²)). Example radius 2: the middle row is 4 wide, rows ±1 are round(3.46) =
    // 3, and rows ±2 are 0 and skipped.
    const int rows = int(std::floor(radius));
    for (int row = -rows; row <= rows; ++row) {
        const double half = std::sqrt(std::max(radius * radius - double(row) * row, 0.0));
        const double w = std::round(2 * half);
        if (w <= 0) continue;
        list.push_back(Draw::fill(c.red, c.green, c.blue, alpha,
                                  snap(x - w / 2, device_pixels), snap(y + row, device_pixels), w,
                                  1));
    }
}

}  // namespace

// Collects the camera, size, clock and light that every drawing helper needs, so they read one
// ReefView rather than the state.
ReefView Reef::drawing_view() const {
    ReefView view;
    view.camera_x = m_state.camera.x;
    view.width = m_state.meta.size[0];
    view.world_width = m_state.meta.world_width;
    view.device_pixels = m_state.device_pixels;
    view.clock = m_state.clock;
    view.light = m_state.light;
    return view;
}

void Reef::draw(DrawList& list) {
    // The list is rebuilt from empty each frame, so it holds only this frame's draws.
    list.clear();
    const ReefView view = drawing_view();
    const double dp = m_state.device_pixels;
    const double w = view.width;
    const double world = view.world_width;
    const Rgb tint = m_state.light.tint;

    const auto& layers = m_state.backdrop.layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // Hidden fish and behind-critters are drawn just before the nearest layer. That layer then
        // covers them, so they look tucked into the rock.
        if (m_state.near && i == *m_state.near) {
            draw_fish(list, true, view);
            m_state.critters.draw(list, CritterPass::Behind, m_state.wardrobes, view);
        }
        m_state.backdrop.draw(list, i, m_state.light, dp, m_state.camera.travel, 0, w);
        // The whale is drawn right after the far layer, so every nearer layer passes in front of
        // it.
        if (m_state.far && i == *m_state.far && m_state.life.whale.active) {
            const Whale& whale = m_state.life.whale;
            // The whale fades with the dark: alpha 80 by full day and (1 − 0.7)·80 = 24 at full
            // darkness.
            const double alpha = (1 - 0.7 * m_state.light.darkness) * 80;
            put(list, m_state.whale_sheet, m_state.whale_image,
                looped(m_state.whale_sheet, "swim", whale.age), whale.direction < 0,
                snap(whale.x, dp), snap(whale.y, dp), byte_of(alpha), nullptr);
        }
        // Kelp stands on its layer and scrolls with it.
        for (const Kelp& kelp : m_state.kelps) {
            if (kelp.layer != i) continue;
            // The wrapped x lies in one world width. A kelp past the window's right edge by more
            // than 30 px is moved a world back, so one just left of the window gets a small
            // negative x. Example: world 1000, wrapped x 990 becomes −10.
            double x = wrap(kelp.x - layers[i].parallax * m_state.camera.travel, world);
            if (x > w + 30) x -= world;
            if (!near_window(view, x)) continue;
            // The sine is mapped to 0..3.999, so the floor picks frame 0 to 3, and the min guards
            // against 4. The kelp's own x offsets its phase, so neighbours do not sway in step.
            const double sway = (std::sin(0.05 * kelp.x + 0.7 * m_state.clock) + 1) / 2 * 3.999;
            const std::size_t index = std::min<std::size_t>(std::size_t(std::max(sway, 0.0)), 3);
            put(list, m_state.kelp_sheet, m_state.kelp_image, kelp.frames[index], false,
                snap(x, dp), snap(kelp.base, dp), 255, &tint);
        }
    }

    // From here on, everything is drawn over all backdrop layers, in the fixed order critters,
    // turtle, fish, octopus, small things, ambient life. Each later part overlaps the earlier
    // ones.
    m_state.critters.draw(list, CritterPass::Front, m_state.wardrobes, view);
    if (m_state.life.turtle.active) {
        const Turtle& turtle = m_state.life.turtle;
        const double x = screen_x(view, turtle.x);
        if (near_window(view, x))
            put(list, m_state.turtle_sheet, m_state.turtle_image,
                looped(m_state.turtle_sheet, "swim", turtle.age), turtle.direction < 0, snap(x, dp),
                snap(turtle.y, dp), 255, &tint);
    }
    draw_fish(list, false, view);
    draw_octopus(list, view);
    draw_small(list, view);
    draw_life(list, view);
}

// Called twice per frame. The hidden pass takes fish whose hidden is above 0.5, the other pass the
// rest, so each fish is drawn exactly once. Fish without a kind are never drawn.
void Reef::draw_fish(DrawList& list, bool hidden_pass, const ReefView& view) {
    const double dp = view.device_pixels;
    m_order.clear();
    for (std::size_t i = 0; i < m_state.shoal.fish.size(); ++i) {
        const Fish& f = m_state.shoal.fish[i];
        if ((f.hidden > 0.5) == hidden_pass && f.kind) m_order.push_back(i);
    }
    // Higher fish first.
    std::stable_sort(m_order.begin(), m_order.end(), [&](std::size_t a, std::size_t b) {
        return m_state.shoal.fish[a].y < m_state.shoal.fish[b].y;
    });
    const std::uint32_t tint = rgb(m_state.light.tint);
    for (std::size_t i : m_order) {
        const Fish& f = m_state.shoal.fish[i];
        const double x = screen_x(view, f.x);
        // A fish with a non-finite position is skipped rather than drawn at a nonsense place.
        if (!std::isfinite(x) || !std::isfinite(f.y) || !near_window(view, x)) continue;
        const Kind& kind = *f.kind;
        const Dresser& dresser = m_state.wardrobes[std::size_t(kind.family)];
        dresser.wardrobe.pieces(f.outfit, f.frame(), m_placed);
        // Slot 0 of the wardrobe colours is left empty, and the fish's four colours fill slots 1
        // to 4.
        const std::array<Rgb, 5> colours = {Rgb{}, f.colors[0], f.colors[1], f.colors[2],
                                            f.colors[3]};
        // Only the draws this fish added (from first on) get its alpha and tint. Earlier fish are
        // left untouched.
        const std::size_t first = list.size();
        dresser.wardrobe.draw(list, m_placed, snap(x, dp), snap(f.y, dp), f.facing < 0, colours,
                              dresser.images);
        const bool ghost = kind.marvel == Marvel::Ghost;
        const bool jelly = kind.family == Family::Jelly;
        // Glowing fish and jellies skip the light tint, so they keep their colours at night.
        // Ghosts are drawn at alpha 130, jellies at 190.
        const bool glows = kind.marvel == Marvel::Glowing || jelly;
        const std::uint8_t alpha = ghost ? 130 : jelly ? 190 : 255;
        for (std::size_t d = first; d < list.size(); ++d) {
            list[d].alpha = alpha;
            if (!glows) list[d] = list[d].tinted(tint);
        }
    }
}

// Draws the octopus like a fish, but always at full alpha and always tinted by the light. She is
// skipped when her position is not finite or she is out of the window.
void Reef::draw_octopus(DrawList& list, const ReefView& view) {
    const double dp = view.device_pixels;
    const double x = screen_x(view, m_state.octopus.x);
    if (!std::isfinite(x) || !std::isfinite(m_state.octopus.y) || !near_window(view, x)) return;
    const Wardrobe& wardrobe = m_state.octopus_dress.wardrobe;
    wardrobe.pieces(m_state.octopus.outfit(wardrobe), m_state.octopus.frame(), m_placed);
    const std::array<Rgb, 4> colours = m_state.octopus.colors();
    const std::size_t first = list.size();
    wardrobe.draw(list, m_placed, snap(x, dp), snap(m_state.octopus.y, dp),
                  m_state.octopus.facing < 0, colours, m_state.octopus_dress.images);
    const std::uint32_t tint = rgb(m_state.light.tint);
    for (std::size_t d = first; d < list.size(); ++d) list[d] = list[d].tinted(tint);
}

void Reef::draw_small(DrawList& list, const ReefView& view) const {
    const double dp = view.device_pixels;
    for (const Particle& p : m_state.particles) {
        const double x = screen_x(view, p.x);
        if (!near_window(view, x)) continue;
        // Particles fade and grow with age: alpha 200 at age 0 falls by 50 per unit of age to 0 at
        // age 4, and the radius is 2 + 2.5·age. Example: age 2 gives alpha 100 and radius 7.
        const double alpha = std::clamp(200 * (1 - 0.25 * p.age), 0.0, 255.0);
        disc(list, x, p.y, 2 + 2.5 * p.age, p.sand ? sand_colour : ink_colour, byte_of(alpha), dp);
    }
    for (std::size_t i = 0; i < m_state.flakes.size(); ++i) {
        const Flake& f = m_state.flakes[i];
        const double x = screen_x(view, f.x);
        if (!near_window(view, x)) continue;
        // Flakes alternate between two frames by their index in the list.
        put(list, m_state.fx, m_state.fx_image, i % 2 == 0 ? "flake0" : "flake1", false,
            snap(x, dp), snap(f.y, dp), 255, &m_state.light.tint);
    }
}

void Reef::draw_life(DrawList& list, const ReefView& view) const {
    const double dp = view.device_pixels;
    const double dark = m_state.light.darkness;
    const Rgb tint = m_state.light.tint;
    // Plankton catches the light by day and sparkles by night.
    for (const Mote& m : m_state.life.motes) {
        const double x = screen_x(view, m.x);
        if (!near_window(view, x)) continue;
        // Spawn motes show at alpha 220 whatever the light. After dark (darkness above 0.5) a mote
        // becomes an untinted glint. Otherwise it is a tinted mote at alpha 110.
        if (m.spawn) {
            put(list, m_state.fx, m_state.fx_image, "spawn", false, snap(x, dp), snap(m.y, dp), 220,
                nullptr);
        } else if (dark > 0.5) {
            const double twinkle = (std::sin(2.3 * m.phase) + 1) / 2;
            put(list, m_state.fx, m_state.fx_image, "glint", false, snap(x, dp), snap(m.y, dp),
                byte_of(60 + 160 * twinkle * dark), nullptr);
        } else {
            put(list, m_state.fx, m_state.fx_image, "mote", false, snap(x, dp), snap(m.y, dp), 110,
                &tint);
        }
    }
    for (const Bubble& b : m_state.life.bubbles) {
        const double x = screen_x(view, b.x);
        if (!near_window(view, x)) continue;
        put(list, m_state.fx, m_state.fx_image, b.kind == 1 ? "bubble1" : "bubble2", false,
            snap(x, dp), snap(b.y, dp), 200, nullptr);
    }
    for (const Seahorse& s : m_state.life.seahorses) {
        const double x = screen_x(view, s.x);
        if (!near_window(view, x)) continue;
        // The seahorse swaps frames every 0.9 of its phase, while its drawn y bobs up to 1.5 px
        // above and below its y.
        const int bob = int(std::floor(s.phase / 0.9)) % 2;
        put(list, m_state.seahorse_sheet, m_state.seahorse_image, bob == 0 ? "bob0" : "bob1", false,
            snap(x, dp), snap(s.y + 1.5 * std::sin(0.8 * s.phase), dp), 255, &tint);
    }
    // Symbols such as hearts are drawn untinted, so they keep their colour at night.
    for (const Symbol& s : m_state.symbols) {
        const double x = screen_x(view, s.x);
        if (!near_window(view, x)) continue;
        put(list, m_state.fx, m_state.fx_image, symbol_frame(s.kind), false, snap(x, dp),
            snap(s.y, dp), 255, nullptr);
    }
}

}  // namespace kumiro::reef
