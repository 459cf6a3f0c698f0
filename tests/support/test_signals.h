#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

namespace zent::test {

inline std::vector<float> sine_wave(double hz, float amplitude, int length, double sample_rate = 48000.0) {
    std::vector<float> samples;
    for (int i = 0; i < length; ++i)
        samples.push_back(amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / sample_rate)));
    return samples;
}

/// From -1 to 1, and the same for the same seed.
inline std::vector<float> white_noise(int length, int seed = 1) {
    juce::Random random(seed);
    std::vector<float> samples(static_cast<size_t>(length));
    std::ranges::generate(samples, [&] { return random.nextFloat() * 2.0f - 1.0f; });
    return samples;
}

/// NaN if any sample is, so that no comparison with the result passes.
inline float peak_of(std::span<const float> samples) {
    float peak = 0.0f;
    for (const float x : samples) {
        if (std::isnan(x))
            return x;
        peak = std::max(peak, std::abs(x));
    }
    return peak;
}

/// The amplitude of the signal's component at one frequency.
inline double amplitude_at(std::span<const float> samples, double hz, double sample_rate = 48000.0) {
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * hz / sample_rate);
    double newer = 0.0, older = 0.0;
    for (const float x : samples)
        older = std::exchange(newer, x + coefficient * newer - older);
    const double power = newer * newer + older * older - coefficient * newer * older;
    return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(samples.size());
}

/// The whole frequency between 100 and 2000 Hz with the most energy.
inline int strongest_hz(std::span<const float> samples, double sample_rate = 48000.0) {
    std::vector<double> amplitudes;
    for (int hz = 100; hz <= 2000; ++hz)
        amplitudes.push_back(amplitude_at(samples, hz, sample_rate));
    return 100 + static_cast<int>(std::ranges::max_element(amplitudes) - amplitudes.begin());
}

} // namespace zent::test
