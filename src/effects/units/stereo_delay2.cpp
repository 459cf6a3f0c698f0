/*
 * Delays both channels by one shared time and returns only the echoes, without the dry signal.
 * Each sample reads both lines first, then writes the input less the scaled echo through the
 * filters, so every repeat is filtered once more. Settings are read once per block; the time and
 * feedback then glide sample by sample.
 */
#include "effects/units/stereo_delay2.h"

#include "core/playhead.h"

#include <utility>

namespace zent {

namespace {

constexpr float MIN_MS = 1.0f;
constexpr float PING_PONG_INPUT_GAIN = 0.7f;

/// Synced times are powers of two of this over the tempo. They are no note lengths, but patches rely on them.
constexpr double SYNC_UNIT_MS_BPM = 480.0;

} // namespace

StereoDelay2::StereoDelay2(int max_ms, std::shared_ptr<const Playhead> playhead)
    : max_ms(static_cast<float>(max_ms)), playhead(std::move(playhead)) {}

void StereoDelay2::prepare(double new_sample_rate) {
    if (new_sample_rate == sample_rate)
        return;

    sample_rate = new_sample_rate;
    left.line.resize(sample_rate, max_ms);
    right.line.resize(sample_rate, max_ms);
    feedback_ramp.reset(sample_rate, FX_RAMP_SECONDS);
    time.forget();
    // A filter design holds for one rate only, so this makes the next block design both again.
    last_lowpass_hz = last_highpass_hz = NOT_DESIGNED;
    reset();
}

void StereoDelay2::reset() {
    left.line.clear();
    right.line.clear();
}

void StereoDelay2::update_filters() {
    // The exchange stores the new cutoff and compares it with the old one, so coefficients are
    // computed only after a change.
    if (std::exchange(last_highpass_hz, highpass_hz) != highpass_hz) {
        const auto design = juce::IIRCoefficients::makeHighPass(sample_rate, limit_filter_hz(highpass_hz, sample_rate));
        left.highpass.setCoefficients(design);
        right.highpass.setCoefficients(design);
    }
    if (std::exchange(last_lowpass_hz, lowpass_hz) != lowpass_hz) {
        const auto design = juce::IIRCoefficients::makeLowPass(sample_rate, limit_filter_hz(lowpass_hz, sample_rate));
        left.lowpass.setCoefficients(design);
        right.lowpass.setCoefficients(design);
    }
}

float StereoDelay2::get_synced_ms() const {
    const auto host_bpm = static_cast<float>(playhead->bpm.load());
    // A tempo that is zero, negative or not finite would spoil the division below, so the default
    // replaces it.
    const double bpm = std::isfinite(host_bpm) && host_bpm > 0.0f ? host_bpm : Playhead::DEFAULT_BPM;

    // In double precision even the slowest tempo gives a finite time, so the halving ends.
    double ms = SYNC_UNIT_MS_BPM * std::exp2(std::round(std::log(time_ms))) / bpm;
    // Halving keeps the time in octaves of the tempo, which clamping would not: at 120 BPM a
    // `time_ms` of 200 gives 2^5 * 480 / 120 = 128 ms, and 3000 gives 1024 ms, which a limit of
    // 1000 turns into 512.
    while (ms > max_ms)
        ms *= 0.5;
    return static_cast<float>(ms);
}

void StereoDelay2::process(const StereoBuffer& input, StereoBuffer& output, int n) {
    feedback_ramp.setTargetValue(feedback);
    update_filters();
    const float ms = std::clamp(is_switched_on(sync) ? get_synced_ms() : time_ms, MIN_MS, max_ms);
    time.set_target(static_cast<float>(sample_rate) * ms * 0.001f);

    const bool is_ping_pong = is_switched_on(ping_pong);
    for (int i = 0; i < n; ++i) {
        time.tick();
        float in_left = input.left[i] * LOOP_HEADROOM;
        float in_right = input.right[i] * LOOP_HEADROOM;
        float echo_left = left.line.read(time);
        float echo_right = right.line.read(time);
        if (is_ping_pong) {
            // The sum enters the left line alone. With the echoes swapped, that line is heard on
            // the right and feeds the right line, which is heard on the left and feeds the left
            // line again.
            in_left = (in_left + in_right) * PING_PONG_INPUT_GAIN;
            in_right = 0.0f;
            std::swap(echo_left, echo_right);
        }

        const float gain = feedback_ramp.getNextValue();
        left.write(in_left - echo_left * gain);
        right.write(in_right - echo_right * gain);
        output.left[i] = echo_left * (1.0f / LOOP_HEADROOM);
        output.right[i] = echo_right * (1.0f / LOOP_HEADROOM);
    }
}

} // namespace zent
