/*
 * Synthesises a tone as a sum of sine partials, each with its own level over time and a slow drift
 * in pitch. Each channel is built separately from seeded random numbers, so the same tone gives
 * the same samples again. Both are then scaled together to a fixed peak.
 */
#include "tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zent::factory {
namespace {

constexpr double SAMPLE_RATE = 44100.0;
constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr double FADE_SECONDS = 0.004;
constexpr float PEAK = 0.9f;
constexpr double SLOWEST_DRIFT_HZ = 0.4;
constexpr double FASTEST_DRIFT_HZ = 1.6;
// Both channels draw their starting phases from one seed and their drifts from different ones.
constexpr juce::int64 PHASE_SEED = 1;
constexpr juce::int64 LEFT_DRIFT_SEED = 2;
constexpr juce::int64 RIGHT_DRIFT_SEED = 3;

/// The channels start in phase and share a steady fundamental, so the sound is wide but survives a mono sum.
juce::Array<float> synthesise_channel(const Tone& tone, juce::int64 drift_seed) {
    juce::Random phases(PHASE_SEED), drifts(drift_seed);
    juce::Array<float> samples;
    samples.resize(juce::roundToInt(tone.seconds * SAMPLE_RATE));

    for (int harmonic = 1; harmonic <= tone.num_harmonics; ++harmonic) {
        // Stretch sharpens the upper partials and leaves the fundamental alone: at 0.0002 the 13th
        // comes out about 29 cents sharp.
        const double hz = tone.pitch_hz * harmonic * std::sqrt(1.0 + tone.stretch * (harmonic * harmonic - 1));
        const double drift_octaves = harmonic == 1 ? 0.0 : tone.drift_cents / 1200.0;
        const double drift_hz = std::lerp(SLOWEST_DRIFT_HZ, FASTEST_DRIFT_HZ, drifts.nextDouble());
        const double drift_phase = TWO_PI * drifts.nextDouble();
        double phase = TWO_PI * phases.nextDouble();

        for (int i = 0; i < samples.size(); ++i) {
            const double time = i / SAMPLE_RATE;
            // Ramps from 0 to 1 over the first 4 ms and back over the last, so the ends do not
            // click.
            const double fade = std::min(std::min(time, tone.seconds - time) / FADE_SECONDS, 1.0);
            samples.getReference(i) +=
                static_cast<float>(fade * tone.level(harmonic, time / tone.seconds) * std::sin(phase));
            const double drift = drift_octaves * std::sin(TWO_PI * drift_hz * time + drift_phase);
            // The phase is summed step by step because the frequency keeps changing; multiplying
            // it by the time would make the phase jump.
            phase += TWO_PI * hz * std::exp2(drift) / SAMPLE_RATE;
        }
    }
    return samples;
}

} // namespace

StereoSamples synthesise(const Tone& tone) {
    StereoSamples sound(synthesise_channel(tone, LEFT_DRIFT_SEED),
                        tone.stereo ? synthesise_channel(tone, RIGHT_DRIFT_SEED) : juce::Array<float>(), SAMPLE_RATE);
    // One peak for both channels keeps their balance. A mono tone's empty right channel adds
    // nothing.
    float peak = 0.0f;
    for (const auto* channel : {&sound.left, &sound.right})
        for (const float sample : *channel)
            peak = std::max(peak, std::abs(sample));
    for (auto* channel : {&sound.left, &sound.right})
        juce::FloatVectorOperations::multiply(channel->data(), PEAK / peak, channel->size());
    return sound;
}

} // namespace zent::factory
