#pragma once

#include "screens/editor/tarvo_uix.h"
#include "widgets/sub_preset_menu.h"

#include <optional>

namespace zent {

/// The widgets that belong to no larger group: the tool-tip switch, logo, version and panic button, the favourite
/// star, the locks, the captions that show values, the status texts and the dimming of the cosmo controls.
class OtherUix : public TarvoUix {
public:
    explicit OtherUix(TarvoUi& editor);

    void connect_ui_state() override;
    void connect_widgets() override;
    void sync_from_model() override;
    void on_timer() override;

    /// The star, or a save, has written to the favourites, so a list that is filtered by them is out of date.
    Signal<> _on_favourites_edited{"OtherUix::_on_favourites_edited"};

private:
    /// Silences the synth three times over, which also catches what the effects took in meanwhile.
    class Panic : private juce::Timer {
    public:
        explicit Panic(TarvoModel& to_silence) : model(to_silence) {}
        void start();

    private:
        void timerCallback() override;

        TarvoModel& model;
        int repeats_left = 0;
    };

    void connect_captions();
    juce::String density_text(float density) const;
    void connect_lock(const juce::String& id, bool& is_locked);
    void store_star_for(const juce::File& patch);
    void keep_star_for(const juce::File& patch);
    void store_kept_star(const juce::File& patch);
    void store_tooltips_switch(bool on);

    void update_star();
    void update_cosmo_dimming();
    void update_tooltips_switch();
    void update_grain_counter();
    void show_switch(const juce::String& button_id, bool on);

    /// The star as it was when a save to this file began. A save changes the patch file, and with it the star shown.
    struct KeptStar {
        juce::File patch;
        bool is_on;
    };
    std::optional<KeptStar> kept_star;

    SubPresetMenu grain_presets;
    Panic panic{model};
    int shown_grain_count = -1;
    int ticks_to_blank_counter = 1;
    int ticks_to_read_tooltips = -1;
};

} // namespace zent
