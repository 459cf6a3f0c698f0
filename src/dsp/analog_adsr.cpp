/*
 * Computes envelope segments as the recurrence output = output * coef + base, which nears a target
 * placed beyond the segment's end level. The setters keep coefficient, target and base consistent,
 * `process` advances a block, and `render_curve` plays a whole note on an envelope of its own.
 */
#include "dsp/analog_adsr.h"

#include <algorithm>
#include <cmath>

namespace zent {

namespace {
// A ratio of 0 would divide by 0 in `calc_coef` and put the target on the end level, which the
// curve would then approach without crossing.
constexpr double MIN_RATIO = 1e-9;
constexpr double DEFAULT_RATIO_A = 0.3;
constexpr double DEFAULT_RATIO_DR = 0.0001;
} // namespace

void AnalogADSR::Segment::set_rate(double samples, double ratio) {
    rate = samples;
    coef = calc_coef(rate, ratio);
    // The base depends on the coefficient, so it is derived anew even though the target stays.
    aim_at(target);
}

void AnalogADSR::Segment::aim_at(double level) {
    target = level;
    base = target * (1.0 - coef);
}

double AnalogADSR::Segment::after(int n, double from) const {
    return target + (from - target) * std::pow(coef, n);
}

AnalogADSR::AnalogADSR() {
    set_ratio_a(DEFAULT_RATIO_A);
    set_ratio_dr(DEFAULT_RATIO_DR);
}

double AnalogADSR::calc_coef(double rate, double ratio) {
    // With ratio 0.3 and rate 100, the distance to the target 1.3 shrinks by 0.3 / 1.3 in 100
    // samples, which brings an attack from 0 to 1. A coefficient of 0 jumps to the target in one
    // sample.
    return rate <= 0.0 ? 0.0 : std::exp(-std::log((1.0 + ratio) / ratio) / rate);
}

void AnalogADSR::set_attack_rate(double samples) {
    attack.set_rate(samples, ratio_a);
}

void AnalogADSR::set_decay_rate(double samples) {
    decay.set_rate(samples, ratio_dr);
}

void AnalogADSR::set_release_rate(double samples) {
    release.set_rate(samples, ratio_dr);
}

void AnalogADSR::set_sustain_level(double level) {
    sustain = level;
    // The coefficient stays that of a full swing, so a decay to a higher sustain ends sooner: at
    // 0.5 with ratio 0.0001, after about 92% of the rate.
    decay.aim_at(sustain - ratio_dr);
}

void AnalogADSR::set_ratio_a(double ratio) {
    ratio_a = std::max(ratio, MIN_RATIO);
    // Set before the rate, because `set_rate` computes the base from the target.
    attack.target = 1.0 + ratio_a;
    set_attack_rate(attack.rate);
}

void AnalogADSR::set_ratio_dr(double ratio) {
    ratio_dr = std::max(ratio, MIN_RATIO);
    decay.target = sustain - ratio_dr;
    release.target = -ratio_dr;
    set_decay_rate(decay.rate);
    set_release_rate(release.rate);
}

void AnalogADSR::update(float attack_s, float decay_s, float sustain_level, float release_s, float new_ratio_a,
                        float new_ratio_dr, float new_gain) {
    gain = new_gain;
    if (const double rate = attack_s * sample_rate; rate != attack.rate)
        set_attack_rate(rate);
    if (const double rate = decay_s * sample_rate; rate != decay.rate)
        set_decay_rate(rate);
    if (const double rate = release_s * sample_rate; rate != release.rate)
        set_release_rate(rate);
    if (sustain_level != sustain)
        set_sustain_level(sustain_level);
    if (new_ratio_a != ratio_a)
        set_ratio_a(new_ratio_a);
    if (new_ratio_dr != ratio_dr)
        set_ratio_dr(new_ratio_dr);
}

void AnalogADSR::process(int n) {
    // A single sample is left to `step`, which needs no power.
    if (n > 1 && is_moving() && leap(n))
        return;
    for (int i = 0; i < n && is_moving(); ++i)
        step();
}

// Segments are monotonic, so one that is short of its end level now and after n samples does not end in between.
bool AnalogADSR::leap(int n) {
    const Segment& segment = state == State::attack ? attack : state == State::decay ? decay : release;
    const double level = segment.after(n, output);
    // The current output is tested too, because a raised sustain level can already lie above it.
    // The segment then has to end in `step`, which sets the exact level and the next state.
    const bool ends =
        state == State::attack ? level >= 1.0 : std::min(level, output) <= (state == State::decay ? sustain : 0.0);
    if (!ends)
        output = level;
    return !ends;
}

EnvelopeCurve AnalogADSR::render_curve(double sample_rate, float attack_s, float decay_s, float sustain_level,
                                       int hold_samples, float release_s, float ratio_a, float ratio_dr) {
    AnalogADSR envelope;
    envelope.sample_rate = sample_rate;
    envelope.update(attack_s, decay_s, sustain_level, release_s, ratio_a, ratio_dr, 1.0f);
    envelope.gate_on();

    EnvelopeCurve curve;
    curve.sample_rate = sample_rate;
    curve.samples.add(0.0f);
    const auto add_step = [&] { curve.samples.add(static_cast<float>(envelope.step())); };
    const auto finish_segment = [&](State segment) {
        while (envelope.state == segment)
            add_step();
        // The index of the sample that ended the segment, which already holds the end level.
        return curve.samples.size() - 1;
    };

    curve.decay_start = finish_segment(State::attack);
    curve.sustain_start = finish_segment(State::decay);
    // Starts at 1, since the sample at `sustain_start` is the first one held. A hold of 0 or 1
    // adds nothing, and the release starts at that same index.
    for (int i = 1; i < hold_samples; ++i)
        add_step();
    curve.release_start = curve.samples.size() - 1;
    envelope.gate_off();
    curve.end = finish_segment(State::release);
    return curve;
}

} // namespace zent
