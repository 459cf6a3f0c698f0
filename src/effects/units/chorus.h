#pragma once

#include "dsp/delay_line.h"
#include "dsp/ramp.h"
#include "effects/fx.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

namespace zent {

/// One cycle of a sine over 0..1.
using ChorusSineTable = juce::dsp::LookupTableTransform<float>;

struct ChorusLfo {
    float next(const ChorusSineTable& sine) {
        phase += increment;
        if (phase > 1.0f)
            phase -= 1.0f;
        return sine.processSampleUnchecked(phase);
    }

    float phase = 0.0f;
    float increment = 0.0f; ///< Cycles per sample.
};

/// One voice of the chorus: a delay that swings around `delay_ms`, by `depth` times that much.
struct ChorusDelayLine {
    void prepare(double sample_rate);
    float process_sample(float x, const ChorusSineTable& sine);

    float delay_ms = 0.0f;
    float full_speed_hz = 0.0f;
    float depth = 1.0f;
    float feedback = 0.0f;
    float samples_per_ms = 0.0f;
    ChorusLfo lfo;
    DelayLine line;
};

/// Up to twenty swinging delays, the same in every instance. Each feeds the side opposite to its input.
class Chorus : public IFx {
public:
    static constexpr int NUM_LINES = 20;

    Chorus();

    void process(const StereoBuffer& input, StereoBuffer& output, int n) override;
    void prepare(double new_sample_rate) override;
    void reset() override;

    const ChorusDelayLine& get_line(int index) const { return lines[static_cast<size_t>(index)]; }

    // All from 0 to 1.
    float depth = 0.5f;
    float speed = 0.5f;
    float feedback = 0.5f;
    float number = 0.5f; ///< The share of the lines that run, in pairs.

private:
    void make_lines();

    double sample_rate = -1.0;
    ChorusSineTable sine_table;
    std::array<ChorusDelayLine, NUM_LINES> lines;
    Ramp depth_ramp;
};

} // namespace zent
