#include "screens/lanes/act_display_uix.h"

#include "lanes/lane_src_state_manager.h"
#include "params/lane_params.h"
#include "patches/drag_payloads.h"
#include "patches/lane_exchange.h"
#include "processor/tarvo_model.h"
#include "screens/editor/lane_widget_ids.h"
#include "screens/editor/tarvo_ui.h"
#include "screens/lanes/colour_chooser.h"
#include "uikit/controls/text_buttons.h"
#include "uikit/layout/tabbed_layout.h"
#include "widgets/displays/activation_display.h"
#include "widgets/displays/envelope_painter.h"
#include "widgets/displays/mini_act_widget.h"
#include "widgets/displays/timbre_dot.h"
#include "widgets/displays/wave_display.h"

namespace zent {
namespace {

constexpr int IMAGE_SEGMENTS = 100;
constexpr int IMAGE_SAMPLES_PER_SEGMENT = 20;

bool carries_envelope(const juce::var& payload) {
    return drag_is_env(payload) || drag_is_timbre_and_env(payload);
}

} // namespace

void ActDisplayUix::connect_model() {
    lanes()._on_lane_changed.connect(this, [this](int lane) {
        update_lane_image(lane);
        update_lane_widgets(lane);
    });
    lanes()._on_env_changed.connect(this, [this](int) { update_homogenized_button(); });

    for (const auto* setting : {"start_pos", "loop_1", "loop_2"})
        on_param_change(link_switch_id(setting), [this] { bind_loop_params(); });
}

void ActDisplayUix::connect_ui_state() {
    if (auto* tabs = get<TabbedLayout>("main_tabs"))
        tabs->_tab_name._on_change.connect(this, &ActDisplayUix::on_tab_change);
    model.ui_state.lane._on_change.connect(this, [this](int) { bind_loop_params(); });
}

void ActDisplayUix::connect_widgets() {
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        on_press(env_thumbnail_id(lane), [this, lane] { select_lane(lane); });
        on_press(timbre_dot_id(lane), [this, lane] { on_timbre_dot_click(lane, timbre_dot_id(lane)); });
    }

    if (auto* display = get<ActivationDisplay>("act_editor"))
        display->on_commit = [this](Activation drawn) { replace_envelope(std::move(drawn), "edit envelope"); };
    on_press("constant", [this] { flatten_envelope(); });
    on_press("original", [this] { lanes().reset_env_to_original(selected_lane(), "original"); });
    connect_drop_tab<V_Layout>(
        {"tab_env", carries_envelope, drag_is_env, "DROP ENV", ""}, [this](const juce::var& payload) {
            lane_exchange().exchange_activation(payload, selected_lane(), exchange_names::ACTIVATION);
        });
}

void ActDisplayUix::sync_from_model() {
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        update_lane_image(lane);
        update_lane_widgets(lane);
    }
    update_lane_marks();
    bind_loop_params();
}

void ActDisplayUix::on_rebind() {
    for (int lane = 0; lane < NUM_LANES; ++lane)
        update_lane_widgets(lane);
    update_homogenized_button();
}

void ActDisplayUix::select_lane(int lane) {
    // The lane may be the selected one already: the pictures are refreshed all the same.
    model.ui_state.lane.set(lane);
    update_lane_image(lane);
    update_lane_marks();
}

void ActDisplayUix::on_tab_change(const juce::String& tab_name) {
    if (tab_name == "tab_env")
        update_act_editor();
    update_lane_marks();
}

void ActDisplayUix::update_lane_marks() {
    update_timbre_dots();
    update_env_selection();
    update_homogenized_button();
}

void ActDisplayUix::update_lane_image(int lane) {
    if (auto* display = get<WaveDisplay>("wave_display")) {
        const auto summary = lanes().get_env(lane).summarize(IMAGE_SEGMENTS, IMAGE_SAMPLES_PER_SEGMENT);
        display->set_lane_image(lane, render_envelope_image(summary, lanes().get_tinted_lane_clr(lane)),
                                lanes().has_unresolved_lane());
    }
    if (lane == selected_lane())
        update_act_editor();
}

void ActDisplayUix::update_lane_widgets(int lane) {
    if (auto* thumbnail = get<MiniActWidget>(env_thumbnail_id(lane)))
        thumbnail->set_env_summary(lanes().get_env_summary(lane));
    if (auto* dot = get<TimbreDot>(timbre_dot_id(lane)))
        dot->set_colour(lanes().get_tinted_lane_clr(lane));
}

void ActDisplayUix::update_act_editor() {
    auto* display = get<ActivationDisplay>("act_editor");
    if (display == nullptr)
        return;

    const int lane = selected_lane();
    display->set_curve(lanes().get_env(lane));
    display->set_on(is_switched_on(lane_on_id(lane)));
    if (const auto* layers = get<WaveDisplay>("wave_display"))
        display->set_image(layers->get_lane_image(lane));
}

void ActDisplayUix::update_env_selection() {
    for (int lane = 0; lane < NUM_LANES; ++lane)
        if (auto* thumbnail = get<MiniActWidget>(env_thumbnail_id(lane)))
            thumbnail->set_selected(lane == selected_lane());
    editor.update_slider_name();
}

void ActDisplayUix::update_timbre_dots() {
    for (int lane = 0; lane < NUM_LANES; ++lane)
        if (auto* dot = get<TimbreDot>(timbre_dot_id(lane))) {
            dot->clear_selected();
            dot->set_colour(lanes().get_tinted_lane_clr(lane));
        }
    editor.update_slider_name();
}

void ActDisplayUix::update_homogenized_button() {
    if (auto* button = get<TextToggleButton>("homogenized"))
        button->setToggleState(lanes().is_homogenized(selected_lane()), juce::dontSendNotification);
}

void ActDisplayUix::bind_loop_params() {
    for (const auto* id : {"loop_pos_bar", "act_editor"})
        if (auto* display = get<LoopPosUpdater>(id))
            display->set_params(shown_param("start_pos"), shown_param("loop_1"), shown_param("loop_2"));
}

void ActDisplayUix::on_timbre_dot_click(int lane, const juce::String& id) {
    select_lane(lane);
    if (const auto* dot = get<TimbreDot>(id); dot != nullptr && is_right_button_down())
        choose_colour(editor.popups, *this, *dot, lanes().get_tinted_lane_clr(lane),
                      [this, lane](juce::Colour colour) { lanes().exchange_clr(lane, colour, "manual color change"); });
}

void ActDisplayUix::flatten_envelope() {
    const float level = std::clamp(lanes().get_env(selected_lane()).max_value(), 0.0f, 1.0f);
    replace_envelope(Activation({level, level}), "constant");
}

void ActDisplayUix::replace_envelope(Activation envelope, const juce::String& undo_name) {
    envelope.is_homogenized = lanes().is_homogenized(selected_lane());
    lanes().exchange_env(selected_lane(), envelope, undo_name);
}

} // namespace zent
