#pragma once

#include "patches/patch_entry.h"
#include "screens/editor/tarvo_uix.h"

namespace zent {

class SideBarElement;

/// The patch browser: the list, its search field and filters, and the menus of a patch and of a pack.
class SideBarUix : public TarvoUix {
public:
    using TarvoUix::TarvoUix;

    void connect_model() override;
    void connect_ui_state() override;
    void connect_widgets() override;
    void sync_from_model() override { refresh_packs(); }
    void on_rebind() override { update_pack_filters(); }

    /// Lists the patches that pass the filters and whose names contain the text.
    void set_search_filter(const juce::String& text);
    void refresh();

    /// After a pack has come or gone: the filter buttons, the warning and the list.
    void refresh_packs();

    /// What is listed, which is also what stepping goes through.
    const juce::Array<PatchEntry>& get_selection() const { return selection; }

private:
    void read_filter_buttons();
    void sync_filter_buttons();
    void update_pack_filters();

    void show_pack_menu(int position);
    void show_patch_menu(SideBarElement& element);
    juce::PopupMenu make_patch_menu(const PatchEntry& entry);
    void load_patch(const juce::File& file) const;
    void unregister_pack(const juce::File& folder);

    juce::Array<PatchEntry> selection;
    juce::Array<juce::File> shown_packs; ///< As the buttons show them; another instance may have changed the settings.
};

} // namespace zent
