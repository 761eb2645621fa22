#pragma once
// The reef's art: the looping world's geometry (the rock and sand the creatures walk on, the
// den), the colours of its backdrop, its layers and its small sheets.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "art/kit/canvas.hpp"
#include "art/kit/grade.hpp"
#include "art/kit/inks.hpp"
#include "art/kit/sheet.hpp"
#include "core/rng.hpp"

namespace kumiro::art::reef {

// The view and the looping world, in scene pixels.
inline constexpr std::int32_t view_w = 320;
inline constexpr std::int32_t view_h = 240;
inline constexpr std::int32_t world = 1280;

// The walking line and the sand, one entry per world column. A column whose rock top stands
// more than 3 px above the sand is rock (a crack the fish can tuck into); elsewhere the two
// agree and the column is open sand.
struct Floor {
    std::vector<std::int32_t> ground;
    std::vector<std::int32_t> sand;
    std::int32_t den_x = 0;
    std::int32_t den_y = 0;
};
const Floor& floor();
[[nodiscard]] bool is_rock(const Floor& f, std::int32_t x);  // x wraps

// A coral or rock material: three shades and the dark its outline and cracks take.
struct Material {
    std::uint8_t lit = 0, mid = 0, shade = 0, dark = 0;
};

// The corals, once near and once further back (hazed into the water).
struct Corals {
    Material branching, table, brain, fan, sponge, soft, anemone, finger, rock, sand;
    std::uint8_t sponge_hole = 0, brain_groove = 0, tip = 0, polyp = 0, crust = 0, algae = 0;
};

struct Ink {
    ColourBook book;
    std::array<std::uint8_t, 8> water{};  // surface to depth
    std::array<std::uint8_t, 8> shaft{};  // the same bands where a light shaft falls
    std::uint8_t shimmer = 0;             // the surface seen from below
    std::uint8_t far_lit = 0, far = 0, far_deep = 0;
    Corals near;
    Corals back;
    std::uint8_t sand_ripple = 0, sand_grain = 0, shell = 0;
    std::uint8_t cave = 0, cave_deep = 0, cave_rim = 0;
};

const Ink& ink();
std::vector<Palette> palettes();

// The layers, each `world` × `view_h`, drawn wrapping so their ends meet.
Canvas water_layer();
Canvas far_layer();
Canvas mid_layer();
Canvas near_layer();

// Coral heads of every shape, drawn on a canvas of their own (outlined, lit from the upper
// left) with the base's middle at (x, base).
enum class Coral : std::uint8_t { Branching, Table, Brain, Fan, Sponge, Soft, Anemone, Finger };
inline constexpr std::int32_t coral_kinds = 8;
void coral(Canvas& c, Coral kind, const Corals& ink, Rng& rng, std::int32_t x, std::int32_t base,
           std::int32_t size);

struct KelpSpot {
    std::int32_t x = 0;
    std::int32_t base = 0;
    std::string frame;  // frames "{frame}_0".."{frame}_3" in the kelp sheet
};
std::vector<KelpSpot> kelp_spots();

SheetSpec kelp_sheet(Inks& ink);
SheetSpec turtle_sheet(Inks& ink);
SheetSpec whale_sheet(Inks& ink);
SheetSpec seahorse_sheet(Inks& ink);
SheetSpec icon_sheet(Inks& ink);

// A periodic wobble over the world: sines whose periods divide `world`, so x and x + world
// agree and nothing seams at the wrap.
double wave(std::int32_t x, std::uint32_t seed, double amplitude, std::int32_t min_cycles,
            std::int32_t max_cycles);
// sin(f x) with f moved to the nearest frequency that repeats over the world, so textures
// made of it meet themselves at the wrap.
double looped_sin(double x, double f, double phase = 0);
// A stable 0..1 value per pixel (texture that never changes from run to run).
double grain(std::int32_t x, std::int32_t y, std::uint32_t seed);

}  // namespace kumiro::art::reef
