#pragma once

#include "widgets/mod_pages/parts/source_page.h"

namespace zent {

/// Works the speed controls that the LFO, steps and random pages have in common: the rate slider, its two labels with
/// their menus, and the nine factor buttons. Message thread.
class RateControls : public Receiver {
public:
    /// The page's layout must have been built.
    explicit RateControls(SourcePage& page);
    ~RateControls() override { unlink_all(); }

    /// Changes colours only: greyed controls still work.
    void set_greyed(bool greyed);

private:
    void begin_edit(const juce::String& what);
    void release_sync();
    void choose_rate(const juce::String& what, float cycles_per_minute);
    void set_factor(int exponent);

    void update_rate_labels();
    void update_factor_buttons();
    void show_rate_menu();
    void show_frequency_menu();

    SourcePage& page;
    const std::shared_ptr<PluginParam> sync_on, factor, rate;
};

/// The id of the button that sets the factor 2 ^ `exponent`.
juce::String factor_button_id(int exponent);

} // namespace zent
