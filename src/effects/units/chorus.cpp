/*
 * Averages a number of short delays, each swung by a sine of its own speed and fed back into
 * itself. The delays and speeds are drawn once at construction, and `prepare` sizes the lines from
 * them. Each block then sets the feedback, speed and depth of the running lines before any sample
 * is processed.
 */
#include "effects/units/chorus.h"

#include <numbers>
#include <span>

namespace zent {

namespace {

constexpr juce::int64 LINES_SEED = 271828165756;
constexpr float MIN_DELAY_MS = 0.2f;
constexpr float DELAY_SPREAD_MS = 5.0f;
constexpr float MIN_SPEED_HZ = 0.02f;
constexpr float SPEED_SPREAD_HZ = 10.0f;
constexpr float MAX_FEEDBACK = 0.999f;
constexpr size_t SINE_POINTS = 100;

} // namespace

void ChorusDelayLine::prepare(double sample_rate) {
    // At a depth of 1 the delay swings between 0 and twice `delay_ms`, so the line must hold that
    // much.
    line.resize(sample_rate, 2.0f * delay_ms);
    samples_per_ms = static_cast<float>(sample_rate / 1000.0);
}

float ChorusDelayLine::process_sample(float x, const ChorusSineTable& sine) {
    // With `delay_ms` at 3, a depth of 0.5 and the sine at its peak, the delay is 4.5 ms, or 216
    // samples at 48000 Hz.
    const DelayTime time((lfo.next(sine) * depth * delay_ms + delay_ms) * samples_per_ms);
    const float delayed = line.read(time);
    line.write(x - feedback * delayed);
    return delayed;
}

Chorus::Chorus()
    : sine_table([](float x) { return std::sin(2.0f * std::numbers::pi_v<float> * x); }, 0.0f, 1.0f, SINE_POINTS) {
    make_lines();
}

void Chorus::make_lines() {
    juce::Random random(LINES_SEED);
    for (auto& line : lines) {
        // The order of the draws is part of the sound: with a fixed seed, swapping or adding one
        // changes the lines.
        line.delay_ms = MIN_DELAY_MS + DELAY_SPREAD_MS * random.nextFloat();
        line.full_speed_hz = MIN_SPEED_HZ + SPEED_SPREAD_HZ * random.nextFloat();
    }
}

void Chorus::prepare(double new_sample_rate) {
    sample_rate = new_sample_rate;
    for (auto& line : lines)
        line.prepare(sample_rate);
    depth_ramp.reset(sample_rate, FX_RAMP_SECONDS);
}

void Chorus::reset() {
    jump_to_target(depth_ramp);
    for (auto& line : lines)
        line.line.clear();
}

void Chorus::process(const StereoBuffer& input, StereoBuffer& output, int n) {
    // An empty block must not move the depth ramp, which steps per block and not per sample.
    if (n == 0)
        return;

    // The count is kept even because the loop below takes lines in pairs: 0.37 gives 7, then 6. A
    // `number` of 0 still runs two.
    const int count = std::clamp(static_cast<int>(NUM_LINES * number) / 2 * 2, 2, NUM_LINES);
    const auto active = std::span(lines).first(static_cast<size_t>(count));

    // The ramp moves one step for each line, not for each sample, so the depth creeps in over many blocks.
    depth_ramp.setTargetValue(depth);
    for (auto& line : active) {
        line.feedback = feedback * MAX_FEEDBACK;
        line.lfo.increment = static_cast<float>(line.full_speed_hz * speed / sample_rate);
        line.depth = depth_ramp.getNextValue();
    }

    for (int i = 0; i < n; ++i) {
        float left = 0.0f;
        float right = 0.0f;
        for (size_t pair = 0; pair < active.size(); pair += 2) {
            left += active[pair].process_sample(input.right[i], sine_table);
            right += active[pair + 1].process_sample(input.left[i], sine_table);
        }
        // Dividing by the count keeps the level from growing as more lines run.
        output.left[i] = left / static_cast<float>(count);
        output.right[i] = right / static_cast<float>(count);
    }
}

} // namespace zent
