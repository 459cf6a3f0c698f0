#pragma once

#include <juce_core/juce_core.h>

namespace zent {

// The ids of the widgets that the editor has once for each lane. The layout text places them under these ids.

/// "env_3": the envelope's thumbnail.
juce::String env_thumbnail_id(int lane);

/// "timbre_3": the timbre's dot.
juce::String timbre_dot_id(int lane);

/// "env_drop_3": the zone around the envelope's thumbnail.
juce::String env_drop_id(int lane);

/// "timbre_drop_3": the zone around the timbre's dot.
juce::String timbre_drop_id(int lane);

} // namespace zent
