#pragma once

#include "screens/dialogs/overlay_dialog.h"
#include "storage/search_dirs.h"

namespace zent {

class Choosers;
class SimpleListBox;

/// Edits a list of search folders and which of them is saved to. "OK" is the only way out. Message thread.
class DirsSelectDialog : public OverlayDialog {
public:
    using Callback = std::function<void(const SearchDirs&)>;

    /// Whether a folder that the user picks may join the list. It tells the user why not.
    using FolderCheck = std::function<bool(const juce::File&)>;

    DirsSelectDialog(PluginUi& editor, Choosers& choosers);

    void set_caption(const juce::String& text, const juce::String& tooltip_text);

    /// Nothing is shown unless the list is valid. Without a check, any existing folder may join.
    void show(const SearchDirs& list, Callback on_confirmed, FolderCheck accepts = {});

private:
    void refresh_list();
    void add_folder();
    void show_row_menu(int row);
    bool can_remove(int row) const;
    void confirm();
    void fill_widgets() override;

    Choosers& choosers;
    SimpleListBox& folder_list;
    NamedColour cant_remove_clr{"shade4"};
    NamedColour save_dir_clr{"dialog_green"};

    juce::String caption;
    juce::String caption_tooltip;
    SearchDirs dirs;
    Callback callback;
    FolderCheck folder_check;
};

} // namespace zent
