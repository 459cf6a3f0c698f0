#include "effects/units/phaser.h"

#include <cmath>

namespace zent {
namespace {

constexpr float LOWEST_CUTOFF_HZ = 20.0f;
constexpr double RAMP_SECONDS = 0.05;
/// The sweep's full swing is this share of its scale at a depth of 1.
constexpr float SWEEP_PER_DEPTH = 0.5f;

} // namespace

JucePhaser::JucePhaser() {
    sweep.initialise([](float x) { return std::sin(x); });
    for (auto& stage : stages)
        stage.setType(juce::dsp::FirstOrderTPTFilterType::allpass);
}

void JucePhaser::prepare(double new_sample_rate) {
    sample_rate = new_sample_rate;
    const juce::dsp::ProcessSpec spec{sample_rate, MAX_BLOCK_SIZE, 2};
    for (auto& stage : stages)
        stage.prepare(spec);

    const int max_updates = MAX_BLOCK_SIZE / UPDATE_INTERVAL + 1;
    sweep.prepare({sample_rate / UPDATE_INTERVAL, static_cast<juce::uint32>(max_updates), 2});
    cutoffs_hz.setSize(1, max_updates);

    update();
    reset();
}

void JucePhaser::reset() {
    last_output.fill(0.0f);
    for (auto& stage : stages)
        stage.reset();
    sweep.reset();
    sweep_amount.reset(sample_rate / UPDATE_INTERVAL, RAMP_SECONDS);
    feedback_gain.reset(sample_rate, RAMP_SECONDS);
    update_counter = 0;
}

void JucePhaser::set_rate(float hz) {
    rate_hz = hz;
    update();
}

void JucePhaser::set_depth(float depth) {
    depth01 = depth;
    update();
}

void JucePhaser::set_centre(float hz) {
    // It may lie above 1, the top of the scale: its sum with the sweep is held to the scale when the cutoffs are made.
    const float usable_hz = hz > 0.0f ? hz : LOWEST_CUTOFF_HZ;
    centre01 = juce::mapFromLog10(usable_hz, LOWEST_CUTOFF_HZ, static_cast<float>(highest_cutoff_hz()));
}

void JucePhaser::set_feedback(float feedback) {
    feedback_amount = feedback;
    update();
}

void JucePhaser::update() {
    sweep.setFrequency(rate_hz);
    sweep_amount.setTargetValue(depth01 * SWEEP_PER_DEPTH);
    feedback_gain.setTargetValue(feedback_amount);
}

void JucePhaser::process(StereoBuffer& buffer, int n) {
    // The cutoff moves at every sample whose counter is 0: the first is `first_update` samples into the block.
    const int first_update = (UPDATE_INTERVAL - update_counter) % UPDATE_INTERVAL;
    const int num_updates = first_update < n ? (n - first_update - 1) / UPDATE_INTERVAL + 1 : 0;

    float* cutoffs = cutoffs_hz.getWritePointer(0);
    if (num_updates > 0) {
        auto block = juce::dsp::AudioBlock<float>(cutoffs_hz).getSubBlock(0, static_cast<size_t>(num_updates));
        block.clear();
        sweep.process(juce::dsp::ProcessContextReplacing<float>(block));
        block.multiplyBy(sweep_amount);
    }
    const auto highest_hz = static_cast<float>(highest_cutoff_hz());
    for (int i = 0; i < num_updates; ++i)
        cutoffs[i] = juce::mapToLog10(juce::jlimit(0.0f, 1.0f, cutoffs[i] + centre01), LOWEST_CUTOFF_HZ, highest_hz);

    // Both channels share the stages' cutoff, so it is set once for the two of them.
    for (int i = 0, next_cutoff = 0; i < n; ++i) {
        if ((update_counter + i) % UPDATE_INTERVAL == 0) {
            for (auto& stage : stages)
                stage.setCutoffFrequency(cutoffs[next_cutoff]);
            ++next_cutoff;
        }
        const float gain = feedback_gain.getNextValue();
        for (size_t channel = 0; channel < 2; ++channel) {
            float sample = buffer.channels[channel][i] - last_output[channel];
            for (auto& stage : stages)
                sample = stage.processSample(static_cast<int>(channel), sample);
            buffer.channels[channel][i] = sample;
            last_output[channel] = sample * gain;
        }
    }
    update_counter = (update_counter + n) % UPDATE_INTERVAL;
}

void Phaser::prepare(double new_sample_rate) {
    sample_rate = new_sample_rate;
    phaser.prepare(sample_rate);
}

void Phaser::process(const StereoBuffer& input, StereoBuffer& output, int n) {
    phaser.set_rate(rate);
    phaser.set_depth(depth);
    phaser.set_centre(centre);
    phaser.set_feedback(feedback);

    output.copy_from(input, n);
    phaser.process(output, n);
}

} // namespace zent
