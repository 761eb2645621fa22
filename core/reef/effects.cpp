/*
 * Updates and spawns the reef's short-lived visuals: food flakes, scares, floating symbols and ink
 * or sand particles. Spawning functions append to caller-owned vectors, and the per-frame
 * functions move each entry by dt and then erase the ones that are eaten, landed or too old.
 * Horizontal positions go through wrap with the world width, so puffs and flakes near one edge
 * continue across to the other.
 */
#include "core/reef/effects.hpp"

#include <algorithm>
#include <cmath>

#include "core/loop.hpp"

namespace kumiro::reef {

namespace {

// Seconds before a particle is dropped; sand puffs start at age 1.2, so they last only 2.8 s.
constexpr double particle_life = 4;
constexpr double scare_life = 2;
constexpr double symbol_life = 1.8;
// However fast someone clicks, the water holds a few hundred flakes: the oldest go first.
constexpr std::size_t max_flakes = 200;

}  // namespace

// Any kind other than Heart maps to "zee".
const char* symbol_frame(SymbolKind kind) { return kind == SymbolKind::Heart ? "heart" : "zee"; }

// Each flake lands within ±7 px of x and ±3 px of y, falls at 4..8 px/s and starts its sway at a
// random phase.
void sprinkle(std::vector<Flake>& flakes, Rng& rng, double x, double y, double width) {
    const std::uint64_t count = 6 + rng.below(5);
    for (std::uint64_t i = 0; i < count; ++i) {
        Flake f;
        f.x = wrap(x + 14 * rng.unit() - 7, width);
        f.y = y + 6 * rng.unit() - 3;
        f.fall = 4 + 4 * rng.unit();
        f.phase = 6 * rng.unit();
        flakes.push_back(f);
    }
    // Erasing from the front keeps the newest flakes: with 205 in the list, the first 5 are
    // dropped.
    if (flakes.size() > max_flakes)
        flakes.erase(flakes.begin(), flakes.end() - std::ptrdiff_t(max_flakes));
}

// The horizontal push is biased against facing: with facing 1, vx lies in -15..3, so the cloud
// trails behind.
void ink_cloud(std::vector<Particle>& particles, Rng& rng, double x, double y, double facing,
               double width) {
    for (int i = 0; i < 9; ++i) {
        Particle p;
        p.x = wrap(x + rng.range(-4, 4), width);
        p.y = y + rng.range(-4, 4);
        p.vx = rng.range(-9, 9) - 6 * facing;
        p.vy = rng.range(-7, 4);
        particles.push_back(p);
    }
}

void ink_puff(std::vector<Particle>& particles, Rng& rng, double x, double y, double width) {
    for (int i = 0; i < 4; ++i) {
        Particle p;
        p.x = wrap(x + rng.range(-3, 3), width);
        p.y = y + rng.range(-3, 3);
        p.vx = rng.range(-6, 6);
        p.vy = rng.range(-7, 4);
        particles.push_back(p);
    }
}

// Sand starts 1 px above y with an upward kick (vy -9..-2) and is already aged 1.2 s, so it
// settles quickly.
void sand_puff(std::vector<Particle>& particles, Rng& rng, double x, double y, double width) {
    for (int i = 0; i < 10; ++i) {
        Particle p;
        p.x = wrap(x + rng.range(-9, 9), width);
        p.y = y - 1;
        p.vx = rng.range(-12, 12);
        p.vy = -rng.range(2, 9);
        p.age = 1.2;
        p.sand = true;
        particles.push_back(p);
    }
}

// Positive y is downward here, so flakes sink, and they are removed once within 1 px of the
// ground's top at their column.
void drift_flakes(std::vector<Flake>& flakes, const Ground& ground, double dt, double width) {
    for (Flake& f : flakes) {
        f.phase += 2 * dt;
        f.x = wrap(f.x + 3 * std::sin(f.phase) * dt, width);
        f.y += f.fall * dt;
    }
    std::erase_if(flakes, [&](const Flake& f) { return f.eaten || f.y >= ground.top_at(f.x) - 1; });
}

void age_scares(std::vector<Scare>& scares, double dt) {
    for (Scare& s : scares) s.age += dt;
    std::erase_if(scares, [](const Scare& s) { return s.age >= scare_life; });
}

void age_particles(std::vector<Particle>& particles, double dt, double width) {
    // Clamped so a long frame stops particles instead of reversing them: at dt 0.1 each speed
    // keeps 94%, and from dt 1.67 on it drops to zero.
    const double damping = 1 - std::min(0.6 * dt, 1.0);
    for (Particle& p : particles) {
        p.age += dt;
        p.x = wrap(p.x + p.vx * dt, width);
        p.y += p.vy * dt;
        p.vx *= damping;
        p.vy *= damping;
        // Sand gains 3 px/s² downward while ink gains 1 px/s² upward.
        p.vy += p.sand ? 3 * dt : -dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= particle_life; });
}

void float_symbols(std::vector<Symbol>& symbols, double dt) {
    for (Symbol& s : symbols) {
        // Symbols rise 9 px/s, sway with the age from before this frame, and go after 1.8 s.
        s.y -= 9 * dt;
        s.x += 4 * std::sin(3 * s.age) * dt;
        s.age += dt;
    }
    std::erase_if(symbols, [](const Symbol& s) { return s.age >= symbol_life; });
}

}  // namespace kumiro::reef
