#pragma once

#include "screens/lanes/selected_lane_uix.h"

namespace zent {

/// Points the one control of each per-lane setting at the selected lane's parameter, or at the linked one, and carries
/// the value across when a link is made or broken, so that the sound stays.
class LinkedSliderUix : public SelectedLaneUix {
public:
    using SelectedLaneUix::SelectedLaneUix;

    void connect_model() override;
    void connect_ui_state() override;
    void connect_widgets() override;
    void sync_from_model() override { bind_lane_sliders(); }

    /// Binds nothing while a tab without such controls shows.
    void bind_lane_sliders();

private:
    void on_link_pressed(const juce::String& setting, bool was_linked);
};

} // namespace zent
