#pragma once

namespace zent {

struct StereoGain {
    float left = 0.0f;
    float right = 0.0f;

    constexpr StereoGain operator*(float factor) const { return {left * factor, right * factor}; }
};

/// A rational fit of the constant-power law, for `pan` from -1 (left) to 1. It is not clamped: at either end the
/// far channel gets -0.003.
constexpr StereoGain pan_gains(float pan) {
    constexpr auto right_gain = [](float p) {
        return (0.7071f + 0.4998f * p - 0.2108f * p * p) / (1.0f - 0.07854f * p + 0.07197f * p * p);
    };
    return {right_gain(-pan), right_gain(pan)};
}

} // namespace zent
