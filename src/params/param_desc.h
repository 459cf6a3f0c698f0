#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace zent {

/// The id of the descriptor that answers for an unknown id.
inline constexpr const char* kInvalidParamName = "*** INVALID ***";

/// The fixed description of a parameter. A switch is a float from 0 to 1, a choice one from 0 to its last index.
struct ParamDesc {
    juce::String id = kInvalidParamName;
    juce::String label; ///< the caption in the editor
    juce::String name;  ///< the name in the host
    int decimals = -1;  ///< 0 or less prints six significant digits
    bool is_host_param = false;
    bool automatable = false;
    bool bipolar = false; ///< drawn from the middle of the travel
    juce::StringArray choices;
    float min = 0.0f;
    float max = 1.0f;
    float default01 = 0.5f;
    float centre = 0.5f; ///< the real value at the middle of the travel

    juce::NormalisableRange<float> make_range() const;

    /// The default in real units.
    float default_value() const;
};

/// Every descriptor of the instrument. Built on first use and constant afterwards; any thread but the audio thread.
struct ParamDescRegistry {
    /// Sorted by id.
    static const std::vector<ParamDesc>& all();
};

/// The descriptor with this id, or a default-constructed one.
const ParamDesc& get_param_desc(const juce::String& id);

} // namespace zent
