#pragma once

#include <juce_core/juce_core.h>

// What a drag of a lane carries: an array of the kind, the source and the lane. The target reads the records themselves
// when they are dropped.

namespace zent {

enum class LaneDragKind { timbre, env, timbre_and_env };

/// An empty path stands for the patch being played.
juce::var make_lane_drag(LaneDragKind kind, const juce::String& patch_path, int lane);

bool drag_is_timbre(const juce::var& description);
bool drag_is_env(const juce::var& description);
bool drag_is_timbre_and_env(const juce::var& description);

/// -1 unless it is the drag of a lane.
int drag_lane_index(const juce::var& description);

/// Whether it is the drag of a lane of the patch being played.
bool drag_is_from_this(const juce::var& description);

} // namespace zent
