#pragma once

#include "effects/fx.h"

#include <juce_dsp/juce_dsp.h>

namespace zent {

using JucePhaser = juce::dsp::Phaser<float>;

/// Six swept all-pass stages with feedback. The notches appear only when the slot mixes the dry signal in.
class Phaser : public IFx {
public:
    void process(const StereoBuffer& input, StereoBuffer& output, int n) override;
    void prepare(double new_sample_rate) override;
    void reset() override { phaser.reset(); }

    float rate = 0.5f;     ///< Of the sweep, in Hz.
    float depth = 0.5f;    ///< 0 to 1.
    float centre = 500.0f; ///< Hz.
    float feedback = 0.0f; ///< Between -1 and 1.

private:
    double sample_rate = -1.0;
    JucePhaser phaser;
};

} // namespace zent
