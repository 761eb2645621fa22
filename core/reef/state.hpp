#pragma once
// Everything the reef is, as a plain record: what it was built from, who lives on it, where
// the window looks, the hour and the light, the small things in the water and what the user
// last did. The parts (the shoal, the critters, the octopus, the ambient life, the effects)
// each work on their piece of it; `Reef` adapts it to the scene and calls them in order.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/assets.hpp"
#include "core/backdrop.hpp"
#include "core/draw.hpp"
#include "core/reef/camera.hpp"
#include "core/reef/critters.hpp"
#include "core/reef/effects.hpp"
#include "core/reef/fish.hpp"
#include "core/reef/ground.hpp"
#include "core/reef/kinds.hpp"
#include "core/reef/life.hpp"
#include "core/reef/meta.hpp"
#include "core/reef/octopus.hpp"
#include "core/reef/view.hpp"
#include "core/rng.hpp"
#include "core/scene.hpp"
#include "core/sky.hpp"

namespace kumiro::reef {

struct Kelp {
    double x = 0;
    double base = 0;
    std::array<std::string, 4> frames;  // per sway
    std::size_t layer = 0;
};

// The species that turned up last, for the status line.
struct Newest {
    std::string name;
    double at = 0;  // scene clock
};

struct LastClicked {
    enum class What : std::uint8_t { Fish, Critter };
    What what = What::Fish;
    std::size_t index = 0;
    std::string name;
    double at = 0;
};

struct ReefState {
    // What it is built from.
    ReefMeta meta;
    Ground ground;
    Backdrop backdrop;
    std::optional<std::size_t> near;  // backdrop layers: fish hide behind the near one
    std::optional<std::size_t> far;   // the whale passes in front of the far one
    std::vector<Kelp> kelps;
    Images images;
    Sheet kelp_sheet, turtle_sheet, whale_sheet, seahorse_sheet, fx, icon, octopus_sheet;
    std::uint32_t kelp_image = 0, turtle_image = 0, whale_image = 0, seahorse_image = 0,
                  fx_image = 0, icon_image = 0, octopus_image = 0;
    Dresser octopus_dress;
    Wardrobes wardrobes;

    // Who lives here.
    Rng rng;
    Maker maker;
    Shoal shoal;
    Critters critters;
    Octopus octopus;
    Life life;
    SharkScares shark_scares;

    // Where the window looks, and the pointer in it.
    Camera camera;
    bool pointer = false;
    double pointer_x = 0;  // window pixels
    double pointer_y = 0;
    bool stroking = false;

    // The time and the light.
    double hour = 12;
    Calendar calendar{};
    std::uint32_t density = 3;
    double device_pixels = 1;
    Light light;
    double clock = 0;

    // The small things in the water.
    std::vector<Flake> flakes;
    std::vector<Scare> scares;
    std::vector<Symbol> symbols;
    std::vector<Particle> particles;

    // For the status line.
    std::optional<Newest> newest;
    std::string last_input = "-";
    std::optional<LastClicked> last_clicked;

    [[nodiscard]] bool night() const { return light.darkness > 0.75; }
    // The world x under a window x.
    [[nodiscard]] double world_x(double window_x) const;
    // The view the shoal and critters live in this frame.
    [[nodiscard]] View view() const;
};

}  // namespace kumiro::reef
