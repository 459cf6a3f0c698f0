#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace zent {

/// A linear parameter ramp. Give `reset` its seconds as a float: 0.01f is 479 steps at 48 kHz, where 0.01 is 480.
using Ramp = juce::SmoothedValue<float>;

inline void jump_to_target(Ramp& ramp) {
    ramp.setCurrentAndTargetValue(ramp.getTargetValue());
}

/// Heads for `target`, or with `jump` takes it at once.
inline void move_ramp(Ramp& ramp, float target, bool jump) {
    if (jump)
        ramp.setCurrentAndTargetValue(target);
    else
        ramp.setTargetValue(target);
}

} // namespace zent
