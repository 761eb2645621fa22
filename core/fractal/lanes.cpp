// The inner loops of the fractal pictures, many points at a time. Every lane repeats
// exactly the arithmetic of the plain loops in colouring.cpp (same operations, same order,
// no fused multiply-add), so the pictures are the same to the bit whichever loop ran.
//  - The portable loops use GCC's vector extensions; target_clones picks the widest
//    instruction set the processor has at load time while the build stays plain x86-64.
//  - On processors with AVX-512 the escape loop refills each lane with the next point as
//    soon as its orbit is done, so no lane idles while a slow neighbour finishes.
#include <algorithm>
#include <cstring>

#include "core/fractal/colouring.hpp"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#define KUMIRO_X86 1
#define KUMIRO_WIDEST __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define KUMIRO_WIDEST
#endif

// Every lane must round exactly like the plain loops: no fused multiply-add, even where
// the instruction set offers it.
#pragma GCC optimize("fp-contract=off")

// The vector helpers below are always inlined into the loops (KUMIRO_INLINE), never called
// across an ABI boundary, so the note about vector argument passing does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace kumiro {

namespace {

constexpr int width = 8;  // one vector
constexpr int groups = lane_count / width;
static_assert(groups * width == lane_count);
typedef double Doubles __attribute__((vector_size(width * sizeof(double))));
typedef long long Masks __attribute__((vector_size(width * sizeof(long long))));

// Always inlined, even in unoptimised builds: called across the clones' instruction sets
// these would pass vectors in different registers.
#define KUMIRO_INLINE inline __attribute__((always_inline))

KUMIRO_INLINE Doubles load(const double* p) {
    Doubles v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

KUMIRO_INLINE Doubles splat(double x) {
    return Doubles{} + x;
}

KUMIRO_INLINE bool any(Masks m) {
    long long bits = 0;
    for (int i = 0; i < width; ++i) bits |= m[i];
    return bits != 0;
}

// One group of orbits in the portable escape loop.
struct Orbits {
    Doubles zr, zi, cr, ci;
    Masks alive = Masks{} - 1;
    Masks count = Masks{};
    Doubles last = Doubles{};
};

// Escaped lanes keep iterating (their results are already recorded) so that no lane
// waits on a blend.
KUMIRO_INLINE void escape_step(Orbits& o, int i) {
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

// `lane_count` orbits, all started together and carried until the slowest is done.
KUMIRO_WIDEST
void escape_group(const double* z_re, const double* z_im, const double* c_re, const double* c_im,
                  int limit, Escape* out) {
    Orbits o[groups];
    for (int g = 0; g < groups; ++g) {
        o[g].zr = load(z_re + g * width);
        o[g].zi = load(z_im + g * width);
        o[g].cr = load(c_re + g * width);
        o[g].ci = load(c_im + g * width);
    }
    // Two steps a round, each with its own escape test.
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
    for (int g = 0; g < groups; ++g)
        for (int k = 0; k < width; ++k)
            out[g * width + k] = Escape{int(o[g].count[k]), o[g].last[k]};
}

#ifdef KUMIRO_X86
// Eight orbits in one AVX-512 vector: their z, c and step counts.
struct Lanes512 {
    __m512d zr, zi, cr, ci;
    __m512i steps;
};

// Where each lane's orbit comes from and goes to; -1 for a spare lane.
struct Feed {
    const double* z_re;
    const double* z_im;
    const double* c_re;
    const double* c_im;
    Escape* out;
    int count = 0;
    int next = 0;
    int busy = 0;
};

// Loads orbit `next` (or a copy of orbit 0 once the list is used up) into each lane of
// `which`, remembering where its result goes.
__attribute__((target("avx512f"), always_inline)) inline void refill(Lanes512& v, __mmask8 which,
                                                                     int* orbit, Feed& feed) {
    double a[8] = {}, b[8] = {}, c[8] = {}, d[8] = {};
    for (int k = 0; k < 8; ++k) {
        if (!((which >> k) & 1)) continue;
        const bool more = feed.next < feed.count;
        const int take = more ? feed.next : 0;
        orbit[k] = more ? feed.next : -1;
        if (more) {
            ++feed.next;
            ++feed.busy;
        }
        a[k] = feed.z_re[take];
        b[k] = feed.z_im[take];
        c[k] = feed.c_re[take];
        d[k] = feed.c_im[take];
    }
    v.zr = _mm512_mask_loadu_pd(v.zr, which, a);
    v.zi = _mm512_mask_loadu_pd(v.zi, which, b);
    v.cr = _mm512_mask_loadu_pd(v.cr, which, c);
    v.ci = _mm512_mask_loadu_pd(v.ci, which, d);
    v.steps = _mm512_maskz_mov_epi64(__mmask8(~which), v.steps);
}

// z ← z² + c as (zr·zr − zi·zi) + cr and (2·zr)·zi + ci, like the plain loop.
__attribute__((target("avx512f"), always_inline)) inline void step(Lanes512& v) {
    const __m512d nr =
        _mm512_add_pd(_mm512_sub_pd(_mm512_mul_pd(v.zr, v.zr), _mm512_mul_pd(v.zi, v.zi)), v.cr);
    const __m512d ni =
        _mm512_add_pd(_mm512_mul_pd(_mm512_mul_pd(_mm512_set1_pd(2.0), v.zr), v.zi), v.ci);
    v.zr = nr;
    v.zi = ni;
    v.steps = _mm512_add_epi64(v.steps, _mm512_set1_epi64(1));
}

// Writes the results of the lanes that are done and refills them.
__attribute__((target("avx512f"), always_inline)) inline void settle(Lanes512& v, int* orbit,
                                                                     Feed& feed, __m512i cap) {
    const __m512d size = _mm512_add_pd(_mm512_mul_pd(v.zr, v.zr), _mm512_mul_pd(v.zi, v.zi));
    const __mmask8 escaped = _mm512_cmp_pd_mask(size, _mm512_set1_pd(escape_norm), _CMP_GT_OQ);
    const __mmask8 done = __mmask8(escaped | _mm512_cmpge_epi64_mask(v.steps, cap));
    if (done == 0) return;
    double size_at[8];
    long long steps_at[8];
    _mm512_storeu_pd(size_at, size);
    _mm512_storeu_si512(steps_at, v.steps);
    for (int k = 0; k < 8; ++k) {
        if (!((done >> k) & 1) || orbit[k] < 0) continue;
        feed.out[orbit[k]] = ((escaped >> k) & 1) ? Escape{int(steps_at[k]), size_at[k]} : Escape{};
        --feed.busy;
    }
    refill(v, done, orbit, feed);
}

// Two vectors of eight orbits, interleaved so that one's multiply-add chain hides the
// other's; a finished lane takes the next orbit in the list at once.
__attribute__((target("avx512f"))) void escape_refilling(const double* z_re, const double* z_im,
                                                         const double* c_re, const double* c_im,
                                                         int count, int limit, Escape* out) {
    Feed feed{z_re, z_im, c_re, c_im, out, count, 0, 0};
    int orbit_a[8], orbit_b[8];
    Lanes512 a{_mm512_setzero_pd(), _mm512_setzero_pd(), _mm512_setzero_pd(), _mm512_setzero_pd(),
               _mm512_setzero_si512()};
    Lanes512 b = a;
    refill(a, 0xFF, orbit_a, feed);
    refill(b, 0xFF, orbit_b, feed);
    const __m512i cap = _mm512_set1_epi64(limit);
    while (feed.busy > 0) {
        step(a);
        step(b);
        settle(a, orbit_a, feed, cap);
        settle(b, orbit_b, feed, cap);
    }
}

bool has_avx512() {
    static const bool yes = __builtin_cpu_supports("avx512f");
    return yes;
}
#endif

}  // namespace

void escape_stream_portable(const double* z_re, const double* z_im, const double* c_re,
                            const double* c_im, int count, int limit, Escape* out) {
    for (int start = 0; start < count; start += lane_count) {
        const int used = std::min(lane_count, count - start);
        // The last group is padded with copies of its first orbit.
        double zr[lane_count], zi[lane_count], cr[lane_count], ci[lane_count];
        for (int k = 0; k < lane_count; ++k) {
            const int from = start + (k < used ? k : 0);
            zr[k] = z_re[from];
            zi[k] = z_im[from];
            cr[k] = c_re[from];
            ci[k] = c_im[from];
        }
        Escape found[lane_count];
        escape_group(zr, zi, cr, ci, limit, found);
        std::copy(found, found + used, out + start);
    }
}

void escape_stream(const double* z_re, const double* z_im, const double* c_re, const double* c_im,
                   int count, int limit, Escape* out) {
    if (count <= 0) return;
    if (limit <= 0) {
        std::fill(out, out + count, Escape{});
        return;
    }
#ifdef KUMIRO_X86
    if (has_avx512()) return escape_refilling(z_re, z_im, c_re, c_im, count, limit, out);
#endif
    escape_stream_portable(z_re, z_im, c_re, c_im, count, limit, out);
}

namespace {

// `lane_count` points, all started together and carried until the slowest is done.
KUMIRO_WIDEST
void newton_group(const double* z_re, const double* z_im, const NewtonInputs& in, Basin* out) {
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

#ifdef KUMIRO_X86
// Eight Newton points in one AVX-512 vector.
struct Newton512 {
    __m512d zr, zi;
    __m512i rounds;
};

struct NewtonFeed {
    const double* z_re;
    const double* z_im;
    Basin* out;
    int count = 0;
    int next = 0;
    int busy = 0;
};

__attribute__((target("avx512f"), always_inline)) inline void refill(Newton512& v, __mmask8 which,
                                                                     int* orbit, NewtonFeed& feed) {
    double a[8] = {}, b[8] = {};
    for (int k = 0; k < 8; ++k) {
        if (!((which >> k) & 1)) continue;
        const bool more = feed.next < feed.count;
        const int take = more ? feed.next : 0;
        orbit[k] = more ? feed.next : -1;
        if (more) {
            ++feed.next;
            ++feed.busy;
        }
        a[k] = feed.z_re[take];
        b[k] = feed.z_im[take];
    }
    v.zr = _mm512_mask_loadu_pd(v.zr, which, a);
    v.zi = _mm512_mask_loadu_pd(v.zi, which, b);
    v.rounds = _mm512_maskz_mov_epi64(__mmask8(~which), v.rounds);
}

// One round for eight points: the root test in order, then one relaxed Newton step, with
// the arithmetic of `newton_reference`. Finished lanes are written and refilled.
__attribute__((target("avx512f"), always_inline)) inline void newton_round(Newton512& v, int* orbit,
                                                                           NewtonFeed& feed,
                                                                           const NewtonInputs& in) {
    const __m512d tiny = _mm512_set1_pd(1e-300);
    const __m512d close = _mm512_set1_pd(1e-6);
    v.rounds = _mm512_add_epi64(v.rounds, _mm512_set1_epi64(1));
    __mmask8 hit = 0;
    __m512i root = _mm512_set1_epi64(-1);
    __m512d dist = _mm512_setzero_pd();
    __m512d sr = _mm512_setzero_pd();
    __m512d si = _mm512_setzero_pd();
    for (std::size_t j = 0; j < in.roots.size(); ++j) {
        const __m512d wr = _mm512_sub_pd(v.zr, _mm512_set1_pd(in.roots[j].at.re));
        const __m512d wi = _mm512_sub_pd(v.zi, _mm512_set1_pd(in.roots[j].at.im));
        const __m512d d2 = _mm512_add_pd(_mm512_mul_pd(wr, wr), _mm512_mul_pd(wi, wi));
        const __mmask8 now = __mmask8(_mm512_cmp_pd_mask(d2, close, _CMP_LT_OQ) & ~hit);
        root = _mm512_mask_mov_epi64(root, now, _mm512_set1_epi64((long long)j));
        dist = _mm512_mask_mov_pd(dist, now, d2);
        hit = __mmask8(hit | now);
        const __m512d d = _mm512_mask_mov_pd(d2, _mm512_cmp_pd_mask(d2, tiny, _CMP_LT_OQ), tiny);
        const __m512d inv = _mm512_div_pd(_mm512_set1_pd(1.0), d);
        sr = _mm512_add_pd(sr, _mm512_mul_pd(wr, inv));
        si = _mm512_sub_pd(si, _mm512_mul_pd(wi, inv));
    }
    __m512d q = _mm512_add_pd(_mm512_mul_pd(sr, sr), _mm512_mul_pd(si, si));
    q = _mm512_mask_mov_pd(q, _mm512_cmp_pd_mask(q, tiny, _CMP_LT_OQ), tiny);
    const __m512d inv = _mm512_div_pd(_mm512_set1_pd(1.0), q);
    const __m512d ar = _mm512_set1_pd(in.relax.re);
    const __m512d ai = _mm512_set1_pd(in.relax.im);
    v.zr = _mm512_sub_pd(
        v.zr, _mm512_mul_pd(_mm512_add_pd(_mm512_mul_pd(ar, sr), _mm512_mul_pd(ai, si)), inv));
    v.zi = _mm512_sub_pd(
        v.zi, _mm512_mul_pd(_mm512_sub_pd(_mm512_mul_pd(ai, sr), _mm512_mul_pd(ar, si)), inv));

    const __mmask8 done =
        __mmask8(hit | _mm512_cmpge_epi64_mask(v.rounds, _mm512_set1_epi64(newton_limit)));
    if (done == 0) return;
    long long root_at[8], rounds_at[8];
    double dist_at[8];
    _mm512_storeu_si512(root_at, root);
    _mm512_storeu_si512(rounds_at, v.rounds);
    _mm512_storeu_pd(dist_at, dist);
    for (int k = 0; k < 8; ++k) {
        if (!((done >> k) & 1) || orbit[k] < 0) continue;
        feed.out[orbit[k]] =
            ((hit >> k) & 1) ? Basin{int(root_at[k]), int(rounds_at[k]), dist_at[k]} : Basin{};
        --feed.busy;
    }
    refill(v, done, orbit, feed);
}

__attribute__((target("avx512f"))) void newton_refilling(const double* z_re, const double* z_im,
                                                         int count, const NewtonInputs& in,
                                                         Basin* out) {
    NewtonFeed feed{z_re, z_im, out, count, 0, 0};
    int orbit_a[8], orbit_b[8];
    Newton512 a{_mm512_setzero_pd(), _mm512_setzero_pd(), _mm512_setzero_si512()};
    Newton512 b = a;
    refill(a, 0xFF, orbit_a, feed);
    refill(b, 0xFF, orbit_b, feed);
    while (feed.busy > 0) {
        newton_round(a, orbit_a, feed, in);
        newton_round(b, orbit_b, feed, in);
    }
}
#endif

}  // namespace

void newton_stream_portable(const double* z_re, const double* z_im, int count,
                            const NewtonInputs& in, Basin* out) {
    for (int start = 0; start < count; start += lane_count) {
        const int used = std::min(lane_count, count - start);
        double zr[lane_count], zi[lane_count];
        for (int k = 0; k < lane_count; ++k) {
            const int from = start + (k < used ? k : 0);
            zr[k] = z_re[from];
            zi[k] = z_im[from];
        }
        Basin found[lane_count];
        newton_group(zr, zi, in, found);
        std::copy(found, found + used, out + start);
    }
}

void newton_stream(const double* z_re, const double* z_im, int count, const NewtonInputs& in,
                   Basin* out) {
    if (count <= 0) return;
#ifdef KUMIRO_X86
    if (has_avx512()) return newton_refilling(z_re, z_im, count, in, out);
#endif
    newton_stream_portable(z_re, z_im, count, in, out);
}

}  // namespace kumiro
