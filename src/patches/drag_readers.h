#pragma once

#include "core/log.h"
#include "lanes/lane_src_state.h"

#include <memory>

// Reads what a lane payload names, from the sound being played or from a patch file. A file that is missing or no
// patch gives an error line in the log. Message thread.

namespace zent {

class LaneSrcResolver;
class LaneSrcStateManager;
class ZentUndoManager;

/// What it takes to read and change an instance's lanes. The model makes it, and must outlive it.
struct LaneAccess {
    LaneSrcStateManager& manager;
    std::shared_ptr<LaneSrcResolver> resolver;
    ZentUndoManager& undo_manager;
    const Logging& log;
};

/// A dragged lane, as it was when it was read.
struct DraggedLane {
    std::shared_ptr<const LaneSrc> source; ///< Null when the payload carries no timbre, or it could not be read.
    TimbreParams timbre;
    OverrideClr override_clr;
    std::shared_ptr<const Activation> env; ///< Null when the payload carries no envelope, or it could not be read.
};

/// Everything that the payload carries, with one reading of its file.
DraggedLane read_dragged_lane(const LaneAccess& lanes, const juce::var& payload);

// Single records. Each is the default one when the payload does not carry it, or it could not be read.
OverrideClr drag_get_override_clr(const LaneAccess& lanes, const juce::var& payload);
TimbreParams drag_get_timbre_params(const LaneAccess& lanes, const juce::var& payload);
LaneSrc drag_get_lane_src(const LaneAccess& lanes, const juce::var& payload);
Activation drag_get_activation(const LaneAccess& lanes, const juce::var& payload);

} // namespace zent
