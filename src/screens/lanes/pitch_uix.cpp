/*
 * Shows the selected lane's reference pitch as a frequency and as a note name, together with the
 * two ranges, and lets the user change them by typing, from menus or from the source's estimate.
 * Edits of the pitch go through set_ref_pitch(), which picks one lane or all of them by the link
 * switch, except for the click that makes the link. The texts are not written by the menus:
 * signals of the lane manager and the parameters lead back to sync(), which reads everything anew.
 */
#include "screens/lanes/pitch_uix.h"

#include "lanes/lane_src_state_manager.h"
#include "params/plugin_param.h"
#include "processor/tarvo_model.h"
#include "state/zent_undo_manager.h"
#include "uikit/controls/svg_buttons.h"
#include "uikit/controls/text_label.h"
#include "uikit/pitch_note.h"

#include <algorithm>

namespace zent {
namespace {

constexpr double MIN_TYPED_HZ = 50.0;
constexpr double MAX_TYPED_HZ = 9999.99;

constexpr int FIRST_MENU_NOTE = 36;
constexpr int MENU_OCTAVES = 5;

constexpr int RANGES_SEMITONES[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18, 24, 36, 48, 60};
constexpr int RANGE_MENU_COLUMNS = 3;

/// Each label has the id of its parameter.
constexpr std::pair<const char*, const char*> RANGE_UNDO_NAMES[] = {
    {"pb_range", "change pitchbend range"},
    {"glide_range", "change glide range"},
};

/// Two octaves below the kit's naming, so that 440 Hz is "A3".
juce::String pitch_class_text(double pitch_hz) {
    // Dividing by 4 moves the pitch down two octaves, so 440 Hz is looked up as 110 Hz.
    return note_name_of_hz(pitch_hz / 4.0, 440.0, 10.0);
}

juce::String hz_text(double pitch_hz) {
    const juce::String text(pitch_hz, 2);
    // Drops zeros that say nothing: "440.00" becomes "440", "261.50" becomes "261.5" and "261.63"
    // stays. The test for ".00" must come first, since such a text also ends with "0".
    return text.dropLastCharacters(text.endsWith(".00") ? 3 : text.endsWith("0") ? 1 : 0);
}

} // namespace

void PitchUix::connect_model() {
    for (auto* signal : {&lanes()._on_ref_pitch_changed, &lanes()._on_lane_changed, &lanes()._on_lane_Src_changed})
        signal->connect(this, [this](int) { sync(); });
    for (const auto& range : RANGE_UNDO_NAMES)
        on_param_change(range.first, [this] { sync(); });
}

void PitchUix::connect_ui_state() {
    on_lane_or_tab_change([this] { sync(); });
}

void PitchUix::connect_widgets() {
    if (auto* link = get<SvgToggleButton>("link_ref_pitch"))
        link->on_click.connect(this, [this, link](bool was_linked, const juce::MouseEvent&) {
            // Breaking the link copies nothing, because set_ref_pitch() writes to all lanes while
            // the link is on. Making it spreads the selected lane's pitch to the others.
            if (was_linked)
                return;
            lanes().set_ref_pitch_for_all_lanes(lanes().get_ref_pitch(selected_lane()));
            link->join_next_click_to_open_step();
        });

    // A typed value that is limited to the stored one changes nothing, so no signal would rewrite the field.
    if (auto* field = get<TextLabel>("ref_pitch_hz"))
        field->_on_text_edited.connect(this, [this](const juce::String& text) {
            // Text without a number reads as 0 and ends up as 50 Hz, and "20000" ends up as
            // 9999.99 Hz.
            set_ref_pitch(std::clamp(text.getDoubleValue(), MIN_TYPED_HZ, MAX_TYPED_HZ));
            sync();
        });

    on_press("pitch_class", [this] { show_pitch_class_menu(); });
    for (const auto& range : RANGE_UNDO_NAMES)
        on_press(range.first, [this, range] { show_range_menu(range.first, range.second); });
    // The limits for typed text are not applied to the estimate, nor to the notes of the menu.
    on_press("estimate_pitch", [this] { set_ref_pitch(lanes().get_src_ref_freq(selected_lane())); });
}

void PitchUix::sync_from_model() {
    // Digits and a point leave no way to type a sign or an exponent.
    if (auto* field = get<TextLabel>("ref_pitch_hz"))
        field->allowed_chars = "0123456789.";
    sync();
}

void PitchUix::sync() {
    const double pitch_hz = lanes().get_ref_pitch(selected_lane());
    show_text("ref_pitch_hz", hz_text(pitch_hz));
    show_text("pitch_class", pitch_class_text(pitch_hz));
    for (const auto& range : RANGE_UNDO_NAMES)
        show_text(range.first, juce::String(param(range.first)->get_unmodulated_value()));
}

void PitchUix::set_ref_pitch(double pitch_hz) {
    if (is_switched_on("is_ref_pitch_linked"))
        lanes().set_ref_pitch_for_all_lanes(pitch_hz);
    else
        lanes().set_ref_pitch(selected_lane(), pitch_hz);
}

void PitchUix::show_pitch_class_menu() {
    juce::PopupMenu menu;
    // Runs over 12 * 5 = 60 notes, from 36 (about 65.41 Hz) to 95 (about 1975.53 Hz). Each item
    // holds its own frequency, but the lane and the link are looked up when the item is picked.
    for (int note = FIRST_MENU_NOTE; note < FIRST_MENU_NOTE + 12 * MENU_OCTAVES; ++note) {
        const double pitch_hz = juce::MidiMessage::getMidiNoteInHertz(note);
        menu.addItem(pitch_class_text(pitch_hz), [this, pitch_hz] { set_ref_pitch(pitch_hz); });
    }
    show_menu_at_mouse(menu, MENU_OCTAVES);
}

void PitchUix::show_range_menu(const char* param_id, const char* undo_name) {
    juce::PopupMenu menu;
    for (const int semitones : RANGES_SEMITONES)
        menu.addItem(juce::String(semitones), [this, param_id, undo_name, semitones] {
            // The transaction makes the choice one named undo step. The label needs no update
            // here, as the parameter's change signal calls sync().
            model.undo_manager.begin_transaction(undo_name);
            param(param_id)->set_value(static_cast<float>(semitones));
            model.undo_manager.end_transaction();
        });
    show_menu_at_mouse(menu, RANGE_MENU_COLUMNS);
}

} // namespace zent
