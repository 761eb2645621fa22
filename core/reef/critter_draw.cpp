// Drawing the critters through their families' wardrobes. Morays and garden eels peep out of
// the rock and the sand, so they go behind the nearest layer; everyone else in front of it.
#include <algorithm>
#include <cmath>

#include "core/draw.hpp"
#include "core/loop.hpp"
#include "core/reef/critters.hpp"

namespace kumiro::reef {
namespace {

bool behind(Plan plan) { return plan == Plan::Moray || plan == Plan::GardenEel; }

Rgb lighter(Rgb c, double by) {
    return {byte_of(c.red + by), byte_of(c.green + by), byte_of(c.blue + by)};
}

// A cuttlefish's skin ripples: bands of light run along its body colours, faster while it
// flashes at the pointer.
std::array<Rgb, 4> rippled(const Critter& c) {
    std::array<Rgb, 4> colours = c.colors;
    const bool flashing = c.state == CritterState::Waving;
    const double speed = flashing ? 9.0 : 2.0;
    const double depth = flashing ? 40.0 : 14.0;
    for (std::size_t i = 0; i < 3; ++i)
        colours[i] = lighter(colours[i], depth * std::sin(speed * c.phase + 1.7 * double(i)));
    return colours;
}

}  // namespace

void Critters::draw(DrawList& list, CritterPass pass, const Wardrobes& wardrobes,
                    const ReefView& view) const {
    const double dp = view.device_pixels;
    const std::uint32_t tint = rgb(view.light.tint);
    std::vector<Placed> placed;
    for (const Critter& c : critters) {
        if (behind(c.plan) != (pass == CritterPass::Behind) || !c.kind) continue;
        const double x = screen_x(view, c.x);
        if (!std::isfinite(x) || !std::isfinite(c.y) || !near_window(view, x)) continue;
        const Kind& kind = *c.kind;
        const Dresser& dresser = wardrobes[std::size_t(plan_family(c.plan))];
        dresser.wardrobe.pieces(c.outfit, c.frame(), placed);
        const std::array<Rgb, 4> body = c.plan == Plan::Cuttle ? rippled(c) : c.colors;
        const std::array<Rgb, 5> colours = {Rgb{}, body[0], body[1], body[2], body[3]};
        const std::size_t first = list.size();
        dresser.wardrobe.draw(list, placed, snap(x, dp), snap(c.y, dp), c.facing < 0, colours,
                              dresser.images);
        const bool ghost = kind.marvel == Marvel::Ghost;
        const bool jelly = c.plan == Plan::Jelly;
        const bool glows = kind.marvel == Marvel::Glowing || jelly;
        const std::uint8_t alpha = ghost ? 130 : jelly ? 190 : 255;
        for (std::size_t d = first; d < list.size(); ++d) {
            list[d].alpha = alpha;
            if (!glows) list[d] = list[d].tinted(tint);
        }
    }
}

}  // namespace kumiro::reef
