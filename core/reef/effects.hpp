#pragma once
// The reef's small passing things: food flakes drifting down, scares that send fish
// darting, hearts and z's floating up, and puffs of ink and sand settling. Plain lists the
// scene ages each frame.
#include <cstdint>
#include <vector>

#include "core/reef/fish.hpp"
#include "core/reef/ground.hpp"
#include "core/rng.hpp"

namespace kumiro::reef {

struct Particle {
    double x = 0, y = 0;
    double vx = 0, vy = 0;
    double age = 0;
    bool sand = false;  // sand sinks; ink rises
};

enum class SymbolKind : std::uint8_t { Heart, Zee };

struct Symbol {
    SymbolKind kind = SymbolKind::Heart;
    double x = 0, y = 0;
    double age = 0;
};

// The frame the "fx" sheet draws a symbol with: "heart" or "zee".
const char* symbol_frame(SymbolKind kind);

// 6 to 10 flakes scattered around (x, y).
void sprinkle(std::vector<Flake>& flakes, Rng& rng, double x, double y, double width);
// The octopus's ink cloud: nine particles pushed away behind her.
void ink_cloud(std::vector<Particle>& particles, Rng& rng, double x, double y, double facing,
               double width);
// A critter's small ink puff (four particles) and a puff of sand (ten).
void ink_puff(std::vector<Particle>& particles, Rng& rng, double x, double y, double width);
void sand_puff(std::vector<Particle>& particles, Rng& rng, double x, double y, double width);

// Flakes sway as they fall and are gone when eaten or when they reach the rock.
void drift_flakes(std::vector<Flake>& flakes, const Ground& ground, double dt, double width);
void age_scares(std::vector<Scare>& scares, double dt);
void age_particles(std::vector<Particle>& particles, double dt, double width);
void float_symbols(std::vector<Symbol>& symbols, double dt);

}  // namespace kumiro::reef
