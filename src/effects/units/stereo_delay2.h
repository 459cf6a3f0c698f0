#pragma once

#include "dsp/delay_line.h"
#include "dsp/ramp.h"
#include "effects/fx.h"

#include <memory>

namespace zent {

struct Playhead;

/// The rack's echo: one gliding time for both channels, filters inside the loop, and a ping-pong mode. The loop runs
/// at `LOOP_HEADROOM`.
class StereoDelay2 : public IFx {
public:
    StereoDelay2(int max_ms, std::shared_ptr<const Playhead> playhead);

    void process(const StereoBuffer& input, StereoBuffer& output, int n) override;
    void prepare(double new_sample_rate) override;
    void reset() override;

    float ping_pong = 0.0f; ///< A switch. The first echo is on the right.
    float feedback = 0.0f;  ///< 0 to 1. It is subtracted, so echoes alternate in sign.
    float time_ms = 200.0f;
    float lowpass_hz = 20000.0f;
    float highpass_hz = 10.0f;
    float sync = 0.0f; ///< A switch: the time moves in octaves, and follows the host's tempo.

private:
    static constexpr float NOT_DESIGNED = -1.0f;

    struct Channel {
        void write(float x) { line.write(highpass.processSingleSampleRaw(lowpass.processSingleSampleRaw(x))); }

        DelayLine line;
        juce::IIRFilter lowpass;
        juce::IIRFilter highpass;
    };

    void update_filters();
    float get_synced_ms() const;

    const float max_ms;
    const std::shared_ptr<const Playhead> playhead;
    double sample_rate = -1.0;
    Ramp feedback_ramp;
    DelayTime time;
    Channel left;
    Channel right;
    float last_lowpass_hz = NOT_DESIGNED;
    float last_highpass_hz = NOT_DESIGNED;
};

} // namespace zent
