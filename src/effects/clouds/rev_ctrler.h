#pragma once

#include "dsp/audio_buffers.h"
#include "effects/clouds/rev_channel.h"

namespace zent::CloudsFX {

/// The reverb's engine: two independent channels with the same settings. Used by one thread at a time.
class RevCtrler {
public:
    explicit RevCtrler(juce::int64 seed);

    void set_sample_rate(int rate);

    /// Takes a position, see `scale_setting`.
    void set_parameter(Setting setting, double p);

    /// Takes blocks of any length. The output may hold the input.
    void process(const float* in_left, const float* in_right, StereoBuffer& output, int n);
    void clear();

    const RevChannel& get_left() const { return left; }

private:
    FxRandom random;
    RevChannel left{RevChannel::Side::LEFT, random};
    RevChannel right{RevChannel::Side::RIGHT, random};
};

} // namespace zent::CloudsFX
