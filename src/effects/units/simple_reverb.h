#pragma once

#include "dsp/dc_blocker.h"
#include "effects/fx.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace zent {

/// JUCE's reverb, fully wet, behind a DC blocker on each channel. It runs at `LOOP_HEADROOM`.
class SimpleReverb : public IFx {
public:
    void process(const StereoBuffer& input, StereoBuffer& output, int n) override;
    void prepare(double sample_rate) override;
    void reset() override { reverb.reset(); }

    // All from 0 to 1.
    float size = 0.5f;
    float width = 0.5f;
    float damping = 0.5f;

private:
    void apply_settings();

    juce::Reverb reverb;
    DcBlocker dc_left;
    DcBlocker dc_right;
};

} // namespace zent
