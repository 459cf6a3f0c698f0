#pragma once

namespace zent::CloudsFX {

/// What can be set in the reverb's engine. The comments give the unit of the scaled value.
enum class Setting {
    TAP_COUNT,
    TAP_LENGTH, ///< ms
    TAP_GAIN,
    TAP_DECAY,
    EARLY_STAGES,
    EARLY_DELAY, ///< ms
    EARLY_FEEDBACK,
    LINE_COUNT,
    LINE_DELAY, ///< ms
    LINE_DECAY, ///< s
    LATE_STAGES,
    LATE_DELAY, ///< ms
    LATE_FEEDBACK,
    EARLY_MOD_AMOUNT, ///< ms
    EARLY_MOD_RATE,   ///< Hz
    LINE_MOD_AMOUNT,  ///< ms
    LINE_MOD_RATE,    ///< Hz
    LATE_MOD_AMOUNT,  ///< ms
    LATE_MOD_RATE,    ///< Hz
    TAP_SEED,
    EARLY_SEED,
    LINE_SEED,
    LATE_SEED,
    CROSS_SEED,
    DRY_GAIN, ///< Has no effect: the slot mixes the dry signal.
    AUX_GAIN, ///< Has no effect.
    EARLY_GAIN,
    MAIN_GAIN,
    DIFFUSER_FIRST,
};

inline constexpr int NUM_SETTINGS = static_cast<int>(Setting::DIFFUSER_FIRST) + 1;

/// The setting's value for a position `p` from 0 to 1. The four seeds take larger positions too.
double scale_setting(Setting setting, double p);

} // namespace zent::CloudsFX
