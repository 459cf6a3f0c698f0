/*
 * Runs the reverb engine with most of its settings fixed and four driven by public fields.
 * Preparing sends the fixed values first and then the four. After that, each block compares the
 * fields with the values last sent and passes on what has changed before it renders.
 */
#include "effects/clouds/clouds_reverb.h"

#include <utility>

namespace zent {

using enum CloudsFX::Setting;

namespace {

/// The order shapes the sound: the early swings are spread before their seed arrives. So does the precision: as a
/// float, 0.7 would make the taps 349 ms long.
constexpr std::pair<CloudsFX::Setting, double> FIXED_SETTINGS[] = {
    {DRY_GAIN, 0.0},         {AUX_GAIN, 0.15},       {MAIN_GAIN, 1.0},

    {TAP_COUNT, 0.5},        {TAP_LENGTH, 0.7},

    {EARLY_DELAY, 0.25},     {EARLY_FEEDBACK, 0.25}, {EARLY_MOD_AMOUNT, 0.25},
    {EARLY_MOD_RATE, 0.25},  {EARLY_STAGES, 0.5},

    {LINE_MOD_AMOUNT, 0.25}, {LINE_MOD_RATE, 0.25},

    {LATE_STAGES, 0.5},      {LATE_DELAY, 0.5},      {LATE_FEEDBACK, 0.5},
    {LATE_MOD_AMOUNT, 0.25}, {LATE_MOD_RATE, 0.25},

    {TAP_SEED, 1150.0},      {EARLY_SEED, 1890.0},   {LINE_SEED, 337.0},
    {LATE_SEED, 501.0},      {CROSS_SEED, 0.0},

    {TAP_GAIN, 0.5},         {TAP_DECAY, 0.5},       {DIFFUSER_FIRST, 1.0},
};

} // namespace

void CloudsReverb::prepare(double sample_rate) {
    controller.set_sample_rate(static_cast<int>(sample_rate));
    for (const auto& [setting, p] : FIXED_SETTINGS)
        controller.set_parameter(setting, p);

    // The defaults of -1 lie outside the fields' range of 0 to 1, so all four settings count as
    // changed and are sent again.
    applied = {};
    apply_changed_settings();
}

void CloudsReverb::apply_changed_settings() {
    const auto apply = [this](CloudsFX::Setting setting, double p, double& applied_p) {
        // The exchange stores the new value and returns the old one, so one step both compares and
        // remembers.
        if (std::exchange(applied_p, p) != p)
            controller.set_parameter(setting, p);
    };
    apply(EARLY_GAIN, early, applied.early);
    apply(LINE_COUNT, lush, applied.lush);
    apply(LINE_DELAY, 1.0 - type, applied.line_delay);
    apply(LINE_DECAY, size, applied.size);
}

void CloudsReverb::process(const StereoBuffer& input, StereoBuffer& output, int n) {
    apply_changed_settings();
    controller.process(input.left.data, input.right.data, output, n);
}

} // namespace zent
