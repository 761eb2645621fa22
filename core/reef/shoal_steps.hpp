#pragma once
// The steps of one shoal update, split by subject over the shoal's files (school, fish_scares,
// shoal_modes, feeding, turnover). Only those files include this.
//
// Every position handed around here is a world position: x in [0, width), wrapping, with
// horizontal differences taken the short way round.
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/reef/fish.hpp"

namespace kumiro::reef {

// An acceleration in px/s², or a velocity where a step says so.
struct Steer {
    double x = 0;
    double y = 0;
};

// The kind's temperament with its numbers held to the ranges the shoal's arithmetic relies
// on: a friend's kind comes back from a saved file, which may have been edited by hand. A
// fish without a kind behaves like the defaults.
Temper sane_temper(const KindRef& kind);

struct Pace {
    double top = 0;     // px/s
    double cruise = 0;  // px/s
};
Pace pace_of(const Temper& temper, bool in_school);

// Fish that belong to no school.
std::size_t loner_count(const std::vector<Fish>& fish);

double distance(double x0, double y0, double x1, double y1, double width);

// What the steps of one update share.
struct Step {
    Rng& rng;
    const Surroundings& around;
    const Ground& ground;
    View view;
    double width = 0;
    double dt = 0;
    std::vector<std::size_t> newcomers;  // fish still arriving
    std::vector<std::size_t> caught;     // run down by a chaser this frame
};

// On its off shift a fish is asleep, whether it has tucked into the rock yet or dozes in the
// open with its school: it wants no food and does not bolt for cover.
bool asleep(const Fish& fish, const Step& step);

// Adds 8 to 16 members round the school's centre.
void fill_school(std::vector<Fish>& fish, std::size_t index, const School& school, Rng& rng,
                 const Wardrobe& wardrobe, double width);
// Moves the school's centre one step and returns its velocity.
Steer move_school(School& school, Rng& rng, const Ground& ground, bool night, double dt,
                  double width);
// A member keeps with its neighbours and follows its school's centre.
Steer schooling(const std::vector<Fish>& fish, std::size_t self,
                std::span<const std::size_t> members, const School& school, Steer school_velocity,
                double cruise, double width);

// A loner's answer to a fresh scare or a shark nearby.
void frighten(Fish& fish, const Temper& temper, Step& step);
// Fresh scares startle; recent ones push away.
Steer scare_push(Fish& fish, const Step& step);

// Sends a fish to a crack in the rock for a while.
void hide(Fish& fish, Rng& rng, const Ground& ground, double seconds, double width);
// A loner's steering by its mode, with the choices of a roaming one.
Steer loner_step(std::vector<Fish>& fish, std::size_t self, const Temper& temper, const Pace& pace,
                 Step& step);
// What a fish turns to face instead of its way: the target it inspects, or the user it comes
// to once close.
std::optional<Point> looking_at(const std::vector<Fish>& fish, std::size_t self, const Step& step);

// Towards the nearest flake in reach; eats it when close enough. Hiding and sleeping fish
// leave the food alone.
Steer feed(Fish& fish, const Temper& temper, double top_speed, std::vector<Flake>& flakes,
           const Step& step);

}  // namespace kumiro::reef
