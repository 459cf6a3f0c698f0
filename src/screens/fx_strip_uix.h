#pragma once

#include "screens/editor/tarvo_uix.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace zent {

class FxWidget;

/// The FX tab: an item and a page for each effect of the rack, and the labels that light up for the buses in use. The
/// items are rebuilt on every change of the rack; a page lives as long as its effect.
class FxStripUix : public TarvoUix {
public:
    using TarvoUix::TarvoUix;

    void on_timer() override;
    void connect_model() override;
    void connect_ui_state() override;
    void connect_widgets() override;
    void sync_from_model() override;
    void on_rebind() override { refresh_selection(); }

private:
    bool is_rack_on() const;
    std::unique_ptr<FxWidget> make_item(int index);
    void add_fx_page(const juce::ValueTree& fx_tree, int index);

    void refresh_strip();
    void refresh_labels();
    /// The items' selection and on marks, and the page that shows.
    void refresh_selection();

    void reorder(int from, int to);
    void show_add_menu();
    void on_item_clicked(int index);
    void show_menu(const juce::PopupMenu& menu);

    int ticks_since_refresh = 0;
};

} // namespace zent
