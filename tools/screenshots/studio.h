#pragma once

#include "processor/tarvo_model.h"
#include "processor/tarvo_processor.h"
#include "screens/editor/tarvo_ui.h"

namespace zent {

/// An instance with its editor in the corner of the screen, and a folder for pictures of it. Failures are thrown as
/// `std::runtime_error`.
class Studio {
public:
    explicit Studio(juce::File picture_folder);

    void open_editor(bool with_open_gl);
    TarvoUi& editor() { return *ui; }
    TarvoModel& model() { return processor.get_tarvo_model(); }

    void decompose(const juce::File& recording);
    void hold_chord();
    void press(const juce::String& widget_id);

    /// The editor with its open menus and windows: all of it, or one area.
    void save(const juce::String& name);
    void save(const juce::String& name, juce::Rectangle<int> area);
    juce::Rectangle<int> area_of(const juce::String& widget_id);

    /// What the display really shows, which a snapshot cannot tell.
    void save_screen(const juce::String& name);

    /// Both keep the audio and the messages going.
    void run_for(int time_ms);
    void run_until(const std::string& what, const std::function<bool()>& is_done);

private:
    static constexpr int BLOCK_SIZE = 480;

    const juce::File folder;
    TarvoProcessor processor;
    std::unique_ptr<TarvoUi> ui;
    juce::AudioBuffer<float> audio{2, BLOCK_SIZE};
    juce::MidiBuffer midi;
};

} // namespace zent
