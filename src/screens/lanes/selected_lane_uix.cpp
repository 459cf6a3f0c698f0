/*
 * Gives the lane screens their common access to the selected lane, its parameters and the signals
 * that tell of changes. A per-lane setting is resolved in effective_param(), which reads the link
 * switch at each call, so a binding made earlier has to be renewed when that switch changes. The
 * handlers get no value and must read the current state themselves.
 */
#include "screens/lanes/selected_lane_uix.h"

#include "params/lane_params.h"
#include "params/param_registry.h"
#include "patches/drag_payloads.h"
#include "processor/tarvo_model.h"
#include "uikit/layout/tabbed_layout.h"

namespace zent {

int SelectedLaneUix::selected_lane() const {
    return model.ui_state.lane.get();
}

LaneSrcStateManager& SelectedLaneUix::lanes() const {
    return *model.lane_manager;
}

std::shared_ptr<PluginParam> SelectedLaneUix::param(const juce::String& id) const {
    return model.param_registry->get(id);
}

bool SelectedLaneUix::is_switched_on(const juce::String& param_id) const {
    // A switch is a parameter from 0 to 1, and exactly 0.5 still counts as off.
    return param(param_id)->get_value01() > 0.5f;
}

std::shared_ptr<PluginParam> SelectedLaneUix::effective_param(int lane, const juce::String& setting) const {
    return param(is_switched_on(link_switch_id(setting)) ? linked_param_id(setting) : lane_param_id(lane, setting));
}

void SelectedLaneUix::on_param_change(const juce::String& id, std::function<void()> handler) {
    param(id)->value->_on_value01_changed.connect_async(this, [handler = std::move(handler)](float) { handler(); });
}

void SelectedLaneUix::on_lane_or_tab_change(const std::function<void()>& handler) {
    // Where the layout has no main tabs, the handler still follows the lane.
    if (auto* tabs = get<TabbedLayout>("main_tabs"))
        tabs->_tab_name._on_change.connect(this, [handler](const juce::String&) { handler(); });
    model.ui_state.lane._on_change.connect(this, [handler](int) { handler(); });
}

bool SelectedLaneUix::is_selected_lane(const juce::var& payload) const {
    // The lane number alone is not enough: lane 2 of another sound is a different lane, even while
    // lane 2 is selected here.
    return drag_is_from_this(payload) && drag_lane_index(payload) == selected_lane();
}

bool SelectedLaneUix::first_is_a_file(const juce::StringArray& paths) {
    // An empty list gives an empty string, which is not an absolute path. That test comes first
    // because juce::File expects an absolute path.
    return juce::File::isAbsolutePath(paths[0]) && juce::File(paths[0]).existsAsFile();
}

void SelectedLaneUix::import_audio(const juce::StringArray& paths) {
    if (first_is_a_file(paths))
        model.set_lane_source_from_audio_file(selected_lane(), juce::File(paths[0]));
}

} // namespace zent
