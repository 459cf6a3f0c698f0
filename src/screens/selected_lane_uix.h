#pragma once

#include "screens/editor/tarvo_uix.h"
#include "uikit/layout/file_drop_layout.h"

namespace zent {

class LaneExchange;
class LaneSrcStateManager;

/// The base of the screens whose tab edits the selected lane. Message thread.
class SelectedLaneUix : public TarvoUix {
public:
    using TarvoUix::TarvoUix;

protected:
    int selected_lane() const;
    LaneSrcStateManager& lanes() const;
    LaneExchange lane_exchange() const;
    bool is_switched_on(const juce::String& param_id) const;

    /// Whether the payload names the selected lane of the sound being played.
    bool is_selected_lane(const juce::var& payload) const;

    /// Lets an audio file that is dropped on the tab become the lane's source. Only the first path counts.
    template <typename Layout>
    void accept_audio_files(FileDropLayout<Layout>& tab) {
        tab.file_interest = first_is_a_file;
        tab.file_dropped = [this](const juce::StringArray& paths) { import_audio(paths); };
    }

private:
    static bool first_is_a_file(const juce::StringArray& paths);
    void import_audio(const juce::StringArray& paths);
};

} // namespace zent
