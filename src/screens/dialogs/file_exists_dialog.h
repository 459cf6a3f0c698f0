#pragma once

#include "screens/dialogs/overlay_dialog.h"

namespace zent {

/// Asks whether to overwrite a file, to write a new version beside it, or to leave it. Message thread.
class FileExistsDialog : public OverlayDialog {
public:
    using Callback = std::function<void(const juce::File&)>;

    explicit FileExistsDialog(PluginUi& editor);

    /// The callback gets the file to write; cancelling does not call it. Nothing is shown unless the file exists.
    void ask(const juce::File& file, Callback on_answer);

private:
    void on_cancel() { close(); }
    void on_overwrite();
    void on_versionize();
    void fill_widgets() override;

    juce::File target;
    Callback callback;
};

} // namespace zent
