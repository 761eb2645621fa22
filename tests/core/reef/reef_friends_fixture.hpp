#pragma once
// A tiny reef emptied of everyone, so a friendship test puts down exactly the fish and
// critters it needs, where it needs them; nothing new turns up while it runs.
#include <memory>

#include "core/loop.hpp"
#include "tests/core/reef/reef_assets.hpp"

namespace kumiro::reef::friends_fixture {

inline constexpr double world = tiny::TinyReef::world;

inline std::unique_ptr<Reef> empty_reef(std::uint64_t seed = 1) {
    auto reef = tiny::tiny_reef(seed);
    reef->state().shoal.fish.clear();
    reef->state().shoal.schools.clear();
    reef->state().shoal.loner_timer = 1e9;
    reef->state().shoal.school_timer = 1e9;
    Critters& critters = reef->state().critters;
    critters.critters.clear();
    critters.turnover_timer = 1e9;
    critters.ray_timer = 1e9;
    critters.shark_timer = 1e9;
    return reef;
}

// A fish species that keeps day or night hours.
inline KindRef fish_kind(std::string name, bool nocturnal = false) {
    auto kind = std::make_shared<Kind>(*tiny::plain_kind(std::move(name)));
    kind->temper.nocturnal = nocturnal;
    return kind;
}

inline KindRef critter_kind(Plan plan) {
    auto kind = std::make_shared<Kind>();
    kind->name = std::string("tiny ") + std::string(plan_name(plan));
    kind->rig = std::string(plan_rig(plan));
    kind->family = plan_family(plan);
    kind->colors = {Rgb{90, 60, 200}, Rgb{20, 20, 20}, Rgb{240, 180, 40}, Rgb{250, 250, 250}};
    return kind;
}

// A fish at world (x, y), out in the water; its index.
inline std::size_t add_fish(Reef& reef, double x, double y, KindRef kind) {
    Shoal& shoal = reef.state().shoal;
    const std::size_t i = shoal.add_loner(reef.rng(), reef.state().wardrobes[0].wardrobe,
                                          std::move(kind), reef.state().ground, x);
    shoal.fish[i].x = wrap(x, world);
    shoal.fish[i].y = y;
    shoal.fish[i].home_x = shoal.fish[i].x;
    return i;
}

// A critter of the plan at world (x, y); its index.
inline std::size_t add_critter(Reef& reef, Plan plan, double x, double y) {
    Critters& critters = reef.state().critters;
    // Morays and garden eels live only in a hole or a burrow: one is dug for them here.
    if (plan == Plan::Moray) critters.holes.push_back({wrap(x, world), y, 1});
    if (plan == Plan::GardenEel) critters.burrows.push_back({wrap(x, world), y});
    const auto i =
        critters.place(reef.rng(), reef.state().wardrobes[std::size_t(plan_family(plan))].wardrobe,
                       critter_kind(plan), plan, reef.state().ground, wrap(x, world), world);
    if (!i) throw std::runtime_error("no place for the critter");
    Critter& c = critters.critters[*i];
    c.x = wrap(x, world);
    c.y = y;
    c.home_x = c.x;
    c.home_y = y;
    c.passing = false;
    c.timer = 1e6;
    return *i;
}

// The window x of a world x.
inline double window_x(const Reef& reef, double x) {
    return wrap(x - reef.state().camera.x, world);
}

// Befriends whoever is at the world point by a double-click there; its friend id.
inline std::uint64_t befriend(Reef& reef, double x, double y) {
    const std::size_t before = reef.bonds().circle.friends.size();
    reef.input({InputKind::DoubleClick, window_x(reef, x), y});
    const auto& friends = reef.bonds().circle.friends;
    if (friends.size() != before + 1) throw std::runtime_error("nobody befriended");
    return friends.back().id;
}

}  // namespace kumiro::reef::friends_fixture
