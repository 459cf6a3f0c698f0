/*
 * Checks fast_hann_pm1 against the exact window, the square of cos(pi * x / 2): at 0.5 it gives
 * 0.50917 where 0.5 is exact, an error of 0.009 within the 0.012 allowed.
 */
#include "vocabulary/simd.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace zent {
namespace {

TEST(FastHann, IsExactAtTheCentreAndTheEndsAndCloseInBetween) {
    const Float4 window = fast_hann_pm1(Float4{-1.0f, 0.0f, 0.5f, 1.0f});
    EXPECT_EQ(window[0], 0.0f);
    EXPECT_EQ(window[1], 1.0f);
    EXPECT_NEAR(window[2], 0.50917f, 1e-5f);
    EXPECT_EQ(window[3], 0.0f);

    for (int i = -100; i <= 100; ++i) {
        const float x = 0.01f * static_cast<float>(i);
        EXPECT_NEAR(fast_hann_pm1(x * SIMD_ONE)[0], std::pow(std::cos(std::numbers::pi * x / 2), 2), 0.012) << x;
    }
}

} // namespace
} // namespace zent
