#pragma once
// Hand-made pieces for the critters' tests: every family's wardrobe from the tiny reef, a
// ground with narrow cracks and one tall outcrop for a moray, species with a chosen temper,
// and the surroundings of one frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/reef/critters.hpp"
#include "tests/core/reef/reef_assets.hpp"

namespace kumiro::reef::critter_fixture {

inline constexpr int world = 800;
inline constexpr int rock = 200;
inline constexpr double den_x = 100;

inline Wardrobes wardrobes() {
    Wardrobes out;
    const auto& names = tiny::wardrobe_names();  // the octopus first, then family order
    for (std::size_t family = 0; family < family_count; ++family) {
        auto wardrobe = Wardrobe::from_json(tiny::wardrobe_json(names[family + 1]).dump());
        EXPECT_TRUE(wardrobe) << wardrobe.error();
        if (wardrobe) out[family].wardrobe = *wardrobe;
        out[family].images = {std::uint32_t(family)};
    }
    return out;
}

// Rock top at 200 with 3-px cracks round each listed column, and (unless `outcrop` is false)
// a block of rock standing 30 px proud of the sand over columns 500..560.
inline Ground ground(std::vector<int> cracks = {250, 650}, bool outcrop = true) {
    Ground g;
    g.width = world;
    g.top.assign(world, rock);
    g.sand.assign(world, rock);
    for (const int c : cracks)
        for (int dx = -1; dx <= 1; ++dx) g.sand[std::size_t((c + dx + world) % world)] = rock + 10;
    if (outcrop)
        for (int x = 500; x <= 560; ++x) g.top[std::size_t(x)] = rock - 30;
    return g;
}

// The view spans [0, 200) of the 800 px world.
inline Surroundings around(const Ground& g, bool night = false) {
    Surroundings a;
    a.ground = &g;
    a.width = world;
    a.view_left = 0;
    a.view_right = 200;
    a.night = night;
    return a;
}

inline KindRef kind(std::string rig, Family family, double curious = 0.2) {
    Kind k;
    k.name = "test " + rig;
    k.rig = std::move(rig);
    k.family = family;
    k.temper.curious = curious;
    k.colors = {Rgb{200, 100, 50}, Rgb{0, 0, 0}, Rgb{255, 255, 255}, Rgb{128, 128, 128}};
    return std::make_shared<const Kind>(std::move(k));
}

inline KindRef kind(Plan plan, double curious = 0.2) {
    return kind(std::string(plan_rig(plan)), plan_family(plan), curious);
}

// A critter put down by hand, with its timer long enough not to run out during a test.
inline Critter critter(Plan plan, double x, double y, double curious = 0.2) {
    static const Wardrobes dressers = wardrobes();
    Rng rng(3);
    Critter c = Critter::make(rng, dressers[std::size_t(plan_family(plan))].wardrobe,
                              kind(plan, curious), plan, x, y);
    c.timer = 1000;
    c.facing = 1;
    return c;
}

inline void run(Critters& critters, Rng& rng, Maker& maker, const Wardrobes& w,
                const Ground& g, const Surroundings& a, double seconds, double dt = 1.0 / 30) {
    for (double t = 0; t < seconds; t += dt) critters.update(rng, maker, w, g, dt, a);
}

}  // namespace kumiro::reef::critter_fixture
