#pragma once

#include "lanes/lane_src_resolver.h"
#include "lanes/lane_src_state_manager.h"
#include "support/state/state_rig.h"

namespace zent {

/// A lane manager as the only part of a state. It embeds samples until told otherwise.
struct LaneRig : StateRig {
    LaneRig() { state.add_part(&manager); }

    std::shared_ptr<LaneSrcResolver> resolver = std::make_shared<LaneSrcResolver>(log);
    LaneSrcStateManager manager{state_lock, resolver, &undo_manager, log};
};

} // namespace zent
