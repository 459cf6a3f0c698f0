#pragma once

#include <juce_core/juce_core.h>

namespace zent {

// A per-lane setting such as "grain_size" is eight host parameters: one for each lane, one linked value, and a switch
// that makes all lanes follow the linked value while it is above 0.5.

/// The names of all per-lane settings.
const juce::StringArray& lane_setting_names();

/// "lane_3_grain_size"
juce::String lane_param_id(int lane, const juce::String& setting);

/// "linked_grain_size"
juce::String linked_param_id(const juce::String& setting);

/// "is_grain_size_linked"
juce::String link_switch_id(const juce::String& setting);

/// "lane_on_3"
juce::String lane_on_id(int lane);

} // namespace zent
