/*
 * Makes test signals, finds their peak and drives a processing unit over them block by block.
 * `run` takes its channels by value, lets the unit overwrite them and moves the same vectors out
 * as a `Stereo`. The fill functions write into a `StereoBuffer` instead, for code that keeps buses
 * of its own.
 */
#pragma once

#include "dsp/audio_buffers.h"
#include "support/test_signals.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace zent::test {

struct Stereo {
    std::vector<float> left, right;
};

inline std::vector<float> impulse(int length) {
    std::vector<float> samples(static_cast<size_t>(length));
    // The length must be at least 1, as the first sample is written unconditionally.
    samples[0] = 1.0f;
    return samples;
}

// Compares magnitudes, and the first of equals wins: {0.2, -0.9, 0.9} gives 1. An empty span gives
// 0.
inline int peak_index(std::span<const float> samples) {
    return static_cast<int>(std::ranges::max_element(samples, {}, [](float x) { return std::abs(x); }) -
                            samples.begin());
}

inline void fill(StereoBuffer& buffer, float value) {
    for (float* channel : buffer.channels)
        std::fill_n(channel, buffer.left.size, value);
}

inline void fill_with_noise(StereoBuffer& buffer) {
    std::ranges::copy(white_noise(buffer.left.size, 1), buffer.left.data);
    std::ranges::copy(white_noise(buffer.right.size, 2), buffer.right.data);
}

/// Runs a signal through a prepared unit, in place. The right channel is padded with silence.
template <typename Unit>
Stereo run(Unit& unit, std::vector<float> left, std::vector<float> right = {}, int block_size = MAX_BLOCK_SIZE) {
    const juce::ScopedNoDenormals as_in_the_plugin;
    // This also cuts off a right channel that is longer than the left.
    right.resize(left.size());
    const auto length = static_cast<int>(left.size());
    for (int start = 0; start < length; start += block_size) {
        // The last block may be shorter: 1000 samples in blocks of 256 run as 256, 256, 256 and
        // 232.
        const int n = std::min(block_size, length - start);
        StereoBuffer block(left.data() + start, right.data() + start, n);
        unit.process(block, block, n);
    }
    return {std::move(left), std::move(right)};
}

} // namespace zent::test
