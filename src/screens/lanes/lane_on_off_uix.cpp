#include "screens/lanes/lane_on_off_uix.h"

#include "params/lane_params.h"
#include "params/plugin_param.h"
#include "processor/tarvo_model.h"
#include "screens/editor/lane_widget_ids.h"
#include "screens/lanes/act_display_uix.h"
#include "screens/lanes/linked_slider_uix.h"
#include "state/the_state.h"
#include "state/zent_undo_manager.h"
#include "uikit/controls/svg_buttons.h"
#include "vocabulary/product.h"
#include "widgets/displays/activation_display.h"
#include "widgets/displays/lane_thumbnail.h"

namespace zent {

void LaneOnOffUix::connect_model() {
    for (int lane = 0; lane < NUM_LANES; ++lane)
        on_param_change(lane_on_id(lane), [this] { refresh_lanes(); });
}

void LaneOnOffUix::connect_widgets() {
    for (int lane = 0; lane < NUM_LANES; ++lane)
        if (auto* power = get<SvgToggleButton>(lane_on_id(lane)))
            power->on_click.connect(this, [this, lane, power](bool was_on, const juce::MouseEvent& event) {
                if (auto* envelopes = get_uix<ActDisplayUix>())
                    envelopes->select_lane(lane);
                if (has_fine_modifier(event.mods) || event.mods.isRightButtonDown()) {
                    prepare_solo(lane, was_on);
                    power->join_next_click_to_open_step();
                }
            });
}

void LaneOnOffUix::prepare_solo(int lane, bool was_on) {
    bool is_alone = was_on;
    for (int other = 0; other < NUM_LANES; ++other)
        if (other != lane && param(lane_on_id(other))->get_value01() == 1.0f)
            is_alone = false;

    model.undo_manager.begin_transaction(is_alone ? "activate all layers" : "solo layer " + juce::String(lane));
    for (int other = 0; other < NUM_LANES; ++other)
        if (other != lane)
            param(lane_on_id(other))->set_in_one_gesture(is_alone ? 1.0f : 0.0f);
    if (was_on)
        param(lane_on_id(lane))->set_in_one_gesture(0.0f);
    model.undo_manager.end_transaction();
}

void LaneOnOffUix::refresh_lanes() {
    for (int lane = 0; lane < NUM_LANES; ++lane)
        for (const auto& id : {timbre_dot_id(lane), env_thumbnail_id(lane)})
            if (auto* thumbnail = get<LaneThumbnail>(id))
                thumbnail->set_on(is_switched_on(lane_on_id(lane)));
    if (auto* display = get<ActivationDisplay>("act_editor"))
        display->set_on(is_switched_on(lane_on_id(selected_lane())));

    if (auto* sliders = get_uix<LinkedSliderUix>(); sliders != nullptr && !model.state->is_validator_host)
        sliders->bind_lane_sliders();
}

} // namespace zent
