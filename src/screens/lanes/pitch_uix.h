#pragma once

#include "screens/lanes/selected_lane_uix.h"

namespace zent {

/// The selected lane's reference pitch, as a frequency and as a note, and the ranges of glide and pitch bend.
class PitchUix : public SelectedLaneUix {
public:
    using SelectedLaneUix::SelectedLaneUix;

    void connect_model() override;
    void connect_ui_state() override;
    void connect_widgets() override;
    void sync_from_model() override;

private:
    void sync();

    /// Of all lanes while the reference pitch is linked.
    void set_ref_pitch(double pitch_hz);

    void show_pitch_class_menu();
    void show_range_menu(const char* param_id, const char* undo_name);
};

} // namespace zent
