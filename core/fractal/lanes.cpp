// The inner loops of the fractal pictures, eight points at a time. GCC's vector extensions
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

constexpr int lanes = 8;
typedef double Doubles __attribute__((vector_size(lanes * sizeof(double))));
typedef long long Masks __attribute__((vector_size(lanes * sizeof(long long))));

Doubles load(const double* p) {
    Doubles v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

Doubles splat(double x) { return Doubles{} + x; }

bool any(Masks m) {
    long long bits = 0;
    for (int i = 0; i < lanes; ++i) bits |= m[i];
    return bits != 0;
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
    Doubles zr = load(z_re);
    Doubles zi = load(z_im);
    const Doubles cr = load(c_re);
    const Doubles ci = load(c_im);
    const Doubles bound = splat(escape_norm);
    Masks alive = Masks{} - 1;
    Masks count = Masks{};
    Doubles last = Doubles{};
    // Escaped lanes keep iterating (their results are already recorded) so no lane waits
    // on a blend; the loop ends when every lane is out or the limit is reached. Two steps
    // per round, each with its own escape test.
    int i = 1;
    while (i <= limit) {
        {
            const Doubles nr = zr * zr - zi * zi + cr;
            const Doubles ni = 2.0 * zr * zi + ci;
            zr = nr;
            zi = ni;
            const Doubles size = zr * zr + zi * zi;
            const Masks out = (size > bound) & alive;
            count = out ? Masks{} + i : count;
            last = out ? size : last;
            alive &= ~out;
        }
        if (++i > limit) break;
        {
            const Doubles nr = zr * zr - zi * zi + cr;
            const Doubles ni = 2.0 * zr * zi + ci;
            zr = nr;
            zi = ni;
            const Doubles size = zr * zr + zi * zi;
            const Masks out = (size > bound) & alive;
            count = out ? Masks{} + i : count;
            last = out ? size : last;
            alive &= ~out;
        }
        ++i;
        if (!any(alive)) break;
    }
    for (int k = 0; k < lanes; ++k) {
        n[k] = int(count[k]);
        norm[k] = last[k];
    }
}

KUMIRO_WIDEST
void newton_lanes(const double* z_re, const double* z_im, const NewtonInputs& in, Basin* out) {
    Doubles zr = load(z_re);
    Doubles zi = load(z_im);
    const Doubles tiny = splat(1e-300);
    const Doubles close = splat(1e-6);
    const Doubles ar = splat(in.relax.re);
    const Doubles ai = splat(in.relax.im);
    Masks alive = Masks{} - 1;
    Masks root = Masks{} - 1;
    Masks round = Masks{};
    Doubles dist = Doubles{};
    const std::size_t count = in.roots.size();
    for (int i = 1; i <= newton_limit; ++i) {
        Doubles sr = Doubles{};
        Doubles si = Doubles{};
        for (std::size_t j = 0; j < count; ++j) {
            const Doubles wr = zr - in.roots[j].at.re;
            const Doubles wi = zi - in.roots[j].at.im;
            const Doubles d2 = wr * wr + wi * wi;
            const Masks hit = (d2 < close) & alive;
            root = hit ? Masks{} + (long long)j : root;
            round = hit ? Masks{} + i : round;
            dist = hit ? d2 : dist;
            alive &= ~hit;
            const Doubles d = d2 < tiny ? tiny : d2;
            const Doubles inv = 1.0 / d;
            sr += wr * inv;
            si -= wi * inv;
        }
        if (!any(alive)) break;
        Doubles q = sr * sr + si * si;
        q = q < tiny ? tiny : q;
        const Doubles inv = 1.0 / q;
        zr -= (ar * sr + ai * si) * inv;
        zi -= (ai * sr - ar * si) * inv;
    }
    for (int k = 0; k < lanes; ++k) out[k] = Basin{int(root[k]), int(round[k]), dist[k]};
}

}  // namespace kumiro
