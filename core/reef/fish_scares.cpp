// How fish take fright: a click, the octopus's ink, a shark cruising by.
#include <algorithm>
#include <cmath>

#include "core/loop.hpp"
#include "core/reef/shoal_steps.hpp"

namespace kumiro::reef {

// Sends the fish to a crack that `crevice` picks near its x, and keeps it in Hide for `seconds`,
// counted down through mode_timer.
void hide(Fish& fish, Rng& rng, const Ground& ground, double seconds, double width) {
    const Point crack = crevice(ground, rng, fish.x, width);
    fish.mode = FishMode::Hide;
    fish.mode_timer = seconds;
    fish.target = TargetKind::Point;
    fish.target_x = crack.x;
    fish.target_y = crack.y;
}

// A shark hides a fish that does not puff for 8 + 8·shy seconds (shy 0.5: 12). A puffer puffs on
// any fright. Otherwise only a fish with shy over 0.45, or a percher, hides, for 4 + 10·shy
// seconds. Other fish that are already hiding or asleep, or coming on a plain scare, stay as they
// are.
void frighten(Fish& fish, const Temper& temper, Step& step) {
    const Surroundings& around = step.around;
    bool scared = false;
    for (const Scare& scare : around.scares) {
        // Only a scare from this very frame: older ones just push (scare_push).
        if (scare.age < 1.5 * step.dt &&
            distance(fish.x, fish.y, scare.x, scare.y, step.width) < 50) {
            scared = true;
            break;
        }
    }
    // Only the sideways distance counts, so a shark far above or below still frightens.
    const bool shark =
        around.shark && std::abs(wrapped_distance(fish.x, around.shark_x, step.width)) < 160;
    if (!scared && !shark) return;

    const bool hiding = fish.mode == FishMode::Hide;
    const bool sleeping = asleep(fish, step);
    if (shark && !temper.puffs && !hiding && !sleeping) {
        hide(fish, step.rng, step.ground, 8 + 8 * temper.shy, step.width);
    } else if (temper.puffs) {
        fish.puff = 5;
        fish.mode = FishMode::Roam;
    } else if ((temper.shy > 0.45 || temper.percher) && !hiding && !sleeping &&
               fish.mode != FishMode::Come) {
        hide(fish, step.rng, step.ground, 4 + 10 * temper.shy, step.width);
    }
}

// Every scare younger than 1.5 and within 70 pushes a fish that is not hiding away along its
// offset, scaled by 1560 / (d·max(d, 8)). At d 20 that is 3.9 per unit of offset. d is floored at
// 1 so a scare right on the fish cannot divide by zero.
Steer scare_push(Fish& fish, const Step& step) {
    Steer steer;
    for (const Scare& scare : step.around.scares) {
        const double dx = wrapped_distance(scare.x, fish.x, step.width);
        const double dy = fish.y - scare.y;
        const double raw = std::hypot(dx, dy);
        if (scare.age < 0.1 && raw < 50) fish.startle = 1.2;
        if (scare.age < 1.5 && raw < 70 && fish.mode != FishMode::Hide) {
            const double d = std::max(raw, 1.0);
            const double push = 260.0 * 6.0 / (d * std::max(d, 8.0));
            steer.x += dx * push;
            steer.y += dy * push;
        }
    }
    return steer;
}

}  // namespace kumiro::reef
