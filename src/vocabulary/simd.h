#pragma once

namespace zent {

/// Four floats in one vector register. Arithmetic and comparisons work lane by lane, and `[]` reads a lane. SSE
/// intrinsics take it as an `__m128`.
using Float4 = float __attribute__((vector_size(16)));

inline constexpr Float4 SIMD_ONE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Float4 SIMD_TWO{2.0f, 2.0f, 2.0f, 2.0f};
inline constexpr Float4 SIMD_HANN_K = 0.41894633f * SIMD_ONE;

/// A Hann window over -1..1 in each lane: exactly 1 at 0 and 0 at both ends, and within 0.012 of cos^2(pi x / 2).
inline Float4 fast_hann_pm1(Float4 x) {
    const Float4 x2 = x * x;
    return ((x2 - SIMD_TWO) * x2 + SIMD_ONE) / (SIMD_HANN_K * x2 + SIMD_ONE);
}

} // namespace zent
