#pragma once

#include "dsp/dc_blocker.h"
#include "dsp/delay_line.h"
#include "dsp/ramp.h"

#include <optional>

namespace zent {

/// A feedback comb for one channel, tuned by frequency, with a DC blocker in its loop. Its output is wet only.
class CombFilter {
public:
    CombFilter();

    /// Allocates: not for the audio thread.
    void set_sample_rate(double rate);
    /// The first frequency after `clear` is taken at once, later ones are glided to.
    void set_frequency(float hz);
    /// From -1 to 1.
    void set_feedback(float amount, bool jump);
    /// Empties the line and forgets the tuning.
    void clear();

    float get_delay_samples() const { return delay.delay; }

    float process(float x) {
        const float delayed = line.read(delay);
        line.write(loop_dc.process(x + feedback.getNextValue() * delayed));
        delay.tick();
        return output_gain.getNextValue() * delayed;
    }

private:
    DelayLine line;
    DelayTime delay;
    DcBlocker loop_dc;
    Ramp feedback;
    Ramp output_gain;
    double sample_rate = -1.0;
    std::optional<float> frequency;
    std::optional<float> last_feedback;
};

} // namespace zent
