#pragma once

#include "screens/lanes/selected_lane_uix.h"

namespace zent {

struct Activation;

/// Keeps the pictures of the six lanes up to date, selects a lane by its thumbnails, and edits the envelope and the
/// colour of the selected one.
class ActDisplayUix : public SelectedLaneUix {
public:
    using SelectedLaneUix::SelectedLaneUix;

    void connect_model() override;
    void connect_ui_state() override;
    void connect_widgets() override;
    void sync_from_model() override;
    void on_timer() override { update_homogenized_button(); }
    void on_rebind() override;

    /// Refreshes the dots, the thumbnails, the lane's image and the homogenized switch even when the lane is the
    /// selected one already.
    void select_lane(int lane);

private:
    void update_lane_image(int lane);
    void update_lane_widgets(int lane);
    void update_act_editor();
    void update_env_selection();
    void update_timbre_dots();
    void update_homogenized_button();
    /// The marks of which lane is selected: the timbre dots, the thumbnails and the toggle.
    void update_lane_marks();
    void bind_loop_params();
    void on_tab_change(const juce::String& tab_name);

    void on_timbre_dot_click(int lane, const juce::String& id);
    void flatten_envelope();

    /// The lane keeps whether it is homogenized.
    void replace_envelope(Activation envelope, const juce::String& undo_name);
};

} // namespace zent
