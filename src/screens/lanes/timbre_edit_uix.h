#pragma once

#include "screens/lanes/selected_lane_uix.h"

namespace zent {

/// The selected lane's timbre: the flower, the switch "HOMOGENIZED", and what is dropped on their tab.
class TimbreEditUix : public SelectedLaneUix {
public:
    using SelectedLaneUix::SelectedLaneUix;

    void connect_model() override;
    void connect_ui_state() override;
    void connect_widgets() override;
    void sync_from_model() override { refresh_flower(); }

private:
    void refresh_flower();
    void toggle_homogenized();
};

} // namespace zent
