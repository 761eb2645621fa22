// The user's hand on the octopus: clicks flush or startle her, a hold strokes her; and the
// reef's big passers-by make her shy.
#include <algorithm>
#include <cmath>

#include "core/loop.hpp"
#include "core/reef/octopus.hpp"

namespace kumiro::reef {

namespace {
constexpr double click_memory = 2.5;  // seconds a click counts towards a startle
constexpr double shy_seconds = 8;     // after a shark or a whale
constexpr double shark_reach = 160;   // px either way
}

void Octopus::poke(Rng& rng, double at_x, double at_y) {
    std::erase_if(clicks, [&](double t) { return t < clock - click_memory; });
    clicks.push_back(clock);
    // Only the last three can make a startle.
    if (clicks.size() > 3) clicks.erase(clicks.begin(), clicks.end() - 3);
    pointer = true;
    pointer_x = at_x;
    pointer_y = at_y;
    switch (state) {
        case OctopusState::Jetting:
        case OctopusState::Startled: return;
        case OctopusState::InCave: become(OctopusState::PeekingOut); return;
        case OctopusState::Asleep: stirred = 2.5; return;
        default: break;
    }
    face(at_x, 2);
    if (clicks.size() >= 3 && fondness < 30) {
        clicks.clear();
        skin.mottle = 1;
        pale = 1;
        become(OctopusState::Startled);
        return;
    }
    skin.mottle = 0;
    pale = 0.35;
    rest(3 + 3 * rng.unit());
}

void Octopus::stroke_start(double at_x, double at_y) {
    camouflage = 0;
    shyness = 0;  // a gentle hand outweighs the fright
    going_home = false;
    pointer = true;
    pointer_x = at_x;
    pointer_y = at_y;
    switch (state) {
        case OctopusState::InCave: become(OctopusState::PeekingOut); return;
        case OctopusState::Jetting:
        case OctopusState::Startled: return;
        default: become(OctopusState::BeingStroked);
    }
}

void Octopus::stroke(double at_x, double at_y) {
    pointer = true;
    pointer_x = at_x;
    pointer_y = at_y;
}

void Octopus::stroke_end(Rng& rng) {
    if (state == OctopusState::BeingStroked) rest(6 + 8 * rng.unit());
}

void Octopus::peek() {
    if (state == OctopusState::InCave) become(OctopusState::PeekingOut);
}

void Octopus::shy(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return;
    shyness = std::max(shyness, seconds);
    camouflage = std::max(camouflage, seconds);
}

void Octopus::mind_shark(double shark_x, double world_width) {
    if (!in_cave() && std::abs(wrapped_distance(shark_x, x, world_width)) < shark_reach) shy(shy_seconds);
}

void Octopus::mind_whale() {
    if (!in_cave()) shy(shy_seconds);
}

}  // namespace kumiro::reef
