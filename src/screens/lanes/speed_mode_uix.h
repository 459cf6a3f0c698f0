#pragma once

#include "screens/lanes/selected_lane_uix.h"

namespace zent {

/// The read-out of the selected lane's speed with its unit, and the menu of speeds behind the right button.
class SpeedModeUix : public SelectedLaneUix {
public:
    using SelectedLaneUix::SelectedLaneUix;

    void connect_model() override;
    void connect_ui_state() override;
    void connect_widgets() override;
    void sync_from_model() override { refresh_read_out(); }

private:
    void refresh_read_out();
    void show_speed_menu();
};

} // namespace zent
