#pragma once

#include "screens/editor/tarvo_uix.h"

#include <juce_data_structures/juce_data_structures.h>

namespace zent {

class ModSrcWidget;

/// Keeps an item in the modulation strip and a page in the MOD tab for each source of the patch, and turns what the
/// user does to the strip into edits of the state.
class ModSysUix : public TarvoUix {
public:
    using TarvoUix::TarvoUix;

    void connect_model() override;
    void connect_ui_state() override;
    void connect_widgets() override;
    void sync_from_model() override;
    void on_rebind() override { show_selection(); }

private:
    void build_item(int index);
    void connect_item(ModSrcWidget& item);
    void remove_item(const juce::ValueTree& source, int index);

    /// Shows the selected source's page, and marks its item while the MOD tab is in front.
    void show_selection();

    void open_add_menu();
    void open_item_menu(ModSrcWidget& item);
};

} // namespace zent
