#pragma once

#include <atomic>

namespace zent {

/// Follows the peaks of one channel. The audio thread pushes; any thread may read the atomics and the getters.
class PeakMeter {
public:
    /// The display scale runs from this far below 0 dB to `HEADROOM_DB` above it.
    static constexpr float RANGE_DB = 60.0f;
    static constexpr float HEADROOM_DB = 12.0f;

    /// `smoothing` is 0..1; a larger value falls faster and holds a clip for a shorter time.
    explicit PeakMeter(float smoothing);

    /// Sets the length of the clip hold. The fall is per sample, whatever the rate.
    void set_sample_rate(double sample_rate);

    void push(const float* samples, int count);

    /// Scaled so that an amplitude of 0.707 reads 0 dB.
    float get_level_db() const;

    /// Positions on the display scale, which runs from 0 to 1.
    float get_display_level() const { return (RANGE_DB + get_level_db()) / (RANGE_DB + HEADROOM_DB); }
    float get_zero_db_display_level() const { return RANGE_DB / (RANGE_DB + HEADROOM_DB); }

    std::atomic<float> level{0.0f};   ///< Linear amplitude.
    std::atomic<bool> clipped{false}; ///< A sample above 1 came within the hold time.

private:
    const float decay_per_sample;
    const float hold_seconds;
    int hold_samples = 0;
    int hold_samples_left = -1;
};

} // namespace zent
