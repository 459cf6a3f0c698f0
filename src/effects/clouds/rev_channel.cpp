/*
 * Runs one channel: near-silent input is zeroed, the taps and the early diffuser work on the block
 * in place, and each running line reads the result and adds to a separate late sum.
 * `set_parameter` stores a value and hands it to the part concerned. What depends on several
 * settings, or on the sample rate, is worked out again from the stored values, mainly in
 * `update_lines`.
 */
#include "effects/clouds/rev_channel.h"

#include "dsp/audio_buffers.h"
#include "effects/clouds/seeded_randoms.h"

#include <cmath>

namespace zent::CloudsFX {

using enum Setting;

namespace {

/// Input whose square is smaller counts as silence.
constexpr double SILENT_POWER = 1e-9;

/// How far a line's delay and its swing differ from the settings.
constexpr double delay_factor(double seed01) {
    // From half the set delay at seed 0 to one and a half times at seed 1; `allocate` passes 1 to
    // get the worst case.
    return seed01 + 0.5;
}

constexpr double swing_factor(double seed01) {
    return seed01 * 0.3 + 0.7;
}

} // namespace

RevChannel::RevChannel(Side side, FxRandom& random)
    : side(side), early(CONSTRUCTION_RATE, Diffuser::DEFAULT_SEED, random) {
    for (int i = 0; i < MAX_LINES; ++i)
        lines.emplace_back(CONSTRUCTION_RATE, random);
    // The lines must exist by now, since `update_lines` indexes all `MAX_LINES` of them.
    reseed_lines();
}

void RevChannel::set_sample_rate(int rate) {
    sample_rate = rate;
    allocate();
    // Must come before `update_lines`, which sets swing rates that the diffusers turn into steps
    // at this rate.
    for (auto& line : lines)
        line.diffuser.set_sample_rate(rate);
    // These were turned into samples at the old rate. The buffers have been resized first, so the
    // new lengths fit.
    for (const auto setting : {TAP_LENGTH, EARLY_DELAY, LATE_DELAY, EARLY_MOD_AMOUNT, EARLY_MOD_RATE})
        set_parameter(setting, get(setting));
    update_lines();
}

void RevChannel::allocate() {
    // Position 1 gives the largest value. For a line at 44100 Hz that is 1000 ms or 44100 samples,
    // times 1.5, plus a swing of 110.25, so 66261 after rounding up.
    const auto longest = [this](Setting setting) { return to_samples(scale_setting(setting, 1.0)); };

    taps.allocate(static_cast<int>(longest(TAP_LENGTH)));
    early.allocate(longest(EARLY_DELAY), longest(EARLY_MOD_AMOUNT));
    for (auto& line : lines) {
        // Empties the return ring too, which is not resized below.
        line.clear();
        line.diffuser.allocate(longest(LATE_DELAY), longest(LATE_MOD_AMOUNT));
        line.delay.allocate(
            static_cast<int>(std::ceil(delay_factor(1.0) * longest(LINE_DELAY) + longest(LINE_MOD_AMOUNT))));
    }
}

void RevChannel::set_parameter(Setting setting, double value) {
    // Stored before the switch, because the helpers called there read it back through `get`.
    values[static_cast<size_t>(setting)] = value;
    const auto whole = static_cast<int>(value);

    switch (setting) {
    case TAP_COUNT:
        taps.count = whole;
        return taps.update_taps();
    case TAP_LENGTH:
        taps.length = std::trunc(to_samples(value));
        return taps.update_taps();
    case TAP_GAIN:
        taps.gain = value;
        return taps.update_taps();
    case TAP_DECAY:
        taps.decay = value;
        return taps.update_taps();
    case TAP_SEED:
        taps.seed = whole;
        return taps.reseed();

    case EARLY_STAGES:
        early.used = std::clamp(whole, 1, Diffuser::MAX_STAGES);
        return;
    case EARLY_DELAY:
        return early.set_delay(static_cast<int>(to_samples(value)));
    case EARLY_FEEDBACK:
        return early.set_feedback(value);
    case EARLY_MOD_AMOUNT:
        early.set_modulated(value > 0.0);
        return early.set_mod_amount(to_samples(value));
    case EARLY_MOD_RATE:
        return early.set_mod_rate(value);
    case EARLY_SEED:
        early.seed = whole;
        return early.reseed();

    case LINE_COUNT:
        // The idle lines still receive every setting, so they are ready when the count rises.
        line_count = static_cast<size_t>(std::clamp(whole, 1, MAX_LINES));
        return;
    case LINE_DELAY:
    case LINE_DECAY:
    case LINE_MOD_AMOUNT:
    case LINE_MOD_RATE:
    case LATE_MOD_AMOUNT:
    case LATE_MOD_RATE:
        return update_lines();
    case LINE_SEED:
        return reseed_lines();

    case LATE_STAGES:
        for (auto& line : lines)
            line.diffuser.used = std::clamp(whole, 1, Diffuser::MAX_STAGES);
        return;
    case LATE_DELAY:
        for (auto& line : lines)
            line.diffuser.set_delay(static_cast<int>(to_samples(value)));
        return;
    case LATE_FEEDBACK:
        for (auto& line : lines)
            line.diffuser.set_feedback(value);
        return;
    case DIFFUSER_FIRST:
        for (auto& line : lines)
            line.diffuser_first = value >= 0.5;
        return;
    case LATE_SEED:
        return update_line_diffusers();

    case CROSS_SEED:
        taps.cross = early.cross = value;
        taps.reseed();
        early.reseed();
        reseed_lines();
        return update_line_diffusers();

    case DRY_GAIN:
    case AUX_GAIN:
    case EARLY_GAIN:
    case MAIN_GAIN:
        return;
    }
}

void RevChannel::reseed_lines() {
    // Drawn for all the lines, whatever `line_count` is, so a change of the count does not alter
    // the numbers of a running line.
    line_seeds = mixed_randoms(static_cast<std::int32_t>(get(LINE_SEED)), 3 * MAX_LINES, get_cross());
    update_lines();
}

void RevChannel::update_lines() {
    const double delay = std::trunc(get(LINE_DELAY) / 1000.0 * sample_rate);
    // In samples, like `length`, so a line's gain per pass follows from their ratio. A length of a
    // tenth of the decay gives 10^-0.3, about 0.5. Longer lines get less feedback, so all fade at
    // the same pace.
    const double decay = get(LINE_DECAY) * sample_rate;

    for (size_t i = 0; i < MAX_LINES; ++i) {
        auto& line = lines[i];
        line.delay.mod_amount = swing_factor(line_seeds[MAX_LINES + i]) * to_samples(get(LINE_MOD_AMOUNT));
        line.delay.mod_rate = swing_factor(line_seeds[2 * MAX_LINES + i]) * get(LINE_MOD_RATE) / sample_rate;

        // The floor keeps the delay above its swing, so `ModDelay` need not cut the swing down.
        // `mod_amount` must be set first.
        const double length = std::max(line.delay.mod_amount + 2.0, delay_factor(line_seeds[i]) * delay);
        line.delay.delay = static_cast<int>(length);
        // 60 dB down in the decay time.
        line.feedback = decay > 0.0 ? std::pow(10.0, -3.0 * length / decay) : 0.0;

        line.diffuser.set_modulated(get(LATE_MOD_AMOUNT) > 0.0);
        line.diffuser.set_mod_amount(to_samples(get(LATE_MOD_AMOUNT)));
        line.diffuser.set_mod_rate(get(LATE_MOD_RATE));
    }
}

void RevChannel::update_line_diffusers() {
    // Unsigned, as signed overflow would be undefined. A seed of 1,000,000,000 times 5 wraps to
    // 705,032,704.
    const auto late_seed = static_cast<std::uint32_t>(get(LATE_SEED));
    for (std::uint32_t i = 0; i < MAX_LINES; ++i) {
        auto& diffuser = lines[i].diffuser;
        // The product wraps for the later lines, and the sound depends on how.
        diffuser.seed = static_cast<std::int32_t>((i + 1) * late_seed);
        diffuser.cross = get_cross();
        diffuser.reseed();
    }
}

void RevChannel::process(Block block) {
    // The limit applies to the square, so samples below about 0.00003, or 90 dB under 1, become
    // zero.
    for (double& x : block)
        x = x * x < SILENT_POWER ? 0.0 : x;
    taps.process(block);
    early.process(block);

    // Must start at zero, as the lines add to it. It is apart from `block` because every line
    // needs the same input.
    std::array<double, MAX_BLOCK_SIZE> late{};
    for (auto& line : std::span(lines).first(line_count))
        line.process(block, late);

    const double early_gain = get(EARLY_GAIN);
    // Unrelated signals add up by the square root of their number, so four lines are halved to
    // stay about as loud as one. The count is at least 1, so this never divides by zero.
    const double late_gain = get(MAIN_GAIN) / std::sqrt(static_cast<double>(line_count));
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = block[i] * early_gain + late[i] * late_gain;
}

// Includes the idle lines, so that none brings back old sound when the count rises.
void RevChannel::clear() {
    taps.clear();
    early.clear();
    for (auto& line : lines)
        line.clear();
}

} // namespace zent::CloudsFX
