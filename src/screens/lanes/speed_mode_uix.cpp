/*
 * Shows the selected lane's speed with the unit that its mode asks for, and sets it from a menu.
 * Speed and mode can each be linked on their own, so both are resolved through shown_param() at
 * every refresh. Changes of parameters, lane or tab all lead to refresh_read_out(), and the menu
 * just sets the parameter and lets that signal update the text.
 */
#include "screens/lanes/speed_mode_uix.h"

#include "params/lane_params.h"
#include "params/plugin_param.h"
#include "processor/tarvo_model.h"
#include "state/zent_undo_manager.h"
#include "uikit/controls/text_label.h"
#include "vocabulary/product.h"

#include <cmath>

namespace zent {
namespace {

constexpr float SPEEDS[] = {0.001f, 0.002f, 0.005f, 0.01f, 0.02f, 0.05f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f,
                            0.9f,   1.0f,   1.5f,   2.0f,  2.5f,  3.0f,  4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f};
constexpr int MENU_COLUMNS = 3;

/// The choice "ABS", in which the speed counts cycles per second.
constexpr int ABSOLUTE_MODE = 1;

} // namespace

void SpeedModeUix::connect_model() {
    const auto refresh = [this] { refresh_read_out(); };
    // Watches the switch, the linked parameter and each lane's own, since any of them can become
    // the one that is shown. A change in a lane that is not shown merely repeats the same text.
    for (const char* setting : {"speed", "speed_mode"}) {
        on_param_change(link_switch_id(setting), refresh);
        on_param_change(linked_param_id(setting), refresh);
        for (int lane = 0; lane < NUM_LANES; ++lane)
            on_param_change(lane_param_id(lane, setting), refresh);
    }
}

void SpeedModeUix::connect_ui_state() {
    on_lane_or_tab_change([this] { refresh_read_out(); });
}

void SpeedModeUix::connect_widgets() {
    for (const char* id : {"speed", "speed_label"})
        if (auto* widget = get<Layoutable>(id))
            widget->observer._on_right_mouse_down.connect(this, &SpeedModeUix::show_speed_menu);
}

void SpeedModeUix::refresh_read_out() {
    const bool in_hz = shown_param("speed_mode")->get_choice_index() == ABSOLUTE_MODE;
    // Exactly one of the two units is visible at a time.
    for (const auto& [id, visible] : {std::pair{"speed_x", !in_hz}, std::pair{"speed_hz", in_hz}})
        if (auto* unit = get<juce::Component>(id))
            unit->setVisible(visible);

    // The number leans against its unit.
    if (auto* label = get<TextLabel>("speed_label")) {
        // Rounds to three decimals, enough for the menu's smallest speed of 0.001: 0.33333 becomes
        // 333.33, then 333, then 0.333.
        label->set_text(juce::String(std::round(shown_param("speed")->get_unmodulated_value() * 1000.0f) / 1000.0f));
        label->h_just = in_hz ? 1.0f : -1.0f;
        label->update_from_params();
    }
}

void SpeedModeUix::show_speed_menu() {
    juce::PopupMenu menu;
    // The lane is fixed when the menu opens, so selecting another lane meanwhile does not redirect
    // the choice. Whether the speed is linked is decided at the pick.
    for (const float speed : SPEEDS)
        menu.addItem(juce::String(speed), [this, speed, lane = selected_lane()] {
            model.undo_manager.begin_transaction("set speed");
            effective_param(lane, "speed")->set_value(speed);
            model.undo_manager.end_transaction();
        });
    show_menu_at_mouse(menu, MENU_COLUMNS);
}

} // namespace zent
