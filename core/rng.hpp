/*
 * A small deterministic generator whose whole state is one 64-bit counter. next advances it and
 * mixes the result, and unit, range, below, chance and pick all draw from next. So the same seed
 * and the same sequence of calls give the same values, and state() exposes the counter.
 */
#pragma once
// The scenes' random generator: SplitMix64, bit-exact everywhere, so a seed replays.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace kumiro {

class Rng {
public:
    explicit Rng(std::uint64_t seed = 0) : m_state(seed) {}

    std::uint64_t next() {
        m_state += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // [0, 1) from the top 53 bits.
    double unit() { return double(next() >> 11) * 0x1.0p-53; }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    std::uint64_t below(std::uint64_t n) {
        // An empty range has no valid answer, so it stops the program instead of taking a modulo
        // by zero.
        if (n == 0) {
            std::fputs("Rng::below(0)\n", stderr);
            std::abort();
        }
        return next() % n;
    }
    bool chance(double p) { return unit() < p; }
    template <class T>
    const T& pick(std::span<const T> list) {
        // Picking from an empty list ends in below(0) and aborts.
        return list[below(list.size())];
    }
    template <class Container>
    const auto& pick(const Container& list) {
        return list[below(list.size())];
    }

    [[nodiscard]] std::uint64_t state() const { return m_state; }

private:
    std::uint64_t m_state;
};

}  // namespace kumiro
