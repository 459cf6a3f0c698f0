/*
 * Shapes one voice's stereo signal in place and adds the result to two buses. `start_note` resets
 * the stages and puts the ramps straight on their targets; after that, `process` runs the stages
 * in a fixed order and aims the ramps at each block's settings, so that changes glide. Left and
 * right have their own stages but share the amount ramps, so such a ramp must advance once per
 * sample and not once per side. `set_sample_rate` gives the ramps their length and has to come
 * before the first note.
 */
#include "synth/voice_chain.h"

#include <numeric>

namespace zent {
namespace {

constexpr float FILTER_RAMP_SECONDS = 0.01f;
constexpr float SEND_RAMP_SECONDS = 0.01f;
constexpr float AMOUNT_RAMP_SECONDS = 0.02f;
/// Full dirt adds this much to the gain of 1 after the filter.
constexpr float DIRT_MAKE_UP_GAIN = 8.0f;

/// 1, 2, 3 and so on. Loading these is much cheaper in a vectorised loop than converting its index.
constexpr auto STEP_COUNTS = [] {
    std::array<float, MAX_BLOCK_SIZE> counts{};
    std::iota(counts.begin(), counts.end(), 1.0f);
    return counts;
}();

/// Calls `action(i, value)` for `n` steps of a ramp. Both loops vectorise: a modulated ramp never comes to rest.
template <typename Action>
void for_each_step(Ramp& ramp, int n, Action action) {
    // `STEP_COUNTS` has `MAX_BLOCK_SIZE` entries, so a longer block would read past its end.
    jassert(n <= MAX_BLOCK_SIZE);
    const float start = ramp.getCurrentValue();
    const float target = ramp.getTargetValue();
    // The step is read from a copy, which leaves the ramp itself where it is. This relies on a
    // linear ramp: from 0 to 1 in steps of 0.25, a block of 6 has 4 moving values, 0.25 to 1, and
    // then 2 at the target. A ramp at rest has a step of 0, which skips the division and the first
    // loop.
    const float step = Ramp(ramp).getNextValue() - start;
    const float steps_left = step != 0.0f ? (target - start) / step : 0.0f;
    // Clamped before the cast, so the count stays within the block. If rounding makes it one too
    // small, the second loop reaches the target a sample early.
    const auto moving = static_cast<int>(std::clamp(steps_left, 0.0f, static_cast<float>(n)));

    for (int i = 0; i < moving; ++i)
        action(i, start + step * STEP_COUNTS[static_cast<size_t>(i)]);
    for (int i = moving; i < n; ++i)
        action(i, target);
    // Moves the real ramp by the whole block, so that the next one continues from here.
    ramp.skip(n);
}

// Steps the envelope once per sample and uses that value for both sides.
void apply_envelope(AnalogADSR& envelope, StereoBuffer& signal, int n) {
    auto running = envelope; // A copy stays in registers.
    for (int i = 0; i < n; ++i) {
        const float amplitude = static_cast<float>(running.step()) * running.gain;
        signal.left[i] *= amplitude;
        signal.right[i] *= amplitude;
    }
    // Without this write-back the envelope would not advance, and the voice, which waits for it to
    // become idle, would not end.
    envelope = running;
}

} // namespace

VoiceChain::VoiceChain() {
    for (auto* channel : {&left, &right})
        channel->filter.set_ramp_seconds(FILTER_RAMP_SECONDS);
}

void VoiceChain::set_sample_rate(double rate) {
    // A ramp's length in samples depends on the rate: 0.01 seconds at 48000 Hz is about 480 steps.
    for (auto* ramp : {&send_1.left_gain, &send_1.right_gain, &send_2.left_gain, &send_2.right_gain})
        ramp->reset(rate, SEND_RAMP_SECONDS);
    for (auto* ramp : {&cosmo_amount, &dirt, &crunch, &comb_wet})
        ramp->reset(rate, AMOUNT_RAMP_SECONDS);
    for (auto* channel : {&left, &right}) {
        channel->filter.set_sample_rate(static_cast<float>(rate));
        channel->comb.set_sample_rate(rate);
    }
}

void VoiceChain::start_note(const ChainParams& params) {
    for (auto* channel : {&left, &right}) {
        channel->dc.reset();
        channel->cosmo.reset();
        channel->filter.reset(params.cutoff_hz, params.resonance01);
        channel->crunch.reset();
        channel->comb.clear();
        channel->comb.set_feedback(params.comb_feedback, true);
    }
    // The amount is negated here as in `apply_cosmo`: a setting of 0.5 rests at -0.5. With a
    // different sign here, each note would begin with a sweep.
    cosmo_amount.setCurrentAndTargetValue(-params.cosmo);
    dirt.setCurrentAndTargetValue(params.dirt01);
    crunch.setCurrentAndTargetValue(params.crunch01);
    comb_wet.setCurrentAndTargetValue(params.comb_wet01);
    send_1.set_gain(params.bus_1_gain, true);
    send_2.set_gain(params.bus_2_gain, true);
}

void VoiceChain::process(const ChainParams& params, StereoBuffer& signal, AnalogADSR& envelope, StereoBuffer& bus_1,
                         StereoBuffer& bus_2, int n) {
    left.dc.process(signal.left.data, n);
    right.dc.process(signal.right.data, n);
    // While cosmo is off its ramp stands still, and it glides on from there when cosmo is switched
    // on during a note.
    if (params.cosmo_on)
        apply_cosmo(params, signal, n);
    apply_filter_and_drive(params, signal, n);
    apply_crunch(params, signal, n);
    apply_comb(params, signal, n);
    // Comes after the crunch and the comb, so the release does not lower the level that they
    // receive, and the comb's ringing fades with the note.
    apply_envelope(envelope, signal, n);

    send_1.set_gain(params.bus_1_gain, false);
    send_2.set_gain(params.bus_2_gain, false);
    send_1.add(signal, bus_1, n);
    send_2.add(signal, bus_2, n);
}

void VoiceChain::apply_cosmo(const ChainParams& params, StereoBuffer& signal, int n) {
    left.cosmo.mode = right.cosmo.mode = params.cosmo_mode;
    cosmo_amount.setTargetValue(-params.cosmo);
    for (int i = 0; i < n; ++i) {
        // One step serves both sides; a call for each would run the ramp at twice its speed and
        // set the sides apart.
        left.cosmo.amount = right.cosmo.amount = cosmo_amount.getNextValue();
        signal.left[i] = left.cosmo.process(signal.left[i]);
        signal.right[i] = right.cosmo.process(signal.right[i]);
    }
}

void VoiceChain::apply_filter_and_drive(const ChainParams& params, StereoBuffer& signal, int n) {
    dirt.setTargetValue(params.dirt01);
    for (auto* filter : {&left.filter, &right.filter}) {
        if (filter->get_mode() != params.filter_mode)
            filter->set_mode(params.filter_mode);
        filter->set_cutoff(params.cutoff_hz);
        filter->set_resonance(params.resonance01);
        // Read before the ramp moves below, so the filters are handed the value from the start of
        // the block while the make-up gain follows every sample.
        filter->set_dirt(dirt.getCurrentValue());
    }
    MoogFilter::process_pair(left.filter, signal.left.data, right.filter, signal.right.data, n);

    for_each_step(dirt, n, [&](int i, float dirt01) {
        // The gain grows with the square of the dirt: 0 gives 1, 0.5 gives 3 and 1 gives 9.
        const float gain = DIRT_MAKE_UP_GAIN * dirt01 * dirt01 + 1.0f;
        signal.left[i] *= gain;
        signal.right[i] *= gain;
    });
}

void VoiceChain::apply_crunch(const ChainParams& params, StereoBuffer& signal, int n) {
    // The amount holds still for the block, and its ramp moves n + 1 steps.
    crunch.setTargetValue(params.crunch01);
    const float amount01 = crunch.getNextValue();
    // Without the skip the ramp would move a single step per block and take far too long.
    crunch.skip(n);
    left.crunch.process(signal.left.data, n, params.crunch_mode, amount01);
    right.crunch.process(signal.right.data, n, params.crunch_mode, amount01);
}

// The combs run while they are not heard, so that they already ring when they are faded in.
void VoiceChain::apply_comb(const ChainParams& params, StereoBuffer& signal, int n) {
    for (auto* comb : {&left.comb, &right.comb}) {
        comb->set_frequency(params.comb_hz);
        comb->set_feedback(params.comb_feedback, false);
    }
    comb_wet.setTargetValue(params.comb_wet01);
    for_each_step(comb_wet, n, [&](int i, float wet) {
        // A wet amount of 0.25 mixes a quarter of the comb with three quarters of the input. The
        // dry term still reads the input, because the sample is overwritten last.
        signal.left[i] = left.comb.process(signal.left[i]) * wet + (1.0f - wet) * signal.left[i];
        signal.right[i] = right.comb.process(signal.right[i]) * wet + (1.0f - wet) * signal.right[i];
    });
}

// A note start jumps, so that the last note's gains are not heard sliding to the new ones; during
// a note the gains glide.
void VoiceChain::Send::set_gain(StereoGain gain, bool jump) {
    move_ramp(left_gain, gain.left, jump);
    move_ramp(right_gain, gain.right, jump);
}

// Adds, because the voices share the buses. This is also what advances the two ramps, so it must
// run once per block.
void VoiceChain::Send::add(const StereoBuffer& signal, StereoBuffer& bus, int n) {
    for_each_step(left_gain, n, [&](int i, float gain) { bus.left[i] += gain * signal.left[i]; });
    for_each_step(right_gain, n, [&](int i, float gain) { bus.right[i] += gain * signal.right[i]; });
}

} // namespace zent
