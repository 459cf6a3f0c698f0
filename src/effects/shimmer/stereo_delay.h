#pragma once

#include "dsp/delay_line.h"
#include "dsp/ramp.h"
#include "effects/fx.h"

namespace zent {

/// The shimmer's echo: two lines, each with an output tap and a feedback tap of its own. Unlike the rack's effects, it
/// mixes the dry signal in itself.
class StereoDelay : public IFx {
public:
    explicit StereoDelay(int max_ms) : max_ms(static_cast<float>(max_ms)) {}

    void process(const StereoBuffer& input, StereoBuffer& output, int n) override;
    void prepare(double new_sample_rate) override;
    void reset() override;

    /// Scales the feedback so that 1 still dies away.
    void set_mix_feedback(float new_mix, float feedback01_1, float feedback01_2);
    void set_mix_feedback(float new_mix, float feedback01) { set_mix_feedback(new_mix, feedback01, feedback01); }
    void set_cross(float new_cross) { cross = new_cross; }

    /// Call after each `prepare`. The first times at a new rate are taken at once, later ones are glided to.
    void set_tap_times(float out_1_ms, float out_2_ms, float fb_1_ms, float fb_2_ms);

    float cross = 0.0f; ///< A switch: each line feeds the other line and the other side.
    float mix = 0.5f;   ///< The wet share.
    float feedback_1 = 0.0f;
    float feedback_2 = 0.0f;

private:
    struct TappedLine {
        DelayLine line;
        DelayTime out_time;
        DelayTime fb_time;
        Ramp feedback;
    };

    const float max_ms;
    double sample_rate = -1.0;
    TappedLine left;
    TappedLine right;
    Ramp mix_ramp;
};

} // namespace zent
