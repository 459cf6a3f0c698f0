/*
 * Looks after the smaller parts of the editor that have no screen of their own, such as the panic
 * button, the favourite star, the locks, the captions and the grain counter. Some follow signals,
 * while the grain counter, the processing text and the tooltips switch are polled in on_timer().
 * The star takes two steps around a save: keep_star_for() notes its state beforehand and
 * store_kept_star() applies it once the file is written. sync_from_model() fills in the first
 * state of the widgets.
 */
#include "screens/other_uix.h"

#include "lanes/lane_src_state_manager.h"
#include "params/param_registry.h"
#include "platform/web_page.h"
#include "processor/tarvo_model.h"
#include "processor/tarvo_processor.h"
#include "screens/editor/tarvo_ui.h"
#include "state/the_state.h"
#include "synth/tarvo_synth.h"
#include "uikit/controls/choice_widget.h"
#include "uikit/controls/svg_buttons.h"
#include "uikit/controls/text_buttons.h"
#include "uikit/sliders/label_links.h"
#include "uikit/sliders/labeled_slider.h"
#include "vocabulary/product.h"
#include "vocabulary/settings_keys.h"
#include "widgets/displays/user_message_widget.h"
#include "widgets/displays/wave_display.h"

#include <utility>

namespace zent {

namespace {

constexpr int PANIC_REPEATS = 2;
constexpr int PANIC_REPEAT_MS = 100;

/// Another instance may change the setting.
constexpr int TOOLTIP_REFRESH_TICKS = 10;

/// How long the counter goes on showing 0.
constexpr int GRAIN_COUNTER_HOLD_TICKS = 40;

struct Caption {
    const char* resting_text;
    const char* label_id;
    const char* slider_id;
};

// Used by connect_captions(), which gives the resting text to the label and puts the slider's
// value text in its place as needed.
constexpr Caption VALUE_CAPTIONS[] = {
    {"TRANSPOSE", "transpose_label", "transpose"},
    {"PITCH", "pitch_label", "pitch"},
    {"DETUNE", "detune_label", "detune"},
    {"FREQ", "comb_pitch_lb", "comb_pitch"},
};

// The fields hold names of colours and not colours. update_cosmo_dimming() writes them into the
// widgets, which then have to be redrawn.
struct CosmoColours {
    const char* text;
    const char* bar;
    const char* selected;
    const char* grab;
};

constexpr CosmoColours COSMO_ON{"shade5", "bar_slider_val", "slider_selected", "bar_slider_grab"};
constexpr CosmoColours COSMO_OFF{"shade3", "shade2", "slider_selected_off", "shade4"};

} // namespace

// Resets at once and then twice more, at about 100 and 200 ms. A press during that time fills the
// count again and restarts the timer, so the repeats are counted from the last press.
void OtherUix::Panic::start() {
    model.synth->reset_all();
    repeats_left = PANIC_REPEATS;
    startTimer(PANIC_REPEAT_MS);
}

void OtherUix::Panic::timerCallback() {
    model.synth->reset_all();
    if (--repeats_left == 0)
        stopTimer();
}

OtherUix::OtherUix(TarvoUi& ui) : TarvoUix(ui), grain_presets(ui.services, "GRAINS", ui.kit) {}

void OtherUix::connect_ui_state() {
    // The star goes with the file only once the file is written: a failed save leaves the favourites as they were.
    model.on_patch_save.connect(this, &OtherUix::keep_star_for);
    model.state->_on_patch_saved.connect(this, &OtherUix::store_kept_star);
    model.state->_on_patch_filename_change.connect(this, &OtherUix::update_star);
    model.favourites._on_favourite_change.connect(this, [this](const juce::File&, bool) { update_star(); });
    // The dimming depends on the parameter and not on the button, so automation or a loaded patch
    // changes it too.
    model.param_registry->get("cosmo_on")->value->_on_value01_changed.connect(this, [this](float) {
        update_cosmo_dimming();
    });
}

void OtherUix::connect_widgets() {
    if (auto* tooltips_switch = get<TextToggleButton>("tooltips_on"))
        tooltips_switch->on_new_state.connect(this, &OtherUix::store_tooltips_switch);
    on_press("zent_logo", [] { open_web_page(MAKER_WEB_PAGE); });
    on_press("panic", [this] { panic.start(); });
    on_press("grain_burger", [this] { grain_presets.show(*get<juce::Component>("grain_burger")); });
    connect_captions();

    // By the release, the press has flipped the star.
    if (auto* star = get<Layoutable>("fav_icon"))
        star->observer._on_mouse_up.connect(this, [this] { store_star_for(model.get_current_patch_file()); });

    connect_lock("lock_timbres", model.lane_manager->lock_timbres);
    connect_lock("lock_envs", model.lane_manager->lock_envs);
}

void OtherUix::sync_from_model() {
    show_text("version", PRODUCT_VERSION);
    if (auto* messages = get<UserMessageWidget>("user_message"))
        messages->connect(editor.processor.user_message);
    // The display fetches the gains itself through its own copy of model.synth, without going
    // through this screen.
    if (auto* waves = get<WaveDisplay>("wave_display"))
        waves->gains_source = [synth = model.synth] { return synth->get_lane_grain_gains(); };
    show_switch("lock_timbres", model.lane_manager->lock_timbres);
    show_switch("lock_envs", model.lane_manager->lock_envs);
    update_star();
    update_cosmo_dimming();
    update_tooltips_switch();
}

void OtherUix::on_timer() {
    // The count starts at 10 and must fall below 0, so the setting is read at every eleventh tick
    // unless store_tooltips_switch() cuts the wait short.
    if (--ticks_to_read_tooltips < 0)
        update_tooltips_switch();
    update_grain_counter();
    show_text("processing", model.count_lane_jobs() > 0 ? "PROCESSING ... " : "");
}

void OtherUix::connect_captions() {
    for (const auto& caption : VALUE_CAPTIONS) {
        auto* slider = get<LabeledSlider>(caption.slider_id);
        link_label_to_value(this, slider, get<TextLabel>(caption.label_id), caption.resting_text,
                            [slider](float value) { return default_value_text(*slider, value); });
    }
    link_label_to_value_default(this, get<LabeledSlider>("cutoff"), "FREQ");
    link_label_to_value(this, get<LabeledSlider>("grain_density"), get<TextLabel>("dense_label"), "DENSITY",
                        [this](float density) { return density_text(density); });
}

/// In time with the host, the density moves in powers of two.
juce::String OtherUix::density_text(float density) const {
    const auto* sync = get<ChoiceWidget>("grain_sync");
    if (sync == nullptr || sync->get_choice_text() != "SYNC")
        return juce::String(density, 2);
    // The product is cut to a whole number, raised to the next power of two and scaled back: 0.3
    // gives 153, then 256, then 0.25. A value that already is a power of two stays, so 1.0 gives
    // 512 and shows 0.5.
    return juce::String(juce::nextPowerOfTwo(static_cast<int>(density * 512.0f)) / 1024.0);
}

void OtherUix::connect_lock(const juce::String& id, bool& is_locked) {
    // The handler writes through the reference long after this call, so the flag must outlive the
    // connection. A reference to a local copy would be left dangling.
    if (auto* button = get<SvgActionButton>(id))
        button->on_toggle_state_change.connect(this, [&is_locked](bool on) { is_locked = on; });
}

void OtherUix::store_star_for(const juce::File& patch) {
    if (const auto* star = get<juce::Button>("fav_icon")) {
        model.favourites.set_favourite(patch, star->getToggleState());
        _on_favourites_edited.emit();
    }
}

void OtherUix::keep_star_for(const juce::File& patch) {
    if (const auto* star = get<juce::Button>("fav_icon"))
        kept_star = KeptStar{patch, star->getToggleState()};
}

void OtherUix::store_kept_star(const juce::File& patch) {
    // Taking the note out empties it, so it serves one save at most. If a different file was
    // written than the one noted, the note is dropped and the favourites stay as they are.
    const auto kept = std::exchange(kept_star, std::nullopt);
    if (!kept || kept->patch != patch)
        return;

    model.favourites.set_favourite(patch, kept->is_on);
    _on_favourites_edited.emit();
}

void OtherUix::update_star() {
    // The notification does not write the favourites back, because storing hangs on the release of
    // the mouse and not on the toggle state.
    if (auto* star = get<juce::Button>("fav_icon"))
        star->setToggleState(model.favourites.contains(model.get_current_patch_file()), juce::sendNotification);
}

void OtherUix::store_tooltips_switch(bool on) {
    // The button also reports being hovered and being set from the settings, and neither is worth a write.
    auto& settings = *editor.settings();
    // A missing setting counts as on, as it does in update_tooltips_switch(). The two defaults
    // must agree, or a switch that shows "on" could not be compared with what is stored.
    if (on == settings.getBoolValue(SHOW_TOOLTIPS, true))
        return;

    settings.setValue(SHOW_TOOLTIPS, on);
    settings.saveIfNeeded();
    // Makes the next tick read the setting again instead of waiting out the count.
    ticks_to_read_tooltips = -1;
}

void OtherUix::update_tooltips_switch() {
    show_switch("tooltips_on", editor.settings()->getBoolValue(SHOW_TOOLTIPS, true));
    ticks_to_read_tooltips = TOOLTIP_REFRESH_TICKS;
}

void OtherUix::update_grain_counter() {
    const int count = model.synth->get_grains_total();
    if (count != shown_grain_count) {
        // Grains have started after a silence, so the caption returns and the hold is filled. This
        // also happens when grains come back during the hold, which then starts again from 40.
        if (shown_grain_count <= 0 && count != 0) {
            show_text("n_grains_caption", "GRAINS: ");
            ticks_to_blank_counter = GRAIN_COUNTER_HOLD_TICKS;
        }
        show_text("n_grains", juce::String(count));
        shown_grain_count = count;
    }

    // The order of the tests matters: the hold runs down just while the count is 0, and stops at
    // -1 so that the texts are blanked once. From 40, that takes 41 ticks without grains. The
    // shown count stays 0 after the blanking, which lets the next grain bring the caption back.
    if (count == 0 && ticks_to_blank_counter >= 0 && --ticks_to_blank_counter < 0) {
        show_text("n_grains", {});
        show_text("n_grains_caption", {});
    }
}

void OtherUix::update_cosmo_dimming() {
    const auto& colours = model.param_registry->get("cosmo_on")->get_value01() > 0.5f ? COSMO_ON : COSMO_OFF;

    // The slider colours its label anew at every resize, so it is the slider that must know the colour.
    if (auto* amount = get<LabeledSlider>("cosmo")) {
        amount->text_clr.name = colours.text;
        amount->slider.bar_clr.name = colours.bar;
        amount->slider.selected_clr.name = colours.selected;
        amount->slider.grab_clr.name = colours.grab;
        // Changing the names alone shows nothing: resized() makes the slider pass the colour on to
        // its label, and repaint() draws the bar.
        amount->resized();
        amount->repaint();
    }
    if (auto* mode = get<ChoiceWidget>("cosmo_mode")) {
        mode->text_clr.name = mode->dot_on_clr.name = colours.text;
        mode->repaint();
    }
}

// Meant for showing a state that is already stored, so JUCE's listeners are not told of a click. A
// missing button is skipped.
void OtherUix::show_switch(const juce::String& button_id, bool on) {
    if (auto* button = get<juce::Button>(button_id))
        button->setToggleState(on, juce::dontSendNotification);
}

} // namespace zent
