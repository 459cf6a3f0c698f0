/*
 * Wraps one effect and decides for each block whether it runs. `process` takes up a pending reset,
 * copies the parameters, runs the effect or clears its output, and mixes dry and wet into the
 * destination. `prepare` sets the ramps and lengths that depend on the sample rate, and the effect
 * does not run before it.
 */
#include "effects/fx_holder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zent {

namespace {

constexpr double ON_RAMP_SECONDS = 1.0;

void count_silence(int& silent_samples, const StereoBuffer& buffer, int n) {
    // Capped before `n` is added, so a long silence stops at the largest int and does not
    // overflow.
    silent_samples = buffer.has_signal(n) ? 0 : std::min(silent_samples, std::numeric_limits<int>::max() - n) + n;
}

void flush_to_zero(StereoBuffer& buffer, int n, float threshold) {
    for (float* samples : buffer.channels)
        for (int i = 0; i < n; ++i)
            samples[i] = std::abs(samples[i]) < threshold ? 0.0f : samples[i];
}

} // namespace

FxHolder::FxHolder(std::shared_ptr<IFx> fx) : fx(std::move(fx)) {}

void FxHolder::set_destination(std::shared_ptr<StereoBuffer> buffer, bool add) {
    destination = std::move(buffer);
    add_to_destination = add;
}

void FxHolder::enable_sleep(double seconds) {
    params->sleep_on = true;
    params->sleep_seconds = seconds;
    update_sleep_threshold();
}

void FxHolder::enable_flush(float threshold) {
    params->flush_on = true;
    params->flush_threshold = threshold;
}

// Called by both `enable_sleep` and `prepare`, so either may come first. Half a second at 48000 Hz
// gives 24000 samples.
void FxHolder::update_sleep_threshold() {
    params->sleep_threshold = static_cast<int>(params->sleep_seconds * params->sample_rate);
}

void FxHolder::prepare(double sample_rate) {
    if (sample_rate == params->sample_rate)
        return;

    // An effect that is stored as off must start off, not fade out.
    connections->update_all();

    params->sample_rate = sample_rate;
    fx->prepare(sample_rate);
    params->on_ramp.reset(sample_rate, ON_RAMP_SECONDS);
    params->on_ramp.setCurrentAndTargetValue(on_target());
    params->gain_ramp.reset(sample_rate, FX_RAMP_SECONDS);
    params->dry_wet_ramp.reset(sample_rate, FX_RAMP_SECONDS);
    update_sleep_threshold();
}

void FxHolder::process(int n) {
    const bool is_prepared = params->sample_rate > 0.0;
    // The flag is taken first, so a request made before `prepare` is dropped, not kept.
    if (params->reset_pending.exchange(false) && is_prepared)
        fx->reset();
    connections->update_all();
    if (n == 0)
        return;

    params->on_ramp.setTargetValue(on_target());
    // An effect that was switched off keeps running until its fade has ended.
    if (is_prepared && (on_target() > 0.0f || params->on_ramp.isSmoothing()))
        run_unless_asleep(n);
    else
        output->clear(n);

    mix_into_destination(n);
}

void FxHolder::run_unless_asleep(int n) {
    auto& p = *params;
    if (p.sleep_on)
        count_silence(p.input_silence, *input, n);

    // Both sides must have been silent long enough, or a tail would be cut off. Any input signal
    // sets its count to 0 and so wakes the effect.
    if (p.sleep_on && std::min(p.input_silence, p.output_silence) >= p.sleep_threshold) {
        output->clear(n);
        return;
    }

    fx->process(*input, *output, n);
    // Comes before the count, which should see the flushed samples.
    if (p.flush_on)
        flush_to_zero(*output, n, p.flush_threshold);
    if (p.sleep_on)
        count_silence(p.output_silence, *output, n);
}

void FxHolder::mix_into_destination(int n) {
    auto& p = *params;
    p.dry_wet_ramp.setTargetValue(p.dry_wet);
    p.gain_ramp.setTargetValue(juce::Decibels::decibelsToGain(p.gain_db));

    // The switch fades so slowly that one value serves the whole block.
    const float on_share = p.on_ramp.getNextValue();
    p.on_ramp.skip(n);

    for (int i = 0; i < n; ++i) {
        const float wet_share = p.dry_wet_ramp.getNextValue() * on_share;
        const float gain = p.gain_ramp.getNextValue();
        for (size_t channel = 0; channel < 2; ++channel) {
            // Both samples are read before the result is written, so the destination may be the
            // input buffer.
            const float wet = output->channels[channel][i];
            const float dry = input->channels[channel][i];
            const float mixed = gain * (wet_share * wet + (1.0f - wet_share) * dry);
            float& result = destination->channels[channel][i];
            result = add_to_destination ? result + mixed : mixed;
        }
    }
}

} // namespace zent
