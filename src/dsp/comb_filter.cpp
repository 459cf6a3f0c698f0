/*
 * Turns a pitch into a delay of one period and a feedback amount into loop and output gains;
 * `process` in the header then reads these for each sample.
 */
#include "dsp/comb_filter.h"

#include <cmath>
#include <utility>

namespace zent {
namespace {

/// Sizes the line. The delay of a lower frequency wraps around it.
constexpr float MIN_FREQUENCY_HZ = 20.0f;
constexpr float RAMP_SECONDS = 0.02f;
/// Gives most of the control's travel to the long, ringing feedbacks.
constexpr float FEEDBACK_CURVE_EXPONENT = 0.2f;
constexpr float LEVEL_CUT_AT_FULL_FEEDBACK = 0.75f;

} // namespace

CombFilter::CombFilter() {
    // The rate has to come first: while it is still -1, `set_frequency` returns without setting a
    // delay.
    set_sample_rate(44100.0);
    set_frequency(100.0f);
}

void CombFilter::set_sample_rate(double rate) {
    if (rate == sample_rate)
        return;
    sample_rate = rate;
    line.resize_samples(static_cast<int>(rate / MIN_FREQUENCY_HZ));
    // Emptying `frequency` gets the same pitch past the equality check, so its delay follows the
    // new rate: 100 Hz goes from 441 samples at 44100 to 480 at 48000.
    if (const auto hz = std::exchange(frequency, std::nullopt))
        set_frequency(*hz);
    feedback.reset(rate, RAMP_SECONDS);
    output_gain.reset(rate, RAMP_SECONDS);
}

void CombFilter::set_frequency(float hz) {
    if (sample_rate <= 0.0 || hz == frequency)
        return;
    frequency = hz;
    delay.set_target(static_cast<float>(sample_rate / hz));
}

void CombFilter::set_feedback(float amount, bool jump) {
    amount = std::clamp(amount, -1.0f, 1.0f);
    if (amount == last_feedback)
        return;
    last_feedback = amount;
    // The power is taken of the magnitude and the sign put back, so 0.5 becomes about 0.87 and
    // -0.5 about -0.87.
    move_ramp(feedback, std::copysign(std::pow(std::abs(amount), FEEDBACK_CURVE_EXPONENT), amount), jump);
    move_ramp(output_gain, 1.0f - LEVEL_CUT_AT_FULL_FEEDBACK * amount * amount, jump);
}

void CombFilter::clear() {
    line.clear();
    loop_dc.reset();
    delay.forget();
    // If this were kept, setting the same pitch again would return early and leave the forgotten
    // delay without a target.
    frequency.reset();
}

} // namespace zent
