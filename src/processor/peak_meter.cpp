/*
 * Tracks a peak that rises at once and falls by a factor per sample, along with a clip flag that
 * is held for a while. `push` works on local copies and stores them once, at the end of the block.
 */
#include "processor/peak_meter.h"

#include <cmath>

namespace zent {
namespace {

constexpr float SLOWEST_DECAY = 0.99992f;
constexpr float FASTEST_DECAY = 0.992f;
constexpr float SHORTEST_HOLD_S = 0.1f;
constexpr float EXTRA_HOLD_S = 0.4f;
constexpr float FALL_FLOOR = 0.001f;
constexpr float SILENT_LEVEL = 0.000001f;
constexpr float CREST_DB = 3.0103f;

} // namespace

// With a smoothing of 0.3 the hold is 0.7 * 0.4 + 0.1 = 0.38 s, and the decay factor is about
// 0.99754.
PeakMeter::PeakMeter(float smoothing)
    : decay_per_sample((1.0f - smoothing) * SLOWEST_DECAY + smoothing * FASTEST_DECAY),
      hold_seconds((1.0f - smoothing) * EXTRA_HOLD_S + SHORTEST_HOLD_S) {
    set_sample_rate(44100.0);
}

void PeakMeter::set_sample_rate(double sample_rate) {
    hold_samples = static_cast<int>(hold_seconds * sample_rate);
}

void PeakMeter::push(const float* samples, int count) {
    float peak = level;
    bool is_clipped = clipped;
    for (int i = 0; i < count; ++i) {
        const float magnitude = std::abs(samples[i]);
        if (magnitude > peak)
            peak = magnitude;
        else
            peak = peak > FALL_FLOOR ? peak * decay_per_sample : 0.0f;

        if (magnitude > 1.0f) {
            is_clipped = true;
            hold_samples_left = hold_samples;
        }
    }

    // Counts in whole blocks, including the one that clipped: a hold of about 16758 samples ends
    // in the 33rd block of 512.
    if (is_clipped)
        hold_samples_left -= count;
    clipped = is_clipped && hold_samples_left >= 0;
    level = peak;
}

float PeakMeter::get_level_db() const {
    const float peak = level;
    // The first case keeps zero away from the logarithm. An amplitude of 1 reads about 3 dB.
    return peak <= SILENT_LEVEL ? -RANGE_DB : 20.0f * std::log10(peak) + CREST_DB;
}

} // namespace zent
