#pragma once

#include "dsp/audio_buffers.h"
#include "processor/peak_meter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

namespace zent {

/// The last stage before the host: applies the master gain, removes unusable samples, holds the rest within
/// `MAX_OUTPUT` and feeds the meters. Audio thread; `prepare` while that stands still.
class OutputStage {
public:
    /// +18 dBFS, a hard bound that protects ears and speakers from whatever went wrong before. The loudest factory
    /// patch, 64 voices at full velocity at the default master gain, peaks at about 2.5: a patch meets the bound only
    /// with the master gain raised by more than 10 dB.
    static constexpr float MAX_OUTPUT = 8.0f;

    void prepare(double sample_rate);

    /// The gain moves to `gain_db` along a short ramp, from silence at first. -100 dB and below is silence.
    void process(StereoBuffer& audio, int num_samples, float gain_db);

    const std::shared_ptr<PeakMeter> peak_left = std::make_shared<PeakMeter>(METER_SMOOTHING);
    const std::shared_ptr<PeakMeter> peak_right = std::make_shared<PeakMeter>(METER_SMOOTHING);

private:
    static constexpr float METER_SMOOTHING = 0.3f;
    static constexpr float GAIN_RAMP_S = 0.02f;

    juce::SmoothedValue<float> master_gain_ramp;
};

} // namespace zent
