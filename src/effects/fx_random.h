#pragma once

#include <juce_core/juce_core.h>

namespace zent {

/// An effect's own source of chance. It takes no lock, and a seed always gives the same values.
class FxRandom {
public:
    static constexpr int MAX = 32767;
    static constexpr juce::int64 DEFAULT_SEED = 1;

    explicit FxRandom(juce::int64 seed) : generator(seed) {}

    /// From 0 to `MAX`.
    int next() { return generator.nextInt(MAX + 1); }

private:
    juce::Random generator;
};

} // namespace zent
