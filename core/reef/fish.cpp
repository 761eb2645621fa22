/*
 * Creates individual fish, tells whether one is awake, picks its animation frame, and finds a
 * hiding spot in the rock. Fish::make dresses the fish from its kind's wear and jitters the kind's
 * four colours so individuals differ, and a fish without a kind gets an empty rig and black base
 * colours. crevice is independent of Fish and only reads the Ground.
 */
#include "core/reef/fish.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/draw.hpp"
#include "core/loop.hpp"

namespace kumiro::reef {
namespace {

// Individuals of one species differ a little: every colour moves by one shared offset (so it
// keeps its hue) plus a smaller offset per channel.
Rgb jitter(Rng& rng, Rgb color, double magnitude) {
    // Each channel moves by the shared offset plus up to 0.4 of the magnitude: with magnitude 6,
    // up to 8.4 in all.
    const double shared = rng.range(-magnitude, magnitude);
    const auto one = [&](std::uint8_t value) {
        return byte_of(value + shared + 0.4 * rng.range(-magnitude, magnitude));
    };
    // Separate statements fix the order of the random draws as red, green, blue, which a single
    // braced call would not guarantee.
    const std::uint8_t red = one(color.red);
    const std::uint8_t green = one(color.green);
    const std::uint8_t blue = one(color.blue);
    return {red, green, blue};
}

}  // namespace

Fish Fish::make(Rng& rng, const Wardrobe& wardrobe, KindRef kind, std::optional<std::size_t> school,
                double x, double y) {
    Fish fish;
    static const Wear no_wear;
    fish.outfit = kind ? wardrobe.choose(rng, kind->rig, kind->wear, {}, {})
                       : wardrobe.choose(rng, "", no_wear, {}, {});
    const std::array<Rgb, 4> base = kind ? kind->colors : std::array<Rgb, 4>{};
    // The body colour's magnitude is spread evenly over 8..18, so bodies vary more than the other
    // colours.
    const double body = 8 + std::abs(20 * rng.unit() - 10);
    const std::array<double, 4> magnitudes{body, 6, 8, 6};
    for (std::size_t i = 0; i < base.size(); ++i)
        fish.colors[i] = jitter(rng, base[i], magnitudes[i]);

    fish.heading = rng.chance(0.5) ? 0.0 : std::numbers::pi;
    fish.swim_phase = 4 * rng.unit();
    fish.vx = 6 * std::cos(fish.heading);
    fish.vy = 0;
    fish.facing = std::cos(fish.heading) >= 0 ? 1 : -1;
    // The kind is moved only after its rig, wear and colours have been read above.
    fish.kind = std::move(kind);
    fish.school = school;
    fish.x = x;
    fish.y = y;
    fish.home_x = x;
    fish.home_y = y;
    return fish;
}

bool Fish::awake(bool night) const {
    // A fish without a kind counts as diurnal, so it is awake only by day.
    const bool nocturnal = kind && kind->temper.nocturnal;
    return nocturnal == night;
}

std::string Fish::frame() const {
    const double phase = std::isfinite(swim_phase) ? swim_phase : 0.0;
    // Adding 4 lifts a negative fmod back into range: phase -1.5 gives 2.5, floor 2, "swim2";
    // phase 5.2 gives 5.2, floor 5, 5 % 4 = 1.
    const auto step = static_cast<long long>(std::floor(std::fmod(phase, 4.0) + 4.0)) % 4;
    const bool puffing = puffed() && kind && kind->temper.puffs;
    return (puffing ? "puff" : "swim") + std::to_string(step);
}

Point crevice(const Ground& ground, Rng& rng, double x, double width) {
    if (!std::isfinite(x)) x = 0;  // never look the ground up at a NaN column
    double column = x;
    // At each 4 px distance the left column is tried before the right one, and the first crack
    // wins; with none, x itself is used.
    for (int i = 0; i < 40; ++i) {
        const double left = wrap(x - 4.0 * i, width);
        if (ground.crack_at(left)) {
            column = left;
            break;
        }
        const double right = wrap(x + 4.0 * i, width);
        if (ground.crack_at(right)) {
            column = right;
            break;
        }
    }
    const double cx = wrap(column + rng.range(-3, 3), width);
    // The spot is 4..8 px past the rock's top at that column, within ±3 px of it sideways.
    const double cy = ground.top_at(column) + 4 + 4 * rng.unit();
    return {cx, cy};
}

}  // namespace kumiro::reef
