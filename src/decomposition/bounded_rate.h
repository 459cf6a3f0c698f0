#pragma once

#include "core/stereo_samples.h"

// Recordings above 48 kHz are decomposed at 44.1 or 48 kHz. The work and the memory of a decomposition, and of every
// lane that it makes, grow with the rate, and what lies above 24 kHz is heard by nobody. The transform's frames keep
// their length in samples, so at the bounded rate they resolve the audible band four times as finely as at 192 kHz.
// Any thread but the audio thread.

namespace zent {

/// Up to 48 kHz a recording keeps its rate; above, multiples of 44.1 kHz go to 44.1 kHz and all others to 48 kHz.
double bounded_rate(double sample_rate);

/// The sound at `bounded_rate`: low-passed below half the new rate, and resampled. A sound at up to 48 kHz is returned
/// as it is.
StereoSamples at_bounded_rate(StereoSamples sound);

} // namespace zent
