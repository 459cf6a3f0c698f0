#pragma once

#include <juce_core/juce_core.h>
#include <memory>

namespace zent {

/// The prototype spectra against which a timbre's colour is chosen.
struct HueList {
    juce::Array<juce::Array<float>> prototypes; ///< Mel profiles.
    juce::Array<float> hues;                    ///< One per prototype, in 0..1.
};

/// Empty until the first timbre colour is asked for. It has no lock: it is filled exactly once, and only read
/// afterwards.
inline const std::shared_ptr<HueList> shared_hue_list = std::make_shared<HueList>();

} // namespace zent
