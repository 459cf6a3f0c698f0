/*
 * Rebinds the control of each per-lane setting when a link switch, the selected lane or the main
 * tab changes, and carries values between the linked parameter and the lanes' own on a click of a
 * link button. The change signals and the sync from the model meet in bind_lane_sliders(), which
 * gets the right parameter from shown_param(). The click handler copies values but binds nothing:
 * the controls follow once the link switch reports its change.
 */
#include "screens/lanes/linked_slider_uix.h"

#include "params/lane_params.h"
#include "params/plugin_param.h"
#include "processor/tarvo_model.h"
#include "screens/editor/tarvo_ui.h"
#include "screens/main_tab_uix.h"
#include "state/zent_undo_manager.h"
#include "uikit/controls/svg_buttons.h"
#include "uikit/selection.h"
#include "vocabulary/product.h"

namespace zent {

void LinkedSliderUix::connect_model() {
    for (const auto& setting : lane_setting_names())
        on_param_change(link_switch_id(setting), [this] { bind_lane_sliders(); });
}

void LinkedSliderUix::connect_ui_state() {
    on_lane_or_tab_change([this] { bind_lane_sliders(); });
}

void LinkedSliderUix::connect_widgets() {
    for (const auto& setting : lane_setting_names())
        if (auto* link = get<SvgToggleButton>("link_" + setting))
            link->on_click.connect(this, [this, setting, link](bool was_linked, const juce::MouseEvent&) {
                on_link_pressed(setting, was_linked);
                link->join_next_click_to_open_step();
            });
}

void LinkedSliderUix::bind_lane_sliders() {
    const auto* tabs = get_uix<MainTabUix>();
    // Without the tab screen the name is empty and matches no tab, so nothing is bound and just
    // the slider name is refreshed.
    const auto tab = tabs != nullptr ? tabs->current_tab_name() : juce::String();
    if (tab == "tab_timbre" || tab == "tab_env" || tab == "tab_syn") {
        for (const auto& setting : lane_setting_names())
            if (auto* control = get<Syncable>(setting))
                control->sync_to(shown_param(setting), &model.undo_manager);

        // The selected slider may stand for another parameter now, and the depth dials must follow.
        editor.update_slider_name();
        editor.get_selection_group(SLIDER_GROUP)->_the_selected.notify();
    }
    editor.update_slider_name();
}

void LinkedSliderUix::on_link_pressed(const juce::String& setting, bool was_linked) {
    const auto linked = param(linked_param_id(setting));
    model.undo_manager.begin_transaction((was_linked ? "unlink " : "link ") + setting);
    // Unlinking writes the linked value into each lane, so no lane jumps back to an older value.
    // Linking takes over the selected lane's value: with lanes at 0.2 and 0.7 and the second one
    // selected, the linked parameter gets 0.7, while the first lane keeps its 0.2 stored.
    if (was_linked)
        for (int lane = 0; lane < NUM_LANES; ++lane)
            param(lane_param_id(lane, setting))->set_in_one_gesture(linked->get_value01());
    else
        linked->set_in_one_gesture(param(lane_param_id(selected_lane(), setting))->get_value01());
    model.undo_manager.end_transaction();
}

} // namespace zent
