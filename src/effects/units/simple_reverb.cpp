/*
 * Copies the input to the output, removes its DC and runs the reverb there in place. The settings
 * are handed over at the start of every block, so changed fields are heard from the next one.
 */
#include "effects/units/simple_reverb.h"

namespace zent {

namespace {
constexpr float WET_LEVEL = 0.66f;
}

void SimpleReverb::apply_settings() {
    reverb.setParameters({.roomSize = size,
                          .damping = damping,
                          .wetLevel = WET_LEVEL,
                          .dryLevel = 0.0f,
                          .width = width,
                          .freezeMode = 0.0f});
}

void SimpleReverb::prepare(double sample_rate) {
    // Setting the rate ends JUCE's ramps, which would otherwise start from its default dry level.
    apply_settings();
    reverb.setSampleRate(sample_rate);
}

void SimpleReverb::process(const StereoBuffer& input, StereoBuffer& output, int n) {
    apply_settings();
    output.copy_from(input, n);
    dc_left.process(output.left.data, n);
    dc_right.process(output.right.data, n);
    // The level is scaled for the reverb and restored by the reciprocal afterwards; the two
    // factors must stay matched or the output level changes.
    for (float* samples : output.channels)
        juce::FloatVectorOperations::multiply(samples, LOOP_HEADROOM, n);
    reverb.processStereo(output.left.data, output.right.data, n);
    for (float* samples : output.channels)
        juce::FloatVectorOperations::multiply(samples, 1.0f / LOOP_HEADROOM, n);
}

} // namespace zent
