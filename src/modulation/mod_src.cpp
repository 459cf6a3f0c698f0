/*
 * Supplies the fallback values of a source from the sample clock, and reduces the values of the
 * sounding voices to a single one. The reductions call the virtual `value_for_voice`, so they work
 * on whatever a derived source answers.
 */
#include "modulation/mod_src.h"

#include <algorithm>
#include <cmath>

#include "modulation/voice_values.h"

namespace zent {

namespace {
float clock_sine(const SampleClock* clock) {
    // A full cycle takes 2 pi times this, about 277,000 samples. Until `set_clock` has run there
    // is no clock and the value is 0.
    constexpr float SAMPLES_PER_RADIAN = 44100.0f;
    return clock == nullptr ? 0.0f : std::sin(static_cast<float>(clock->load()) / SAMPLES_PER_RADIAN);
}
} // namespace

float IModSrc::value_for_voice(int) const {
    return clock_sine(clock);
}

float IModSrc::global_value() const {
    return clock_sine(clock);
}

float IModSrc::max_over_active_voices() const {
    float largest = 0.0f;
    for_each_sounding_voice(synth, [&](int voice) { largest = std::max(largest, value_for_voice(voice)); });
    return largest;
}

float IModSrc::extreme_over_active_voices() const {
    float extreme = 0.0f;
    for_each_sounding_voice(synth, [&](int voice) {
        // The magnitudes are compared but the signed value is kept: 0.3 and -0.8 give -0.8.
        if (const float value = value_for_voice(voice); std::abs(value) > std::abs(extreme))
            extreme = value;
    });
    return extreme;
}

} // namespace zent
