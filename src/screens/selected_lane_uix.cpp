/*
 * Gives the lane screens access to the selected lane and to its sources. The lane index is read
 * from the ui state at each call and never cached, so an action lands on the lane that is selected
 * at that moment.
 */
#include "screens/selected_lane_uix.h"

#include "params/param_registry.h"
#include "patches/drag_payloads.h"
#include "patches/lane_exchange.h"
#include "processor/tarvo_model.h"
#include "screens/editor/tarvo_ui.h"

namespace zent {

int SelectedLaneUix::selected_lane() const {
    return model.ui_state.lane.get();
}

LaneSrcStateManager& SelectedLaneUix::lanes() const {
    return *model.lane_manager;
}

// The error callback captures `this`, so the result must not outlive the screen.
LaneExchange SelectedLaneUix::lane_exchange() const {
    return {model.get_lane_access(), [this](const juce::String& text) { editor.show_error(text); }};
}

// A value of exactly 0.5 counts as off.
bool SelectedLaneUix::is_switched_on(const juce::String& param_id) const {
    return model.param_registry->get(param_id)->get_value01() > 0.5f;
}

// The index alone would also match a lane of the same number from elsewhere.
bool SelectedLaneUix::is_selected_lane(const juce::var& payload) const {
    return drag_is_from_this(payload) && drag_lane_index(payload) == selected_lane();
}

bool SelectedLaneUix::first_is_a_file(const juce::StringArray& paths) {
    // An empty list passes through as an empty string, which is no absolute path.
    return juce::File::isAbsolutePath(paths[0]) && juce::File(paths[0]).existsAsFile();
}

void SelectedLaneUix::import_audio(const juce::StringArray& paths) {
    // Tested again, because the file may have gone by the time of the drop.
    if (first_is_a_file(paths))
        model.set_lane_source_from_audio_file(selected_lane(), juce::File(paths[0]));
}

} // namespace zent
