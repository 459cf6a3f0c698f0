#pragma once

#include "dsp/moog_filter.h"
#include "effects/shimmer/conv.h"
#include "effects/shimmer/pitch_shift.h"
#include "effects/shimmer/stereo_delay.h"

namespace zent {

/// A loop of echo, low-pass, pitch shift and smear. Every pass shifts the pitch again, so a held sound builds a rising
/// or falling wash. The output is clipped at full scale, which also bounds the loop.
class Shimmer : public IFx {
public:
    explicit Shimmer(juce::int64 seed = FxRandom::DEFAULT_SEED);

    void process(const StereoBuffer& input, StereoBuffer& output, int n) override;
    void prepare(double sample_rate) override;
    void reset() override;

    float size = 0.5f; ///< 0 to 1: the echo's share and its feedback.
    float cutoff_hz = 10000.0f;
    float resonance = 0.0f; ///< 0 to 0.5.
    float pitch = 0.0f;     ///< Semitones per pass, -12 to 12.

private:
    void apply_settings();

    StereoDelay delay;
    MoogFilter filter;
    PitchShift shift;
    Conv conv;

    FeedbackRing left_to_right{MAX_BLOCK_SIZE};
    FeedbackRing right_to_left{MAX_BLOCK_SIZE};
    DcBlocker dc_left;
    DcBlocker dc_right;
};

} // namespace zent
