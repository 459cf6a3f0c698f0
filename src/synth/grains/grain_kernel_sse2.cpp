/*
 * Mixes spans four samples at a time with SSE2, through the shared loop. `GrainList` takes this
 * kernel unless AVX2 is chosen.
 */
#include "synth/grains/grain_kernel_loop.h"

#include <emmintrin.h>

namespace zent {
namespace {

struct Sse2Lanes {
    static constexpr int WIDTH = 4;
    using Floats = float __attribute__((vector_size(16)));
    using Words = std::uint32_t __attribute__((vector_size(16)));
    static constexpr Words INDICES{0, 1, 2, 3};

    static Floats load(const float* from) { return _mm_loadu_ps(from); }
    static void store(float* to, Floats values) { _mm_storeu_ps(to, values); }
    static Floats to_floats(Words words) { return _mm_cvtepi32_ps(reinterpret_cast<__m128i>(words)); }

    /// Two neighbours at each of the next two positions.
    static Floats load_pairs(ReadCursor& cursor) {
        // Eight bytes are two floats, all that a linear read needs. A full load would read two
        // samples more, perhaps past the level's end.
        const Floats low = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cursor.next())));
        return _mm_loadh_pi(low, reinterpret_cast<const __m64*>(cursor.next()));
    }

    static void load_two(ReadCursor& cursor, Floats& x0, Floats& x1) {
        const Floats first = load_pairs(cursor);
        const Floats second = load_pairs(cursor);
        // The even places of both registers are the first neighbours of positions 0 to 3, the odd
        // places the second.
        x0 = _mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0));
        x1 = _mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1));
    }

    static void load_four(ReadCursor& cursor, Floats& x0, Floats& x1, Floats& x2, Floats& x3) {
        // Each load holds the four neighbours of one position, and the transpose turns these rows
        // into one vector for each neighbour.
        x0 = load(cursor.next());
        x1 = load(cursor.next());
        x2 = load(cursor.next());
        x3 = load(cursor.next());
        _MM_TRANSPOSE4_PS(x0, x1, x2, x3);
    }
};

} // namespace

void mix_span_sse2(const GrainSpan& span) {
    mix_span<Sse2Lanes>(span);
}

} // namespace zent
