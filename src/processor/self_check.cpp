/*
 * Feeds fixed inputs to SSE operations and to fast_hann_pm1, and compares the results with answers
 * known beforehand. SimdChecks::run goes through the groups in turn, and each verdict ends in
 * simd_check, which counts it and logs a failure without stopping the rest. Test inputs pass
 * through opaque, so that the arithmetic happens at run time. has_simd_errors keeps the verdict of
 * a single run for the whole process and returns it inverted.
 */
#include "processor/self_check.h"

#include "core/log.h"
#include "vocabulary/simd.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>
#include <numbers>

namespace zent {
namespace {

constexpr int NUM_VECTOR_LANES = 4;
// Wide on purpose of the test: it tells a grossly wrong quotient from a usable one and does not
// measure rounding.
constexpr float DIVISION_TOLERANCE = 0.1f;
constexpr double HANN_TOLERANCE = 0.012;

using Int4 = int __attribute__((vector_size(16)));

/// Hides a value from the optimiser, which would otherwise run the checks itself and leave the processor nothing to do.
template <typename T>
T opaque(T value) {
    // A volatile object must really be written and read back, so the compiler cannot assume that
    // the value returned is the one passed in.
    const volatile T hidden = value;
    return hidden;
}

// An equal lane compares to all one bits, and movemask collects the four sign bits, so 0b1111
// means that all lanes match. A NaN lane is unequal even to itself and makes the result false.
bool equal(Float4 a, Float4 b) {
    return _mm_movemask_ps(_mm_cmpeq_ps(a, b)) == 0b1111;
}

/// A comparison's result as 1 or 0 in each lane.
Float4 iff(Float4 mask) {
    return _mm_and_ps(mask, SIMD_ONE);
}

double largest_hann_error() {
    double largest = 0.0;
    for (int step = 0; step < 200; ++step) {
        // Runs from -1 to 0.99 in steps of 0.01; step 100 lands in the middle, where the squared
        // cosine is 1.
        const float x = 0.01f * static_cast<float>(step) - 1.0f;
        const Float4 window = fast_hann_pm1(opaque(x * SIMD_ONE));
        const double cosine = std::cos(x * std::numbers::pi / 2.0);
        for (int lane = 0; lane < NUM_VECTOR_LANES; ++lane) {
            const double error = std::abs(window[lane] - cosine * cosine);
            // std::max(largest, NaN) would keep largest and lose the NaN. Returned at once, it
            // fails the <= in run().
            if (std::isnan(error))
                return error;
            largest = std::max(largest, error);
        }
    }
    return largest;
}

class SimdChecks {
public:
    /// True if all have passed.
    bool run() {
        check_arithmetic();
        check_integers();
        check_comparisons();
        check_signs_and_limits();
        simd_check(largest_hann_error() <= HANN_TOLERANCE, "fast_hann_pm1");

        if (!failed)
            LogFile::static_write("Performed " + juce::String(count) + " SIMD checks w/o any issue.");
        return !failed;
    }

private:
    void simd_check(bool passed, const juce::String& name) {
        ++count;
        if (!passed) {
            LogFile::static_error("error when running SIMD check: " + name);
            failed = true;
        }
    }

    void check_arithmetic() {
        const Float4 squares{4, 9, 16, 25};
        // The roots are 2, 3, 4 and 5, which is lane + 2. All are exact in a float, so no
        // tolerance is needed.
        const Float4 roots = _mm_sqrt_ps(opaque(squares));
        for (int lane = 0; lane < NUM_VECTOR_LANES; ++lane)
            simd_check(roots[lane] == static_cast<float>(lane + 2), "sqrt test " + juce::String(lane));

        const Float4 divisor = opaque(squares);
        const Float4 error = opaque(squares) / divisor - SIMD_ONE;
        // The larger of a value and its negation is its magnitude, so a quotient that is too small
        // counts as much as one that is too large.
        const Float4 magnitude = _mm_max_ps(error, -error);
        simd_check(equal(iff(_mm_cmple_ps(magnitude, DIVISION_TOLERANCE * SIMD_ONE)), SIMD_ONE), "div test 1");
    }

