/*
 * Keeps three things in step: the page that shows, the lit tab button and the tab stored in the UI
 * state. Presses, the sync and other screens all go through select_tab(), which finds the page by
 * the button's id.
 */
#include "screens/main_tab_uix.h"

#include "processor/tarvo_model.h"
#include "uikit/layout/tabbed_layout.h"

namespace zent {

namespace {

// The button's id is what the UI state stores, and the page's id is what the tabbed layout
// understands.
struct Tab {
    const char* button_id;
    const char* page_id;
};

constexpr Tab TABS[] = {
    {"mod_btn", "tab_mod"}, {"act_btn", "tab_env"}, {"timbre_btn", "tab_timbre"},
    {"syn_btn", "tab_syn"}, {"fx_btn", "tab_fx"},
};

} // namespace

void MainTabUix::connect_widgets() {
    // Holding a reference is fine here, because TABS lives as long as the program.
    for (const auto& tab : TABS)
        on_press(tab.button_id, [this, &tab] { select_tab(tab.button_id); });
}

void MainTabUix::sync_from_model() {
    select_tab(model.ui_state.main_tab.get());
}

void MainTabUix::select_tab(const juce::String& button_id) {
    const auto* tab = std::ranges::find_if(TABS, [&](const Tab& each) { return button_id == each.button_id; });
    if (tab == std::end(TABS))
        return;

    if (auto* pages = get<TabbedLayout>("main_tabs"))
        pages->set_tab(tab->page_id);
    if (auto* button = get<juce::Button>(button_id))
        button->setToggleState(true, juce::sendNotificationSync);
    // Stored last, so that listeners to the stored tab find the page already switched.
    model.ui_state.main_tab.set(button_id);
}

juce::String MainTabUix::current_tab_name() const {
    const auto* pages = get<TabbedLayout>("main_tabs");
    return pages != nullptr ? pages->_tab_name.get() : juce::String();
}

} // namespace zent
