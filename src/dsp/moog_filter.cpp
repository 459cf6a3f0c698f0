/*
 * Runs samples through a ladder of four low-pass stages, feeds the last one back inverted to the
 * input and mixes the input and the stages into the chosen response. The setters work out the
 * numbers that the sample loop needs. Cutoff and resonance reach it through ramps, while drive and
 * mode act at once; a new mode or rate also silences the stages.
 */
#include "dsp/moog_filter.h"

#include <cmath>

namespace zent {
namespace {

constexpr float DEFAULT_DRIVE = 1.2f;
constexpr float MAX_DIRT_DRIVE = 20.0f;
/// Takes back the loudness that drive adds.
constexpr float DRIVE_GAIN_EXPONENT = -1.2221125f;
constexpr float MIN_RESONANCE = 0.1f;
constexpr float OUTPUT_GAIN = 1.2f;
constexpr float UNPREPARED_RATE = 1000.0f;
/// Each stage weighs its current and its last input, which puts a zero at -0.3 and keeps the resonance in tune.
constexpr float CURRENT_INPUT_WEIGHT = 10.0f / 13.0f;
constexpr float LAST_INPUT_WEIGHT = 3.0f / 13.0f;

// The weights apply to the ladder's input and its four stages. With H for one low-pass stage, 1,
// -2, 1 makes (1 - H)^2, a 12 dB high-pass.
struct ModeMix {
    std::array<float, 5> weights;
    float compensation;
};

/// In the order of `FilterMode`.
constexpr ModeMix MODE_MIXES[] = {
    {{0, 0, 1, 0, 0}, 0.5f}, {{1, -2, 1, 0, 0}, 0.0f},  {{0, 0, -1, 1, 0}, 0.5f},
    {{0, 0, 0, 0, 1}, 0.5f}, {{1, -4, 6, -4, 1}, 0.0f}, {{0, 0, 1, -2, 1}, 0.5f},
};

} // namespace

MoogFilter::MoogFilter() {
    // Sets a rate above zero before anything else, since the cutoff is divided by it. `set_mode`
    // comes last and ends the ramps at the values set here.
    prepare(UNPREPARED_RATE);
    set_resonance(0.0f);
    set_drive(DEFAULT_DRIVE);
    set_mode(FilterMode::LP_12);
}

void MoogFilter::prepare(float rate) {
    sample_rate = rate;
    reset_ramps();
    update_cutoff();
}

void MoogFilter::set_sample_rate(float rate) {
    if (rate == sample_rate)
        return;
    prepare(rate);
    clear_state();
}

void MoogFilter::set_ramp_seconds(float seconds) {
    ramp_seconds = seconds;
    reset_ramps();
}

void MoogFilter::reset_ramps() {
    ladder.cutoff_transform.reset(sample_rate, ramp_seconds);
    ladder.resonance.reset(sample_rate, ramp_seconds);
}

void MoogFilter::set_mode(FilterMode new_mode) {
    mode = new_mode;
    const auto& [weights, compensation] = MODE_MIXES[static_cast<size_t>(mode)];
    for (size_t i = 0; i < weights.size(); ++i)
        ladder.mix[i] = weights[i] * OUTPUT_GAIN;
    ladder.compensation = compensation;
    clear_state();
}

void MoogFilter::set_cutoff(float hz) {
    cutoff = hz;
    update_cutoff();
}

void MoogFilter::update_cutoff() {
    // The pole depends on the rate, so `prepare` has to work it out again: 200 Hz at 44100 gives
    // about 0.972.
    ladder.cutoff_transform.setTargetValue(std::exp(-juce::MathConstants<float>::twoPi / sample_rate * cutoff));
}

void MoogFilter::set_resonance(float resonance01) {
    ladder.resonance.setTargetValue(juce::jmap(resonance01, MIN_RESONANCE, 1.0f));
}

void MoogFilter::set_drive(float new_drive) {
    if (new_drive == ladder.drive)
        return;
    ladder.drive = new_drive;
    // The feedback saturates far less than the input: a drive of 20 gives 1.76 here, and 1 gives
    // 1.
    ladder.feedback_drive = 0.04f * new_drive + 0.96f;
    ladder.gain = std::pow(ladder.drive, DRIVE_GAIN_EXPONENT);
    ladder.feedback_gain = std::pow(ladder.feedback_drive, DRIVE_GAIN_EXPONENT);
}

void MoogFilter::set_dirt(float dirt01) {
    // No dirt gives a drive of exactly 1, which skips the saturation; half gives about 4.5 and
    // full gives 20.
    set_drive(std::pow(MAX_DIRT_DRIVE, dirt01));
}

void MoogFilter::clear_state() {
    jump_to_target(ladder.cutoff_transform);
    jump_to_target(ladder.resonance);
    ladder.state = {};
}

void MoogFilter::reset(float cutoff_hz, float resonance01) {
    set_cutoff(cutoff_hz);
    set_resonance(resonance01);
    // Has to follow the setters, because it jumps to the targets they leave.
    clear_state();
}

[[gnu::always_inline]] inline float MoogFilter::Ladder::process(float x) {
    const float pole = cutoff_transform.getNextValue();
    const float feedback_amount = 4.0f * resonance.getNextValue();
    const float b0 = (1.0f - pole) * CURRENT_INPUT_WEIGHT;
    const float b1 = (1.0f - pole) * LAST_INPUT_WEIGHT;

    // This is the last stage's output from the sample before, so the loop has a delay of one
    // sample.
    float fed_back = state[4];
    if (drive != 1.0f) {
        x = tanh_pade(drive * x);
        fed_back = tanh_pade(feedback_drive * fed_back);
    }

    // The compensation amounts to a louder input: at 0.5 and a feedback of 4, `gain * x` counts
    // three times.
    const float s0 = gain * x - feedback_amount * (feedback_gain * fed_back - compensation * gain * x);
    // Each stage needs the old `state` of itself and of its input, so the new values wait in
    // locals until all four are done.
    const float s1 = b1 * state[0] + pole * state[1] + b0 * s0;
    const float s2 = b1 * state[1] + pole * state[2] + b0 * s1;
    const float s3 = b1 * state[2] + pole * state[3] + b0 * s2;
    const float s4 = b1 * state[3] + pole * state[4] + b0 * s3;
    state = {s0, s1, s2, s3, s4};
    return mix[0] * s0 + mix[1] * s1 + mix[2] * s2 + mix[3] * s3 + mix[4] * s4;
}

void MoogFilter::process(float* values, int n) {
    auto running = ladder;
    for (int i = 0; i < n; ++i)
        values[i] = running.process(values[i]);
    ladder = running;
}

void MoogFilter::process_pair(MoogFilter& first, float* first_values, MoogFilter& second, float* second_values, int n) {
    // The two must be different filters; with one passed twice, the second write-back would
    // replace the first.
    auto first_running = first.ladder;
    auto second_running = second.ladder;
    for (int i = 0; i < n; ++i) {
        first_values[i] = first_running.process(first_values[i]);
        second_values[i] = second_running.process(second_values[i]);
    }
    first.ladder = first_running;
    second.ladder = second_running;
}

} // namespace zent