    void check_integers() {
        Int4 integers{};
        for (int lane = 0; lane < NUM_VECTOR_LANES; ++lane)
            integers[lane] = opaque(100 + lane);
        integers = opaque(integers);
        for (int lane = 0; lane < NUM_VECTOR_LANES; ++lane)
            simd_check(integers[lane] == 100 + lane, "int init check " + juce::String(lane));

        // This conversion rounds to the nearest integer in the default rounding mode: 2.7 gives 3
        // and 11.2 gives 11. No input lies halfway between two integers.
        const __m128i rounded = _mm_cvtps_epi32(opaque(Float4{2.0f, 2.7f, 1.9f, 11.2f}));
        simd_check(equal(_mm_cvtepi32_ps(rounded), Float4{2, 3, 2, 11}), "float to int conversion");
    }

    void check_comparisons() {
        // Lane 1 holds a tie, which separates the strict comparisons from the inclusive ones.
        const Float4 a = opaque(Float4{3, 2, 2.4f, 1});
        const Float4 b = opaque(Float4{1, 2, 2.5f, 3});
        simd_check(equal(iff(_mm_cmpeq_ps(a, b)), Float4{0, 1, 0, 0}), "iff EQ test");
        simd_check(equal(iff(_mm_cmpneq_ps(a, b)), Float4{1, 0, 1, 1}), "iff NEQ test");
        simd_check(equal(iff(_mm_cmpgt_ps(b, a)), Float4{0, 0, 1, 1}), "iff GT test");
        simd_check(equal(iff(_mm_cmplt_ps(b, a)), Float4{1, 0, 0, 0}), "iff LT test");
        simd_check(equal(iff(_mm_cmpge_ps(b, a)), Float4{0, 1, 1, 1}), "iff GTEQ test");
        simd_check(equal(iff(_mm_cmple_ps(b, a)), Float4{1, 1, 0, 0}), "iff LTEQ test");
        simd_check(equal(_mm_max_ps(b, a), Float4{3, 2, 2.5f, 3}), "max test");
        simd_check(equal(_mm_min_ps(b, a), Float4{1, 2, 2.4f, 1}), "min test");
    }

    void check_signs_and_limits() {
        const Float4 zero{};
        const Float4 v = opaque(Float4{-1, 0, 1, 2});
        // The mask keeps 2v only where v is negative: -1 - (-2) = 1, while the other lanes
        // subtract 0.
        simd_check(equal(v - _mm_and_ps(_mm_cmplt_ps(v, zero), SIMD_TWO * v), Float4{1, 0, 1, 2}), "abs test");
        simd_check(equal(zero - v, Float4{1, 0, -1, -2}), "minus test");

        // Cuts towards zero: -2.3 gives -2 and -0.3 gives 0, where rounding down would give -3 and
        // -1.
        const __m128i truncated = _mm_cvttps_epi32(opaque(Float4{1.7f, 1.3f, -0.3f, -2.3f}));
        simd_check(equal(_mm_cvtepi32_ps(truncated), Float4{1, 1, 0, -2}), "trunc test");

        const Float4 limit = 3.0f * SIMD_ONE;
        const Float4 limited = _mm_max_ps(_mm_min_ps(opaque(Float4{-7, -2, 3, 4}), limit), -limit);
        simd_check(equal(limited, Float4{-3, -2, 3, 3}), "limits 1 test ");
    }

    int count = 0;
    bool failed = false;
};

} // namespace

bool has_simd_errors() {
    // A static local is initialised once even when several threads arrive together; the later ones
    // wait for the result.
    static const bool passed = SimdChecks().run();
    return !passed;
}

} // namespace zent
