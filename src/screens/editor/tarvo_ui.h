#pragma once

#include "screens/dialogs/choosers.h"
#include "screens/editor/plugin_ui.h"

namespace zent {

class DirsSelectDialog;
class FileExistsDialog;
class TarvoModel;
class TarvoProcessor;

/// The instrument's editor. Each opening builds all widgets and screens anew from the model, and closing leaves the
/// model as it is. Message thread.
class TarvoUi : public PluginUi {
public:
    explicit TarvoUi(TarvoProcessor& processor);
    ~TarvoUi() override;

    /// Names the selected slider above the modulation strip. A slider that is out of sight loses the selection,
    /// unless it is a step.
    void update_slider_name();

    /// Each writes to the log and to the message strip.
    void show_error(const juce::String& text);
    void show_message(const juce::String& text);

    /// Where the desktop cannot open or show it, the user is told what (`what`, "the manual") and its whole path, and
    /// so is the log. `open` falls back to showing the file in the file browser.
    void open_for_user(const juce::File& file, const juce::String& what);
    void reveal_for_user(const juce::File& file, const juce::String& what);

    /// Each is made on first use.
    DirsSelectDialog& get_dirs_select_dialog();
    FileExistsDialog& get_file_exists_dialog();

    TarvoProcessor& processor;
    TarvoModel& model;
    Choosers choosers{popups};

private:
    void create_widgets(); // widget_table.cpp
    void create_screens(); // screen_table.cpp
    void set_master_paint();
    void bind_widgets();

    void rebind_widgets() override;
    void on_timer() override;

    std::unique_ptr<DirsSelectDialog> dirs_select_dialog;
    std::unique_ptr<FileExistsDialog> file_exists_dialog;
    bool is_set_up = false;
};

/// A `TarvoProcessor::EditorMaker`.
std::unique_ptr<juce::AudioProcessorEditor> make_tarvo_ui(TarvoProcessor& processor);

} // namespace zent
