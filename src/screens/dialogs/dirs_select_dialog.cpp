/*
 * Lets the user edit a private copy of a search folder list. show stores the copy and the
 * callbacks, the row menu and the add button change the copy, and each change ends in
 * refresh_list, which redraws rows and colours from it. The caller sees the result only when
 * confirm hands the copy over.
 */
#include "screens/dialogs/dirs_select_dialog.h"

#include "platform/data_roots.h"
#include "screens/dialogs/choosers.h"
#include "screens/editor/plugin_ui.h"
#include "uikit/controls/simple_list_box.h"
#include "uikit/controls/svg_buttons.h"

#include <algorithm>

namespace zent {

DirsSelectDialog::DirsSelectDialog(PluginUi& owning_editor, Choosers& editor_choosers)
    : OverlayDialog(owning_editor, "DirsSelectDialog"), choosers(editor_choosers),
      folder_list(kit.make<SimpleListBox>("search_folders", owning_editor)) {
    add_string_param("cant_remove_clr", cant_remove_clr);
    add_string_param("save_dir_clr", save_dir_clr);
    kit.make<PlusButton>("add_symbol", owning_editor);
    apply_layout();

    on_press("ok", [this] { confirm(); });
    on_press("add_symbol", [this] { add_folder(); });
    folder_list._on_row_clicked.connect(this, &DirsSelectDialog::show_row_menu);
}

void DirsSelectDialog::set_caption(const juce::String& text, const juce::String& tooltip_text) {
    // Only stored here; fill_widgets puts both texts on the label.
    caption = text;
    caption_tooltip = tooltip_text;
}

void DirsSelectDialog::show(const SearchDirs& list, Callback on_confirmed, FolderCheck accepts) {
    if (on_confirmed == nullptr || !list.is_valid())
        return;
    dirs = list;
    callback = std::move(on_confirmed);
    folder_check = std::move(accepts);
    open();
}

void DirsSelectDialog::fill_widgets() {
    set_label("caption", caption);
    if (auto* label = kit.get<Layoutable>("caption"))
        label->set_tooltip(caption_tooltip);
    refresh_list();
}

void DirsSelectDialog::refresh_list() {
    folder_list.set_items(dirs.dirs);
    // Colours belong to row numbers, which shift when a folder is removed, so they are all set
    // anew.
    folder_list.clear_row_colours();
    for (int row = 0; row < dirs.size(); ++row)
        if (!dirs.removable[row])
            folder_list.set_row_colour(row, cant_remove_clr.get());
    // Comes last, so that the save folder shows its own colour even when it cannot be removed
    // either.
    folder_list.set_row_colour(dirs.save_index, save_dir_clr.get());
}

void DirsSelectDialog::add_folder() {
    choosers.choose_folder("Select a directory to add: ", user_home_root(), *this, [this](const juce::File& folder) {
        if (folder.isDirectory() && (folder_check == nullptr || folder_check(folder)))
            dirs.add(folder.getFullPathName(), true, true, false);
        refresh_list();
    });
}

/// The last folder that can be saved to stays, or patches would have nowhere to go.
bool DirsSelectDialog::can_remove(int row) const {
    // With savable {true, false, true} and all rows removable, any row may go. Once row 0 is
    // removed, {false, true} is left: the count is 1, so the second row stays, while the first may
    // still go.
    return dirs.removable[row] && (!dirs.savable[row] || std::ranges::count(dirs.savable, true) > 1);
}

void DirsSelectDialog::show_row_menu(int row) {
    juce::PopupMenu menu;
    if (can_remove(row))
        menu.addItem("REMOVE DIR FROM SELECTION", [this, row] {
            dirs.remove(row);
            refresh_list();
        });
    if (dirs.savable[row] && row != dirs.save_index)
        menu.addItem("USE THIS DIR FOR SAVING", [this, row] {
            dirs.set_save_index(row);
            refresh_list();
        });
    // A row without any possible action opens no menu. The deletion check dismisses an open menu
    // if the dialog is deleted, since its items capture this.
    if (menu.getNumItems() > 0)
        editor.popups.show_menu(menu, juce::PopupMenu::Options().withMousePosition().withDeletionCheck(*this), *this);
}

void DirsSelectDialog::confirm() {
    callback(dirs);
    close();
}

} // namespace zent
