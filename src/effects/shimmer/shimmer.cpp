/*
 * Runs the input and the crossed feedback through the echo, sums it to mono for the filter and
 * pitch shift, and lets the convolution make it stereo again. The clipped result is both the
 * output and what the two rings carry into later blocks. The public fields are read once at the
 * start of each block.
 */
#include "effects/shimmer/shimmer.h"

namespace zent {

namespace {

constexpr float LOOP_FEEDBACK = 0.3f;
constexpr float MAX_ECHO_SHARE = 0.6f;

// The echo clamps its tap times to this, so a tap set any longer would be cut short.
constexpr int MAX_ECHO_MS = 1000;
constexpr float OUT_TAP_1_MS = 550.0f;
constexpr float OUT_TAP_2_MS = 930.0f;
constexpr float FEEDBACK_TAP_1_MS = 720.0f;
constexpr float FEEDBACK_TAP_2_MS = 811.0f;

} // namespace

Shimmer::Shimmer(juce::int64 seed) : delay(MAX_ECHO_MS), shift(seed) {
    delay.set_cross(1.0f);
    filter.set_drive(1.0f);
    shift.mix = 1.0f;
    conv.wet = 1.0f;
    conv.width = 1.0f;
}

void Shimmer::prepare(double sample_rate) {
    delay.prepare(sample_rate);
    // The tap times are turned into samples at the current rate, so this has to follow the delay's
    // `prepare`.
    delay.set_tap_times(OUT_TAP_1_MS, OUT_TAP_2_MS, FEEDBACK_TAP_1_MS, FEEDBACK_TAP_2_MS);
    filter.set_sample_rate(static_cast<float>(sample_rate));
    shift.prepare(sample_rate);
    conv.prepare(sample_rate);
}

void Shimmer::reset() {
    delay.reset();
    filter.clear_state();
    shift.reset();
    conv.reset();
    left_to_right.clear();
    right_to_left.clear();
}

void Shimmer::apply_settings() {
    // The echo's share runs from 0.3 at size 0 to 0.6 at size 1; a size of 0.5 gives 0.45.
    delay.set_mix_feedback((size + 1.0f) * MAX_ECHO_SHARE * 0.5f, size);
    filter.set_cutoff(cutoff_hz);
    filter.set_resonance(resonance);
    shift.set_pitch(pitch);
}

void Shimmer::process(const StereoBuffer& input, StereoBuffer& output, int n) {
    apply_settings();

    for (int i = 0; i < n; ++i) {
        output.left[i] = dc_left.process(input.left[i] + LOOP_FEEDBACK * right_to_left.read());
        output.right[i] = dc_right.process(input.right[i] + LOOP_FEEDBACK * left_to_right.read());
    }
    delay.process(output, output, n);

    // From here to the convolution the sound is mono, in the left channel.
    juce::FloatVectorOperations::add(output.left.data, output.right.data, n);
    filter.process(output.left.data, n);
    shift.process(output, output, n);
    conv.process(output.left, output, n);

    for (int i = 0; i < n; ++i) {
        // Clipping comes before the rings are written, so what returns is at most 0.3 of full
        // scale.
        output.left[i] = std::clamp(output.left[i], -1.0f, 1.0f);
        output.right[i] = std::clamp(output.right[i], -1.0f, 1.0f);
        left_to_right.write(output.left[i]);
        right_to_left.write(output.right[i]);
    }
}

} // namespace zent
