#pragma once

#include "dsp/audio_buffers.h"

namespace zent {

/// The signal processing of one effect. Its settings are public floats, which it reads at the start of each block.
/// Used by one thread at a time; only construction and `prepare` allocate.
class IFx {
public:
    virtual ~IFx() = default;

    /// Writes the wet signal for the first `n` samples, at most `MAX_BLOCK_SIZE`. The unit must have been prepared.
    /// The two buffers may be the same.
    virtual void process(const StereoBuffer& input, StereoBuffer& output, int n) = 0;

    virtual void prepare(double sample_rate) = 0;

    /// Forgets the sound that is under way, and keeps the settings.
    virtual void reset() = 0;
};

/// How long an effect takes to follow a change of a ramped setting.
inline constexpr float FX_RAMP_SECONDS = 0.01f;

/// JUCE's reverb and IIR filters round tiny values to zero or to fixed steps, so that no denormal arises. In a feedback
/// loop that rounding keeps a faint cycle going for ever, 90 to 110 dB below full scale. A loop that runs on a signal
/// this many times as loud has the cycle as much lower, under the level at which the rack flushes. A power of two, so
/// that the scaling is exact.
inline constexpr float LOOP_HEADROOM = 65536.0f;

/// Whether a setting that stands for a switch is on.
constexpr bool is_switched_on(float setting) {
    return setting > 0.5f;
}

/// Filter designs break down at half the sample rate.
constexpr double limit_filter_hz(double hz, double sample_rate) {
    const double highest_hz = 0.49 * sample_rate;
    return hz < highest_hz ? hz : highest_hz;
}

} // namespace zent
