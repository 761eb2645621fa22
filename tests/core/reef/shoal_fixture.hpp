#pragma once
// Hand-made pieces for the shoal's tests: a small wardrobe, species with a chosen temper, a
// ground with a few cracks, and the surroundings of one frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/reef/fish.hpp"
#include "tests/support/expected.hpp"
#include "tests/support/files.hpp"

namespace kumiro::reef::fixture {

inline Wardrobe fish_parts() {
    return support::value_or_failure(
        Wardrobe::from_json(support::fixture_text("reef/shoal_parts.json")));
}

inline KindRef kind_with(Temper temper, std::string rig = "small") {
    Kind kind;
    kind.name = "test " + rig;
    kind.temper = temper;
    kind.rig = std::move(rig);
    kind.wear = {{"tail", {{"round", 1.0}}}, {"pattern", {{"bands", 1.0}, {"spots", 1.0}}}};
    kind.colors = {Rgb{200, 100, 50}, Rgb{0, 0, 0}, Rgb{255, 255, 255}, Rgb{128, 128, 128}};
    return std::make_shared<const Kind>(std::move(kind));
}

inline Temper plain_temper() {
    return Temper{};
}

inline constexpr int world = 800;
inline constexpr int rock = 200;

// Rock top at 200 everywhere (or `top`), with a crack 5 px wide round each listed column.
inline Ground ground_with(std::vector<int> cracks = {}, int top = rock) {
    Ground ground;
    ground.width = world;
    ground.top.assign(world, top);
    ground.sand.assign(world, top);
    for (const int c : cracks) {
        for (int dx = -2; dx <= 2; ++dx)
            ground.sand[static_cast<std::size_t>((c + dx + world) % world)] = top + 10;
    }
    return ground;
}

// The view spans [300, 500) of the 800 px world.
inline Surroundings around(const Ground& ground) {
    Surroundings a;
    a.ground = &ground;
    a.width = world;
    a.view_left = 300;
    a.view_right = 500;
    return a;
}

// A loner placed by hand.
inline Fish loner(const Wardrobe& wardrobe, KindRef kind, double x, double y, Rng& rng) {
    Fish fish = Fish::make(rng, wardrobe, std::move(kind), std::nullopt, x, y);
    fish.vx = 0;
    fish.vy = 0;
    return fish;
}

inline void run(Shoal& shoal, Rng& rng, const Surroundings& a, std::vector<Flake>& flakes,
                double seconds, double dt = 1.0 / 30) {
    for (double t = 0; t < seconds; t += dt) shoal.update(rng, a, flakes, dt);
}

inline void run(Shoal& shoal, Rng& rng, const Surroundings& a, double seconds) {
    std::vector<Flake> none;
    run(shoal, rng, a, none, seconds);
}

}  // namespace kumiro::reef::fixture
