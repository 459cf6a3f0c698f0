/*
 * Echoes each channel through a delay line that is read at two places, one for the output and one
 * for the feedback. The setters only store targets: the mix and feedback ramp towards them during
 * `process`, and the tap times move by one tick per sample. Feedback is subtracted, so successive
 * repeats change sign.
 */
#include "effects/shimmer/stereo_delay.h"

#include <utility>

namespace zent {

namespace {
constexpr float MIN_MS = 1.0f;
constexpr float MAX_FEEDBACK = 0.95f;
} // namespace

void StereoDelay::set_mix_feedback(float new_mix, float feedback01_1, float feedback01_2) {
    mix = new_mix;
    feedback_1 = MAX_FEEDBACK * feedback01_1;
    feedback_2 = MAX_FEEDBACK * feedback01_2;
}

void StereoDelay::set_tap_times(float out_1_ms, float out_2_ms, float fb_1_ms, float fb_2_ms) {
    const auto samples = [this](float ms) {
        // For example, 550 ms at 48000 Hz is 26400 samples.
        return static_cast<float>(std::clamp(ms, MIN_MS, max_ms) * sample_rate * 0.001f);
    };
    left.out_time.set_target(samples(out_1_ms));
    right.out_time.set_target(samples(out_2_ms));
    left.fb_time.set_target(samples(fb_1_ms));
    right.fb_time.set_target(samples(fb_2_ms));
}

void StereoDelay::prepare(double new_sample_rate) {
    if (new_sample_rate == sample_rate)
        return;

    sample_rate = new_sample_rate;
    for (auto* side : {&left, &right}) {
        side->line.resize(sample_rate, max_ms);
        // The old times are counted in samples of the old rate, so gliding on from them would
        // start at a wrong delay.
        side->out_time.forget();
        side->fb_time.forget();
        side->feedback.reset(sample_rate, FX_RAMP_SECONDS);
    }
    mix_ramp.reset(sample_rate, FX_RAMP_SECONDS);
    reset();
}

void StereoDelay::reset() {
    left.line.clear();
    right.line.clear();
}

void StereoDelay::process(const StereoBuffer& input, StereoBuffer& output, int n) {
    mix_ramp.setTargetValue(mix);
    left.feedback.setTargetValue(feedback_1);
    right.feedback.setTargetValue(feedback_2);

    // With the switch on, a click on the left enters the left line, is heard on the right and is
    // fed into the right line, which is heard on the left.
    const auto& heard_left = is_switched_on(cross) ? right : left;
    const auto& heard_right = is_switched_on(cross) ? left : right;

    for (int i = 0; i < n; ++i) {
        for (auto* time : {&left.out_time, &right.out_time, &left.fb_time, &right.fb_time})
            time->tick();

        // Both inputs are copied before any output is written, since the caller may pass one
        // buffer as both.
        const float in_left = input.left[i];
        const float in_right = input.right[i];
        const float back_left = heard_left.line.read(heard_left.fb_time);
        const float back_right = heard_right.line.read(heard_right.fb_time);
        left.line.write(in_left - back_left * left.feedback.getNextValue());
        right.line.write(in_right - back_right * right.feedback.getNextValue());

        const float wet = std::clamp(mix_ramp.getNextValue(), 0.0f, 1.0f);
        output.left[i] = in_left * (1.0f - wet) + heard_left.line.read(heard_left.out_time) * wet;
        output.right[i] = in_right * (1.0f - wet) + heard_right.line.read(heard_right.out_time) * wet;
    }
}

} // namespace zent
