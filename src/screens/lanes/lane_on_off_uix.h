#pragma once

#include "screens/lanes/selected_lane_uix.h"

namespace zent {

/// The six lane switches. A click also selects the lane; with a modifier or the right button it is a solo.
class LaneOnOffUix : public SelectedLaneUix {
public:
    using SelectedLaneUix::SelectedLaneUix;

    void connect_model() override;
    void connect_widgets() override;
    void sync_from_model() override { refresh_lanes(); }

private:
    void refresh_lanes();

    /// Leaves the lane itself off: the press that called this switches it on.
    void prepare_solo(int lane, bool was_on);
};

} // namespace zent
