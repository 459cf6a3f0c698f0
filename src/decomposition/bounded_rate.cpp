/*
 * Brings a sound with too high a rate down to 44.1 or 48 kHz, one channel at a time. Each channel
 * is low-passed at its old rate and only then interpolated at the new spacing.
 */
#include "decomposition/bounded_rate.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <cmath>

namespace zent {
namespace {

constexpr double MAX_RATE_HZ = 48'000.0;
constexpr double CD_RATE_HZ = 44'100.0;

/// The low-pass keeps the audible band flat and lets nothing through that would fold back into it.
constexpr double PASS_BAND_HZ = 20'000.0;
constexpr float PASS_BAND_RIPPLE_DB = -0.1f;
constexpr float STOP_BAND_DB = -90.0f;

// Filters in place. From 96 to 48 kHz the stop band starts at 24 kHz, so the transition is centred
// on 22 kHz and its width is 4,000 / 96,000, about 0.042 of the sample rate.
void low_pass(juce::Array<float>& samples, double sample_rate, double stop_band_hz) {
    const double centre_hz = (PASS_BAND_HZ + stop_band_hz) / 2.0;
    const double width = (stop_band_hz - PASS_BAND_HZ) / sample_rate;
    const auto sections = juce::dsp::FilterDesign<float>::designIIRLowpassHighOrderEllipticMethod(
        static_cast<float>(centre_hz), sample_rate, static_cast<float>(width), PASS_BAND_RIPPLE_DB, STOP_BAND_DB);
    // The sections form a cascade: each runs over the output of the one before, with a fresh
    // filter state.
    for (const auto& section : sections) {
        juce::dsp::IIR::Filter<float> filter(section);
        for (float& sample : samples)
            sample = filter.processSample(sample);
    }
}

juce::Array<float> resample(juce::Array<float> samples, double from_rate, double to_rate) {
    // An empty channel stays empty.
    if (samples.isEmpty())
        return samples;
    // Must come first: after the interpolation, what lay above half the new rate would already
    // have folded back.
    low_pass(samples, from_rate, to_rate / 2.0);

    const double speed = from_rate / to_rate;
    juce::Array<float> resampled;
    // From 192 to 48 kHz the speed is 4, so 10 samples give 2.
    resampled.resize(static_cast<int>(std::floor(samples.size() / speed)));
    juce::LagrangeInterpolator interpolator;
    interpolator.process(speed, samples.begin(), resampled.begin(), resampled.size(), samples.size(), 0);
    return resampled;
}

} // namespace

double bounded_rate(double sample_rate) {
    if (sample_rate <= MAX_RATE_HZ)
        return sample_rate;
    // 176,400 Hz is four times 44,100 and goes there; 96,000 Hz leaves a remainder and goes to
    // 48,000.
    return std::fmod(sample_rate, CD_RATE_HZ) == 0.0 ? CD_RATE_HZ : MAX_RATE_HZ;
}

StereoSamples at_bounded_rate(StereoSamples sound) {
    const double rate = bounded_rate(sound.sample_rate);
    if (rate == sound.sample_rate)
        return sound;
    return {resample(std::move(sound.left), sound.sample_rate, rate),
            resample(std::move(sound.right), sound.sample_rate, rate), rate};
}

} // namespace zent
