#pragma once

#include <juce_core/juce_core.h>

// The descriptions that drags inside the editor carry. They only name what is dragged: it is read at the drop.

namespace zent {

/// What of a lane is dragged.
enum class LaneDrag { timbre, env, timbre_and_env };

/// A lane of `patch` or, with an empty file, of the sound being played.
juce::var make_lane_payload(LaneDrag kind, int lane, const juce::File& patch = {});

bool drag_is_timbre(const juce::var& payload);
bool drag_is_env(const juce::var& payload);
bool drag_is_timbre_and_env(const juce::var& payload);

/// -1 for anything but a lane payload.
int drag_lane_index(const juce::var& payload);
bool drag_is_from_this(const juce::var& payload);

/// The text that names where the lane is from: "this" or a path. Empty for anything but a lane payload.
juce::String drag_lane_origin(const juce::var& payload);

/// A whole patch.
juce::var make_patch_payload(const juce::File& patch);
bool drag_is_patch(const juce::var& payload);

/// Empty for anything but a patch payload.
juce::File drag_patch_file(const juce::var& payload);

} // namespace zent
