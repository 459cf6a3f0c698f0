#pragma once

namespace zent {

inline constexpr double FALLBACK_SAMPLE_RATE = 44100.0;
inline constexpr double FALLBACK_PITCH_HZ = 220.0;

/// Whether a stored rate or pitch is safe to divide by and to scale by octaves. False for NaN.
constexpr bool is_usable_frequency(double hz) {
    return hz >= 0.1 && hz <= 1'000'000.0;
}

constexpr double usable_sample_rate(double rate) {
    return is_usable_frequency(rate) ? rate : FALLBACK_SAMPLE_RATE;
}

constexpr double usable_pitch(double hz) {
    return is_usable_frequency(hz) ? hz : FALLBACK_PITCH_HZ;
}

} // namespace zent
