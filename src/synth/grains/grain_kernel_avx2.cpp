/*
 * Mixes spans eight samples at a time with AVX2. The shared loop does the arithmetic, and the lane
 * type here supplies the loads, the stores and the sorting of neighbours into vectors. A
 * `ReadCursor` moves on at each `next`, so the loaders must take positions in sample order, one
 * call for each lane.
 */
#include "synth/grains/grain_kernel.h"

#include <immintrin.h>

ZENT_BEGIN_AVX2

#include "synth/grains/grain_kernel_loop.h"

namespace zent {
namespace {

/// Shuffles stay within each half of a register, so the low half takes the first four positions and the high half the
/// other four. Plain loads and shuffles beat the gather instructions on most processors.
struct Avx2Lanes {
    static constexpr int WIDTH = 8;
    using Floats = float __attribute__((vector_size(32)));
    using Words = std::uint32_t __attribute__((vector_size(32)));
    static constexpr Words INDICES{0, 1, 2, 3, 4, 5, 6, 7};

    static Floats load(const float* from) { return _mm256_loadu_ps(from); }
    static void store(float* to, Floats values) { _mm256_storeu_ps(to, values); }
    // The conversion is signed: a word from 2^31 on would come out negative, which is why the loop
    // halves its fractions first.
    static Floats to_floats(Words words) { return _mm256_cvtepi32_ps(reinterpret_cast<__m256i>(words)); }

    /// Two neighbours at each of the next two positions.
    static __m128 load_pairs(ReadCursor& cursor) {
        const __m128 low = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cursor.next())));
        return _mm_loadh_pi(low, reinterpret_cast<const __m64*>(cursor.next()));
    }

    static void load_two(ReadCursor& cursor, Floats& x0, Floats& x1) {
        // A braced list is evaluated from left to right, so the pairs keep sample order: positions
        // 0 and 1, then 2 and 3, and so on.
        const __m128 pairs[]{load_pairs(cursor), load_pairs(cursor), load_pairs(cursor), load_pairs(cursor)};
        // Pairs 0 and 2 share a register so that the shuffles leave positions 0 to 3 low and 4 to
        // 7 high.
        const Floats first = _mm256_set_m128(pairs[2], pairs[0]);
        const Floats second = _mm256_set_m128(pairs[3], pairs[1]);
        x0 = _mm256_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0));
        x1 = _mm256_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1));
    }

    static void load_four(ReadCursor& cursor, Floats& x0, Floats& x1, Floats& x2, Floats& x3) {
        const float* const at[]{cursor.next(), cursor.next(), cursor.next(), cursor.next(),
                                cursor.next(), cursor.next(), cursor.next(), cursor.next()};
        const Floats rows[]{_mm256_loadu2_m128(at[4], at[0]), _mm256_loadu2_m128(at[5], at[1]),
                            _mm256_loadu2_m128(at[6], at[2]), _mm256_loadu2_m128(at[7], at[3])};
        // The low half gets the first neighbours of positions 0 and 1, then their second ones. The
        // shuffles below join them with those of positions 2 and 3.
        const Floats early_01 = _mm256_unpacklo_ps(rows[0], rows[1]);
        const Floats early_23 = _mm256_unpacklo_ps(rows[2], rows[3]);
        const Floats late_01 = _mm256_unpackhi_ps(rows[0], rows[1]);
        const Floats late_23 = _mm256_unpackhi_ps(rows[2], rows[3]);
        x0 = _mm256_shuffle_ps(early_01, early_23, _MM_SHUFFLE(1, 0, 1, 0));
        x1 = _mm256_shuffle_ps(early_01, early_23, _MM_SHUFFLE(3, 2, 3, 2));
        x2 = _mm256_shuffle_ps(late_01, late_23, _MM_SHUFFLE(1, 0, 1, 0));
        x3 = _mm256_shuffle_ps(late_01, late_23, _MM_SHUFFLE(3, 2, 3, 2));
    }
};

} // namespace

void mix_span_avx2(const GrainSpan& span) {
    mix_span<Avx2Lanes>(span);
}

} // namespace zent

ZENT_END_AVX2
