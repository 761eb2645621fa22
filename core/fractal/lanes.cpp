// The inner loops of the fractal pictures, `lane_count` points at a time. GCC's vector extensions
// keep every lane's arithmetic exactly that of the plain loops in colouring.cpp (same
// operations, same order, no fused multiply-add), and target_clones picks the widest
// instruction set the processor has at load time while the build stays plain x86-64.
#include <cstring>

#include "core/fractal/colouring.hpp"

// Every lane must round exactly like the plain loops: no fused multiply-add, even in the
// clones whose instruction sets offer it.
#pragma GCC optimize("fp-contract=off")

// The vector helpers below are always inlined into the cloned loops, never called across
// an ABI boundary, so the note about vector argument passing does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace kumiro {

namespace {

constexpr int width = 8;  // one vector
constexpr int groups = lane_count / width;
static_assert(groups * width == lane_count);
typedef double Doubles __attribute__((vector_size(width * sizeof(double))));
typedef long long Masks __attribute__((vector_size(width * sizeof(long long))));

Doubles load(const double* p) {
    Doubles v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

Doubles splat(double x) { return Doubles{} + x; }

bool any(Masks m) {
    long long bits = 0;
    for (int i = 0; i < width; ++i) bits |= m[i];
    return bits != 0;
}

// One orbit group's state in the escape loop.
struct Orbits {
    Doubles zr, zi, cr, ci;
    Masks alive = Masks{} - 1;
    Masks count = Masks{};
    Doubles last = Doubles{};
};

// Escaped lanes keep iterating (their results are already recorded) so that no lane
// waits on a blend.
inline __attribute__((always_inline)) void escape_step(Orbits& o, int i) {
    const Doubles nr = o.zr * o.zr - o.zi * o.zi + o.cr;
    const Doubles ni = 2.0 * o.zr * o.zi + o.ci;
    o.zr = nr;
    o.zi = ni;
    const Doubles size = o.zr * o.zr + o.zi * o.zi;
    const Masks out = (size > escape_norm) & o.alive;
    o.count = out ? Masks{} + i : o.count;
    o.last = out ? size : o.last;
    o.alive &= ~out;
}

}  // namespace

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KUMIRO_WIDEST __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define KUMIRO_WIDEST
#endif

KUMIRO_WIDEST
void escape_lanes(const double* z_re, const double* z_im, const double* c_re, const double* c_im,
                  int limit, int* n, double* norm) {
    // Independent groups interleaved: each one's multiply-add chain hides the other's.
    Orbits o[groups];
    for (int g = 0; g < groups; ++g) {
        o[g].zr = load(z_re + g * width);
        o[g].zi = load(z_im + g * width);
        o[g].cr = load(c_re + g * width);
        o[g].ci = load(c_im + g * width);
    }
    // Two steps a round, each with its own escape test; the loop ends when every lane is
    // out or the limit is reached.
    int i = 1;
    while (i <= limit) {
        for (int g = 0; g < groups; ++g) escape_step(o[g], i);
        if (++i > limit) break;
        for (int g = 0; g < groups; ++g) escape_step(o[g], i);
        ++i;
        Masks alive = o[0].alive;
        for (int g = 1; g < groups; ++g) alive |= o[g].alive;
        if (!any(alive)) break;
    }
    for (int g = 0; g < groups; ++g) {
        for (int k = 0; k < width; ++k) {
            n[g * width + k] = int(o[g].count[k]);
            norm[g * width + k] = o[g].last[k];
        }
    }
}

KUMIRO_WIDEST
void newton_lanes(const double* z_re, const double* z_im, const NewtonInputs& in, Basin* out) {
    Doubles zr[groups], zi[groups];
    Masks alive[groups], root[groups], round[groups];
    Doubles dist[groups];
    for (int g = 0; g < groups; ++g) {
        zr[g] = load(z_re + g * width);
        zi[g] = load(z_im + g * width);
        alive[g] = Masks{} - 1;
        root[g] = Masks{} - 1;
        round[g] = Masks{};
        dist[g] = Doubles{};
    }
    const Doubles tiny = splat(1e-300);
    const Doubles ar = splat(in.relax.re);
    const Doubles ai = splat(in.relax.im);
    const std::size_t count = in.roots.size();
    for (int i = 1; i <= newton_limit; ++i) {
        Doubles sr[groups], si[groups];
        for (int g = 0; g < groups; ++g) sr[g] = si[g] = Doubles{};
        for (std::size_t j = 0; j < count; ++j) {
            const double rr = in.roots[j].at.re;
            const double ri = in.roots[j].at.im;
            for (int g = 0; g < groups; ++g) {
                const Doubles wr = zr[g] - rr;
                const Doubles wi = zi[g] - ri;
                const Doubles d2 = wr * wr + wi * wi;
                const Masks hit = (d2 < 1e-6) & alive[g];
                root[g] = hit ? Masks{} + (long long)j : root[g];
                round[g] = hit ? Masks{} + i : round[g];
                dist[g] = hit ? d2 : dist[g];
                alive[g] &= ~hit;
                const Doubles d = d2 < tiny ? tiny : d2;
                const Doubles inv = 1.0 / d;
                sr[g] += wr * inv;
                si[g] -= wi * inv;
            }
        }
        Masks any_alive = alive[0];
        for (int g = 1; g < groups; ++g) any_alive |= alive[g];
        if (!any(any_alive)) break;
        for (int g = 0; g < groups; ++g) {
            Doubles q = sr[g] * sr[g] + si[g] * si[g];
            q = q < tiny ? tiny : q;
            const Doubles inv = 1.0 / q;
            zr[g] -= (ar * sr[g] + ai * si[g]) * inv;
            zi[g] -= (ai * sr[g] - ar * si[g]) * inv;
        }
    }
    for (int g = 0; g < groups; ++g)
        for (int k = 0; k < width; ++k)
            out[g * width + k] = Basin{int(root[g][k]), int(round[g][k]), dist[g][k]};
}

}  // namespace kumiro
