#pragma once

#include "screens/editor/tarvo_uix.h"

namespace zent {

/// Switches the five main tabs, and remembers the current one for the next editor of this instance.
class MainTabUix : public TarvoUix {
public:
    using TarvoUix::TarvoUix;

    void connect_widgets() override;
    void sync_from_model() override;
    void on_rebind() override { sync_from_model(); }

    /// By the id of the tab's button, such as "syn_btn". Any other text changes nothing.
    void select_tab(const juce::String& button_id);

    /// The id of the page that shows, such as "tab_syn".
    juce::String current_tab_name() const;
};

} // namespace zent
