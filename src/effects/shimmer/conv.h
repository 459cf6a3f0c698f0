#pragma once

#include "dsp/audio_buffers.h"
#include "dsp/delay_line.h"

#include <juce_dsp/juce_dsp.h>

namespace zent {

struct ImpulseResponse {
    juce::AudioBuffer<float> samples;
    double sample_rate = -1.0;
};

/// The embedded burst of white noise: nearly a second, with no decay. Empty if it cannot be read.
ImpulseResponse load_impulse_response();

/// Smears one channel by convolving it with that noise, and widens it by delaying the right side. Used by one thread at
/// a time; only construction and `prepare` allocate.
class Conv {
public:
    Conv();

    void prepare(double new_sample_rate);
    void reset();

    /// The input may be the output's left channel.
    void process(const ChannelBuffer& input, StereoBuffer& output, int n);

    // Both from 0 to 1.
    float wet = 0.5f;
    float width = 0.0f;

private:
    double sample_rate = -1.0;
    DelayLine predelay_line;
    DelayTime predelay;
    juce::dsp::Convolution convolution;
    ChannelBuffer scratch{MAX_BLOCK_SIZE};
};

} // namespace zent
