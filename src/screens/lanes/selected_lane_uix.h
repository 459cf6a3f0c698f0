#pragma once

#include "screens/editor/tarvo_uix.h"
#include "uikit/layout/file_drop_layout.h"

namespace zent {

class LaneSrcStateManager;
struct PluginParam;

/// The base of the screens whose tab edits the selected lane. Message thread.
class SelectedLaneUix : public TarvoUix {
public:
    using TarvoUix::TarvoUix;

protected:
    int selected_lane() const;
    LaneSrcStateManager& lanes() const;

    std::shared_ptr<PluginParam> param(const juce::String& id) const;
    bool is_switched_on(const juce::String& param_id) const;

    /// What a lane plays with for a per-lane setting: the linked parameter while that is linked, else the lane's own.
    std::shared_ptr<PluginParam> effective_param(int lane, const juce::String& setting) const;
    std::shared_ptr<PluginParam> shown_param(const juce::String& setting) const {
        return effective_param(selected_lane(), setting);
    }

    // The handlers run on the message thread, while this screen lives.
    void on_param_change(const juce::String& id, std::function<void()> handler);
    void on_lane_or_tab_change(const std::function<void()>& handler);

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
