#pragma once

#include "dsp/dc_blocker.h"

namespace zent {

/// In the order of the "crunch_mode" choices.
enum class CrunchMode { NONE, SOFT, HARD, NOISY, BRTZ };

/// The distortion of one channel: a tanh, a sine, a triangle fold or a sawtooth fold, faded in over the dry signal.
class Crunch {
public:
    void process(float* values, int n, CrunchMode mode, float amount01);
    void reset() { fold_dc.reset(); }

private:
    /// The folds are lopsided, and not zero for silence.
    DcBlocker fold_dc;
};

} // namespace zent
