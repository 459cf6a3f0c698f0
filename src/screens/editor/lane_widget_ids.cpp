/*
 * Builds each id from a fixed prefix and the lane's number as given: lane 0 has "env_0" and
 * "env_drop_0".
 */
#include "screens/editor/lane_widget_ids.h"

namespace zent {

juce::String env_thumbnail_id(int lane) {
    return "env_" + juce::String(lane);
}

juce::String timbre_dot_id(int lane) {
    return "timbre_" + juce::String(lane);
}

juce::String env_drop_id(int lane) {
    return "env_drop_" + juce::String(lane);
}

juce::String timbre_drop_id(int lane) {
    return "timbre_drop_" + juce::String(lane);
}

} // namespace zent
