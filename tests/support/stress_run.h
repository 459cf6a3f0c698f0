#pragma once

#include <juce_core/juce_core.h>

#include <cstdio>
#include <random>

// A stress test has a short form, which is always the same, and a long one, which `scripts/stress` asks for.

namespace zent {

/// How much of something to do in the form that is running.
inline int stress_amount(int short_form, int long_form) {
    return juce::SystemStats::getEnvironmentVariable("TARVO_STRESS", {}) == "long" ? long_form : short_form;
}

/// The generator from which a test draws all its choices. Its seed is TARVO_SEED, or 1.
inline juce::Random stress_random() {
    const int seed = juce::SystemStats::getEnvironmentVariable("TARVO_SEED", "1").getIntValue();
    std::printf("TARVO_SEED=%d\n", seed);
    std::fflush(stdout);
    // JUCE's generator starts alike for seeds that lie close together.
    return juce::Random(std::mt19937(static_cast<unsigned>(seed))());
}

template <typename Items>
auto pick(juce::Random& random, const Items& items) {
    return *std::next(std::begin(items), random.nextInt(static_cast<int>(std::size(items))));
}

template <typename Item>
Item pick(juce::Random& random, std::initializer_list<Item> items) {
    return pick<std::initializer_list<Item>>(random, items);
}

inline bool one_in(juce::Random& random, int chances) {
    return random.nextInt(chances) == 0;
}

} // namespace zent
