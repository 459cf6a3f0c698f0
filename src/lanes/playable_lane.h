#pragma once

#include "dsp/multi_mono_sample.h"
#include "lanes/lane_src.h"
#include "lanes/timbre_params.h"

#include <memory>

namespace zent {

/// Everything that shapes a lane's sound, as it was at one moment. The records are shared, not copied.
struct LaneSnapshot {
    std::shared_ptr<const LaneSrc> source;
    std::shared_ptr<const Activation> env;
    TimbreParams timbre; ///< All finite.
    double ref_pitch_hz = FALLBACK_PITCH_HZ;
};

/// What the grain players read for one lane.
struct PlayableLane {
    std::shared_ptr<const MultiMonoSample> left;
    std::shared_ptr<const MultiMonoSample> right; ///< Null for a mono source.
    juce::String uuid;                            ///< Of the source that it was made from.
};

/// Whether the mix of the lane takes any of the homogenized version. A lane whose envelope stays within its source's
/// activation and whose timbre is neutral takes none.
bool mixes_in_homogenized(const LaneSnapshot& lane);

/// Mixes one channel of the source with its homogenized version, so that the sum follows the lane's envelope. The
/// homogenized version may be empty where `mixes_in_homogenized` is false.
std::shared_ptr<const MultiMonoSample> build_playable_sample(const LaneSnapshot& lane, const juce::Array<float>& source,
                                                             const juce::Array<float>& homogenized);

} // namespace zent
