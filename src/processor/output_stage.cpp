/*
 * Scales a stereo block by a smoothed gain, then sanitizes, clips and meters it in that order, so
 * the meters show the level after the clip.
 */
#include "processor/output_stage.h"

#include "core/array_helpers.h"

namespace zent {

void OutputStage::prepare(double sample_rate) {
    peak_left->set_sample_rate(sample_rate);
    peak_right->set_sample_rate(sample_rate);
    // About 960 samples at 48 kHz. This also ends a running ramp at its target.
    master_gain_ramp.reset(sample_rate, GAIN_RAMP_S);
}

void OutputStage::process(StereoBuffer& audio, int num_samples, float gain_db) {
    // Repeating the same target in each block does not restart the ramp.
    master_gain_ramp.setTargetValue(juce::Decibels::decibelsToGain(gain_db));
    for (int i = 0; i < num_samples; ++i) {
        // One step per frame for both channels; a step per channel would halve the ramp's length.
        const float gain = master_gain_ramp.getNextValue();
        audio.left[i] *= gain;
        audio.right[i] *= gain;
    }

    sanitize_buffer(audio.left.data, num_samples);
    sanitize_buffer(audio.right.data, num_samples);
    juce::FloatVectorOperations::clip(audio.left.data, audio.left.data, -MAX_OUTPUT, MAX_OUTPUT, num_samples);
    juce::FloatVectorOperations::clip(audio.right.data, audio.right.data, -MAX_OUTPUT, MAX_OUTPUT, num_samples);
    peak_left->push(audio.left.data, num_samples);
    peak_right->push(audio.right.data, num_samples);
}

} // namespace zent
