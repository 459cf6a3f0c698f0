#pragma once

#include "effects/fx.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

namespace zent {

/// JUCE's phaser without its mixer: a sine sweeps six first-order all-pass stages on a logarithmic scale, and their
/// output is fed back. Its centre may lie above the highest cutoff, and the sweep then stays up there for as long as
/// it would pass it. JUCE's own would ask for a centre below half the rate.
class JucePhaser {
public:
    JucePhaser();

    /// For two channels of at most `MAX_BLOCK_SIZE` samples.
    void prepare(double sample_rate);
    void reset();

    void set_rate(float hz);
    void set_depth(float depth);
    void set_centre(float hz);
    void set_feedback(float feedback);

    /// In place.
    void process(StereoBuffer& buffer, int n);

private:
    static constexpr int NUM_STAGES = 6;
    /// The cutoff follows the sweep every so many samples.
    static constexpr int UPDATE_INTERVAL = 4;

    double highest_cutoff_hz() const { return std::min(0.49 * sample_rate, 20000.0); }
    void update();

    juce::dsp::Oscillator<float> sweep;
    std::array<juce::dsp::FirstOrderTPTFilter<float>, NUM_STAGES> stages;
    juce::SmoothedValue<float> sweep_amount;
    juce::SmoothedValue<float> feedback_gain;
    std::array<float, 2> last_output{};
    juce::AudioBuffer<float> cutoffs_hz;

    float centre01 = 0.5f; ///< On the sweep's scale, where 1 is the highest cutoff.
    double sample_rate = 44100.0;
    int update_counter = 0;
    float rate_hz = 1.0f;
    float depth01 = 0.5f;
    float feedback_amount = 0.0f;
};

/// Six swept all-pass stages with feedback. The notches appear only when the slot mixes the dry signal in.
class Phaser : public IFx {
public:
    void process(const StereoBuffer& input, StereoBuffer& output, int n) override;
    void prepare(double new_sample_rate) override;
    void reset() override { phaser.reset(); }

    float rate = 0.5f;     ///< Of the sweep, in Hz.
    float depth = 0.5f;    ///< 0 to 1.
    float centre = 500.0f; ///< Hz.
    float feedback = 0.0f; ///< Between -1 and 1.

private:
    double sample_rate = -1.0;
    JucePhaser phaser;
};

} // namespace zent
