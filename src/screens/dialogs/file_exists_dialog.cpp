/*
 * Keeps the file and the callback from ask until a button is pressed; overwriting and versioning
 * pass a file to the callback and then close, and cancelling just closes.
 */
#include "screens/dialogs/file_exists_dialog.h"

#include "storage/file_names.h"

namespace zent {

FileExistsDialog::FileExistsDialog(PluginUi& owning_editor) : OverlayDialog(owning_editor, "FileExistsDialog") {
    apply_layout();
    on_press("cancel", [this] { on_cancel(); });
    on_press("overwrite", [this] { on_overwrite(); });
    on_press("versionize", [this] { on_versionize(); });
}

void FileExistsDialog::ask(const juce::File& file, Callback on_answer) {
    if (on_answer == nullptr || !file.existsAsFile())
        return;
    target = file;
    callback = std::move(on_answer);
    open();
}

void FileExistsDialog::on_overwrite() {
    callback(target);
    close();
}

void FileExistsDialog::on_versionize() {
    callback(versionize_file(target));
    close();
}

void FileExistsDialog::fill_widgets() {
    const juce::String separator = juce::File::getSeparatorString();
    // Shows only the last folder: for /music/pads/warm.xml the label reads ".../pads/".
    set_label("dir", "..." + separator + target.getParentDirectory().getFileName() + separator);
    set_label("filename", target.getFileName());
}

} // namespace zent
