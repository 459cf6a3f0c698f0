#pragma once

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <functional>
#include <vector>

namespace zent::test {

/// Processes one stereo block in place. A mono unit leaves `right` alone.
using BlockProcessor = std::function<void(float* left, float* right, int n)>;

struct DspLimits {
    /// The largest magnitude allowed at the output, for input within -1..1.
    float max_output = 16.0f;
    /// How long each stimulus lasts. Units with long delays need more to show a runaway.
    double seconds_per_stimulus = 0.02;
};

/// Drives a unit with silence, extremes and noise at several rates and block sizes, and succeeds if its output stays
/// finite and bounded. `make_unit` returns a fresh unit, set up and prepared for the rate.
inline testing::AssertionResult stays_bounded(const std::function<BlockProcessor(double sample_rate)>& make_unit,
                                              DspLimits limits = {}) {
    struct Setup {
        double sample_rate;
        int block_size;
    };
    static constexpr Setup SETUPS[] = {{22050.0, 1}, {44100.0, 37}, {48000.0, 256}, {96000.0, 64}, {192000.0, 255}};

    struct Stimulus {
        const char* name;
        float (*sample)(int index, juce::Random&);
    };
    static constexpr Stimulus STIMULI[] = {
        {"silence", [](int, juce::Random&) { return 0.0f; }},
        {"an impulse", [](int i, juce::Random&) { return i == 0 ? 1.0f : 0.0f; }},
        {"a constant", [](int, juce::Random&) { return -1.0f; }},
        {"the Nyquist tone", [](int i, juce::Random&) { return i % 2 == 0 ? 1.0f : -1.0f; }},
        {"a square wave", [](int i, juce::Random&) { return i % 100 < 50 ? 1.0f : -1.0f; }},
        {"noise", [](int, juce::Random& random) { return random.nextFloat() * 2.0f - 1.0f; }},
        {"denormals", [](int, juce::Random&) { return 1e-40f; }},
    };

    const juce::ScopedNoDenormals as_in_the_plugin;
    juce::Random random(1);
    for (const auto [sample_rate, block_size] : SETUPS) {
        const auto process = make_unit(sample_rate);
        const auto length = static_cast<int>(limits.seconds_per_stimulus * sample_rate);
        // Exactly one block long, so that the address sanitizer sees a unit that writes past it.
        std::vector<float> left(static_cast<size_t>(block_size)), right(left);

        for (const auto& stimulus : STIMULI) {
            for (int start = 0; start < length; start += block_size) {
                for (int i = 0; i < block_size; ++i) {
                    left[static_cast<size_t>(i)] = stimulus.sample(start + i, random);
                    right[static_cast<size_t>(i)] = stimulus.sample(start + i, random);
                }
                process(left.data(), right.data(), block_size);

                for (const auto* channel : {&left, &right})
                    for (const float x : *channel)
                        if (!(std::abs(x) <= limits.max_output))
                            return testing::AssertionFailure()
                                   << "output " << x << " about " << start << " samples into " << stimulus.name
                                   << " at " << sample_rate << " Hz in blocks of " << block_size;
            }
        }
    }
    return testing::AssertionSuccess();
}

} // namespace zent::test
